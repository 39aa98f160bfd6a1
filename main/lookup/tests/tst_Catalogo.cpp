// The catalogue of lookups: every instance it builds, with its title, registry
// form, tables, filter and columns, read back and compared with the list
// recorded here, with the switches that change it off and on. The registry
// forms are stand-ins registered under the names the catalogue asks for.
#include "CatalogoEsperado.h"

#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FormCadastro.h"
#include "main/lookup/FrmConsulta1.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <utility>

namespace {

// The catalogue with the switches on: the tables' column shown, the open
// sales of the register listed, the payment conditions built.
QString catalogoLigado()
{
    QString texto = QString::fromUtf8(kCatalogoDesligado);
    texto.replace("    c.idMesa | &Mesa | 1 |", "    c.idMesa | &Mesa | 1100 |");
    texto.replace("| C.idVendedor = V.idVendedor And C.Status = 'T' and  c.Cancelado = 'N'  |",
                  "| C.idVendedor = V.idVendedor  And Coalesce(C.Status, 'P') <> 'F' And Coalesce(C.Cancelado, 'N') "
                  "= 'N'  |");
    texto.replace("gConsCondPagto (none)\n",
                  "gConsCondPagto | Cadastro Condição de Pagamento | FrmCondPagto | CondPagto |  |  |  | E\n"
                  "    idCondPagto | &Codigo | 1100 | 1 |  | 1 | 15 | 1 | 0 | 0\n"
                  "    Condicao | &Nome | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0\n");
    return texto;
}

// The names of the registry forms, as the recorded lists give them.
QStringList nomesDosCadastros()
{
    QSet<QString> nomes;
    for (const QString &lista : {QString::fromUtf8(kCatalogoDesligado), catalogoLigado()})
        for (const QString &linha : lista.split('\n'))
            if (!linha.startsWith(' ') && linha.count(" | ") >= 2 && linha.section(" | ", 2, 2) != "-")
                nomes.insert(linha.section(" | ", 2, 2));
    QStringList ordem(nomes.begin(), nomes.end());
    ordem.sort();
    return ordem;
}

// A stand-in registry form that knows the name it was registered under.
class CadastroSubstituto : public platform::forms::Form, public FormCadastro {
public:
    QString nomeRegistrado;
    void CarregaDados() override {}
};
template <int N> class CadastroNumero : public CadastroSubstituto {};

constexpr int kSubstitutos = 48;
QString gNomesSubstitutos[kSubstitutos];

template <int N> platform::forms::Form &substituto()
{
    auto &f = platform::forms::Default<CadastroNumero<N>>();
    f.nomeRegistrado = gNomesSubstitutos[N];
    return f;
}

template <int... N> void registraSubstitutos(std::integer_sequence<int, N...>)
{
    const QStringList nomes = nomesDosCadastros();
    ASSERT_LE(nomes.size(), kSubstitutos);
    platform::forms::clearFormRegistry();
    ((N < nomes.size() ? (gNomesSubstitutos[N] = nomes[N],
                          platform::forms::registerForm(nomes[N], &substituto<N>), 0)
                       : 0),
     ...);
}

QString nomeDoCadastro(FormCadastro *cadastro)
{
    if (!cadastro)
        return QStringLiteral("-");
    auto *s = dynamic_cast<CadastroSubstituto *>(cadastro);
    return s ? s->nomeRegistrado : QStringLiteral("?");
}

// One line per instance, one indented line per column.
QString descreveCatalogo()
{
    QStringList linhas;
    for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas()) {
        const FrmConsulta1 *c = *i.global;
        if (!c) {
            linhas << QString::fromUtf8(i.nome) + " (none)";
            continue;
        }
        linhas << QStringList{QString::fromUtf8(i.nome), c->Nome(), nomeDoCadastro(c->FrmCadastro()), c->SqlTabela(),
                              c->SqlWhere(), c->OrdemCampo(), c->CadBottons(), c->TipoEdicao()}
                      .join(" | ");
        for (int k = 0; k < c->Cols(); ++k)
            linhas << "    " + QStringList{c->NomCampo(k), c->CabCampo(k), QString::number(c->TamCampo(k)),
                                           QString::number(c->AliCampo(k)), c->MasCampo(k),
                                           QString::number(c->KeyCampo(k)), QString::number(c->ImpCampo(k)),
                                           QString::number(c->NumCampo(k)), QString::number(c->TipCampo(k)),
                                           QString::number(c->PesqLike(k))}
                                   .join(" | ");
    }
    return linhas.join('\n') + '\n';
}

class Catalogo : public database::testing::FreshDatabase {
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        platform::vb::Regional::useBrazilian();
        platform::vb::App::setTitle("BORVANTE");
        gCaixa = 0;   // the back office: the catalogue leaves the working dates alone
        gUsuario = "ADM";
        registraSubstitutos(std::make_integer_sequence<int, kSubstitutos>());
    }
    void TearDown() override
    {
        for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas()) {
            delete *i.global;
            *i.global = nullptr;
        }
        platform::forms::destroyDefaultInstances();
        platform::forms::clearFormRegistry();
        FreshDatabase::TearDown();
    }
    // With QEL_CATALOGO_GRAVA set, the description is also written there.
    static void grava(const QString &texto, const char *sufixo)
    {
        const QByteArray destino = qgetenv("QEL_CATALOGO_GRAVA");
        if (destino.isEmpty())
            return;
        QFile f(QString::fromLocal8Bit(destino) + sufixo);
        if (f.open(QIODevice::WriteOnly))
            f.write(texto.toUtf8());
    }
};

TEST_F(Catalogo, TheSwitchesOffBuildTheRecordedLookups)
{
    vENDAS::ConfiguraConsultas();
    const QString texto = descreveCatalogo();
    grava(texto, ".desligado");
    EXPECT_EQ(texto.toStdString(), std::string(kCatalogoDesligado));
}

TEST_F(Catalogo, TheSwitchesOnBuildTheRecordedLookups)
{
    gConexao.Execute("Update Parametros Set Ativo = 'S' Where idCodigo In (1, 12)");
    gConexao.Execute("Insert Into CliDono (IDCLIENTE, Cliente, EnviaCaixa) Values (1, 'Loja', 'S')");
    vENDAS::ConfiguraConsultas();
    const QString texto = descreveCatalogo();
    grava(texto, ".ligado");
    EXPECT_EQ(texto.toStdString(), catalogoLigado().toStdString());
}

} // namespace

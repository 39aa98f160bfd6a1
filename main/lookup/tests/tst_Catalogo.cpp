// The catalogue of lookups: every instance it builds, with its title, registry
// form, tables, filter and columns, read back and compared with the list
// recorded here, with the switches that change it off and on.
#include "CatalogoEsperado.h"

#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FormCadastro.h"
#include "main/lookup/FrmConsulta1.h"
#include "platform/forms/Form.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"

#include <QFile>
#include <QStringList>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace {

QString nomeDoCadastro(FormCadastro *cadastro)
{
    if (!cadastro)
        return QStringLiteral("-");
    int estado = 0;
    char *nome = abi::__cxa_demangle(typeid(*cadastro).name(), nullptr, nullptr, &estado);
    const QString texto = QString::fromUtf8(estado == 0 ? nome : typeid(*cadastro).name());
    std::free(nome);
    return texto;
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
    }
    void TearDown() override
    {
        for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas()) {
            delete *i.global;
            *i.global = nullptr;
        }
        platform::forms::destroyDefaultInstances();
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
    EXPECT_EQ(texto.toStdString(), std::string(kCatalogoLigado));
}

} // namespace

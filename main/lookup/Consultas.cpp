#include "main/lookup/Consultas.h"

#include "common/Tarvo.h"
#include "main/access/FrmAdmCadUsuarios.h"
#include "main/access/FrmPerfilUsu.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/registries/FrmCadBanco.h"
#include "platform/forms/MsgBox.h"

#include <QObject>

FrmConsulta1 *gConsCliente = nullptr;
FrmConsulta1 *gConsCliClass = nullptr;
FrmConsulta1 *gConsBanco = nullptr;
FrmConsulta1 *gConsAgencia = nullptr;
FrmConsulta1 *gConsTipoContaCorrente = nullptr;
FrmConsulta1 *gConsContaMovimento = nullptr;
FrmConsulta1 *gConsFabricante = nullptr;
FrmConsulta1 *gConsFornecedor = nullptr;
FrmConsulta1 *gConsLocal = nullptr;
FrmConsulta1 *gConsMesa = nullptr;
FrmConsulta1 *gConsSubGrupo = nullptr;
FrmConsulta1 *gConsPromoDesc = nullptr;
FrmConsulta1 *gConsUnidade = nullptr;
FrmConsulta1 *gConsTipoPagamento = nullptr;
FrmConsulta1 *gConsTipoPreparo = nullptr;
FrmConsulta1 *gConsVendedor = nullptr;
FrmConsulta1 *gConsGrupoVendas = nullptr;
FrmConsulta1 *gConsConsumo = nullptr;
FrmConsulta1 *gConsTipoMovimento = nullptr;
FrmConsulta1 *gConsProdutoDetalhe = nullptr;
FrmConsulta1 *gConsEstoqueSaida = nullptr;
FrmConsulta1 *gConsMotivoSaida = nullptr;
FrmConsulta1 *gConsPlanoConta = nullptr;
FrmConsulta1 *gConsContaGrupo = nullptr;
FrmConsulta1 *gConsContaTipo = nullptr;
FrmConsulta1 *gConsAtividade = nullptr;
FrmConsulta1 *gConsPerfilUsu = nullptr;
FrmConsulta1 *gConsUsuarios = nullptr;
FrmConsulta1 *gConsCheckout = nullptr;
FrmConsulta1 *gConsProduto = nullptr;
FrmConsulta1 *gConsReceberVendas = nullptr;
FrmConsulta1 *gConsVendasServico = nullptr;
FrmConsulta1 *gConsVendasAberto = nullptr;

namespace {

struct Coluna {
    const char *campo;
    const char *cabecalho;
    int largura;
    int alinhamento = forms::SimpleGrid::AlignLeft;
    bool chave = false;
    const char *mascara = "";
};

// A new instance in the global's place. The instance is a child of the main
// window once shown, so it may go with it: the global then reads null.
FrmConsulta1 &nova(FrmConsulta1 *&global, const char *nome, const QString &tabela, const QString &filtro,
                   const std::vector<Coluna> &colunas)
{
    delete global;
    global = new FrmConsulta1();
    FrmConsulta1 **lugar = &global;
    QObject::connect(global, &QObject::destroyed, [lugar] { *lugar = nullptr; });
    FrmConsulta1 &c = *global;
    c.setNome(QString::fromUtf8(nome));
    c.setSqlTabela(tabela);
    c.setSqlWhere(filtro);
    c.setCols(int(colunas.size()));
    for (int i = 0; i < int(colunas.size()); ++i) {
        const Coluna &k = colunas[size_t(i)];
        c.setNomCampo(i, k.campo);
        c.setCabCampo(i, QString::fromUtf8(k.cabecalho));
        c.setTamCampo(i, k.largura);
        c.setAliCampo(i, k.alinhamento);
        c.setKeyCampo(i, k.chave);
        c.setMasCampo(i, k.mascara);
    }
    return c;
}

} // namespace

namespace vENDAS {

void ConfiguraConsultas()
{
    Tarvo::AjustaDataAbertura();

    constexpr int centro = forms::SimpleGrid::AlignCenter;
    FrmConsulta1 &banco = nova(gConsBanco, "Cadastro de Banco ", "Banco", "",
                               {{"idBanco", "&Código", 1100, centro, true, "0000"},
                                {"Numero", "Nú&mero", 800},
                                {"Nome", "&Nome do Banco", 3000}});
    banco.setNumCampo(0, true);
    banco.setFrmCadastro(&forms::Default<FrmCadBanco>());

    nova(gConsPerfilUsu, "Perfil de Usuários", "CadPerfilUsu", "",
         {{"CodPerfil", "Código", 1050, centro, true}, {"UsuPerfil", "&Perfil", 5000}})
        .setFrmCadastro(&forms::Default<FrmPerfilUsu>());
    nova(gConsUsuarios, "Usuários", "CadUsuarios U, CadPerfilUSU P", "P.CodPerfil = U.CodPerfil",
         {{"U.UsuNome", "&Usuário", 5200},
          {"U.UsuCodigo", "&Login", 1600, forms::SimpleGrid::AlignLeft, true},
          {"P.UsuPerfil", "&Perfil", 2000},
          {"U.UsuSituacao", "&Situação", 800, centro}})
        .setFrmCadastro(&forms::Default<FrmAdmCadUsuarios>());
}

} // namespace vENDAS

QString AvisoConsultaPendente()
{
    return QStringLiteral("Esta consulta ainda não está disponível nesta versão do sistema.");
}

void MostraConsulta(FrmConsulta1 *consulta)
{
    if (!consulta) {
        forms::MsgBox(AvisoConsultaPendente(), forms::vbInformation);
        return;
    }
    consulta->Show();
}

void TituloConsulta(FrmConsulta1 *consulta, const QString &titulo)
{
    if (consulta)
        consulta->setCaption(titulo);
}

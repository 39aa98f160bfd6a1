// The rights editor's writes: Salvar replaces the chosen profile's rights
// rows by the marks the grid shows, Excluir removes them.
#include "main/access/FrmAcessibilidade.h"

#include "common/Globals.h"
#include "common/GravacaoContada.h"
#include "common/LmError.h"
#include "main/access/AcessoSql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

void FrmAcessibilidade::BuSalvar_Click()
{
    if (recusaConsulta())
        return;
    const int n = codigoPerfil().trimmed().toInt();
    if (n == 0) {
        forms::MsgBox(QStringLiteral("Informe o Usuário!"), forms::vbExclamation);
        return;
    }
    ocupado(true);
    const QString perfil = QString::number(n);
    // The profile's rows are replaced whole or not at all: what this save
    // began and did not commit is rolled back, and only that.
    // A lost connection is told by the profile's rights rows read back as
    // written by the save's transaction.
    LmError::GravacaoContada contada("as permissões do perfil " + CbUsuarios->Text().trimmed(),
                                     QStringLiteral("as permissões do perfil nesta tela"));
    data::TransactionGuard guarda(gConexao);
    try {
        gConexao.BeginTrans();
        contada.identificaEscrita(QStringLiteral("CadAcessMenu"), "CodPerfil = " + perfil);
        if (!data::Recordset(gConexao, " Select 1 From CadAcessMenu Where " + QStringLiteral("             CodPerfil = ") + perfil)
                 .EOF_())
            gConexao.Execute("     Delete FROM CadAcessMenu Where CodPerfil = " + perfil);
        if (data::Recordset(gConexao, " Select CodPerfil from CadPerfilUsu Where" + QStringLiteral("             CodPerfil = ") +
                                          perfil)
                .EOF_())
            forms::MsgBox(QStringLiteral("O Usuário informado NÃO EXISTE!!"), forms::vbInformation);
        const int ultima = ultimaLinha();
        for (int r = 1; r <= ultima; ++r) {
            const QString id = GbGrid->TextMatrix(r, 1).trimmed();
            const QString acesso = verde(r, 3) ? QStringLiteral("'S'") : QStringLiteral("'N'");
            const QString altera = verde(r, 4) ? QStringLiteral("'S'") : QStringLiteral("'N'");
            gConexao.Execute(" Insert into CadAcessMenu (AceId, UsuCodigo, AceSN, CODPERFIL, AceAltera) Values(" +
                             AcessoSql::texto(id) + "," + AcessoSql::texto(gUsuario) + "," + " " + acesso + "," + perfil +
                             "," + altera + ")");
        }
        gConexao.CommitTrans();
        contada.confirma();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("FrmAcessibilidade(BuSalvar_Click)"));
        guarda.release();
        if (!contada.caiu())
            forms::MsgBox(QStringLiteral("Processo de Inclusão concluído SEM SUCESSO!"), forms::vbExclamation);
    }
    contada.conta();
    // Back to the profile list, when it can take the focus: what was saved
    // is not undone by where the focus goes.
    if (Visible() && CbUsuarios->Enabled() && CbUsuarios->Visible())
        CbUsuarios->SetFocus();
    ocupado(false);
}

void FrmAcessibilidade::BuExcluir_Click()
{
    if (recusaConsulta())
        return;
    const QString codigo = codigoPerfil().trimmed();
    if (codigo.isEmpty() || codigo == "0") {
        forms::MsgBox(QStringLiteral("Informe o Usuário!"), forms::vbExclamation);
        return;
    }
    const int n = codigo.toInt();
    if (forms::MsgBox(QStringLiteral("Você tem certeza que deseja EXCLUIR as configurações de Acessibilidade de '") +
                          CbUsuarios->Text().trimmed() + "?",
                      forms::vbYesNo + forms::vbQuestion) != forms::vbYes)
        return;
    ocupado(true);
    try {
        gConexao.Execute("     Delete FROM CadAcessMenu Where CodPerfil = " + QString::number(n));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("FrmAcessibilidade(BuExcluir_Click)"));
        forms::MsgBox(QStringLiteral("Exclusão concluída SEM SUCESSO!"), forms::vbExclamation);
    }
    ocupado(false);
}

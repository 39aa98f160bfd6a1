/*
 * Changes the password of the user in gUsuario, or of the built-in administrator when that code is
 * "-1". Everything happens in BuModificar_Click: blank boxes are refused first, then the stored
 * password is read and compared, then the new one is matched with its confirmation. An ordinary
 * user's new password is also checked against the history before CadUsuarios is updated, while the
 * administrator's goes to FndGeral without that check. A refusal or an error leaves the window
 * open, and success closes it.
 */
#include "main/access/FrmSenhaUsuario.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/access/AcessoSql.h"
#include "main/access/SenhaSegura.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QGridLayout>
#include <QVBoxLayout>

void FrmSenhaUsuario::createControls()
{
    setCaption(QStringLiteral("Usuário:"));
    setTag(QStringLiteral("W5730H2655"));
    setKeyPreview(true);
    setStyleSheet(QStringLiteral("FrmSenhaUsuario { background-color: #c0c0c0; }"));

    auto *linha = new QHBoxLayout(this);
    auto *Frame1 = new forms::Frame(this, "Frame1");
    auto *grade = new QGridLayout(Frame1);
    // Builds one labelled, masked row. The Ref is taken by reference because the control is
    // created inside, so ref must not be used before createTagged.
    const auto caixa = [&](forms::Ref<forms::TextBox> &ref, int linhaGrade, const QString &rotulo,
                           const QString &dica) {
        grade->addWidget(new forms::Label(this, "Label" + QString::number(linhaGrade + 1), rotulo), linhaGrade, 0);
        ref.createTagged(QStringLiteral("C(CH010)"));
        ref->setPasswordChar(QStringLiteral("*"));
        if (!dica.isEmpty())
            ref->setToolTipText(dica);
        grade->addWidget(ref, linhaGrade, 1);
    };
    const QString dica = QStringLiteral("Senha Atual com Até 10 Caracteres");
    caixa(TbSenhaAtual, 0, QStringLiteral("Informe sua Senha Atual:"), QString());
    caixa(TbSenhaNova, 1, QStringLiteral("Informe sua Nova Senha:"), dica);
    caixa(TbConfirmacao, 2, QStringLiteral("Confirme sua Nova Senha:"), dica);
    linha->addWidget(Frame1);
    auto *botoes = new QVBoxLayout;
    BuModificar.create(QStringLiteral("&Modificar"));
    BuFechar.create(QStringLiteral("&Fechar"));
    botoes->addWidget(BuModificar);
    botoes->addWidget(BuFechar);
    botoes->addStretch();
    linha->addLayout(botoes);

    BuModificar->onClick(this, &FrmSenhaUsuario::BuModificar_Click);
    BuFechar->onClick(this, &FrmSenhaUsuario::BuFechar_Click);
}

// Reads nothing from the database; the stored password is fetched only when the change is
// requested.
void FrmSenhaUsuario::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    LmMisc::CentraForm(this);
    setCaption(gNomeUsuario);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmSenhaUsuario::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    // Keys pressed on the buttons pass through untouched, so Enter there is not turned into a Tab.
    if (ativo != TbSenhaAtual.get() && ativo != TbSenhaNova.get() && ativo != TbConfirmacao.get())
        return;
    KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

// Just the combination of a control-menu close and a disabled BuFechar is cancelled; requests with
// another UnloadMode go through.
void FrmSenhaUsuario::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    // A password that has expired must be changed: with Fechar disabled the
    // close box does not take the user past the change either.
    if (UnloadMode == forms::vbFormControlMenu && !BuFechar->Enabled())
        Cancel = 1;
}

void FrmSenhaUsuario::BuFechar_Click()
{
    Unload();
}

void FrmSenhaUsuario::BuModificar_Click()
{
    // Common exit for refusals: message, focus, normal pointer. foco may be null when no box is to
    // blame. It returns void, which lets the callers write "return recusa(...)".
    const auto recusa = [](const QString &texto, forms::TextBox *foco) {
        forms::MsgBox(texto, forms::vbExclamation);
        if (foco)
            foco->SetFocus();
        forms::Screen::setMousePointer(forms::vbDefault);
    };
    // Blank checks come before the database is opened; a box holding only spaces counts as blank.
    if (TbSenhaAtual->Text().trimmed().isEmpty())
        return recusa(QStringLiteral("Você não INFORMOU sua SENHA ATUAL!"), TbSenhaAtual);
    if (TbSenhaNova->Text().trimmed().isEmpty())
        return recusa(QStringLiteral("Você não INFORMOU sua NOVA SENHA!"), TbSenhaNova);
    if (TbConfirmacao->Text().trimmed().isEmpty())
        return recusa(QStringLiteral("Você não CONFIRMOU sua NOVA SENHA!"), TbConfirmacao);

    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        const bool administrador = gUsuario == "-1";
        const QString usuario = AcessoSql::texto(gUsuario.trimmed());
        // The administrator's column is aliased to UsuSenha, so one read below serves both tables.
        data::Recordset rs(gConexao, administrador ? QStringLiteral(" SELECT GerPWadm UsuSenha") + "   FROM FndGeral"
                                                   : QStringLiteral(" SELECT UsuSenha") + "   FROM CadUsuarios" +
                                                         "  WHERE UsuCodigo = " + usuario);
        if (rs.EOF_())
            return recusa(QStringLiteral("Não foi possível obter a Senha Atual do Usuário '") + gNomeUsuario.trimmed() +
                              "'!",
                          nullptr);

        const QString atual = rs("UsuSenha").text();
        // Before the administrator's first start has stored its password, only the
        // installation's setting (when given) stands for it.
        const QString definida = SenhaSegura::senhaAdministrador().trimmed();
        // The first branch applies only to an administrator with nothing stored: the typed text
        // must equal the setting, ignoring case, and with no setting every attempt is refused. All
        // other cases, including an ordinary user with an empty column, go to confereAlguma.
        const bool confere = administrador && atual.trimmed().isEmpty()
                                 ? !definida.isEmpty() &&
                                       TbSenhaAtual->Text().trimmed().compare(definida, Qt::CaseInsensitive) == 0
                                 : SenhaSegura::confereAlguma(TbSenhaAtual->Text(), atual);
        if (!confere)
            return recusa(QStringLiteral("Sua SENHA ATUAL não Confere!"), TbSenhaAtual);
        // Case counts here: "Abc1" confirmed as "abc1" is refused.
        if (TbSenhaNova->Text().trimmed() != TbConfirmacao->Text().trimmed())
            return recusa(QStringLiteral("Sua NOVA SENHA não Confere!"), TbConfirmacao);

        const QString nova = SenhaSegura::gera(TbSenhaNova->Text());
        if (!administrador) {
            QStringList antigas = SenhaSegura::historico(gUsuario);
            // Pads a short history, since antigas[0] to antigas[3] are read below and a missing
            // index would be out of range.
            while (antigas.size() < 5)
                antigas << QString();
            const bool usada =
                TbSenhaNova->Text() == TbSenhaAtual->Text() || SenhaSegura::jaUtilizada(TbSenhaNova->Text(), antigas);
            if (usada) {
                forms::MsgBox(SenhaSegura::textoJaUtilizada());
                forms::Screen::setMousePointer(forms::vbDefault);
                return;
            }
            // One statement moves password, date and history together, so they cannot get out of
            // step. With a history of A, B, C, D, E, the new value goes to UsuSenha, A to D go to
            // UsuSenha1 to UsuSenha4, and E drops out.
            gConexao.Execute(" UpDate " + QStringLiteral("CadUsuarios ") + " Set UsuDataInicio = " + AcessoSql::hoje() +
                             " , UsuSenha = " + AcessoSql::texto(nova) + " , UsuSenha1 = " +
                             AcessoSql::texto(antigas[0]) + " , UsuSenha2 = " + AcessoSql::texto(antigas[1]) +
                             " , UsuSenha3 = " + AcessoSql::texto(antigas[2]) + " , UsuSenha4 = " +
                             AcessoSql::texto(antigas[3]) + " , UsuCodigoUsu = " + LmFMT::ConverteSQL(gUsuario, "CH") +
                             " Where UsuCodigo = " + usuario);
        } else {
            // The administrator's failed-try counter and block are cleared in the same statement
            // that stores the password.
            gConexao.Execute(" UPDATE FndGeral" + QStringLiteral("    SET GerPWadm = ") + AcessoSql::texto(nova) +
                             ", GerTentativasAdm = 0, GerBloqueioAdm = Null");
        }
        forms::MsgBox(QStringLiteral("Sua Senha foi Modificada com Sucesso!"), forms::vbExclamation);
        forms::Screen::setMousePointer(forms::vbDefault);
        Unload();
    } catch (const std::exception &e) {
        // The error is shown first, then the notice that the change was aborted; the boxes keep
        // their text for another attempt.
        LmError::MostraErro(e, QString(), QStringLiteral("FrmSenhaUsuario(BuModificar_Click)"));
        forms::MsgBox(QStringLiteral("Esta Modificação foi ABORTADA!"), forms::vbExclamation);
        forms::Screen::setMousePointer(forms::vbDefault);
    }
}

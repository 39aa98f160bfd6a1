/*
 * Adds, changes and deletes rows of CadUsuarios through a form whose control tags name the columns
 * that LmDAO loads and saves. Tipo() picks the path: Form_Load starts an empty record for "N" or
 * runs CarregaDados for "E", and BuSalvar_Click then inserts or updates. The password boxes never
 * show the stored password; m_senhaNaCarga keeps it, m_digitou records which boxes were typed
 * into, and m_codigoMudaSenha keeps the code's own writes out of that record. A save checks the
 * boxes, announces the row to a GravacaoContada, puts the password to be stored in its box for the
 * AutoSql call, then restores the typed text.
 */
#include "main/access/FrmAdmCadUsuarios.h"

#include "common/Globals.h"
#include "common/GravacaoContada.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/access/AcessoSql.h"
#include "main/access/LmAcesso.h"
#include "main/access/MenuPrincipal.h"
#include "main/access/SenhaSegura.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

FrmAdmCadUsuarios::FrmAdmCadUsuarios(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
    // The same table name is set in m_tabela by Form_Load for loading and saving, so the two have
    // to change together.
    LmDAO::DefineTabelaDoForm(this, QStringLiteral("CadUsuarios"));
}

void FrmAdmCadUsuarios::createControls()
{
    setCaption(QStringLiteral("Cadastro de Usuários"));
    setTag(QStringLiteral("W5055H4950"));

    auto *coluna = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    coluna->addLayout(grade);
    // Design order: the required-field check walks the profile, then the login, then the name.
    CbPerfil.createTagged(QStringLiteral("A(FL00I004CodPerfil)D(0I0A PERFIL DO USUÁRIO)"), forms::ComboBox::DropdownList);
    const struct {
        const char *rotulo;
        const char *tag;
        bool senha;
    } caixas[] = {
        {"Login", "A(CH1004UsuCodigo)C(CH020)D(00O LOGIN)", false},
        {"Usuário", "A(CH0000UsuNome)C(CH060)D(00O USUÁRIO)", false},
        {"Senha", "A(CH0000UsuSenha)C(CH010)", true},
        {"Confirme Senha", "C(CH010)", true},
    };
    // The index is the row in caixas and the Tb index used throughout: 0 login, 1 name, 2
    // password, 3 confirmation. The confirmation's tag names no column, since it is only compared
    // with box 2.
    for (int i = 0; i < 4; ++i) {
        forms::TextBox *caixa = Tb.createTagged(i, QString::fromUtf8(caixas[i].tag));
        if (caixas[i].senha)
            caixa->setPasswordChar(QStringLiteral("*"));
        grade->addWidget(new forms::Label(this, "Label" + QString::number(i + 1), QString::fromUtf8(caixas[i].rotulo)),
                         i, 0);
        grade->addWidget(caixa, i, 1);
        // The index is captured by value because the handlers run long after the loop variable is
        // gone.
        caixa->onKeyPress([this, i](int &KeyAscii) { Tb_KeyPress(i, KeyAscii); });
        caixa->onChange([this, i] { Tb_Change(i); });
    }
    grade->addWidget(new forms::Label(this, "Label5", QStringLiteral("Perfil")), 4, 0);
    grade->addWidget(CbPerfil, 4, 1);

    auto *Frame1 = new forms::Frame(this, "Frame1", QStringLiteral("Situação:"));
    auto *situacao = new QHBoxLayout(Frame1);
    OpAtivo.createTagged(QStringLiteral("A(A UsuSituacao)"), QStringLiteral("Ativo"));
    OpInativo.createTagged(QStringLiteral("A(I UsuSituacao)"), QStringLiteral("Inativo"));
    OpBloqueado.createTagged(QStringLiteral("A(B UsuSituacao)"), QStringLiteral("Bloqueado"));
    situacao->addWidget(OpAtivo);
    situacao->addWidget(OpInativo);
    situacao->addWidget(OpBloqueado);
    OpAtivo->setValue(true);
    coluna->addWidget(Frame1);

    TbUsuario.createTagged(QStringLiteral("A(VC0000UsuCodigoUsu)C(VC020)"));
    TbUsuario->setText(QStringLiteral("0"));
    TbUsuario->setControlVisible(false);
    Text1.createTagged(QStringLiteral("A(IN0000UsuNivel)"));
    Text1->setText(QStringLiteral("0"));
    Text1->setControlVisible(false);

    auto *Panel1 = new QHBoxLayout;
    BuSalvar.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Salvar"));
    BuExcluir.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Excluir"));
    BuSair.createTagged(QStringLiteral("E(0)"), QStringLiteral("&Fechar"));
    Panel1->addStretch();
    Panel1->addWidget(BuSalvar);
    Panel1->addWidget(BuExcluir);
    Panel1->addWidget(BuSair);
    coluna->addLayout(Panel1);

    BuSalvar->onClick(this, &FrmAdmCadUsuarios::BuSalvar_Click);
    BuExcluir->onClick(this, &FrmAdmCadUsuarios::BuExcluir_Click);
    BuSair->onClick(this, &FrmAdmCadUsuarios::BuSair_Click);

    m_digitou[0] = m_digitou[1] = false;
    m_senhaNaCarga.clear();
}

void FrmAdmCadUsuarios::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // The users registry follows the right to change of the rights editor's menu.
    LmAcesso::PermiteAlterar(this, MenuPrincipal::idDoMenu("mnuadmAcesso"));
    m_tabela = QStringLiteral("CadUsuarios");
    // The list is filled before CarregaDados, so a loaded user's profile has an item to be matched
    // with.
    LmMisc::InsereDadosCb(CbPerfil, "SELECT UsuPerfil,CodPerfil FROM " + QStringLiteral("CadPerfilUsu "), "N", QString());
    if (Tipo() == "N") {
        setCaption(QStringLiteral("Novo Usuários"));
        BuExcluir->setControlVisible(false);
        Tb[0]->setControlEnabled(true);
    } else if (Tipo() == "E") {
        setCaption(QStringLiteral("Edita Usuários"));
        BuExcluir->setControlVisible(true);
        CarregaDados();
        // CarregaDados unloads the form when it fails, after restoring the pointer itself, so
        // nothing more may be done here.
        if (!isLoaded())
            return;
        // The login is the key: the save and the delete find the row by the text of this box, so
        // it must stay as loaded.
        Tb[0]->setControlEnabled(false);
    }
    LmMisc::CentraForm(this);
    // Set after CarregaDados, so the row is saved with the operator logged in now and not with the
    // one read from it.
    TbUsuario->setText(gUsuario);
    // Taken last, when the fields hold their starting values, because voltaAbertura returns to
    // this state after each new user is saved.
    if (Tipo() == "N")
        guardaAbertura();
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmAdmCadUsuarios::CarregaDados()
{
    try {
        data::Recordset rs(gConexao, "Select * from " + m_tabela + "  " + "Where UsuCodigo = " +
                                         AcessoSql::texto(Key(0)));
        // The load writes the password box from code, and the flag makes Tb_Change ignore that.
        m_codigoMudaSenha = true;
        LmDAO::CarregaCampos(this, rs);
        m_codigoMudaSenha = false;
        // The stored password stays where it is: the boxes show it only as untouched.
        m_senhaNaCarga = Tb[2]->Text().trimmed();
        // Must follow the copy into m_senhaNaCarga, since it empties the box the stored password
        // was read from.
        limpaSenhas();
    } catch (const std::exception &e) {
        // The load may have thrown with the flag still raised; left so, later typing would go
        // unnoticed.
        m_codigoMudaSenha = false;
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        forms::Screen::setMousePointer(forms::vbDefault);
        Unload();
    }
}

void FrmAdmCadUsuarios::Tb_KeyPress(int Index, int &KeyAscii)
{
    KeyAscii = LmFMT::FormataKeyPress(Tb[Index], KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        // Enter is swallowed here and moves to the next control as a Tab instead.
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

void FrmAdmCadUsuarios::Tb_Change(int Index)
{
    // Box 2 maps to m_digitou[0] and box 3 to m_digitou[1]. Deleting the text does not undo the
    // mark: a password typed and then erased in an edit counts as typed and fails the minimum
    // length instead of keeping the stored one.
    if (Index >= 2 && !m_codigoMudaSenha)
        m_digitou[Index - 2] = true;
}

void FrmAdmCadUsuarios::limpaSenhas()
{
    senhaNaCaixa(QString());
    // Raised again because senhaNaCaixa lowers the flag before it returns.
    m_codigoMudaSenha = true;
    Tb[3]->setText(QString());
    m_codigoMudaSenha = false;
    m_digitou[0] = m_digitou[1] = false;
}

// Writes the password box without marking it as typed, so m_digitou still tells what the user did
// after a save has swapped the text in and out.
void FrmAdmCadUsuarios::senhaNaCaixa(const QString &texto)
{
    m_codigoMudaSenha = true;
    Tb[2]->setText(texto);
    m_codigoMudaSenha = false;
}

// With one box typed, its text must match the stored password. So in an edit, typing a new
// password in box 2 alone is refused: a change needs both boxes, while retyping the current
// password in either one passes.
bool FrmAdmCadUsuarios::senhasConferem()
{
    const bool digitou2 = m_digitou[0], digitou3 = m_digitou[1];
    if (digitou2 && digitou3)
        return Tb[2]->Text() == Tb[3]->Text();
    if (!digitou2 && !digitou3)
        return true;
    const QString digitada = digitou2 ? Tb[2]->Text() : Tb[3]->Text();
    return SenhaSegura::confere(digitada, m_senhaNaCarga) != SenhaSegura::Resultado::Difere;
}

void FrmAdmCadUsuarios::BuSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Ends a save by restoring the pointer and moving the focus. A null control leaves the focus
    // where it is, and a disabled one, such as the login box in an edit, is skipped.
    const auto para = [](forms::Control *foco) {
        if (foco && foco->Enabled())
            foco->SetFocus();
        forms::Screen::setMousePointer(forms::vbDefault);
    };
    QString tipo = Tipo();
    if (LmMisc::ConsisteCampos(this, tipo))
        return para(nullptr);

    // Only the first letter counts: after a first insert Tipo() is "NS", and the next save from
    // the same open form must insert again.
    const bool novo = Tipo().left(1) == "N";
    // Kept because the box will hold another text during the save. The length check below trims
    // it, but the password is compared and generated exactly as typed: " ab " counts as 2
    // characters.
    const QString digitada = Tb[2]->Text();
    if (!senhasConferem()) {
        forms::MsgBox(QStringLiteral("Senha não Confere!"), forms::vbExclamation);
        return para(Tb[2]);
    }
    if (Tb[0]->Text().trimmed().size() < gParMinDigLogin) {
        forms::MsgBox(QStringLiteral("Número de caracteres do Login inferior ao permitido!!"), forms::vbExclamation);
        return para(Tb[0]);
    }
    // An untouched box keeps the stored password, which passed this check when it was set.
    // An empty password is none: it would let in whoever types nothing.
    if ((novo || m_digitou[0]) && digitada.trimmed().size() < qMax<int>(1, gParMinDigSenha)) {
        forms::MsgBox(QStringLiteral("Número de caracteres da Senha inferior ao permitido!!"), forms::vbExclamation);
        return para(Tb[2]);
    }
    const QString login = AcessoSql::texto(Tb[0]->Text().trimmed());
    // A lost connection is told by the user's row read back as written by
    // the save's transaction.
    LmError::GravacaoContada contada((novo ? "o novo usuário " : "a alteração do usuário ") + Tb[0]->Text().trimmed(),
                                     QStringLiteral("o usuário no Cadastro de Usuários"));
    // Both branches call this before writing, and a False stops the save with nothing written. The
    // error box is left out when contada already reports the connection as lost.
    const auto identifica = [&] {
        try {
            contada.identificaEscrita(QStringLiteral("CadUsuarios"), "UsuCodigo = " + login);
            return true;
        } catch (const std::exception &e) {
            if (!contada.caiu())
                LmError::MostraErro(e, QString(), Caption() + "(Salvar)");
            return false;
        }
    };
    // Stored, as the writer answered or, after a lost connection, as the tell said.
    const auto guardado = [&contada](qint16 gravou) {
        // A positive answer is confirmed to contada first. If the connection dropped, conta()
        // decides, even when the writer answered 0; otherwise only a positive answer counts as
        // stored.
        if (gravou > 0)
            contada.confirma();
        return contada.caiu() ? contada.conta() : gravou > 0;
    };

    if (novo) {
        if (!identifica())
            return para(Tb[0]);
        QString operacao = QStringLiteral("Inclui");
        // The user and its start date are one save: written together or not at all.
        LmDAO::OpcoesAutoSql opcoes;
        opcoes.ExecutaSqls = QStringLiteral("S");
        opcoes.Sqls << " UpDate " + QStringLiteral("CadUsuarios ") + " Set UsuDataInicio = " + AcessoSql::hoje() +
                           " Where UsuCodigo = " + login + " ";
        // AutoSql takes the column values from the controls, so the generated password sits in the
        // box just for the call. The typed text returns right after, which lets a failed save be
        // tried again.
        senhaNaCaixa(SenhaSegura::gera(digitada));
        const qint16 gravou = LmDAO::AutoSql(this, m_tabela, operacao, opcoes);
        senhaNaCaixa(digitada);
        // A text refused keeps the focus in its box.
        if (gravou < 0)
            return para(nullptr);
        if (guardado(gravou)) {
            // Comes before voltaAbertura because it reads the login and the profile still shown.
            avisaPerfilSemAcessos();
            setTipo(QStringLiteral("NS"));
            // The next user starts as the form opened: no profile chosen, active.
            voltaAbertura();
            limpaSenhas();
        }
        return para(Tb[0]);
    }

    if (forms::MsgBox(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"), forms::vbYesNo + forms::vbQuestion) !=
        forms::vbYes)
        return para(Tb[1]);
    try {
        const QStringList antigas = SenhaSegura::historico(Tb[0]->Text().trimmed());
        // Retyping the current password is no change: the history and its dates stay as they are
        // and the reuse check is skipped.
        const bool mudou = m_digitou[0] && SenhaSegura::confere(digitada, m_senhaNaCarga) == SenhaSegura::Resultado::Difere;
        if (mudou && SenhaSegura::jaUtilizada(digitada, antigas)) {
            forms::MsgBox(SenhaSegura::textoJaUtilizada());
            return para(Tb[1]);
        }

        QString operacao = QStringLiteral("Altera");
        // The row, the new count of wrong passwords and the password's history
        // are one save: written together or not at all.
        LmDAO::OpcoesAutoSql opcoes;
        opcoes.ExecutaSqls = QStringLiteral("S");
        // A user saved as active starts a new count of wrong passwords.
        if (OpAtivo->Value())
            opcoes.Sqls << " UpDate " + QStringLiteral("CadUsuarios ") +
                               " Set UsuTentativas = 0 Where UsuCodigo = " + login + " ";
        // The history was read before the write. An empty list skips this update; any other must
        // hold at least four entries, as indexes 0 to 3 are used.
        if (mudou && !antigas.isEmpty())
            opcoes.Sqls << " UpDate " + QStringLiteral("CadUsuarios ") + " Set UsuDataInicio = " + AcessoSql::hoje() +
                               " , UsuUltAcesso = " + AcessoSql::hoje() +
                               " , UsuSenha1 = " + AcessoSql::texto(antigas[0]) +
                               " , UsuSenha2 = " + AcessoSql::texto(antigas[1]) +
                               " , UsuSenha3 = " + AcessoSql::texto(antigas[2]) +
                               " , UsuSenha4 = " + AcessoSql::texto(antigas[3]) + " Where UsuCodigo = " + login + " ";
        if (!identifica())
            return para(Tb[1]);
        // The row's password column is written on each edit. With no change the stored value must
        // go back in the box, which is otherwise empty or holds plain typed text that would
        // replace it.
        senhaNaCaixa(mudou ? SenhaSegura::gera(digitada) : m_senhaNaCarga);
        const qint16 gravou = LmDAO::AutoSql(this, m_tabela, operacao, opcoes);
        senhaNaCaixa(digitada);
        if (gravou < 0)
            return para(nullptr);
        if (!guardado(gravou))
            return para(Tb[1]);
        avisaPerfilSemAcessos();
        setTipo(QStringLiteral("ES"));
        // The pointer is restored by hand, as this is the one way out that does not go through
        // para.
        forms::Screen::setMousePointer(forms::vbDefault);
        Unload();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Salvar)");
        para(Tb[1]);
    }
}

// Runs only after the user is stored, so a failure here shows its error and leaves the save
// standing.
void FrmAdmCadUsuarios::avisaPerfilSemAcessos()
{
    // SUPORTE logs in whatever its profile's rights.
    if (Tb[0]->Text().trimmed().toUpper() == "SUPORTE" || CbPerfil->ListIndex() < 0)
        return;
    try {
        if (!LmAcesso::PerfilSemAcessos(CbPerfil->ItemData(CbPerfil->ListIndex())))
            return;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Salvar)");
        return;
    }
    // The save still has the hourglass on, and the message waits for an answer.
    forms::Screen::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Usuário gravado, mas o perfil ") + CbPerfil->Text() +
                      QStringLiteral(" não tem acesso a nenhum menu: este usuário não consegue entrar no sistema.\r\n") +
                      LmAcesso::OndeDarAcessos(),
                  forms::vbExclamation);
}

void FrmAdmCadUsuarios::BuExcluir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    if (forms::MsgBox(QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?"),
                      forms::vbYesNo + forms::vbQuestion) == forms::vbYes) {
        try {
            gConexao.Execute("Delete from CadUsuarios Where UsuCodigo = " + LmFMT::ConverteSQL(Tb[0]->Text(), "CH"));
        } catch (const std::exception &e) {
            LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
            forms::Screen::setMousePointer(forms::vbDefault);
            // A failed delete leaves the form open with the user still shown.
            return;
        }
    }
    setTipo(QStringLiteral("ES"));
    forms::Screen::setMousePointer(forms::vbDefault);
    Unload();
}

void FrmAdmCadUsuarios::BuSair_Click()
{
    // Closes without saving or asking, and leaves Tipo() as it was.
    Unload();
}

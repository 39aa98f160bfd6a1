/*
 * Draws the login window and decides who gets in. The OK click sends ADM to EntraAdministrador,
 * which checks the password in FndGeral, and any other login to ValidaLogin, which fills the user
 * globals when it answers "S"; both leave the counting of wrong passwords to TentativasSenha. A
 * login let in has its menu rights applied and the window unloads. Two members live between steps:
 * m_senhaExpirada takes ValidaLogin's verdict to the OK click, and m_senhaNovaAdm holds the
 * administrator's first password until it is typed again.
 */
#include "main/access/FrmAcesso.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "main/access/EntradaUsuario.h"
#include "main/access/FrmSenhaUsuario.h"
#include "main/access/LmAcesso.h"
#include "main/access/LogAcesso.h"
#include "main/access/SenhaSegura.h"
#include "main/access/TentativasSenha.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/FormRegistry.h"
#include "platform/os/Services.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kSenhaAdmInvalida = QStringLiteral("Senha do Administrador Inválida !!!");
const QString kBloqueioAdm = QStringLiteral("Select GerBloqueioAdm From FndGeral");
const QString kUsuarioBloqueado = QStringLiteral("Atenção, Usuário Bloqueado ou Inativo !!");

void ponteiro(int tipo)
{
    forms::Screen::setMousePointer(tipo);
}

// The day a date plus some days falls on; Null when either is Null.
std::optional<QDate> somaDias(const vb::Variant &data, const vb::Variant &dias)
{
    if (data.isNull() || data.isEmpty() || dias.isNull() || dias.isEmpty())
        return std::nullopt;
    return data.toDateTime().date().addDays(dias.toLong());
}

} // namespace

void FrmAcesso::createControls()
{
    setCaption(QStringLiteral("Identificação do Usuário - Corvisk"));
    setTag(QStringLiteral("W5280H3732"));
    setKeyPreview(true);

    auto *grade = new QGridLayout(this);
    grade->addWidget(new forms::Label(this, "Label1", QStringLiteral("Login")), 0, 0);
    cbLogin.create();
    grade->addWidget(cbLogin, 0, 1);
    grade->addWidget(new forms::Label(this, "Label2", QStringLiteral("Usuário")), 1, 0);
    LbNome.create();
    LbNome->setFrameShape(QFrame::Box);
    grade->addWidget(LbNome, 1, 1);
    grade->addWidget(new forms::Label(this, "Label3", QStringLiteral("Senha")), 2, 0);
    TbSenha.create();
    TbSenha->setPasswordChar(QStringLiteral("*"));
    grade->addWidget(TbSenha, 2, 1);
    auto *botoes = new QHBoxLayout;
    BuOk.create(QStringLiteral("&Ok"));
    BuCancelar.create(QStringLiteral("&Cancelar"));
    botoes->addStretch();
    botoes->addWidget(BuOk);
    botoes->addWidget(BuCancelar);
    grade->addLayout(botoes, 3, 0, 1, 2);

    cbLogin->onChange(this, &FrmAcesso::cbLogin_Change);
    cbLogin->onKeyPress(this, &FrmAcesso::cbLogin_KeyPress);
    cbLogin->onLostFocus(this, &FrmAcesso::cbLogin_LostFocus);
    TbSenha->onKeyPress(this, &FrmAcesso::TbSenha_KeyPress);
    BuOk->onClick(this, &FrmAcesso::BuOk_Click);
    BuCancelar->onClick(this, &FrmAcesso::BuCancelar_Click);
}

void FrmAcesso::Form_Load()
{
    ponteiro(forms::vbHourglass);
    LmMisc::CentraForm(this);
    ponteiro(forms::vbDefault);
}

void FrmAcesso::Form_Activate()
{
    repaint();
}

void FrmAcesso::Form_Unload(int &)
{
    // The splash window goes with the login window, whatever closed it.
    FechaSplash();
}

// A change to the login also drops the administrator's half-confirmed first password: the second
// typing must follow with the login left as it was.
void FrmAcesso::cbLogin_Change()
{
    LbNome->setCaption(QString());
    m_senhaNovaAdm.clear();
}

void FrmAcesso::cbLogin_KeyPress(int &KeyAscii)
{
    // Setting the key to 0 swallows Enter; moving the focus on then triggers the name lookup in
    // cbLogin_LostFocus.
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        TbSenha->SetFocus();
    }
}

void FrmAcesso::cbLogin_LostFocus()
{
    // The lookup's result is ignored: it only shows the name, and BuOk_Click checks the login
    // again on its own.
    if (cbLogin->Text().trimmed().isEmpty())
        LbNome->setCaption(QString());
    else
        BuscaNomeUsuario();
}

void FrmAcesso::TbSenha_KeyPress(int &KeyAscii)
{
    KeyAscii = LmFMT::FormataKeyPress(TbSenha, KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        BuOk_Click();
    }
}

void FrmAcesso::BuCancelar_Click()
{
    Unload();
}

// True when a name could be shown. The users table is asked first, so ADM and SUPORTE get their
// fixed names only when it has no row for them.
bool FrmAcesso::BuscaNomeUsuario()
{
    const QString login = cbLogin->Text().trimmed();
    if (login.toUpper().isEmpty())
        return false;
    try {
        // A character no login can hold is named; the text never reaches a statement.
        if (recusaCaractere())
            return false;
        // A text longer than any login is no user's.
        if (login.size() <= LogAcesso::kLarguraUsuCodigo) {
            data::Recordset rs(gConexao, QStringLiteral("Select UsuNome from cadusuarios where UsuCodigo = ?"), {login});
            if (!rs.EOF_()) {
                LbNome->setCaption(rs("UsuNome").text());
                return true;
            }
        }
    } catch (const std::exception &e) {
        ponteiro(forms::vbDefault);
        LmError::MostraErro(e, QStringLiteral("LmAcesso"), QStringLiteral("(BuscaNomeUsuario())"));
        return false;
    }
    if (login.toUpper() == "ADM") {
        LbNome->setCaption(QStringLiteral("Administrador"));
        return true;
    }
    if (login.toUpper() == "SUPORTE") {
        LbNome->setCaption(QStringLiteral("Suporte Técnico"));
        return true;
    }
    LbNome->setCaption(QString());
    forms::MsgBox(QStringLiteral("Usuário não existe"), forms::vbExclamation, kAtencao);
    // Logged before the field is cleared, because GerarLog takes the login from it.
    GerarLog(LogAcesso::observacao(QStringLiteral("Usuário "), cbLogin->Text(), QStringLiteral(" nâo existe ")));
    cbLogin->setText(QString());
    cbLogin->SetFocus();
    return false;
}

// True means refused, with everything already put back: normal pointer, empty name and login,
// focus on the login. Callers just return.
bool FrmAcesso::recusaCaractere()
{
    const QString digitado = cbLogin->Text();
    const qsizetype posicao = EntradaUsuario::caractereRecusado(digitado);
    if (posicao < 0)
        return false;
    ponteiro(forms::vbDefault);
    LbNome->setCaption(QString());
    EntradaUsuario::recusaCaractere(digitado, posicao, QStringLiteral("para entrar"));
    cbLogin->setText(QString());
    cbLogin->SetFocus();
    return true;
}

void FrmAcesso::BuOk_Click()
{
    ponteiro(forms::vbHourglass);
    // Upper case serves only the comparison with the built-in names, so "adm" enters as ADM;
    // ValidaLogin reads the field itself.
    const QString login = cbLogin->Text().trimmed().toUpper();
    if (login.isEmpty()) {
        forms::MsgBox(QStringLiteral("Login Obrigatório!"), forms::vbExclamation);
        cbLogin->SetFocus();
        ponteiro(forms::vbDefault);
        return;
    }
    try {
        if (recusaCaractere())
            return;
    } catch (const std::exception &e) {
        ponteiro(forms::vbDefault);
        LmError::MostraErro(e, QStringLiteral("LmAcesso"), QStringLiteral("(BuOk_Click())"));
        return;
    }
    if (login == "ADM") {
        if (!EntraAdministrador()) {
            TbSenha->SetFocus();
            ponteiro(forms::vbDefault);
            return;
        }
        gUsuario = QStringLiteral("-1");
        // The built-in administrator opens everything: its use is kept in the log.
        GerarLog(LogAcesso::observacao(QStringLiteral("Usuário "), cbLogin->Text(),
                                       QStringLiteral(", acesso do Administrador")));
    } else {
        if (ValidaLogin() != "S") {
            TbSenha->SetFocus();
            ponteiro(forms::vbDefault);
            return;
        }
        // An expired password does not stop the login: the change window is queued and the rights
        // are applied as usual.
        if (m_senhaExpirada)
            AlteraSenha();
    }
    gLoginEfetuado = true;
    // SUPORTE passes ValidaLogin like a user but, like ADM, gets no profile applied. When applying
    // the rights fails, the login is taken back, yet the window still closes.
    if (!AplicaDireitos(login != "ADM" && login != "SUPORTE"))
        gLoginEfetuado = false;
    FechaSplash();
    ponteiro(forms::vbDefault);
    Unload();
}

// Answers S for let in, B for blocked, A for already active in this product, N for a wrong or
// unset password, and an empty text for no profile, inactivity or an error. The user's state is
// checked before the password, so a blocked user's typing is never compared or counted. The user
// globals are written last, so a refusal leaves them untouched.
QString FrmAcesso::ValidaLogin()
{
    const QString codigo = cbLogin->Text().trimmed();
    const QString login = LmFMT::ConverteSQL(codigo, "CH");
    const QString digitado = cbLogin->Text();
    m_senhaExpirada = false;
    try {
        const EntradaUsuario::Politica politica = EntradaUsuario::lePolitica();
        const qint64 maxTenta = politica.maxTenta.toLong();

        const std::optional<EntradaUsuario::Usuario> usuario = EntradaUsuario::le(codigo);
        if (!usuario) {
            forms::MsgBox(QStringLiteral("Usuário não esta associado a nenhum perfil!!!"), forms::vbExclamation, kAtencao);
            GerarLog(LogAcesso::observacao(QStringLiteral("Usuário "), digitado,
                                           QStringLiteral(" não esta associado a nenhum perfil.")));
            return QString();
        }

        const QDate dataInicio = usuario->dataInicio.toDateTime().date();

        if (usuario->situacao != "A") {
            forms::MsgBox(kUsuarioBloqueado);
            return QString("B");
        }

        // Password age is measured against gDataMovimento, not the computer's clock.
        const QDate hoje = gDataMovimento.date();
        if (EntradaUsuario::bloqueiaInativo(*usuario, politica, digitado))
            return QString();

        // The password expires on the day reached, not the day after: begun on 1 March with 90
        // days, it is still good on 29 May and expired from the 30th. Without a number of days set
        // it does not expire.
        const auto validade = somaDias(vb::Variant(dataInicio), politica.diasSenha);
        m_senhaExpirada = validade && *validade <= hoje;

        // A user without a password yet (the built-in PROGRAMADOR as delivered)
        // cannot log in whatever is typed; nothing to guess, so no try counts.
        if (SenhaSegura::naoDefinida(usuario->senha)) {
            forms::MsgBox(EntradaUsuario::textoSemSenha(usuario->codigo), forms::vbExclamation, kAtencao);
            GerarLog(LogAcesso::observacao(QStringLiteral("Usuário "), digitado, QStringLiteral(" sem senha definida")));
            return QString("N");
        }
        const auto senha = SenhaSegura::confere(TbSenha->Text(), usuario->senha);
        if (senha != SenhaSegura::Resultado::Difere) {
            // Only a right password records the access, and it ends the run of
            // wrong ones; not when another computer's try has blocked the user meanwhile.
            if (!TentativasSenha::acertoUsuario(gConexao, codigo)) {
                forms::MsgBox(kUsuarioBloqueado);
                return QString("B");
            }
            // ConfereAntiga is a right password whose stored form is to be written anew, which
            // needs the typed text at hand. Waiting until acertoUsuario has agreed leaves a
            // blocked user's stored password as it was.
            if (senha == SenhaSegura::Resultado::ConfereAntiga)
                SenhaSegura::regravaUsuario(usuario->codigo, TbSenha->Text());
            // Asked after the password, so only someone who knows it learns that the user is
            // active; by then the access is already recorded. The same user active in another
            // product does not count.
            data::Recordset ativo(gConexao, " Select * From UsAtivo " + QStringLiteral("  Where UsuCodigo = ") + login +
                                                "    And CodProduto = '" + gCodProduto + "'");
            if (!ativo.EOF_()) {
                forms::MsgBox(QStringLiteral("Atenção, Usuário já está ativo Neste Módulo!!"));
                return QString("A");
            }
            gUsuario = usuario->codigo.trimmed();
            gNomeUsuario = usuario->nome.trimmed();
            gPerfil = usuario->codPerfil.trimmed();
            return QString("S");
        }

        // The call counts the try and may block the user; bloqueou only picks the message, and the
        // answer is N either way.
        const TentativasSenha::Tentativa tentativa = TentativasSenha::senhaErradaUsuario(codigo, digitado, maxTenta);
        forms::MsgBox(tentativa.bloqueou ? TentativasSenha::textoBloqueou()
                                         : QStringLiteral("Atenção, Senha Inválida "));
        return QString("N");
    } catch (const std::exception &e) {
        ponteiro(forms::vbDefault);
        LmError::MostraErro(e, QStringLiteral("LmAcesso"), QStringLiteral("(ValidaLogin())"));
        return QString();
    }
}

bool FrmAcesso::GerarLog(const QString &Mensagem)
{
    return LogAcesso::grava(cbLogin->Text(), Mensagem);
}

void FrmAcesso::AlteraSenha()
{
    try {
        auto &senha = forms::Default<FrmSenhaUsuario>();
        // The user is not to leave by the close button with the expired password still in place.
        senha.BuFechar->setControlEnabled(false);
        // The own-password window is a child of the main window, which is still
        // loading while the login runs: it comes up once the login has closed.
        QTimer::singleShot(0, &senha, [&senha] { senha.Show(); });
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QStringLiteral("LmAcesso"), QStringLiteral("(AlteraSenha())"));
    }
}

bool FrmAcesso::AplicaDireitos(bool aplicaPerfil)
{
    // The menu tags are adjusted for everyone, the built-in logins included; for those the method
    // stops there and counts as done.
    LmAcesso::AjustaMnuTAG();
    if (!aplicaPerfil)
        return true;
    return LmAcesso::AjustaInterface(forms::mdiMainForm(), QStringLiteral("CadAcessMenu"));
}

// True lets the administrator in. The lock-out is tested first, so while it lasts no password is
// compared; then a missing password takes the first start its own way. One server time, agora,
// serves the lock test and the count alike.
bool FrmAcesso::EntraAdministrador()
{
    const QString login = cbLogin->Text();
    try {
        data::Recordset rs(gConexao, QStringLiteral("Select GerPWadm, GerBloqueioAdm From FndGeral"));
        // The lock-out starts and ends by the server's clock, which every
        // computer reads alike: a computer whose own clock runs ahead does
        // not see it over before its time.
        const QDateTime agora = Tarvo::BuscaDataHoraServidor();
        // The end of the lock is already free: a lock until 10:15:00 holds at 10:14:59 and no
        // longer at 10:15:00.
        if (!rs.EOF_() && !rs("GerBloqueioAdm").isNull() && rs("GerBloqueioAdm").toDateTime() > agora)
            return AdministradorBloqueado(rs("GerBloqueioAdm").toDateTime());
        if (rs.EOF_() || rs("GerPWadm").text().trimmed().isEmpty()) {
            // The first start: the setting's password when given, otherwise the one typed now.
            const QString definida = SenhaSegura::senhaAdministrador();
            if (definida.trimmed().isEmpty())
                return PrimeiraSenhaAdministrador();
            // Storing the setting's password lets nobody in: the second call reads it back and
            // compares what was typed with it, wrong tries counted as usual.
            SenhaSegura::gravaAdministrador(definida);
            return EntraAdministrador();
        }
        const auto senha = SenhaSegura::confere(TbSenha->Text(), rs("GerPWadm").text());
        if (senha != SenhaSegura::Resultado::Difere) {
            // Not when another computer's wrong passwords locked it out meanwhile.
            if (!TentativasSenha::acertoAdministrador(gConexao, agora))
                return AdministradorBloqueado(data::Recordset(gConexao, kBloqueioAdm)("GerBloqueioAdm").toDateTime());
            if (senha == SenhaSegura::Resultado::ConfereAntiga)
                SenhaSegura::gravaAdministrador(TbSenha->Text());
            return true;
        }
        const TentativasSenha::Tentativa tentativa = TentativasSenha::erroAdministrador(gConexao, agora);
        // A lock found by the count, though the read above showed none, is told as a lock, without
        // the wait or the wrong-password message.
        if (tentativa.jaBloqueado)
            return AdministradorBloqueado(tentativa.bloqueioAte);
        // The wait is worked out from the count of wrong tries and comes before the answer, so
        // guessing costs time.
        platform::os::sleeper().sleep(SenhaSegura::atrasoTentativa(tentativa.tentativas));
        forms::MsgBox(kSenhaAdmInvalida, forms::vbExclamation);
        GerarLog(LogAcesso::observacao(QStringLiteral("Usuário "), login, QStringLiteral(", Senha Inválida")));
        return false;
    } catch (const std::exception &e) {
        ponteiro(forms::vbDefault);
        LmError::MostraErro(e, QStringLiteral("LmAcesso"), QStringLiteral("(EntraAdministrador())"));
        return false;
    }
}

bool FrmAcesso::AdministradorBloqueado(const QDateTime &ate)
{
    forms::MsgBox(QStringLiteral("Administrador bloqueado por excesso de tentativas. Tente novamente após ") +
                      ate.toString(QStringLiteral("HH:mm")),
                  forms::vbExclamation);
    GerarLog(LogAcesso::observacao(QStringLiteral("Usuário "), cbLogin->Text(),
                                   QStringLiteral(", Administrador bloqueado")));
    return false;
}

// Takes two OK clicks. The first keeps the typed text, empties the field and returns false, so the
// window stays open; the second compares and stores. Whether m_senhaNovaAdm is empty tells which
// click this is.
bool FrmAcesso::PrimeiraSenhaAdministrador()
{
    const QString digitada = TbSenha->Text();
    if (m_senhaNovaAdm.isEmpty()) {
        // At least one character is asked even when gParMinDigSenha is 0, and outer spaces do not
        // count: with a minimum of 6, "abc12 " has 5 and is refused.
        if (digitada.trimmed().size() < qMax<int>(1, gParMinDigSenha)) {
            forms::MsgBox(QStringLiteral("Número de caracteres da Senha inferior ao permitido!!"), forms::vbExclamation);
            return false;
        }
        m_senhaNovaAdm = digitada;
        TbSenha->setText(QString());
        forms::MsgBox(QStringLiteral("Primeira entrada do Administrador: digite a nova senha mais uma vez para "
                                     "confirmar"),
                      forms::vbInformation);
        return false;
    }
    const QString primeira = m_senhaNovaAdm;
    // Forgotten before the comparison, so a mismatch starts over from the first typing.
    m_senhaNovaAdm.clear();
    // Case and outer spaces are ignored: "Abc123" and "abc123 " agree, and the second typing is
    // the one stored.
    if (digitada.trimmed().compare(primeira.trimmed(), Qt::CaseInsensitive) != 0) {
        TbSenha->setText(QString());
        forms::MsgBox(QStringLiteral("Senha não Confere!"), forms::vbExclamation);
        return false;
    }
    SenhaSegura::gravaAdministrador(digitada);
    GerarLog(LogAcesso::observacao(QStringLiteral("Usuário "), cbLogin->Text(),
                                   QStringLiteral(", senha do Administrador definida")));
    return true;
}

// Called by the OK click and again by Form_Unload; the test for a loaded form lets the second call
// pass without effect.
void FrmAcesso::FechaSplash()
{
    // The splash is administration's, a folder above, registered by name.
    forms::Form *splash = forms::formByName(QStringLiteral("FrmSobre"));
    if (splash && splash->isLoaded())
        splash->Unload();
}

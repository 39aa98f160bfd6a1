#include "main/access/FrmUsuario.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "main/access/EntradaUsuario.h"
#include "main/access/SenhaSegura.h"
#include "main/access/TentativasSenha.h"
#include "main/lookup/TelaVenda.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/FormRegistry.h"

#include <QGridLayout>

namespace {

const QString kBloqueado = QStringLiteral(" Usuário Bloqueado ou Inativo ");

} // namespace

FrmUsuario::FrmUsuario(QWidget *parent) : Form(parent)
{
    // No border, no title bar, not in the task bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
}

void FrmUsuario::createControls()
{
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    lblOperador.create(QStringLiteral("OPERADOR"));
    lblOperador->setFontBold(true);
    lblOperador->setAlignment(Qt::AlignCenter);
    grade->addWidget(lblOperador, 0, 0, 1, 2);
    grade->addWidget(new forms::Label(this, "Label1", QStringLiteral("Nome")), 1, 0);
    cbLogin.create();
    grade->addWidget(cbLogin, 1, 1);
    grade->addWidget(new forms::Label(this, "Label2", QStringLiteral("Usuário")), 2, 0);
    LbNome.create();
    LbNome->setFrameShape(QFrame::Box);
    grade->addWidget(LbNome, 2, 1);
    grade->addWidget(new forms::Label(this, "Label3", QStringLiteral("Senha")), 3, 0);
    TbSenha.create();
    TbSenha->setPasswordChar(QStringLiteral("*"));
    grade->addWidget(TbSenha, 3, 1);

    cbLogin->onChange(this, &FrmUsuario::cbLogin_Change);
    cbLogin->onValidate(this, &FrmUsuario::cbLogin_Validate);
}

void FrmUsuario::Form_Load()
{
    esquece();
    m_usuarioOperacao.clear();
    // The profiles that may confirm what is asked.
    lblOperador->setCaption(m_usuarioTerminal == "S" ? EntradaUsuario::nomePerfis(m_perfis)
                                                     : QStringLiteral("OPERADOR"));
    // Centred on the screen.
    adjustSize();
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}

void FrmUsuario::Form_Unload(int &)
{
    m_usuarioExclui = QStringLiteral("N");
    m_perfis = EntradaUsuario::perfisSupervisor();
}

void FrmUsuario::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    if ((KeyAscii == forms::vbKeyReturn && ativo == cbLogin.get()) || KeyAscii == forms::vbKeyEscape) {
        KeyAscii = 0;
        if (ValidaUsuario())
            TbSenha->SetFocus();
    } else if (KeyAscii == forms::vbKeyReturn && ativo == TbSenha.get()) {
        KeyAscii = 0;
        ValidaSenha();
    }
}

void FrmUsuario::limpaCampos()
{
    cbLogin->setText(QString());
    TbSenha->setText(QString());
    LbNome->setCaption(QString());
    cbLogin->SetFocus();
}

void FrmUsuario::esquece()
{
    m_perfilUsuario.clear();
    m_senhaAceita = false;
    m_codigo.clear();
    m_digitado.clear();
}

void FrmUsuario::cbLogin_Change()
{
    // Another login typed over the one checked: nobody is taken until it is checked in turn.
    if (m_codigo.isEmpty())
        return;
    esquece();
    LbNome->setCaption(QString());
}

void FrmUsuario::cbLogin_Validate(bool &Cancel)
{
    // Tab (or a click) out of a login not checked yet checks it as Enter does.
    if (!m_codigo.isEmpty() || cbLogin->Text().trimmed().isEmpty())
        return;
    if (!ValidaUsuario())
        Cancel = true;
}

bool FrmUsuario::podeEntrar(const EntradaUsuario::Usuario &usuario, const QString &digitado)
{
    if (usuario.situacao != "A") {
        forms::MsgBox(kBloqueado, forms::vbInformation);
        limpaCampos();
        return false;
    }
    // No password stored: nothing typed authorises, as at the login; nothing
    // to guess either, so no try counts.
    if (SenhaSegura::naoDefinida(usuario.senha)) {
        QString texto = EntradaUsuario::textoSemSenha(usuario.codigo);
        if (!EntradaUsuario::haSupervisor(m_perfis))
            texto += QStringLiteral("\r\n\r\n") + EntradaUsuario::textoSemSupervisor(m_perfis);
        forms::MsgBox(texto, forms::vbInformation);
        limpaCampos();
        return false;
    }
    if (EntradaUsuario::bloqueiaInativo(usuario, EntradaUsuario::lePolitica(), digitado)) {
        limpaCampos();
        return false;
    }
    return true;
}

bool FrmUsuario::ValidaUsuario()
{
    esquece();
    const QString digitado = cbLogin->Text();
    try {
        // A character no login can hold is named; the text never reaches a statement.
        if (const qsizetype posicao = EntradaUsuario::caractereRecusado(digitado); posicao >= 0) {
            EntradaUsuario::recusaCaractere(digitado, posicao, QStringLiteral("para autorizar"));
            limpaCampos();
            return false;
        }
        const std::optional<EntradaUsuario::Usuario> usuario = EntradaUsuario::le(digitado);
        if (!usuario) {
            if (!digitado.trimmed().isEmpty()) {
                // The built-in administrator is no user of a profile: it is told who confirms.
                QString texto = digitado.trimmed().toUpper() == "ADM" ? EntradaUsuario::textoAdmNaoAutoriza(m_perfis)
                                                                      : QStringLiteral(" Usuário não cadastrado ");
                if (!EntradaUsuario::haSupervisor(m_perfis))
                    texto += QStringLiteral("\r\n\r\n") + EntradaUsuario::textoSemSupervisor(m_perfis);
                forms::MsgBox(texto, forms::vbInformation);
                limpaCampos();
            } else {
                Unload();
            }
            return false;
        }
        // A user the login would refuse now authorises nothing.
        if (!podeEntrar(*usuario, digitado))
            return false;
        LbNome->setCaption(usuario->nome);
        m_perfilUsuario = usuario->perfil;
        m_codigo = usuario->codigo;
        m_digitado = digitado;
        return true;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("FrmUsuario(ValidaUsuario)"));
        return false;
    }
}

void FrmUsuario::ValidaSenha()
{
    // A login typed but not checked yet is checked first.
    if (m_codigo.isEmpty() && !cbLogin->Text().trimmed().isEmpty() && !ValidaUsuario())
        return;
    // Nobody accepted since the dialog loaded: there is no password to match.
    auto resultado = SenhaSegura::Resultado::Difere;
    QString errada = QStringLiteral(" Senha Errada ");
    try {
        std::optional<EntradaUsuario::Usuario> usuario;
        if (!m_codigo.isEmpty()) {
            // The user as stored now: the password, the situation and the
            // last access may have changed since the login was checked.
            usuario = EntradaUsuario::le(m_codigo);
            if (!usuario) {
                forms::MsgBox(QStringLiteral(" Usuário não cadastrado "), forms::vbInformation);
                limpaCampos();
                return;
            }
            if (!podeEntrar(*usuario, m_digitado))
                return;
            m_perfilUsuario = usuario->perfil;
            resultado = SenhaSegura::confere(TbSenha->Text(), usuario->senha, false);
        }
        if (resultado == SenhaSegura::Resultado::Difere) {
            // A password guessed here would open the login too: each wrong one
            // counts toward the login's lock-out, with its wait and its log row,
            // for the user whose login was checked, as it was typed.
            if (usuario) {
                const qint64 maxTenta = EntradaUsuario::lePolitica().maxTenta.toLong();
                if (TentativasSenha::senhaErradaUsuario(m_codigo, m_digitado, maxTenta).bloqueou) {
                    forms::MsgBox(TentativasSenha::textoBloqueou());
                    limpaCampos();
                    return;
                }
            }
        } else if (!TentativasSenha::acertoAutorizacao(gConexao, m_codigo)) {
            // Blocked meanwhile by the tries of another computer.
            forms::MsgBox(kBloqueado, forms::vbInformation);
            limpaCampos();
            return;
        } else if (resultado == SenhaSegura::Resultado::ConfereAntiga) {
            SenhaSegura::regravaUsuario(m_codigo, TbSenha->Text());
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("FrmUsuario(ValidaSenha)"));
        return;
    }
    if (resultado == SenhaSegura::Resultado::Difere) {
        forms::MsgBox(errada, forms::vbInformation);
        limpaCampos();
        return;
    }
    m_senhaAceita = true;
    if (!m_operacao.isEmpty() || m_usuarioExclui == "S")
        m_usuarioOperacao = m_codigo;
    else
        gUsuario = m_codigo;
    if (m_usuarioCaixa == "S") {
        // The cash movement, a folder above, registered by name.
        if (auto *caixa = dynamic_cast<RecebeUsuarioGerente *>(forms::formByName(QStringLiteral("FrmCadMovCaixa"))))
            caixa->UsuarioGerente = m_codigo;
    }
    if (m_usuarioTerminal == "S")
        telaVenda().TipoOperador = m_perfilUsuario;
    Unload();
}

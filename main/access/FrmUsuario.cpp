#include "main/access/FrmUsuario.h"

#include "common/Globals.h"
#include "common/LmError.h"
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
}

void FrmUsuario::Form_Load()
{
    m_senha.clear();
    m_perfilUsuario.clear();
    m_senhaAceita = false;
    m_usuarioOperacao.clear();
    lblOperador->setCaption(m_usuarioTerminal == "S" ? QStringLiteral("GERENTE, SUPERV. ou ADM")
                                                     : QStringLiteral("OPERADOR"));
    // Centred on the screen.
    adjustSize();
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}

void FrmUsuario::Form_Unload(int &)
{
    m_usuarioExclui = QStringLiteral("N");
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

bool FrmUsuario::ValidaUsuario()
{
    m_senha.clear();
    m_perfilUsuario.clear();
    m_senhaAceita = false;
    m_codigo.clear();
    try {
        data::Recordset rs(gConexao, " Select U.UsuNome, U.UsuCodigo, U.UsuSenha, P.UsuPerfil, U.USUSITUACAO From "
                                     "CadUsuarios U, CadPerfilUSU P" +
                                         QStringLiteral(" Where P.CodPerfil = U.CodPerfil ") +
                                         "   And U.UsuCodigo = '" + QString(cbLogin->Text()).replace("'", "''") + "'");
        if (rs.EOF_()) {
            if (!cbLogin->Text().trimmed().isEmpty()) {
                forms::MsgBox(QStringLiteral(" Usuário não cadastrado "), forms::vbInformation);
                limpaCampos();
            } else {
                Unload();
            }
            return false;
        }
        if (rs("USUSITUACAO").text().trimmed() == "A") {
            LbNome->setCaption(rs("UsuNome").text());
            m_senha = rs("UsuSenha").text();
            m_perfilUsuario = rs("UsuPerfil").text();
            m_codigo = rs("UsuCodigo").text();
            return true;
        }
        forms::MsgBox(kBloqueado, forms::vbInformation);
        limpaCampos();
        return false;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("FrmUsuario(ValidaUsuario)"));
        return false;
    }
}

void FrmUsuario::ValidaSenha()
{
    // Nobody accepted since the dialog loaded: there is no password to match.
    auto resultado = SenhaSegura::Resultado::Difere;
    try {
        if (!m_codigo.isEmpty())
            resultado = SenhaSegura::confere(TbSenha->Text(), m_senha, false);
        if (resultado == SenhaSegura::Resultado::Difere) {
            // A password guessed here would open the login too: each wrong one
            // counts toward the login's lock-out, with its wait and its log row
            // (not for a user without a password yet: nothing to guess).
            if (!m_codigo.isEmpty() && !SenhaSegura::naoDefinida(m_senha)) {
                const qint64 maxTenta =
                    data::Recordset(gConexao, QStringLiteral("Select ParMaxTenta From UsParametros"))("ParMaxTenta")
                        .toLong();
                if (TentativasSenha::senhaErradaUsuario(m_codigo, cbLogin->Text(), maxTenta).bloqueou) {
                    forms::MsgBox(TentativasSenha::textoBloqueou());
                    limpaCampos();
                    return;
                }
            }
        } else if (!TentativasSenha::acertoUsuario(gConexao, m_codigo)) {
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
        forms::MsgBox(QStringLiteral(" Senha Errada "), forms::vbInformation);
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

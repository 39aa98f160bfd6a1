#pragma once
// The supervisor authorisation dialog: a second person types a login and a
// password to authorise an action of another window. It hands back who
// authorised (PerfilUsuario, and the code into gUsuario or UsuarioOperacao);
// each caller decides whether that profile may. Shown modally; one shared
// instance whose properties keep what the last caller left in them.
#include "main/access/EntradaUsuario.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Variant.h"

// A window that takes the code of whoever authorised its action: the cash
// movement, registered by name as "FrmCadMovCaixa", a folder above.
class RecebeUsuarioGerente {
public:
    virtual ~RecebeUsuarioGerente() = default;
    // Who authorised the movement ("S" while an authorisation is asked);
    // cleared when the window closes.
    QString UsuarioGerente;
};

class FrmUsuario : public forms::Form {
public:
    explicit FrmUsuario(QWidget *parent = nullptr);

    // The profile name (UsuPerfil) of the user whose password was accepted; empty when
    // nobody was, even if a login was typed and the dialog then closed.
    QString PerfilUsuario() const { return m_senhaAceita ? m_perfilUsuario : QString(); }
    // Operation marker; when not empty the authoriser does not replace the logged-in user.
    QString Operacao() const { return m_operacao; }
    void setOperacao(const vb::Variant &valor) { m_operacao = valor.text(); }
    // The authoriser's code when Operacao is not empty or UsuarioExclui is "S".
    QString UsuarioOperacao() const { return m_usuarioOperacao; }
    void setUsuarioOperacao(const vb::Variant &valor) { m_usuarioOperacao = valor.text(); }
    // "S": on success the authoriser's code goes to the cash movement's UsuarioGerente.
    void setUsuarioCaixa(const vb::Variant &valor) { m_usuarioCaixa = valor.text(); }
    // "S": the supervisor header, and on success the profile name goes to the sales screen's TipoOperador.
    void setUsuarioTerminal(const vb::Variant &valor) { m_usuarioTerminal = valor.text(); }
    // "S": the authoriser's code goes to UsuarioOperacao instead of gUsuario; back to "N" whenever the dialog closes.
    void setUsuarioExclui(const vb::Variant &valor) { m_usuarioExclui = valor.text(); }
    // The profiles the operation at hand accepts (upper case), which the
    // heading names and the refusals point to; back to SUPERVISOR and
    // ADMINISTRADOR whenever the dialog closes.
    void setPerfisAceitos(const QStringList &perfis) { m_perfis = perfis; }
    const QStringList &perfisAceitos() const { return m_perfis; }

    // True when the typed login belongs to an active user with a profile.
    bool ValidaUsuario();
    // Completes the authorisation when the password matches.
    void ValidaSenha();

    forms::Ref<forms::Label> lblOperador{this, "lblOperador"};
    forms::Ref<forms::TextBox> cbLogin{this, "cbLogin"};
    forms::Ref<forms::Label> LbNome{this, "LbNome"};
    forms::Ref<forms::TextBox> TbSenha{this, "TbSenha"};

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;
    void Form_Unload(int &Cancel) override;

private:
    void limpaCampos();
    // Nobody checked: the accepted user's code, login as typed and profile emptied.
    void esquece();
    void cbLogin_Change();
    void cbLogin_Validate(bool &Cancel);
    // The login's checks on the user as stored now (situation, days without
    // access); a refusal is told, the boxes emptied, and the answer False.
    bool podeEntrar(const EntradaUsuario::Usuario &usuario, const QString &digitado);

    QString m_perfilUsuario;
    bool m_senhaAceita = false;
    QString m_operacao;
    QString m_usuarioOperacao;
    QString m_usuarioCaixa;
    QString m_usuarioTerminal;
    QString m_usuarioExclui;
    QStringList m_perfis = EntradaUsuario::perfisSupervisor();
    // The accepted user's code and its login as typed, cleared when another
    // login is typed; its password is read as stored when it is checked.
    QString m_codigo;
    QString m_digitado;
};

#pragma once
// The picture choosers of the configuration window: each looks like the
// screen its picture serves, previews the picture and hands the chosen path
// back to the window when it closes. Only paths are chosen; no file is
// copied.
#include "platform/forms/Controls.h"

#include <QPointer>

class frmConfiguraINI;

// The value that marks a removed picture, in the chooser, the window's label
// and qel.ini alike.
inline const QString kFotoExcluida = QString::fromUtf8("Foto Excluída");

class FrmEscolheFoto : public forms::Form {
public:
    // The window that receives the value when the chooser closes.
    void setDestino(frmConfiguraINI *janela) { m_destino = janela; }
    // The chooser's picture value (the property each chooser names).
    virtual QString &valor() = 0;
    // Shows the current value.
    void MostraFoto();

    forms::Ref<forms::CommonDialog> CMDialog{this, "CMDialog"};
    forms::Ref<forms::Label> lblLogo2{this, "lblLogo2"};
    forms::Ref<forms::CommandButton> cmdSemFoto{this, "cmdSemFoto"};
    forms::Ref<forms::CommandButton> cmdProcurar{this, "cmdProcurar"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

protected:
    struct Modelo {
        QString titulo;
        QString padrao;    // below the program folder
        QString reserva;   // below the program folder
        bool mantemCoringa = false;   // hands "*.*" back unchanged
        QString frmConfiguraINI::*destino = nullptr;
    };
    explicit FrmEscolheFoto(Modelo modelo) : m_modelo(std::move(modelo)) {}

    // The buttons and the dialog, common to every chooser.
    void criaBotoes(int topo);
    virtual void exibe(const forms::Picture &figura) = 0;
    // Neither the picture nor the fallback exists.
    virtual void semArquivo() {}

    void Form_Load() override { MostraFoto(); }
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;

    void cmdProcurar_Click();
    void cmdSemFoto_Click();
    void cmdSair_Click() { Unload(); }

private:
    Modelo m_modelo;
    QPointer<frmConfiguraINI> m_destino;
};

// The entry screen of the sales terminal.
class FrmEntrada : public FrmEscolheFoto {
public:
    FrmEntrada();
    QString FotoEntradaPrincipal;
    QString &valor() override { return FotoEntradaPrincipal; }
    forms::Ref<forms::Image> imgEntrada{this, "imgEntrada"};
    forms::Ref<forms::Label> lblCliente{this, "lblCliente"};
    forms::Ref<forms::CommandButton> cmdSair10{this, "cmdSair10"};

protected:
    void createControls() override;
    void exibe(const forms::Picture &figura) override { imgEntrada->setPicture(figura); }
    void semArquivo() override;
};

// The sales screen.
class FrmQelVenda : public FrmEscolheFoto {
public:
    FrmQelVenda();
    QString FotoEntrada;
    QString &valor() override { return FotoEntrada; }
    forms::Ref<forms::Image> imgEntrada{this, "imgEntrada"};
    forms::Ref<forms::Label> lblCliente{this, "lblCliente"};

protected:
    void createControls() override;
    void exibe(const forms::Picture &figura) override { imgEntrada->setPicture(figura); }
    void semArquivo() override;
};

// The receive (cash) screen.
class FrmQelTerminal : public FrmEscolheFoto {
public:
    FrmQelTerminal();
    QString FotoEntradaPrincipal;
    QString &valor() override { return FotoEntradaPrincipal; }
    forms::Ref<forms::Image> imgVenda{this, "imgVenda"};

protected:
    void createControls() override;
    void exibe(const forms::Picture &figura) override { imgVenda->setPicture(figura); }
};

// The back-office main window; the picture is the window's own background.
class FrmMDI : public FrmEscolheFoto {
public:
    FrmMDI();
    QString FotoRAZAZI;
    QString &valor() override { return FotoRAZAZI; }
    forms::Picture Picture() const { return m_fundo; }

protected:
    void createControls() override;
    void exibe(const forms::Picture &figura) override;
    void Form_Resize() override;

private:
    forms::Picture m_fundo;
};

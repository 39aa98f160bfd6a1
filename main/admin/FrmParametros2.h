#pragma once
// The settings screen: the yes/no and numeric settings of the two one-row
// records CliDono and CliDono2, each control bound to its column by its Tag.
// A save writes both rows, with the restart flag of the daily order number
// when daily numbering or the card-number mode asks for it, in one
// transaction; those two settings then need the program started again.
#include "platform/forms/Controls.h"

#include <QStringList>

class FrmParametros2 : public forms::Form {
public:
    explicit FrmParametros2(QWidget *parent = nullptr) : Form(parent) {}

    // The registry-form members: "E" once loaded, "ES" after a save.
    QString Tipo() const { return m_tipo.isEmpty() ? QStringLiteral("N") : m_tipo; }
    void setTipo(const QString &tipo) { m_tipo = tipo; }
    QStringList Key;
    void setKeys(int n) { Key = QStringList(n + 1, QString()); }

    void CarregaDados();
    void CarregaDados2();

    forms::Ref<forms::TextBox> txtCodigo{this, "txtCodigo"};
    forms::Ref<forms::TextBox> txtclidono2{this, "txtclidono2"};
    forms::Ref<forms::TabControl> aba{this, "aba"};
    // "Geral"
    forms::Ref<forms::CheckBox> chkGrupoVendas{this, "chkGrupoVendas"};
    forms::Ref<forms::CheckBox> chkEstManu{this, "chkEstManu"};
    forms::Ref<forms::CheckBox> chkMostrarAviso{this, "chkMostrarAviso"};
    forms::Ref<forms::CheckBox> Check1{this, "Check1"};
    forms::Ref<forms::CheckBox> Check3{this, "Check3"};
    forms::Ref<forms::CheckBox> Check4{this, "Check4"};
    forms::Ref<forms::CheckBox> Check5{this, "Check5"};
    forms::Ref<forms::CheckBox> Check7{this, "Check7"};
    forms::Ref<forms::CheckBox> Check8{this, "Check8"};
    forms::Ref<forms::CheckBox> Check9{this, "Check9"};
    forms::Ref<forms::CheckBox> Check10{this, "Check10"};
    forms::Ref<forms::CheckBox> Check12{this, "Check12"};
    forms::Ref<forms::CheckBox> Check19{this, "Check19"};
    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> txtPorcAtacado{this, "txtPorcAtacado"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> txtPorcGarcom{this, "txtPorcGarcom"};
    // "Terminal Fit Básic"
    forms::ControlArray<forms::CheckBox> Check13{this, "Check13"};
    forms::Ref<forms::CheckBox> Check17{this, "Check17"};
    forms::ControlArray<forms::CheckBox> Check22{this, "Check22"};
    // "Vendas 1"
    forms::Ref<forms::CheckBox> Check14{this, "Check14"};
    forms::Ref<forms::CheckBox> Check15{this, "Check15"};
    forms::Ref<forms::Frame> fraModoVenda{this, "fraModoVenda"};
    forms::Ref<forms::OptionButton> optMenuPrincipal{this, "optMenuPrincipal"};
    forms::Ref<forms::OptionButton> optTipoConta{this, "optTipoConta"};
    forms::Ref<forms::OptionButton> optPorCodcomanda{this, "optPorCodcomanda"};
    forms::Ref<forms::OptionButton> SSOption2{this, "SSOption2"};
    forms::ControlArray<forms::OptionButton> optPorTodos{this, "optPorTodos"};
    forms::ControlArray<forms::CheckBox> Check11{this, "Check11"};
    forms::Ref<forms::CheckBox> Check16{this, "Check16"};
    forms::Ref<forms::CheckBox> Check18{this, "Check18"};
    forms::Ref<forms::Label> Label4{this, "Label4"};
    forms::Ref<forms::TextBox> Text1{this, "Text1"};
    forms::Ref<forms::Label> Label5{this, "Label5"};
    forms::ControlArray<forms::TextBox> Text2{this, "Text2"};
    forms::Ref<forms::CheckBox> Check20{this, "Check20"};
    forms::ControlArray<forms::CheckBox> Check21{this, "Check21"};
    // "Vendas 2"
    forms::ControlArray<forms::CheckBox> Check40{this, "Check40"};
    forms::ControlArray<forms::CheckBox> Check24{this, "Check24"};
    forms::ControlArray<forms::Label> Label3{this, "Label3"};
    // "Casa de Show"
    forms::Ref<forms::Frame> fraCasaShow{this, "fraCasaShow"};
    // "Segurança de Sistema"
    forms::ControlArray<forms::CheckBox> Check2{this, "Check2"};
    forms::ControlArray<forms::CheckBox> chkItem{this, "chkItem"};
    forms::Ref<forms::CheckBox> chkLimiteVendaComanda{this, "chkLimiteVendaComanda"};
    forms::Ref<forms::TextBox> txtLiberarVenda{this, "txtLiberarVenda"};
    // The sales screen asks before taking a quantity above the first, and an
    // amount received above the second times the amount charged.
    forms::Ref<forms::TextBox> txtQuantidadeConfirma{this, "txtQuantidadeConfirma"};
    forms::Ref<forms::TextBox> txtVezesValorRecebido{this, "txtVezesValorRecebido"};
    // "Fechamento"
    forms::Ref<forms::CheckBox> Check6{this, "Check6"};
    forms::Ref<forms::CheckBox> chkPedidoDiario{this, "chkPedidoDiario"};
    forms::Ref<forms::CheckBox> Check23{this, "Check23"};
    // "Impressora"
    forms::Ref<forms::CheckBox> Check25{this, "Check25"};

    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    // What a save that turned the kitchen ticket on or off says: when the
    // setting takes effect here and on the other computers.
    static QString ViaCozinhaGravada();
    // True when a switch of "Segurança de Sistema" asks for a supervisor's
    // confirmation; what a save of such a switch says when no user could give it.
    bool PedeSupervisor() const;
    static QString SemSupervisor();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void AjustaModoVenda();
    void chkLimiteVendaComanda_Click();
    void optPorCodcomanda_Click();
    void cmdSalvar_Click();
    void cmdSair_Click();

    QString m_tipo;
    QString m_tabela;
};

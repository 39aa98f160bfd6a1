#pragma once
// A manual cash movement of a register: an entry of money into the drawer
// ("E", the opening float) or a withdrawal from it ("S", the "sangria"). A
// save checks the amount and the balance, does the fiscal counterpart and
// writes the movement row and its cash row and payment line in one
// transaction, then prints the voucher and opens the drawer. One
// shared instance, shown without waiting; also a registry form (Tipo, Key,
// Keys, CarregaDados) for a lookup that opens a saved movement.
#include "common/Grandezas.h"
#include "main/access/FrmUsuario.h"
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Decimal.h"

#include <optional>

// UsuarioGerente (RecebeUsuarioGerente): who authorised the movement, set by
// the authorisation dialog.
class FrmCadMovCaixa : public forms::Form, public FormCadastro, public RecebeUsuarioGerente {
public:
    explicit FrmCadMovCaixa(QWidget *parent = nullptr);

    // A movement type to search for while loading; cleared by every load.
    QString DescricaoMovimento;
    // "S": opened for this register from the main window (register locked,
    // type and amount required, voucher printed).
    QString UsadoTerminal;
    // The register to pre-select.
    qint16 Caixa = 0;
    // "E" entry, "S" withdrawal.
    QString TipoMovimento;
    // Its right is the menu of its mode (an entry "E" or a withdrawal "S").
    QString screenName() override { return QStringLiteral("FrmCadMovCaixa:") + TipoMovimento; }

    void CarregaDados() override;
    // The movement's cash row and payment line, inside the transaction the
    // save holds: a new one for modo "E" (new movement), the movement's own
    // open ones for "S" (changed movement). A database failure raises.
    void AtualizaCaixa(const QString &modo);
    // The movement voucher on the receipt printer.
    void ImprimeComprovante();

    forms::Ref<forms::Label> lblCaixa{this, "lblCaixa"};
    forms::Ref<forms::ComboBox> cboCaixa{this, "cboCaixa"};
    forms::Ref<forms::Label> lblES{this, "lblES"};
    forms::Ref<forms::Label> lblSaldoGaveta{this, "lblSaldoGaveta"};
    forms::Ref<forms::Label> lblSaldo{this, "lblSaldo"};
    forms::Ref<forms::TextBox> lblSaldoAtual{this, "lblSaldoAtual"};
    forms::Ref<forms::CommandButton> cmdExibir{this, "cmdExibir"};
    forms::Ref<forms::Label> lblDataAbertura{this, "lblDataAbertura"};
    forms::Ref<forms::TextBox> txtDataAbertura{this, "txtDataAbertura"};
    forms::Ref<forms::TextBox> Text1{this, "Text1"};
    forms::Ref<forms::Label> lblDataOperacao{this, "lblDataOperacao"};
    forms::Ref<forms::TextBox> txtDataOperacao{this, "txtDataOperacao"};
    forms::Ref<forms::Label> lblHora{this, "lblHora"};
    forms::Ref<forms::TextBox> txtHora{this, "txtHora"};
    forms::Ref<forms::Label> lblUsuario{this, "lblUsuario"};
    forms::Ref<forms::TextBox> txtNomeUsuario{this, "txtNomeUsuario"};
    forms::Ref<forms::TextBox> txtUsCodigo{this, "txtUsCodigo"};
    forms::Ref<forms::TextBox> TXTUSUCODIGOGerente{this, "TXTUSUCODIGOGerente"};
    forms::Ref<forms::TextBox> txtTipoMovimento{this, "txtTipoMovimento"};
    forms::Ref<forms::Label> lbProduto{this, "lbProduto"};
    forms::Ref<forms::TextBox> txtProcura1{this, "txtProcura1"};
    forms::Ref<forms::CommandButton> cmdBusca1{this, "cmdBusca1"};
    forms::ControlArray<forms::Label> Lb1{this, "Lb1"};
    forms::Ref<forms::TextBox> txtCodigo1{this, "txtCodigo1"};
    forms::Ref<forms::TextBox> txtNome1{this, "txtNome1"};
    forms::Ref<forms::Label> lblDescricao{this, "lblDescricao"};
    forms::Ref<forms::TextBox> txtDescricao{this, "txtDescricao"};
    forms::Ref<forms::Label> lblValor{this, "lblValor"};
    forms::Ref<forms::TextBox> txtValor{this, "txtValor"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::TextBox> txtServAtualizado{this, "txtServAtualizado"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    void cboCaixa_Click();
    void cmdBusca1_Click();
    // The movement's search: from its button (sempre) whatever the box holds; from the box or the code when it holds no movement chosen.
    void procuraMovimento(bool sempre);
    void cmdExibir_Click();
    void cmdSair_Click();
    void cmdSalvar_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;
    void Form_KeyUp(int &KeyCode, int Shift) override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;

private:
    enum class Gravacao { Gravou, Recusou, Falhou };

    void PreencheComboCaixa();
    void PreencheUsuario();
    void CarregaDatasCaixa();
    void CalculaSaldoAtual();
    bool VerificaSaldoAtual();
    void LimpaHora();
    void lblSaldoAtual_Change();
    void TbCodigo_LostFocus();
    void txtCodigo1_Change();
    void txtNome1_Change();
    void txtProcura1_Change();
    void txtValor_GotFocus();
    void txtValor_LostFocus();

    // The register's balance now: its open cash rows since the period's
    // opening plus what its last closing left.
    platform::vb::Decimal saldoDoCaixa(int caixa);
    // The movement on the fiscal printer, when one is configured: false when
    // the printer did not carry it out.
    bool fiscalAceitou();
    // The amount box read as a movement takes it; false, refused in words, when it is none.
    bool leValor(std::optional<Grandezas::Valor> &valor);
    Gravacao gravaNovo(const Grandezas::Valor &movimento);
    Gravacao gravaAlteracao();

    static const QString mTabela;
    int m_caixaSelecionado = 0;
    bool m_carregado = false;
};

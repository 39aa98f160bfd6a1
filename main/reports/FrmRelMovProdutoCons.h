#pragma once
// The stock and products-sold report selector: one screen behind the stock
// reports (current stock, entry notes, minimum stock, expiring products) and
// the products-sold reports. The caller sets the report code; the screen
// adapts its title and criteria to it, builds the report's query and shows
// the report.
#include "platform/data/Recordset.h"
#include "platform/forms/Controls.h"

#include <vector>

class FrmRelMovProdutoCons : public forms::Form {
public:
    explicit FrmRelMovProdutoCons(QWidget *parent = nullptr);

    // "S": the half-and-half products-sold report; anything else the plain one.
    QString RelPizzaMeioMeio;
    // The registry-form members; nothing sets or reads them here.
    QString Key(int indice) const;
    void setKey(int indice, const QString &valor);
    int Keys() const { return int(m_key.size()) - 1; }
    void setKeys(int n) { m_key.assign(size_t(std::max(n, -1) + 1), QString()); }
    // "G": the grouped variant of "ECMG". Emptied when the screen closes.
    QString TipoAgrupa;
    // The report code: EA, EE, EM, EV, V (the menus), NS, ECV, ECP, ECPG,
    // ECMG, COMISSAO, INV; any other code prints the products-sold report.
    QString TipoRel;

    // The report's statement and the values bound to it. The builder reads
    // the criteria and writes back the boxes it normalises.
    struct Consulta {
        QString sql;
        QVariantList valores;
    };
    Consulta MontaConsulta();
    // Builds the report's rows into rs and returns rs itself. Errors reach
    // the caller.
    platform::data::Recordset &MontaSqlRelatorio(platform::data::Recordset &rs);

    forms::Ref<forms::Frame> fraCliente{this, "fraCliente"};
    forms::Ref<forms::Label> lbPer{this, "lbPer"};
    forms::Ref<forms::TextBox> txtDataDe{this, "txtDataDe"};
    forms::Ref<forms::VScrollBar> VsDe{this, "VsDe"};
    forms::Ref<forms::Label> lblAte2{this, "lblAte2"};
    forms::Ref<forms::TextBox> txtDataAte{this, "txtDataAte"};
    forms::Ref<forms::VScrollBar> VsAte{this, "VsAte"};
    forms::Ref<forms::Label> lbGrupo{this, "lbGrupo"};
    forms::Ref<forms::TextBox> txtProcura2{this, "txtProcura2"};
    forms::Ref<forms::CommandButton> cmdBusca2{this, "cmdBusca2"};
    forms::Ref<forms::TextBox> txtCodigo2{this, "txtCodigo2"};
    forms::Ref<forms::TextBox> txtNome2{this, "txtNome2"};
    forms::Ref<forms::Label> lbSubGrupo{this, "lbSubGrupo"};
    forms::Ref<forms::TextBox> txtProcura7{this, "txtProcura7"};
    forms::Ref<forms::CommandButton> cmdBusca7{this, "cmdBusca7"};
    forms::Ref<forms::TextBox> txtCodigo7{this, "txtCodigo7"};
    forms::Ref<forms::TextBox> txtNome7{this, "txtNome7"};
    forms::Ref<forms::Label> lblProduto{this, "lblProduto"};
    forms::Ref<forms::TextBox> txtProdDe{this, "txtProdDe"};
    forms::Ref<forms::Label> lblProdA{this, "lblProdA"};
    forms::Ref<forms::TextBox> txtProdAte{this, "txtProdAte"};
    forms::Ref<forms::Label> lbFabricante{this, "lbFabricante"};
    forms::Ref<forms::TextBox> txtProcura4{this, "txtProcura4"};
    forms::Ref<forms::CommandButton> cmdBusca4{this, "cmdBusca4"};
    forms::Ref<forms::TextBox> txtCodigo4{this, "txtCodigo4"};
    forms::Ref<forms::TextBox> txtNome4{this, "txtNome4"};
    forms::Ref<forms::Label> lblBarra{this, "lblBarra"};
    forms::Ref<forms::TextBox> txtBarraDe{this, "txtBarraDe"};
    forms::Ref<forms::Label> lblBarraA{this, "lblBarraA"};
    forms::Ref<forms::TextBox> txtBarraAte{this, "txtBarraAte"};
    forms::Ref<forms::Label> lblClasseABC{this, "lblClasseABC"};
    forms::Ref<forms::ComboBox> cboClas1{this, "cboClas1"};
    forms::Ref<forms::Label> lblPalavras{this, "lblPalavras"};
    forms::Ref<forms::TextBox> txtProcura1{this, "txtProcura1"};
    forms::Ref<forms::CommandButton> cmdBusca1{this, "cmdBusca1"};
    forms::Ref<forms::TextBox> txtCodigo1{this, "txtCodigo1"};
    forms::Ref<forms::TextBox> txtNome1{this, "txtNome1"};
    forms::Ref<forms::Frame> fraEstoque{this, "fraEstoque"};
    forms::ControlArray<forms::OptionButton> optEstoque{this, "optEstoque"};
    forms::Ref<forms::Frame> fraMinimo{this, "fraMinimo"};
    forms::ControlArray<forms::OptionButton> optEstMinimo{this, "optEstMinimo"};
    forms::Ref<forms::Frame> fraNotasEntrada{this, "fraNotasEntrada"};
    forms::Ref<forms::OptionButton> optNaoBaixada{this, "optNaoBaixada"};
    forms::Ref<forms::OptionButton> optBaixada{this, "optBaixada"};
    forms::Ref<forms::OptionButton> optTodas{this, "optTodas"};
    forms::Ref<forms::Frame> fraValorVenda{this, "fraValorVenda"};
    forms::ControlArray<forms::OptionButton> optPrecoVenda{this, "optPrecoVenda"};
    forms::Ref<forms::Frame> fraProdVencimento{this, "fraProdVencimento"};
    forms::Ref<forms::OptionButton> opt1{this, "opt1"};
    forms::Ref<forms::OptionButton> opt2{this, "opt2"};
    forms::Ref<forms::Label> Label4{this, "Label4"};
    forms::Ref<forms::TextBox> txtDiaVencer{this, "txtDiaVencer"};
    forms::Ref<forms::CheckBox> chkZebrado{this, "chkZebrado"};
    forms::Ref<forms::CommandButton> BuImprimir{this, "BuImprimir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    void BuImprimir_Click();
    void cmdBusca1_Click();
    void cmdBusca2_Click();
    void cmdBusca4_Click();
    void cmdBusca7_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    // The stock-note, item-stock and products-sold statements.
    void MontaNotas(Consulta &c);
    void MontaEstoque(Consulta &c);
    void MontaVendidos(Consulta &c);
    void MontaVendidosPeriodo(Consulta &c, bool diaAberto);
    QString ordem() const;
    // The conditions every listing writes alike: the hidden item-code range
    // (for the column as each listing names it), group and sub-group codes
    // (for the item table's alias), and the barcode range (bound).
    QString faixaItens(const QString &coluna, const QString &colunaAte) const;
    QString grupos(const QString &alias) const;
    void barras(Consulta &c) const;
    // The report file of the code.
    QString arquivoRelatorio() const;

    std::vector<QString> m_key;
};

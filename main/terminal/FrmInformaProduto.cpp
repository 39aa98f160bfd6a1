/*
 * Shows an item's cost, its three sale prices and its stock, and hands back the price that is
 * clicked. Form_Load looks the item up by the barcode set beforehand and fills the labels; a click
 * on an option then goes to escolhe, which keeps the label's text and unloads the form.
 * m_carregado separates the two phases, so no choice is taken before the prices are in place.
 */
#include "main/terminal/FrmInformaProduto.h"

#include "common/Globals.h"
#include "common/LmFMT.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Format.h"

#include <QGridLayout>

FrmInformaProduto::FrmInformaProduto(QWidget *parent) : Form(parent) {}

void FrmInformaProduto::createControls()
{
    setCaption(QStringLiteral("Valores de Produto"));
    auto *grade = new QGridLayout(this);
    optCusto.create(QStringLiteral("&Custo"));
    optVarejo.create(QStringLiteral("&Varejo"));
    optAtacado.create(QStringLiteral("&Atacado"));
    optExtra.create(QStringLiteral("&Extra"));
    lbl3Custo.create();
    lbl3Varejo.create();
    lbl3Atacado.create();
    lblVENDAATUAL2.create();
    forms::OptionButton *opcoes[] = {optCusto.get(), optVarejo.get(), optAtacado.get(), optExtra.get()};
    forms::Label *precos[] = {lbl3Custo.get(), lbl3Varejo.get(), lbl3Atacado.get(), lblVENDAATUAL2.get()};
    for (int i = 0; i < 4; ++i) {
        precos[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(opcoes[i], i, 0);
        grade->addWidget(precos[i], i, 1);
        // A copy of the pointer for the lambda: the precos array is gone once this method returns,
        // while the label lives on with the form.
        forms::Label *preco = precos[i];
        opcoes[i]->onClick([this, preco] { escolhe(preco); });
    }
    grade->addWidget(new forms::Label(this, "Label1", QStringLiteral("Estoque")), 4, 0);
    lblestoque.create();
    grade->addWidget(lblestoque, 4, 1);
}

void FrmInformaProduto::Form_Load()
{
    m_carregado = false;
    // Clears the result of an earlier showing before anything can fail or return empty.
    m_escolheu = false;
    m_valor.clear();
    platform::data::Recordset rs(
        gConexao,
        "       Select CUSTOBRUTO, VENDAATUAL, VENDAATACADO, ESTOQUEATUAL, VENDAATUAL2 "
        "   From ProdutoEstoque "
        "  Where BARRA= " + // as text: a number literal would make the engine convert every stored barcode
            LmFMT::ConverteSQL(m_idItemProduto, "CH"),
        {}, platform::data::Reading::EmptyReadAgain); // not missed while its stock is written
    if (!rs.EOF_()) {
        // A null price shows as blank, not as 0.00, so a missing price can be told from a price of
        // zero.
        const auto dinheiro = [](const vb::Variant &v) {
            return v.isNull() ? QString() : vb::formatNumber(v.toDouble(), "#,###,###,##0.00");
        };
        lbl3Custo->setCaption(dinheiro(rs("CUSTOBRUTO")));
        lbl3Varejo->setCaption(dinheiro(rs("VENDAATUAL")));
        lbl3Atacado->setCaption(dinheiro(rs("VENDAATACADO")));
        lblVENDAATUAL2->setCaption(dinheiro(rs("VENDAATUAL2")));
        lblestoque->setCaption(rs("ESTOQUEATUAL").text());
    }
    m_carregado = true;
}

void FrmInformaProduto::escolhe(forms::Label *preco)
{
    // Options set while loading choose nothing.
    if (!m_carregado)
        return;
    // The text is kept as shown, mask included: under comma-decimal settings 1234.5 is handed back
    // as "1.234,50".
    m_valor = preco->Caption();
    m_escolheu = true;
    Unload();
}

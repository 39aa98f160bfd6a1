/*
 * Splits one total among the persons typed and gives the sales screen the result. The total must
 * be set before the dialog loads, since Form_Load shows it undivided; a change of the number then
 * recalculates the label, and closing copies the number and the label's text to the sales screen.
 * The label therefore carries the result, besides displaying it.
 */
#include "main/comanda/FrmDividirConta.h"

#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/lookup/TelaVenda.h"
#include "platform/forms/Events.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QGridLayout>

namespace {
QString dinheiro(double valor)
{
    return vb::Format(vb::Variant(valor), QStringLiteral("#,###,###,##0.00"));
}
} // namespace

FrmDividirConta::FrmDividirConta() = default;

void FrmDividirConta::createControls()
{
    setWindowFlag(Qt::FramelessWindowHint, true);
    setKeyPreview(true);
    resize(3750 / forms::TwipsPerPixel, 2265 / forms::TwipsPerPixel);
    auto *grade = new QGridLayout(this);
    Frame1.create(QStringLiteral("DIVISÃO DE CONTA"));
    auto *moldura = new QGridLayout(Frame1);
    moldura->addWidget(lblQT.create(QStringLiteral("Quantidade Pessoas")), 0, 0);
    moldura->addWidget(txtQT.createTagged(
                           QStringLiteral("A(FL0000EstoqueMinimo)B(ProdutoEstoque)C(NU018#########0.000)")),
                       0, 1);
    moldura->addWidget(lblPorPessoa.create(QStringLiteral("Valor por Pessoa")), 1, 0);
    lblValor.create();
    lblValor->setForeColor(0x000000FF);
    lblValor->setFontName(QStringLiteral("Times New Roman"));
    lblValor->setFontSize(14.25);
    lblValor->setFontBold(true);
    lblValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblValor->setFrameShape(QFrame::Box);
    moldura->addWidget(lblValor, 1, 1);
    grade->addWidget(Frame1, 0, 0);
    grade->addWidget(cmdFechar.create(QStringLiteral("Fechar")), 1, 0);
    txtQT->onChange(this, &FrmDividirConta::txtQT_Change);
    cmdFechar->onClick(this, &FrmDividirConta::cmdFechar_Click);
}

void FrmDividirConta::Form_Load()
{
    lblValor->setCaption(dinheiro(m_totalConta));
    LmMisc::CentraForm(this);
}

void FrmDividirConta::Form_KeyPress(int &KeyAscii)
{
    if (forms::Control *ativo = ActiveControl())
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

void FrmDividirConta::txtQT_Change()
{
    const QString texto = txtQT->Text();
    if (texto.isEmpty()) {
        lblValor->setCaption(dinheiro(m_totalConta));
        return;
    }
    // Text that is no number, zero or a negative number changes nothing: the label keeps its last
    // value and there is no division by zero. With a total of 100, typing 3 shows 33.33 after
    // rounding to cents, and typing 0 next leaves 33.33 there.
    if (vb::IsNumeric(texto)) {
        const double pessoas = vb::CDbl(texto);
        if (pessoas > 0)
            lblValor->setCaption(dinheiro(m_totalConta / pessoas));
    }
}

void FrmDividirConta::cmdFechar_Click()
{
    // Forced to zero so that CDbl below gets a text it can convert. With zero or less, DivPessoa
    // and DivValor of the sales screen stay as they were.
    if (txtQT->Text().isEmpty() || !vb::IsNumeric(txtQT->Text()))
        txtQT->setText(QStringLiteral("0"));
    if (vb::CDbl(txtQT->Text()) > 0) {
        auto &tela = telaVenda();
        tela.DivPessoa = txtQT->Text();
        tela.DivValor = lblValor->Caption();
    }
    Unload();
}

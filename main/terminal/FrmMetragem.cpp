#include "main/terminal/FrmMetragem.h"

#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/comanda/Comanda.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "platform/forms/Events.h"
#include "platform/vb/Convert.h"

#include <QGridLayout>

FrmMetragem::FrmMetragem(QWidget *parent) : Form(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
}

void FrmMetragem::createControls()
{
    setTag(QStringLiteral("W2925H1680"));
    setKeyPreview(true);
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, forms::colorFromVb(0xFF0000));
    setPalette(fundo);

    auto *grade = new QGridLayout(this);
    // Tight enough for the height the Tag gives the dialog.
    grade->setContentsMargins(6, 4, 6, 4);
    grade->setVerticalSpacing(2);
    Label1.create(QStringLiteral("Metragem"));
    Label1->setForeColor(0xFFFFFF);
    Label1->setFontBold(true);
    Label2.create(QStringLiteral("Largura"));
    Label2->setForeColor(0xFFFFFF);
    txtLargura.createTagged(QStringLiteral("C(NU018#########0.000)"))->setMaxLength(12);
    txtLargura->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3.create(QStringLiteral("Altura"));
    Label3->setForeColor(0xFFFFFF);
    txtAltura.createTagged(QStringLiteral("C(NU018#########0.000)"))->setMaxLength(12);
    txtAltura->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdFechar.create(QStringLiteral("Fechar"));
    grade->addWidget(Label1, 0, 0, 1, 2);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(txtLargura, 1, 1);
    grade->addWidget(Label3, 2, 0);
    grade->addWidget(txtAltura, 2, 1);
    grade->addWidget(cmdFechar, 3, 0, 1, 2);

    txtLargura->onGotFocus(this, &FrmMetragem::txtLargura_GotFocus);
    txtAltura->onGotFocus(this, &FrmMetragem::txtAltura_GotFocus);
    // The area follows the boxes as they stand after each key (the key
    // handler runs before the key reaches its box).
    txtLargura->onChange(this, &FrmMetragem::calculaArea);
    txtAltura->onChange(this, &FrmMetragem::calculaArea);
    cmdFechar->onClick(this, &FrmMetragem::cmdFechar_Click);
}

void FrmMetragem::Form_Load()
{
    m_carregando = true;
    txtLargura->setText(vb::CStr(m_largura));
    txtAltura->setText(vb::CStr(m_altura));
    m_carregando = false;
    LmMisc::CentraForm(this);
}

double FrmMetragem::medida(const forms::TextBox *caixa)
{
    // A measure half typed ("-", ",") makes no area yet: Fechar tells.
    try {
        return LmMisc::RetornaValor(caixa->Text());
    } catch (const std::exception &) {
        return 0;
    }
}

void FrmMetragem::calculaArea()
{
    if (m_carregando)
        return;
    forms::Default<FrmVendaTerminal>().setMetrQT(medida(txtLargura) * medida(txtAltura));
}

void FrmMetragem::txtLargura_GotFocus()
{
    txtLargura->setSelStart(0);
    txtLargura->setSelLength(int(txtLargura->Text().size()));
}

void FrmMetragem::txtAltura_GotFocus()
{
    txtAltura->setSelStart(0);
    txtAltura->setSelLength(int(txtAltura->Text().size()));
}

void FrmMetragem::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

// The measures and the area they make, the line's quantity, are quantities
// of their range: a measure of 0 or below, or one or an area above the
// most, is refused naming its box, the dialog stays on it, and nothing is
// handed back.
std::optional<QString> FrmMetragem::recusa(forms::TextBox *&caixa)
{
    const std::optional<Comanda::Decimal> largura = Comanda::dominioQuantidade().le(txtLargura->Text());
    const std::optional<Comanda::Decimal> altura = Comanda::dominioQuantidade().le(txtAltura->Text());
    caixa = !largura ? txtLargura.get() : !altura ? txtAltura.get() : nullptr;
    if (caixa)
        return caixa == txtLargura.get() ? QStringLiteral("Largura") : QStringLiteral("Altura");
    bool area = false;
    try {
        area = Comanda::dominioQuantidade().le(*largura * *altura).has_value();
    } catch (const std::exception &) {
        // Too large to be computed: past every most.
    }
    if (area)
        return std::nullopt;
    caixa = txtLargura.get();
    return QStringLiteral("Metragem");
}

void FrmMetragem::cmdFechar_Click()
{
    FrmVendaTerminal &tela = forms::Default<FrmVendaTerminal>();
    forms::TextBox *caixa = nullptr;
    if (const std::optional<QString> nome = recusa(caixa)) {
        forms::MsgBox(Comanda::dominioQuantidade(*nome).mensagem(Comanda::naComanda(itens::comandaNaTela(tela))),
                      forms::vbInformation);
        caixa->SetFocus();
        return;
    }
    tela.MetrLargura = medida(txtLargura);
    tela.MetrAltura = medida(txtAltura);
    Unload();
}

/*
 * Offers up to four priced sizes of a product and records the one taken. Form_Load reads the
 * item's row by barcode, hides the sizes without a price and selects the first that is left.
 * Clicks, function keys, Enter and the button all end in escolhe, which stores price, caption and
 * number and unloads the form. m_pronto guards that path: it is false while code sets an option,
 * so a click raised by setValue chooses nothing. The barcode and the title must be set before the
 * form loads.
 */
#include "main/terminal/Frm4Preco.h"

#include "common/Globals.h"
#include "common/LmFMT.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QGridLayout>

Frm4Preco::Frm4Preco(QWidget *parent) : Form(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
}

void Frm4Preco::createControls()
{
    setCaption(QStringLiteral("Valores de Produto"));
    // Lets Form_KeyDown see the keys before the control that has the focus.
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    lblProduto.create();
    lblProduto->setFontBold(true);
    grade->addWidget(lblProduto, 0, 0, 1, 2);
    opt1.create(QStringLiteral("F1 -"));
    opt2.create(QStringLiteral("F2 -"));
    opt3.create(QStringLiteral("F3 -"));
    opt4.create(QStringLiteral("F4 -"));
    lblPreco1.create();
    lblPreco2.create();
    lblPreco3.create();
    lblPreco4.create();
    forms::OptionButton *opcoes[] = {opt1.get(), opt2.get(), opt3.get(), opt4.get()};
    forms::Label *precos[] = {lblPreco1.get(), lblPreco2.get(), lblPreco3.get(), lblPreco4.get()};
    for (int i = 0; i < 4; ++i) {
        precos[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(opcoes[i], i + 1, 0);
        grade->addWidget(precos[i], i + 1, 1);
        // i is captured by value, so each button keeps its own size number, 1 to 4.
        opcoes[i]->onClick([this, i] { escolhe(i + 1); });
    }
    cmdCancelar.create(QStringLiteral("Escolher"));
    grade->addWidget(cmdCancelar, 5, 0, 1, 2);
    cmdCancelar->onClick(this, &Frm4Preco::cmdCancelar_Click);
}

namespace {

// The item's row of sizes and prices; empty when the barcode is unknown.
platform::data::Recordset linhaDosTamanhos(const QString &barra)
{
    // The barcode goes in as quoted text. The inner join means that an item without its product
    // row also reads as empty.
    return platform::data::Recordset(gConexao,
                                     "       Select Descricao, TAMANHO_1,PRECO_1 , TAMANHO_2, PRECO_2,  "
                                     "  TAMANHO_3,PRECO_3 , TAMANHO_4,PRECO_4  "
                                     "   From ProdutoEstoque E, Produto P"
                                     "  Where E.idProduto = P.idProduto"
                                     "    And Barra = " +
                                         LmFMT::ConverteSQL(barra, "CH"),
                                     {},
                                     platform::data::Reading::EmptyReadAgain); // not missed while its stock is written
}

// Null, zero and negative prices are not on sale. TamanhosAVenda and Form_Load both ask here, so
// the list and the dialog offer the same sizes.
bool aVenda(const vb::Variant &preco)
{
    return !preco.isNull() && preco.toDouble() > 0;
}

} // namespace

std::vector<Frm4Preco::Tamanho> Frm4Preco::TamanhosAVenda(const QString &barra)
{
    std::vector<Tamanho> tamanhos;
    platform::data::Recordset rs = linhaDosTamanhos(barra);
    if (rs.EOF_())
        return tamanhos;
    for (int i = 1; i <= 4; ++i) {
        const vb::Variant preco = rs("PRECO_" + QString::number(i));
        // The number is the column's, not the place in the list: with PRECO_2 null, the sizes
        // returned are 1, 3 and 4.
        if (aVenda(preco))
            tamanhos.push_back({i, rs("TAMANHO_" + QString::number(i)).text(), preco.toDouble()});
    }
    return tamanhos;
}

void Frm4Preco::Form_Load()
{
    // Options set from here on must not count as a choice, and the result of an earlier showing
    // must not be read as a new one.
    m_pronto = false;
    m_escolheu = false;
    m_valor.clear();
    m_tamanho.clear();
    m_numero = 0;
    // Stays 1 when no size has a price, which keeps the index into opcoes below in range.
    m_primeiro = 1;
    QString titulo = m_produto4;
    platform::data::Recordset rs = linhaDosTamanhos(m_idItemProduto);
    forms::OptionButton *opcoes[] = {opt1.get(), opt2.get(), opt3.get(), opt4.get()};
    forms::Label *precos[] = {lblPreco1.get(), lblPreco2.get(), lblPreco3.get(), lblPreco4.get()};
    if (!rs.EOF_()) {
        // A size without a price is none on sale: it is not offered.
        int primeiro = 0;
        for (int i = 0; i < 4; ++i) {
            const vb::Variant preco = rs("PRECO_" + QString::number(i + 1));
            const bool oferecido = aVenda(preco);
            precos[i]->setCaption(preco.isNull() ? QStringLiteral("0")
                                                 : vb::formatNumber(preco.toDouble(), "#,###,###,##0.00"));
            const vb::Variant tamanho = rs("TAMANHO_" + QString::number(i + 1));
            // "F1 -" becomes "F1 - Grande ": the size's name starts at position 5, and escolhe
            // relies on that to cut it out again.
            opcoes[i]->setCaption(opcoes[i]->Caption() + " " + (tamanho.isNull() ? QString() : tamanho.text()) + " ");
            opcoes[i]->setControlVisible(oferecido);
            precos[i]->setControlVisible(oferecido);
            if (oferecido && primeiro == 0)
                primeiro = i + 1;
        }
        if (primeiro != 0)
            m_primeiro = primeiro;
        titulo = m_produto4 + " : " + rs("Descricao").text();
    }
    lblProduto->setCaption(titulo);
    // A title of more than 26 characters is aligned left instead of centred.
    lblProduto->setAlignment(titulo.size() > 26 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    opcoes[m_primeiro - 1]->setValue(true);
    forms::Screen::setMousePointer(forms::vbDefault);
    m_pronto = true;
}

// Takes the choice from the captions on screen, not from the database. Returning early leaves the
// dialog open and m_escolheu as it was.
void Frm4Preco::escolhe(int tamanho)
{
    // Options set while loading choose nothing.
    if (!m_pronto)
        return;
    forms::OptionButton *opcoes[] = {opt1.get(), opt2.get(), opt3.get(), opt4.get()};
    forms::Label *precos[] = {lblPreco1.get(), lblPreco2.get(), lblPreco3.get(), lblPreco4.get()};
    // A size not on offer is no choice.
    if (!opcoes[tamanho - 1]->Visible())
        return;
    const QString preco = precos[tamanho - 1]->Caption();
    // A size without a price is no choice.
    if (preco.trimmed().isEmpty())
        return;
    // The trip through a number drops the mask: under comma-decimal settings "1.234,50" becomes
    // "1234,5".
    m_valor = vb::CStr(vb::CDbl(preco));
    // Skips the five characters "F1 - " and keeps up to 20 of the name, including the blank that
    // Form_Load put after it.
    m_tamanho = opcoes[tamanho - 1]->Caption().mid(5, 20);
    m_numero = tamanho;
    m_escolheu = true;
    // Closes the guard before unloading, so a further click cannot replace the choice.
    m_pronto = false;
    Unload();
}

// The size selected now (0 when none is).
int Frm4Preco::selecionado() const
{
    const forms::OptionButton *opcoes[] = {opt1.get(), opt2.get(), opt3.get(), opt4.get()};
    for (int i = 0; i < 4; ++i)
        if (opcoes[i]->Value())
            return i + 1;
    return 0;
}

// The next size on offer after the one selected (passo 1) or before it
// (-1) selected, without choosing it; none past the last or the first.
void Frm4Preco::seleciona(int passo)
{
    forms::OptionButton *opcoes[] = {opt1.get(), opt2.get(), opt3.get(), opt4.get()};
    const int atual = selecionado();
    // With nothing selected the walk starts outside the range: 0 + 1 = 1 going forward, 5 - 1 = 4
    // going back. With 2 selected and 3 hidden, a step forward skips 3 and lands on 4. Running
    // past either end leaves the selection alone.
    for (int i = (atual == 0 ? (passo > 0 ? 0 : 5) : atual) + passo; i >= 1 && i <= 4; i += passo) {
        if (!opcoes[i - 1]->Visible())
            continue;
        // Guard down while the option is set, or its click would choose the size and close the
        // dialog.
        m_pronto = false;
        opcoes[i - 1]->setValue(true);
        m_pronto = true;
        // The focus goes with the selection, as on a group of options.
        if (Visible() && opcoes[i - 1]->Enabled())
            opcoes[i - 1]->SetFocus();
        return;
    }
}

void Frm4Preco::cmdCancelar_Click()
{
    // The button confirms the preselected size; with another one selected it closes and Escolheu()
    // stays false.
    if (selecionado() == m_primeiro)
        escolhe(m_primeiro);
    else
        Unload();
}

void Frm4Preco::Form_KeyDown(int &KeyCode, int Shift)
{
    // Keys combined with Shift, Ctrl or Alt are left to the controls.
    if (Shift != 0)
        return;
    if (KeyCode == forms::vbKeyReturn) {
        // Enter chooses the size selected, wherever the focus stands.
        KeyCode = 0;
        if (const int tamanho = selecionado())
            escolhe(tamanho);
        return;
    }
    if (KeyCode == forms::vbKeyUp || KeyCode == forms::vbKeyLeft || KeyCode == forms::vbKeyDown ||
        KeyCode == forms::vbKeyRight) {
        // The arrows move the selection among the sizes on offer and choose
        // nothing: Enter or the size's key chooses.
        const int passo = KeyCode == forms::vbKeyDown || KeyCode == forms::vbKeyRight ? 1 : -1;
        KeyCode = 0;
        seleciona(passo);
        return;
    }
    if (KeyCode >= forms::vbKeyF1 && KeyCode <= forms::vbKeyF1 + 3) {
        // The function key codes are consecutive: F3 is vbKeyF1 + 2, which gives size 3.
        const int tamanho = KeyCode - forms::vbKeyF1 + 1;
        KeyCode = 0;
        forms::OptionButton *opcoes[] = {opt1.get(), opt2.get(), opt3.get(), opt4.get()};
        // The option is marked first so that the screen shows what is being chosen; the choice
        // itself is made once, by the call below. The key of a hidden size falls through to
        // escolhe, which ignores it.
        if (opcoes[tamanho - 1]->Visible() && !opcoes[tamanho - 1]->Value()) {
            m_pronto = false;
            opcoes[tamanho - 1]->setValue(true);
            m_pronto = true;
        }
        escolhe(tamanho);
    }
}

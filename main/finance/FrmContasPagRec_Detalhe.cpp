// The instalment grid and the fields of one instalment: selecting, clearing,
// the paid choice with interest and discount, cancelling.
#include "main/finance/ContasPagRec_Comum.h"
#include "main/finance/FrmContasPagRec.h"
#include "main/finance/ParcelaCaixa.h"

#include "common/Globals.h"
#include "common/Grandezas.h"
#include "common/LmDAO.h"
#include "common/LmDate.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/os/Services.h"

using namespace contas;

namespace {

// Colours are written blue, green, red from the high byte down, the reverse of web notation:
// 0xFFFFB9 is blue FF, green FF, red B9. Swapping the outer bytes would turn the blue of a paid
// instalment into orange.
constexpr qint64 kCiano = 0xFFFFB9;       // light cyan: red 185, green 255, blue 255
constexpr qint64 kAzul = 0xFF8000;        // paid: red 0, green 128, blue 255
constexpr qint64 kVermelho = 0x0000FF;    // open
constexpr qint64 kAmarelo = 0x80FFFF;     // provisioned: red 255, green 255, blue 128
constexpr qint64 kSelecionada = 0xC0FFFF; // the selected row

// The columns a selection paints; 6 and 11 keep their status colours.
constexpr int kColunasDestaque[] = {1, 2, 3, 4, 5, 7, 8, 9, 10};

// Reading a cell moves the grid's current column and row, as do escreve and pinta. Code that sets
// a grid property directly must therefore set the cell again after calling any of the three.
QString texto(forms::Spread *g, int col, int row)
{
    g->setCol(col);
    g->setRow(row);
    return g->Text();
}

void escreve(forms::Spread *g, int col, int row, const QString &t)
{
    g->setCol(col);
    g->setRow(row);
    g->setText(t);
}

void pinta(forms::Spread *g, int col, int row, qint64 cor)
{
    g->setCol(col);
    g->setRow(row);
    g->setBackColor(cor);
}

// A null date becomes an empty text, which is also what grdConta_Click copies back into the date
// boxes for an instalment with no payment date.
QString dataTexto(const vb::Variant &v)
{
    return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Null gives a blank cell instead of a zero, so an amount that was not stored can be told from a
// stored 0.
QString dinheiro(const vb::Variant &v)
{
    return v.isNull() ? QString() : moedaGrade(v.toDecimal());
}

} // namespace

// Rows are filled from 1 downwards without gaps, so an empty key in the first row means that no
// instalment is listed.
bool FrmContasPagRec::gradeVazia() const
{
    return texto(grdConta, 1, 1).isEmpty();
}

// Column and row -1 address the whole sheet, so the status colours of columns 6 and 11 go too.
// Emptying column 1 matters most: PreencheDetalhe skips a row whose key cell still holds text.
void FrmContasPagRec::LimpaGrid()
{
    grdConta->setBlockMode(false);
    grdConta->setCol(-1);
    grdConta->setRow(-1);
    grdConta->setAction(forms::Spread::ActionClearText);
    grdConta->setBackColor(kCiano);
}

// The walk stops at the first row without a key, so it relies on the instalments standing in
// consecutive rows from 1. Columns 6 and 11 are left alone because their colour tells paid, open
// and provisioned apart.
void FrmContasPagRec::RestauraCoresGrid()
{
    grdConta->setUpdatesEnabled(false); // Qt member: redraw suspended while the rows repaint
    for (int r = 1; r <= grdConta->MaxRows() && !texto(grdConta, 1, r).isEmpty(); ++r)
        for (int c : kColunasDestaque)
            pinta(grdConta, c, r, kCiano);
    grdConta->setUpdatesEnabled(true); // Qt member: see above
}

void FrmContasPagRec::PreencheDetalhe()
{
    try {
        data::Recordset rs(gConexao,
                           "Select CodContaDet, CodConta, Parcela, ValorParcela, DataVcto, Documento, DataPgto, "
                           "PorcJuros, ValorJuros, ValorDesc, ValorPago, Paga, Provisionado, Documento2, cancelada "
                           "From ContaDet Where CodConta = " +
                               LmFMT::ConverteSQL(vb::Variant(txtCodConta->Text()), QStringLiteral("FL")) +
                               " Order By Parcela");
        // Key(1) names the instalment to select once the grid is full; when it is blank, the rows
        // are listed and none is selected.
        const QString procurada = Keys() >= 1 ? Key(1).trimmed() : QString();
        int escolhida = 0;
        int n = 0;
        for (; !rs.EOF_(); rs.MoveNext()) {
            ++n;
            // The grid grows for an account of many instalments, keeping a free row below.
            if (n >= grdConta->MaxRows())
                grdConta->setMaxRows(n + 1);
            txtCanceladaDet->setText(rs("cancelada").text());
            // A row that already shows a key is neither rewritten nor compared with the wanted
            // key. To show changed data, call LimpaGrid first, as cmdExcluir_Click does.
            if (!texto(grdConta, 1, n).isEmpty())
                continue;
            const QString codigo = rs("CodContaDet").text();
            // Column 1 holds the instalment's key and doubles as the sign that the row is in use;
            // the row walk, the click handler and gradeVazia all test it.
            escreve(grdConta, 1, n, codigo);
            escreve(grdConta, 2, n, dataTexto(rs("DataVcto")));
            escreve(grdConta, 3, n, rs("Parcela").isNull() ? QString() : vb::Format(rs("Parcela"), "00"));
            escreve(grdConta, 4, n, dinheiro(rs("ValorParcela")));
            escreve(grdConta, 5, n, rs("Documento").text());
            // Exactly "S" counts as paid; a null or any other text is shown as "Não" in red.
            // grdConta_Click later reads the word in this cell, not the database, so both places
            // must use the same spelling.
            const bool paga = rs("Paga").text() == "S";
            escreve(grdConta, 6, n, paga ? QStringLiteral("Sim") : QStringLiteral("Não"));
            pinta(grdConta, 6, n, paga ? kAzul : kVermelho);
            escreve(grdConta, 7, n, dataTexto(rs("DataPgto")));
            escreve(grdConta, 8, n, dinheiro(rs("ValorJuros")));
            escreve(grdConta, 9, n, dinheiro(rs("ValorDesc")));
            escreve(grdConta, 10, n, dinheiro(rs("ValorPago")));
            const bool provisionada = rs("Provisionado").text() == "S";
            escreve(grdConta, 11, n, provisionada ? QStringLiteral("Sim") : QStringLiteral("Não"));
            if (provisionada)
                pinta(grdConta, 11, n, kAmarelo);
            escreve(grdConta, 12, n, rs("Documento2").text());
            // The flag is reduced to "S" or "N" here, so a null counts as not cancelled.
            // grdConta_Click decides from this cell whether the instalment may still be saved.
            escreve(grdConta, 13, n, rs("cancelada").text() == "S" ? QStringLiteral("S") : QStringLiteral("N"));
            // The keys are compared as numbers, so "007" and "7" name the same instalment in spite
            // of their different texts.
            if (!procurada.isEmpty() && vb::Val(codigo) == vb::Val(procurada))
                escolhida = n;
        }
        // The selection waits until the rows are filled, since the click handler reads its fields
        // from the grid. The flag keeps that handler from moving the focus to the due date, and
        // the catch below lowers it too, so that a failure does not leave later clicks without
        // focus.
        m_preenchendoGrid = true;
        if (escolhida)
            grdConta_Click(1, escolhida);
        m_preenchendoGrid = false;
    } catch (const std::exception &e) {
        m_preenchendoGrid = false;
        LmError::MostraErro(e, QString(), Caption() + "(Preenchendo Detalhe)");
    }
}

void FrmContasPagRec::LimpaDetalhe()
{
    for (forms::TextBox *c :
         {txtDataVcto.get(), txtParcela.get(), txtValorParcela.get(), txtDocumento.get(), txtDocumento2.get(),
          txtDataPgto.get(), txtValorJuros.get(), txtValorDesc.get(), txtValorPago.get(), txtCodContaDet.get()})
        c->setText(QString());
    // This must follow the clearing loop: it puts "0" in interest, discount and paid amount and
    // disables those boxes with the payment date. Run earlier, its zeros would be blanked again.
    escolhePago(false);
    txtCanceladaDet->setText(QStringLiteral("N"));
}

void FrmContasPagRec::PreparaNovaParcela()
{
    LimpaDetalhe();
    // With Tipo no longer "N", txtValorTotal_LostFocus stops dividing the total by the number of
    // instalments and offers the whole total as the value.
    setTipo(QStringLiteral("ES"));
    m_modoParcela = QStringLiteral("N");
    cmdExcluir->setControlEnabled(false);
    foca(txtDataVcto);
}

void FrmContasPagRec::grdConta_Click(int, int Row)
{
    // Clicks on a heading or outside the rows are ignored, and so is a click while no account code
    // is shown, because an instalment takes its account from that box.
    if (Row <= 0 || Row > grdConta->MaxRows() || txtCodConta->Text().isEmpty())
        return;
    lblCancelada->setControlVisible(false);
    // The previous highlight is removed before the new row is painted; otherwise two rows would
    // look selected.
    RestauraCoresGrid();
    // A row without a key stands for an instalment still to be entered, so clicking the free row
    // below the list starts a new one.
    if (texto(grdConta, 1, Row).isEmpty()) {
        m_modoParcela = QStringLiteral("N");
        PreparaNovaParcela();
        cmdExcluir->setControlEnabled(false);
        // A new instalment may be saved, whatever row was chosen before.
        cmdSalvar->setControlEnabled(true);
        CodContaDet->setText(txtCodConta->Text());
        txtDataVcto->setControlEnabled(true);
        foca(txtDataVcto);
        return;
    }
    m_modoParcela = QStringLiteral("A");
    cmdExcluir->setControlEnabled(true);
    CodContaDet->setText(txtCodConta->Text());
    txtCodContaDet->setText(texto(grdConta, 1, Row));
    txtDataVcto->setText(texto(grdConta, 2, Row));
    txtParcela->setText(texto(grdConta, 3, Row));
    txtValorParcela->setText(texto(grdConta, 4, Row));
    txtDocumento->setText(texto(grdConta, 5, Row));
    txtDocumento2->setText(texto(grdConta, 12, Row));
    txtValorJuros->setText(texto(grdConta, 8, Row));
    txtValorDesc->setText(texto(grdConta, 9, Row));
    txtValorPago->setText(texto(grdConta, 10, Row));
    const bool paga = texto(grdConta, 6, Row) == "Sim";
    // This runs the paid rule, which overwrites boxes filled above. For 100 with 5 interest and no
    // discount it computes 105; if 103 was stored, the lines below put 103 back. For an unpaid
    // instalment it leaves interest, discount and paid amount at 0.
    escolhePago(paga);
    // The stored amount stands, as the stored date does: it may have been typed over.
    if (paga)
        txtValorPago->setText(texto(grdConta, 10, Row));
    chkProvisao->setValue(texto(grdConta, 11, Row) == "Sim" ? 1 : 0);
    txtProv->setText(chkProvisao->Value() == 1 ? QStringLiteral("S") : QStringLiteral("N"));
    // The stored payment date is written after escolhePago, which has just put today's date for a
    // paid instalment or blanked it for an open one.
    txtDataPgto->setText(texto(grdConta, 7, Row));
    for (int c : kColunasDestaque)
        pinta(grdConta, c, Row, kSelecionada);
    // The status decides what may be done: an open instalment can be saved or cancelled, a paid
    // one saved but not cancelled, and a cancelled one neither. Both buttons are set again on each
    // selection, so nothing carries over from the row before.
    if (texto(grdConta, 13, Row) != "S") {
        lblCancelada->setControlVisible(false);
        cmdSalvar->setControlEnabled(true);
        txtCanceladaDet->setText(QStringLiteral("N"));
        if (paga)
            cmdExcluir->setControlEnabled(false);
    } else {
        lblCancelada->setControlVisible(true);
        cmdSalvar->setControlEnabled(false);
        cmdExcluir->setControlEnabled(false);
        txtCanceladaDet->setText(QStringLiteral("S"));
    }
    if (!m_preenchendoGrid)
        foca(txtDataVcto);
}

// The rule is called directly, so it is applied even when the list already stood at the wanted
// choice. m_semClique is raised just while the code itself changes the index.
void FrmContasPagRec::escolhePago(bool sim)
{
    m_semClique = true;
    cboPago->setListIndex(sim ? 0 : 1);
    m_semClique = false;
    cboPago_Click();
}

// Any text other than "Sim" counts as unpaid and wipes the payment data. Going from "Não" to "Sim"
// starts from zero interest and discount, so an instalment of 150 proposes 150 paid today.
void FrmContasPagRec::cboPago_Click()
{
    const bool sim = cboPago->Text() == "Sim";
    if (!sim) {
        txtPago->setText(QStringLiteral("N"));
        txtValorJuros->setText(QStringLiteral("0"));
        txtValorDesc->setText(QStringLiteral("0"));
        txtValorPago->setText(QStringLiteral("0"));
        txtDataPgto->setText(QString());
    } else {
        txtPago->setText(QStringLiteral("S"));
        txtDataPgto->setText(platform::os::clock().now().date().toString(QStringLiteral("dd/MM/yyyy")));
    }
    for (forms::TextBox *c : {txtDataPgto.get(), txtValorJuros.get(), txtValorDesc.get(), txtValorPago.get()})
        c->setControlEnabled(sim);
    if (sim)
        CalculaValorPago();
}

// The names must match the table columns exactly, and dominio also picks the table by them:
// "ValorTotal" belongs to the account, the other four to the instalment.
std::vector<std::pair<forms::TextBox *, QString>> FrmContasPagRec::caixasDeValor() const
{
    return {
        {txtValorTotal, QStringLiteral("ValorTotal")}, {txtValorParcela, QStringLiteral("ValorParcela")},
        {txtValorJuros, QStringLiteral("ValorJuros")}, {txtValorDesc, QStringLiteral("ValorDesc")},
        {txtValorPago, QStringLiteral("ValorPago")},
    };
}

// A column with no domain of its own falls back to that of a money total, so the box is still
// checked. The field name travels along so that a refusal can name the box.
Grandezas::Dominio FrmContasPagRec::dominio(forms::TextBox *caixa, const QString &coluna) const
{
    const QString tabela = coluna == "ValorTotal" ? mTabelaConta : mTabelaDetalhe;
    const QString campo = LmDAO::NomeDoCampo(caixa, coluna);
    return Grandezas::daColuna(tabela, coluna, campo).value_or(Grandezas::total(campo));
}

std::optional<Decimal> FrmContasPagRec::lido(forms::TextBox *caixa, const QString &coluna) const
{
    return dominio(caixa, coluna).le(caixa->Text());
}

bool FrmContasPagRec::mostraValor(forms::TextBox *caixa, const QString &coluna)
{
    const std::optional<Decimal> v = lido(caixa, coluna);
    if (v)
        caixa->setText(moeda(*v));
    return v.has_value();
}

void FrmContasPagRec::CalculaValorPago()
{
    if (cboPago->Text() != "Sim")
        return;
    // Only an amount the paid column takes is shown: a discount past the
    // instalment and its interest, or interest past the most, shows none,
    // and the save refuses it naming the box.
    const std::optional<Decimal> parcela = lido(txtValorParcela, QStringLiteral("ValorParcela"));
    const std::optional<Decimal> juros = lido(txtValorJuros, QStringLiteral("ValorJuros"));
    const std::optional<Decimal> desconto = lido(txtValorDesc, QStringLiteral("ValorDesc"));
    std::optional<Decimal> pago;
    // The sum must itself pass the domain of the paid column: 200 + 3.50 - 10 shows 193.50. If one
    // of the three boxes cannot be read, the result is blanked, so that an outdated sum does not
    // remain beside the new entries.
    if (parcela && juros && desconto)
        pago = dominio(txtValorPago, QStringLiteral("ValorPago")).le(*parcela + *juros - *desconto);
    txtValorPago->setText(pago ? moeda(*pago) : QString());
}

// Leaving interest or discount recomputes the paid amount of a paid instalment, replacing one
// typed by hand. A differing paid amount therefore has to be typed after these two.
void FrmContasPagRec::valorJurosDesc_LostFocus(forms::TextBox *caixa, const QString &coluna)
{
    if (caixa->Text().trimmed().isEmpty())
        caixa->setText(QStringLiteral("0"));
    mostraValor(caixa, coluna);
    CalculaValorPago();
}

void FrmContasPagRec::txtValorPago_LostFocus()
{
    if (txtValorPago->Text().trimmed().isEmpty())
        txtValorPago->setText(QStringLiteral("0"));
    // An amount typed over the computed one stands.
    mostraValor(txtValorPago, QStringLiteral("ValorPago"));
}

void FrmContasPagRec::txtValorTotal_LostFocus()
{
    if (txtValorTotal->Text().trimmed().isEmpty())
        txtValorTotal->setText(QStringLiteral("0"));
    // A total the account does not take stays as typed, and gives no instalment value.
    const std::optional<Decimal> lidoTotal = lido(txtValorTotal, QStringLiteral("ValorTotal"));
    if (!lidoTotal)
        return;
    const Decimal total = *lidoTotal;
    txtValorTotal->setText(moeda(total));
    // Every instalment of a new account gets the same rounded value; the cents left over are left out.
    const Decimal parcelas = valor(txtQTParcela->Text());
    // A total of 100 in 3 instalments gives 33.33 each, 99.99 together. The test for more than one
    // also keeps a quantity of zero away from the division; the value is then the whole total.
    if (Tipo() == "N" && parcelas > Decimal(1))
        txtValorParcela->setText(moeda(total.divided(parcelas, 2)));
    else
        txtValorParcela->setText(moeda(total));
    txtParcela->setText(QStringLiteral("1"));
}

void FrmContasPagRec::txtValorParcela_LostFocus()
{
    if (txtValorTotal->Text().trimmed().isEmpty())
        txtValorTotal->setText(QStringLiteral("0"));
    if (txtQTParcela->Text().trimmed().isEmpty())
        txtQTParcela->setText(QStringLiteral("1"));
    if (txtParcela->Text().trimmed().isEmpty())
        txtParcela->setText(QStringLiteral("1"));
    if (txtValorParcela->Text().trimmed().isEmpty())
        txtValorParcela->setText(QStringLiteral("0"));
    // A value the instalment does not take stays as typed and makes no total.
    const std::optional<Decimal> parcela = lido(txtValorParcela, QStringLiteral("ValorParcela"));
    if (!parcela)
        return;
    // The total is derived from the instalment just when it reads as zero: 3 instalments of 50
    // give 150. A total already entered is kept, and so is one that cannot be read, since no value
    // does not equal zero.
    if (lido(txtValorTotal, QStringLiteral("ValorTotal")) == Decimal()) {
        const Decimal produto = valor(txtQTParcela->Text()) * *parcela;
        txtValorTotal->setText(vb::CStr(vb::Variant(produto)));
    }
    txtValorParcela->setText(moeda(*parcela));
}

// An empty date passes here. A wrong one keeps the focus in the box, with its text selected so
// that the next keystroke replaces it.
void FrmContasPagRec::data_Validate(forms::TextBox *caixa, bool &Cancel)
{
    if (caixa->Text().trimmed().isEmpty())
        return;
    if (LmDate::ConsisteData(caixa))
        return;
    Cancel = true;
    caixa->setSelStart(0);
    caixa->setSelLength(int(caixa->Text().size()));
}

// The instalment is marked as cancelled and its row stays in the table. Without a key in
// txtCodContaDet, as while a new instalment is being entered, the question is not even asked.
void FrmContasPagRec::cmdExcluir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        if (!txtCodContaDet->Text().isEmpty() &&
            forms::MsgBox(QStringLiteral("Cancelar esta Conta / Exclusão "), forms::vbQuestion + forms::vbYesNo,
                          Caption()) == forms::vbYes) {
            // Cancelled, the instalment holds nothing paid: what it posted
            // to the cash is given back in the same transaction.
            gConexao.BeginTrans();
            try {
                gConexao.Execute("Update ContaDet set cancelada = 'S' Where CODCONTADET = " +
                                 LmFMT::ConverteSQL(vb::Variant(txtCodContaDet->Text()), QStringLiteral("FL")));
                // The false says that the instalment now holds nothing paid. A failure here also
                // undoes the update above, so the cancelled mark and the cash cannot disagree.
                ParcelaCaixa::acerta(qint32(vb::Val(txtCodContaDet->Text())), receber(), false, DescricaoCaixa());
                gConexao.CommitTrans();
            } catch (...) {
                // The transaction may already be closed when the failure came from the commit,
                // hence the test. The error is then passed on to the outer handlers, which show
                // the message.
                if (gConexao.inTransaction())
                    gConexao.RollbackTrans();
                throw;
            }
            // The grid must be emptied before it is refilled, or the cancelled instalment's row
            // would be skipped and keep its old status.
            LimpaGrid();
            PreparaNovaParcela();
            PreencheDetalhe();
            cmdExcluir->setControlEnabled(false);
            m_modoParcela = QStringLiteral("N");
        }
    } catch (const Grandezas::Recusa &r) {
        // What it posted cannot be given back here: the instalment stays as it was.
        forms::MsgBox(r.texto, forms::vbExclamation, Caption());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
    }
    // Both handlers above end the error without passing it on, so this line is reached after a
    // refusal or a failure too and the hourglass does not stay.
    forms::Screen::setMousePointer(forms::vbDefault);
}

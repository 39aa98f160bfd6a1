// The printing workflow of the sales screen (the close, "Confirma Venda", the
// kitchen command and the forecast): which text goes into the receipt file,
// printing it, reprints and questions, the drawer and the backup copy; and
// the forecast of payment forms stored on the order.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/vENDAS.h"
#include "main/comanda/Comanda.h"
#include "main/comanda/DebitoPedido.h"
#include "main/fiscal/ImpressoraFiscal.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "main/terminal/ImpressaoVenda.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/os/Services.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

using dinheiro::Decimal;
using dinheiro::valor;

namespace impressao_venda {

namespace {

// The table of the actual writers and printers. ImprimeRecibos and its two wrappers reach them
// through rotinas(), so replacing an entry there changes what a sale runs without touching the
// workflow.
Rotinas reais()
{
    Rotinas r;
    r.reciboEntrega = EntregaMercadoria::GravaReciboEntregaMercadoria;
    r.reciboCompleto = Tarvo::GeraReciboCompleto;
    r.reciboNaoFiscal = Tarvo::GeraReciboNaoFiscal;
    r.vale = Tarvo::GeraValeProduto;
    r.imprimeArquivo = Tarvo::ImprimeArquivoRecibo;
    r.imprimeEntrega = EntregaMercadoria::ImprimeReciboEntregaMercadoria;
    r.pedidoCopa = Tarvo::ImprimePedidoCopa;
    r.abreGaveta = ImpressoraFiscal::AbrirGavetaCaixa;
    return r;
}

} // namespace

// Built on the first call and handed out by reference: an entry assigned through it stays replaced
// for later callers until restaura() is called.
Rotinas &rotinas()
{
    static Rotinas r = reais();
    return r;
}

// Overwrites the table in place, so a reference already taken from rotinas() sees the restored
// entries too.
void restaura() { rotinas() = reais(); }

} // namespace impressao_venda

namespace {

// Holds the thread until the clock's second differs from the one noted.
void esperaSegundo(int segundo)
{
    // Sleeps only what is left of the current second: at 250 ms into it, 750 ms. The clock is read
    // again after each sleep, so waking early just sleeps again, and a writer that already ran
    // into another second costs no wait.
    for (;;) {
        const QTime agora = platform::os::clock().now().time();
        if (agora.second() != segundo)
            return;
        platform::os::sleeper().sleep(1000 - agora.msec());
    }
}

int segundoAgora() { return platform::os::clock().now().time().second(); }

// A writer's answer: the voucher writer answers a Variant.
bool verdadeiro(const vb::Variant &v) { return !v.isNull() && !v.isEmpty() && vb::CDbl(v) != 0; }

} // namespace

// False means the text was not written, which ImprimeRecibos turns into an error before anything
// is printed.
bool FrmVendaTerminal::GravaReciboEntregaMercadoria(double idComanda, const QString &tabela)
{
    return impressao_venda::rotinas().reciboEntrega(idComanda, tabela);
}

vb::Variant FrmVendaTerminal::ImprimeReciboEntregaMercadoria() { return impressao_venda::rotinas().imprimeEntrega(); }

// Works in a fixed order: write the text, print it, offer reprints, open the drawer, move the file
// to the backup folder. Two values of modo cut this short: "S", passed by the forecast, leaves out
// reprints, drawer and backup, and "Cozinha" leaves out the receipt and voucher texts. False means
// a step failed; true can also mean that the run ended early because there was nothing more to do.
bool FrmVendaTerminal::ImprimeRecibos(double idComanda, double valorPago, double troco, const QString &modo,
                                      const QString &reimpressao)
{
    auto &r = impressao_venda::rotinas();
    // How far the run got, put before the error text by the handler at the end. A backup that
    // cannot be copied shows "6.2", while a failure before the reprint stage shows no step.
    QString passo;
    try {
        if (lblcxValorCobrado->Text().isEmpty())
            lblcxValorCobrado->setText(QStringLiteral("0"));
        if (txtcxValorDesconto->Text().isEmpty())
            txtcxValorDesconto->setText(QStringLiteral("0"));
        const double cobrado = valor(lblcxValorCobrado->Text()).toDouble();
        // Both switches stay off when Clidono has no row or holds anything other than "S".
        QString imprimeRecibo = QStringLiteral("N");
        QString imprimeVale = QStringLiteral("N");
        {
            data::Recordset rs(gConexao, "Select ImprimeRecibo, ImprimeVale,ImprimeViaCozinha From Clidono");
            if (!rs.EOF_()) {
                imprimeRecibo = rs("ImprimeRecibo").text() == "S" ? "S" : "N";
                imprimeVale = rs("ImprimeVale").text() == "S" ? "S" : "N";
            }
        }
        const QString completa = vENDAS::LeFlagCliDono2(QStringLiteral("HabilitaImprCompleta"));
        const bool cozinha = modo == "Cozinha";
        const bool entrega = ReciboEntregaMercadoria == "S";

        // Starts true because a run may have no text to write, as with receipts switched off or
        // the kitchen command, and that is no failure.
        bool escrito = true;
        // One kind of text is chosen: the delivery receipt goes before the complete one, and the
        // plain receipt comes last. The voucher belongs to the plain branch, so the first two
        // never write it. The kitchen command falls into that branch as well, where its own tests
        // skip both texts.
        if (entrega && !cozinha) {
            escrito = GravaReciboEntregaMercadoria(idComanda, TabelaMovimento);
        } else if (ReciboCompleto == "S" && !cozinha) {
            escrito = r.reciboCompleto(idComanda, cobrado, TabelaMovimento, ModoAtendimento, TabelaServico, valorPago,
                                       troco, ReciboParametro30);
        } else {
            if (imprimeRecibo == "S") {
                std::array<Tarvo::PagamentoRecibo, 5> pagamentos{};
                qint16 escolhidos = 0;
                for (int i = 0; i <= 4; ++i) {
                    forms::ComboBox *cbo = cboFormaPagto[i];
                    if (cbo->ListIndex() <= 0)
                        continue;
                    pagamentos[size_t(escolhidos)] = {cbo->Text(), valor(txtcxMoedaRec[i]->Text()).toDouble()};
                    ++escolhidos;
                }
                if (!cozinha) {
                    // A count of copies that makes no sense (qel.ini refuses it
                    // at the start) still prints the receipt once, and says so.
                    if (gViasImpressao < 0)
                        forms::MsgBox("As vias de impressão do qel.ini (parViaImpressao) são " +
                                          QString::number(gViasImpressao) +
                                          ", o que não serve: o recibo sai em uma via. Corrija o valor no "
                                          "OSTRELVIN (de 1 a 10).",
                                      forms::vbExclamation);
                    // Zero takes this path as well, without the warning. The single copy is marked
                    // as the last one, and its second-copy flag is empty rather than "N".
                    if (gViasImpressao <= 0) {
                        // Noted before the writer runs, so the wait afterwards guarantees that the
                        // next copy starts in another second, however fast this one was written.
                        const int segundo = segundoAgora();
                        escrito = r.reciboNaoFiscal(idComanda, cobrado, TabelaMovimento, ModoAtendimento,
                                                    TabelaServico, troco, pagamentos, escolhidos, modo, DivPessoa,
                                                    DivValor, QStringLiteral("S"), QString());
                        esperaSegundo(segundo);
                    } else {
                        // The last two arguments mark the final copy and the second copy. With
                        // three copies they go as N/N, N/S and S/N; with two, the second is S/S. A
                        // copy that is refused ends the loop.
                        for (int via = 1; via <= gViasImpressao && escrito; ++via) {
                            const int segundo = segundoAgora();
                            escrito = r.reciboNaoFiscal(
                                idComanda, cobrado, TabelaMovimento, ModoAtendimento, TabelaServico, troco, pagamentos,
                                escolhidos, modo, DivPessoa, DivValor,
                                via == gViasImpressao ? QStringLiteral("S") : QStringLiteral("N"),
                                via == 2 ? QStringLiteral("S") : QStringLiteral("N"));
                            esperaSegundo(segundo);
                        }
                    }
                }
            }
            // The voucher follows a receipt that was written, or one that is switched off, and its
            // own answer then decides whether the run goes on.
            if (escrito && imprimeVale == "S" && !cozinha)
                escrito = verdadeiro(r.vale(idComanda, TabelaMovimento, ModoAtendimento, TabelaServico));
        }
        // Goes to the handler below, so a refused text is told like any other failure and nothing
        // is printed.
        if (!escrito)
            throw vb::Error(0, QString());

        // With the box ticked the text is written but not printed, and the run ends before the
        // drawer and the backup, leaving the file in place.
        if (chkPapel->Value() == 1)
            return true;
        QString resultado;
        if (entrega && !cozinha)
            ImprimeReciboEntregaMercadoria();
        else if (imprimeRecibo == "S" && !cozinha)
            resultado = r.imprimeArquivo(imprimeVale).text();
        // The kitchen's answer is kept in m_viaCozinha; the return value is true whatever that
        // answer holds.
        if (cozinha && gImprimeViaCozinha == "S") {
            m_viaCozinha = r.pedidoCopa(idComanda, TabelaMovimento, ModoAtendimento, reimpressao, lblMesa->Caption());
            return true;
        }
        // No message is shown here and the receipt file is not moved.
        if (resultado == "ErroN")
            return false;
        // A delivery receipt ends here: no reprint, no drawer and no backup copy.
        if (entrega)
            return true;

        const QString arquivo = Tarvo::CaminhoArquivoRecibo();
        // The forecast is not asked about, nor is a sale with TipoVenda "P" when ImprimeTerminal
        // is "S"; that sale still goes on to the drawer and the backup.
        if (modo != "S" && !(TipoVenda == "P" && ImprimeTerminal == "S")) {
            passo = QStringLiteral("1");
            if (completa != "S") {
                // A file nothing wrote (receipts off, or the kitchen command)
                // has nothing to print again: no printer failure is asked about.
                if (QFile::exists(arquivo))
                    for (int via = 1; via <= gViasImpressao; ++via)
                        r.imprimeArquivo(imprimeVale);
                passo = QStringLiteral("62");
                // Without a file there is nothing to archive, so the run ends as a success before
                // the drawer opens.
                if (!QFile::exists(arquivo))
                    return true;
                passo = QStringLiteral("63");
            } else {
                // Yes to the first question ends the loop. No leads to the second, where Yes
                // prints and asks the first again, and No goes on to the drawer and the backup as
                // if printing had finished.
                for (;;) {
                    if (forms::MsgBox(QStringLiteral("Impressão finalizada ?"), forms::vbYesNo + forms::vbInformation) ==
                        forms::vbYes) {
                        passo = QStringLiteral("2");
                        if (!QFile::exists(arquivo))
                            return true;
                        passo = QStringLiteral("3");
                        break;
                    }
                    if (forms::MsgBox(QStringLiteral("Imprimir Novamente ?"), forms::vbYesNo + forms::vbInformation) !=
                        forms::vbYes)
                        break;
                    // The file is looked for again on each round, since it may have gone while the
                    // questions were open.
                    if (!QFile::exists(arquivo))
                        return true;
                    if (r.imprimeArquivo(imprimeVale).text() == "ErroN")
                        return false;
                }
            }
        }
        // A forecast takes no money, so the drawer stays shut.
        if (modo != "S") {
            passo = QStringLiteral("4");
            r.abreGaveta();
            passo = QStringLiteral("5");
        }
        if (modo != "S" && chkPapel->Value() != 1) {
            passo = QStringLiteral("6");
            const QString dia = txtComandaDia->Caption().trimmed();
            passo = "6 Comanda : " + dia;
            // The backups go into a BK folder beside the receipt file, created on first use.
            const QString pasta = QFileInfo(arquivo).absolutePath() + "/BK";
            passo = "6.1  " + pasta;
            if (!QDir(pasta).exists())
                QDir().mkpath(pasta);
            const QDateTime agora = platform::os::clock().now();
            // A numeric number is padded to six digits, so "42" on 7 March at 15:45 gives
            // 000042-0703-1545.txt; any other text is used as it stands.
            const QString numero = vb::IsNumeric(vb::Variant(dia)) ? vb::Format(vb::CDbl(vb::Variant(dia)), "000000") : dia;
            const QString copia = pasta + "/" + numero + "-" + agora.toString("ddMM") + "-" + agora.toString("HHmm") +
                                  ".txt";
            passo = QStringLiteral("6.2  ");
            // QFile::copy does not overwrite. The name goes down to the minute only, so a second
            // receipt of the same number within that minute replaces the first copy.
            if (QFile::exists(copia))
                QFile::remove(copia);
            // Any failed copy is reported under this one number. The receipt has been printed and
            // the drawer opened by then, yet the caller gets false.
            if (!QFile::copy(arquivo, copia))
                throw vb::Error(53, QStringLiteral("Arquivo não encontrado"));
            // Removed only once the copy exists, so a failed backup leaves the receipt where it
            // was.
            QFile::remove(arquivo);
        }
        passo = QStringLiteral("7");
        return true;
    } catch (const std::exception &e) {
        // A lost connection is the connection's to tell, with the order as it
        // is stored: it is no error number of the receipt.
        if (vb::errorNumber(e) == vb::err::ConnectionLost) {
            LmError::MostraErro(e);
            return false;
        }
        forms::MsgBox(passo + " " + vb::errorDescription(e));
        forms::MsgBox("Erro ao Imprimir o Recibo " + QString::number(vb::errorNumber(e)));
        return false;
    }
}

// ---- forecast of payment forms -------------------------------------------------------------------

// The four forecast lines in one write of the order's row.
bool FrmVendaTerminal::GravaPrevisao()
{
    return gravaNaComanda(
        [this](const DebitoPedido::Estado &) {
            // Each entry keeps the position of its line on the screen, unlike the packed list of
            // the receipt, because CarregaPrevisao puts it back by position. A line without a
            // choice goes as an empty entry, so an earlier forecast does not linger.
            std::array<Comanda::Previsao, 4> linhas{};
            for (int i = 0; i < 4; ++i) {
                forms::ComboBox *cbo = cboFormaPagto[i];
                // What is stored is the form's own code from ItemData, not its place in the list,
                // which may differ when the order is loaded again.
                if (cbo->ListIndex() > 0)
                    linhas[size_t(i)] = {qint16(cbo->ItemData(cbo->ListIndex())), valor(txtcxMoedaRec[i]->Text())};
            }
            return Comanda::sqlPrevisao(txtIdComanda->Text(), linhas);
        },
        "Erro ao gravar a previsão de pagamento da Comanda " + itens::comandaNaTela(*this) + ": ", true,
        QStringLiteral("A previsão de pagamento"));
}

void FrmVendaTerminal::cmdPrevisao_Click()
{
    try {
        // A line typed while the panel is open is stored first; the panel then
        // opens again on the order's new total, and the forecast is of that.
        if (!confirmaLinhaAntesDeReceber(QStringLiteral("imprimir a previsão")))
            return;
        // Compares the items stored now with those noted in m_debitoCobrado; when nothing was
        // noted, the panel is taken as it stands.
        if (m_debitoCobrado &&
            DebitoPedido::LeEstado(gConexao, TabelaMovimento, txtIdComanda->Text()).itens != m_debitoCobrado->itens) {
            cmdVoltar_Click();
            CalculaValorTotal();
            CmdReceber_Click();
            // Refused (the order closed, cancelled or merged meanwhile): no forecast.
            if (!pnlFechar->Visible())
                return;
        }
        // The forecast is printed only after it is stored, so the paper does not show amounts the
        // order lacks.
        if (!GravaPrevisao())
            return;
        if (gImprimeViaCozinha == "S" && !gImpressoraRecibo.isEmpty())
            Tarvo::SetImpressoraLocalSistema(gImpressoraRecibo);
        const double chave = valor(txtIdComanda->Text()).toDouble();
        if (lblcxTroco->Caption().isEmpty())
            lblcxTroco->setCaption(QStringLiteral("0"));
        const double troco = valor(lblcxTroco->Caption()).toDouble();
        // Mode "S" prints without asking about reprints, opening the drawer or moving the file.
        if (!ImprimeRecibos(chave, 0, troco, QStringLiteral("S"), QString()))
            forms::MsgBox(QStringLiteral("Erro Impressão de previsão"), forms::vbOKOnly);
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("Erro Impressão de previsão"), forms::vbOKOnly);
    }
}

// The lists of payment forms must be filled before this runs, since the stored codes are looked up
// in them. Lines without a stored amount are not cleared: they keep what the screen already shows.
void FrmVendaTerminal::CarregaPrevisao()
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return;
    // CLng turns the box's text into a whole number before it joins the statement, so no other
    // text gets into the SQL.
    data::Recordset rs(gConexao, "Select  FormaPrev1, FormaPrev1Valor ,  FormaPrev2, FormaPrev2Valor,  FormaPrev3, "
                                 "FormaPrev3Valor ,  FormaPrev4, FormaPrev4Valor  From Comanda Where idComanda = " +
                                     QString::number(vb::CLng(vb::Variant(txtIdComanda->Text()))));
    if (rs.EOF_())
        return;
    qint16 tipos[4] = {};
    vb::Variant quantias[4];
    for (int k = 1; k <= 4; ++k) {
        const vb::Variant tipo = rs("FormaPrev" + QString::number(k));
        tipos[k - 1] = tipo.isNull() ? 0 : qint16(tipo.toLong());
        quantias[k - 1] = rs("FormaPrev" + QString::number(k) + "Valor");
    }
    for (int k = 1; k <= 4; ++k) {
        // The amount decides whether a line is loaded, not the form.
        if (quantias[k - 1].isNull() || quantias[k - 1].isEmpty())
            continue;
        forms::ComboBox *cbo = cboFormaPagto[k - 1];
        for (int e = 0; e < cbo->ListCount(); ++e) {
            // With entries coded 1, 3 and 7, a stored 3 selects index 1. A code no longer in the
            // list matches nothing, and then neither the form nor the amount is shown.
            if (cbo->ItemData(e) != tipos[k - 1])
                continue;
            cbo->setListIndex(e);
            txtcxMoedaRec[k - 1]->setText(vb::Format(quantias[k - 1], QStringLiteral("##0.000")));
            break;
        }
    }
}

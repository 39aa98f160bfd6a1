// The kitchen ticket.
#include "main/receipts/Recibos.h"
#include "platform/Aliases.h"

#include "common/Globals.h"
#include "common/Tarvo.h"
#include "main/receipts/ArquivoRecibo.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/devices/PortWriter.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Printer.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

namespace devices = platform::devices;
namespace os = platform::os;

namespace Tarvo {

namespace {

// Prints the kitchen ticket of an order straight to the printer, with no receipt file in between,
// and then marks the lines it covered. linhaCopa hands each text with its size to ImprimeLinha;
// ImprimePedidoCopa reads the order's lines, prints them with their linked lines and notes, closes
// the job and then sets ImprimiuCopa. That order matters: a print that throws leaves the lines
// unmarked, so the next run picks them up again.
void linhaCopa(const QString &texto, qint16 tamanho = 0)
{
    ImprimeLinha(texto, QString(), tamanho);
}

} // namespace

ViaCozinha ImprimePedidoCopa(double dIdComanda, const QString &sTabelaMovimento, const QString &sModo,
                             const QString &sReimpressao, const QString &sMesa)
{
    if (gImpressoraCopa.isEmpty()) {
        forms::MsgBox("Falta configurar a Impressora no OSTRELVIN", forms::vbInformation);
        return ViaCozinha::SemImpressora;
    }
    // A ticket reaches a CUPS queue or a network printer as one job; a ticket
    // that fails part-way is discarded whole.
    devices::PrintJob trabalho;
    try {
        const int separadores = Recibo::separadores();
        const QString tabela = Recibo::tabelaMovimento(sTabelaMovimento);
        const QString chave = Recibo::chaveSql(dIdComanda);
        // A normal run takes the lines whose ImprimiuCopa is still null; a reprint drops that
        // condition and so brings back the lines already marked.
        const QString juncao = Recibo::juncaoPedido(tabela, chave) +
                               " And B.Normal = 'N' And C.ImpressoraCaminho = 'S'" +
                               (sReimpressao == "S" ? QString() : QStringLiteral(" And B.ImprimiuCopa Is Null"));
        // The keys of the lines read are kept, so that the mark covers exactly
        // the lines printed (a line another terminal adds meanwhile stays unprinted).
        const QString colunas =
            ", A.idComanda, A.ComandaDia, C.idItemProduto, D.Descricao, B.normal, B.Meia, B.idTipo, "
            "A.idMesa, C.Meio As Serv, Coalesce(B.ImprimiuCopa, 'N') As ImprimiuCopa";
        data::Recordset rs(
            gConexao,
            "Select Sum(B.Quantidade) As Quantidade, 0 As idItemComanda" + colunas +
                ", Cast(List(B.idItemComanda) As VarChar(8000)) As Linhas" + juncao +
                " And Coalesce(C.Meio, 'N') = 'N' Group By A.idComanda, A.ComandaDia, C.idItemProduto, D.Descricao, "
                "B.normal, B.Meia, B.idTipo, A.idMesa, C.Meio, B.ImprimiuCopa Union Select B.Quantidade, "
                "B.idItemComanda" +
                colunas + ", Cast(B.idItemComanda As VarChar(8000)) As Linhas" + juncao + " And C.Meio = 'S'");
        if (rs.EOF_())
            return ViaCozinha::NadaAImprimir;
        const bool viaCozinha = gImprimeViaCozinha == "S";
        // This setting governs the choice of printer and the heading; the items below are printed
        // either way.
        if (viaCozinha) {
            SetImpressoraLocalSistema(gImpressoraCopa);
            linhaCopa("Data: " + vb::Format(os::clock().now(), "dd/mm/yyyy"));
            linhaCopa("Mesa: " + sMesa, 14);
            linhaCopa("PEDIDO N.: " + rs("ComandaDia").text(), 14);
            if (sReimpressao == "S")
                linhaCopa("R E I M P R E S S A O");
        }
        const bool comPreco = LeParametroAtivo(7).text() == "S";
        const bool semPreco = LeParametroAtivo(8).text() == "S";
        QStringList impressas;
        for (; !rs.EOF_(); rs.MoveNext()) {
            for (int i = 0; i < separadores; ++i)
                linhaCopa(".");
            // The quantity is rounded to a whole number, halves to the even one: 1.5 and 2.5 both
            // print as 2.
            linhaCopa(vb::Format(vb::roundHalfEven(rs("Quantidade").toDouble()), "0") + QString(6, ' ') +
                          Recibo::esquerda(rs("Descricao").text().left(35), 35),
                      11);
            // Linked lines are found by the key of their parent line. A grouped row carries 0 as
            // its key, so it looks for idLink = 0.
            data::Recordset ligadas(gConexao, "Select A.idComanda, A.ComandaDia, C.idItemProduto, B.Quantidade, "
                                              "D.Descricao, B.normal, B.idTipo, A.idMesa" +
                                                  Recibo::juncaoPedido(tabela, chave) + " And B.idLink = " +
                                                  rs("idItemComanda").toString() + " Order By B.idTipo");
            for (const QString &ligada :
                 Recibo::linhasLigadas(ligadas, {sModo, rs("Quantidade").text(), comPreco, semPreco, true}))
                linhaCopa(ligada);
            const QString nota = Recibo::observacaoDaLinha(rs("idComanda").toString(), rs("idItemComanda").toString());
            if (!nota.isEmpty()) {
                linhaCopa(Recibo::linhaObservacao(nota));
                linhaCopa(" ");
            }
            for (int i = 0; i < separadores; ++i)
                linhaCopa(".");
            // Kept until the whole ticket is out; the updates below use these lists as they are in
            // their In (...) clause.
            impressas << rs("Linhas").text();
        }
        // Document and job are closed before the first update, so a failure while closing leaves
        // the lines unmarked.
        forms::Printer().EndDoc();
        trabalho.finish();
        // Marked once the ticket went out; the lines read, no others.
        for (const QString &linhas : impressas)
            gConexao.Execute("Update " + tabela + " Set ImprimiuCopa = 'S' Where IdComanda = " + chave +
                             " And idItemComanda In (" + linhas + ")");
        if (viaCozinha)
            SetImpressoraLocalSistema(gImpressoraCopa);
        return ViaCozinha::Impressa;
    } catch (const std::exception &e) {
        // The document is dropped and trabalho goes out of scope without finish().
        forms::Printer().KillDoc();
        Recibo::mostraErro(e);
        // The setting is read again because viaCozinha belongs to the try block.
        if (gImprimeViaCozinha == "S")
            SetImpressoraLocalSistema(gImpressoraCopa);
        return ViaCozinha::Falhou;
    }
}

} // namespace Tarvo

/*
 * Holds the accepted range of every amount the lists below name, and the words that refuse a value
 * outside it. A Dominio carries decimals, limits and flags: le rounds a value and tests it, exige
 * turns a refusal into a Recusa exception, and valor and quantidade return the accepted number in
 * whole units. The small makers (preco, total, aliquota and so on) build the domains, and kValores
 * ties each amount column to one of them. daColuna looks a column up there, confere, literais and
 * atribuicoes check values before they become SQL text, and guardas lists the same rules with
 * their row conditions. The labels confere sees are kept under a mutex for recusaDoMotor.
 */
#include "common/Grandezas.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QHash>
#include <QMutex>
#include <algorithm>
#include <utility>

namespace Grandezas {

namespace {

// Builds the display mask for the limits quoted in a refusal, with one fixed digit per decimal the
// domain keeps, so the user reads the limit at the precision the field is checked with.
QString mascara(int casas)
{
    // With 2 decimals the mask ends in "##0.00", with 3 in "##0.000". Zero or fewer decimals drop
    // the point as well, since a mask ending in a bare point would print it.
    return casas <= 0 ? QStringLiteral("#,###,###,###,##0") : "#,###,###,###,##0." + QString(casas, '0');
}

} // namespace

// Nothing here checks that the minimum is below the maximum; a domain with crossed limits refuses
// every value. The sale wording and the reason for a limit are no parameters: naVenda and ate set
// them on a copy.
Dominio::Dominio(QString campo, int casas, Decimal minimo, Decimal maximo, bool minimoRecusado, bool vazioRecusado,
                 bool zeroRecusado)
    : m_campo(std::move(campo)), m_casas(casas), m_minimo(minimo), m_maximo(maximo), m_minimoRecusado(minimoRecusado),
      m_vazioRecusado(vazioRecusado), m_zeroRecusado(zeroRecusado)
{
}

// The range is tested on the rounded value, so what is judged is what the field would show. A
// quantity of 0.0004 becomes 0.000 and is refused because a quantity must be above 0, while a
// price of 0.004 becomes 0.00 and passes.
std::optional<Decimal> Dominio::le(const Decimal &valor) const
{
    // The scale is fixed after the rounding so that the result carries the domain's number of
    // decimals even when the input had fewer: 5 becomes 5.00 in a two-decimal domain.
    const Decimal v = valor.rounded(m_casas).withScale(m_casas);
    if (!contem(v))
        return std::nullopt;
    // The rounded value is handed back, not the one received. A caller that must keep the extra
    // decimals uses confere, which returns its argument untouched.
    return v;
}

// Reads what was typed in a box. Text that is no number and a number out of range both end as an
// empty result, so the caller can't tell them apart and the one message has to serve for both.
std::optional<Decimal> Dominio::le(const QString &texto) const
{
    const QString t = texto.trimmed();
    // An empty box is either refused outright or read as 0. In the second case the 0 still goes
    // through the range, so a domain whose minimum was raised above 0 by desde refuses the empty
    // box too.
    if (t.isEmpty())
        return m_vazioRecusado ? std::nullopt : le(Decimal());
    Decimal v;
    // The number is read in the regional notation the user types, not in the notation of SQL text;
    // text from another source with another decimal separator doesn't belong here.
    if (!platform::vb::parseRegionalNumber(t, v))
        return std::nullopt;
    // A typed number meets the same rounding and limits as a computed one, which keeps the box and
    // the code behind it from disagreeing on a value.
    return le(v);
}

// Tests the value exactly as given, without rounding. le calls it with the rounded value and
// confere calls it again with the raw one; rounding in here would take away the difference between
// those two tests.
bool Dominio::contem(const Decimal &valor) const
{
    // Both limits belong to the range unless a flag says otherwise: m_minimoRecusado shuts out the
    // minimum itself, and m_zeroRecusado cuts a hole at 0 inside a range that runs through it, as
    // for an inventory adjustment, where -1 and 1 pass and 0 does not.
    return valor >= m_minimo && (!m_minimoRecusado || valor > m_minimo) && valor <= m_maximo &&
           (!m_zeroRecusado || valor.sign() != 0);
}

// Gives a copy with a lower ceiling, for a limit that depends on the case at hand, and the words
// that explain it. The original domain stays as it was, so one domain can serve several calls with
// different ceilings.
Dominio Dominio::ate(const Decimal &maximo, const QString &porque) const
{
    Dominio d(*this);
    // The smaller ceiling wins, so a caller can narrow the range but not widen it. A price domain
    // given 50 stops at 50.00; given 20,000,000 it still stops at 9,999,999.99.
    d.m_maximo = std::min(m_maximo, maximo);
    // Replaces the reason of an earlier call instead of adding to it; regra puts it after the
    // limits, behind a comma.
    d.m_porque = porque;
    return d;
}

// The counterpart of ate for the floor, also on a copy. The flags come along: a domain that
// refuses its minimum, such as quantidade, refuses the new one as well, so desde(5) on it takes
// 5.001 but not 5.
Dominio Dominio::desde(const Decimal &minimo) const
{
    Dominio d(*this);
    // The larger floor wins, so this call can't open a range downwards: a price domain given -10
    // still starts at 0.
    d.m_minimo = std::max(m_minimo, minimo);
    return d;
}

// Changes only the wording of regra, for the sales screen's way of speaking. The limits and what
// le accepts stay the same.
Dominio Dominio::naVenda() const
{
    Dominio d(*this);
    d.m_venda = true;
    return d;
}

// Gives the refusal its heading, with the adjective agreeing with the article. For "o Preço
// Compra" and no place it is "Preço Compra inválido: "; with the place "na linha 3" it is "Preço
// Compra inválido na linha 3: ". A label starting with a capital, such as the default "O campo
// ...", gets no heading.
QString Dominio::titulo(const QString &onde) const
{
    // A box named with its article in lower case ("o Preço Compra") is named
    // first as the refusal's title, as the sales screen says it.
    if (!m_campo.startsWith(QLatin1String("o ")) && !m_campo.startsWith(QLatin1String("a ")))
        return QString();
    // Reading the first character is sound here because the test above has let through only labels
    // that begin with an article and a blank. The same two characters are what mid(2) cuts off.
    return m_campo.mid(2) + (m_campo.at(0) == 'a' ? " inválida" : " inválido") +
           (onde.trimmed().isEmpty() ? QString() : " " + onde.trimmed()) + ": ";
}

// Puts the limits into words from the same fields contem tests, so changing a domain changes its
// message with it. Three forms exist: a plain range, "maior que" when the minimum itself is
// refused, and "diferente de 0" in front of the range when only 0 is refused.
QString Dominio::regra() const
{
    // Used by the plain form and the "diferente de 0" form; the "maior que" form below prints the
    // minimum its own way.
    const QString de = platform::vb::formatNumber(m_minimo, mascara(m_casas));
    // The currency sign goes only before the ceiling, and only in a sale's domain with two
    // decimals. A quantity has three, so it isn't shown as money even on the sales screen.
    const QString ate = (m_venda && m_casas == 2 ? QStringLiteral("R$ ") : QString()) +
                        platform::vb::formatNumber(m_maximo, mascara(m_casas));
    QString faixa = "de " + de + " até " + ate;
    // Tested before m_zeroRecusado, so a domain with both flags uses this form. The minimum is
    // printed without decimals, which reads as "maior que 0" for quantidade and movimento, whose
    // minimum is 0.
    if (m_minimoRecusado)
        faixa = "maior que " + platform::vb::formatNumber(m_minimo, QStringLiteral("0")) + " e até " + ate;
    else if (m_zeroRecusado)
        faixa = "diferente de 0, " + faixa;
    // The label opens the sentence, so it must read as its subject. For a rate labelled "O campo
    // PORCFRETE" the text runs "O campo PORCFRETE deve ser um número de", then 0 and 100 with two
    // decimals each.
    return m_campo + (m_venda ? " deve ser " : " deve ser um número ") + faixa +
           (m_porque.isEmpty() ? QString() : ", " + m_porque);
}

// The closing words tell the user that nothing was written. The check therefore has to run before
// the first write of an operation, or the operation has to be undone when it refuses.
QString Dominio::mensagem(const QString &onde) const
{
    return titulo(onde) + regra() + ". Nada foi gravado.";
}

// Turns the test into text for a form: an empty string means the box is accepted. No exception is
// thrown, so the form can show the message and leave the user in the box.
QString Dominio::recusa(const QString &texto) const
{
    // The condition asks whether le gave a result, not whether the number is different from 0; an
    // accepted 0 therefore counts as accepted.
    return le(texto) ? QString() : mensagem();
}

// The same answer for a value already held as a number. It is judged after rounding, so this test
// alone can pass a value that confere refuses, such as a rate of 100.004.
QString Dominio::recusa(const Decimal &valor) const
{
    return le(valor) ? QString() : mensagem();
}

// The one place where a missing result of le becomes an exception, shared by the valor and
// quantidade methods. The place given in onde reaches the user only through titulo, that is, with
// a label that starts with its article.
Decimal Dominio::exige(const std::optional<Decimal> &v, const QString &onde) const
{
    if (!v)
        throw Recusa(mensagem(onde));
    return *v;
}

// Reads typed money and returns it as a whole count of hundredths: 12.5 is accepted as 12.50 and
// becomes 1250. Throws Recusa when the text is refused, so the result is always a value inside the
// domain.
Valor Dominio::valor(const QString &texto, const QString &onde) const
{
    // The scale must be 2 before the units are taken, because Valor receives a bare integer that
    // says nothing about its decimals. From a two-decimal domain the value arrives with that scale
    // already.
    return Valor(exige(le(texto), onde).withScale(2).units());
}

// For money that was computed instead of typed. It is rounded by le first, so the hundredths
// stored are the ones that were tested against the limits.
Valor Dominio::valor(const Decimal &v, const QString &onde) const
{
    return Valor(exige(le(v), onde).withScale(2).units());
}

// Reads a typed quantity and returns it as a whole count of thousandths: 1.5 becomes 1500. With
// the quantidade domain an empty box and 0 both throw Recusa.
Quantidade Dominio::quantidade(const QString &texto, const QString &onde) const
{
    // Here the scale is 3, one more than for money. Taking the units at scale 2 would make 1.500
    // arrive as 150 and be read as 0.150.
    return Quantidade(exige(le(texto), onde).withScale(3).units());
}

// The computed counterpart: a value below half a thousandth rounds to 0.000 and is then refused by
// a domain that wants more than 0.
Quantidade Dominio::quantidade(const Decimal &v, const QString &onde) const
{
    return Quantidade(exige(le(v), onde).withScale(3).units());
}

// Ceiling of a single price, written as units and decimals so that no floating-point number is
// involved: 999999999 hundredths are 9,999,999.99.
Decimal precoMaximo()
{
    return Decimal::fromUnits(999999999, 2);
}

// Ceiling of a quantity: 999999999999 thousandths are 999,999,999.999. Its negative is the floor
// of the domains for stock and inventory adjustments.
Decimal quantidadeMaxima()
{
    return Decimal::fromUnits(999999999999, 3);
}

// Ceiling of a sum: the same digits as for a quantity but counted in hundredths, 9,999,999,999.99,
// about a thousand times the highest price.
Decimal totalMaximo()
{
    return Decimal::fromUnits(999999999999, 2);
}

// A price may be 0 but not negative. Many columns of kValores take their limits from here, so a
// change reaches the item registry, the notes, the orders and the payments together.
Dominio preco(const QString &campo)
{
    return Dominio(campo, 2, Decimal(), precoMaximo());
}

// Keeps a third decimal, yet shares the ceiling of the two-decimal price: 9,999,999.990 passes and
// 9,999,999.991 is refused.
Dominio precoMilesimos(const QString &campo)
{
    return Dominio(campo, 3, Decimal(), precoMaximo());
}

// For sums and for amounts that can outgrow a single price. It starts at 0; an amount that may
// turn negative belongs in saldo.
Dominio total(const QString &campo)
{
    return Dominio(campo, 2, Decimal(), totalMaximo());
}

// A percentage as the user reads it, from 0 to 100 with both ends accepted: 18 means 18 percent,
// not 0.18. A percentage that can pass 100 needs another domain, as PORCDESCONTO of the settlement
// shows in the list below.
Dominio aliquota(const QString &campo)
{
    return Dominio(campo, 2, Decimal(), Decimal(100));
}

// Reaches as far below 0 as above it, since selling under cost gives a negative margin, and isn't
// capped at 100 because a margin over cost can be larger than the cost.
Dominio margem(const QString &campo)
{
    return Dominio(campo, 2, -precoMaximo(), precoMaximo());
}

// The first flag shuts out 0 itself and the second refuses an empty box, which would otherwise be
// read as 0. The smallest accepted quantity is 0.001.
Dominio quantidade(const QString &campo)
{
    return Dominio(campo, 3, Decimal(), quantidadeMaxima(), true, true);
}

// The minimum is accepted here and only 0 is refused, by the last flag. An empty box is refused on
// its own account, so leaving it blank isn't taken for a count without difference.
Dominio ajusteInventario(const QString &campo)
{
    return Dominio(campo, 3, -quantidadeMaxima(), quantidadeMaxima(), false, true, true);
}

// Carries the sign of the adjustment it belongs to, hence the floor below 0, with the limits of a
// total because it multiplies a price by a quantity.
Dominio subtotalInventario(const QString &campo)
{
    return Dominio(campo, 2, -totalMaximo(), totalMaximo());
}

// Stock may be 0 or negative, for instance when more was sold than had been entered. It has the
// limits of ajusteInventario, without the refusal of 0.
Dominio estoque(const QString &campo)
{
    return Dominio(campo, 3, -quantidadeMaxima(), quantidadeMaxima());
}

// Like quantidade but with 0 accepted, for packages, weights and sizes where 0 is an ordinary
// value, and for order lines that are stored with quantity 0.
Dominio medida(const QString &campo)
{
    return Dominio(campo, 3, Decimal(), quantidadeMaxima());
}

// The limits are those of preco, but the maker is separate: a change to the price range's shape
// doesn't reach the columns listed under this one unless precoMaximo itself changes.
Dominio centesimos(const QString &campo)
{
    return Dominio(campo, 2, Decimal(), precoMaximo());
}

// A multiplier and not a percentage, so 100 is no ceiling for it.
Dominio fator(const QString &campo)
{
    return Dominio(campo, 2, Decimal(), precoMaximo());
}

// A balance that can stand on either side of 0. It also serves the columns in which a reversal
// gives back what was charged before.
Dominio saldo(const QString &campo)
{
    return Dominio(campo, 2, -totalMaximo(), totalMaximo());
}

// For a movement the user types: it must be above 0 and the box may not be left empty. An amount
// of 0.004 rounds to 0.00 and is refused. The MOVIMENTOCAIXA column itself is listed under total,
// which does accept 0.
Dominio movimento(const QString &campo)
{
    return Dominio(campo, 2, Decimal(), totalMaximo(), true, true);
}

namespace {

using Fabrica = Dominio (*)(const QString &campo);

// The amounts: each column once, with the maker of its domain. Tables and
// columns are separated by blanks.
struct Valores {
    // Each table of a row is combined with each of its columns: two tables and four columns make
    // eight entries. A table therefore belongs in a shared row only if it has all the columns
    // named there.
    const char *tabelas;
    // The names must be in capitals, because the lookups convert what they are asked for but not
    // what is listed. A name in small letters would not be found, and confere would let its values
    // through unchecked.
    const char *colunas;
    // A function and not a finished domain, since the label in the message differs from call to
    // call. It must be set in every row: daColuna reads a null pointer as a column that isn't
    // listed.
    Fabrica dominio;
    // A second domain the column takes in the rows the condition names (an
    // inventory note's line), and the condition over the row written (NEW).
    Fabrica outro = nullptr;
    // SQL text, handed on by guardas and evaluated nowhere in this code. daColuna knows only the
    // first domain, so a program writing an inventory line with -3 must check it against a domain
    // it picks itself, such as ajusteInventario.
    const char *quando = nullptr;
};
// A line of an inventory note: its note's type, read only when a value is
// outside the line's own domain.
const char *const kLinhaDeInventario =
    "Exists (Select 1 From ESTOQUEMOV M Where M.IDMOVIMENTO = New.IDMOVIMENTO And M.TIPONOTA = 'I')";
// A detail line of an order: it hangs on its main line.
const char *const kLinhaDeDetalhe = "New.IDLINK Is Not Null";
// A column should stand here once: with a second entry daColuna would use the later one, while
// guardas and nomeados would return both. In a list spread over several string pieces, each piece
// but the last must end in a blank, because the compiler joins the pieces directly and the two
// names at the seam would merge into one that matches no column.
const Valores kValores[] = {
    // The item's prices, costs, rates and stock, whoever writes them (the
    // registry, the posting of an entry note, the price typed at a sale).
    {"PRODUTOESTOQUE",
     "CUSTOBRUTO CUSTOLIQUIDO VENDAATUAL VENDAATACADO VENDAATUAL2 VENDAATACADO2 DESCONTOVALOR IPIVALOR VALORICMS "
     "PRECO_1 PRECO_2 PRECO_3 PRECO_4 PISVALOR COFINSVALOR VALORSUBSTRIB VALOROUTROSCUSTO FRETEVALOR BASESUBSTRIB "
     "BASEICMS CUSTOBRUTOMEDIO",
     preco},
    {"PRODUTOESTOQUE", "VENDACDESCONTO", precoMilesimos},
    {"PRODUTOESTOQUE",
     "IPIPORCENTAGEM ALIQICMS DESCONTOPORC COMISSAOVEND COMISSAOVENDATA PISPORCENTAGEM COFINSPORCENTAGEM "
     "PISPORCENTAGEMSAI COFINSPORCENTAGEMSAI ALIQSUBTRIB FRETEPORC PORCDESCMAXIMO COMPRAALIQUOTAICMS "
     "COMPRAREDUCAOICMS COMPRAFINALICMS NFALIQUOTAICMS NFREDUCAOICMS NFFINALICMS ESPECIALPORCDESC1",
     aliquota},
    {"PRODUTOESTOQUE",
     "MARGEMVENDA MARGEMVENDAPORC MARGEMATACADO PORCATACADO MARGEMVENDA2 MARGEMVENDAPORC2 MARGEMATACADO2 "
     "PORCATACADO2 VALORIVA",
     margem},
    {"PRODUTOESTOQUE", "ESTOQUEATUAL ESTOQUEMINIMO ESTOQUECOMPRADO ESTOQUERESERVADO", estoque},
    {"PRODUTOESTOQUE", "UNIDEMBALAGEM CAPEMBALAGEM PESOGR ESPECIALQUANTMAX1", medida},
    {"PRODUTOESTOQUE", "LARGURA ALTURA METROCUBO", centesimos},
    {"PRODUTOESTOQUE", "FATOROUTROSCUSTOS", fator},
    {"PRODUTOFORNECEDOR", "VALORUNITARIO CUSTOBRUTO", preco},
    {"PRODUTOFORNECEDOR", "VALORLOTE", total},
    {"PRODUTOFORNECEDOR", "LOTEMINIMO QTULTCOMPRA", medida},
    {"PRODUTOGRUPO", "PORCMARGEMVENDA PORCMARGEMATACADO PORCMARGEMVENDAATA", margem},
    {"PRODUTOGRUPO", "PORCMARGEMVENDEDOR", aliquota},
    {"PRODUTOPROMOCAO", "VALOR", preco},
    {"INSUMO", "QUANTIDADE", quantidade},
    {"INSUMO", "PORCPADRAO", aliquota},
    {"NCM", "ALIQNAC ALIQIMP", aliquota},
    // A stock note's lines, entry and exit, and its header.
    // A line of an inventory note adjusts the count: its quantity and its
    // subtotal are below zero when fewer were found than the stock held. The
    // note's form refuses an adjustment of 0 by its own domain
    // (ajusteInventario); stored, it moves nothing.
    {"ESTOQUEMOVDETALHE", "QTDE", quantidade, estoque, kLinhaDeInventario},
    {"ESTOQUEMOVDETALHE", "PRECOCOMPRATOT", total, subtotalInventario, kLinhaDeInventario},
    {"ESTOQUEMOVDETALHE",
     "CUSTOBRUTO CUSTOLIQUIDO VENDAATUAL VENDAATACADO DESCONTOVALOR PRECOCOMPRA PRECOUNITNEGOCIADO "
     "VALOROUTROSCUSTO CUSTOBRUTOMEDIO",
     preco},
    {"ESTOQUEMOVDETALHE", "VENDACDESCONTO", precoMilesimos},
    {"ESTOQUEMOVDETALHE", "CUSTOBRUTOTOTAL VALORSUBSTRIB COFINSVALOR PISVALOR BASECALCICMS VALORICMS BASECALCICMSSUBS",
     total},
    {"ESTOQUEMOVDETALHE",
     "ALIQICMS IPIPORCENTAGEM DESCONTOPORC PORCDESCONTO ALIQSUBTRIB PORCMARGEMVENDEDOR FRETEPORC COFINSPORCENTAGEM "
     "PISPORCENTAGEM PISPORCENTAGEMSAI COFINSPORCENTAGEMSAI",
     aliquota},
    {"ESTOQUEMOVDETALHE", "MARGEMVENDA MARGEMVENDAPORC MARGEMATACADO PORCATACADO VALORIVA", margem},
    {"ESTOQUEMOVDETALHE", "QTEMBALAGEM UNIDEMBALAGEM", medida},
    // The units a line moves: below zero with an inventory's adjustment.
    {"ESTOQUEMOVDETALHE", "QTDETOTAL ESTOQUESPEED", estoque},
    {"ESTOQUEMOVDETALHE", "FATOROUTROSCUSTOS", fator},
    {"ESTOQUEMOV",
     "TOTALMOVIMENTO BASECALCULOICMS VALORICMS BASECALCICMSSUBS VALORICMSSUBS VALORTOTALPRODUTO VALORFRETE "
     "VALORSEGURO VALORDESCONTO OUTRASDESPESAS VALORIPI",
     total},
    // A purchase order's lines and totals.
    {"PEDIDOCOMPRAITEM", "QTDE", quantidade},
    {"PEDIDOCOMPRAITEM", "VALORUNITARIO CUSTOLIQUIDO", preco},
    {"PEDIDOCOMPRAITEM", "SUBTOTAL", total},
    {"PEDIDOCOMPRAITEM", "QTDETOTAL QTEMBALAGEM", medida},
    {"PEDIDOCOMPRA PEDIDOCOMPRAFORN", "VLTOTAL", total},
    // The order: its totals, the fee, the service and the discount the
    // sales screen types, and the forecast of its payments.
    {"COMANDA",
     "TOTAL TOTALRECEBIDO TOTALPAGO TOTALPAGOCAIXA TOTALDESCONTO TOTBASEICMS TOTVALORICMS TOTBASEICMSST VALORICMSST "
     "TOTALTRIBALIQUOTA FORMAPREV1VALOR FORMAPREV2VALOR FORMAPREV3VALOR FORMAPREV4VALOR",
     total},
    {"COMANDA", "VALORFRETE VALORGARCOM VALORLIBERARATE", preco},
    {"COMANDA", "PORCFRETE", aliquota},
    // The order's lines (of the open cash period and of closed ones), with
    // the price formation the line keeps; a cancelled line's copy.
    // A charged line sells above 0. A detail line ("com" or "sem" a topping,
    // hanging on its main line by IDLINK) that charges nothing is stored with
    // quantity 0, and the cancelled-sale log copies every line as stored.
    {"COMANDAMOVIMENTO COMANDAMOVIMENTODIA", "QUANTIDADE", quantidade, medida, kLinhaDeDetalhe},
    {"VENDACANCELADA", "QUANTIDADE", medida},
    {"COMANDAMOVIMENTO COMANDAMOVIMENTODIA VENDACANCELADA", "VALORUNITARIO SUBTOTAL", preco},
    {"COMANDAMOVIMENTO COMANDAMOVIMENTODIA", "VALORUNITARIOORIGINAL CUSTOBRUTO CREDICMSSSN VALORSERVICOTOTALORIGINAL",
     preco},
    {"COMANDAMOVIMENTO COMANDAMOVIMENTODIA",
     "VALORICMS VALORIPI CREDITOREPRES CUSTOBRUTOTOTAL DESCONTOPRODUTO BASEICMSST VALORICMSST VALORPIS "
     "VALORDESCPRODUTO BASEICMS BASEIPI DESCONTOPRODUTOSAT VICMSST",
     total},
    {"COMANDAMOVIMENTO COMANDAMOVIMENTODIA",
     "ALIQICMS IPIPORCENTAGEM PORCSERVICO PORCAPARELHADO PISPORCENTAGEM ALIQICMSST ALIQNAC ALIQIMP "
     "PISPORCENTAGEMSAI COFINSPORCENTAGEMSAI",
     aliquota},
    {"COMANDAMOVIMENTO COMANDAMOVIMENTODIA", "METRLARGURA METRALTURA", medida},
    {"COMANDAMOVIMENTO COMANDAMOVIMENTODIA", "QTRETIRAR", centesimos},
    {"COMANDAMOVIMENTO COMANDAMOVIMENTODIA", "ESTOQUEITEMDETALHES", estoque},
    // The price formation a closed line keeps.
    {"COMANDAMOVIMENTO",
     "MPRECOVENDASURGERIDO MNOVOPRECOVENDA MVALORICMS MVALORPIS MVALORCOFINS MVALORCONTRSOCIAL MVALORIRRF "
     "MVALORIRPJ MVALORSIMPLES MVALORISS MVALOROUTROSIMPOSTOS MVALORTOTALIMPOSTOS MVALORINVESTIMENTOS "
     "MVALORPUBLICIDADE MVALORCOMISSAO1 MVALORCOMISSAO2 MVALOROUTRASMARGENS MVALORPERDAS MVALORCARTAO "
     "MVALORTOTALOUTRASPORC",
     preco},
    {"COMANDAMOVIMENTO",
     "MPORCICMS MPORCPIS MPORCCOFINS MPORCCONTRSOCIAL MPORCIRRF MPORCIRPJ MPORCSIMPLES MPORCISS MPORCOUTROSIMPOSTOS "
     "MPORCTOTALIMPOSTOS MPORCINVESTIMENTOS MPORCPUBLICIDADE MPORCCOMISSAO1 MPORCCOMISSAO2 MPORCOUTRASMARGENS "
     "MPORCPERDAS MPORCCARTAO",
     aliquota},
    {"COMANDAMOVIMENTO",
     "MPORMARGEMCONTRIBUICAO MVALORMARGEMCONTRIBUICAO MPORCMARGEMLUCRO MVALORMARGEMLUCRO MPORCTOTALOUTRASPORC "
     "MPORCTOTALPORCENTAGEM MPORCMARGEMVENDATOTAL MVALORMARGEMVENDATOTAL",
     margem},
    {"COMANDAMOVIMENTO", "MFATORMARKUP", fator},
    {"SERVICO SERVICODIA", "VLNOTAENTRADA", preco},
    {"CONSUMO", "CONSUMOVALOR", preco},
    // The settlement of an order and its payment lines.
    {"BAIXARECEBER CAIXA", "VALORDESCONTO VALORCOBRADO VALORRECEBIDO VALORTROCO", total},
    {"CAIXA", "VALORGARCOM", total},
    // The service a settlement charged; a cancelled or reversed order's
    // settlement of its own gives it back, below zero.
    {"BAIXARECEBER", "VALORGARCOM", saldo},
    // The discount over what is left to pay, not over the bill: above 100
    // when the discount is more than what is charged.
    {"BAIXARECEBER CAIXA", "PORCDESCONTO", total},
    {"BAIXARECEBER CAIXA", "VALORARREND", saldo},
    {"BAIXARECEBERPAGDET", "VALORPAGTO", preco},
    // The cash: a cash row's payment lines, the manual movements, the closings.
    {"CAIXAPAGDET", "VALORPAGTO", total},
    {"CAIXAPAGDET", "VALORRECEBIDO VALORTROCO", preco},
    // A manual cash movement; the movement form refuses 0 by its own domain.
    {"MOVIMENTOCAIXA", "VALOR", total},
    {"CAIXAFECHAMENTO", "CXTOTALENTRADA CXTOTALSAIDA", total},
    {"CAIXAFECHAMENTO", "CXSALDODIA CXSALDOATUAL", saldo},
    // The accounts payable and receivable and their instalments.
    {"CONTA", "VALORTOTAL", total},
    // What an instalment has posted to the cash (ValorCaixa) is never below zero.
    {"CONTADET", "VALORPARCELA VALORJUROS VALORDESC VALORPAGO VALORCAIXA", total},
    {"CONTADET", "PORCJUROS", aliquota},
    // The payment types' fees and instalment rules.
    {"TIPOPAGAMENTO", "PORCCARTAO JUROSPRODUTO", aliquota},
    {"TIPOPAGAMENTODIA", "PORCPAGTO PORCJUROS", aliquota},
    // Customers, agreements and sellers: limits, balances, commissions.
    {"CLIENTE CONVENIO VENDEDOR", "LIMITECOMPRA", total},
    {"CLIENTE", "VALORSALDO VALORCREDITO", saldo},
    {"CLIENTE", "TAXAENTREGA", preco},
    {"CLIENTE", "PORCALIQICMS", aliquota},
    {"VENDEDOR", "PERCOMISSAO", aliquota},
    {"VENDEDOR", "SALDOCOMISSAO", saldo},
    {"VENDEDOR", "SALARIOATUAL", preco},
    {"USLOG", "CLI_VALORSALDO CLI_VALORCREDITO", saldo},
    {"USLOG", "CLI_LIMITECOMPRA", total},
    {"CADUSUARIOS", "DESCMAXIMOGERENTE DESCMAXIMOGERENTETOTAL", aliquota},
    // The shop's settings that are amounts.
    {"CLIDONO", "PORCGARCOM ALIQECFSAT", aliquota},
    {"CLIDONO", "LIMITEVENDAPDV", preco},
    {"CLIDONO2", "VALORLIBERARATE", preco},
    {"CLIDONO2",
     "PORCBASEAPARELHADO PORCBASESERVICO PORCFRETE PORCAPROVICMS PISPORCENTAGEM COFINSPORCENTAGEM ALIQSUBTRIBFRETE "
     "ALIQIPTAXFIXA",
     aliquota},
    {"CLIDONO2", "QUANTIDADECONFIRMA", medida},
    // The invoices and the fiscal printer's day totals.
    {"NFSAIDA", "CREDITOICMS VALORCONTABOLETO", total},
    {"NFSAIDA", "CREDITOICMSALIQ PORCAPROVICMS", aliquota},
    {"NFSAIDA", "PESOBRUTOTRANSP PESOLIQTRANSP", medida},
    {"ECFREDUCAOZ", "GT_FIN", total},
};

// The numeric columns that hold no amount, with the reason.
struct SemValor {
    // Combined with the columns as in Valores. One table may appear in several rows when its
    // columns have different reasons.
    const char *tabelas;
    const char *colunas;
    // Not only a text for the reader: tabelasSemEscritor recognises two of the reasons by their
    // address. A row for a table nobody writes must name the shared constant, not repeat its
    // sentence.
    const char *motivo;
};
// Why a column holds no amount, where many tables share the reason.
const char *const kChave = "a key or a code: the row's own, another table's, a register's number";
// This constant and the next mark the tables without a writer. Once a program starts to write such
// a table, its amounts must move to kValores; until then daColuna doesn't know them and confere
// returns their values untested.
const char *const kDosPassos = "no program writes the table: only the updater's steps and the reference loads fill it";
const char *const kDoEsquema =
    "no program writes the table: the delivered schema keeps it for the databases that hold rows in it";
// Some columns here do hold money, such as VALOR in MOEDAINDICE; they are listed because nothing
// writes their table, and the reason says so. Keys and codes have no range to check at all.
const SemValor kSemValor[] = {
    {"ACOMPPEDIDO", "IDACOMP IDCOMANDA", kChave},
    {"ACOMPPEDIDODET", "IDACOMP IDACOMPDET IDACOMPDETFLUXO IDATIVIDADE IDFUNCIONARIO IDFUNCIONARIOFLUXO", kChave},
    {"AGENCIA", "IDAGENCIA IDBANCO", kChave},
    {"ATIVIDADEPED", "IDATIVIDADE", kChave},
    {"BAIXARECEBER", "IDBAIXA IDCOMANDA IDEMPRESA", kChave},
    {"BAIXARECEBERPAGDET", "IDBAIXA IDBAIXAREC TIPOPAGAMENTO", kChave},
    {"BANCO", "IDBANCO", kChave},
    {"CADACESSMENU", "CODPERFIL", kChave},
    {"CADPERFILUSU", "CODPERFIL", kChave},
    {"CADUSUARIOS", "CODEMPRESA CODPERFIL IDCONTAMOV IDEMPRESA", kChave},
    {"CAIXA", "CAIXA IDBAIXA IDCAIXA IDEMPRESA IDMOVIMENTO", kChave},
    {"CAIXAFECHAMENTO", "CAIXA IDCAIXA IDFECHAMENTO", kChave},
    {"CAIXAPAGDET", "IDCAIXA IDCAIXADET IDTIPOMOV TIPOPAGAMENTO", kChave},
    {"CHECKOUT", "IDCAIXA", kChave},
    {"CHECKOUTCOPIA", "CAIXA", kChave},
    {"CLICLASS", "IDCLASS", kChave},
    {"CLIDONO",
     "CODIGODIVERSO CODIGODIVERSO2 CODIGODIVERSO3 CODIGODIVERSO5 IDCBOBOXVENDA IDCLIENTE IDCONTADOR "
     "IDCONTAGRUPONFE IDCONTAGRUPOVEND IDCONTATIPONFE IDCONTATIPOVEND IDMUNIC IDTRIBCFOP",
     kChave},
    {"CLIDONO2", "IDCLIDONO2", kChave},
    {"CLIDONOWEB", "IDCLIDONOWEB", kChave},
    {"CLIENTE", "CODVEND IDCLASS IDCLASSTABELA IDCLIENTE IDCONTADOR IDCONVENIO IDMUNIC IDRESTRICAO IDVENDEDOR", kChave},
    {"CLIENTECOBRANCA", "IDCLIENTE IDCLIENTECOBRANCA", kChave},
    {"CLIENTEENTREGA", "IDCLIENTE IDCLIENTEENTREGA", kChave},
    {"CODRELACIONA", "CODRELA", kChave},
    {"COMANDA",
     "CAIXA IDCLIENTE IDCLIENTEENTREGA IDCOMANDA IDCONDPAGTO IDCONSUMO IDCONVENIO IDDEPENDENTE "
     "IDEMPRESA IDGRUPOVENDA IDMESA IDMOTOBOY IDREVENDA IDVENDEDOR IDVENDEDORVENDA TIPOPAGAMENTO",
     kChave},
    {"COMANDA2", "IDCLIENTECOBRANCA IDCOMANDA IDCOMANDA2 IDMOTORISTA", kChave},
    {"COMANDAMOVIMENTO",
     "IDCBOBOXVENDA IDCLASSTABELA IDCOMANDA IDDEVOLUCAO IDITEMCOMANDA IDITEMPRODUTO IDLINK IDNFSAIDA "
     "IDSEQUENCIA IDTIPO IDTRIBCFOP IDVENDEDORDEVOLUCAO",
     kChave},
    {"COMANDAMOVIMENTODIA",
     "IDCBOBOXVENDA IDCLASSTABELA IDCOMANDA IDDEVOLUCAO IDITEMCOMANDA IDITEMPRODUTO IDLINK IDNFSAIDA "
     "IDSEQUENCIA IDTIPO IDTRIBCFOP IDVENDEDORDEVOLUCAO",
     kChave},
    {"CONSUMO", "IDCONSUMO", kChave},
    {"CONTA",
     "CODCONTA EMPRESA IDCLIENTE IDCOMANDA IDCONTAGRUPO IDCONTAMOV IDCONTATIPO IDEMPRESA IDFORNECEDOR "
     "IDMOVIMENTO IDNFENTRADA IDNFSAIDA IDPEDIDOCOMPRA IDPLANO IDVENDEDOR",
     kChave},
    {"CONTACLIENTE", "CODCONTA IDCLIENTE IDCONTACLIENTE", kChave},
    {"CONTADET",
     "CODCONTA CODCONTADET IDBANCO IDBOLETO IDCAIXA IDCONTAMOV IDFORNECEDOR IDPLANO IDTIPOMOVIMENTO "
     "TIPOPAGAMENTO",
     kChave},
    {"CONTAGRUPO", "IDCONTAGRUPO", kChave},
    {"CONTAMOVIMENTO", "IDAGENCIA IDBANCO IDCONTAMOV IDTIPOCONTA", kChave},
    {"CONTATIPO", "IDCONTATIPO", kChave},
    {"CONVENIO", "IDCONVENIO", kChave},
    {"DEPENDENTE", "IDCLIENTE IDDEPENDENTE", kChave},
    {"ECFREDUCAOZ", "CAIXATERMINAL ECF_CX IDECF", kChave},
    {"ESTOQUEMOV",
     "CODMOTIVO CONDPAGTO IDCLIENTE IDDEPARTAMENTO IDFORNECEDOR IDMOVIMENTO IDNOTAIMPORTAXML "
     "IDVENDEDOR",
     kChave},
    {"ESTOQUEMOVDETALHE", "IDECFLETRA IDITEMPRODUTO IDMOVIMENTO IDMOVIMENTOITEM IDNCM IDTRIBCFOP IDTRIBCFOPENTRADADA",
     kChave},
    {"FABRICANTE", "IDFABRICANTE", kChave},
    {"FORNECEDOR", "CODVEND IDCLASS IDFORNECEDOR IDMUNIC", kChave},
    {"GERAL", "CAIXA ID", kChave},
    {"GRUPOVENDAS", "IDGRUPOVENDA", kChave},
    {"INSUMO", "IDINSUMO IDITEMINSUMO IDITEMPRODUTO", kChave},
    {"LOCALPRODUTO", "IDLOCAL", kChave},
    {"MESA", "IDMESA", kChave},
    {"MOTIVOSAIDA", "CODMOTIVO", kChave},
    {"MOVIMENTOCAIXA", "CAIXA CODCONTADET IDBAIXARLOTE IDCONTA IDMOVIMENTO IDTIPOMOV", kChave},
    {"MOVIMENTOOBS", "IDCOMANDA IDITEMCOMANDA IDMOVITEMOBS", kChave},
    {"MUNICIPIOIBGE", "IDMUNIC IDUF", kChave},
    {"NCM", "IDNCM IDNCMGRUPO", kChave},
    {"NCMOFICIAL", "IDNCM", kChave},
    {"NFCONFIGURACAO", "IDCOMANDA IDNFCONFIGURACAO", kChave},
    {"NFSAIDA", "IDCLIENTECOBRANCA IDCLIENTEENTREGA IDEMPRESA IDNFSAIDA IDTRANSP IDTRIBCFOP TIPOPAGTO", kChave},
    {"PARAMETROCAIXA", "IDCAIXA", kChave},
    {"PARAMETROS", "IDCODIGO", kChave},
    {"PARAPROD", "CODPROD", kChave},
    {"PEDIDOCOMPRA", "IDPEDIDOCOMPRA", kChave},
    {"PEDIDOCOMPRAFORN", "IDFORNECEDOR IDPEDIDOCOMPRA IDPEDIDOCOMPRAFORN", kChave},
    {"PEDIDOCOMPRAITEM", "IDITEMFORN IDITEMPEDIDOITEM IDITEMPRODUTO IDPEDIDOCOMPRAFORN", kChave},
    {"PLANOCONTA", "IDCONTA", kChave},
    {"PRODUTO", "IDPRODUTO", kChave},
    {"PRODUTOESTOQUE",
     "IDCONSUMO IDECFLETRA IDFABRICANTE IDFIG IDGRADE IDGRADESIMILAR IDITEMPRODUTO IDLOCAL IDNCM "
     "IDPRODGRUPO IDPRODUTO IDSUBGRUPO IDTRIBCFOP IDTRIBCFOPENTRADADA IDUNIDADE",
     kChave},
    {"PRODUTOESTOQUECHECK", "IDCAIXA IDCHECK IDITEMPRODUTO", kChave},
    {"PRODUTOFORNECEDOR", "IDFORNECEDOR IDITEMFORN IDITEMPRODUTO IDMOVIMENTO", kChave},
    {"PRODUTOGRUPO", "IDPRODGRUPO", kChave},
    {"PRODUTOPROMOCAO", "IDITEMPRODUTO IDPROMO IDPROMODESC", kChave},
    {"PROMODESC", "IDPROMODESC", kChave},
    {"SEGMENTACAO", "IDSEGMENTO", kChave},
    {"SERVICO", "IDCOMANDA IDITEMCOMANDA IDLOCALREL IDOBSGRUPO IDSERVICO IDVENDEDOR", kChave},
    {"SERVICODIA", "IDCOMANDA IDITEMCOMANDA IDLOCALREL IDOBSGRUPO IDSERVICO IDVENDEDOR", kChave},
    {"SUBGRUPO", "IDSUBGRUPO", kChave},
    {"TIPOCONTACORRENTE", "IDTIPOCONTA", kChave},
    {"TIPOMOVIMENTO", "IDCONTAMOV IDTIPOMOV IDTIPOMOVIMENTO", kChave},
    {"TIPOPAGAMENTO",
     "CODSAT IDCONTAGRUPOCARTAO IDCONTAGRUPOVENDAS IDCONTATIPOCARTAO IDCONTATIPOVENDAS IDSEGMENTO "
     "TIPOPAGAMENTO",
     kChave},
    {"TIPOPAGAMENTODIA", "IDTIPOPAGAMENTODIA TIPOPAGAMENTO", kChave},
    {"TIPOPREPARO", "IDTIPO", kChave},
    {"UNIDADE", "IDUNIDADE", kChave},
    {"USLOG", "CLI_IDCLIENTE IDCOMANDA", kChave},
    {"VENDACANCELADA", "CAIXA IDCOMANDA IDITEMPRODUTO IDSEQUENCIA IDVENDACANCE", kChave},
    {"VENDEDOR", "IDCLIENTE IDVENDEDOR", kChave},
    {"COMANDA", "COMANDADIA COMANDAFICHA COMANDADIAANTES NRNFCE", "the order's numbers as users know them"},
    {"USLOG VENDACANCELADA", "COMANDADIA", "the order's daily number"},
    {"NFSAIDA", "NRNFSAIDA NUMEROPROTOCOLO COMANDAPRINCIPAL", "the invoice's numbers and its order"},
    {"TRAVACOMANDA", "NUMERO", "the key of a card's or a table's lock row"},
    {"CHECKOUTCOPIA", "CHAVE CHAVESERVIDOR", "the keys of a copied row"},
    {"ECFREDUCAOZ", "CRO CRZ NUM_COO_FIN", "the fiscal printer's counters"},
    {"ATIVIDADEPED", "SEQ", "a sequence number"},
    {"CAIXA", "NROPARCELA", "a sequence number"},
    {"CONTADET", "PARCELA", "a sequence number"},
    {"NFCONFIGURACAO", "LINHA COLUNA DETINICIO DETFIM MICROLINHA LINHAAPOS ORDEM",
     "a position on the printed form: line, column, order"},
    {"ACOMPPEDIDODET", "COR", "a colour"},
    {"COMANDA", "FORMAPREV1 FORMAPREV2 FORMAPREV3 FORMAPREV4", "a payment type's code"},
    {"COMANDA", "TRAVAUSOIDVENDEDOR", "the seller who holds the order"},
    {"COMANDA", "TRAVAUSO STATUSSAT BRINTER", "a flag or a status"},
    {"CLIENTE", "STATUSCONTATO", "a flag or a status"},
    {"CONTADET", "PROVPAGAR", "a flag or a status"},
    {"NFSAIDA", "TIPOAUTORIZACAO", "a flag or a status"},
    {"TIPOPAGAMENTO", "PARCELATEF TIPOPARCELAMENTO", "a flag or a status"},
    {"PRODUTOESTOQUE ESTOQUEMOVDETALHE", "MODALIDADEPISCOFINS", "a flag or a status"},
    {"CLIDONO", "OPCAOTICKET NFECERTIFICADO", "a flag or a status"},
    {"CADUSUARIOS", "USUNIVEL USUAGENCIA AUTORIZACAIXANUMERO", "a user's level, agency and register"},
    // Whole numbers a setting, a term or a label counts.
    {"CLIDONO",
     "QUANTCAIXA LINHASAPOSIMPRIMIR TAMANHODESCRICAO SUBPRODUNIDADE QTCASADECIMAL NRENTREVALE MARGEMSUPETQ "
     "QTPALAVRAQUEBRAR",
     "a count or a size: lines, characters, decimals, copies, days"},
    {"CLIDONO2",
     "TAMANHOPRODUTO TAMANHOPRODUTOIMP QTMAXSEGVIA TAMANHOCAMPOPRODUTO ETQPROD ETQBARRA ETQVALOR MARGEMESQUERDA "
     "QTDIATROCA FINANCEIRODIA VEZESVALORRECEBIDO",
     "a count or a size: lines, characters, decimals, copies, days"},
    {"USPARAMETROS", "PARMINDIGLOGIN PARMINDIGSENHA PARMAXTENTA PARDIASSENHA PARDIASINATIVOS",
     "a count or a size: lines, characters, decimals, copies, days"},
    {"CADUSUARIOS", "USUTENTATIVAS DIAATRAZOFATURA", "a count or a size: lines, characters, decimals, copies, days"},
    {"FNDGERAL", "GERTENTATIVASADM", "a count or a size: lines, characters, decimals, copies, days"},
    {"CLIENTE CONVENIO VENDEDOR", "DIAPAGTO", "a day of the month"},
    {"VENDEDOR", "DIACIRCULO", "a day of the month"},
    {"CONTA", "QTPARCELA", "a count or a size: lines, characters, decimals, copies, days"},
    {"CONTADET", "QTACORDO", "a count or a size: lines, characters, decimals, copies, days"},
    {"TIPOPAGAMENTO", "QTDIACARTAO", "a count or a size: lines, characters, decimals, copies, days"},
    {"TIPOPAGAMENTODIA", "DIAS", "a count or a size: lines, characters, decimals, copies, days"},
    {"PRODUTOESTOQUE", "QTDIAVALIDO QTETIQUETA FATORMULTIPLICADORVALOR",
     "a count or a size: lines, characters, decimals, copies, days"},
    {"ESTOQUEMOVDETALHE", "QTETIQUETA FATORMULTIPLICADORVALOR",
     "a count or a size: lines, characters, decimals, copies, days"},
    {"PRODUTOGRUPO", "DEPARTAMENTOBALANCA", "the scale's department code"},
    {"PRODUTOESTOQUE ESTOQUEMOVDETALHE", "BC",
     "the tax base of the fiscal export, copied whole to the checkouts: no program computes or types it"},
    // Tables no program writes: the updater's steps and the reference loads fill them.
    {"CAMINHOBALANCA", "IDCAMINHOBALA IDCOMANDA", kDosPassos},
    {"CLIDONO3", "CONCADCERTIFICADO DIASVENCIMENTOPRODUTO IDCLIDONO3 IDVENDEDORPEDIDO", kDosPassos},
    {"CODESTADOSIBGE", "CODIGO", kDosPassos},
    {"CODIGOIBGEESTADOS", "IDIBGEESTADOS IDUF", kDosPassos},
    {"CONTADIARIODET", "CODCONTADET IDCODIGO IDCODIGODET IDMOVIMENTO IDTIPOMOVIMENTO VALOR", kDosPassos},
    {"CRMCONTATO", "IDCRM IDCRMCONTATO IDTIPO IDTIPOSUPORTE IDTIPOSUPORTESUB IDVENDEDOR", kDosPassos},
    {"CRMTIPO", "IDTIPO IDVENDEDORRETORNOLIGACAO", kDosPassos},
    {"CST", "IDCST", kDosPassos},
    {"DEVOLUCAO", "IDDEVOLUCAO", kDosPassos},
    {"EMAILDONO", "IDCLIENTE IDEMAILDONO", kDosPassos},
    {"EMPRESA", "IDEMPRESA", kDosPassos},
    {"ENTREGA", "IDENTREGA IDFUNCLIBEROU IDMOTORISTA", kDosPassos},
    {"ENTREGACOMANDA", "IDCOMANDA IDENTREGA IDENTREGACOMANDA", kDosPassos},
    {"ENTREGADET", "IDENTREGACOMANDA IDENTREGADET IDITEMCOMANDA QUANTIDADE", kDosPassos},
    {"ITEMSAIDA", "IDITEMPRODUTO IDITEMSAIDA IDSAIPEDIDO IDSEQUENCIA", kDosPassos},
    {"MOEDA", "IDMOEDA", kDosPassos},
    {"MOEDAINDICE", "BRL IDINDICEMOEDA IDMOEDA VALOR", kDosPassos},
    {"NCMGRUPO", "IDNCMGRUPO", kDosPassos},
    {"NFSAIDAPEDIDO", "IDCOMANDA IDNFSAIDA IDSAIPEDIDO", kDosPassos},
    {"NOTAS_ITENS_ICMS10",
     "ITEM_ID MODBC MODBCST ORIG PFCP PICMS PICMSST PMVAST PREDBCST VBC VBCFCP VBCST VFCP VICMS "
     "VICMSST",
     kDosPassos},
    {"OBSPADRAOGRUPO", "IDLOCALREL IDOBSGRUPO LOCALUSO", kDosPassos},
    {"PARAGRUPO", "CODPROD IDCODIGO", kDosPassos},
    {"PRODUTOCUSTO",
     "FATORMARKUP IDITEMPRODUTO IDPRODCUSTO NOVOPRECOVENDA PORCCARTAO PORCCOFINS PORCCOMISSAO1 "
     "PORCCOMISSAO2 PORCCONTRSOCIAL PORCICMS PORCINVESTIMENTOS PORCIRPJ PORCIRRF PORCISS "
     "PORCMARGEMLUCRO PORCOUTRASMARGENS PORCOUTROSIMPOSTOS PORCPERDAS PORCPIS PORCPUBLICIDADE "
     "PORCSIMPLES PORCTOTALIMPOSTOS PORCTOTALOUTRASPORC PORCTOTALPORCENTAGEM PORMARGEMCONTRIBUICAO "
     "PRECOVENDASURGERIDO VALORCARTAO VALORCOFINS VALORCOMISSAO1 VALORCOMISSAO2 VALORCONTRSOCIAL "
     "VALORICMS VALORINVESTIMENTOS VALORIRPJ VALORIRRF VALORISS VALORMARGEMCONTRIBUICAO "
     "VALORMARGEMLUCRO VALOROUTRASMARGENS VALOROUTROSIMPOSTOS VALORPERDAS VALORPIS VALORPUBLICIDADE "
     "VALORSIMPLES VALORTOTALIMPOSTOS VALORTOTALOUTRASPORC",
     kDosPassos},
    {"PRODUTOTRIGRAMA", "IDPRODUTO", kDosPassos},
    {"TIPOESTOQUE", "IDTIPOESTOQUE", kDosPassos},
    {"TIPOSUPORTE", "IDTIPOSUPORTE", kDosPassos},
    {"TREVANDIL", "NUMERO", kDosPassos},
    {"TRIBCFOP",
     "ALIQECFSAT ALIQIVASUBTRIB ALIQIVASUBTRIBFRETE ALIQUOTAICMS ALIQUOTAIPI COFINSPORCENTAGEM "
     "COFINSPORCENTAGEMSAI CREDSN ICMSST IDECFLETRA IDTRIBCFOP PISPORCENTAGEM PISPORCENTAGEMSAI PMVAST "
     "PORCAPROVICMS PORCICMSEFET PORCINSS PORCISS PORCREDBCEFET PORCREDUCAOBCICMS PREDBCST REDICMS "
     "REDIPI REGIME",
     kDosPassos},
    {"TRIBCFOPVINCULO", "CODFISCALENTRADA IDCFOPENTRADA IDCFOPSAIDA IDTRIBCFOPVINCULO", kDosPassos},
    // Tables of the delivered schema that no program writes or fills.
    {"AGENDAHAIR", "MINUTO", kDoEsquema},
    {"ALIQUOTA", "IDALIQ PORCALIQICMS PORCALIQIPI PORCALIQISS", kDoEsquema},
    {"ANIMAL", "IDANIMAL IDCLIENTE IDESPECIE IDRACA PESO", kDoEsquema},
    {"ANIMALAGENDA", "IDANIMAL IDANIMALAGENDA IDCLIENTE IDPROCEDIMENTO IDVENDEDOR IDVETERINARIO", kDoEsquema},
    {"ANIMALATENDIMENTO", "IDANIMAL IDANIMALAGENDA IDANIMALATENDIMENTO IDCLIENTE IDCOMANDA IDVENDEDOR", kDoEsquema},
    {"ANIMALESPECIE", "IDESPECIE", kDoEsquema},
    {"ANIMALPROCEDIMENTO", "IDPROCEDIMENTO", kDoEsquema},
    {"ANIMALRACA", "IDRACA", kDoEsquema},
    {"ATIVIDADEGRUPO", "IDATIVIDADEGRUPO", kDoEsquema},
    {"ATIVIDADEPEDGRUPO", "IDATIVIDADE IDATIVIDADEGRUPO IDPEDGRUPO SEQ", kDoEsquema},
    {"BAIXARLOTE", "IDBAIXARLOTE IDCLIENTE VALORRECEBIDO", kDoEsquema},
    {"BAIXARLOTECOMANDA", "IDBAIXARLOTE IDBAIXARLOTECOMANDA IDCOMANDA VALORBAIXADO", kDoEsquema},
    {"BOLETOINSTRUCAO", "IDBANCO IDBOLETO PORCJUROSDIARIO", kDoEsquema},
    {"CARRO", "IDCARRO IDCOMANDA", kDoEsquema},
    {"CBOBOCDESCVEND", "IDCBOBOXVENDA PORCENTAGEM", kDoEsquema},
    {"CLICLASSTABELA", "IDCLASSTABELA PORCENTAGEM", kDoEsquema},
    {"CLICONTA", "IDBANCO IDCLIENTE IDCLIENTECLICONTA IDTIPOCONTA", kDoEsquema},
    {"CLIENTEANOTACAO", "IDCLIENTE IDCLIENTEANOTA", kDoEsquema},
    {"CLIENTEWEB", "IDCLIENTE IDVENDEDOR ULTIMOVENDEDOR", kDoEsquema},
    {"CLIREF", "IDCLIENTE IDCLIENTEREF", kDoEsquema},
    {"CLIRESTRICAO", "IDRESTRICAO", kDoEsquema},
    {"CLITRAB", "IDCLIENTE IDCLIENTECLITRAB ULTIMOSALARIO", kDoEsquema},
    {"COMANDAOBSGRUPO", "IDCOMANDA IDCOMANDAOBSGRUPO IDOBSGRUPO", kDoEsquema},
    {"COMANDARECUPERA", "IDCAIXA IDCOMANDA", kDoEsquema},
    {"CONTABANCO", "IDCONTABANCO IDCONTAMOV SALDO", kDoEsquema},
    {"CONTABANCODET", "ENTRADA IDCONTABANCO IDCONTABANCODET SAIDA SALDO", kDoEsquema},
    {"CONTADETBOLETOS", "CODCONTADET IDBANCO IDCLIENTE IDCLIENTECLIDONO", kDoEsquema},
    {"CONTADETBOLETOSARQRET", "CODCONTADET RETORNOPAGAMENTO", kDoEsquema},
    {"CONTADIARIO", "IDCODIGO IDCONTAMOV TOTALPAGO VLCREDITO VLDINHEIRODIA VLLIQUIDO VLTRANSPORTADO", kDoEsquema},
    {"CONTADOR", "CODVEND IDCONTADOR IDMUNIC", kDoEsquema},
    {"CONTAUNIFICADA", "CODCONTA CODCONTADET CODCONTAUNIFICADA IDCONTAUNIFICADA", kDoEsquema},
    {"CREDITO",
     "IDCLIENTE IDCOMANDA IDCREDITO IDDEVOLUCAO IDVENDEDORDEVOLUCAO SALDOCREDITO VALORBAIXA "
     "VALORCREDITO",
     kDoEsquema},
    {"CRM", "DIACIRCULO IDACOMPDET IDCLIENTE IDCRM IDCRMORIGEM", kDoEsquema},
    {"CURVAABC", "CLASSIFICACAO CONSUMOACUMULADO IDITEMPRODUTO PORCTOTALACUM SUBTOTAL TOTALVENDIDO", kDoEsquema},
    {"DEPARTAMENTO", "IDDEPARTAMENTO", kDoEsquema},
    {"DIARIO",
     "CAIXA DIFERENCA IDDIARIO IDVENDEDOR TOTALDIA TOTALENTRADA TOTALLEITURA TOTALLEITURATROCO "
     "TROCOPROXDIA VALORDIAANT VLCREDITO",
     kDoEsquema},
    {"DIARIOITEM", "IDDIARIO IDDIARIOITEM IDRECEITA VALORENTRADA", kDoEsquema},
    {"ECFLETRA", "IDECFLETRA PORCICF", kDoEsquema},
    {"ECFXML",
     "BASEICMS BASEST IDECFXML NUMEROPDV VALORCOFINS VALORCOFINSST VALORDESCONTO VALORFRETE VALORICMS "
     "VALORICMSDESC VALORII VALORIPI VALORNF VALOROUTRO VALORPIS VALORPISST VALORPRODUTO VALORSEG "
     "VALORST VALORTOTALTRIBUTO",
     kDoEsquema},
    {"ERROEMISSAOFISCAL", "IDCOMANDA IDERROEMISSAOFISCAL", kDoEsquema},
    {"ERROEMISSAOFISCALITENS", "IDERROEMISSAOFISCAL IDERROEMISSAOFISCALITENS", kDoEsquema},
    {"ESTADOICMS", "IDESTADO PFCPSTRET PFCPUFDEST PICMSINTERPART PORCDIFALIQUOTA PORCICMSINTERNODESTINO UFALIQICMS",
     kDoEsquema},
    {"ESTOQUEVALIDADE", "IDITEMPRODUTO IDMOVIMENTOITEM IDVALIDADE QTENTRADA QTSAIDA QTSALDO", kDoEsquema},
    {"ESTOQUEVALIDADEDET", "IDITEMCOMANDA IDITEMCOMANDADIA IDVALIDADE IDVALIDADEDET QTENTRADA QTSAIDA", kDoEsquema},
    {"GRUPOSERVICO", "IDGRUPOSERVICO", kDoEsquema},
    {"METAS", "IDMETA IDVENDEDOR VALORMETA VALORPREMIO", kDoEsquema},
    {"NFSAIDATRIBUTO",
     "ALIQUOTACREDITOICMS ALIQUOTAICMS ALIQUOTAICMSST BASEIPI BCCALCULOICMSST BCICMS "
     "BCRECIBOANTERICMSST CREDITICMSAPROVADO IDCOMANDA IDITEMCOMANDA IDNFSAIDA IDNFSAIDATRIBUTO "
     "MARGEMVALORICMS MARGEMVALORICMSST OPERACAOICMS OPERACAOICMSST PORCENTAGEMIPI RECIBOANTERICMS "
     "REDUCAOICMS REDUCAOICMSST TIPOIPI VALORFINALIPI VALORTOTALTRIBUTOS",
     kDoEsquema},
    {"NOTAS",
     "CFOP COD_EST DESTEMIT_CMUN DESTEMIT_CPAIS DESTEMIT_CRT FAT_INDTIT ID IDE_CMUNFG IDE_CODCONS "
     "IDE_INDEMIT IDE_INDPAG IDE_NNF REFECF_CDV REFECF_FINNFE REFECF_NCOO REFECF_NECF REFECF_PROCEMI "
     "REFECF_TPAMB REFECF_TPEMIS REFECF_TPIMP TIPO TOTAL_VBC TOTAL_VBCST TOTAL_VCOFINS "
     "TOTAL_VCOFINS_ST TOTAL_VDESC TOTAL_VFRETE TOTAL_VICMS TOTAL_VII TOTAL_VIPI TOTAL_VISS TOTAL_VNF "
     "TOTAL_VOUTRO TOTAL_VPIS TOTAL_VPIS_ST TOTAL_VPROD TOTAL_VSEG TOTAL_VST TP_CTE TRANSP_CMUN "
     "TRANSP_CODIGO TRANSP_CPAIS TRANSP_MODFRETE TRANSP_NRO TRANSP_PESOB TRANSP_PESOL TRANSP_QVOL "
     "VL_ABAT_NT",
     kDoEsquema},
    {"NOTAS_FATURA", "NOTA_ID NPARC VPARC", kDoEsquema},
    {"NOTAS_ITENS", "CFOP ID NOTA_ID ORIG QCOM VDESC VFRETE VOUTRO VPROD VSEG VUNCOM", kDoEsquema},
    {"NOTAS_ITENS_COFINSALIQ", "ITEM_ID PICMSST VBC VICMSST", kDoEsquema},
    {"NOTAS_ITENS_ICMS00", "ITEM_ID MODBC ORIG PICMS VBC VICMS", kDoEsquema},
    {"NOTAS_ITENS_ICMS20", "ITEM_ID MODBC ORIG PICMS PREDBC VBC VICMS", kDoEsquema},
    {"NOTAS_ITENS_ICMS201", "ITEM_ID MODBCST ORIG PICMSST PMVAST PREDBCST VBCST VICMSST", kDoEsquema},
    {"NOTAS_ITENS_ICMS202", "ITEM_ID MODBCST ORIG PICMSST PMVAST PREDBCST VBCST VICMSST", kDoEsquema},
    {"NOTAS_ITENS_ICMS30", "ITEM_ID MODBCST ORIG PICMSST PMVAST PREDBCST VBCST VICMSST", kDoEsquema},
    {"NOTAS_ITENS_ICMS40", "ITEM_ID MODDESICMS ORIG VICMS", kDoEsquema},
    {"NOTAS_ITENS_ICMS500", "ITEM_ID ORIG PICMSST PMVAST PREDBCST PST VBCST VBCSTRET VICMSST VICMSSTRET", kDoEsquema},
    {"NOTAS_ITENS_ICMS51", "ITEM_ID MODBC ORIG PICMS PREDBC VBC VICMS", kDoEsquema},
    {"NOTAS_ITENS_ICMS60", "ITEM_ID ORIG VBCSTRET VICMSSTRET", kDoEsquema},
    {"NOTAS_ITENS_ICMS70", "ITEM_ID MODBC MODBCST ORIG PICMS PICMSST PMVAST PREDBC PREDBCST VBC VBCST VICMS VICMSST",
     kDoEsquema},
    {"NOTAS_ITENS_ICMS90", "ITEM_ID MODBC MODBCST ORIG PICMS PICMSST PMVAST PREDBC PREDBCST VBC VBCST VICMS VICMSST",
     kDoEsquema},
    {"NOTAS_ITENS_ICMS900", "ITEM_ID ORIG PICMS PREDBC VBC VREDBC", kDoEsquema},
    {"NOTAS_ITENS_IPITRIB", "ITEM_ID PIPI VBC VIPI", kDoEsquema},
    {"OBSPADRAO", "IDOBS IDOBSGRUPO ORDEM", kDoEsquema},
    {"PRODCHECKZERADO", "IDITEMPRODUTO", kDoEsquema},
    {"PRODUTOBARRA", "IDPRODBARRA QTDE VALORUNITARIO", kDoEsquema},
    {"PRODUTOMOVIMENTO", "ESTOQUEATUAL IDITEMPRODUTO IDPRODMOVIMENTO", kDoEsquema},
    {"RELPRODUTOGRUPO", "IDREL VALOR VALOR2", kDoEsquema},
    {"RELPRODVENDIDO",
     "CAPEMBALAGEM CUSTOBRUTO ESTOQUEATUAL ESTOQUEMINIMO IDCHAVE IDCLIENTE IDCOMANDA QTDECIMAL "
     "QTDEVENDIDA TIPOESTOQUE TOTALDESCONTO TOTALVENDA VALORLUCRO VENDAATUAL",
     kDoEsquema},
    {"SATTEMPROBO", "CAIXA IDCOMANDA", kDoEsquema},
    {"TEF", "IDCOMANDA IDTEF NUMEROPDV QTPARCELAS VALOR", kDoEsquema},
    {"TEMPCURVAABC", "CLASSIFICACAO IDITEMPRODUTO SUBTOTAL TOTALVENDIDO", kDoEsquema},
    {"TIPOMOVIMENTOBANCO", "IDTIPOMOVIMENTO", kDoEsquema},
    {"TIPOPAGAMENTOPREV", "IDPREV JUROSPREV PARCELAPREV TIPOPAGAMENTO", kDoEsquema},
    {"TIPORECEITA", "IDRECEITA", kDoEsquema},
    {"TRANSPORTADORA", "CODVEND IDCLASS IDTRANSP", kDoEsquema},
    {"USATIVO", "CODPRODUTO", kDoEsquema},
    {"VETERINARIO", "IDVETERINARIO", kDoEsquema},
};

// Splits a list on blanks and drops the empty parts, so a doubled blank or one at the end adds no
// nameless entry.
QStringList nomes(const char *lista)
{
    return QString::fromLatin1(lista).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// Finds the domain of a column, or nothing when it isn't in kValores. " caixa " and
// "valordesconto" without a label lead to the key "CAIXA.VALORDESCONTO" and from there to total("O
// campo VALORDESCONTO").
std::optional<Dominio> daColuna(const QString &tabela, const QString &coluna, const QString &campo)
{
    // The list read once into "TABLE.COLUMN" -> its maker.
    static const QHash<QString, Fabrica> fabricas = [] {
        // Filled on the first call and only read afterwards; the language lets one thread build a
        // local static while others wait, so the lookup itself needs no lock.
        QHash<QString, Fabrica> h;
        for (const Valores &v : kValores)
            for (const QString &t : nomes(v.tabelas))
                for (const QString &c : nomes(v.colunas))
                    h.insert(t + '.' + c, v.dominio);
        return h;
    }();
    const QString c = coluna.trimmed().toUpper();
    // An unknown key gives the hash's default value, a null pointer, which the next test turns
    // into an empty result.
    const Fabrica f = fabricas.value(tabela.trimmed().toUpper() + '.' + c);
    if (!f)
        return std::nullopt;
    // The domain is made anew on each call with the caller's label, so the refusal names the field
    // as the screen does; without a label the column's own name stands in.
    return f(campo.isEmpty() ? "O campo " + c : campo);
}

// Returns why a column has no range, or an empty string when kSemValor doesn't name it. Empty
// alone doesn't prove that the column is an amount: a misspelt name gives the same answer, and
// daColuna settles it.
QString semValor(const QString &tabela, const QString &coluna)
{
    // The list read once into "TABLE.COLUMN" -> the reason.
    static const QHash<QString, QString> motivos = [] {
        QHash<QString, QString> h;
        for (const SemValor &s : kSemValor)
            for (const QString &t : nomes(s.tabelas))
                for (const QString &c : nomes(s.colunas))
                    h.insert(t + '.' + c, QString::fromLatin1(s.motivo));
        return h;
    }();
    // Table and column are trimmed and put in capitals here, as in daColuna, so that both lookups
    // accept the same spellings of a name.
    return motivos.value(tabela.trimmed().toUpper() + '.' + coluna.trimmed().toUpper());
}

// Collects the tables whose reason says that no program writes them, both those filled by the
// updater and those only kept in the schema.
QStringList tabelasSemEscritor()
{
    QStringList saida;
    // The comparison below is between pointers, not between texts. It works because the rows use
    // the two named constants.
    for (const SemValor &s : kSemValor)
        if (s.motivo == kDosPassos || s.motivo == kDoEsquema)
            saida << nomes(s.tabelas);
    // A table with several rows would otherwise come out several times; the first place of each
    // name is kept.
    saida.removeDuplicates();
    return saida;
}

// Flattens both lists into single table and column pairs, with true for an amount and false for a
// column that holds none. Nothing is merged, so a pair named twice would show up twice in the
// result.
std::vector<Nomeado> nomeados()
{
    std::vector<Nomeado> saida;
    for (const Valores &v : kValores)
        for (const QString &t : nomes(v.tabelas))
            for (const QString &c : nomes(v.colunas))
                saida.push_back({t, c, true});
    for (const SemValor &s : kSemValor)
        for (const QString &t : nomes(s.tabelas))
            for (const QString &c : nomes(s.colunas))
                saida.push_back({t, c, false});
    return saida;
}

// Checks without changing: the value comes back with all its decimals. Both tests are needed. A
// rate of 100.004 passes le as 100.00 but fails contem as it stands; a quantity of 0.0004 is above
// 0 for contem but becomes 0.000 in le. Either one throws Recusa.
Decimal confere(const Dominio &dominio, const Decimal &valor)
{
    // Inside the range as the box would show it and as computed: a column
    // may keep more decimals than the box (a cost with its taxes), and keeps them.
    if (!dominio.le(valor) || !dominio.contem(valor))
        throw Recusa(dominio.mensagem());
    return valor;
}

namespace {
// Guards the label table, which confere fills while values are being checked and rotulo reads; a
// hash can't be read in one thread while another inserts into it.
QMutex rotulosGuarda;
// Hands out the table itself, so the caller must hold rotulosGuarda for as long as it uses the
// reference.
QHash<QString, QString> &rotulos()
{
    // Created on first use, so a call made while the program's other static objects are still
    // being set up finds it ready.
    static QHash<QString, QString> h;
    return h;
}
} // namespace

// Gives the label under which a column was last checked, or an empty string when no labelled check
// has taken place in this run of the program.
QString rotulo(const QString &tabela, const QString &coluna)
{
    // The lock lasts until the function returns, by which time the label has been copied out of
    // the table.
    const QMutexLocker guarda(&rotulosGuarda);
    return rotulos().value(tabela.trimmed().toUpper() + '.' + coluna.trimmed().toUpper());
}

// Checks a value by the name of its column. A column without a domain returns its value untested,
// so a key or an unlisted name passes; the check is only as complete as kValores.
Decimal confere(const QString &tabela, const QString &coluna, const Decimal &valor, const QString &campo)
{
    const std::optional<Dominio> d = daColuna(tabela, coluna, campo);
    // The label is noted before the value is tested, so it is known even when the value is
    // refused. An empty label isn't stored, since it would wipe out a good one from an earlier
    // call.
    if (d && !campo.isEmpty()) {
        const QMutexLocker guarda(&rotulosGuarda);
        // A later call with another label replaces this one: when two screens write the same
        // column, recusaDoMotor speaks with the words of whichever checked last.
        rotulos().insert(tabela.trimmed().toUpper() + '.' + coluna.trimmed().toUpper(), campo);
    }
    // The lock was released with the block above, so the check, which may throw, runs without
    // holding up other threads.
    return d ? confere(*d, valor) : valor;
}

// Words a refusal for which only the table and column are known. No value is tested here; the text
// gives the column's general range, taken from its first domain even where a row's condition would
// allow the second.
QString recusaDoMotor(const QString &tabela, const QString &coluna)
{
    const QString t = tabela.trimmed().toUpper(), c = coluna.trimmed().toUpper();
    // The screen's own label is preferred. Without one the text names column and table, for
    // example "O campo VALORTROCO de CAIXA", because the same column name occurs in more than one
    // table.
    QString campo = rotulo(t, c);
    if (campo.isEmpty())
        campo = "O campo " + c + " de " + t;
    if (const std::optional<Dominio> d = daColuna(t, c, campo))
        return d->mensagem();
    // A column outside kValores has no limits to quote, so the sentence only says that the value
    // isn't accepted.
    return campo + QStringLiteral(" não aceita o valor. Nada foi gravado.");
}

// Returns the rules of kValores as one entry per table and column, with the second domain and its
// condition where there is one. QTDE of ESTOQUEMOVDETALHE, for example, comes with quantidade,
// with estoque, and with the SQL test for an inventory note.
std::vector<Guarda> guardas()
{
    std::vector<Guarda> saida;
    for (const Valores &v : kValores)
        for (const QString &t : nomes(v.tabelas))
            for (const QString &c : nomes(v.colunas)) {
                // The label is always the plain column name here; the labels remembered from the
                // screens aren't used, so the result is the same whatever has been checked before.
                const QString campo = "O campo " + c;
                saida.push_back({t, c, v.dominio(campo),
                                 v.outro ? std::optional<Dominio>(v.outro(campo)) : std::nullopt,
                                 v.quando ? QString::fromLatin1(v.quando) : QString()});
            }
    // The entries follow the order of the list, unlike the hash in daColuna, which has no fixed
    // order.
    return saida;
}

// Turns numbers into text for a statement, each one checked against its column on the way. The
// first refusal throws, so the caller gets either the whole list or none of it.
QStringList literais(const QString &tabela, const std::vector<Numero> &numeros)
{
    QStringList saida;
    // The value is written as it was given, with all its decimals, because confere doesn't round.
    // The texts keep the order of the input, and atribuicoes relies on that to match them to their
    // columns.
    for (const Numero &n : numeros)
        saida << confere(tabela, n.coluna, n.valor, n.campo).toString();
    return saida;
}

// Builds the assignments of an Update, in the form "A = 1, B = 2". With no numbers the result is
// an empty string, so a caller that puts it after Set must have at least one.
QString atribuicoes(const QString &tabela, const std::vector<Numero> &numeros)
{
    // All values are checked before the first assignment is put together, and a refusal leaves the
    // function from here.
    const QStringList valores = literais(tabela, numeros);
    QStringList saida;
    for (size_t i = 0; i < numeros.size(); ++i)
        saida << numeros[i].coluna + " = " + valores[int(i)];
    // The column names stand in the text just as the caller gave them; capitals and trimming apply
    // only to the lookup of the domain.
    return saida.join(QStringLiteral(", "));
}

} // namespace Grandezas

#include "common/Grandezas.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace Grandezas {

namespace {

QString mascara(int casas)
{
    return casas <= 0 ? QStringLiteral("#,###,###,###,##0") : "#,###,###,###,##0." + QString(casas, '0');
}

} // namespace

Dominio::Dominio(QString campo, int casas, Decimal minimo, Decimal maximo, bool minimoRecusado, bool vazioRecusado,
                 bool zeroRecusado)
    : m_campo(std::move(campo)), m_casas(casas), m_minimo(minimo), m_maximo(maximo), m_minimoRecusado(minimoRecusado),
      m_vazioRecusado(vazioRecusado), m_zeroRecusado(zeroRecusado)
{
}

std::optional<Decimal> Dominio::le(const Decimal &valor) const
{
    const Decimal v = valor.rounded(m_casas).withScale(m_casas);
    if (!contem(v))
        return std::nullopt;
    return v;
}

std::optional<Decimal> Dominio::le(const QString &texto) const
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return m_vazioRecusado ? std::nullopt : le(Decimal());
    Decimal v;
    if (!platform::vb::parseRegionalNumber(t, v))
        return std::nullopt;
    return le(v);
}

bool Dominio::contem(const Decimal &valor) const
{
    return valor >= m_minimo && (!m_minimoRecusado || valor > m_minimo) && valor <= m_maximo &&
           (!m_zeroRecusado || valor.sign() != 0);
}

Dominio Dominio::ate(const Decimal &maximo, const QString &porque) const
{
    Dominio d(*this);
    d.m_maximo = std::min(m_maximo, maximo);
    d.m_porque = porque;
    return d;
}

Dominio Dominio::desde(const Decimal &minimo) const
{
    Dominio d(*this);
    d.m_minimo = std::max(m_minimo, minimo);
    return d;
}

Dominio Dominio::naVenda() const
{
    Dominio d(*this);
    d.m_venda = true;
    return d;
}

QString Dominio::titulo(const QString &onde) const
{
    // A box named with its article in lower case ("o Preço Compra") is named
    // first as the refusal's title, as the sales screen says it.
    if (!m_campo.startsWith(QLatin1String("o ")) && !m_campo.startsWith(QLatin1String("a ")))
        return QString();
    return m_campo.mid(2) + (m_campo.at(0) == 'a' ? " inválida" : " inválido") +
           (onde.trimmed().isEmpty() ? QString() : " " + onde.trimmed()) + ": ";
}

QString Dominio::regra() const
{
    const QString de = platform::vb::formatNumber(m_minimo, mascara(m_casas));
    const QString ate = (m_venda && m_casas == 2 ? QStringLiteral("R$ ") : QString()) +
                        platform::vb::formatNumber(m_maximo, mascara(m_casas));
    QString faixa = "de " + de + " até " + ate;
    if (m_minimoRecusado)
        faixa = "maior que " + platform::vb::formatNumber(m_minimo, QStringLiteral("0")) + " e até " + ate;
    else if (m_zeroRecusado)
        faixa = "diferente de 0, " + faixa;
    return m_campo + (m_venda ? " deve ser " : " deve ser um número ") + faixa +
           (m_porque.isEmpty() ? QString() : ", " + m_porque);
}

QString Dominio::mensagem(const QString &onde) const
{
    return titulo(onde) + regra() + ". Nada foi gravado.";
}

QString Dominio::recusa(const QString &texto) const
{
    return le(texto) ? QString() : mensagem();
}

QString Dominio::recusa(const Decimal &valor) const
{
    return le(valor) ? QString() : mensagem();
}

Decimal Dominio::exige(const std::optional<Decimal> &v, const QString &onde) const
{
    if (!v)
        throw Recusa(mensagem(onde));
    return *v;
}

Valor Dominio::valor(const QString &texto, const QString &onde) const
{
    return Valor(exige(le(texto), onde).withScale(2).units());
}

Valor Dominio::valor(const Decimal &v, const QString &onde) const
{
    return Valor(exige(le(v), onde).withScale(2).units());
}

Quantidade Dominio::quantidade(const QString &texto, const QString &onde) const
{
    return Quantidade(exige(le(texto), onde).withScale(3).units());
}

Quantidade Dominio::quantidade(const Decimal &v, const QString &onde) const
{
    return Quantidade(exige(le(v), onde).withScale(3).units());
}

Decimal precoMaximo()
{
    return Decimal::fromUnits(999999999, 2);
}

Decimal quantidadeMaxima()
{
    return Decimal::fromUnits(999999999999, 3);
}

Decimal totalMaximo()
{
    return Decimal::fromUnits(999999999999, 2);
}

Dominio preco(const QString &campo)
{
    return Dominio(campo, 2, Decimal(), precoMaximo());
}

Dominio precoMilesimos(const QString &campo)
{
    return Dominio(campo, 3, Decimal(), precoMaximo());
}

Dominio total(const QString &campo)
{
    return Dominio(campo, 2, Decimal(), totalMaximo());
}

Dominio aliquota(const QString &campo)
{
    return Dominio(campo, 2, Decimal(), Decimal(100));
}

Dominio margem(const QString &campo)
{
    return Dominio(campo, 2, -precoMaximo(), precoMaximo());
}

Dominio quantidade(const QString &campo)
{
    return Dominio(campo, 3, Decimal(), quantidadeMaxima(), true, true);
}

Dominio ajusteInventario(const QString &campo)
{
    return Dominio(campo, 3, -quantidadeMaxima(), quantidadeMaxima(), false, true, true);
}

Dominio subtotalInventario(const QString &campo)
{
    return Dominio(campo, 2, -totalMaximo(), totalMaximo());
}

Dominio estoque(const QString &campo)
{
    return Dominio(campo, 3, -quantidadeMaxima(), quantidadeMaxima());
}

Dominio medida(const QString &campo)
{
    return Dominio(campo, 3, Decimal(), quantidadeMaxima());
}

Dominio centesimos(const QString &campo)
{
    return Dominio(campo, 2, Decimal(), precoMaximo());
}

Dominio fator(const QString &campo)
{
    return Dominio(campo, 2, Decimal(), precoMaximo());
}

Dominio saldo(const QString &campo)
{
    return Dominio(campo, 2, -totalMaximo(), totalMaximo());
}

Dominio movimento(const QString &campo)
{
    return Dominio(campo, 2, Decimal(), totalMaximo(), true, true);
}

namespace {

using Fabrica = Dominio (*)(const QString &campo);

// The amounts: each column once, with the maker of its domain. Tables and
// columns are separated by blanks.
struct Valores {
    const char *tabelas;
    const char *colunas;
    Fabrica dominio;
};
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
    {"ESTOQUEMOVDETALHE", "QTDE", quantidade},
    {"ESTOQUEMOVDETALHE",
     "CUSTOBRUTO CUSTOLIQUIDO VENDAATUAL VENDAATACADO DESCONTOVALOR PRECOCOMPRA PRECOUNITNEGOCIADO "
     "VALOROUTROSCUSTO CUSTOBRUTOMEDIO",
     preco},
    {"ESTOQUEMOVDETALHE", "VENDACDESCONTO", precoMilesimos},
    {"ESTOQUEMOVDETALHE",
     "PRECOCOMPRATOT CUSTOBRUTOTOTAL VALORSUBSTRIB COFINSVALOR PISVALOR BASECALCICMS VALORICMS BASECALCICMSSUBS",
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
    // the price formation the line keeps; a cancelled line's copy. A line
    // keeps 0,000 on purpose: a "with" or "without" detail line the shop does
    // not charge is written with no quantity of its own (it takes its main
    // line's); the quantity typed for a sale is above 0 by the sales screen's
    // own domain (Comanda::dominioQuantidade).
    {"COMANDAMOVIMENTO COMANDAMOVIMENTODIA VENDACANCELADA", "QUANTIDADE", medida},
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
    {"BAIXARECEBER CAIXA", "VALORDESCONTO VALORCOBRADO VALORRECEBIDO VALORGARCOM VALORTROCO", total},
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
    const char *tabelas;
    const char *colunas;
    const char *motivo;
};
const SemValor kSemValor[] = {
    {"*", "ID* COD* CLI_IDCLIENTE CONDPAGTO EMPRESA TIPOPAGAMENTO TIPOPAGTO CAIXA CAIXATERMINAL ECF_CX",
     "a key or a code: the row's own, another table's, a register's number"},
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
    {"CAMINHOBALANCA CLIDONO3 CODESTADOSIBGE CODIGOIBGEESTADOS CONTADIARIODET CRMCONTATO CRMTIPO CST DEVOLUCAO "
     "EMAILDONO EMPRESA ENTREGA ENTREGACOMANDA ENTREGADET ITEMSAIDA MOEDA MOEDAINDICE NCMGRUPO NFSAIDAPEDIDO "
     "NOTAS_ITENS_ICMS10 OBSPADRAOGRUPO PARAGRUPO PRODUTOCUSTO PRODUTOTRIGRAMA TIPOESTOQUE TIPOSUPORTE TREVANDIL "
     "TRIBCFOP TRIBCFOPVINCULO",
     "*", "no program writes the table: only the updater's steps and the reference loads fill it"},
    // Tables of the delivered schema that no program writes or fills.
    {"AGENDAHAIR ALIQUOTA ANIMAL ANIMALAGENDA ANIMALATENDIMENTO ANIMALESPECIE ANIMALPROCEDIMENTO ANIMALRACA "
     "ATIVIDADEGRUPO ATIVIDADEPEDGRUPO BAIXARLOTE BAIXARLOTECOMANDA BOLETOINSTRUCAO CARRO CBOBOCDESCVEND "
     "CLICLASSTABELA CLICONTA CLIENTEANOTACAO CLIENTEWEB CLIREF CLIRESTRICAO CLITRAB COMANDAOBSGRUPO "
     "COMANDARECUPERA CONTABANCO CONTABANCODET CONTADETBOLETOS CONTADETBOLETOSARQRET CONTADIARIO CONTADOR "
     "CONTAUNIFICADA CREDITO CRM CURVAABC DEPARTAMENTO DIARIO DIARIOITEM ECFLETRA ECFXML ERROEMISSAOFISCAL "
     "ERROEMISSAOFISCALITENS ESTADOICMS ESTOQUEVALIDADE ESTOQUEVALIDADEDET GRUPOSERVICO METAS NFSAIDATRIBUTO "
     "NOTAS NOTAS_FATURA NOTAS_ITENS NOTAS_ITENS_COFINSALIQ NOTAS_ITENS_ICMS00 NOTAS_ITENS_ICMS20 "
     "NOTAS_ITENS_ICMS201 NOTAS_ITENS_ICMS202 NOTAS_ITENS_ICMS30 NOTAS_ITENS_ICMS40 NOTAS_ITENS_ICMS500 "
     "NOTAS_ITENS_ICMS51 NOTAS_ITENS_ICMS60 NOTAS_ITENS_ICMS70 NOTAS_ITENS_ICMS90 NOTAS_ITENS_ICMS900 "
     "NOTAS_ITENS_IPITRIB OBSPADRAO PRODCHECKZERADO PRODUTOBARRA PRODUTOMOVIMENTO RELPRODUTOGRUPO RELPRODVENDIDO "
     "SATTEMPROBO TEF TEMPCURVAABC TIPOMOVIMENTOBANCO TIPOPAGAMENTOPREV TIPORECEITA TRANSPORTADORA USATIVO "
     "VETERINARIO",
     "*", "no program writes the table: the delivered schema keeps it for the databases that hold rows in it"},
};

QStringList nomes(const char *lista)
{
    return QString::fromLatin1(lista).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

bool nomeia(const QString &padrao, const QString &nome)
{
    if (padrao == QLatin1String("*"))
        return true;
    if (padrao.endsWith(QLatin1Char('*')))
        return nome.startsWith(padrao.chopped(1));
    return padrao == nome;
}

std::optional<Dominio> daColuna(const QString &tabela, const QString &coluna, const QString &campo)
{
    // The list read once into "TABLE.COLUMN" -> its maker.
    static const QHash<QString, Fabrica> fabricas = [] {
        QHash<QString, Fabrica> h;
        for (const Valores &v : kValores)
            for (const QString &t : nomes(v.tabelas))
                for (const QString &c : nomes(v.colunas))
                    h.insert(t + '.' + c, v.dominio);
        return h;
    }();
    const QString c = coluna.trimmed().toUpper();
    const Fabrica f = fabricas.value(tabela.trimmed().toUpper() + '.' + c);
    if (!f)
        return std::nullopt;
    return f(campo.isEmpty() ? "O campo " + c : campo);
}

QString semValor(const QString &tabela, const QString &coluna)
{
    const QString t = tabela.trimmed().toUpper(), c = coluna.trimmed().toUpper();
    for (const SemValor &s : kSemValor) {
        const QStringList tabelas = nomes(s.tabelas), colunas = nomes(s.colunas);
        const auto casa = [](const QStringList &padroes, const QString &nome) {
            return std::any_of(padroes.begin(), padroes.end(), [&](const QString &p) { return nomeia(p, nome); });
        };
        if (casa(tabelas, t) && casa(colunas, c))
            return QString::fromLatin1(s.motivo);
    }
    return QString();
}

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

Decimal confere(const Dominio &dominio, const Decimal &valor)
{
    // Inside the range as the box would show it and as computed: a column
    // may keep more decimals than the box (a cost with its taxes), and keeps them.
    if (!dominio.le(valor) || !dominio.contem(valor))
        throw Recusa(dominio.mensagem());
    return valor;
}

Decimal confere(const QString &tabela, const QString &coluna, const Decimal &valor, const QString &campo)
{
    const std::optional<Dominio> d = daColuna(tabela, coluna, campo);
    return d ? confere(*d, valor) : valor;
}

QStringList literais(const QString &tabela, const std::vector<Numero> &numeros)
{
    QStringList saida;
    for (const Numero &n : numeros)
        saida << confere(tabela, n.coluna, n.valor, n.campo).toString();
    return saida;
}

QString atribuicoes(const QString &tabela, const std::vector<Numero> &numeros)
{
    const QStringList valores = literais(tabela, numeros);
    QStringList saida;
    for (size_t i = 0; i < numeros.size(); ++i)
        saida << numeros[i].coluna + " = " + valores[int(i)];
    return saida.join(QStringLiteral(", "));
}

} // namespace Grandezas

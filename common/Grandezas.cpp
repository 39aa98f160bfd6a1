#include "common/Grandezas.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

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

QString Dominio::titulo() const
{
    // A box named with its article in lower case ("o Preço Compra") is named
    // first as the refusal's title, as the sales screen says it.
    if (!m_campo.startsWith(QLatin1String("o ")) && !m_campo.startsWith(QLatin1String("a ")))
        return QString();
    return m_campo.mid(2) + (m_campo.at(0) == 'a' ? " inválida: " : " inválido: ");
}

QString Dominio::mensagem() const
{
    const QString de = platform::vb::formatNumber(m_minimo, mascara(m_casas));
    const QString ate = platform::vb::formatNumber(m_maximo, mascara(m_casas));
    QString faixa = "de " + de + " até " + ate;
    if (m_minimoRecusado)
        faixa = "maior que " + platform::vb::formatNumber(m_minimo, QStringLiteral("0")) + " e até " + ate;
    else if (m_zeroRecusado)
        faixa = "diferente de 0, " + faixa;
    return titulo() + m_campo + " deve ser um número " + faixa + ". Nada foi gravado.";
}

QString Dominio::recusa(const QString &texto) const
{
    return le(texto) ? QString() : mensagem();
}

QString Dominio::recusa(const Decimal &valor) const
{
    return le(valor) ? QString() : mensagem();
}

Decimal Dominio::exige(const std::optional<Decimal> &v) const
{
    if (!v)
        throw Recusa(mensagem());
    return *v;
}

Valor Dominio::valor(const QString &texto) const
{
    return Valor(exige(le(texto)).withScale(2).units());
}

Valor Dominio::valor(const Decimal &v) const
{
    return Valor(exige(le(v)).withScale(2).units());
}

Quantidade Dominio::quantidade(const QString &texto) const
{
    return Quantidade(exige(le(texto)).withScale(3).units());
}

Quantidade Dominio::quantidade(const Decimal &v) const
{
    return Quantidade(exige(le(v)).withScale(3).units());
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

Dominio movimento(const QString &campo)
{
    return Dominio(campo, 2, Decimal(), totalMaximo(), true);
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

std::optional<Dominio> daColuna(const QString &tabela, const QString &coluna, const QString &campo)
{
    const QString t = tabela.trimmed().toUpper(), c = coluna.trimmed().toUpper();
    const QString nome = campo.isEmpty() ? "O campo " + c : campo;
    const auto em = [&](std::initializer_list<const char *> colunas) {
        for (const char *n : colunas)
            if (c == QLatin1String(n))
                return true;
        return false;
    };
    // ---- Domains of the settlement, cash, copy and registry writers (to be
    // replaced by the catalogue's table of every amount column).
    if (t == "PRODUTOESTOQUE") {
        if (em({"CUSTOBRUTO", "CUSTOLIQUIDO", "VENDAATUAL", "VENDAATACADO", "VENDAATUAL2", "VENDAATACADO2",
                "DESCONTOVALOR", "IPIVALOR", "VALORICMS", "PRECO_1", "PRECO_2", "PRECO_3", "PRECO_4", "PISVALOR",
                "COFINSVALOR", "VALORSUBSTRIB", "VALOROUTROSCUSTO", "FRETEVALOR", "BASESUBSTRIB", "BASEICMS",
                "CUSTOBRUTOMEDIO"}))
            return preco(nome);
        if (c == "VENDACDESCONTO")
            return precoMilesimos(nome);
        if (em({"IPIPORCENTAGEM", "ALIQICMS", "DESCONTOPORC", "COMISSAOVEND", "COMISSAOVENDATA", "PISPORCENTAGEM",
                "COFINSPORCENTAGEM", "PISPORCENTAGEMSAI", "COFINSPORCENTAGEMSAI", "ALIQSUBTRIB", "FRETEPORC",
                "PORCDESCMAXIMO", "COMPRAALIQUOTAICMS", "COMPRAREDUCAOICMS", "COMPRAFINALICMS", "NFALIQUOTAICMS",
                "NFREDUCAOICMS", "NFFINALICMS", "ESPECIALPORCDESC1"}))
            return aliquota(nome);
        if (em({"MARGEMVENDA", "MARGEMVENDAPORC", "MARGEMATACADO", "PORCATACADO", "MARGEMVENDA2", "MARGEMVENDAPORC2",
                "MARGEMATACADO2", "PORCATACADO2", "VALORIVA"}))
            return margem(nome);
        if (em({"ESTOQUEATUAL", "ESTOQUEMINIMO", "ESTOQUECOMPRADO", "ESTOQUERESERVADO"}))
            return estoque(nome);
        if (em({"UNIDEMBALAGEM", "CAPEMBALAGEM", "PESOGR", "ESPECIALQUANTMAX1"}))
            return medida(nome);
        if (em({"LARGURA", "ALTURA", "METROCUBO"}))
            return centesimos(nome);
        if (c == "FATOROUTROSCUSTOS")
            return fator(nome);
        return std::nullopt;
    }
    if (t == "PRODUTOFORNECEDOR") {
        if (em({"VALORUNITARIO", "CUSTOBRUTO"}))
            return preco(nome);
        if (c == "VALORLOTE")
            return total(nome);
        if (em({"LOTEMINIMO", "QTULTCOMPRA"}))
            return medida(nome);
        return std::nullopt;
    }
    if (t == "INSUMO") {
        if (c == "QUANTIDADE")
            return quantidade(nome);
        if (c == "PORCPADRAO")
            return aliquota(nome);
        return std::nullopt;
    }
    if (t == "VENDACANCELADA") {
        if (c == "QUANTIDADE")
            return quantidade(nome);
        if (em({"VALORUNITARIO", "SUBTOTAL"}))
            return preco(nome);
        return std::nullopt;
    }
    if (t == "COMANDA") {
        if (em({"TOTAL", "TOTALRECEBIDO", "TOTALPAGO", "TOTALPAGOCAIXA", "TOTALDESCONTO", "TOTBASEICMS",
                "TOTVALORICMS", "TOTBASEICMSST", "VALORICMSST", "TOTALTRIBALIQUOTA", "FORMAPREV1VALOR",
                "FORMAPREV2VALOR", "FORMAPREV3VALOR", "FORMAPREV4VALOR"}))
            return total(nome);
        if (em({"VALORFRETE", "VALORGARCOM", "VALORLIBERARATE"}))
            return preco(nome);
        if (c == "PORCFRETE")
            return aliquota(nome);
        return std::nullopt;
    }
    if (t == "BAIXARECEBER" || t == "CAIXA") {
        if (em({"VALORDESCONTO", "VALORCOBRADO", "VALORRECEBIDO", "VALORGARCOM", "VALORTROCO"}))
            return total(nome);
        // The discount over what is left to pay, not over the bill: above
        // 100 when the discount is more than what is charged.
        if (c == "PORCDESCONTO")
            return total(nome);
        if (c == "VALORARREND")
            return saldo(nome);
        return std::nullopt;
    }
    if (t == "BAIXARECEBERPAGDET")
        return c == "VALORPAGTO" ? std::optional<Dominio>(preco(nome)) : std::nullopt;
    if (t == "CAIXAPAGDET") {
        if (c == "VALORPAGTO")
            return total(nome);
        if (em({"VALORRECEBIDO", "VALORTROCO"}))
            return preco(nome);
        return std::nullopt;
    }
    if (t == "CAIXAFECHAMENTO") {
        if (em({"CXTOTALENTRADA", "CXTOTALSAIDA"}))
            return total(nome);
        if (em({"CXSALDODIA", "CXSALDOATUAL"}))
            return saldo(nome);
        return std::nullopt;
    }
    if (t == "CLIENTE") {
        if (c == "LIMITECOMPRA")
            return total(nome);
        if (em({"VALORSALDO", "VALORCREDITO"}))
            return saldo(nome);
        if (c == "TAXAENTREGA")
            return preco(nome);
        if (c == "PORCALIQICMS")
            return aliquota(nome);
        return std::nullopt;
    }
    if (t == "ECFREDUCAOZ")
        return c == "GT_FIN" ? std::optional<Dominio>(total(nome)) : std::nullopt;
    // ---- End of the settlement, cash, copy and registry writers' domains.
    // The item's prices, costs and rates, whoever writes them (the registry,
    // the posting of an entry note, the price typed at a sale).
    if (t == "PRODUTOESTOQUE") {
        if (em({"CUSTOBRUTO", "CUSTOLIQUIDO", "VENDAATUAL", "VENDAATACADO", "DESCONTOVALOR", "IPIVALOR", "VALORICMS",
                "PRECO_1", "PRECO_2", "PRECO_3", "PRECO_4"}))
            return preco(nome);
        if (c == "VENDACDESCONTO")
            return precoMilesimos(nome);
        if (em({"IPIPORCENTAGEM", "ALIQICMS", "DESCONTOPORC", "COMISSAOVEND"}))
            return aliquota(nome);
        if (em({"MARGEMVENDA", "MARGEMVENDAPORC", "MARGEMATACADO", "PORCATACADO"}))
            return margem(nome);
        if (em({"ESTOQUEATUAL", "ESTOQUEMINIMO", "ESTOQUECOMPRADO"}))
            return estoque(nome);
        return std::nullopt;
    }
    // A stock note's lines, entry and exit.
    if (t == "ESTOQUEMOVDETALHE") {
        if (c == "QTDE")
            return quantidade(nome);
        if (em({"CUSTOBRUTO", "CUSTOLIQUIDO", "VENDAATUAL", "VENDAATACADO", "DESCONTOVALOR", "PRECOCOMPRA"}))
            return preco(nome);
        if (c == "VENDACDESCONTO")
            return precoMilesimos(nome);
        if (c == "PRECOCOMPRATOT")
            return total(nome);
        if (em({"ALIQICMS", "IPIPORCENTAGEM", "DESCONTOPORC"}))
            return aliquota(nome);
        if (em({"MARGEMVENDA", "MARGEMVENDAPORC", "MARGEMATACADO", "PORCATACADO"}))
            return margem(nome);
        return std::nullopt;
    }
    if (t == "ESTOQUEMOV" && c == "TOTALMOVIMENTO")
        return total(nome);
    // A purchase order's lines and totals.
    if (t == "PEDIDOCOMPRAITEM") {
        if (c == "QTDE")
            return quantidade(nome);
        if (c == "VALORUNITARIO")
            return preco(nome);
        if (c == "SUBTOTAL")
            return total(nome);
        return std::nullopt;
    }
    if ((t == "PEDIDOCOMPRA" || t == "PEDIDOCOMPRAFORN") && c == "VLTOTAL")
        return total(nome);
    // An account's total, whoever writes it.
    if (t == "CONTA" && c == "VALORTOTAL")
        return total(nome);
    // An instalment's money (the accounts screen, the batch settlement):
    // none of it below zero, a discount included.
    if (t == "CONTADET") {
        if (em({"VALORPARCELA", "VALORJUROS", "VALORDESC", "VALORPAGO"}))
            return total(nome);
        if (c == "PORCJUROS")
            return aliquota(nome);
        return std::nullopt;
    }
    // A manual cash movement. An account's instalment left open is posted
    // at 0 by "Baixar Caixa"; the movement form refuses 0 by its own domain.
    if (t == "MOVIMENTOCAIXA" && c == "VALOR")
        return total(nome);
    // A cash row as the postings write it: the amount and the service given back.
    if (t == "CAIXA" && (c == "VALORCOBRADO" || c == "VALORGARCOM"))
        return total(nome);
    // A cash row's payment line.
    if (t == "CAIXAPAGDET" && c == "VALORPAGTO")
        return total(nome);
    return std::nullopt;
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

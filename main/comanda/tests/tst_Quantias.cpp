// The amounts an order takes, whatever box they were typed in: each range
// with its least and its most, to the cent; the refusal naming the box; a
// payment's lines, less the change, adding up to what it charges, and the
// lines its settlement and cash row record.
#include "main/comanda/Comanda.h"

#include <gtest/gtest.h>

namespace {

using Comanda::Decimal;

Decimal reais(const char *texto)
{
    return platform::vb::CDec(platform::vb::Variant(QString(texto)));
}

// A payment of cobrado on an order owing devido (nothing paid, no discount),
// lines as (payment type, amount), the change given.
Comanda::Pagamento pagamento(const char *cobrado, const char *devido,
                             const std::vector<std::pair<qint16, const char *>> &linhas, const char *troco = "0")
{
    Comanda::Pagamento p;
    p.cobrado = reais(cobrado);
    p.devido = reais(devido);
    p.troco = reais(troco);
    for (const auto &[tipo, quantia] : linhas)
        p.linhas.push_back({tipo, tipo == 0 ? QString() : QString("F%1").arg(tipo), reais(quantia)});
    return p;
}

DebitoPedido::Debito deve(const char *itens)
{
    DebitoPedido::Debito d;
    d.itens = reais(itens);
    return d;
}

} // namespace

TEST(Quantias, EachRangeTakesItsAmountsToTheCentAndNothingOutside)
{
    const struct {
        const char *nome;
        Comanda::Faixa faixa;
        const char *texto;
        bool dentro;
    } casos[] = {
        {"fee", Comanda::faixaTaxa(), "", true},
        {"fee", Comanda::faixaTaxa(), "0", true},
        {"fee", Comanda::faixaTaxa(), "0,01", true},
        {"fee", Comanda::faixaTaxa(), "9.999.999,99", true},
        {"fee", Comanda::faixaTaxa(), "10.000.000,00", false},
        {"fee", Comanda::faixaTaxa(), "-", false},
        {"fee", Comanda::faixaTaxa(), "-0,01", false},
        {"fee", Comanda::faixaTaxa(), "abc", false},
        {"line", Comanda::faixaLinhaPagamento(2, "CARTAO"), "-10,00", false},
        {"line", Comanda::faixaLinhaPagamento(2, "CARTAO"), "10.000.000,00", false},
        {"line", Comanda::faixaLinhaPagamento(2, "CARTAO"), "3.001,00", true},
        {"charged", Comanda::faixaCobrado(reais("20")), "0", false},
        {"charged", Comanda::faixaCobrado(reais("20")), "", false},
        {"charged", Comanda::faixaCobrado(reais("20")), "0,01", true},
        {"charged", Comanda::faixaCobrado(reais("20")), "20,00", true},
        {"charged", Comanda::faixaCobrado(reais("20")), "20,01", false},
        {"charged, nothing owed", Comanda::faixaCobrado(Decimal()), "0,00", true},
        {"discount", Comanda::faixaDesconto(reais("30")), "30,00", true},
        {"discount", Comanda::faixaDesconto(reais("30")), "30,01", false},
        {"discount", Comanda::faixaDesconto(reais("30")), "-1", false},
        // To the cent, as the box shows it.
        {"discount", Comanda::faixaDesconto(reais("30")), "30,004", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " \"" + c.texto + "\"");
        EXPECT_EQ(Comanda::naFaixa(QString(c.texto), c.faixa).has_value(), c.dentro);
    }
    EXPECT_EQ(Comanda::recusaFaixa(Comanda::faixaCobrado(reais("20")), "7"),
              "Valor Recebido inválido na Comanda 7: o Valor Recebido deve ser de 0,01 até R$ 20,00, o que a Comanda "
              "deve. Nada foi gravado.");
    EXPECT_EQ(Comanda::recusaFaixa(Comanda::faixaTaxa(), ""),
              "Taxa de Entrega inválida: a Taxa de Entrega deve ser de 0,00 até R$ 9.999.999,99. Nada foi gravado.");
}

// A fee below zero is the order's refusal whichever command brings it: the
// fee box's write and the customer's registry fee alike.
TEST(Quantias, AFeeBelowZeroIsRefusedByTheOrder)
{
    DebitoPedido::Estado e;
    e.existe = true;
    e.itens = reais("20");
    EXPECT_EQ(Comanda::recusaTaxa(e, "7", reais("-5")), Comanda::recusaFaixa(Comanda::faixaTaxa(), "7"));
    EXPECT_FALSE(Comanda::motivoTaxa(e, reais("-5")).isEmpty());
    EXPECT_TRUE(Comanda::motivoTaxa(e, reais("5")).isEmpty());
    Comanda::Valores v;
    v.taxa = reais("-5");
    EXPECT_THROW(Comanda::valores(e, "ComandaMovimentoDia", "1", "7", v), Comanda::Recusa);
}

// The payment lines, less the change, add up to what the payment charges:
// a line below zero never closes an order, and the lines recorded are those
// paid with, the change off the last ones.
TEST(Quantias, APaymentsLinesAddUpToWhatItChargesAndAreRecordedSo)
{
    const struct {
        const char *nome;
        Comanda::Pagamento p;
        bool recusado;
        QString gravadas; // type:amount of the lines recorded
    } casos[] = {
        {"cash with change", pagamento("20", "20", {{3, "30"}}, "10"), false, "3:20"},
        {"cash and a card line below zero", pagamento("20", "20", {{3, "30"}, {1, "-10"}}), true, ""},
        {"card and cash with change", pagamento("20", "20", {{1, "15"}, {3, "10"}}, "5"), false, "1:15 3:5"},
        // The last line chosen holds nothing: the change comes off the one before.
        {"cash, then a card line of nothing", pagamento("20", "20", {{3, "30"}, {1, "0"}}, "10"), false, "3:20"},
        {"the change off two lines", pagamento("20", "20", {{3, "15"}, {1, "10"}}, "5"), false, "3:15 1:5"},
        {"lines short of what is charged", pagamento("20", "20", {{3, "15"}}), true, ""},
        {"charged past the debt", pagamento("25", "20", {{3, "25"}}), true, ""},
        {"charged below zero", pagamento("-5", "20", {{3, "-5"}}), true, ""},
        {"a part", pagamento("0,01", "20", {{3, "0,01"}}), false, "3:0.01"},
        {"nothing charged on nothing owed", pagamento("0", "0", {}), false, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(!Comanda::recusaPagamento(deve("20"), "7", c.p).isEmpty(), c.recusado);
        if (c.recusado) {
            EXPECT_THROW(Comanda::sqlPagamento("1", c.p), Comanda::Recusa);
            continue;
        }
        QStringList gravadas;
        Decimal soma;
        for (const auto &l : Comanda::linhasGravadas(c.p)) {
            gravadas << QString::number(l.tipo) + ":" + l.quantia.toString();
            soma += l.quantia;
        }
        EXPECT_EQ(gravadas.join(' '), c.gravadas);
        EXPECT_EQ(soma, c.p.cobrado);
    }
    // A discount above what the order owes is the payment's refusal too.
    Comanda::Pagamento p = pagamento("0", "0", {});
    p.desconto = reais("20,01");
    EXPECT_EQ(Comanda::recusaPagamento(deve("20"), "7", p), Comanda::mensagemDesconto("7", reais("20")));
}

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
        Grandezas::Dominio dominio;
        const char *texto;
        bool dentro;
    } casos[] = {
        {"fee", Comanda::dominioTaxa(), "", true},
        {"fee", Comanda::dominioTaxa(), "0", true},
        {"fee", Comanda::dominioTaxa(), "0,01", true},
        {"fee", Comanda::dominioTaxa(), "9.999.999,99", true},
        {"fee", Comanda::dominioTaxa(), "10.000.000,00", false},
        {"fee", Comanda::dominioTaxa(), "-", false},
        {"fee", Comanda::dominioTaxa(), "-0,01", false},
        {"fee", Comanda::dominioTaxa(), "abc", false},
        {"line", Comanda::dominioLinhaPagamento(2, "CARTAO"), "-10,00", false},
        {"line", Comanda::dominioLinhaPagamento(2, "CARTAO"), "10.000.000,00", false},
        {"line", Comanda::dominioLinhaPagamento(2, "CARTAO"), "3.001,00", true},
        {"charged", Comanda::dominioCobrado(reais("20")), "0", false},
        {"charged", Comanda::dominioCobrado(reais("20")), "", false},
        {"charged", Comanda::dominioCobrado(reais("20")), "0,01", true},
        {"charged", Comanda::dominioCobrado(reais("20")), "20,00", true},
        {"charged", Comanda::dominioCobrado(reais("20")), "20,01", false},
        {"charged, nothing owed", Comanda::dominioCobrado(Decimal()), "0,00", true},
        {"discount", Comanda::dominioDesconto(reais("30")), "30,00", true},
        {"discount", Comanda::dominioDesconto(reais("30")), "30,01", false},
        {"discount", Comanda::dominioDesconto(reais("30")), "-1", false},
        // To the cent, as the box shows it.
        {"discount", Comanda::dominioDesconto(reais("30")), "30,004", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " \"" + c.texto + "\"");
        EXPECT_EQ(c.dominio.le(QString(c.texto)).has_value(), c.dentro);
    }
    EXPECT_EQ(Comanda::dominioCobrado(reais("20")).mensagem(Comanda::naComanda("7")),
              "Valor Recebido inválido na Comanda 7: o Valor Recebido deve ser de 0,01 até R$ 20,00, o que a Comanda "
              "deve. Nada foi gravado.");
    EXPECT_EQ(Comanda::dominioTaxa().mensagem(),
              "Taxa de Entrega inválida: a Taxa de Entrega deve ser de 0,00 até R$ 9.999.999,99. Nada foi gravado.");
}

// A quantity, whatever box or dialog it came from, is above zero once the
// line's three decimals round it, and up to its most; the refusal names the box.
TEST(Quantias, AQuantityIsAboveZeroAndUpToItsMost)
{
    const struct {
        const char *texto;
        bool dentro;
    } casos[] = {
        {"1", true},   {"0,001", true}, {"0,0005", true},  {"999.999.999,999", true},
        {"2,5", true}, {"0", false},    {"0,0004", false}, {"-1", false},
        {"-", false},  {"", false},     {"abc", false},    {"1.000.000.000", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string("\"") + c.texto + "\"");
        EXPECT_EQ(Comanda::dominioQuantidade().le(QString(c.texto)).has_value(), c.dentro);
    }
    EXPECT_EQ(*Comanda::dominioQuantidade().le(QString("2,0005")), reais("2,001"));
    EXPECT_EQ(Comanda::dominioQuantidade().mensagem(Comanda::naComanda("7")),
              "Quantidade inválida na Comanda 7: a Quantidade deve ser maior que 0 e até 999.999.999,999. Nada foi "
              "gravado.");
    EXPECT_EQ(Comanda::dominioQuantidade("Largura").mensagem(Comanda::naComanda("")),
              "Largura inválida: a Largura deve ser maior que 0 e até 999.999.999,999. Nada foi gravado.");
}

// A fee below zero is the order's refusal whichever command brings it: the
// fee box's write and the customer's registry fee alike.
TEST(Quantias, AFeeBelowZeroIsRefusedByTheOrder)
{
    DebitoPedido::Estado e;
    e.existe = true;
    e.itens = reais("20");
    EXPECT_EQ(Comanda::recusaTaxa(e, "7", reais("-5")), Comanda::dominioTaxa().mensagem(Comanda::naComanda("7")));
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

// What the settlement and the cash row record adds up to what the payment
// charges, or nothing of it is recorded: lines short of it, change past
// them, a line below zero left out, whatever came before the write.
TEST(Quantias, TheLinesRecordedAddUpToWhatIsChargedOrNoneIs)
{
    const struct {
        const char *nome;
        Comanda::Pagamento p;
        const char *soma; // what the lines recorded would add up to
    } casos[] = {
        {"lines short", pagamento("20", "20", {{3, "15"}}), "15,00"},
        {"change past the lines", pagamento("20", "20", {{3, "20"}}, "5"), "15,00"},
        {"a card line below zero left out", pagamento("20", "20", {{3, "30"}, {1, "-10"}}), "30,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            Comanda::linhasGravadas(c.p);
            ADD_FAILURE() << "recorded";
        } catch (const Comanda::Recusa &r) {
            EXPECT_EQ(r.texto, QString("Os pagamentos gravados somariam R$ %1 e o Valor Recebido é R$ 20,00: confira "
                                       "os Tipos de Pagamento e os valores. Nada foi gravado.")
                                   .arg(c.soma));
        }
    }
}

// An amount in a line with no payment type is refused naming the line,
// wherever it stands and whatever the change: it would be charged and
// recorded under no type. A close that charges nothing records no line.
TEST(Quantias, AnAmountInALineWithNoPaymentTypeIsRefusedNamingTheLine)
{
    const struct {
        const char *nome;
        Comanda::Pagamento p;
        int linha;           // 0: taken
        const char *quantia; // the line's amount as the refusal shows it
    } casos[] = {
        {"card, then a line of no type", pagamento("30", "30", {{1, "20"}, {0, "10"}}), 2, "10,00"},
        {"no type, then cash", pagamento("30", "30", {{0, "10"}, {3, "20"}}), 1, "10,00"},
        {"a part, no type with change", pagamento("15", "30", {{3, "10"}, {0, "10"}}, "5"), 2, "10,00"},
        {"a cent of no type", pagamento("20,01", "30", {{3, "20"}, {0, "0,01"}}), 2, "0,01"},
        {"a line of no type left empty", pagamento("20", "30", {{3, "20"}, {0, "0"}}), 0, ""},
        {"nothing charged", pagamento("0", "0", {{0, "10"}}, "10"), 0, ""},
        {"no type in any line (no type made)", pagamento("30", "30", {{0, "30"}}), 0, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString recusa = Comanda::recusaPagamento(deve("30"), "7", c.p);
        if (c.linha == 0) {
            EXPECT_EQ(recusa, "");
            EXPECT_NO_THROW(Comanda::linhasGravadas(c.p));
            continue;
        }
        const QString n = QString::number(c.linha);
        EXPECT_EQ(recusa, "A linha " + n + " do pagamento tem R$ " + c.quantia +
                              " e nenhum Tipo de Pagamento na Comanda 7: escolha o Tipo de Pagamento da linha " + n +
                              " ou apague o seu valor. Nada foi gravado.");
        EXPECT_THROW(Comanda::sqlPagamento("1", c.p), Comanda::Recusa);
        EXPECT_THROW(Comanda::linhasGravadas(c.p), Comanda::Recusa);
    }
}

// Every amount a command of the order takes passes its range, whichever
// command gives it: the service of the totals' write and of a payment, the
// fee of the header's write (the customer's with his registry fee), a line
// of the forecast of payment.
TEST(Quantias, TheServiceTheHeadersFeeAndAForecastLineAreRefusedOutsideTheirRanges)
{
    const QString servico =
        "Serviço inválido na Comanda 7: o Serviço deve ser de 0,00 até R$ 9.999.999,99. Nada foi gravado.";
    DebitoPedido::Estado e;
    e.existe = true;
    e.itens = reais("20");
    Comanda::Valores v;
    for (const char *fora : {"-0,01", "10.000.000,00"}) {
        SCOPED_TRACE(fora);
        v.servico = reais(fora);
        try {
            Comanda::valores(e, "ComandaMovimentoDia", "1", "7", v);
            ADD_FAILURE() << "written";
        } catch (const Comanda::Recusa &r) {
            EXPECT_EQ(r.texto, servico);
        }
        Comanda::Pagamento p = pagamento("20", "20", {{1, "20"}});
        p.valorGarcom = reais(fora);
        EXPECT_EQ(Comanda::recusaPagamento(deve("20"), "7", p), servico);
    }
    v.servico = reais("2");
    EXPECT_NO_THROW(Comanda::valores(e, "ComandaMovimentoDia", "1", "7", v));
    Comanda::Pagamento p = pagamento("20", "20", {{1, "20"}});
    p.valorGarcom = reais("2");
    EXPECT_EQ(Comanda::recusaPagamento(deve("20"), "7", p), "");

    Comanda::Cabecalho c;
    c.cliente = "8";
    c.taxa = reais("-5");
    EXPECT_THROW(Comanda::sqlCabecalho("ComandaMovimentoDia", "1", c), Comanda::Recusa);
    c.taxa = reais("5");
    EXPECT_TRUE(Comanda::sqlCabecalho("ComandaMovimentoDia", "1", c).contains("VALORFRETE =  5"));

    std::array<Comanda::Previsao, 4> linhas{};
    linhas[1] = {1, reais("-10")};
    try {
        Comanda::sqlPrevisao("1", linhas);
        ADD_FAILURE() << "written";
    } catch (const Comanda::Recusa &r) {
        EXPECT_EQ(r.texto, "Valor da linha 2 do pagamento inválido: o Valor da linha 2 do pagamento deve ser de 0,00 "
                           "até R$ 9.999.999,99. Nada foi gravado.");
    }
    linhas[1] = {1, reais("10000000")};
    EXPECT_THROW(Comanda::sqlPrevisao("1", linhas), Comanda::Recusa);
    linhas[1] = {1, reais("10")};
    EXPECT_TRUE(Comanda::sqlPrevisao("1", linhas).contains("FormaPrev2Valor =  10"));
}

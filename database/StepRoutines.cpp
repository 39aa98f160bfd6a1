// The updater's support routines that schema steps call by name: the
// administrator's menu rights, the owner's rights flag, the default TEF forms,
// the customers' available credit, the payment types with a receive button at
// the point of sale, the resynchronisation of the key generators, and the
// engine's check of the amounts.
#include "database/StepRunner.h"

#include "database/DomainChecks.h"

#include "common/LmFMT.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Variant.h"

#include <QStringList>
#include <exception>
#include <vector>

namespace database {

namespace {

using platform::data::Connection;
using platform::data::Recordset;
using platform::vb::Variant;
using namespace platform::forms;

constexpr int hourglass = 11;

// ---- Menu rights of profile 3, the administrator's ------------------------------

// The menus of the older rights list, in the order their rows are inserted.
const QStringList olderMenus = {
    "0100", "0101", "0106", "0103", "0104", "0105", "0107", "0108", "0109", "0112", "0114", "0115",
    "0116", "0117", "0118", "0119", "0125", "0120", "0129", "0200", "0201", "0202", "0300", "0301",
    "0302", "0303", "0304", "0400", "0401", "0500", "0501", "0502", "0508", "0504", "0505", "0509",
    "0512", "0600", "0601", "0602", "0603", "0604", "0605", "0608", "0700", "0702", "0701", "0703",
    "0704", "0800", "0801", "0807", "0802", "0803", "0804", "0810", "0811", "0808", "0809", "0827",
    "0828", "0829", "0830", "0831", "0825", "0826", "0835", "0836", "0837", "0840", "0846", "0847",
    "0848", "0870", "0872", "0873", "0860", "0863", "1000", "1001", "1002", "1003", "1004", "1005",
    "1006", "1007", "1008", "1009", "1010", "1011",
};

// The menus of the newer rights list. It is not a superset of the older one:
// profile 3 loses the rights of the older list that it does not repeat.
const QStringList newerMenus = {
    "0100", "0101", "0102", "0108", "0109", "0110", "0112", "0114", "0115", "0116", "0117", "0120",
    "0130", "0135", "0145", "0150", "0140", "0155", "0160", "0165", "0170", "0175", "0180", "0200",
    "0205", "0209", "0212", "0300", "0301", "0302", "0303", "0304", "0307", "0309", "0350", "0352",
    "0354", "0356", "0358", "0360", "0362", "0400", "0401", "0403", "0500", "0501", "0502", "0508",
    "0504", "0505", "0510", "0511", "0513", "0514", "0512", "0520", "0525", "0600", "0601", "0602",
    "0603", "0604", "0605", "0608", "0700", "0702", "0701", "0703", "0706", "0708", "0710", "0712",
    "0714", "0717", "0719", "0740", "0741", "0742", "1000", "1005", "1010", "1015", "1030", "1035",
    "1020", "1025", "1027", "1065", "1070", "1075", "1080", "1085", "1040", "1045", "1050", "1055",
    "1060", "1400", "1405", "1410", "1415", "1420", "1425", "1430", "1435", "1100", "1105", "1110",
    "1115", "1120", "1125", "1130", "1135", "1140", "1200", "1205", "1210", "1215", "1225", "1220",
    "1230", "1235", "1245", "1250", "1255", "1300", "1340", "1345", "1350", "1355", "1360", "1365",
    "1370", "1375", "1310", "1315", "1320", "1305", "1325", "1330", "1335", "1900", "1905", "1910",
    "2000", "2001", "2002", "2003", "2004", "2005", "2006", "2007", "2008", "2009", "2010", "2011",
    "2050", "2055", "2060", "2100", "2105", "2110", "2115", "2120", "2125",
};

// Profile 3 ends with exactly one row per menu of the list, granting use and
// change; other profiles are not touched. A failing statement reaches the
// step, with the rows sent before it applied.
void grantProfile3(StepContext &c, const QStringList &menus)
{
    Connection &cn = c.connection();
    cn.Execute("     Delete FROM CadAcessMenu Where CodPerfil = 3");
    for (const QString &menu : menus)
        cn.Execute(" Insert into CadAcessMenu (AceId, UsuCodigo, AceSN, CODPERFIL, AceAltera) Values('" + menu +
                   "','QEL', 'S',3,'S')");
}

} // namespace

// ---- Customers' available credit --------------------------------------------------

// Cliente.ValorSaldo: the purchase limit less the unpaid, not cancelled
// receivable instalments; a customer with none keeps the whole limit. 0 stands
// for every customer (the only value the steps pass). A failure shows its box
// and ends the routine; the updates sent before it stay.
void updateReceivables(StepContext &c, qint32 customer)
{
    Connection &cn = c.connection();
    const QString onlyCustomer = "  Where idCliente = " + QString::number(customer);
    try {
        // A single customer's reset must not give the others their whole limit.
        cn.Execute(" Update Cliente Set ValorSaldo =LimiteCompra" + (customer > 0 ? onlyCustomer : QString()));
        QString sql = " Select E.LimiteCompra - Sum(D.ValorParcela) SaldoCliente, C.idCliente  "
                      "          From Conta     C,"
                      "               ContaDET  D, "
                      "               Cliente   E"
                      "         where C.CodConta  = D.CodConta"
                      "           And C.idCliente = E.idCliente"
                      "           And D.Paga      = 'N'"
                      "           And PR          = 'R'"
                      "           AND d.CANCELADA = 'N'";
        if (customer > 0)
            sql += "            And C.idCliente = " + QString::number(customer);
        sql += " Group by  C.idCliente, E.LimiteCompra ";
        bool any = false;
        for (Recordset rs(cn, sql); !rs.EOF_(); rs.MoveNext()) {
            any = true;
            cn.Execute(" Update Cliente Set ValorSaldo = " + LmFMT::ConverteSQL(rs("SaldoCliente"), "FL") +
                       "  Where idCliente = " + rs("IdCliente").text());
        }
        if (!any && customer != 0)
            cn.Execute(" Update Cliente Set ValorSaldo = LIMITECOMPRA " + onlyCustomer);
    } catch (const std::exception &) {
        c.message(" AtualizaContasReceber ", vbInformation);
    }
}

namespace {

// ---- Payment types with a receive button at the point of sale ---------------------

// Adds TipoPagamento.BotaoReceberPDV and sets it to 'S' on at most six
// markings of the active types shown at the terminal, in four passes over the
// types in description order: cash; debit and credit cards; vouchers and
// on-account; everything that is neither cash nor a card. A type that two
// passes match is marked and counted in each; one without a description is
// never marked. A failure shows its box and ends the routine; the marks made
// before it stay.
void stampPaymentTypes(StepContext &c)
{
    Connection &cn = c.connection();
    try {
        cn.Execute("Alter Table TipoPagamento add BotaoReceberPDV char(1) ");
        struct Type {
            QString key;
            Variant description;
        };
        std::vector<Type> types;
        for (Recordset rs(cn, QString("Select TipoPagamento, Descricao, ImprimeSegVia,IMPRIMECONTRAVALE from "
                                      "TipoPagamento Where Ativo = 'S' And MostrarFormaPDV = 'S'") +
                                  " order by Descricao ");
             !rs.EOF_(); rs.MoveNext())
            types.push_back({rs("TIPOPAGAMENTO").text(), rs("Descricao")});

        auto holds = [](const QString &text, const QStringList &words) {
            for (const QString &w : words)
                if (text.contains(w))
                    return true;
            return false;
        };
        const std::vector<std::function<bool(const QString &)>> passes = {
            [&](const QString &d) { return holds(d, {"DINHEIRO"}); },
            [&](const QString &d) { return holds(d, {"DEB", "CRED"}); },
            [&](const QString &d) { return holds(d, {"VALE", "MARCAR"}); },
            [&](const QString &d) { return !holds(d, {"DEB", "CRED", "DINHEIRO"}); },
        };
        int marks = 0;
        for (const auto &matches : passes) {
            for (size_t i = 0; i < types.size() && marks < 6; ++i) {
                if (types[i].description.isNull() || !matches(types[i].description.text().toUpper()))
                    continue;
                cn.Execute(QString("       Update  TipoPagamento Set BotaoReceberPDV = 'S' ") +
                           "  Where TipoPagamento = " + types[i].key);
                ++marks;
            }
        }
    } catch (const std::exception &) {
        c.message("Erro ao Carimbar a Forma de Pagamento", vbOKOnly);
    }
}

// ---- Key generators ----------------------------------------------------------------

// One generator set from its table: the label names it in the failure line;
// the read gives the highest key in the column alias.
struct Generator {
    const char *label;
    const char *select;
    const char *alias;
    const char *generator;
};

// Sets each generator to the highest key of its table (0 for an empty table),
// so that the next key generated is one above it. The first failure (a
// generator or table a step has not created yet) ends the routine with a line
// for support; the generators set before it keep their values and the calling
// step goes on.
void resynchroniseGenerators(StepContext &c)
{
    static const Generator generators[] = {
        {"GEN_ID_CaixaidCaixa caixa", "Select Max(idCaixa) MaxidCaixa From caixa", "MaxidCaixa",
         "GEN_ID_CaixaidCaixa"},
        {"GEN_ID_BaixaRecIdBaixa BaixaReceber", "Select Max(idBaixa) MaxidBaixa From BaixaReceber", "MaxidBaixa",
         "GEN_ID_BaixaRecIdBaixa"},
        {"GEN_ID_BxRPgidBaixaRec BaixaReceberPagDet", "Select Max(idBaixaRec) MaxRegistro From BaixaReceberPagDet",
         "MaxRegistro", "GEN_ID_BxRPgidBaixaRec"},
        {"GEN_ID_CXidCaixaDet CaixaPagDet", "Select Max(idCaixaDet) MaxRegistro From CaixaPagDet", "MaxRegistro",
         "GEN_ID_CXidCaixaDet"},
        {"Gen_ID_ComandaMovimento3 ComandaMovimento", "Select Max(idItemComanda) MaxComanda From ComandaMovimento",
         "MaxComanda", "Gen_ID_ComandaMovimento3"},
        {"GEN_ID_idVendaCance VendaCancelada", "Select Max(idVendaCance) UltimoCodigo From VendaCancelada",
         "UltimoCodigo", "GEN_ID_idVendaCance"},
        {"GEN_ID_ComandaPr Comanda", "Select Max(idComanda) MaxComanda From Comanda", "MaxComanda",
         "GEN_ID_ComandaPr"},
        // The daily lines' generator also feeds the closed lines' keys: it is
        // set to the higher of both tables' highest keys.
        {"GEN_ID_ComandaMovimentoDia COMANDAMOVIMENTODIA",
         "Select Max(IDITEMCOMANDA) MaxRegistro From COMANDAMOVIMENTODIA", "MaxRegistro", nullptr},
        // The daily order number, not a key.
        {"Tgen_GEN_ID_COMANDAMOVIMENTO4 COMANDAMOVIMENTODIA", "Select Max(ComandaDia) MaxRegistro From Comanda",
         "MaxRegistro", "GEN_ID_ComandaDia"},
    };

    Connection &cn = c.connection();
    c.setPointer(hourglass);
    QString label;
    try {
        for (const Generator &g : generators) {
            label = g.label;
            if (g.generator) {
                synchronizeGenerator(cn, g.select, g.alias, g.generator);
                continue;
            }
            Recordset day(cn, g.select);
            if (day.EOF_())
                continue;
            Variant highest = day(g.alias);
            Recordset closed(cn, "Select Max(IDITEMCOMANDA) MaxRegistro From ComandaMovimento");
            if (!closed.EOF_() && !closed("MaxRegistro").isNull() &&
                (highest.isNull() || closed("MaxRegistro").toLong() > highest.toLong()))
                highest = closed("MaxRegistro");
            cn.Execute(highest.isNull() ? QString("set GENERATOR GEN_ID_ComandaMovimentoDia TO 0")
                                        : "set GENERATOR GEN_ID_ComandaMovimentoDia TO " +
                                              QString::number(highest.toLong()));
        }
    } catch (const std::exception &) {
        c.addLine("Ligar para o Suporte: e passar a Mensagem : " + label);
        return;
    }
    c.setPointer(hourglass);
}

// ---- The default TEF forms -----------------------------------------------------------

// A failing insert (a form already there) reaches the step; the ones before
// it stay.
void createTefForms(StepContext &c)
{
    Connection &cn = c.connection();
    cn.Execute("Insert Into TefForma (icForma, Forma ) Values ( '0'     ,'Dinheiro')");
    cn.Execute("Insert Into TefForma (icForma, Forma ) Values ( '1'     ,'Cartão Crédito')");
    cn.Execute("Insert Into TefForma (icForma, Forma ) Values ( '2'     ,'Cartão Débito')");
}

} // namespace

void installStepRoutines()
{
    registerRoutine("AcertaGeradores", resynchroniseGenerators);
    registerRoutine("AtivaLiberaAcessoADM",
                    [](StepContext &c) { c.connection().Execute("Update CliDono Set LiberaAcessoADM = 'S' "); });
    registerRoutine("AtualizaContasReceber", [](StepContext &c) { updateReceivables(c, 0); });
    registerRoutine("CarimbaFormaPagamento", stampPaymentTypes);
    registerRoutine("ConfereDominios", [](StepContext &c) {
        for (const QString &linha : reconcileDomainChecks(c.connection()))
            c.addLine(linha);
    });
    registerRoutine("CriaFormasTef", createTefForms);
    // The constraints of steps 1216 and 1223, which the domains' checks
    // replace: each dropped where the database holds it.
    registerRoutine("RetiraFaixasDasColunas", [](StepContext &c) {
        Connection &cn = c.connection();
        QStringList nomes;
        for (Recordset rs(cn, "Select Trim(RDB$RELATION_NAME), Trim(RDB$CONSTRAINT_NAME) From RDB$RELATION_CONSTRAINTS "
                              "Where RDB$CONSTRAINT_TYPE = 'CHECK' And RDB$CONSTRAINT_NAME In ("
                              "'CK_EMD_QTDE', 'CK_EMD_CUSTOBRUTO', 'CK_EMD_PRECOCOMPRATOT', 'CK_EMD_ALIQICMS', "
                              "'CK_EMD_IPIPORCENTAGEM', 'CK_EMD_DESCONTOPORC', 'CK_EMD_VENDAATUAL', "
                              "'CK_EMD_VENDAATACADO', 'CK_EMD_VENDACDESCONTO', 'CK_EMD_DESCONTOVALOR', "
                              "'CK_EM_TOTALMOVIMENTO', 'CK_PCI_QTDE', 'CK_PCI_VALORUNITARIO', 'CK_PCI_SUBTOTAL', "
                              "'CK_PC_VLTOTAL', 'CK_PCF_VLTOTAL', 'CK_CT_VALORTOTAL', 'CK_CTD_VALORPARCELA', "
                              "'CK_CTD_VALORJUROS', 'CK_CTD_VALORDESC', 'CK_CTD_VALORPAGO', 'CK_CTD_PORCJUROS')");
             !rs.EOF_(); rs.MoveNext())
            nomes << "Alter Table " + rs.value(0).text() + " Drop Constraint " + rs.value(1).text();
        for (const QString &sql : nomes)
            cn.Execute(sql);
    });
    registerRoutine("LiberaAcessoPerfil3", [](StepContext &c) { grantProfile3(c, olderMenus); });
    registerRoutine("LiberaAcessoPerfil3Novo", [](StepContext &c) { grantProfile3(c, newerMenus); });
}

} // namespace database

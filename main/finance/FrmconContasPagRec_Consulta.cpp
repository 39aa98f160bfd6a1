// The listing statement of the accounts list, shared by the grid, the batch
// settlement and the reports: built from fixed fragments; codes and list data
// enter as numbers, typed text only as bound values, the period as dates.
#include "main/finance/FrmconContasPagRec.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

namespace {

// A code box as a number: " 7". A text that is no number is refused naming
// the box before it reaches the statement.
QString numero(forms::TextBox *caixa)
{
    return LmDAO::FiltroNumero(caixa, caixa->Text());
}

// A period bound: the box's date alone, compared with DATE columns. A text
// that is no date (a blank end too) is refused naming the box.
QString dia(forms::TextBox *caixa)
{
    // The text ends up between quotes in the statement, so gFormatoData has to be a date form the
    // database reads.
    return vb::formatDate(LmDAO::FiltroData(caixa, caixa->Text()), gFormatoData);
}

} // namespace

// Works by appending text to c.sql through small lambdas that share the locals by reference. Each
// filter lambda adds nothing when its box is blank and otherwise a clause starting with "And", so
// it can only be called after a Where with a first condition. The order of the calls is the order
// of the text and of the bound values. A refused box leaves by exception, so callers need a try
// around it.
FrmconContasPagRec::Consulta FrmconContasPagRec::MontaConsulta()
{
    Consulta c;
    QString &s = c.sql;
    const QString P = Tipoconta;
    // Index 0 and no selection (-1) both mean no company filter. The whole text of an entry has to
    // be a number: toInt gives 0 for anything else, and the filter would then look for company 0.
    const QString empresa = cbEmpresa->ListIndex() >= 1 ? QString::number(cbEmpresa->Text().toInt()) : QString();
    const QString prov = cboProv->ListIndex() == 1 ? QStringLiteral("S")
                         : cboProv->ListIndex() == 2 ? QStringLiteral("N")
                                                     : QString();
    // An empty paga means no filter on payment. Option 1 gives paid and not cancelled, option 2
    // open and not cancelled, option 3 cancelled whether paid or not; with none of the three, all
    // that are not cancelled.
    QString paga, cancelada = QStringLiteral("N");
    if (optConsultar[1]->Value())
        paga = QStringLiteral("S");
    else if (optConsultar[2]->Value())
        paga = QStringLiteral("N");
    else if (optConsultar[3]->Value())
        cancelada = QStringLiteral("S");
    // The start box alone decides whether there is a period: when it is empty the end box is
    // ignored, and when it is filled a blank end is refused by dia.
    const bool temPeriodo = !txtDataDe->Text().isEmpty();
    const QString de = temPeriodo ? dia(txtDataDe) : QString();
    const QString ate = temPeriodo ? dia(txtDataAte) : QString();

    // A scalar subselect, so an account without a current account still gets its row, with a null
    // bank. It refers to C.idContaMov of the enclosing select, which therefore has to name Conta
    // as C.
    const QString S = QStringLiteral("        (Select B.Nome From Banco B, Agencia A, ContaMovimento C1 "
                                     "              Where B.idBanco = A.idBanco And A.idAgencia = C1.idAgencia "
                                     "                And C1.idContaMov = C.idContaMov ) as Banco,");
    const auto K = [&] {
        if (!txtCodigoConta->Text().isEmpty())
            s += "    And c.CodConta    = " + numero(txtCodigoConta);
    };
    const auto G = [&] {
        if (!txtCodigo2->Text().trimmed().isEmpty())
            s += "    And c.idContaGrupo    = " + numero(txtCodigo2);
    };
    // Both ends are included: from the 1st to the 31st takes instalments due on the 1st and on the
    // 31st.
    const auto T = [&] {
        if (temPeriodo)
            s += "  And D.DataVcto >= '" + de + "'" + "  And D.DataVcto <= '" + ate + "'";
    };
    // pagaE must end with the opening quote, since only the closing one is added here. With option
    // 2, U gives D.Paga = 'N' followed by D.Cancelada = 'N'.
    const auto status = [&](const QString &pagaE) {
        if (cancelada == "S") {
            // Returns before the payment filter, so cancelled instalments are listed whatever
            // their D.Paga.
            s += "    And D.Cancelada = 'S'";
            return;
        }
        if (!paga.isEmpty())
            s += pagaE + paga + "'";
        s += "    And D.Cancelada = '" + cancelada + "'";
    };
    const auto U = [&] { status(QStringLiteral("    And D.Paga            = '")); };
    const auto V = [&] {
        if (!prov.isEmpty())
            s += "    And D.Provisionado            = '" + prov + "'";
        if (!txtContaMovimento->Text().isEmpty())
            s += "    And C.idContaMov           = " + numero(txtContaMovimento);
    };
    // The typed texts are bound here, in the order description, first document, second document.
    // Each call appends its values to c.valores again, so a statement that holds these clauses
    // twice must call W twice, at the places where the clauses stand.
    const auto W = [&] {
        if (!txtDesc->Text().trimmed().isEmpty())
            s += "    And  " + LmDAO::FiltroTexto(txtDesc, "C.Descricao", "Conta", "Descricao",
                                                  txtDesc->Text().trimmed(), LmDAO::Comparacao::Contem, c.valores);
        if (!empresa.isEmpty())
            s += "    And  C.Empresa   = " + empresa;
        // Trimming serves only the blank test; the document goes to FiltroTexto as typed, while
        // the description above is passed trimmed.
        if (!txtDoc1->Text().trimmed().isEmpty())
            s += "    And  " + LmDAO::FiltroTexto(txtDoc1, "D.Documento", "ContaDet", "Documento", txtDoc1->Text(),
                                                  LmDAO::Comparacao::Igual, c.valores);
        if (!txtDoc2->Text().trimmed().isEmpty())
            s += "    And  " + LmDAO::FiltroTexto(txtDoc2, "D.Documento2", "ContaDet", "Documento2", txtDoc2->Text(),
                                                  LmDAO::Comparacao::Igual, c.valores);
    };
    const auto plano = [&] {
        if (!txtCodigoPlano1->Text().trimmed().isEmpty())
            s += "    And F.idConta    = " + numero(txtCodigoPlano1);
    };
    // F stands for a different table in each statement. This clause fits where F is Fornecedor, as
    // cliente fits Cliente and plano fits PlanoConta.
    const auto fornecedor = [&] {
        if (!txtCodigoFornecedor1->Text().trimmed().isEmpty())
            s += "    And F.idFornecedor    = " + numero(txtCodigoFornecedor1);
    };
    const auto cliente = [&] {
        if (!txtCodigo5->Text().trimmed().isEmpty())
            s += "    And F.IDCliente    = " + numero(txtCodigo5);
    };
    // Stops before the From, which the caller adds with PlanoConta as F. Its fifteen columns must
    // keep the number and order of the supplier select, because the two are joined by a Union.
    const auto selecaoPlano = [&] {
        s += " Select C.CodConta,  D.CodContaDet, D.DataVcto, F.Conta as NomeRazao, c.Descricao as Nome, "
             "D.Documento,D.Documento2, D.Parcela, D.ValorParcela,";
        s += S;
        s += "        (Select C1.NumContaCor From ContaMovimento C1 Where C1.idContaMov = C.idContaMov ) as "
             "ContaCorrente,"
             "        D.Paga, D.Provisionado,"
             "        (Select Grupo From ContaGrupo Where idContaGrupo = C.idContaGrupo) as Grupo,D.Cancelada ";
    };

    // Tested first, so this choice wins over chkTodos and optFornecedor. It returns order lines,
    // with other columns than the instalment selects below.
    if (optProdComanda->Value()) {
        // Products sold on the orders of the matching accounts; the period is
        // the accounts' registration date.
        const auto Q = [&] {
            // A subquery of order numbers. Inside it C is Conta and hides the outer C, which is
            // Comanda, so the shared filter lambdas apply to the account. Being used with In, an
            // order with three matching instalments is still matched once.
            s += " Select c.IdComanda "
                 "   From Conta      C,"
                 "        ContaDet   D,";
            s += P == "R" ? "        Cliente F " : "        Fornecedor F ";
            s += "  Where C.CodConta        = D.CodConta";
            s += P == "R" ? "    And C.IDCliente    = F.IDCliente " : "    And C.idFornecedor    = F.idFornecedor ";
            s += "    And C.PR            = '" + P + "'";
            cliente();
            fornecedor();
            G();
            if (temPeriodo)
                s += "  And C.DATACADASTRO >= '" + de + "'" + "  And C.DATACADASTRO <= '" + ate + "'";
            status(QStringLiteral("    And  D.Paga            = '"));
            // An instalment with a null Provisionado counts as 'N' here.
            if (!prov.isEmpty())
                s += "    And  Coalesce(D.Provisionado,'N')            = '" + prov + "'";
            if (!txtContaMovimento->Text().isEmpty())
                s += "    And d.idContaMov           = " + numero(txtContaMovimento);
            s += " and C.PR = '" + P + "'";
            W();
        };
        // Closed lines, then the open day's: the same select on each table.
        const auto linhas = [&](const char *tabela) {
            // M is whichever table is passed in, so both tables need the columns read through M.
            // The name is appended as it stands and must stay a fixed literal.
            s += " Select C.ComandaDia IDCOMANDA,"
                 "           T.Barra,"
                 "           P.Descricao,"
                 "           M.Quantidade,"
                 "           M.ValorUnitario,"
                 "           M.Quantidade * M.ValorUnitario TOTAL,"
                 "           C.DATAABERTURA DataCompra ,"
                 "           e.CLIENTE,"
                 "           (Select U.QTDecimal From Unidade U"
                 "             Where U.idunidade = T.idUnidade) QTDecimal,"
                 "           E.idCliente"
                 "       From Comanda          C,"
                 "            ";
            s += QLatin1String(tabela);
            s += " M,"
                 "            ProdutoEstoque   T,"
                 "            Produto          P,"
                 "            Conta            S,"
                 "            Cliente          E"
                 "       Where C.idComanda     = M.idComanda"
                 "         And M.IdItemProduto = T.IdItemProduto"
                 "         And P.idProduto     = T.idProduto"
                 "         And C.IDCOMANDA     = S.IDCOMANDA"
                 "         And C.idCliente     = E.idcliente"
                 "         And c.Cancelado     = 'N'"
                 "         And s.PR            = '" +
                 P +
                 "'"
                 "         And C.IdComanda in (";
            Q();
            s += ")";
        };
        // Each call runs Q, and so W, once more: a description filter is bound once for each half,
        // matching its two places in the text. Union all keeps equal lines apart, so two identical
        // sales both count.
        linhas("ComandaMovimento");
        s += " Union all ";
        linhas("ComandaMovimentoDia");
    } else if (chkTodos->Value() == 1) {
        // Accounts with a supplier come from this half and accounts with a plan entry from the
        // second; the inner joins do the sorting. Every filter except the supplier and plan codes
        // has to be called in both halves, or one of them would list more than was asked.
        s += "     Select c.CodConta, D.CodContaDet, D.DataVcto, F.NomeRazao , c.Descricao as Nome, D.Documento, "
             "D.Documento2, D.Parcela, D.ValorParcela,";
        s += S;
        s += "        (Select C1.NumContaCor From ContaMovimento C1 Where C1.idContaMov = C.idContaMov ) as "
             "ContaCorrente , "
             "        D.Paga, D.Provisionado,"
             "        (Select Grupo From ContaGrupo Where idContaGrupo = C.idContaGrupo) as Grupo ,D.Cancelada";
        s += "   From Conta      C,"
             "        ContaDet   D,"
             "        Fornecedor F "
             "  Where C.CodConta        = D.CodConta"
             "    And C.idFornecedor    = F.idFornecedor "
             "    And C.PR            = '" +
             P + "'";
        K();
        fornecedor();
        G();
        T();
        U();
        V();
        W();
        s += " Union ALL ";
        selecaoPlano();
        s += "   From Conta      C,"
             "        ContaDet   D,"
             "        PlanoConta F"
             "  Where C.CodConta        = D.CodConta"
             "    And C.idPlano         = F.idConta"
             "    And C.PR            = '" +
             P + "'";
        K();
        plano();
        G();
        T();
        U();
        V();
        W();
        // Sorted by position (due date, name, description), since the name comes from a different
        // column in each half. Inserting a column before the fifth changes the sort.
        s += " Order by 3,4,5";
    } else if (optFornecedor->Value() || Tipoconta == "R") {
        // Receivables come here even when optFornecedor is off. The client's name is given the
        // alias NomeRazao, so readers find the same column in both modes.
        const bool r = Tipoconta == "R";
        s += r ? "     Select c.CodConta, D.CodContaDet, D.DataVcto, F.Cliente as NomeRazao , c.Descricao as Nome, "
                 "D.Documento,D.Documento2,D.Parcela, D.ValorParcela,"
               : "     Select c.CodConta, D.CodContaDet, D.DataVcto, F.NomeRazao , c.Descricao as Nome, "
                 "D.Documento,D.Documento2,D.Parcela, D.ValorParcela,";
        s += S;
        s += "        (Select C1.NumContaCor From ContaMovimento C1 Where C1.idContaMov = C.idContaMov ) as "
             "ContaCorrente , "
             "        D.Paga, D.Provisionado, "
             "        (Select Grupo From ContaGrupo Where idContaGrupo = C.idContaGrupo) as Grupo ,D.Cancelada";
        s += "   From Conta      C,"
             "        ContaDet   D,";
        s += r ? "        Cliente F " : "        Fornecedor F ";
        s += "  Where C.CodConta        = D.CodConta";
        K();
        s += r ? "    And C.IDCliente    = F.IDCliente " : "    And C.idFornecedor    = F.idFornecedor ";
        s += "    And C.PR            = '" + P + "'";
        // F is only one of the two tables, so only the box of the current mode may be filled:
        // txtCodigo5 for "R", txtCodigoFornecedor1 otherwise.
        cliente();
        fornecedor();
        G();
        T();
        U();
        V();
        s += " and C.PR = '" + P + "'";
        W();
        s += r ? " Order by D.DataVcto, F.Cliente" : " Order by D.DataVcto, F.NomeRazao ";
    } else {
        // What remains is the payable list by plan entry: the name column shows the plan's Conta,
        // and accounts without a matching idPlano drop out through the join.
        selecaoPlano();
        s += "   From Conta      C,"
             "        ContaDet   D,"
             "        PlanoConta F "
             "  Where C.CodConta        = D.CodConta"
             "    And C.idPlano         = F.idConta";
        K();
        s += "    And C.PR              = '" + P + "'";
        plano();
        G();
        T();
        U();
        V();
        W();
        s += " Order by D.DataVcto,  F.Conta";
    }
    return c;
}

// None is returned only from the catch, after the message was shown, so a caller can simply stop
// without telling the user again.
std::optional<platform::report::ReportData> FrmconContasPagRec::PreencheRecordset()
{
    try {
        // Built inside the try, so that a refused box is reported the same way as a failed query.
        const Consulta c = MontaConsulta();
        // sql and valores have to come from the same MontaConsulta call, as the values are matched
        // to their places by order.
        data::Recordset rs(gConexao, c.sql, c.valores);
        return platform::report::ReportData::fromRecordset(std::move(rs));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("PreencheRecordset"));
        forms::Screen::setMousePointer(forms::vbDefault);
        return std::nullopt;
    }
}

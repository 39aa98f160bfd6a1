/*
 * Builds a text summary of the money received between two payment dates and shows it on the report
 * preview. The print button drives two steps in order: EscreveResumo runs the statement from
 * MontaSql and writes the finished lines to the file named by Arquivo, and MostraResumo reads that
 * file back, hands it to the preview and deletes it. The second step runs only when the first
 * returns true. The statement repeats sale lines and settlements once per payment line, so the
 * totals rely on its key columns and its sort order.
 */
#include "main/cash/FrmRelFechamentoDia.h"

#include "common/Globals.h"
#include "common/ImprimeRelatorio.h"
#include "common/LmDate.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "platform/data/Recordset.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>

using platform::vb::Decimal;

namespace {

const QString kRegua = QString(49, QLatin1Char('-'));

// A null or empty column reads as empty text, so callers can trim and compare without a test of
// their own.
QString textoDia(const vb::Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.text(); }
// A null or empty amount counts as zero and so leaves the totals unchanged.
Decimal valor(const vb::Variant &v) { return v.isNull() || v.isEmpty() ? Decimal() : v.toDecimal(); }
// Two decimals and no thousands separator: 1234.5 is asked for as 1234.50, which keeps the printed
// columns narrow.
QString numero(const Decimal &d) { return vb::formatNumber(d, QStringLiteral("###0.00")); }

// The administrator's login, ADM, has no user row: its settlements carry the
// code -1. The headers name it by its login.
QString nomeDoCaixa(const QString &codigo) { return codigo == QStringLiteral("-1") ? QStringLiteral("ADM") : codigo; }

// The register list's first item: every register.
const QString kTodos = QStringLiteral("Todos");

// Payment dates are days: the bounds are the boxes' days, written as the
// statement's date-and-time format without the time (Firebird refuses a time
// in a text compared with a day).
QString dia(const QString &caixa)
{
    // The time is set to midnight before formatting, so whatever time the typed text carries never
    // reaches the statement.
    return vb::formatDate(QDateTime(vb::CDate(vb::Variant(caixa)).date(), QTime(0, 0)), gFormatoData);
}

} // namespace

FrmRelFechamentoDia::FrmRelFechamentoDia(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void FrmRelFechamentoDia::createControls()
{
    setCaption(QStringLiteral("Relatório Fechamento do Dia"));
    setTag(QStringLiteral("W5085H2820"));
    // Form_KeyPress depends on this: with key preview on, the form sees each keystroke before the
    // focused control does.
    setKeyPreview(true);
    auto *coluna = new QVBoxLayout(this);
    auto *datas = new QGridLayout;
    datas->addWidget(Label1.create(QStringLiteral("Data")), 0, 0, 1, 4);
    int col = 0;
    for (auto *par : {&txtDataDe, &txtDataAte}) {
        // Date boxes as the other report screens' are: a date typed over the
        // one shown takes its slashes from the keystroke filter.
        forms::TextBox *t = par->createTagged(QStringLiteral("C(DT008DD/MM/YYYY)"));
        t->setAlignment(Qt::AlignCenter);
        t->setMaxLength(11);
        t->setWidestValue(QStringLiteral("99/99/9999")); // a date, dd/mm/yyyy
        datas->addWidget(t, 1, col);
        // The boxes take columns 0 and 2, which leaves 1 and 3 for their scroll bars.
        col += 2;
    }
    for (auto *barra : {&VsDe, &VsAte}) {
        forms::VScrollBar *b = barra->create();
        // The minimum lies above the maximum, so the value falls from 1 to -1 as the bar moves
        // down, with 0 between them.
        b->setMin(1);
        b->setMax(-1);
    }
    datas->addWidget(VsDe, 1, 1);
    datas->addWidget(VsAte, 1, 3);
    datas->addWidget(lblCaixa.create(QStringLiteral("Caixa ")), 2, 0, 1, 4);
    datas->addWidget(cboCaixa.create(forms::ComboBox::DropdownList), 3, 0, 1, 4);
    coluna->addLayout(datas);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BuImprimir.create(QStringLiteral("     &Imprimir")));
    botoes->addWidget(BuSair.create(QStringLiteral("     &Cancelar")));
    coluna->addLayout(botoes);

    // Each handler names its own bar and box as a pair; swapping them would make one bar act on
    // the other date.
    VsDe->onChange([this] { LmDate::ConsisteDataCheck(VsDe, txtDataDe); });
    VsAte->onChange([this] { LmDate::ConsisteDataCheck(VsAte, txtDataAte); });
    LmDate::SetasDoSpinner(VsDe, txtDataDe);
    LmDate::SetasDoSpinner(VsAte, txtDataAte);
    BuImprimir->onClick(this, &FrmRelFechamentoDia::BuImprimir_Click);
    BuSair->onClick(this, &FrmRelFechamentoDia::BuSair_Click);
}

void FrmRelFechamentoDia::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    const QString hoje = vb::formatDate(platform::os::clock().now(), QStringLiteral("dd/mm/yyyy"));
    // Both ends start at today, so printing without touching the dates covers a single day.
    txtDataDe->setText(hoje);
    txtDataAte->setText(hoje);
    try {
        PreencheComboCaixa();
    } catch (const std::exception &e) {
        // A failed load of the register list is reported but does not stop the form from opening;
        // the lines below still centre it and restore the pointer.
        LmError::MostraErro(e, QString(), QStringLiteral("FrmRelFechamentoDia(Form_Load)"));
    }
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmRelFechamentoDia::Form_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        // Zero cancels the keystroke, so Enter reaches neither the format filter nor the focused
        // control.
        KeyAscii = 0;
        return;
    }
    if (forms::Control *ativo = ActiveControl())
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
}

void FrmRelFechamentoDia::PreencheComboCaixa()
{
    // The shop's registers, as the cash report lists them; this computer's
    // register chosen, where the list has it.
    const data::Recordset rs(gConexao, QStringLiteral("Select QuantCaixa From CliDono "));
    const qint64 n = rs.EOF_() || rs("QuantCaixa").isNull() ? 0 : rs("QuantCaixa").toLong();
    cboCaixa->Clear();
    cboCaixa->AddItem(kTodos);
    for (qint64 i = 1; i <= n; ++i)
        cboCaixa->AddItem(QString::number(i));
    cboCaixa->setListIndex(gCaixa >= 1 && gCaixa <= n ? int(gCaixa) : 0);
}

// Writing, reading and deleting all take the path from here, so the three cannot drift apart.
QString FrmRelFechamentoDia::Arquivo() { return vb::App::resolve(QStringLiteral("rpt\\RelFeDia.txt")); }

// Joins two selects with the same columns in the same order. The first gives one row per sale line
// and payment line, the second one row per payment line for orders that hold a line in parts. The
// emPartes test, negated in the first and plain in the second, keeps an order out of both at once.
QString FrmRelFechamentoDia::MontaSql(const QString &dataDe, const QString &dataAte, const QString &caixa)
{
    // Both ends are included, so the same day twice selects that day, and a start after the end
    // selects nothing.
    QString periodo = "     And B.DataPagto >=  '" + dia(dataDe) + "'" + "     AND B.DataPagto <=  '" + dia(dataAte) + "'";
    // A settlement belongs to the register of its cash row.
    bool numero = false;
    // Only text that converts to a whole number adds the register condition; "" leaves every
    // register in. The local flag hides the numero formatting helper inside this method.
    const int registro = caixa.toInt(&numero);
    if (numero)
        periodo += "     And Exists (Select 1 From Caixa X Where X.idBaixa = B.idBaixa And X.Caixa = " +
                   QString::number(registro) + ")";
    // An order without a sales group is listed under a group of its own. A
    // line is listed once per payment line of its order's settlements; the
    // key columns at the end let the totals count each line and each
    // settlement once. A line is worth what it was sold for (its subtotal).
    // Within an order the lines come by line and payment type, the same at
    // every run. An order holding a line in parts (a pizza in halves or
    // thirds, an item with or without) is listed by its settlements alone:
    // they hold all of its lines, which listed too would count its sale twice.
    const QString emPartes = QStringLiteral("Exists (Select 1 From ComandaMovimento Q"
                                            "                 Where Q.idComanda = C.idComanda"
                                            "                   And Q.Meia In ('S', 'C'))");
    // Servico is 'N' in the first select, because Meia is filtered to 'N', and 'S' in the second;
    // EscreveResumo tells the two row kinds apart by it. Union All keeps identical rows, such as
    // two payment lines of one type. The final order goes by column position: group, order number,
    // item, payment type. A column inserted before any of these would silently change the sort.
    return QStringLiteral("    Select M.Meia as Servico,"
                          "     M.Normal,  "
                          "     C.ComandaDia,"
                          "     M.Quantidade,"
                          "     P.Descricao    as Produto, "
                          "     B.ValorCobrado , "
                          "     T.Descricao  as TipoPagamento, "
                          "     Coalesce(G.Descricao, 'Sem Grupo') as Descricao, "
                          "     C.Total as TotalComanda,"
                          "     B.UsuCodigoRec as Caixa, "
                          "     M.SubTotal as ValorCobradoProd, "
                          "     M.IdItemComanda as idItem, "
                          "     M.Extorno as Estorno, "
                          "     B.idBaixa "
                          "    From Comanda            C"
                          "         Left Join GrupoVendas G On G.idGrupoVenda = C.idGrupoVenda,"
                          "         ComandaMovimento   M,"
                          "         ProdutoEstoque     E,"
                          "         BaixaReceber       B,"
                          "         BaixaReceberPagDet D,"
                          "         TipoPagamento      T,"
                          "         Produto                   P"
                          "   Where C.idComanda     = M.idComanda"
                          "     And M.idItemProduto = E.idItemProduto "
                          "     And C.idComanda     = B.idComanda"
                          "     And B.idBaixa       = D.idBaixa"
                          "     And E.idProduto     = P.idProduto"
                          "     And D.TipoPagamento = T.TipoPagamento"
                          "     And M.Normal = 'N'    "
                          "     And M.Meia = 'N'    "
                          "     And Not ") +
           emPartes + periodo +
           QStringLiteral("     And B.ValorCobrado >0 "
                          "  Union  All"
                          "  Select   'S' as Servico,"
                          "           '' as Normal,  "
                          "           C.ComandaDia,"
                          "           0 as Quantidade,"
                          "           '' as Produto, "
                          "           B.ValorCobrado , "
                          "           T.Descricao  as TipoPagamento, "
                          "           Coalesce(G.Descricao, 'Sem Grupo') as Descricao, "
                          "           C.Total as TotalComanda,"
                          "           B.UsuCodigoRec as Caixa, "
                          "           0 as ValorCobradoProd, "
                          "           0 as idItem, "
                          "           'N' as Estorno, "
                          "           B.idBaixa "
                          "    From Comanda            C"
                          "         Left Join GrupoVendas G On G.idGrupoVenda = C.idGrupoVenda,"
                          "         BaixaReceber       B,"
                          "         BaixaReceberPagDet D,"
                          "         TipoPagamento      T "
                          "   Where C.idComanda     = B.idComanda"
                          "     And B.idBaixa       = D.idBaixa"
                          "     And D.TipoPagamento = T.TipoPagamento") +
           periodo +
           QStringLiteral("    And B.ValorCobrado >0"
                          "    And  ") +
           emPartes + QStringLiteral(" Order by 8, 3  , 12, 7");
}

void FrmRelFechamentoDia::BuImprimir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // A false result has already shown its own message, so the preview is skipped without another
    // one.
    if (EscreveResumo())
        MostraResumo();
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Copies all rows into memory first, then builds the whole text, because closing a group needs a
// look at the following row.
bool FrmRelFechamentoDia::EscreveResumo()
{
    // One row of the statement. push_back below fills it by position, so the order of these fields
    // must match the order of the values there.
    struct Linha {
        bool servico;
        QString comanda, produto, pagamento, grupo, caixa;
        Decimal cobrado, total, produtoValor;
        // Keys used to count each sale line and each settlement once; item is 0 on settlement
        // rows, which are counted by baixa instead.
        qint64 item, baixa;
        bool estorno;
    };
    std::vector<Linha> linhas;
    try {
        QString caixa;
        if (cboCaixa->ListIndex() > 0)
            caixa = cboCaixa->Text().trimmed();
        // The date conversion in MontaSql also runs inside this try, so an error it throws ends in
        // the same message box as a failed query.
        data::Recordset rs(gConexao, MontaSql(txtDataDe->Text(), txtDataAte->Text(), caixa));
        for (; !rs.EOF_(); rs.MoveNext())
            linhas.push_back({textoDia(rs("Servico")).trimmed() == "S", textoDia(rs("ComandaDia")), textoDia(rs("Produto")),
                              textoDia(rs("TipoPagamento")), textoDia(rs("Descricao")), textoDia(rs("Caixa")),
                              valor(rs("ValorCobrado")), valor(rs("TotalComanda")), valor(rs("ValorCobradoProd")),
                              rs("idItem").isNull() ? 0 : rs("idItem").toLong(), rs("idBaixa").toLong(),
                              textoDia(rs("Estorno")).trimmed() == "S"});
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("Preenche Recordset"));
        return false;
    }
    // Leaving here also protects the calls to front() below, which need at least one row.
    if (linhas.empty()) {
        forms::MsgBox(QStringLiteral("Nenhuma Operação Encontrada"), forms::vbOKOnly);
        return false;
    }

    QStringList saida{QStringLiteral("Resumo de Fechamento"), QString()};
    try {
        const auto dataTexto = [](const QString &t) { return vb::formatDate(vb::CDate(vb::Variant(t)), "dd/mm/yyyy"); };
        saida << "De:" + dataTexto(txtDataDe->Text()) + QStringLiteral(" Até ") + dataTexto(txtDataAte->Text());
        saida << kRegua;
        Decimal totalGrupo, totalGeral;
        QString caixaAtual = linhas.front().caixa, grupoAtual = linhas.front().grupo;
        bool cabecalhoCaixa = true, cabecalhoGrupo = true;
        // These sets last for the whole report and are not cleared between groups, so a repeated
        // key adds nothing to any later total either.
        QSet<qint64> itensContados, baixasContadas;
        for (size_t i = 0; i < linhas.size(); ++i) {
            const Linha &l = linhas[i];
            if (cabecalhoCaixa) {
                saida << "Operador Caixa : " + nomeDoCaixa(caixaAtual);
                cabecalhoCaixa = false;
            }
            if (cabecalhoGrupo) {
                saida << kRegua << QStringLiteral("Grupo Serviço: ") + grupoAtual << kRegua;
                cabecalhoGrupo = false;
            }
            // Stays zero for a row that is listed but must not be counted again.
            Decimal conta;
            if (l.servico) {
                // "Vista" marks a settlement equal to the order's total, "Sinal" any other amount:
                // for an order of 80.00, 80.00 prints "Vista" and 30.00 prints "Sinal".
                saida << l.comanda.left(7).leftJustified(9) + (l.cobrado == l.total ? "Vista" : "Sinal") + "  " +
                             numero(l.cobrado).leftJustified(8) + "  " + l.pagamento.left(10).leftJustified(12);
                // Each row carries the settlement's full amount, not the share of its payment
                // line. A settlement of 50.00 paid in two ways prints 50.00 twice and adds 50.00
                // once.
                if (!baixasContadas.contains(l.baixa)) {
                    baixasContadas.insert(l.baixa);
                    conta = l.cobrado;
                }
            } else {
                // The name is cut to 24 characters and padded to 25, and the value is
                // right-aligned in 7, so amounts below 10000.00 line up.
                saida << l.produto.left(24).leftJustified(25) + numero(l.produtoValor).rightJustified(7) + "  " +
                             l.pagamento.left(10);
                // A line flagged as Estorno is printed but never added. Others count at their
                // first row only: an item of 30.00 with two payment lines shows twice and adds
                // 30.00.
                if (!l.estorno && !itensContados.contains(l.item)) {
                    itensContados.insert(l.item);
                    conta = l.produtoValor;
                }
            }
            totalGrupo += conta;
            totalGeral += conta;
            if (i + 1 < linhas.size()) {
                const Linha &proxima = linhas[i + 1];
                // The group closes while its last row is current, before the name changes. Rows of
                // 10.00 and 20.00 in one group, then 5.00 in the next, print 30.00, restart from
                // zero, and end with 5.00 and a general total of 35.00.
                if (proxima.grupo != grupoAtual) {
                    saida << "     Total Grupo 2        " + numero(totalGrupo);
                    grupoAtual = proxima.grupo;
                    cabecalhoGrupo = true;
                    totalGrupo = Decimal();
                }
                // A change of operator only asks for a new heading. It does not close the group,
                // whose total therefore runs across operators, and as the rows are not sorted by
                // operator the same heading can come up again.
                if (proxima.caixa != caixaAtual) {
                    caixaAtual = proxima.caixa;
                    cabecalhoCaixa = true;
                }
            } else {
                // The last row has no successor to trigger the change above, so its group is
                // closed here.
                saida << "     Total Grupo1         " + numero(totalGrupo);
            }
        }
        saida << kRegua << "     Total Geral " + numero(totalGeral) << kRegua;
        for (int i = 0; i < 8; ++i)
            saida << QStringLiteral(" ");
        // The file is written in one go after all the text is ready, so an error while building it
        // writes nothing.
        vb::writeLines(Arquivo(), saida);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("FrmRelFechamentoDia(Imprimindo)"));
        return false;
    }
    return true;
}

bool FrmRelFechamentoDia::MostraResumo()
{
    Relatorio::Pedido pedido;
    pedido.arquivo = QStringLiteral("RelFechamentoDia.rpt");
    // The rows come from a function that reads the file when it is called, so the file must stay
    // in place until then. It captures nothing, since Arquivo is static.
    pedido.dados = [] {
        platform::report::ReportData dados;
        // One field per row: each text line travels whole, and its column spacing is already part
        // of the text.
        dados.fields = {QStringLiteral("Linha")};
        QStringList linhas = vb::readLines(Arquivo());
        // The blank lines that fed the paper past the printer's tear bar.
        while (!linhas.isEmpty() && linhas.back().trimmed().isEmpty())
            linhas.removeLast();
        for (const QString &linha : linhas)
            dados.rows.push_back({vb::Variant(linha)});
        return Relatorio::Dados(std::move(dados));
    };
    // The choice is copied now and captured by value, so the formula function does not reach back
    // into the form's list.
    const QString caixa = cboCaixa->Text().trimmed();
    pedido.formulas = [caixa] {
        return std::vector<Relatorio::Formula>{{QStringLiteral("{@Caixa}"), Relatorio::Literal(caixa)}};
    };
    pedido.rotuloErro = QStringLiteral("FrmRelFechamentoDia(Imprimindo)");
    // When the preview fails, this returns before the removal below and the file stays on disk.
    if (!Relatorio::Imprime(pedido))
        return false;
    // The preview holds the summary: the file is not left for someone else.
    QFile::remove(Arquivo());
    return true;
}

void FrmRelFechamentoDia::BuSair_Click() { Unload(); }

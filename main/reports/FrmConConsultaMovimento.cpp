/*
 * Lists the sales orders that pass the screen's filters, totals them and hands the same rows to a
 * printed report. Showing and printing both go through MontaSqlMovimentoVenda, which has
 * MontaConsulta write the statement from the controls, fills the grid and, for a print, leaves the
 * rows in m_relatorio for cmdImprimir_Click to pass on. A filled m_historicoVenda narrows the
 * query to one order and keeps it out of the list. The statement's column aliases, the grid
 * headings and the texts written for a row must stay in step.
 */
#include "main/reports/FrmConConsultaMovimento.h"

#include "common/ComandaAberta.h"
#include "common/Globals.h"
#include "common/ImprimeRelatorio.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/vENDAS.h"
#include "main/lookup/ColunasDaGrade.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/reports/ApoioConsulta.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QGridLayout>
#include <QHBoxLayout>

using namespace ApoioConsulta;

namespace {

vb::Decimal decimal(const vb::Variant &v)
{
    // A Null amount counts as zero, so it can enter the sums and differences below.
    return v.isNull() ? vb::Decimal() : v.toDecimal();
}

// What an order still owes: its total less what was paid and its discount,
// in cents; a cancelled order, or one paid and closed, owes nothing.
vb::Decimal pendente(const vb::Variant &debito, const vb::Variant &desconto, const QString &cancelado,
                     const QString &status)
{
    if (cancelado.trimmed() == "S" || status.trimmed() == "F")
        return vb::Decimal();
    // debito comes from the statement with the payment already taken off: a total of 100.00 with
    // 30.00 paid arrives as 70.00, and a discount of 5.00 leaves 65.00.
    return (decimal(debito) - decimal(desconto)).rounded(2);
}

// The printed rows: the pending amount of each order is the one the list
// shows, so the report's total is the list's.
platform::report::ReportData relatorioPendente(platform::data::Recordset &&rs)
{
    // The recordset is moved from, so the caller must be done reading its rows.
    platform::report::ReportData dados = platform::report::ReportData::fromRecordset(std::move(rs));
    const int debito = dados.fieldIndex(QStringLiteral("TotalDebito"));
    const int desconto = dados.fieldIndex(QStringLiteral("TotalDesconto"));
    const int cancelado = dados.fieldIndex(QStringLiteral("Cancelado"));
    const int status = dados.fieldIndex(QStringLiteral("Status"));
    // fieldIndex is negative for a missing column; without all four the rows are returned as they
    // were read.
    if (debito < 0 || desconto < 0 || cancelado < 0 || status < 0)
        return dados;
    // The result replaces TotalDebito in its own column, so the report reads the corrected amount
    // under the same name. The other three columns stay as they are.
    for (auto &linha : dados.rows)
        linha[size_t(debito)] = vb::Variant(pendente(linha[size_t(debito)], linha[size_t(desconto)],
                                                     linha[size_t(cancelado)].text(), linha[size_t(status)].text()));
    return dados;
}

// A code typed or chosen as the number it is (a typed one is refused
// naming its box first, when it is none).
QVariant numero(const QString &texto)
{
    // " 007 " becomes the number 7, while "12a", or a number too large for 64 bits, stays a
    // trimmed text.
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(texto.trimmed());
}

// The label of the status column: a cancelled order is labelled so,
// whatever its status was when it was cancelled.
QString rotuloStatus(const QString &status, const QString &cancelado, bool romaneio)
{
    const QString pedido = romaneio ? QStringLiteral("Romaneio") : QStringLiteral("Pedido");
    // The order of the tests decides the label. Cancelled wins over all else, and status F is
    // tested before the quotation mark "O": F with "O" reads as an order, while P with "O" reads
    // "Orçamento". A pair that fits no test, such as P with an empty cancelado, has an empty
    // label.
    if (cancelado == "S")
        return QStringLiteral("Cancelada");
    if (status == "F" || (status == "P" && cancelado == "N"))
        return pedido;
    if (status == "C" && cancelado == "N")
        return QStringLiteral("Caixa");
    if (cancelado == "O")
        return QStringLiteral("Orçamento");
    if (status == "T" && cancelado == "N")
        return pedido;
    return QString();
}

} // namespace

FrmConConsultaMovimento::FrmConConsultaMovimento(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
}

void FrmConConsultaMovimento::createControls()
{
    setCaption(QStringLiteral("Consulta Movimentação de Vendas"));
    setTag(QStringLiteral("W11460H8100"));
    // Lets the form see keys before the active control does, which Form_KeyPress needs to turn
    // Return into a search or a Tab.
    setKeyPreview(true);
    auto *janela = new QVBoxLayout(this);
    FraCliente.create();
    janela->addWidget(FraCliente);
    auto *grade = new QGridLayout(FraCliente);

    auto *filtros = new QHBoxLayout;
    filtros->addLayout(criaPeriodo(Label1, txtDataDe, VsDe, txtDataAte, VsAte));
    auto *pessoas = new QGridLayout;
    pessoas->addWidget(lblCaixa.create(QStringLiteral("Caixa ")), 0, 0);
    pessoas->addWidget(cboCaixa.create(forms::ComboBox::DropdownList), 1, 0);
    pessoas->addWidget(cboTrabalhador.create(forms::ComboBox::DropdownList), 0, 1);
    pessoas->addWidget(cboOperadora.create(forms::ComboBox::DropdownList), 1, 1);
    filtros->addLayout(pessoas);
    auto *cliente = new QGridLayout;
    cliente->addWidget(lbCliente5.create(QStringLiteral("Cliente")), 0, 0);
    cliente->addWidget(txtProcura5.create(), 1, 0);
    txtProcura5->setToolTipText(QStringLiteral("Digitar o Código do Cliente ou o Nome"));
    cliente->addWidget(botaoFigura(cmdBusca5, QStringLiteral("Pesquisar")), 1, 1);
    // The chosen client is held in these two hidden boxes. The query filters by the code in
    // txtCodigo5, while the visible txtProcura5 shows the name or takes a new search text.
    txtCodigo5.createTagged(QStringLiteral("A(FL0000IDCLI)D(00O Codigo do Cliente)"));
    txtCodigo5->setControlVisible(false);
    txtNome5.create();
    txtNome5->setControlVisible(false);
    filtros->addLayout(cliente);
    grade->addLayout(filtros, 0, 0);

    auto *opcoes = new QHBoxLayout;
    // The three cancellation options form one group of their own.
    auto *cancelamento = new QWidget;
    auto *grupo = new QVBoxLayout(cancelamento);
    grupo->addWidget(optTodasVenda.create(QStringLiteral("Todas Venda")));
    grupo->addWidget(optVenda.create(QStringLiteral("Vendas Concluída")));
    grupo->addWidget(optCancelada.create(QStringLiteral("Pedido Cancelada")));
    // Set before the click handlers are attached further down, so choosing the default runs none
    // of them.
    optTodasVenda->setValue(true);
    opcoes->addWidget(cancelamento);
    fraConsulta.create(QStringLiteral("Exibir"));
    auto *exibir = new QVBoxLayout(fraConsulta);
    exibir->addWidget(optConsultar.create(0, QStringLiteral("Todos")));
    exibir->addWidget(optConsultar.create(1, QStringLiteral("Total Pendentes")));
    optConsultar[0]->setValue(true);
    opcoes->addWidget(fraConsulta);
    opcoes->addWidget(botaoFigura(cmdExibir, QStringLiteral("Exibir")));
    opcoes->addWidget(botaoFigura(cmdImprimir, QStringLiteral("Imprimir")));
    opcoes->addWidget(botaoFigura(cmdSair, QStringLiteral("Sair")));
    opcoes->addWidget(cmdVoltar.create(QStringLiteral("Voltar")));
    grade->addLayout(opcoes, 1, 0);

    fraComanda.create();
    auto *lista = new QVBoxLayout(fraComanda);
    lista->addWidget(lblComanda.create(QStringLiteral("Comanda")));
    lista->addWidget(GrdComanda.create());
    // The order here is that of textos in MontaSqlMovimentoVenda: heading 1 shows textos[0] and
    // heading 14 shows textos[13]. "Cancelado" and "chave" have width 0, so their cells are filled
    // but not seen.
    cabecalhos(*GrdComanda,
               {"Número", "Data da Venda", "Horário", "Data Fechamento", "Total Comanda", "Total Recebido",
                "Total Pendente", "Total Desconto", "Status", "Operador(a)", "Código Cliente", "Cancelado", "chave",
                "Gerente Cancelou"},
               {7, 9, 7, 9, 10, 10, 10, 10, 9, 14, 8, 0, 0, 10});
    // The hour as the sale stored it and the longest status label whole.
    GrdComanda->setWidestValue(3, QStringLiteral("23:59:59"));
    GrdComanda->setWidestValue(9, QStringList{QStringLiteral("Pedido"), QStringLiteral("Romaneio"),
                                              QStringLiteral("Caixa"), QStringLiteral("Orçamento"),
                                              QStringLiteral("Cancelada")});
    // The days whole, the order's money at its column's largest.
    ColunasDaGrade::ajusta(*GrdComanda, {{2, "Comanda.DataAbertura", "dd/mm/yyyy"},
                                         {4, "Comanda.DataAbertura", "dd/mm/yyyy"},
                                         {5, "Comanda.Total", FormatoMoeda},
                                         {6, "Comanda.TotalPago", FormatoMoeda},
                                         {7, "Comanda.Total", FormatoMoeda},
                                         {8, "Comanda.TotalDesconto", FormatoMoeda}});
    auto *totais = new QHBoxLayout;
    totais->addStretch();
    totais->addWidget(lblTotal.create(QStringLiteral("Total")));
    // The totals stay hidden until a list has been filled to its end.
    for (auto *t : {&lblTotalCom, &lblTotalRec, &lblTotalDeb}) {
        totais->addWidget(t->create());
        (*t)->setControlVisible(false);
    }
    lista->addLayout(totais);
    grade->addWidget(fraComanda, 2, 0);

    FraDetalheVenda.create();
    auto *detalhe = new QVBoxLayout(FraDetalheVenda);
    detalhe->addWidget(lblDetalhe.create(QStringLiteral("Detalhe de Venda")));
    detalhe->addWidget(GridVenda.create());
    detalhe->addWidget(GridGosto.create());
    detalhe->addWidget(cmdAbrirForma.create(QStringLiteral("Abrir Forma Pagamento")));
    FraDetalheVenda->setControlVisible(false);
    grade->addWidget(FraDetalheVenda, 3, 0);
    cabecalhos(*GridVenda, {"idItemComanda", "Código", "Produto", "Quantidade", "Valor Venda", "SubTotal", "idLink"},
               {0, 8, 30, 10, 10, 10, 0});
    cabecalhos(*GridGosto, {"Código", "Tipo Preparo", "Produto", "Valor Unitário", "Valor Total"}, {8, 10, 30, 10, 10});

    frmForma.create(QStringLiteral("Condições de Pagamento"));
    auto *forma = new QGridLayout(frmForma);
    forma->addWidget(lblCondicao.create(QStringLiteral("Condição de Pagamento")), 0, 0, 1, 2);
    const QString tagValor = QStringLiteral("C(NU015#,###,###,##0.00)");
    // linha is the layout row, 1 to 3, and the payment boxes' index is one less, 0 to 2.
    int linha = 1;
    for (auto *l : {&lblCod1, &lblCond2, &lblCond3}) {
        forma->addWidget(l->create(), linha, 0);
        forma->addWidget(txtcxMoedaRec.createTagged(linha - 1, tagValor), linha, 1);
        ++linha;
    }
    forma->addWidget(lblTotalCompra.create(QStringLiteral("Total Compra")), 4, 0);
    forma->addWidget(lblcxValorCobrado.createTagged(tagValor), 4, 1);
    forma->addWidget(lblTotalRecebido.create(QStringLiteral("Total Recebido")), 5, 0);
    forma->addWidget(lblcxTotalRec.create(), 5, 1);
    forma->addWidget(lblTroco.create(QStringLiteral("Troco")), 6, 0);
    forma->addWidget(lblcxTroco.create(), 6, 1);
    forma->addWidget(cmdFecharForma.create(QStringLiteral("Fechar Forma")), 7, 0, 1, 2);
    frmForma->setControlVisible(false);
    janela->addWidget(frmForma);

    cmdExibir->onClick(this, &FrmConConsultaMovimento::cmdExibir_Click);
    cmdImprimir->onClick(this, &FrmConConsultaMovimento::cmdImprimir_Click);
    cmdSair->onClick([this] { Unload(); });
    cmdBusca5->onClick(this, &FrmConConsultaMovimento::cmdBusca5_Click);
    cmdAbrirForma->onClick(this, &FrmConConsultaMovimento::cmdAbrirForma_Click);
    cmdFecharForma->onClick(this, &FrmConConsultaMovimento::cmdFecharForma_Click);
    cmdVoltar->onClick(this, &FrmConConsultaMovimento::cmdVoltar_Click);
    GrdComanda->onDblClick([this](int c, int r) { GrdComanda_DblClick(c, r); });
    GridVenda->onClick([this](int c, int r) { GridVenda_Click(c, r); });
    cboTrabalhador->onClick([this] {
        try {
            // The list must be emptied here, because PreencheVendedores just appends and would
            // otherwise put the sellers after the users.
            cboOperadora->Clear();
            if (cboTrabalhador->ListIndex() == 0)
                PreencheOperadores();
            else if (cboTrabalhador->ListIndex() == 1)
                PreencheVendedores();
        } catch (const std::exception &e) {
            LmError::MostraErro(e, QString(), Caption() + "(cboTrabalhador_Click)");
        }
    });
    const auto exibirPermitido = [this](bool sim) {
        optConsultar[0]->setValue(true);
        optConsultar[0]->setControlEnabled(sim);
        optConsultar[1]->setControlEnabled(sim);
    };
    optCancelada->onClick([exibirPermitido] { exibirPermitido(false); });
    optVenda->onClick([exibirPermitido] { exibirPermitido(true); });
    // After "Pedido Cancelada", choosing all sales again allows the pending filter too.
    optTodasVenda->onClick([exibirPermitido] { exibirPermitido(true); });
    // A list already shown no longer answers the changed choice, so it is emptied until the next
    // query.
    for (int i = 0; i < 2; ++i)
        optConsultar[i]->onClick([this] { LimpaGrid(); });
    txtCodigo5->onChange([this] {
        if (txtCodigo5->Text().isEmpty())
            txtNome5->setText(QString());
    });
    // The name and search boxes follow each other. A name written here is copied to the search
    // box, whose handler then finds both equal and keeps the code.
    txtNome5->onChange([this] { txtProcura5->setText(txtNome5->Text()); });
    txtProcura5->onChange([this] {
        // A search text that differs from the chosen name drops the code, so the query cannot go
        // on filtering by the earlier client.
        if (txtProcura5->Text().trimmed() != txtNome5->Text().trimmed()) {
            txtCodigo5->setText(QString());
            txtNome5->setText(QString());
        }
    });
}

void FrmConConsultaMovimento::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Both ends of the period start at the current day, so a first query without other changes
    // covers that day.
    const QString hoje = vb::formatDate(platform::os::clock().now(), QStringLiteral("dd/mm/yyyy"));
    txtDataDe->setText(hoje);
    txtDataAte->setText(hoje);
    // A failure to read the lists is shown and loading goes on, so the form still opens.
    try {
        CarregaCombos();
        PreencheOperadores();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Form_Load)");
    }
    // m_historicoVenda has to be set before the form loads, as this is where its order is opened.
    if (!m_historicoVenda.isEmpty())
        MostraHistoricoVenda();
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmConConsultaMovimento::Form_Unload(int &)
{
    // Cleared so that the same form object, loaded again, does not start with the order or the
    // report rows of its last use.
    m_historicoVenda.clear();
    m_chaveAtual.clear();
    m_relatorio.reset();
}

void FrmConConsultaMovimento::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    // The formatter may change the key, and it is the changed key that is compared with Return
    // below.
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii != forms::vbKeyReturn)
        return;
    // Zero swallows the Return, so the control does not get it as well as the search or Tab it
    // stands for.
    KeyAscii = 0;
    if (ativo == txtProcura5.get())
        procuraCliente(false);
    else
        forms::SendKeys(QStringLiteral("{TAB}"));
}

void FrmConConsultaMovimento::CarregaCombos()
{
    ApoioConsulta::PreencheCaixas(*cboCaixa);
    cboTrabalhador->Clear();
    cboTrabalhador->AddItem(QStringLiteral("Operador(a)"));
    cboTrabalhador->AddItem(QStringLiteral("Vendedor(a)"));
    cboTrabalhador->setListIndex(0);
}

bool FrmConConsultaMovimento::PreencheOperadores()
{
    // This overload fills the list; the one that takes a name looks up that user's code and leaves
    // the list alone.
    PreencheUsuarios(*cboOperadora);
    return true;
}

QString FrmConConsultaMovimento::PreencheOperadores(const QString &nome)
{
    return CodigoUsuario(nome);
}

void FrmConConsultaMovimento::PreencheVendedores()
{
    // The entries are the sellers' ids and not their names, so the chosen text is itself the value
    // MontaConsulta binds. No blank entry is added, unlike the list of users.
    data::Recordset rs(gConexao, QStringLiteral("SELECT IDVENDEDOR, VENDEDOR FROM Vendedor ORDER BY IDVENDEDOR "));
    for (; !rs.EOF_(); rs.MoveNext())
        cboOperadora->AddItem(texto(rs("IDVENDEDOR")));
}

void FrmConConsultaMovimento::LimpaGrid()
{
    // Clears the texts and leaves the cell colours as they are.
    limpaGrade(*GrdComanda, false);
    LimpaDetalhes();
}

void FrmConConsultaMovimento::LimpaDetalhes()
{
    LimpaGridGridVenda();
    LimpaGridGridGridGosto();
}

void FrmConConsultaMovimento::cmdExibir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    cmdVoltar_Click();
    LimpaDetalhes();
    // The two sides differ when exactly one date is filled, and that is refused. Both blank goes
    // on and queries without a period. The check belongs to this button: a print does not pass
    // through it.
    if (txtDataDe->Text().isEmpty() != txtDataAte->Text().isEmpty()) {
        limpaGrade(*GrdComanda, false);
        forms::MsgBox(FaltaData, forms::vbInformation);
    } else {
        MontaSqlMovimentoVenda(false);
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

FrmConConsultaMovimento::Consulta FrmConConsultaMovimento::MontaConsulta()
{
    // Conditions with a "?" add their value to c.valores in the same step, which keeps the values
    // in the order of their marks; a condition put in between must do the same.
    Consulta c;
    const bool vendedor = cboTrabalhador->ListIndex() == 1;
    QString pessoa;
    // A seller's entry is already the id, while a user's name has to be turned into its code. An
    // empty pessoa adds no condition further down.
    if (!cboOperadora->Text().trimmed().isEmpty())
        pessoa = vendedor ? cboOperadora->Text() : PreencheOperadores(cboOperadora->Text());
    // The aliases are looked up by name when the grid is filled and when the report rows are
    // prepared. Coalesce makes a Null payment count as 0; without it the whole difference would be
    // Null.
    c.sql = " Select T.ComandaDia as idComanda, T.DataAbertura as DataVenda, T.HoraInicio as Horario,"
            " T.DataAbertura as DataAbertura, T.TotalPago as TotalPago, T.Total as Total,"
            " T.Total - Coalesce(T.TotalPago, 0) as TotalDebito, T.Status as Status,";
    // Both forms give their result the alias CodigoVendedor, so the grid has one column for the
    // person whichever kind is chosen.
    c.sql += vendedor
                 ? " (Select V.Vendedor From Vendedor V Where V.IDVENDEDOR = T.IDVENDEDOR) as CodigoVendedor,"
                 // A sale by a login without a user row (the administrator) names its login;
                 // one that recorded no login, its seller.
                 : " Coalesce((Select U.USUNOME From CADUSUARIOS U Where U.USUCODIGO = T.USUCODIGOVENDA),"
                   " Case When T.USUCODIGOVENDA = '-1' Then 'ADM' Else NullIf(Trim(T.USUCODIGOVENDA), '') End,"
                   " (Select V.Vendedor From Vendedor V Where V.IDVENDEDOR = T.IDVENDEDOR)) as CodigoVendedor,";
    c.sql += " T.IdCliente as CodigoCliente, T.idComanda as idChave, T.TotalDesconto as TotalDesconto,"
             " T.Cancelado as Cancelado, T.idComanda as Orcamento,"
             // Who cancelled a cancelled order: the login its cancellation logged,
             // by the user's name (the administrator by its login).
             " Case When T.Cancelado = 'S' Then"
             " (Select First 1 Coalesce(U.USUNOME, Case When X.USUCODIGOCance = '-1' Then 'ADM'"
             " Else X.USUCODIGOCance End)"
             " From VendaCancelada X Left Join CADUSUARIOS U On U.USUCODIGO = X.USUCODIGOCance"
             " Where X.IDCOMANDA = T.idComanda Order by X.idVendaCance Desc) End as GerenteCancelou"
             " From Comanda T";
    bool onde = false;
    // The first condition opens with Where and the later ones with And, so any of them may be
    // absent.
    const auto condicao = [&](const QString &texto) {
        c.sql += (onde ? " And " : " Where ") + texto;
        onde = true;
    };
    // The one order is named by its key, as the detail reads it.
    if (!m_historicoVenda.isEmpty()) {
        condicao("T.idComanda = ?");
        c.valores << numero(m_historicoVenda);
    }
    const bool pendentes = optConsultar[1]->Value();
    if (pendentes)
        condicao("T.BaixaSN = 'N'");
    if (!txtDataDe->Text().isEmpty()) {
        // The bounds are written into the statement as formatted dates and add nothing to
        // c.valores. The same day in both boxes covers it from its first second to 23:59:59. A
        // text that is no date ends the method with an exception, which MontaSqlMovimentoVenda
        // shows.
        condicao("T.DataAbertura >= '" + inicioDoDia(txtDataDe) + "'");
        // A print with the first date only lists from it on.
        if (!txtDataAte->Text().trimmed().isEmpty())
            condicao("T.DataAbertura <= '" + fimDoDia(txtDataAte) + "'");
    }
    if (!pessoa.trimmed().isEmpty()) {
        condicao(vendedor ? QStringLiteral("T.IDVENDEDOR = ?") : QStringLiteral("T.USUCODIGOVENDA = ?"));
        c.valores << pessoa;
    }
    if (!txtCodigo5->Text().trimmed().isEmpty()) {
        condicao("T.IdCliente = ?");
        // FiltroNumero refuses a text that is no number, naming the box, before numero makes it
        // the integer that is bound.
        c.valores << numero(LmDAO::FiltroNumero(txtCodigo5, txtCodigo5->Text().trimmed()));
    }
    if (!cboCaixa->Text().trimmed().isEmpty()) {
        condicao("T.Caixa = ?");
        c.valores << numero(LmDAO::FiltroNumero(cboCaixa, cboCaixa->Text().trimmed()));
    }
    // "Todas Venda" alone adds no condition, and so lists quotations and cancelled orders too;
    // "Vendas Concluída" asks for 'N', which leaves out both. In the pending case Coalesce keeps
    // the rows whose Cancelado is Null, since Null <> 'S' is not true in SQL and would drop them.
    if (optCancelada->Value())
        condicao("T.Cancelado = 'S'");
    else if (!optTodasVenda->Value())
        condicao("T.Cancelado = 'N'");
    else if (pendentes) // a cancelled order is pending no more
        condicao("Coalesce(T.Cancelado, 'N') <> 'S'");
    // Pending is unpaid by the one condition of an open order, whatever its status.
    if (pendentes)
        condicao(ComandaAberta::naoPaga(QStringLiteral("T")));
    // Sorting by date first also puts equal days next to each other, which is what lets the date
    // columns reuse their formatted text.
    c.sql += " Order by T.DataAbertura, T.Caixa, T.HoraInicio ";
    return c;
}

bool FrmConConsultaMovimento::MontaSqlMovimentoVenda(bool imprimindo)
{
    // The list is emptied as it is filled: rows written over need no clearing
    // first, and whatever the way out, nothing of the last list stays past
    // the rows written now. A print of one order leaves the list as it is.
    constexpr int kColunasEscritas = 14;
    // A null pointer here turns limpaSobra into a no-op, which is how the print of one order
    // spares the grid.
    forms::Spread *lista = imprimindo && !m_historicoVenda.isEmpty() ? nullptr : GrdComanda.get();
    // Counts the rows written whole. limpaSobra empties what lies past them, so it has to be
    // called on each way out, and a new return needs it too.
    int escritas = 0;
    const auto limpaSobra = [&] {
        if (lista)
            limpaAlem(*lista, escritas, kColunasEscritas);
    };
    try {
        const bool romaneio = vENDAS::LeFlagCliDono2(QStringLiteral("Romaneio")) == "S";
        // Emptied before the query, so that a refusal, an error or an empty result does not leave
        // the totals of the last list on screen.
        for (auto *l : {&lblTotalCom, &lblTotalRec, &lblTotalDeb})
            (*l)->setCaption(QString());
        // Built before the recordset is opened: a refused filter throws here and no statement is
        // sent.
        const Consulta c = MontaConsulta();
        data::Recordset rs(gConexao, c.sql, c.valores);
        if (rs.EOF_()) {
            // escritas is still 0, so this empties the whole list.
            limpaSobra();
            forms::MsgBox(ConsultaInexistente, forms::vbInformation);
            // Finding nothing is not a failure: true lets a print go on, with no rows, where false
            // would stop it.
            return true;
        }
        // One order is not written to the grid. Its rows go to the report in a print; otherwise
        // the list is just emptied.
        if (!m_historicoVenda.isEmpty()) {
            limpaSobra();
            if (imprimindo)
                m_relatorio = relatorioPendente(std::move(rs));
            return true;
        }
        auto &g = *GrdComanda;
        // Grown once to the full count, so the rows written in the loop all exist.
        garanteLinhas(g, rs.RecordCount());
        // Looked up once for the whole list. The positions index each row without a test for -1,
        // so each name here must remain an alias in MontaConsulta.
        const int cDia = coluna(rs, "idComanda"), cOrcamento = coluna(rs, "Orcamento"),
                  cDataVenda = coluna(rs, "DataVenda"), cHorario = coluna(rs, "Horario"),
                  cAbertura = coluna(rs, "DataAbertura"), cTotal = coluna(rs, "Total"),
                  cPago = coluna(rs, "TotalPago"), cDebito = coluna(rs, "TotalDebito"),
                  cDesconto = coluna(rs, "TotalDesconto"), cStatus = coluna(rs, "Status"),
                  cCancelado = coluna(rs, "Cancelado"), cVendedor = coluna(rs, "CodigoVendedor"),
                  cCliente = coluna(rs, "CodigoCliente"), cChave = coluna(rs, "idChave"),
                  cGerente = coluna(rs, "GerenteCancelou");
        vb::Decimal totalComanda, totalRecebido, totalPendente;
        const bool soCanceladas = optCancelada->Value();
        // The columns whose values come again down the list are formatted
        // once for each run of equal values.
        DataLista dataVenda, dataAbertura;
        // Each column has its own object: a shared one would meet a different amount at each call
        // and format every time. Three orders in a row with a total of 40.00 format it once.
        MoedaLista moedaTotal, moedaPago, moedaPendente, moedaDesconto;
        QString ultimoStatus, ultimoCancelado, rotulo;
        bool rotulado = false;
        // One buffer serves all rows, so each of its entries has to be set for each row, even to
        // an empty text, or the value of the row above would be shown again.
        QString textos[kColunasEscritas];
        g.batch([&] {
            int linha = 0;
            for (const std::vector<vb::Variant> &r : rs.rows()) {
                ++linha;
                const vb::Variant &dia = r[size_t(cDia)];
                // An order without a day number is shown by its key, which the statement also
                // returns as Orcamento.
                textos[0] = texto(dia.isNull() ? r[size_t(cOrcamento)] : dia);
                textos[1] = dataVenda(r[size_t(cDataVenda)]);
                textos[2] = texto(r[size_t(cHorario)]);
                textos[3] = dataAbertura(r[size_t(cAbertura)]);
                const vb::Variant &total = r[size_t(cTotal)], &pago = r[size_t(cPago)],
                                  &desconto = r[size_t(cDesconto)];
                textos[4] = moedaTotal(total);
                textos[5] = moedaPago(pago);
                const QString status = texto(r[size_t(cStatus)]), cancelado = texto(r[size_t(cCancelado)]);
                // Each pending amount is added as the list shows it, in cents.
                const vb::Decimal devido = pendente(r[size_t(cDebito)], desconto, cancelado, status);
                textos[6] = moedaPendente(devido);
                // A Null discount leaves the cell empty, while a discount of 0 is shown as an
                // amount.
                textos[7] = desconto.isNull() ? QString() : moedaDesconto(desconto);
                // The label depends on these two texts and on romaneio, which is fixed for the
                // whole list, so it is worked out again just when one of the two changes.
                if (!rotulado || status != ultimoStatus || cancelado != ultimoCancelado) {
                    rotulo = rotuloStatus(status.trimmed(), cancelado.trimmed(), romaneio);
                    ultimoStatus = status;
                    ultimoCancelado = cancelado;
                    rotulado = true;
                }
                textos[8] = rotulo;
                textos[9] = texto(r[size_t(cVendedor)]);
                textos[10] = texto(r[size_t(cCliente)]);
                textos[11] = cancelado;
                textos[12] = texto(r[size_t(cChave)]);
                textos[13] = texto(r[size_t(cGerente)]);
                g.setRowTexts(linha, 1, textos);
                // A cancelled order, listed among the others and labelled so,
                // keeps no sale: the totals are those of the orders kept,
                // unless the cancelled ones are what was asked.
                if (cancelado.trimmed() != "S" || soCanceladas) {
                    totalComanda += decimal(total);
                    totalRecebido += decimal(pago);
                    totalPendente += devido;
                }
                // Set after the row is written: if a later row throws, the clearing starts right
                // after the last whole row and removes what was left of the old list.
                escritas = linha;
            }
        });
        limpaSobra();
        lblTotalCom->setCaption(vb::Format(vb::Variant(totalComanda), FormatoMoeda));
        lblTotalRec->setCaption(vb::Format(vb::Variant(totalRecebido), FormatoMoeda));
        lblTotalDeb->setCaption(vb::Format(vb::Variant(totalPendente), FormatoMoeda));
        for (auto *l : {&lblTotalCom, &lblTotalRec, &lblTotalDeb})
            (*l)->setControlVisible(true);
        // Comes last because it moves the rows out of rs, which the loop above still reads.
        if (imprimindo)
            m_relatorio = relatorioPendente(std::move(rs));
        return true;
    } catch (const LmDAO::FiltroRecusado &e) {
        // A refused filter is caught ahead of the general handler, so the user sees its own words
        // naming the box and not just an error number.
        limpaSobra();
        LmError::MostraErro(e);
        return false;
    } catch (const std::exception &e) {
        limpaSobra();
        forms::MsgBox("Erro ao gravar a Comanda " + QString::number(vb::errorNumber(e)), forms::vbOKOnly);
        return false;
    }
}

void FrmConConsultaMovimento::cmdBusca5_Click() { procuraCliente(true); }

void FrmConConsultaMovimento::procuraCliente(bool sempre)
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        // The rows shown belong to the client filter being replaced, so they go before the search
        // starts.
        LimpaGrid();
        // The button always searches. Return searches when the text differs from the chosen
        // client's name; when they are equal the client is already found, and Return moves on to
        // the next control.
        if (sempre || txtNome5->Text().trimmed() != txtProcura5->Text().trimmed()) {
            QString procura = txtProcura5->Text();
            if (sempre)
                gConsCliente->ProcuraPeloBotao({txtCodigo5.get(), txtNome5.get()}, procura, txtNome5->Text());
            else
                gConsCliente->Procura({txtCodigo5.get(), txtNome5.get()}, procura);
        } else {
            forms::SendKeys(QStringLiteral("{TAB}"));
        }
        forms::Screen::setMousePointer(forms::vbDefault);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Cliente)");
        forms::Screen::setMousePointer(forms::vbDefault);
    }
}

void FrmConConsultaMovimento::cmdImprimir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Drops the rows of an earlier print, so that a query that finds nothing cannot send them
    // again.
    m_relatorio.reset();
    Relatorio::Pedido pedido;
    pedido.arquivo = QStringLiteral("RelMovimentacaoVenda.rpt");
    // This function fetches the rows for the report. Printing runs the full query again from the
    // filters as they stand, so the grid is refilled along with the report unless a single order
    // is printed.
    pedido.dados = [this]() -> Relatorio::Dados {
        // With a single order the details on screen belong to that order and are kept.
        if (m_historicoVenda.isEmpty())
            LimpaDetalhes();
        // An empty optional tells the report that the query failed, which differs from a report
        // with no rows, returned below when nothing was found.
        if (!MontaSqlMovimentoVenda(true))
            return std::nullopt;
        // The rows go over to the report, which keeps them while it is shown.
        return m_relatorio ? std::move(*m_relatorio) : platform::report::ReportData();
    };
    // The period is passed as the boxes hold it: a date in the report's format, and a blank box as
    // an empty text.
    pedido.formulas = [this] {
        return std::vector<Relatorio::Formula>{{"{@Datade}", Relatorio::Literal(dataRelatorio(txtDataDe->Text()))},
                                               {"{@Dataate}", Relatorio::Literal(dataRelatorio(txtDataAte->Text()))}};
    };
    pedido.rotuloErro = QStringLiteral("FrmConConsultaMovimento(Imprimindo)");
    Relatorio::Imprime(pedido);
}

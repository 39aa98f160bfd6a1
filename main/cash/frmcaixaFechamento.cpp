#include "main/cash/frmcaixaFechamento.h"

#include "common/ComandaAberta.h"
#include "common/Globals.h"
#include "common/GravacaoContada.h"
#include "common/Grandezas.h"
#include "common/ImprimeRelatorio.h"
#include "common/LmDAO.h"
#include "common/LmDate.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "common/vENDAS.h"
#include "main/access/MenuPrincipal.h"
#include "main/cash/Caixas.h"
#include "main/cash/ConcorrenciaCaixa.h"
#include "main/fiscal/LinhaImpressora.h"
#include "main/lookup/ColunasDaGrade.h"
#include "main/receipts/Recibos.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/devices/PortWriter.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Printer.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <functional>

using caixa::valorDe;
using platform::vb::Decimal;

namespace {

const QString kMoedaFechamento = QStringLiteral("#,###,###,##0.00");
const QString kDataHoraFechamento = QStringLiteral("dd/mm/yyyy hh:mm:ss");
const QString kData = QStringLiteral("dd/mm/yyyy");
const QString kRisco = QString(37, '-');
constexpr int kLinhasGrid = 500;
// Tries of one closing while another transaction holds the register's rows.
constexpr int kTentativasFechamento = 10;
// What a closing cut by a lost connection tells of the move of its lines.
const QString kVendasMovidas = QStringLiteral(", e as vendas do período passaram para o histórico");
const QString kVendasNoProximo = QStringLiteral(". As vendas do período passam para o histórico no próximo fechamento");
const QString kVendasNaoLidas =
    QStringLiteral(". Não foi possível ler se as vendas do período passaram para o histórico: o próximo fechamento "
                   "passa as que ficaram");

const QString kFechamentoAntesDaAbertura =
    QStringLiteral("A data de Fechamento não pode ser Menor que a Data da Abertura");

// How many open orders a closing's message names (the rest are counted).
constexpr int kPedidosNomeados = 10;

// A menu of the main window that this login sees: the item and the menu it
// stands in, neither hidden by the profile's rights.
bool menuVisivel(const QString &menu, const QString &item)
{
    const forms::MenuItem *m = MenuPrincipal::menu(menu);
    const forms::MenuItem *i = MenuPrincipal::menu(item);
    return m && i && m->Visible() && i->Visible();
}

Decimal decimalDe(const vb::Variant &v)
{
    return v.isNull() ? Decimal() : v.toDecimal();
}

// The closing's sums as its refusal names them.
const QString kCampoEntrada = QStringLiteral("o Total de Entrada");
const QString kCampoSaida = QStringLiteral("o Total Saída");
const QString kCampoSaldoDia = QStringLiteral("o Saldo do dia");
const QString kCampoSaldoAtual = QStringLiteral("o Saldo Atual na Gaveta");

// A date or date-time shown on the screen, read back; invalid when it is none.
QDateTime dataDe(const QString &texto)
{
    QDateTime d;
    if (!vb::parseRegionalDate(texto.trimmed(), d))
        return QDateTime();
    return d;
}

QDateTime semMilissegundos(const QDateTime &d)
{
    return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second()));
}

QString caminhoRelatorio()
{
    return vb::App::resolve(QStringLiteral("reci\\CaixaFecha.txt"));
}

const QString kColunasLinha = vENDAS::kColunasLinha;
const QString kColunasServico = vENDAS::kColunasServico;

} // namespace

frmcaixaFechamento::frmcaixaFechamento(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
}

void frmcaixaFechamento::createControls()
{
    setCaption(QStringLiteral("Fechamento de Caixa Diário"));
    setTag(QStringLiteral("W13530H7005"));
    setKeyPreview(true);
    auto *coluna = new QVBoxLayout(this);

    auto *topo = new QGridLayout;
    topo->addWidget(lblDataAtual1.create(QStringLiteral("Fechamento Atual")), 0, 0);
    topo->addWidget(lblDataAbertura.create(), 1, 0);
    topo->addWidget(Label5.create(QStringLiteral("Próximo Fechamento")), 0, 1, 1, 2);
    topo->addWidget(txtFechamento.createTagged(QStringLiteral("C(DT008DD/MM/YYYY)")), 1, 1);
    // The day is the server's: nothing is typed there (the keys' formatting
    // would write into a box that is only locked).
    txtFechamento->setLocked(true);
    txtFechamento->setControlEnabled(false);
    topo->addWidget(mskHoras.create(), 1, 2);
    mskHoras->setMask(QStringLiteral("##:##"));
    topo->addWidget(txtDataFechaAnt.create(QStringLiteral("Fechamento Anterior")), 0, 3);
    topo->addWidget(lblFechamentoAntes.create(), 1, 3);
    txtDataFechaAnt->setControlVisible(false);
    lblFechamentoAntes->setControlVisible(false);
    topo->addWidget(lblCaixa.create(QStringLiteral("Selecionar o Caixa")), 0, 4);
    topo->addWidget(cboCaixa.create(forms::ComboBox::DropdownList), 1, 4);
    topo->addWidget(Label4.create(QStringLiteral("Total nos Caixas")), 0, 5);
    topo->addWidget(lblSaldoGavetas.create(), 1, 5);
    coluna->addLayout(topo);

    auto *valores = new QGridLayout;
    valores->addWidget(lblSaldoAtual1.create(QStringLiteral("Saldo Atual na Gaveta")), 0, 0);
    valores->addWidget(lblSaldoAtual.create(), 1, 0);
    valores->addWidget(Label1.create(QStringLiteral("Movimentação do Dia")), 0, 1, 1, 2);
    valores->addWidget(lblEntrada1.create(QStringLiteral("Total de Entrada")), 1, 1);
    valores->addWidget(lblEntrada.create(), 2, 1);
    valores->addWidget(Label3.create(QStringLiteral("Total Saída")), 1, 2);
    valores->addWidget(lblSaida.create(), 2, 2);
    valores->addWidget(lblTotalDia1.create(QStringLiteral("Saldo ")), 1, 3);
    valores->addWidget(lblTotalDia.create(), 2, 3);
    lblTotalDia1->setControlVisible(false);
    lblTotalDia->setControlVisible(false);
    valores->addWidget(lblVarlorServico1.create(QStringLiteral("Valor Serviço")), 1, 4);
    valores->addWidget(lblValorServico.create(), 2, 4);
    coluna->addLayout(valores);

    coluna->addWidget(lblResumo.create(QStringLiteral("Resumo das Operados Realizadas")));
    coluna->addWidget(GridResumo1.create());
    GridResumo1->setMaxCols(7);
    GridResumo1->setMaxRows(kLinhasGrid);
    GridResumo1->setHorizontalHeaderLabels({QStringLiteral("Caixa"), QStringLiteral("Qtde de Operações"),
                                            QStringLiteral("Data Movimento "), QStringLiteral("Tipo Movimento"),
                                            QStringLiteral("Descrição da Operação"), QStringLiteral("Valor Total"),
                                            QStringLiteral("ES")});
    const double larguras[] = {5.75, 9.37, 11.25, 12.87, 51.12, 12.5};
    for (int c = 0; c < 6; ++c)
        GridResumo1->setColWidth(c + 1, larguras[c]);
    GridResumo1->setColHidden(7, true);
    GridResumo1->setEditable(false);
    ColunasDaGrade::ajusta(*GridResumo1, {{3, "MovimentoCaixa.DataOperacao", kData},
                                          {6, "MovimentoCaixa.Valor", kMoedaFechamento}});

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdAtualizar.create(QStringLiteral("Atualizar Valores")));
    botoes->addWidget(cmdZerar.create(QStringLiteral("Zerar Contador Comanda Dia")));
    botoes->addStretch();
    botoes->addWidget(chkPapel.create(QStringLiteral("Não &Imprimir")));
    botoes->addWidget(cmdSalvar.create(QStringLiteral("Fechar Caixa")));
    coluna->addLayout(botoes);

    cboCaixa->onClick(this, &frmcaixaFechamento::cboCaixa_Click);
    cmdAtualizar->onClick(this, &frmcaixaFechamento::cmdAtualizar_Click);
    cmdSalvar->onClick(this, &frmcaixaFechamento::cmdSalvar_Click);
    cmdZerar->onClick(this, &frmcaixaFechamento::cmdZerar_Click);
}

// ---- Loading and selecting ------------------------------------------------------------

void frmcaixaFechamento::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    m_carregando = true;
    lblSaldoGavetas->setCaption(QStringLiteral("0"));
    try {
        PreencheComboCaixa();
        // No register to close: the closing stays off, and the operator is
        // told what is missing.
        if (cboCaixa->ListCount() == 0) {
            cmdSalvar->setControlEnabled(false);
            caixa::AvisaSemCaixa();
        }
        QString cravar;
        {
            const data::Recordset rs(gConexao, QStringLiteral("Select CravarModoVenda from CliDono2"));
            if (!rs.EOF_() && !rs.value(0).isNull())
                cravar = rs.value(0).text();
        }
        if (Tarvo::LeParametroAtivo(15).text() == "S" ||
            vENDAS::LeFlagCliDono2(QStringLiteral("EsconderZerar")) == "S" || cravar == "C" ||
            vENDAS::LeFlagCliDono2(QStringLiteral("ComandaDelivery")) == "S")
            cmdZerar->setControlVisible(false);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Form_Load)");
    }
    m_saldoGavetas = Decimal();
    cboCaixa->setListIndex(-1);
    lblSaldoGavetas->setCaption(vb::formatNumber(m_saldoGavetas, kMoedaFechamento));
    if (cboCaixa->ListCount() > 0)
        cboCaixa->setListIndex(0);
    m_carregando = false;
    cboCaixa->setListIndex(gCaixa >= 1 && gCaixa <= cboCaixa->ListCount() ? gCaixa - 1 : -1);
    cboCaixa_Click();
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void frmcaixaFechamento::PreencheComboCaixa()
{
    int quantos = 0;
    {
        const data::Recordset rs(gConexao, QStringLiteral("Select QuantCaixa From CliDono "));
        if (!rs.EOF_() && !rs("QuantCaixa").isNull())
            quantos = int(rs("QuantCaixa").toLong());
    }
    cboCaixa->Clear();
    for (int i = 1; i <= quantos; ++i)
        cboCaixa->AddItem(QString::number(i));
}

// The register of the combo's text; 0 when none is selected.
int frmcaixaFechamento::caixaSelecionado() const
{
    return cboCaixa->Text().trimmed().isEmpty() ? 0 : int(vb::CInt(vb::Variant(cboCaixa->Text())));
}

void frmcaixaFechamento::cboCaixa_Click()
{
    if (m_carregando || cboCaixa->ListIndex() < 0)
        return;
    for (forms::Label *l : {lblSaldoAtual.get(), lblEntrada.get(), lblSaida.get(), lblTotalDia.get()})
        l->setCaption(QStringLiteral("0"));
    lblDataAbertura->setCaption(QString());
    lblFechamentoAntes->setCaption(QString());
    LimpaGrid();
    CarregaTotais();
    try {
        m_saldoGavetas += valorDe(lblSaldoAtual->Caption());
    } catch (const std::exception &) {
        // A balance that is no number counts as 0.
    }
    cmdSalvar->setControlEnabled(!lblDataAbertura->Caption().trimmed().isEmpty());
}

void frmcaixaFechamento::Form_KeyPress(int &KeyAscii)
{
    if (forms::Control *ativo = ActiveControl())
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

// ---- The summary ------------------------------------------------------------------------

void frmcaixaFechamento::LimpaTotais()
{
    lblTotalDia->setCaption(QString());
    lblSaldoAtual->setCaption(QString());
}

void frmcaixaFechamento::LimpaGrid()
{
    GridResumo1->setCol(-1);
    GridResumo1->setRow(-1);
    GridResumo1->setAction(forms::Spread::ActionClearText);
}

Decimal frmcaixaFechamento::somaCaixa(const QString &conjunto, const QString &tipo)
{
    const data::Recordset rs(gConexao, "           Select Sum(A.ValorCobrado) AS Total    From Caixa       A WHERE " +
                                           conjunto + "   And A.TipoMovimento='" + tipo + "'");
    return rs.EOF_() ? Decimal() : decimalDe(rs.value(0));
}

// The service the period's payments charged, each as its cash row records it
// (a part payment none, the payment that settles an order the order's
// service less what its earlier settlements charged), less the service the
// period's reversals and cancels gave back (their cash-out rows carry it):
// the closings of any run of days add up to the service the orders keep. A
// cancelled order keeps none: its payments' periods count what they charged,
// and the period of its cancel what it gave back.
std::optional<Decimal> frmcaixaFechamento::somaServico(const QString &conjunto)
{
    const data::Recordset rs(gConexao, "           Select Sum(A.VALORGARCOM) AS VALORGARCOM"
                                       "   From Caixa        A ,"
                                       "        BaixaReceber R,"
                                       "        Comanda      C "
                                       "  WHERE A.idBaixa = R.idBaixa"
                                       "    And R.idComanda = C.idComanda   And " +
                                           conjunto +
                                           "   And A.TipoMovimento='E'");
    const data::Recordset devolvido(gConexao, "Select Sum(A.VALORGARCOM) From Caixa A Where " + conjunto +
                                                  "   And A.TipoMovimento='S' And A.idBaixa Is Null"
                                                  "   And Coalesce(A.VALORGARCOM, 0) <> 0");
    const bool cobrou = !rs.EOF_() && !rs.value(0).isNull();
    const bool devolveu = !devolvido.EOF_() && !devolvido.value(0).isNull();
    if (!cobrou && !devolveu)
        return std::nullopt;
    return (cobrou ? rs.value(0).toDecimal() : Decimal()) - (devolveu ? devolvido.value(0).toDecimal() : Decimal());
}

void frmcaixaFechamento::CarregaTotais()
{
    QString marcador = QStringLiteral("1");
    try {
        lblValorServico->setCaption(QString());
        const int n = caixaSelecionado();
        {
            const data::Recordset rs(
                gConexao, "Select DataAtual, DataAbertura,DataFechamentoAntes , Caixa From Geral  Where Caixa =  " +
                              QString::number(n));
            marcador = QStringLiteral("2");
            if (!rs.EOF_()) {
                if (!rs("DataAbertura").isNull()) {
                    lblDataAbertura->setCaption(vb::Format(rs("DataAbertura"), kDataHoraFechamento));
                    marcador = QStringLiteral("3");
                }
                if (!rs("DataFechamentoAntes").isNull()) {
                    lblFechamentoAntes->setCaption(vb::Format(rs("DataFechamentoAntes"), kDataHoraFechamento));
                    marcador = QStringLiteral("4");
                }
            }
        }
        const QDateTime agora = platform::os::clock().now();
        if (lblDataAbertura->Caption().trimmed().isEmpty())
            lblDataAbertura->setCaption(vb::Format(vb::Variant(agora), kDataHoraFechamento));
        if (lblFechamentoAntes->Caption().trimmed().isEmpty())
            lblFechamentoAntes->setCaption(vb::Format(vb::Variant(agora), kDataHoraFechamento));
        marcador = QStringLiteral("5");
        txtFechamento->setText(gDataMovimento.isValid() ? vb::Format(vb::Variant(gDataMovimento), kData) : QString());
        marcador = QStringLiteral("6");
        mskHoras->setText(agora.toString(QStringLiteral("hh:mm")));
        m_horaProposta = QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute()));
        marcador = QStringLiteral("7");
        LimpaTotais();
        const QString conjunto = "A.DataFechamento >= " +
                                 data::quoteDate(vb::CDate(vb::Variant(lblDataAbertura->Caption())), gFormatoDataHora) +
                                 "   And A.status='A'" + (n > 0 ? "   And A.Caixa = " + QString::number(n) : QString());
        marcador = "8 " + conjunto;
        const Decimal entrada = somaCaixa(conjunto, QStringLiteral("E"));
        marcador = "9  " + conjunto;
        marcador = "9.1  " + conjunto;
        const Decimal saida = somaCaixa(conjunto, QStringLiteral("S"));
        marcador = "9.2  " + conjunto;
        marcador = QStringLiteral("10");
        lblEntrada->setCaption(vb::formatNumber(entrada, kMoedaFechamento));
        lblSaida->setCaption(vb::formatNumber(saida, kMoedaFechamento));
        lblTotalDia->setCaption(vb::formatNumber(entrada - saida, kMoedaFechamento));
        marcador = QStringLiteral("11");
        const Decimal anterior = Tarvo::BuscaSaldoCaixa(n);
        marcador = QStringLiteral("12");
        lblSaldoAtual->setCaption(vb::formatNumber(valorDe(lblTotalDia->Caption()) + anterior, kMoedaFechamento));
        marcador = QStringLiteral("13");
        if (const std::optional<Decimal> servico = somaServico(conjunto))
            lblValorServico->setCaption(vb::formatNumber(*servico, kMoedaFechamento));
        marcador = QStringLiteral("14");
    } catch (const std::exception &e) {
        // A lost connection is told by the connection (or by the action that
        // holds it) once, in its own words.
        if (vb::errorNumber(e) == vb::err::ConnectionLost)
            LmError::MostraErro(e);
        else
            forms::MsgBox("Erro de Operação " + QString::number(vb::errorNumber(e)) + " Erro Número " + marcador,
                          forms::vbOKOnly);
        return;
    }
    PreencheGrid();
}

std::vector<frmcaixaFechamento::LinhaResumo> frmcaixaFechamento::linhasResumo(int caixa, const QString &conjunto,
                                                                              const QDateTime &inicio)
{
    const bool sqlServer = gTipoBanco == "SQL";
    const QString sql =
        "      SELECT  A.Caixa, A.DataOperacao  DataOp, C.Descricao as Descrito, "
        "        A.TipoMovimento, A.idMovimento, 'VE' VendaSangria,  "
        "        ( Select Descricao                      from MovimentoCaixa M  "
        "                    Where M.idMovimento = A.idMovimento) as Descricao1, "
        "         Sum(b.ValorPagto) as TotalMovimento ,         count(*) as QuantidadeOperacao"
        "  FROM  CAIXA         A ,        CaixaPagDet   B ,        TipoPagamento C"
        " Where A.idCaixa         = B.idCaixa   And B.TipoPagamento   = C.TipoPagamento   and " +
        conjunto +
        (sqlServer ? QStringLiteral("       Group by   A.Caixa, A.DataOperacao, C.Descricao ,         A.TipoMovimento, "
                                    "A.idMovimento")
                   : QStringLiteral(" Group by  1,2,3,4,5  ")) +
        " UNION all"
        " SELECT   A.Caixa, A.DataOperacao DataOp,  C.Movimento as Descrito,"
        "    A.TipoMovimento, 0 idMovimento, 'SE' VendaSangria,  ' ' as Descricao1,  "
        "        Sum(b.ValorPagto) as TotalMovimento,         count(*) as QuantidadeOperacao "
        "  FROM  CAIXA         A ,        CaixaPagDet   B ,        TipoMovimento C"
        " Where A.idCaixa        = B.idCaixa   And B.IdTipoMov        = C.IdTipoMov   and " +
        conjunto +
        (sqlServer ? QStringLiteral(" Group by   A.Caixa,  DataOperacao,  C.Movimento,    A.TipoMovimento ")
                   : QStringLiteral(" Group by  1,2,3,4 ,5 ")) +
        " Order by  1,2,3 ";
    std::vector<LinhaResumo> linhas;
    const QString texto = QString::number(caixa);
    for (data::Recordset rs(gConexao, sql); !rs.EOF_(); rs.MoveNext()) {
        LinhaResumo l;
        l.caixa = rs("Caixa").text();
        l.quantidade = rs("QuantidadeOperacao").text();
        l.data = vb::Format(rs("DataOp"), kData);
        const bool entrada = rs("TipoMovimento").text() == "E";
        if (rs("VendaSangria").text() == "VE")
            l.tipo = entrada ? QStringLiteral("Entrada") : QStringLiteral("Saída");
        else
            l.tipo = entrada ? QStringLiteral("Sangria-Entrada") : QStringLiteral("Sangria-Saida");
        l.descricao =
            rs("Descricao1").isNull() ? rs("Descrito").text() : rs("Descrito").text() + " - " + rs("Descricao1").text();
        l.valor = vb::formatNumber(decimalDe(rs("TotalMovimento")), kMoedaFechamento);
        l.es = rs("TipoMovimento").text();
        linhas.push_back(l);
    }
    data::Recordset contas(
        gConexao, " SELECT  1 as QuantidadeOperacao,         c.DataCadastro, D.ValorParcela as TotalMovimento, "
                  "        I.Cliente   FROM  Conta         C ,        ContaDet      D ,        Cliente       I "
                  "  Where C.CodConta = D.CodConta    And c.idcliente     = i.idcliente"
                  "    And d.idCaixa       = " +
                      texto + "    And Paga              = 'N'      And c.DataCadastro     >= " +
                      data::quoteDate(QDateTime(inicio.date(), QTime(0, 0)), QStringLiteral("mm/dd/yyyy")) +
                      "    And D.BaixaCaixa    = 'N'    AND c.PR            = 'R'"
                      "    AND d.CANCELADA     = 'N'");
    for (data::Recordset &rs = contas; !rs.EOF_(); rs.MoveNext()) {
        LinhaResumo l;
        l.caixa = texto;
        l.quantidade = rs("QuantidadeOperacao").text();
        l.data = vb::Format(rs("DataCadastro"), kData);
        l.tipo = QStringLiteral("Marcar Conta");
        l.descricao = rs("Cliente").text();
        l.valor = vb::formatNumber(decimalDe(rs("TotalMovimento")), kMoedaFechamento);
        l.es = QStringLiteral("R");
        linhas.push_back(l);
    }
    return linhas;
}

void frmcaixaFechamento::mostraLinhas(const std::vector<LinhaResumo> &linhas)
{
    LimpaGrid();
    // The grid grows past its designed rows rather than drop any.
    if (int(linhas.size()) > GridResumo1->MaxRows())
        GridResumo1->setMaxRows(int(linhas.size()));
    int linha = 1;
    for (const LinhaResumo &l : linhas) {
        const QString celulas[] = {l.caixa, l.quantidade, l.data, l.tipo, l.descricao, l.valor, l.es};
        GridResumo1->setRow(linha);
        for (int c = 0; c < 7; ++c) {
            GridResumo1->setCol(c + 1);
            GridResumo1->setText(celulas[c]);
        }
        ++linha;
    }
}

void frmcaixaFechamento::PreencheGrid()
{
    try {
        const int n = caixaSelecionado();
        if (lblDataAbertura->Caption().trimmed().isEmpty())
            return;
        LimpaGrid();
        const QDateTime inicio = vb::CDate(vb::Variant(lblDataAbertura->Caption()));
        const QString conjunto = "A.DataFechamento >= " + data::quoteDate(inicio, gFormatoDataHora) +
                                 "   and A.Status = 'A'" +
                                 (n > 0 ? "   And A.Caixa = " + QString::number(n) : QString());
        mostraLinhas(linhasResumo(n, conjunto, inicio));
    } catch (const std::exception &e) {
        if (vb::errorNumber(e) == vb::err::ConnectionLost)
            LmError::MostraErro(e);
        else
            forms::MsgBox("Erro ao Preecher o Grid " + vb::errorDescription(e), forms::vbExclamation);
    }
}

void frmcaixaFechamento::mostraValores(const Resumo &r)
{
    lblEntrada->setCaption(vb::formatNumber(r.entrada, kMoedaFechamento));
    lblSaida->setCaption(vb::formatNumber(r.saida, kMoedaFechamento));
    lblTotalDia->setCaption(vb::formatNumber(r.entrada - r.saida, kMoedaFechamento));
    lblSaldoAtual->setCaption(vb::formatNumber(r.saldoAnterior + r.entrada - r.saida, kMoedaFechamento));
    lblValorServico->setCaption(r.servico ? vb::formatNumber(*r.servico, kMoedaFechamento) : QString());
    mostraLinhas(r.linhas);
}

void frmcaixaFechamento::cmdAtualizar_Click()
{
    AtualizaValores();
}

void frmcaixaFechamento::AtualizaValores()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    LimpaGrid();
    LimpaTotais();
    lblSaldoGavetas->setCaption(QStringLiteral("0"));
    m_saldoGavetas = Decimal();
    try {
        if (Tarvo::LeParametroAtivo(15).text() == "S")
            cmdZerar->setControlVisible(false);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(AtualizaValores)");
    }
    cboCaixa->setListIndex(-1);
    m_saldoGavetas = Decimal();
    lblSaldoGavetas->setCaption(QStringLiteral("0"));
    for (int i = 0; i < cboCaixa->ListCount(); ++i) {
        // Selecting raises the selection handler once; a selection that does
        // not change the index is loaded by hand.
        const bool muda = cboCaixa->ListIndex() != i;
        cboCaixa->setListIndex(i);
        if (!muda)
            cboCaixa_Click();
    }
    lblSaldoGavetas->setCaption(vb::formatNumber(m_saldoGavetas, kMoedaFechamento));
    forms::Screen::setMousePointer(forms::vbDefault);
}

// ---- The closing ------------------------------------------------------------------------

QStringList frmcaixaFechamento::PedidosAbertos(int caixa, bool comCartao)
{
    // Open by the order's one condition, as the orders list shows it under
    // "Pedido" and "Não Pago" and as the tables, the cards and the card
    // transfer take it: an order (not a quote, not cancelled) not yet paid,
    // whatever its status (at the register, sent to the cashier, at the
    // terminal), a paid one kept open too. A paid order keeps its card number
    // unless the shop frees it on payment, and a cancelled one is no longer open.
    QString sql = "Select idComanda, ComandaDia, ComandaFicha, idMesa From Comanda Where " +
                  ComandaAberta::condicao() + " And Caixa = " + QString::number(caixa);
    if (comCartao)
        sql += " And ComandaFicha Is Not Null";
    sql += " Order By ComandaFicha, ComandaDia, idComanda";
    QStringList nomes;
    int outros = 0;
    for (data::Recordset rs(gConexao, sql); !rs.EOF_(); rs.MoveNext()) {
        if (nomes.size() == kPedidosNomeados) {
            ++outros;
            continue;
        }
        const QString dia = rs("ComandaDia").isNull() ? QString() : rs("ComandaDia").text().trimmed();
        const QString doDia = dia.isEmpty() ? QString() : " (pedido " + dia + ")";
        if (!rs("ComandaFicha").isNull())
            nomes << "Comanda " + rs("ComandaFicha").text().trimmed() + doDia;
        else if (!rs("idMesa").isNull())
            nomes << "Mesa " + rs("idMesa").text().trimmed() + doDia;
        else
            nomes << "Pedido " + (dia.isEmpty() ? rs("idComanda").text().trimmed() : dia);
    }
    if (outros > 0)
        nomes << QStringLiteral("e mais %1").arg(outros);
    return nomes;
}

void frmcaixaFechamento::cmdSalvar_Click()
{
    struct Ponteiro {
        ~Ponteiro() { forms::Screen::setMousePointer(forms::vbDefault); }
    } ponteiro;
    // A lost connection is told once, by the closing, when the action ends,
    // from the closing's own row and the day lines its move took, read back
    // (the steps after it that the loss cut are left to the next closing).
    struct Perda {
        QString oQue = QStringLiteral("o fechamento do caixa");
        LmError::GravacaoContada fechamento{oQue,
                                            QStringLiteral("a data da abertura nesta tela, escolhendo o caixa de novo")};
        // The move of the period's lines to the history, identified once it begins.
        LmError::Recibo movimento{gConexao};
        ~Perda()
        {
            if (!fechamento.caiu())
                return;
            const LmError::Recibo::Gravado g = movimento.comoFicou();
            fechamento.nomeia(oQue, g == LmError::Recibo::Gravado::Sim   ? kVendasMovidas
                                    : g == LmError::Recibo::Gravado::Nao ? kVendasNoProximo
                                                                         : kVendasNaoLidas);
            fechamento.conta();
        }
    } perda;
    // Once the closing is stored, whichever way the action then ends: the
    // period's lines are in the history tables, and each index's selectivity
    // is taken again from the rows in a short transaction of its own, after
    // everything else (a failure there costs only speed). After a lost
    // connection nothing more is asked of the database.
    struct Estatisticas {
        const Perda &perda;
        bool fechou = false;
        ~Estatisticas()
        {
            if (fechou && !perda.fechamento.caiu() && !gConexao.inTransaction())
                LmDAO::TentaAtualizarEstatisticasIndices(gConexao);
        }
    } estatisticas{perda};
    // Until the closing is stored, a failure leaves the working date and the
    // next closing shown as they were.
    struct DataAnterior {
        frmcaixaFechamento &f;
        const QDateTime data;
        const QString texto;
        bool fechou = false;
        ~DataAnterior()
        {
            if (fechou)
                return;
            gDataMovimento = data;
            if (f.isLoaded())
                f.txtFechamento->setText(texto);
        }
    } anterior{*this, gDataMovimento, txtFechamento->Text()};
    try {
        if (cboCaixa->ListCount() == 0 && caixa::AvisaSemCaixa())
            return;
        const int n = caixaSelecionado();
        const QString caixa = QString::number(n);
        perda.oQue = "o fechamento do Caixa " + caixa;
        perda.fechamento.nomeia(perda.oQue);
        const QString caixaA4 = Tarvo::LeFlagCliDono(QStringLiteral("CaixaA4"));
        const QString horas = mskHoras->Text();
        if (!vb::IsNumeric(vb::Variant(horas.left(2))) || !vb::IsNumeric(vb::Variant(horas.mid(3, 2)))) {
            forms::MsgBox(QStringLiteral("Horas no formato incorreto"), forms::vbInformation);
            return;
        }
        if (!vb::IsDate(vb::Variant(txtFechamento->Text()))) {
            forms::MsgBox(QStringLiteral("Data do próximo fechamento inválida"), forms::vbInformation);
            return;
        }
        const int hora = horas.left(2).toInt();
        const int minuto = horas.mid(3, 2).toInt();
        if (hora < 0 || hora > 23 || minuto < 0 || minuto > 59) {
            forms::MsgBox(QStringLiteral("Horas do próximo fechamento inválida"), forms::vbInformation);
            return;
        }
        // The next period opens on the server's date at the hour typed. The
        // date box shows that day before anything is asked, so that the
        // period confirmed is the period that opens; one that cannot open is
        // told here, before the confirmation.
        gDataMovimento = QDateTime(Tarvo::BuscaDataHoraServidor().date(), QTime(0, 0));
        txtFechamento->setText(vb::Format(vb::Variant(gDataMovimento), kData));
        const QDateTime proximo(gDataMovimento.date(), QTime(hora, minuto));
        const QDateTime abertura = dataDe(lblDataAbertura->Caption());
        if (abertura == proximo) {
            forms::MsgBox(QStringLiteral("O Fechamento já foi fechado para este horário"), forms::vbInformation);
            return;
        }
        if (abertura.isValid() && abertura > proximo) {
            forms::MsgBox(kFechamentoAntesDaAbertura, forms::vbInformation);
            return;
        }
        // A period that opened before the closing that opens it would hold
        // hours the closed period already counted. The earliest hour is the
        // one the screen proposed (this computer's clock when it loaded the
        // register, on the server's day): that hour is taken however long
        // the cashier took to confirm it.
        if (m_horaProposta.isValid() && m_horaProposta.date() == proximo.date() &&
            proximo.time() < m_horaProposta.time()) {
            const QString minima = m_horaProposta.toString(QStringLiteral("hh:mm"));
            forms::MsgBox("Horas do próximo fechamento antes da hora atual: " + txtFechamento->Text() + " " + minima +
                              "\rDigite em Próximo Fechamento a hora " + minima + " ou uma hora depois dela.",
                          forms::vbInformation);
            return;
        }
        const QString cr = QStringLiteral("\r");
        // Where the person at the screen receives, cancels or frees them: the
        // menus of the main window that this login sees.
        const bool vende = menuVisivel(QStringLiteral("mnuVendas"), QStringLiteral("mnuVenTermCaixa"));
        const QString receber = QStringLiteral("usando o Menu: Vendas / Venda por Terminal e Receber Vendas Caixa");
        if (vENDAS::LeFlagCliDono2(QStringLiteral("CaixaVendasFechada")) == "S") {
            const QStringList abertas = PedidosAbertos(n, false);
            if (!abertas.isEmpty()) {
                forms::MsgBox("Existem Vendas em aberto, favor receber" + cr + abertas.join(", ") + cr + cr +
                                  (vende ? "Receber " + receber
                                         : "Peça a um usuário com o Menu Vendas / Venda por Terminal e Receber "
                                           "Vendas Caixa para receber"),
                              forms::vbInformation);
                return;
            }
        }
        bool manterComandas = false;
        if (const QStringList comandas = PedidosAbertos(n, true); !comandas.isEmpty()) {
            const bool libera = menuVisivel(QStringLiteral("mnuAdm"), QStringLiteral("mnuAdmLiberarComanda"));
            QString onde;
            if (vende)
                onde = "Receber ou Cancelar " + receber;
            if (libera)
                onde += (vende ? cr + "ou liberar" : QStringLiteral("Liberar")) +
                        " as comandas usando o Menu: Administração / Liberar Comanda com Limite ou Zerar Comandas";
            if (onde.isEmpty())
                onde = QStringLiteral("Peça a um usuário com o Menu Vendas / Venda por Terminal e Receber Vendas "
                                      "Caixa para receber ou cancelar");
            const int r = forms::MsgBox(
                "Existem Comanda aberto, favor receber / Cancelar " + cr + comandas.join(", ") + cr + cr + onde + cr +
                    cr + cr + "Você gostaria de Manter as comandas em aberto, mesmo depois de fechar o caixa",
                forms::vbQuestion + forms::vbYesNo, Caption());
            if (r == forms::vbNo) {
                forms::MsgBox(QStringLiteral("Caixa não foi fechado"), forms::vbInformation);
                return;
            }
            manterComandas = true;
        }
        if (forms::MsgBox("Confirme o Próximo Fechamento : " + txtFechamento->Text() + " " + mskHoras->Text() + " " +
                              LmDate::RetornaDiaSemana(proximo, 1),
                          forms::vbExclamation + forms::vbYesNo, QStringLiteral("Caixa")) == forms::vbNo)
            return;
        forms::Screen::setMousePointer(forms::vbHourglass);
        // The closing's row is the one written for this register from now on.
        perda.fechamento.identificaEscrita(QStringLiteral("CaixaFechamento"), "Caixa = " + caixa);
        if (!AtualizaCaixa()) {
            if (!perda.fechamento.caiu())
                forms::MsgBox(QStringLiteral("Operação não foi Realizada"), forms::vbOKOnly);
            return;
        }
        perda.fechamento.confirma();
        estatisticas.fechou = true;
        anterior.fechou = true;
        // The steps after the stored closing that ask the database: once the
        // connection was lost, none of them runs; the report, made from the
        // screen, is still written and printed.
        const auto noBanco = [&perda](const std::function<void()> &passo) {
            if (perda.fechamento.caiu())
                return false;
            try {
                passo();
                return !perda.fechamento.caiu();
            } catch (const std::exception &e) {
                if (vb::errorNumber(e) != vb::err::ConnectionLost)
                    throw;
                if (gConexao.inTransaction())
                    gConexao.RollbackTrans();
                return false;
            }
        };
        // The move took the register's day lines up to the last one there as
        // it began: stored, none of them is left.
        noBanco([&] {
            const QString ultima =
                data::Recordset(gConexao, "Select Coalesce(Max(D.idItemComanda), 0) From ComandaMovimentoDia D, "
                                          "Comanda C Where D.idComanda = C.idComanda And C.Caixa = " +
                                              caixa)
                    .value(0)
                    .text();
            perda.movimento.identifica([caixa, ultima](data::Connection &cn) {
                return !LmError::temLinha(cn, "Select First 1 1 From ComandaMovimentoDia D, Comanda C Where "
                                              "D.idComanda = C.idComanda And C.Caixa = " +
                                                  caixa + " And D.idItemComanda <= " + ultima);
            });
            TransfereComandaMovimentoDia();
            // Read back once: a connection lost just after its commit is met here.
            if (!gConexao.inTransaction())
                perda.movimento.gravado();
        });
        GravaREciboCaixa();
        const bool imprime = !chkPapel->Value();
        if (imprime)
            imprimeFechamento(caixaA4);
        // The customers' balances, all or none: one past its column is told.
        noBanco([] {
            gConexao.BeginTrans();
            try {
                Tarvo::AtualizaSaldoCliente(0);
                gConexao.CommitTrans();
            } catch (const Grandezas::Recusa &r) {
                gConexao.RollbackTrans();
                forms::MsgBox(r.texto, forms::vbInformation);
            } catch (...) {
                if (gConexao.inTransaction())
                    gConexao.RollbackTrans();
                throw;
            }
        });
        // Nobody is asked whether the report file came out where no printer
        // could print it: the file goes as after the questions. (The cash
        // flow report is on its preview.)
        const bool pergunta = imprime && (caixaA4 == "S" || Tarvo::ImprimeEmAlgumaImpressora());
        if (imprime && !pergunta)
            QFile::remove(caminhoRelatorio());
        if (pergunta) {
            for (;;) {
                if (forms::MsgBox(QStringLiteral("Impressão finalizada ?"), forms::vbInformation + forms::vbYesNo) ==
                    forms::vbYes) {
                    if (!QFileInfo::exists(caminhoRelatorio()))
                        return;
                    QFile::remove(caminhoRelatorio());
                    LimpaTotais();
                    break;
                }
                if (forms::MsgBox(QStringLiteral("Imprimir Novamente ?"), forms::vbInformation + forms::vbYesNo) ==
                    forms::vbYes) {
                    if (!QFileInfo::exists(caminhoRelatorio()))
                        return;
                    imprimeFechamento(caixaA4);
                    continue;
                }
                QFile::remove(caminhoRelatorio());
                break;
            }
        }
        if (!manterComandas)
            noBanco([this] { VerificaReiniciaComanda(); });
        noBanco([this] { CarregaTotais(); });
        txtFechamento->setControlEnabled(false);
        mskHoras->setControlEnabled(false);
    } catch (const std::exception &e) {
        // A lost connection is told as the action ends: the closing stops
        // there and asks nothing more of the database.
        if (vb::errorNumber(e) == vb::err::ConnectionLost) {
            if (gConexao.inTransaction())
                gConexao.RollbackTrans();
            return;
        }
        forms::MsgBox("Informe esta mensagem para o Analista " + QString::number(vb::errorNumber(e)), forms::vbOKOnly);
        if (gConexao.inTransaction())
            LmDAO::DesfazTrans();
    }
}

bool frmcaixaFechamento::imprimeFechamento(const QString &caixaA4)
{
    if (caixaA4 == "S")
        ImprimeRelatorioCaixa();
    else
        ImprimeReciboCaixa();
    return true;
}

bool frmcaixaFechamento::AtualizaCaixa()
{
    bool comecou = false;
    try {
        const int n = caixaSelecionado();
        const QDateTime fechamento(vb::CDate(vb::Variant(txtFechamento->Text())).date(),
                                   QTime(mskHoras->Text().left(2).toInt(), mskHoras->Text().mid(3, 2).toInt()));
        const QDateTime abertura = vb::CDate(vb::Variant(lblDataAbertura->Caption()));
        if (abertura > fechamento) {
            forms::MsgBox(kFechamentoAntesDaAbertura, forms::vbInformation);
            return false;
        }
        {
            const data::Recordset mesas(
                gConexao, "Select 1 From Comanda Where DataAbertura = " + data::quoteDate(abertura, gFormatoDataHora) +
                              " And idMesa <> 0 And " + ComandaAberta::condicao());
            if (!mesas.EOF_()) {
                forms::MsgBox(
                    QStringLiteral(" Existem Mesa em Aberto, Receber, Marcar na Conta do Cliente ou Cancelar"),
                    forms::vbInformation);
                return false;
            }
        }
        for (int tentativa = 1;; ++tentativa) {
            Resumo r;
            comecou = true;
            try {
                const Fechamento f = fechaPeriodo(n, abertura, fechamento, r);
                comecou = false;
                if (f == Fechamento::OutroFechou) {
                    forms::MsgBox(QStringLiteral("Caixa não foi fechado"), forms::vbInformation);
                    lblDataAbertura->setCaption(QString());
                    lblFechamentoAntes->setCaption(QString());
                    CarregaTotais();
                    return false;
                }
                mostraValores(r);
                return true;
            } catch (const std::exception &e) {
                if (caixa::outroTerminal(e, true) && tentativa < kTentativasFechamento) {
                    if (gConexao.inTransaction())
                        gConexao.RollbackTrans();
                    continue;
                }
                throw;
            }
        }
    } catch (const Grandezas::Recusa &r) {
        // A sum past what the closing keeps: told, nothing of it written.
        if (gConexao.inTransaction())
            gConexao.RollbackTrans();
        forms::MsgBox(r.texto, forms::vbInformation);
        return false;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Erro ao Fechar o Caixa)",
                            comecou && gConexao.inTransaction() ? QStringLiteral("S") : QString());
        if (gConexao.inTransaction())
            gConexao.RollbackTrans();
        return false;
    }
}

// One closing, all or nothing. The register's row is locked first: a second
// terminal closing the same register waits, then finds the period moved on.
// The open rows are marked inside the transaction before they are counted, so
// what is stored and printed is exactly what is closed; a row committed later
// stays open for the next closing.
frmcaixaFechamento::Fechamento frmcaixaFechamento::fechaPeriodo(int caixa, const QDateTime &abertura,
                                                                const QDateTime &fechamento, Resumo &r)
{
    const QString n = QString::number(caixa);
    gConexao.BeginTrans();
    {
        const data::Recordset geral(gConexao, "Select DataAbertura From Geral Where Caixa = " + n + " With Lock");
        if (!geral.EOF_() && semMilissegundos(geral("DataAbertura").toDateTime()) != semMilissegundos(abertura)) {
            gConexao.RollbackTrans();
            return Fechamento::OutroFechou;
        }
    }
    gConexao.Execute("UPDATE Caixa SET STATUS = 'X' Where  Status = 'A'    And Caixa = " + n);
    const QString conjunto = "A.Status = 'X'   And A.Caixa = " + n;
    r.entrada = somaCaixa(conjunto, QStringLiteral("E"));
    r.saida = somaCaixa(conjunto, QStringLiteral("S"));
    r.servico = somaServico(conjunto);
    r.saldoAnterior = Tarvo::BuscaSaldoCaixa(caixa);
    r.linhas = linhasResumo(caixa, conjunto, abertura);
    const Decimal saldoDia = r.entrada - r.saida;
    gConexao.Execute(
        "      INSERT INTO CaixaFechamento  ( idFechamento,cxDAta,     cxTotalEntrada ,     cxTotalSaida, "
        "    cxSaldoDia,     cxSaldoAtual,    Status,idCaixa,cAIXA )  VALUES (" +
        QString::number(vENDAS::BuscaProximoCodigo(QStringLiteral("idFechamento"), QStringLiteral("CaixaFechamento"))) +
        "," + data::quoteDate(abertura, gFormatoDataHora) + "," +
        // The sums of the period's rows, as the closing's columns take them:
        // past them, Grandezas::Recusa and nothing of the closing is written.
        Grandezas::literais(QStringLiteral("CaixaFechamento"),
                            {{QStringLiteral("cxTotalEntrada"), r.entrada, kCampoEntrada},
                             {QStringLiteral("cxTotalSaida"), r.saida, kCampoSaida},
                             {QStringLiteral("cxSaldoDia"), saldoDia, kCampoSaldoDia},
                             {QStringLiteral("cxSaldoAtual"), r.saldoAnterior + saldoDia, kCampoSaldoAtual}})
            .join(',') +
        ",'F'," + n + "," + n + ")");
    gConexao.Execute("UPDATE Caixa SET STATUS = 'F' Where  Status = 'X'    And Caixa = " + n);
    gConexao.Execute("UPDATE ContaDet SET BaixaCaixa = 'S' Where idCaixa = " + n +
                     "   And DataFechamento >= " + data::quoteDate(abertura, gFormatoData));
    // DataAtual and DataFechamento are dates; the two instants keep their time.
    const QDateTime dia(fechamento.date(), QTime(0, 0));
    gConexao.Execute(
        "        Update Geral      set DataFechamentoAntes = " + data::quoteDate(abertura, gFormatoDataHora) +
        ",         DataFechamento      = " + data::quoteDate(dia, gFormatoData) +
        ",         DataAtual           = " + data::quoteDate(dia, gFormatoData) +
        ",         DataAbertura        = " + data::quoteDate(fechamento, gFormatoDataHora) + "   Where Caixa = " + n);
    gConexao.CommitTrans();
    return Fechamento::Fechou;
}

// ---- Move of the order lines to history ----------------------------------------------------

// One transaction: the lines of the register's orders are copied (each main
// line's history key taken from its own insert, its modifier lines linked to
// it), the delivery fees written, the moved lines' service rows and the lines
// deleted. A failure leaves every day line in place for the next closing.
void frmcaixaFechamento::TransfereComandaMovimentoDia()
{
    try {
        const QString n = QString::number(caixaSelecionado());
        const bool p3 = Tarvo::LeParametroAtivo(3).text() == "S";
        const bool p14 = Tarvo::LeParametroAtivo(14).text() == "S";
        QString ligadas, servicos;
        if (p3 || p14) {
            QString lista = kColunasLinha;
            lista.replace(QStringLiteral("idLink,"), QStringLiteral(":novo,"));
            ligadas = "    INSERT INTO ComandaMovimento (" + kColunasLinha + ") SELECT " + lista +
                      " FROM ComandaMovimentoDia WHERE idLink = :velho;";
        }
        if (p14)
            servicos = "    FOR SELECT idServico FROM ServicoDia WHERE idItemComanda = :velho INTO :servico DO BEGIN"
                       "      chave = chave + 1;"
                       "      INSERT INTO Servico (idServico, idItemComanda, " +
                       kColunasServico + ") SELECT :chave, :novo, " + kColunasServico +
                       " FROM ServicoDia WHERE idServico = :servico;"
                       "    END";
        // One snapshot for the copy and the deletes: a line another terminal
        // commits meanwhile is neither copied nor deleted (the next closing moves
        // it), and one changed or deleted meanwhile stops the move whole.
        const int isolamento = gConexao.IsolationLevel;
        gConexao.IsolationLevel = data::adXactRepeatableRead;
        try {
            gConexao.BeginTrans();
        } catch (...) {
            gConexao.IsolationLevel = isolamento;
            throw;
        }
        gConexao.IsolationLevel = isolamento;
        gConexao.Execute(
            "EXECUTE BLOCK AS"
            "  DECLARE velho INTEGER; DECLARE novo INTEGER; DECLARE servico INTEGER; DECLARE chave INTEGER;"
            "  DECLARE copia INTEGER;"
            " BEGIN"
            // The lines move as stored: one stored before the database
            // checked the lines' amounts is copied as it is.
            "  copia = RDB$SET_CONTEXT('USER_TRANSACTION', '" +
            Grandezas::kCopiaComoGuardada +
            "', 'COMANDAMOVIMENTO');"
            "  SELECT Coalesce(Max(idServico), 0) FROM Servico INTO :chave;"
            "  FOR SELECT D.idItemComanda FROM ComandaMovimentoDia D, Comanda C"
            "   WHERE D.idComanda = C.idComanda AND D.idLink IS NULL AND C.Caixa = " +
            n +
            // In the order of their keys: the new keys keep the lines' order,
            // that of two lines of one sequence included.
            "   ORDER BY D.idItemComanda"
            "   INTO :velho DO BEGIN"
            "    INSERT INTO ComandaMovimento (" +
            kColunasLinha + ") SELECT " + kColunasLinha +
            " FROM ComandaMovimentoDia WHERE idItemComanda = :velho"
            "     RETURNING idItemComanda INTO :novo;" +
            ligadas + servicos +
            "  END"
            "  copia = RDB$SET_CONTEXT('USER_TRANSACTION', '" +
            Grandezas::kCopiaComoGuardada +
            "', NULL);"
            " END");
        // The fee of the order whose line the line-by-line pass met last,
        // copied as the order holds it (the customer's column is of the
        // order's fee's type and domain).
        {
            data::Recordset taxas(gConexao, "SELECT idCliente, VALORFRETE FROM ("
                                            "  SELECT C.idCliente, C.VALORFRETE, ROW_NUMBER() OVER (PARTITION BY "
                                            "C.idCliente ORDER BY D.idLink ASC NULLS FIRST, D.idItemComanda DESC) Ordem"
                                            "  FROM ComandaMovimentoDia D, Comanda C"
                                            "  WHERE D.idComanda = C.idComanda AND C.Caixa = " +
                                                n + " AND C.idCliente IS NOT NULL) Ultima WHERE Ordem = 1");
            for (; !taxas.EOF_(); taxas.MoveNext()) {
                const vb::Variant taxa = taxas("VALORFRETE");
                gConexao.Execute("UPDATE Cliente SET TaxaEntrega = " +
                                 (taxa.isNull() ? QStringLiteral("Null") : taxa.toDecimal().toString()) +
                                 " WHERE idCliente = " + QString::number(taxas("idCliente").toLong()));
            }
        }
        gConexao.Execute("DELETE FROM ServicoDia S WHERE EXISTS (SELECT 1 FROM ComandaMovimentoDia D, Comanda C"
                         " WHERE D.idItemComanda = S.idItemComanda AND D.idComanda = C.idComanda AND C.Caixa = " +
                         n + ")");
        gConexao.Execute("DELETE FROM ComandaMovimentoDia D WHERE EXISTS (SELECT 1 FROM Comanda C"
                         " WHERE C.idComanda = D.idComanda AND C.Caixa = " +
                         n + ")");
        gConexao.CommitTrans();
    } catch (const std::exception &e) {
        // Undone whole: the next closing moves the lines. A lost connection
        // stops the closing (the connection has told it).
        if (vb::errorNumber(e) == vb::err::ConnectionLost) {
            if (gConexao.inTransaction())
                gConexao.RollbackTrans();
            throw;
        }
        forms::MsgBox("Erro ao Transferir ComandaMovimentoDia " + QString::number(vb::errorNumber(e)), forms::vbOKOnly);
        if (gConexao.inTransaction())
            LmDAO::DesfazTrans();
    }
}

// ---- Restart of the daily order counter ---------------------------------------------------

void frmcaixaFechamento::cmdZerar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        if (forms::MsgBox(QStringLiteral("Deseja Zerar Todos os Contador de Pedidos na Tela de Comanda "),
                          forms::vbExclamation + forms::vbYesNo, QStringLiteral("Zera Contador")) == forms::vbYes)
            ZeraContadorComanda();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(cmdZerar_Click)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

// The two updates together; the generator, which no transaction undoes,
// only once they are stored. An order still open keeps its card and daily
// number (and its mark, so that a restart after it is paid frees them):
// typed again, the card opens that order.
void frmcaixaFechamento::ZeraContadorComanda()
{
    gConexao.BeginTrans();
    try {
        gConexao.Execute(QStringLiteral("Update Geral set ZerarComandaDia = 'S' "));
        gConexao.Execute("Update Comanda set ComandaVendadia='N', ComandaDia = NUll, ComandaFicha =Null  "
                         "where ComandaVendadia = 'S' And Not (" +
                         ComandaAberta::condicao() + ")");
        gConexao.CommitTrans();
    } catch (const std::exception &) {
        if (gConexao.inTransaction())
            gConexao.RollbackTrans();
        throw;
    }
    // The numbering begins again after the numbers the open orders keep, so
    // that no new order takes one of theirs (at 1 when none is open).
    const data::Recordset guardado(gConexao, "Select Coalesce(Max(ComandaDia), 0) From Comanda Where " +
                                                 ComandaAberta::condicao());
    gConexao.Execute("set GENERATOR GEN_ID_PedidoDiario TO " + QString::number(guardado.value(0).toLong()));
}

void frmcaixaFechamento::VerificaReiniciaComanda()
{
    if (vENDAS::LeFlagCliDono2(QStringLiteral("ReiniciaComanda")) != "S")
        return;
    forms::Screen::setMousePointer(forms::vbHourglass);
    if (forms::MsgBox(QStringLiteral("Deseja Zerar Todos os Contador de Pedidos na Tela de Comanda "),
                      forms::vbExclamation + forms::vbYesNo, QStringLiteral("Zera Contador")) == forms::vbYes)
        ZeraContadorComanda();
    forms::Screen::setMousePointer(forms::vbDefault);
}

// ---- The closing report file ----------------------------------------------------------------

void frmcaixaFechamento::GravaREciboCaixa()
{
    QFile arquivo;
    const auto escreve = [&arquivo](const QString &linha) {
        const QByteArray bytes = vb::toCp1252(linha) + "\r\n";
        if (arquivo.write(bytes) != bytes.size())
            throw vb::Error(61, QStringLiteral("Disco cheio"));
    };
    const auto direita = [](const QString &texto, int w) {
        return texto.length() >= w ? texto : texto.rightJustified(w);
    };
    try {
        const QString pasta = vb::App::resolve(QStringLiteral("RECI"));
        if (!QFileInfo::exists(pasta) && !QDir().mkpath(pasta))
            throw vb::Error(75, QStringLiteral("Erro de acesso ao caminho/arquivo"));
        arquivo.setFileName(caminhoRelatorio());
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw vb::Error(76, QStringLiteral("Caminho não encontrado"));
        const QDateTime agora = platform::os::clock().now();
        escreve(kRisco);
        escreve(QStringLiteral("  FECHAMENTO DE CAIXA           "));
        escreve(kRisco);
        escreve("DATA Atual :" + agora.toString(QStringLiteral("dd/MM/yyyy")));
        escreve("HORAS:" + agora.toString(QStringLiteral("hh:mm:ss")));
        escreve(QStringLiteral("Resumo dos Servicos Realizados"));
        escreve("Fechamento Atual:" + vb::Format(vb::Variant(vb::CDate(vb::Variant(txtFechamento->Text()))), kData));
        escreve(kRisco);
        escreve("Saldo Atual em Caixa  :" + direita(lblSaldoAtual->Caption(), 13));
        escreve(QStringLiteral("Movimentação do Dia   "));
        escreve("   - Total de Entrada :   " + direita(lblEntrada->Caption(), 13));
        escreve("   - Total de Saída   :     " + direita(lblSaida->Caption(), 13));
        escreve("   - Total de Saldo   :     " +
                direita(vb::formatNumber(valorDe(lblEntrada->Caption()) - valorDe(lblSaida->Caption()), kMoedaFechamento), 13));
        escreve(kRisco);
        escreve("Caixa " + QStringLiteral("Qtde  ") + " - descricao" + QString(8, ' ') + QString(15, ' ') + "Valor" +
                QString(15, ' '));
        // A register or count wider than its field goes out whole.
        const auto campo = [&direita](const QString &texto) { return direita(texto, 4).leftJustified(6); };
        for (int linha = 1; linha <= GridResumo1->MaxRows(); ++linha) {
            GridResumo1->setRow(linha);
            GridResumo1->setCol(6);
            const QString valor = GridResumo1->Text();
            if (valor.trimmed().isEmpty())
                break;
            GridResumo1->setCol(5);
            QString descricao = GridResumo1->Text();
            if (descricao.trimmed().isEmpty()) {
                GridResumo1->setCol(4);
                descricao = GridResumo1->Text();
            }
            descricao = descricao
                            .mid(int(descricao.length() -
                                     QString(descricao).remove(QRegularExpression(QStringLiteral("^ +"))).length()))
                            .toUpper()
                            .left(16)
                            .trimmed();
            const int l = int(descricao.length());
            GridResumo1->setCol(1);
            const QString caixa = GridResumo1->Text();
            GridResumo1->setCol(2);
            const QString quantidade = GridResumo1->Text();
            escreve(campo(caixa) + campo(quantidade) + "   " + descricao + QString(l > 8 ? 25 - l : 35 - l, ' ') +
                    valor);
        }
        if (!lblValorServico->Caption().isEmpty()) {
            escreve(kRisco);
            escreve("Valor Serviços :" + lblValorServico->Caption());
        }
        for (int i = 0; i < 8; ++i)
            escreve(QStringLiteral(" "));
        arquivo.close();
    } catch (const std::exception &e) {
        arquivo.close();
        forms::MsgBox("Erro de Recibo 1, Favor Informar o Número para o Analista : " +
                          QString::number(vb::errorNumber(e)),
                      forms::vbOKOnly);
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void frmcaixaFechamento::ImprimeReciboCaixa()
{
    int marcador = 0;
    // A print reaches a CUPS queue or a network printer as one job.
    platform::devices::PrintJob trabalho;
    try {
        if (gImprimeViaCozinha == "S" && !gImpressoraRecibo.isEmpty())
            Tarvo::SetImpressoraLocalSistema(gImpressoraRecibo);
        QFile arquivo(caminhoRelatorio());
        if (!arquivo.exists())
            throw vb::Error(53, QStringLiteral("Arquivo não encontrado"));
        if (!arquivo.open(QIODevice::ReadOnly))
            throw vb::Error(75, QStringLiteral("Erro de acesso ao caminho/arquivo"));
        marcador = 3;
        QStringList linhas = vb::fromCp1252(arquivo.readAll()).split(QStringLiteral("\r\n"));
        arquivo.close();
        // The last line's CR LF ends the file: nothing follows it.
        if (!linhas.isEmpty() && linhas.constLast().isEmpty())
            linhas.removeLast();
        for (const QString &texto : linhas) {
            QString linha = texto, pula, descricao, fiscal, formata, enfatizado, expandido;
            qint16 tamanho = 0;
            Tarvo::ImprimeLinha(linha, pula, descricao, fiscal, formata, enfatizado, expandido, tamanho);
        }
        marcador = 4;
        marcador = 5;
        if (gImprWindows == "S")
            forms::Printer().EndDoc();
        trabalho.finish();
    } catch (const std::exception &e) {
        forms::MsgBox("Problema com Impressora Favor Verificar " + QString::number(vb::errorNumber(e)) +
                          vb::errorDescription(e) + " " + QString::number(marcador),
                      forms::vbOKOnly);
    }
}

QString frmcaixaFechamento::LeImpressaoCaixa()
{
    const QString caminho = vb::App::resolve(QStringLiteral("qel.ini"));
    if (!QFileInfo::exists(caminho)) {
        forms::MsgBox(QStringLiteral("Arquivo qel.INI não encontrado "), forms::vbInformation);
        vb::End();
    }
    QString resultado;
    try {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            return QString();
        for (const QString &linha :
             vb::fromCp1252(arquivo.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            if (linha.left(16).toUpper() == "IMPRESSAOCAIXA:P")
                resultado = QStringLiteral("P");
    } catch (const std::exception &) {
        return QString();
    }
    return resultado;
}

// ---- The cash-flow report -------------------------------------------------------------------

void frmcaixaFechamento::ImprimeRelatorioCaixa()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    Relatorio::Pedido pedido;
    pedido.arquivo = QStringLiteral("RelFluxoCaixa.rpt");
    pedido.dados = [this] { return PreencheRecordset(); };
    pedido.subrelatorio = QStringLiteral("RelFluxoSubSaldo.rpt");
    pedido.dadosSubrelatorio = [this] { return PreencheRecordsetSaldo(); };
    pedido.rotuloErro = QStringLiteral("frmcaixaFechamento(Imprimindo)");
    Relatorio::Imprime(pedido);
    forms::Screen::setMousePointer(forms::vbDefault);
}

std::optional<platform::report::ReportData> frmcaixaFechamento::PreencheRecordset()
{
    try {
        platform::report::ReportData dados;
        dados.fields = {QStringLiteral("Caixa"),
                        QStringLiteral("QtdeOperacoes"),
                        QStringLiteral("dataMovimento"),
                        QStringLiteral("TipoMovimento"),
                        QStringLiteral("descricao"),
                        QStringLiteral("valor"),
                        QStringLiteral("ES")};
        // Fixed-length text fields keep their blanks up to their size.
        const int tamanhos[] = {10, 0, 0, 30, 90, 0, 1};
        for (int linha = 1; linha <= GridResumo1->MaxRows(); ++linha) {
            GridResumo1->setRow(linha);
            GridResumo1->setCol(3);
            if (GridResumo1->Text().isEmpty())
                continue;
            std::vector<vb::Variant> registro;
            for (int c = 1; c <= 7; ++c) {
                GridResumo1->setCol(c);
                const QString texto = GridResumo1->Text();
                if (c == 2)
                    registro.emplace_back(vb::CDbl(vb::Variant(texto)));
                else if (c == 6)
                    registro.emplace_back(vb::CDec(vb::Variant(texto)));
                else if (c == 3)
                    registro.emplace_back(vb::CDate(vb::Variant(texto)));
                else
                    registro.emplace_back(texto.left(tamanhos[c - 1]).leftJustified(tamanhos[c - 1]));
            }
            dados.rows.push_back(std::move(registro));
        }
        return dados;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("PreencheRecordset"));
        forms::Screen::setMousePointer(forms::vbDefault);
        return std::nullopt;
    }
}

std::optional<platform::report::ReportData> frmcaixaFechamento::PreencheRecordsetSaldo()
{
    try {
        const qint16 caixa = vb::CInt(vb::Variant(cboCaixa->Text()));
        platform::report::ReportData dados;
        dados.fields = {QStringLiteral("CXSALDOATUAL"), QStringLiteral("Caixa"), QStringLiteral("CXDATA")};
        dados.rows.push_back({vb::Variant(vb::CDec(vb::Variant(lblSaldoAtual->Caption()))), vb::Variant(double(caixa)),
                              vb::Variant(vb::CDate(vb::Variant(lblDataAbertura->Caption())))});
        return dados;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("PreencheRecordset"));
        forms::Screen::setMousePointer(forms::vbDefault);
        return std::nullopt;
    }
}

// ---- The earlier-day check --------------------------------------------------------------------

bool frmcaixaFechamento::CaixaDiaAnteriorFechado()
{
    try {
        const data::Recordset rs(gConexao, " select 1 CxAberto From Caixa c,      Geral g Where C.Caixa = g.Caixa"
                                           "   And c.status='A'   And g.DataAtual < " +
                                               data::quoteDate(gDataMovimento, gFormatoData) +
                                               "   And c.Caixa = " + QString::number(gCaixa));
        return !rs.EOF_();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("(CaixaDiaAnteriorFechado)"));
        return false;
    }
}

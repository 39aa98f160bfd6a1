/*
 * Lists cancelled sale items by period, operator and register, and adds up their subtotals. Both
 * buttons share one path: MontaConsulta turns the filters into a statement, and
 * MontaSqlProdutoCancelado runs it and fills the grid. Printing takes that path with m_imprimindo
 * raised, so the rows read are also kept in m_relatorio and handed to the report. Each run reads
 * the filters straight from the controls, so a print follows what the boxes hold then, not the
 * last listing.
 */
#include "main/reports/FrmConProdutoCancelado.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/lookup/ColunasDaGrade.h"
#include "main/reports/ApoioConsulta.h"
#include "common/ImprimeRelatorio.h"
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

} // namespace

FrmConProdutoCancelado::FrmConProdutoCancelado(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
}

void FrmConProdutoCancelado::createControls()
{
    setCaption(QStringLiteral("Consulta de Produto Cancelado"));
    setTag(QStringLiteral("W11460H6540"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    auto *filtros = new QHBoxLayout;
    filtros->addLayout(criaPeriodo(Label1, txtDataDe, VsDe, txtDataAte, VsAte));
    auto *caixa = new QVBoxLayout;
    caixa->addWidget(lblCaixa.create(QStringLiteral("Caixa ")));
    caixa->addWidget(cboCaixa.create(forms::ComboBox::DropdownList));
    filtros->addLayout(caixa);
    auto *operadora = new QVBoxLayout;
    operadora->addWidget(lblOperadora.create(QStringLiteral("Operadora")));
    operadora->addWidget(cboOperadora.create(forms::ComboBox::DropdownList));
    filtros->addLayout(operadora);
    filtros->addWidget(botaoFigura(cmdImprimir, QStringLiteral("Imprimir")));
    filtros->addWidget(botaoFigura(cmdExibir, QStringLiteral("Exibir")));
    filtros->addWidget(botaoFigura(cmdSair, QStringLiteral("Sair")));
    grade->addLayout(filtros, 0, 0);

    fraComanda.create();
    auto *lista = new QVBoxLayout(fraComanda);
    lista->addWidget(GrdComanda.create());
    // Ten captions and ten widths, paired by position. MontaSqlProdutoCancelado writes to these
    // columns by number, from 1 for Comanda to 10 for Gerente Cancelou, so a column moved here has
    // to move there and in the list just below.
    cabecalhos(*GrdComanda,
               {"Comanda", "Data da Venda", "Horário", "CodBarra", "Produto", "Quantidade", "Valor Unitário",
                "Valor Total", "Operador(a)", "Gerente Cancelou"},
               {7, 8.5, 6.87, 14.75, 27.25, 10.37, 10.75, 9, 10.38, 10.38});
    // The day whole, a bar code of the column's length, money at its column's largest.
    ColunasDaGrade::ajusta(*GrdComanda, {{2, "VendaCancelada.DataAbertura", "dd/mm/yyyy"},
                                         {4, "ProdutoEstoque.Barra", QString()},
                                         {7, "VendaCancelada.ValorUnitario", FormatoMoeda},
                                         {8, "VendaCancelada.SubTotal", FormatoMoeda}});
    auto *total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(lblTotal.create(QStringLiteral("Total")));
    total->addWidget(lblTotalCom.create());
    lista->addLayout(total);
    grade->addWidget(fraComanda, 1, 0);

    cmdExibir->onClick(this, &FrmConProdutoCancelado::cmdExibir_Click);
    cmdImprimir->onClick(this, &FrmConProdutoCancelado::cmdImprimir_Click);
    cmdSair->onClick([this] { Unload(); });
}

// Both dates start as today, so the first listing covers the current day unless they are changed.
// A standard exception while the combo boxes are filled is shown and stops there: the form is
// still centred and the pointer restored.
void FrmConProdutoCancelado::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    const QString hoje = vb::formatDate(platform::os::clock().now(), QStringLiteral("dd/mm/yyyy"));
    txtDataDe->setText(hoje);
    txtDataAte->setText(hoje);
    try {
        PreencheCaixas();
        PreencheOperadores();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Form_Load)");
    }
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

// FormataKeyPress sees the key first, and Return is tested on what it gives back. Return is then
// swallowed and replaced by a Tab, which moves on to the next field.
void FrmConProdutoCancelado::Form_KeyPress(int &KeyAscii)
{
    if (forms::Control *ativo = ActiveControl())
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

void FrmConProdutoCancelado::PreencheCaixas()
{
    // The namespace has to be named: a plain call would find this method itself, which takes no
    // argument, and would not compile.
    ApoioConsulta::PreencheCaixas(*cboCaixa);
}

bool FrmConProdutoCancelado::PreencheOperadores()
{
    PreencheUsuarios(*cboOperadora);
    return true;
}

QString FrmConProdutoCancelado::PreencheOperadores(const QString &nome)
{
    return CodigoUsuario(nome);
}

void FrmConProdutoCancelado::LimpaGrid()
{
    limpaGrade(*GrdComanda, false);
}

void FrmConProdutoCancelado::cmdExibir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    LimpaGrid();
    // True when exactly one date is filled. Two empty dates pass and list without a period.
    // Printing does not make this test, so MontaConsulta has to cope with a lone date.
    if (txtDataDe->Text().isEmpty() != txtDataAte->Text().isEmpty()) {
        forms::MsgBox(FaltaData, forms::vbInformation);
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    MontaSqlProdutoCancelado();
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Only builds the statement and its values; MontaSqlProdutoCancelado runs them. A filter left
// blank adds no condition.
FrmConProdutoCancelado::Consulta FrmConProdutoCancelado::MontaConsulta()
{
    Consulta c;
    QString usuario;
    if (!cboOperadora->Text().trimmed().isEmpty())
        usuario = PreencheOperadores(cboOperadora->Text());
    c.sql = " Select      V.IDCOMANDA       , V.COMANDADIA       , V.DataAbertura    ,  V.HORAINICIO      ,"
            "  V.IDITEMPRODUTO   , E.BARRA   , P.DESCRICAO   , P.DESCRICAOIMP   , V.QUANTIDADE      ,"
            " V.VALORUNITARIO   , V.SUBTOTAL       , V.CAIXA           , V.USUCODIGOVENDA , V.USUCODIGOCance  "
            " From VendaCancelada V  Inner Join ProdutoEstoque E on V.IDITEMPRODUTO = E.IDITEMPRODUTO"
            " Inner Join Produto P  on P.idProduto = E.idProduto";
    // Tells whether a condition has been written yet: the first gets Where, the later ones And. A
    // start date alone with register 3 gives "Where V.DataAbertura >= ... And V.Caixa = 3".
    bool onde = false;
    const auto condicao = [&](const QString &texto) {
        c.sql += (onde ? "  And " : "  Where ") + texto;
        onde = true;
    };
    // The end date counts only beside a start date; alone it adds no condition.
    if (!txtDataDe->Text().isEmpty()) {
        condicao("V.DataAbertura >= '" + inicioDoDia(txtDataDe) + "'");
        // A print with the first date only lists from it on.
        if (!txtDataAte->Text().trimmed().isEmpty())
            condicao("V.DataAbertura <= '" + fimDoDia(txtDataAte) + "'");
    }
    if (!usuario.trimmed().isEmpty()) {
        condicao("V.USUCODIGOVENDA = ?");
        c.valores << usuario;
    }
    // The text goes through a number and back, so nothing but an integer reaches the statement:
    // "03" gives V.Caixa = 3, and text that is no number gives 0.
    if (!cboCaixa->Text().trimmed().isEmpty())
        condicao("V.Caixa = " + QString::number(cboCaixa->Text().trimmed().toLongLong()));
    c.sql += " Order by V.DataAbertura ";
    return c;
}

bool FrmConProdutoCancelado::MontaSqlProdutoCancelado()
{
    try {
        // Blanked before the query, so an empty or failed one leaves no total from an earlier
        // listing.
        lblTotalCom->setCaption(QString());
        const Consulta c = MontaConsulta();
        data::Recordset rs(gConexao, c.sql, c.valores);
        if (rs.EOF_()) {
            forms::MsgBox(ConsultaInexistente, forms::vbInformation);
            return true;
        }
        auto &g = *GrdComanda;
        garanteLinhas(g, rs.RecordCount());
        vb::Decimal total;
        int linha = 1;
        for (; !rs.EOF_(); rs.MoveNext(), ++linha) {
            escreve(g, 1, linha, texto(rs("COMANDADIA")));
            escreve(g, 2, linha, dataLista(rs("DataAbertura")));
            escreve(g, 3, linha, texto(rs("HORAINICIO")));
            escreve(g, 4, linha, texto(rs("BARRA")));
            // The DESCRICAOIMP text is preferred; when it is null or blank the line shows
            // DESCRICAO instead.
            const QString impressa = texto(rs("DESCRICAOIMP"));
            escreve(g, 5, linha, impressa.trimmed().isEmpty() ? texto(rs("DESCRICAO")) : impressa);
            escreve(g, 6, linha, texto(rs("QUANTIDADE")));
            escreve(g, 7, linha, moeda(rs("VALORUNITARIO")));
            escreve(g, 8, linha, moeda(rs("SUBTOTAL")));
            escreve(g, 9, linha, texto(rs("USUCODIGOVENDA")));
            escreve(g, 10, linha, texto(rs("USUCODIGOCance")));
            // A null subtotal keeps its line but adds nothing: 10.00, null and 5.50 total 15.50.
            if (!rs("SUBTOTAL").isNull())
                total += rs("SUBTOTAL").toDecimal();
        }
        lblTotalCom->setCaption(vb::Format(vb::Variant(total), FormatoMoeda));
        // The recordset is moved away here, so this has to stay its last use, after the loop and
        // the total.
        if (m_imprimindo)
            m_relatorio = platform::report::ReportData::fromRecordset(std::move(rs));
        return true;
    } catch (const LmDAO::FiltroRecusado &e) {
        LmError::MostraErro(e);
        return false;
    } catch (const std::exception &e) {
        forms::MsgBox("Erro ao gravar a Comanda " + QString::number(vb::errorNumber(e)), forms::vbOKOnly);
        return false;
    }
}

void FrmConProdutoCancelado::cmdImprimir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Without this, a query that finds nothing would leave the value of an earlier print in
    // m_relatorio, and it would be handed over again.
    m_relatorio.reset();
    Relatorio::Pedido pedido;
    pedido.arquivo = QStringLiteral("RelProdutoCancelado.rpt");
    pedido.dados = [this]() -> Relatorio::Dados {
        LimpaGrid();
        // MontaSqlProdutoCancelado catches standard exceptions itself, so they cannot skip the
        // line that lowers the flag again.
        m_imprimindo = true;
        const bool leu = MontaSqlProdutoCancelado();
        m_imprimindo = false;
        // A failed query has shown its own box: the print stops without another.
        if (!leu)
            return std::nullopt;
        // The rows go over to the report, which keeps them while it is shown.
        return m_relatorio ? std::move(*m_relatorio) : platform::report::ReportData();
    };
    pedido.formulas = [this] {
        return std::vector<Relatorio::Formula>{{"{@Datade}", Relatorio::Literal(dataRelatorio(txtDataDe->Text()))},
                                               {"{@Dataate}", Relatorio::Literal(dataRelatorio(txtDataAte->Text()))}};
    };
    pedido.rotuloErro = QStringLiteral("FrmConProdutoCancelado(Imprimindo)");
    Relatorio::Imprime(pedido);
}

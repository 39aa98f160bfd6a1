#include "main/reports/FrmConProdutoCancelado.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/reports/ApoioConsulta.h"
#include "main/reports/ImprimeRelatorio.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>

using namespace ApoioConsulta;

namespace {

constexpr int kColunas = 10;
constexpr int kLinhas = 500;

struct Coluna {
    const char *cabecalho;
    double largura;
};
const Coluna kGrade[kColunas] = {
    {"Comanda", 7},         {"Data da Venda", 8.5},      {"Horário", 6.87},         {"CodBarra", 14.75},
    {"Produto", 27.25},     {"Quantidade", 10.37},       {"Valor Unitário", 10.75}, {"Valor Total", 9},
    {"Operador(a)", 10.38}, {"Gerente Cancelou", 10.38},
};

QString texto(const vb::Variant &v)
{
    return v.isNull() ? QString() : v.text();
}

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
    const auto figura = [](QStyle::StandardPixmap qual) {
        return QApplication::style()->standardIcon(qual).pixmap(32, 32);
    };
    auto *grade = new QGridLayout(this);
    auto *filtros = new QHBoxLayout;
    auto *datas = new QGridLayout;
    datas->addWidget(Label1.create(QStringLiteral("Data")), 0, 0, 1, 4);
    criaData(txtDataDe, VsDe);
    criaData(txtDataAte, VsAte);
    datas->addWidget(txtDataDe, 1, 0);
    datas->addWidget(VsDe, 1, 1);
    datas->addWidget(txtDataAte, 1, 2);
    datas->addWidget(VsAte, 1, 3);
    filtros->addLayout(datas);
    auto *caixa = new QVBoxLayout;
    caixa->addWidget(lblCaixa.create(QStringLiteral("Caixa ")));
    caixa->addWidget(cboCaixa.create(forms::ComboBox::DropdownList));
    filtros->addLayout(caixa);
    auto *operadora = new QVBoxLayout;
    operadora->addWidget(lblOperadora.create(QStringLiteral("Operadora")));
    operadora->addWidget(cboOperadora.create(forms::ComboBox::DropdownList));
    filtros->addLayout(operadora);
    filtros->addWidget(cmdImprimir.create());
    cmdImprimir->setPicture(figura(QStyle::SP_FileDialogDetailedView));
    cmdImprimir->setToolTipText(QStringLiteral("Imprimir"));
    filtros->addWidget(cmdExibir.create());
    cmdExibir->setPicture(figura(QStyle::SP_FileDialogContentsView));
    cmdExibir->setToolTipText(QStringLiteral("Exibir"));
    filtros->addWidget(cmdSair.create());
    cmdSair->setPicture(figura(QStyle::SP_DialogCloseButton));
    cmdSair->setToolTipText(QStringLiteral("Sair"));
    grade->addLayout(filtros, 0, 0);

    fraComanda.create();
    auto *lista = new QVBoxLayout(fraComanda);
    lista->addWidget(GrdComanda.create());
    GrdComanda->setMaxCols(kColunas);
    GrdComanda->setMaxRows(kLinhas);
    GrdComanda->setEditable(false);
    for (int c = 1; c <= kColunas; ++c) {
        GrdComanda->setCol(c);
        GrdComanda->setRow(0);
        GrdComanda->setText(QString::fromUtf8(kGrade[c - 1].cabecalho));
        GrdComanda->setColWidth(c, kGrade[c - 1].largura);
    }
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
    if (txtDataDe->Text().isEmpty() != txtDataAte->Text().isEmpty()) {
        forms::MsgBox(FaltaData, forms::vbInformation);
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    MontaSqlProdutoCancelado();
    forms::Screen::setMousePointer(forms::vbDefault);
}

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
    bool onde = false;
    const auto condicao = [&](const QString &texto) {
        c.sql += (onde ? "  And " : "  Where ") + texto;
        onde = true;
    };
    if (!txtDataDe->Text().isEmpty()) {
        condicao("V.DataAbertura >= '" + inicioDoDia(txtDataDe->Text()) + "'");
        // A print with the first date only lists from it on.
        if (!txtDataAte->Text().trimmed().isEmpty())
            condicao("V.DataAbertura <= '" + fimDoDia(txtDataAte->Text()) + "'");
    }
    if (!usuario.trimmed().isEmpty()) {
        condicao("V.USUCODIGOVENDA = ?");
        c.valores << usuario;
    }
    if (!cboCaixa->Text().trimmed().isEmpty())
        condicao("V.Caixa = " + QString::number(cboCaixa->Text().trimmed().toLongLong()));
    c.sql += " Order by V.DataAbertura ";
    return c;
}

bool FrmConProdutoCancelado::MontaSqlProdutoCancelado()
{
    try {
        lblTotalCom->setCaption(QString());
        const Consulta c = MontaConsulta();
        data::Recordset rs(gConexao, c.sql, c.valores);
        if (rs.EOF_()) {
            forms::MsgBox(ConsultaInexistente, forms::vbInformation);
            return true;
        }
        auto &g = *GrdComanda;
        vb::Decimal total;
        int linha = 1;
        for (; !rs.EOF_(); rs.MoveNext(), ++linha) {
            escreve(g, 1, linha, texto(rs("COMANDADIA")));
            escreve(g, 2, linha, dataLista(rs("DataAbertura")));
            escreve(g, 3, linha, texto(rs("HORAINICIO")));
            escreve(g, 4, linha, texto(rs("BARRA")));
            const QString impressa = texto(rs("DESCRICAOIMP"));
            escreve(g, 5, linha, impressa.trimmed().isEmpty() ? texto(rs("DESCRICAO")) : impressa);
            escreve(g, 6, linha, texto(rs("QUANTIDADE")));
            escreve(g, 7, linha, moeda(rs("VALORUNITARIO")));
            escreve(g, 8, linha, moeda(rs("SUBTOTAL")));
            escreve(g, 9, linha, texto(rs("USUCODIGOVENDA")));
            escreve(g, 10, linha, texto(rs("USUCODIGOCance")));
            if (!rs("SUBTOTAL").isNull())
                total += rs("SUBTOTAL").toDecimal();
        }
        lblTotalCom->setCaption(vb::Format(vb::Variant(total), FormatoMoeda));
        if (m_imprimindo)
            m_relatorio = platform::report::ReportData::fromRecordset(rs);
        return true;
    } catch (const std::exception &e) {
        forms::MsgBox("Erro ao gravar a Comanda " + QString::number(vb::errorNumber(e)), forms::vbOKOnly);
        return false;
    }
}

void FrmConProdutoCancelado::cmdImprimir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    m_relatorio.reset();
    Relatorio::Pedido pedido;
    pedido.arquivo = QStringLiteral("RelProdutoCancelado.rpt");
    pedido.dados = [this]() -> Relatorio::Dados {
        LimpaGrid();
        m_imprimindo = true;
        const bool leu = MontaSqlProdutoCancelado();
        m_imprimindo = false;
        // A failed query has shown its own box: the print stops without another.
        if (!leu)
            return std::nullopt;
        return m_relatorio ? *m_relatorio : platform::report::ReportData();
    };
    pedido.formulas = [this] {
        return std::vector<Relatorio::Formula>{{"{@Datade}", Relatorio::Literal(dataRelatorio(txtDataDe->Text()))},
                                               {"{@Dataate}", Relatorio::Literal(dataRelatorio(txtDataAte->Text()))}};
    };
    pedido.rotuloErro = QStringLiteral("FrmConProdutoCancelado(Imprimindo)");
    Relatorio::Imprime(pedido);
}

/*
 * Draws a bar chart of ten product prices when the form loads. PreencheGrafico reads the rows and
 * adds one bar series with its two axes to the chart that createControls has built, so the
 * controls must exist first. Rotulos and Valores read the labels and heights back from the chart
 * itself, not from a stored copy.
 */
#include "main/reports/FrmGrapProduto.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "main/reports/ApoioConsulta.h"
#include "platform/data/Recordset.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

// The query's "first 10" repeats this number as text, so both have to change together.
constexpr int kPontos = 10;

// Null while the chart is empty. The cast is unchecked and relies on PreencheGrafico adding
// nothing but a QBarSeries; another kind of series placed first would break it.
QBarSeries *serie(QChartView *v)
{
    const auto series = v->chart()->series();
    return series.isEmpty() ? nullptr : static_cast<QBarSeries *>(series.front());
}

} // namespace

FrmGrapProduto::FrmGrapProduto(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
}

void FrmGrapProduto::createControls()
{
    setCaption(QStringLiteral("Maiores Vendas"));
    auto *grade = new QVBoxLayout(this);
    grade->addWidget(Label1.create(QStringLiteral("Gráfico dos 10 Produtos mais Vendido")));
    Label1->setFontName(QStringLiteral("Times New Roman"));
    Label1->setFontSize(20.25);
    Label1->setFontBold(true);
    Label1->setForeColor(0xFF0000);
    auto *grafico = new QChart;
    grafico->setTitle(QStringLiteral("Produto"));
    grafico->legend()->hide();
    Grafico = new QChartView(grafico, this);
    Grafico->setMinimumSize(600, 320);
    grade->addWidget(Grafico, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ApoioConsulta::botaoFigura(cmdSair, QStringLiteral("Sair")));
    grade->addLayout(botoes);
    cmdSair->onClick([this] { Unload(); });
}

void FrmGrapProduto::Form_Load()
{
    try {
        PreencheGrafico();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Form_Load)");
    }
}

void FrmGrapProduto::PreencheGrafico()
{
    // Grouping by description gives one row per name, with the highest price among its stock
    // items: prices of 5.00 and 7.50 become one bar of 7.50.
    data::Recordset rs(gConexao,
                       QStringLiteral("       Select first 10 Max(a.VendaAtual) as VendaAtual, B.Descricao    from "
                                      "ProdutoEstoque A, Produto B Where A.idProduto = B.idProduto group by "
                                      "b.Descricao "));
    // With nine rows or fewer nothing is drawn, and Rotulos and Valores then return empty lists.
    if (rs.RecordCount() < kPontos) {
        forms::MsgBox(QStringLiteral("Não existe Produto Cadastrado para o Gráfico"), forms::vbInformation);
        return;
    }
    auto *valores = new QBarSet(QStringLiteral("Produto"));
    QStringList rotulos;
    // Label and value are added in the same pass, even for null fields, so the bar at each
    // position keeps its own label.
    for (int i = 1; i <= kPontos && !rs.EOF_(); ++i, rs.MoveNext()) {
        rotulos << (rs("Descricao").isNull() ? QString() : rs("Descricao").text());
        // An item without a price counts as 0.
        *valores << (rs("VendaAtual").isNull() ? 0.0 : rs("VendaAtual").toDouble());
    }
    auto *barras = new QBarSeries;
    barras->append(valores);
    barras->setLabelsVisible(true);
    QChart *grafico = Grafico->chart();
    // The series and each axis have to be in the chart before attachAxis can link them; the chart
    // then owns them.
    grafico->addSeries(barras);
    auto *eixoX = new QBarCategoryAxis;
    eixoX->append(rotulos);
    grafico->addAxis(eixoX, Qt::AlignBottom);
    barras->attachAxis(eixoX);
    auto *eixoY = new QValueAxis;
    grafico->addAxis(eixoY, Qt::AlignLeft);
    barras->attachAxis(eixoY);
}

QStringList FrmGrapProduto::Rotulos() const
{
    QStringList out;
    if (QBarSeries *s = serie(Grafico))
        for (QAbstractAxis *eixo : s->attachedAxes())
            if (auto *categorias = qobject_cast<QBarCategoryAxis *>(eixo))
                out = categorias->categories();
    return out;
}

// The series holds a single bar set, so the first one has all the heights, in the order of the
// labels.
QList<double> FrmGrapProduto::Valores() const
{
    QList<double> out;
    if (QBarSeries *s = serie(Grafico))
        for (int i = 0; i < s->barSets().front()->count(); ++i)
            out << s->barSets().front()->at(i);
    return out;
}

/*
 * Gives the sales query screens their shared controls, combo lists, period bounds, cell texts and
 * grid filling. A screen builds its boxes and buttons here, fills its combos from the database,
 * turns its two dates into SQL bounds and writes its list through the grid helpers. Those helpers
 * move the grid's current cell or block, so a caller must set its own position afterwards, and the
 * ones that switch block mode on switch it off before returning. Grid rows and columns count from
 * 1, with row 0 as the header, while recordset fields and Qt lists count from 0.
 */
#include "main/reports/ApoioConsulta.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmDate.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QGridLayout>
#include <QStyle>

namespace ApoioConsulta {

const QString FormatoMoeda = QStringLiteral("#,###,###,##0.00");
const QString FaltaData = QStringLiteral("Falta preencher um dos Campo Data");
const QString ConsultaInexistente = QStringLiteral("Consulta Inexistente ");

namespace {
// Red sits in the low byte, then green and blue: 185, 255 and 255 make 16777145.
constexpr qint64 kCiano = 185 + 255 * 256 + qint64(255) * 65536;
}

void criaData(forms::Ref<forms::TextBox> &caixa, forms::Ref<forms::VScrollBar> &barra)
{
    forms::TextBox *t = caixa.createTagged(QStringLiteral("C(DT008DD/MM/YYYY)A(CH0000DataDemissao)"));
    t->setAlignment(Qt::AlignCenter);
    t->setMaxLength(11);
    forms::VScrollBar *b = barra.create();
    // The minimum lies above the maximum, so the bar runs from 1 at its top to -1 at its bottom,
    // one step on either side of 0.
    b->setMin(1);
    b->setMax(-1);
    // An empty box passes unchecked, because a period may be left blank. The handlers keep the
    // control's pointer and not the references passed in, which end with this call.
    t->onLostFocus([t] {
        if (!t->Text().trimmed().isEmpty())
            LmDate::ConsisteData(t);
    });
    b->onChange([b, t] { LmDate::ConsisteDataCheck(b, t); });
    LmDate::SetasDoSpinner(b, t);
}

QGridLayout *criaPeriodo(forms::Ref<forms::Label> &rotulo, forms::Ref<forms::TextBox> &de,
                         forms::Ref<forms::VScrollBar> &vsDe, forms::Ref<forms::TextBox> &ate,
                         forms::Ref<forms::VScrollBar> &vsAte)
{
    // The layout is made without a parent: the caller must add it to a layout of its own, which
    // then takes it over.
    auto *datas = new QGridLayout;
    datas->addWidget(rotulo.create(QStringLiteral("Data")), 0, 0, 1, 4);
    criaData(de, vsDe);
    criaData(ate, vsAte);
    // Named as the filters' refusals say them.
    de->setTag(de->Tag() + QStringLiteral("D(00Data inicial)"));
    ate->setTag(ate->Tag() + QStringLiteral("D(00Data final)"));
    datas->addWidget(de, 1, 0);
    datas->addWidget(vsDe, 1, 1);
    datas->addWidget(ate, 1, 2);
    datas->addWidget(vsAte, 1, 3);
    return datas;
}

forms::CommandButton *botaoFigura(forms::Ref<forms::CommandButton> &botao, const QString &dica)
{
    // The tool tip text also picks the icon and must match exactly; a text other than these two,
    // such as "Exibir" or "Pesquisar", gets the contents icon.
    const QStyle::StandardPixmap figura = dica == "Imprimir" ? QStyle::SP_FileDialogDetailedView
                                          : dica == "Sair"   ? QStyle::SP_DialogCloseButton
                                                             : QStyle::SP_FileDialogContentsView;
    forms::CommandButton *b = botao.create();
    b->setPicture(QApplication::style()->standardIcon(figura).pixmap(32, 32));
    b->setToolTipText(dica);
    return b;
}

void cabecalhos(forms::Spread &grade, const QStringList &nomes, const QList<double> &larguras, int linhas)
{
    grade.setMaxCols(int(nomes.size()));
    grade.setMaxRows(linhas);
    grade.setEditable(false);
    // Both lists are read at c - 1, so larguras needs a width for each name.
    for (int c = 1; c <= int(nomes.size()); ++c) {
        grade.setCol(c);
        grade.setRow(0);
        grade.setText(nomes[c - 1]);
        grade.setColWidth(c, larguras[c - 1]);
    }
}

void PreencheCaixas(forms::ComboBox &cbo)
{
    data::Recordset rs(gConexao, QStringLiteral("Select QuantCaixa From CliDono "));
    // EOF is tested first, so no field is read from an empty table; no row and a Null count both
    // give 0 and leave just the blank entry.
    const qint64 n = rs.EOF_() || rs("QuantCaixa").isNull() ? 0 : rs("QuantCaixa").toLong();
    cbo.Clear();
    cbo.AddItem(QString());
    for (qint64 i = 1; i <= n; ++i)
        cbo.AddItem(QString::number(i));
    cbo.setListIndex(0);
}

void PreencheUsuarios(forms::ComboBox &cbo)
{
    cbo.Clear();
    data::Recordset rs(gConexao, QStringLiteral("SELECT USUCODIGO, USUNOME FROM CADUSUARIOS "));
    cbo.AddItem(QString());
    // A Null name still adds an entry, a blank one, so the list keeps one entry for each row read.
    for (; !rs.EOF_(); rs.MoveNext())
        cbo.AddItem(rs("USUNOME").isNull() ? QString() : rs("USUNOME").text());
}

QString CodigoUsuario(const QString &nome)
{
    data::Recordset rs(gConexao, QStringLiteral("SELECT USUCODIGO, USUNOME FROM CADUSUARIOS  Where USUNOME = ?"),
                       {nome.trimmed()});
    // A user whose code is Null gives the same empty text as a name that is not found.
    return rs.EOF_() || rs("USUCODIGO").isNull() ? QString() : rs("USUCODIGO").text();
}

QString inicioDoDia(forms::TextBox *caixa)
{
    return vb::formatDate(LmDAO::FiltroData(caixa, caixa->Text()), gFormatoDataHora);
}

QString fimDoDia(forms::TextBox *caixa)
{
    // Called for its refusal, its result unused: a text that is no date must stop here, naming the
    // box, before CDate reads it with the time added. "05/03/2024" becomes "05/03/2024 23:59:59".
    LmDAO::FiltroData(caixa, caixa->Text());
    return vb::formatDate(vb::CDate(caixa->Text() + " 23:59:59"), gFormatoDataHora);
}

int coluna(const platform::data::Recordset &rs, const QString &nome)
{
    // When two columns share a name, the first one is returned.
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (rs.Field(i).Name.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString texto(const vb::Variant &v)
{
    return v.isNull() ? QString() : v.text();
}

QString dataLista(const vb::Variant &v)
{
    return v.isNull() ? QString() : vb::formatDate(vb::CDate(v), QStringLiteral("dd/mm/yyyy"));
}

QString dataRelatorio(const QString &caixa)
{
    return vb::IsDate(caixa) ? vb::formatDate(vb::CDate(caixa), QStringLiteral("dd/mm/yyyy")) : caixa.trimmed();
}

QString moeda(const vb::Variant &v)
{
    return vb::Format(v.isNull() ? vb::Variant(0) : v, FormatoMoeda);
}

QString DataLista::operator()(const vb::Variant &v)
{
    // Only the day is shown, so every moment of it gives the same text.
    if (!v.isDate())
        return dataLista(v);
    const QDate dia = v.dateValue().date();
    // The time of day is left out of the comparison: 08:00 and 21:30 of one day share a text. A
    // Null or other non-date value has returned above without touching the kept day, so it does
    // not break a run.
    if (dia != m_dia || m_texto.isNull()) {
        m_texto = dataLista(v);
        m_dia = dia;
    }
    return m_texto;
}

QString MoedaLista::operator()(const vb::Variant &v)
{
    // Just Decimal values go through the kept text; a Null or another type is formatted at each
    // call.
    return v.type() == vb::Variant::Type::Decimal ? (*this)(v.decimalValue()) : moeda(v);
}

QString MoedaLista::operator()(const vb::Decimal &valor)
{
    // Amounts equal as numbers (40 and 40.00) show the same text.
    if (!m_feito || valor != m_valor) {
        // m_feito is tested because m_valor starts as zero: without it a first amount of 0 would
        // look already formatted and come back as an empty text.
        m_texto = moeda(vb::Variant(valor));
        m_valor = valor;
        m_feito = true;
    }
    return m_texto;
}

void limpaGrade(forms::Spread &grade, bool pinta)
{
    grade.setBlockMode(false);
    // Column and row -1 together address all the cells, and block mode is off so that a Col2 and
    // Row2 left from earlier play no part.
    grade.setCol(-1);
    grade.setRow(-1);
    grade.setText(QString());
    if (pinta)
        grade.setBackColor(kCiano);
}

void limpaAlem(forms::Spread &grade, int linhas, int colunas)
{
    const auto limpa = [&](int col, int col2, int row, int row2) {
        grade.setCol(col);
        grade.setCol2(col2);
        grade.setRow(row);
        grade.setRow2(row2);
        grade.setText(QString());
    };
    grade.setBlockMode(true);
    // The untouched cells form two blocks: the rows below the fill, and the columns to its right.
    // With 20 rows by 7 columns written in a grid of 500 by 14, rows 21 to 500 go first, then
    // columns 8 to 14 of rows 1 to 20. With no rows written the first block is the whole grid, and
    // the second is skipped because it would run from row 1 to row 0.
    if (linhas < grade.MaxRows())
        limpa(1, grade.MaxCols(), linhas + 1, grade.MaxRows());
    if (linhas > 0 && colunas < grade.MaxCols())
        limpa(colunas + 1, grade.MaxCols(), 1, linhas);
    grade.setBlockMode(false);
}

void garanteLinhas(forms::Spread &grade, int linhas)
{
    // The old count is kept before growing, so that just the added rows are painted: from 500 to
    // 620 it colours rows 501 to 620. The grid is not shrunk here.
    const int antes = grade.MaxRows();
    if (linhas <= antes)
        return;
    grade.setMaxRows(linhas);
    grade.setBlockMode(true);
    grade.setCol(1);
    grade.setCol2(grade.MaxCols());
    grade.setRow(antes + 1);
    grade.setRow2(linhas);
    grade.setBackColor(kCiano);
    grade.setBlockMode(false);
}

void escreve(forms::Spread &grade, int col, int row, const QString &texto)
{
    if (row > grade.MaxRows())
        garanteLinhas(grade, row);
    grade.setCol(col);
    grade.setRow(row);
    grade.setText(texto);
}

} // namespace ApoioConsulta

#include "screens/ValoresNasCaixas.h"

#include "common/Globals.h"
#include "common/LmMisc.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/Format.h"

#include <QHash>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableWidget>

namespace screens {

namespace {

namespace forms = platform::forms;

// Of a text, as much as a box shows before it scrolls: a code whole.
constexpr int kTextoVisivel = 20;
const QString kData = QStringLiteral("30/12/2026");
// A name typed into a search box, or shown in it once chosen.
const QString kNome = QStringLiteral("Maria da Silva");

struct Coluna {
    int tipo = 0;     // RDB$FIELD_TYPE
    int texto = 0;    // characters of a text column
    int precisao = 0; // digits of a NUMERIC/DECIMAL, 0 for a plain integer
    int escala = 0;   // its decimals
};

// The columns of the open database: "TABLE.COLUMN" -> column.
const QHash<QString, Coluna> &colunas()
{
    static QString lida;
    static QHash<QString, Coluna> todas;
    if (!gConexao.isOpen()) {
        todas.clear();
        lida.clear();
        return todas;
    }
    if (lida == gConexao.ConnectionString())
        return todas;
    todas.clear();
    const platform::data::Recordset rs(
        gConexao,
        "Select Trim(RF.RDB$RELATION_NAME), Trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE,"
        " Coalesce(F.RDB$CHARACTER_LENGTH, 0), Coalesce(F.RDB$FIELD_PRECISION, 0), Coalesce(F.RDB$FIELD_SCALE, 0)"
        " From RDB$RELATION_FIELDS RF Join RDB$FIELDS F On F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
        " Where Coalesce(RF.RDB$SYSTEM_FLAG, 0) = 0");
    for (const auto &l : rs.rows())
        todas.insert(l.at(0).text() + "." + l.at(1).text(),
                     {int(l.at(2).toLong()), int(l.at(3).toLong()), int(l.at(4).toLong()), -int(l.at(5).toLong())});
    lida = gConexao.ConnectionString();
    return todas;
}

// The column a box is bound to: in its B section's table or its form's.
std::optional<Coluna> colunaDa(QObject *caixa, const QString &nome)
{
    QStringList tabelas{LmMisc::LeTag("B", caixa)};
    for (QObject *o = caixa; o; o = o->parent())
        if (auto *form = qobject_cast<forms::Form *>(o)) {
            tabelas << form->property("qelTabelaGravada").toString();
            break;
        }
    for (const QString &tabela : tabelas) {
        const auto c = colunas().find(tabela.trimmed().toUpper() + "." + nome.trimmed().toUpper());
        if (!tabela.trimmed().isEmpty() && c != colunas().end())
            return *c;
    }
    return std::nullopt;
}

bool numerico(const Coluna &c)
{
    return c.tipo == 7 || c.tipo == 8 || c.tipo == 16 || c.tipo == 10 || c.tipo == 27;
}
bool textual(const Coluna &c)
{
    return c.tipo == 14 || c.tipo == 37;
}
bool data(const Coluna &c)
{
    return c.tipo == 12 || c.tipo == 35;
}

// The largest value a numeric column holds as the box shows it: its whole
// digits all nines, with as many decimals as the mask shows (nines too).
platform::vb::Decimal maiorNumero(const Coluna &c, const QString &mascara)
{
    int digitos = c.precisao;
    if (digitos == 0)
        digitos = c.tipo == 7 ? 5 : c.tipo == 8 ? 10 : 18;
    const int inteiros = digitos - c.escala;
    const int ponto = int(mascara.indexOf('.'));
    const int decimais = mascara.isEmpty() ? c.escala : ponto < 0 ? 0 : int(mascara.size()) - ponto - 1;
    qint64 unidades = 0;
    for (int i = 0; i < std::min(inteiros + decimais, 18); ++i)
        unidades = unidades * 10 + 9;
    return platform::vb::Decimal::fromUnits(unidades, decimais);
}

QString maiorDaColuna(const Coluna &c, const QString &mascara)
{
    const platform::vb::Decimal maior = maiorNumero(c, mascara);
    const QString formato = !mascara.isEmpty() ? mascara
                            : maior.scale() > 0 ? "0." + QString(maior.scale(), '0')
                                                : QStringLiteral("0");
    return platform::vb::formatNumber(maior, formato);
}

// The largest a mask of digits takes: every place a nine.
QString maiorDaMascara(const QString &mascara)
{
    QString feito;
    for (const QChar ch : mascara)
        feito += ch == '#' || ch == '0' ? QChar('9') : ch == ',' ? QChar('.') : ch == '.' ? QChar(',') : ch;
    return feito;
}

// A mask of a masked box or a C section filled: a date mask with the date,
// digits with nines, letters with M.
QString mascaraPreenchida(const QString &mascara)
{
    if (mascara == "##/##/####")
        return kData;
    if (mascara == "##:##")
        return QStringLiteral("23:59");
    QString feito;
    for (int i = 0; i < mascara.size(); ++i) {
        const QChar ch = mascara.at(i);
        if (ch == '\\' && i + 1 < mascara.size())
            feito += mascara.at(++i);
        else if (ch == '#' || ch == '9' || ch == '@')
            feito += '9';
        else if (ch == '?' || ch == 'A' || ch == 'a' || ch == '&' || ch == 'C')
            feito += 'M';
        else if (ch != '<' && ch != '>')
            feito += ch;
    }
    return feito;
}

QString dataNoFormato(const QString &formato)
{
    return formato.toUpper() == "DD/MM/YY" ? QStringLiteral("30/12/26") : kData;
}

int roomOf(const QLineEdit *caixa)
{
    QStyleOptionFrame opcao;
    opcao.initFrom(caixa);
    opcao.rect = caixa->rect();
    opcao.lineWidth = caixa->hasFrame() ? caixa->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, caixa) : 0;
    opcao.state |= QStyle::State_Sunken;
    const QRect r =
        caixa->style()->subElementRect(QStyle::SE_LineEditContents, &opcao, caixa).marginsRemoved(caixa->textMargins());
    return r.width() - 2 * 2; // QLineEdit's own margin each side
}

int roomOf(const QComboBox *lista)
{
    QStyleOptionComboBox opcao;
    opcao.initFrom(lista);
    opcao.editable = lista->isEditable();
    opcao.frame = lista->hasFrame();
    opcao.subControls = QStyle::SC_All;
    const QRect r = lista->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, lista);
    return r.width() - (lista->isEditable() ? 2 * 2 : 0);
}

QString corte(const QString &nome, const QString &valor, int precisa, int tem)
{
    return QStringLiteral("cut value: %1 \"%2\" needs %3 px, has %4")
        .arg(nome, valor, QString::number(precisa), QString::number(tem));
}
QString corte(const QWidget *w, const QString &valor, int precisa, int tem)
{
    return corte(w->objectName(), valor, precisa, tem);
}

LeitorDeGrades &leitorDeGrades()
{
    static LeitorDeGrades leitor;
    return leitor;
}

// An amount or a quantity (a number with decimals) may be negative; an
// integer is a key, a code or a count.
bool podeSerNegativo(const Coluna &c)
{
    return c.escala > 0 || c.tipo == 10 || c.tipo == 27;
}

// The check's own hard values of a grid's column, kept apart from the rule
// that sizes the grids so that a mistake of that rule shows here: dates of
// long month and day names and of every digit, with a time when the column
// has one; a number at its column's largest, a minus sign before it when it
// may be negative; a text at its length, at most 20 characters. Each as the
// grid writes it, through the column's format.
QStringList valoresDificeis(const ColunaDaGrade &coluna)
{
    namespace vb = platform::vb;
    const auto c = colunas().find(coluna.campo.toUpper());
    if (c == colunas().end())
        return {};
    std::vector<vb::Variant> valores;
    if (data(*c)) {
        const std::pair<QDate, QTime> datas[] = {{QDate(2026, 12, 30), QTime(23, 59, 59)},
                                                 {QDate(2088, 8, 28), QTime(8, 8, 8)},
                                                 {QDate(2025, 9, 24), QTime(0, 0)},
                                                 {QDate(2026, 2, 18), QTime(20, 40, 40)},
                                                 {QDate(2000, 5, 31), QTime(10, 0, 0)}};
        for (const auto &[dia, hora] : datas)
            valores.push_back(c->tipo == 35 ? vb::Variant(QDateTime(dia, hora)) : vb::Variant(dia));
    } else if (numerico(*c)) {
        const vb::Decimal maior = maiorNumero(*c, coluna.formato);
        valores.emplace_back(podeSerNegativo(*c) ? -maior : maior);
    } else if (textual(*c) && c->texto > 0) {
        valores.emplace_back(QString(std::min(c->texto, kTextoVisivel), '9'));
    }
    QStringList textos;
    for (const vb::Variant &v : valores)
        textos << (coluna.formato.isEmpty() ? v.text() : vb::Format(v, coluna.formato));
    return textos;
}

// Of the hard values of the column, the one the grid's font makes widest.
QString valorNaGrade(const ColunaDaGrade &coluna, const QFontMetrics &fonte)
{
    QString maior;
    for (const QString &v : valoresDificeis(coluna))
        if (maior.isEmpty() || fonte.horizontalAdvance(v) > fonte.horizontalAdvance(maior))
            maior = v;
    return maior;
}

// Writes each listed column's value into the grid's first row, measures it
// with the cell's font and margins, and puts the row back as it was.
void medeGrade(QTableWidget *grade, QStringList &cortes)
{
    if (!leitorDeGrades())
        return;
    const std::vector<ColunaDaGrade> lista = leitorDeGrades()(grade);
    if (lista.empty())
        return;
    const QSignalBlocker calada(grade);
    const int linhas = grade->rowCount();
    if (linhas == 0)
        grade->setRowCount(1);
    // The style's text margin each side of a cell, and the grid line.
    const int margem = grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1;
    const int linha = grade->showGrid() ? 1 : 0;
    for (const ColunaDaGrade &coluna : lista) {
        if (coluna.coluna >= grade->columnCount() || grade->isColumnHidden(coluna.coluna))
            continue;
        const QString valor = valorNaGrade(coluna, QFontMetrics(grade->font()));
        if (valor.isEmpty() && !coluna.campo.isEmpty() && !colunas().contains(coluna.campo.toUpper()))
            cortes << QStringLiteral("grid column not in the database: %1[%2] %3")
                          .arg(grade->objectName(), coluna.cabecalho, coluna.campo);
        if (valor.isEmpty())
            continue;
        QTableWidgetItem *celula = grade->item(0, coluna.coluna);
        const bool nova = !celula;
        if (nova) {
            celula = new QTableWidgetItem;
            grade->setItem(0, coluna.coluna, celula);
        }
        const QString antes = celula->text();
        celula->setText(valor);
        const QFont fonte = celula->data(Qt::FontRole).isValid() ? celula->font() : grade->font();
        const int precisa = QFontMetrics(fonte).horizontalAdvance(valor) + 2 * margem;
        const int tem = grade->columnWidth(coluna.coluna) - linha;
        if (precisa > tem)
            cortes << corte(grade->objectName() + "[" + coluna.cabecalho + "]", valor, precisa, tem);
        if (nova)
            delete grade->takeItem(0, coluna.coluna);
        else
            celula->setText(antes);
    }
    grade->setRowCount(linhas);
}

// The widest value the box's form gives it ("" none).
QString maiorDoForm(QObject *caixa)
{
    if (auto *t = dynamic_cast<forms::TextBox *>(caixa))
        return t->WidestValue();
    if (auto *m = dynamic_cast<forms::MaskEdBox *>(caixa))
        return m->WidestValue();
    return QString();
}

// A box whose name says it holds a date and that says nothing of its kind:
// no Tag, no mask, no widest value of its form's.
bool semTipo(QLineEdit *caixa)
{
    const QString nome = caixa->objectName().toLower();
    if (!nome.startsWith("txtdata") && !nome.startsWith("txtdt"))
        return false;
    if (!LmMisc::LeTag("A", caixa).isEmpty() || !LmMisc::LeTag("C", caixa).isEmpty())
        return false;
    auto *m = dynamic_cast<forms::MaskEdBox *>(caixa);
    return (!m || m->Mask().isEmpty()) && maiorDoForm(caixa).isEmpty();
}

// ---- Heights: a value's line whole within its box, as its width is ----------------
// Kept apart from the widths above: the same boxes, another measure.

QString corteNaAltura(const QString &nome, const QString &valor, int precisa, int tem)
{
    return QStringLiteral("cut value: %1 \"%2\" needs %3 px high, has %4")
        .arg(nome, valor, QString::number(precisa), QString::number(tem));
}

// A box draws its line within its contents, less its text margins, and
// clips it there.
int alturaPara(const QLineEdit *caixa)
{
    QStyleOptionFrame opcao;
    opcao.initFrom(caixa);
    opcao.rect = caixa->rect();
    opcao.lineWidth = caixa->hasFrame() ? caixa->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, caixa) : 0;
    opcao.state |= QStyle::State_Sunken;
    return caixa->style()
        ->subElementRect(QStyle::SE_LineEditContents, &opcao, caixa)
        .marginsRemoved(caixa->textMargins())
        .height();
}

int alturaPara(const QComboBox *lista)
{
    QStyleOptionComboBox opcao;
    opcao.initFrom(lista);
    opcao.editable = lista->isEditable();
    opcao.frame = lista->hasFrame();
    opcao.subControls = QStyle::SC_All;
    return lista->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, lista).height();
}

// The first row of a grid the value check fills, less the grid's line.
void medeAlturaDaGrade(QTableWidget *grade, QStringList &cortes)
{
    if (!leitorDeGrades() || grade->columnCount() == 0)
        return;
    for (const ColunaDaGrade &coluna : leitorDeGrades()(grade)) {
        if (coluna.coluna >= grade->columnCount() || grade->isColumnHidden(coluna.coluna))
            continue;
        const QTableWidgetItem *celula = grade->rowCount() > 0 ? grade->item(0, coluna.coluna) : nullptr;
        const QFont fonte = celula && celula->data(Qt::FontRole).isValid() ? celula->font() : grade->font();
        const QString valor = valorNaGrade(coluna, QFontMetrics(fonte));
        if (valor.isEmpty())
            continue;
        const int linha = grade->rowCount() > 0 ? grade->rowHeight(0) : grade->verticalHeader()->defaultSectionSize();
        const int tem = linha - (grade->showGrid() ? 1 : 0);
        const int precisa = QFontMetrics(fonte).height();
        if (precisa > tem)
            cortes << corteNaAltura(grade->objectName() + "[" + coluna.cabecalho + "]", valor, precisa, tem);
    }
}

QStringList alturasCortadas(QWidget *window)
{
    QStringList cortes;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->objectName().isEmpty() || !forms::controlOf(w))
            continue;
        if (auto *grade = qobject_cast<QTableWidget *>(w)) {
            medeAlturaDaGrade(grade, cortes);
        } else if (auto *lista = qobject_cast<QComboBox *>(w)) {
            if (lista->count() > 0 && QFontMetrics(lista->font()).height() > alturaPara(lista))
                cortes << corteNaAltura(lista->objectName(), lista->currentText(), QFontMetrics(lista->font()).height(),
                                        alturaPara(lista));
        } else if (auto *caixa = qobject_cast<QLineEdit *>(w); caixa && caixa->echoMode() == QLineEdit::Normal) {
            const QString valor = valorDoTipo(caixa);
            if (!valor.isEmpty() && QFontMetrics(caixa->font()).height() > alturaPara(caixa))
                cortes << corteNaAltura(caixa->objectName(), valor, QFontMetrics(caixa->font()).height(),
                                        alturaPara(caixa));
        }
    }
    return cortes;
}

} // namespace

QString valorDoTipo(QObject *caixa)
{
    if (auto *m = dynamic_cast<forms::MaskEdBox *>(caixa); m && !m->Mask().isEmpty())
        return mascaraPreenchida(m->Mask());
    const QString c = LmMisc::LeTag("C", caixa);
    const QString a = LmMisc::LeTag("A", caixa);
    const QString tipoC = c.left(2).toUpper();
    const QString mascara = c.mid(5);
    const int tamanho = c.mid(2, 3).toInt();
    const std::optional<Coluna> coluna = a.size() > 6 ? colunaDa(caixa, a.mid(6)) : std::nullopt;
    if (tipoC == "DT" || tipoC == "SD" ||
        (tipoC.isEmpty() && (a.left(2).toUpper() == "DT" || (coluna && data(*coluna)))))
        return dataNoFormato(mascara);
    if (tipoC == "NU" || tipoC == "N+" || tipoC == "N-" || tipoC == "IN" || tipoC == "I+" || tipoC == "I-" ||
        (tipoC.isEmpty() && coluna && numerico(*coluna))) {
        // A mask of zeros only (C(I+0040000)) is a width, not a format.
        const bool formato = mascara.contains('#') || mascara.contains('.') || mascara.contains(',');
        // A box that takes a sign typed shows a negative number, one
        // character wider; one of no kind, what its column may hold.
        const bool negativo = tipoC == "NU" || tipoC == "IN" || (tipoC.isEmpty() && podeSerNegativo(*coluna));
        const QString menos = negativo ? QStringLiteral("-") : QString();
        if (coluna && numerico(*coluna))
            return menos + maiorDaColuna(*coluna, formato ? mascara : QString());
        if (formato)
            return menos + maiorDaMascara(mascara);
        return tamanho > 0 ? menos + QString(tamanho, '9') : QString();
    }
    if (tipoC == "CM")
        return mascaraPreenchida(mascara);
    int texto = 0;
    if (coluna && textual(*coluna))
        texto = coluna->texto;
    if ((tipoC == "CH" || tipoC == "VC") && tamanho > 0)
        texto = texto > 0 ? std::min(texto, tamanho) : tamanho;
    // A box that takes fewer characters than its column holds no more.
    if (auto *linha = qobject_cast<QLineEdit *>(caixa); linha && texto > 0 && linha->maxLength() < texto)
        texto = linha->maxLength();
    if (texto > 0)
        return QString(std::min(texto, kTextoVisivel), '9');
    if (!a.isEmpty() || !c.isEmpty())
        return QString();
    // A box bound to nothing holding a date says so by the widest value its
    // form gives it, in the date's format.
    static const QRegularExpression data(QStringLiteral(R"(^\d\d/\d\d/(\d\d){1,2}$)"));
    if (const QString maior = maiorDoForm(caixa); data.match(maior).hasMatch())
        return dataNoFormato(maior.size() == 8 ? QStringLiteral("DD/MM/YY") : QString());
    // Else its name says what it holds.
    const QString nome = caixa->objectName().toLower();
    if (nome.contains("fone") || nome.contains("celular"))
        return QString(12, '9');
    if (nome.contains("qtd") || nome.contains("quant"))
        return QStringLiteral("9.999,999");
    if (nome.startsWith("txtprocura")) {
        // A search box that takes a code too (a bar code) says so by the
        // widest value its form gives it: the wider of the two.
        const QString maior = maiorDoForm(caixa);
        auto *widget = qobject_cast<QWidget *>(caixa);
        if (maior.isEmpty() || !widget)
            return kNome;
        const QFontMetrics fm(widget->font());
        return fm.horizontalAdvance(maior) > fm.horizontalAdvance(kNome) ? maior : kNome;
    }
    return QString();
}

void defineLeitorDeGrades(LeitorDeGrades leitor) { leitorDeGrades() = std::move(leitor); }

QStringList valoresCortados(QWidget *window)
{
    QStringList cortes;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->objectName().isEmpty() || !forms::controlOf(w))
            continue;
        if (auto *grade = qobject_cast<QTableWidget *>(w)) {
            medeGrade(grade, cortes);
            continue;
        }
        if (auto *lista = qobject_cast<QComboBox *>(w)) {
            int maior = -1, largura = 0;
            const QFontMetrics fm(lista->font());
            for (int i = 0; i < lista->count(); ++i)
                if (const int l = fm.horizontalAdvance(lista->itemText(i)); l > largura) {
                    largura = l;
                    maior = i;
                }
            if (maior < 0)
                continue;
            const QSignalBlocker calado(lista);
            lista->setCurrentIndex(maior);
            if (largura > roomOf(lista))
                cortes << corte(lista, lista->itemText(maior), largura, roomOf(lista));
            continue;
        }
        auto *caixa = qobject_cast<QLineEdit *>(w);
        if (!caixa || caixa->echoMode() != QLineEdit::Normal)
            continue;
        const QString valor = valorDoTipo(caixa);
        if (valor.isEmpty() && semTipo(caixa))
            cortes << QStringLiteral("date box without its format: %1").arg(caixa->objectName());
        if (valor.isEmpty())
            continue;
        {
            const QSignalBlocker calado(caixa);
            caixa->QLineEdit::setText(valor);
            caixa->setCursorPosition(0);
        }
        const int largura = QFontMetrics(caixa->font()).horizontalAdvance(valor);
        if (largura > roomOf(caixa))
            cortes << corte(caixa, valor, largura, roomOf(caixa));
    }
    cortes << alturasCortadas(window);
    return cortes;
}

} // namespace screens

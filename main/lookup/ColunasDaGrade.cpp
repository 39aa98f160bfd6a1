/*
 * Goes from the text of a lookup's SELECT to the width its grid columns need. A statement is split
 * into items, each item is matched to a real column through the catalogue, LmDAO gives the widest
 * text of that column, and the grid's font turns the text into twips. ajusta enters halfway, since
 * its columns are already named. A step that cannot resolve its input returns an empty text, which
 * ends as width 0 or as a column left alone.
 */
#include "main/lookup/ColunasDaGrade.h"

#include "common/LmDAO.h"
#include "platform/forms/Control.h"
#include "platform/forms/Spread.h"

#include <QRegularExpression>
#include <QTableView>
#include <functional>

namespace ColunasDaGrade {

namespace {

// The text split at the separators outside brackets and quotes: separador(i)
// gives the length of a separator at i (0: none there), or a negative number
// where the split ends (its place in parada).
QStringList divide(const QString &texto, const std::function<int(int posicao)> &separador, int *parada = nullptr)
{
    QStringList partes;
    int nivel = 0, inicio = 0;
    bool aspas = false;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar ch = texto.at(i);
        // A doubled quote inside a literal toggles twice, so 'D''Agua, x' stays in one piece.
        if (ch == '\'')
            aspas = !aspas;
        if (aspas)
            continue;
        if (ch == '(')
            ++nivel;
        else if (ch == ')')
            --nivel;
        if (nivel != 0)
            continue;
        const int n = separador(i);
        if (n == 0)
            continue;
        partes << texto.mid(inicio, i - inicio);
        if (n < 0) {
            if (parada)
                *parada = i;
            return partes;
        }
        inicio = i + n;
        // The loop's own ++i then lands on inicio, the first character after the separator.
        i = inicio - 1;
    }
    // What follows the last separator is a part too, so an empty text still gives one empty part.
    partes << texto.mid(inicio);
    if (parada)
        *parada = int(texto.size());
    return partes;
}

// The word at position i of the text, when it starts a word there.
bool palavraEm(const QString &texto, int i, const QString &palavra)
{
    // A position outside the text counts as no letter, which lets a word match at either end of
    // it; "From" is not found inside "FromDate".
    const auto letra = [&](int k) { return k >= 0 && k < texto.size() && (texto.at(k).isLetterOrNumber() || texto.at(k) == '_'); };
    return !letra(i - 1) && !letra(i + int(palavra.size())) &&
           QStringView(texto).mid(i, palavra.size()).compare(palavra, Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList itensDoSelect(const QString &sql, QString *tabelas)
{
    const QString texto = sql.trimmed();
    if (!palavraEm(texto, 0, QStringLiteral("Select")))
        return {};
    int de = 0;
    const QStringList lista =
        divide(texto.mid(6), [&](int i) { return palavraEm(texto.mid(6), i, QStringLiteral("From")) ? -1 : 0; }, &de);
    // Skips the 6 letters of "Select", the list and the 4 letters of "From". In "Select a From T"
    // de is 3, so resto starts at 13 and is " T". Without a From, de is the whole length and resto
    // is empty.
    const QString resto = texto.mid(6 + de + 4);
    if (tabelas) {
        *tabelas = divide(resto, [&](int i) {
                       for (const char *fim : {"Where", "Order", "Group"})
                           if (palavraEm(resto, i, QString::fromLatin1(fim)))
                               return -1;
                       return 0;
                   }).value(0);
    }
    return divide(lista.value(0), [&](int i) { return lista.value(0).at(i) == ',' ? 1 : 0; });
}

QString colunaDoItem(const QString &tabelas, const QString &item)
{
    QString texto = item.trimmed();
    // An item may still carry the "Select" before it or the comma after it; both are removed
    // before matching.
    if (palavraEm(texto, 0, QStringLiteral("Select")))
        texto = texto.mid(6).trimmed();
    if (texto.endsWith(','))
        texto.chop(1);
    // Accepts just an optional qualifier, a name and an optional alias. "Sum(Valor)", "'x'" or "A
    // + B" fail the match, so no width is worked out for them.
    static const QRegularExpression referencia(QStringLiteral(R"(^(?:([A-Za-z_]\w*)\.)?([A-Za-z_]\w*)(?:\s+(?:as\s+)?\w+)?$)"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = referencia.match(texto.trimmed());
    if (!m.hasMatch())
        return QString();
    const QString apelido = m.captured(1), coluna = m.captured(2).toUpper();
    for (const QString &parte : tabelas.split(',')) {
        const QStringList nomes = parte.simplified().split(' ');
        const QString tabela = nomes.value(0);
        if (tabela.isEmpty())
            continue;
        // A qualifier fits by the alias or by the table's own name; a table without an alias falls
        // back to its name in value(1, tabela).
        if (!apelido.isEmpty() && apelido.compare(nomes.value(1, tabela), Qt::CaseInsensitive) != 0 &&
            apelido.compare(tabela, Qt::CaseInsensitive) != 0)
            continue;
        if (LmDAO::DescreveColuna(tabela, coluna))
            return tabela.toUpper() + "." + coluna;
    }
    return QString();
}

QString maiorValor(const QString &coluna, const QString &formato)
{
    const int ponto = int(coluna.indexOf('.'));
    const std::optional<LmDAO::ColunaCatalogo> c =
        ponto < 0 ? std::nullopt : LmDAO::DescreveColuna(coluna.left(ponto), coluna.mid(ponto + 1));
    return c ? LmDAO::MaiorValor(*c, formato) : QString();
}

int larguraEmTwips(const QTableView *grade, const QString &texto)
{
    return platform::forms::widthToShowInCell(grade, texto) * platform::forms::TwipsPerPixel;
}

int larguraDoItem(const QTableView *grade, const QString &tabelas, const QString &item, const QString &formato)
{
    const QString valor = maiorValor(colunaDoItem(tabelas, item), formato);
    return valor.isEmpty() ? 0 : larguraEmTwips(grade, valor);
}

void ajusta(platform::forms::Spread &grade, const std::vector<ValorDaColuna> &colunas)
{
    // An unknown column is skipped, so the grid keeps the width it had for it.
    for (const ValorDaColuna &c : colunas)
        if (const QString valor = maiorValor(c.campo.toUpper(), c.formato); !valor.isEmpty())
            grade.setWidestValue(c.coluna, valor);
}

} // namespace ColunasDaGrade

/*
 * Decides whether a text fits the character set of a database column and words the refusal when it
 * doesn't. A caller gets the set from conjuntoDaColuna, or lets recusadoNaColuna do so, and
 * recusado then walks the text one code point at a time, asking cabe about each. The position it
 * returns is what nome and textoRecusa need to name the character. The engine's verdicts are kept
 * in a table shared by all calls, so a repeated character costs no further query.
 */
#include "common/CaractereBanco.h"

#include "common/Globals.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QHash>
#include <QRegularExpression>

namespace CaractereBanco {

namespace {

using platform::data::Recordset;

// The code point at the position and how many units it takes.
char32_t pontoEm(const QString &texto, qsizetype posicao, qsizetype *tamanho = nullptr)
{
    // The bound is tested first, so a high surrogate that ends the text is not read past and comes
    // back as its own single unit. For U+1F600 the units D83D and DE00 give one code point and a
    // size of 2.
    const bool par = posicao + 1 < texto.size() && texto.at(posicao).isHighSurrogate() &&
                     texto.at(posicao + 1).isLowSurrogate();
    if (tamanho)
        *tamanho = par ? 2 : 1;
    return par ? QChar::surrogateToUcs4(texto.at(posicao), texto.at(posicao + 1)) : texto.at(posicao).unicode();
}

bool controle(char32_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') || c == 0x7F;
}

// Half of a pair of UTF-16 units met alone: no character at all, and the
// conversion to UTF-8 would write it as "?".
bool metadeSolta(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// Whether the character shows as itself in a box or a list.
bool visivel(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return false;
    case QChar::Separator_Space:
        // Other spaces, such as the em space U+2003, look like a plain one, so they count as not
        // visible and get spelled out by code.
        return c == u' ' || c == 0xA0;
    default:
        return true;
    }
}

bool acento(char32_t c)
{
    const QChar::Category k = QChar::category(c);
    return k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
}

} // namespace

QString conjuntoDaColuna(const QString &tabela, const QString &coluna)
{
    // Firebird keeps unquoted identifiers in upper case, hence toUpper on both parameters.
    Recordset cs(gConexao, QStringLiteral("Select Trim(C.RDB$CHARACTER_SET_NAME) From RDB$RELATION_FIELDS R "
                                          "  Join RDB$FIELDS F On F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                          "  Join RDB$CHARACTER_SETS C On C.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
                                          " Where R.RDB$RELATION_NAME = ? And R.RDB$FIELD_NAME = ?"),
                 {tabela.toUpper(), coluna.toUpper()});
    const QString nome = cs.EOF_() ? QString() : cs.value(0).text().trimmed().toUpper();
    static const QRegularExpression identificador(QStringLiteral("^[A-Z0-9_]+$"));
    // The name is later joined into the text of the statement in cabe, since a character set can't
    // be passed as a parameter; only letters, digits and underscores may get that far.
    if (nome.isEmpty() || !identificador.match(nome).hasMatch() || nome == "UTF8" || nome == "UNICODE_FSS" ||
        nome == "NONE" || nome == "OCTETS")
        return QString();
    return nome;
}

bool cabe(char32_t caractere, const QString &conjunto)
{
    if (controle(caractere) || metadeSolta(caractere))
        return false;
    // This comes after the refusal of control characters and lone surrogates, so those are refused
    // even when conjunto is empty.
    if (caractere < 0x80 || conjunto.isEmpty())
        return true;
    // The engine's own conversion, asked once a character and set for the run.
    static QHash<QString, bool> vistos;
    // The set is part of the key because the same character may fit one set and not another: "Ő"
    // (U+0150) in WIN1252 is kept under "WIN1252|336".
    const QString chave = conjunto + QLatin1Char('|') + QString::number(quint32(caractere));
    if (const auto achado = vistos.constFind(chave); achado != vistos.constEnd())
        return *achado;
    bool aceito = true;
    try {
        // The row itself is not read; the verdict is whether the conversion raises an error.
        Recordset(gConexao,
                  "Select Cast(Cast(? As VarChar(2) Character Set UTF8) As VarChar(2) Character Set " + conjunto +
                      ") From RDB$DATABASE",
                  {QString::fromUcs4(&caractere, 1)});
    } catch (const platform::data::ConnectionLost &) {
        // Leaving before the insert below keeps a dropped connection from being remembered as a
        // refusal for the rest of the run.
        throw;
    } catch (const platform::data::DbError &e) {
        // A lost server is no verdict on the character.
        if (platform::data::isLostConnection(e.EngineCodes))
            throw;
        aceito = false;
    }
    vistos.insert(chave, aceito);
    return aceito;
}

qsizetype recusado(const QString &texto, const QString &conjunto)
{
    for (qsizetype i = 0; i < texto.size();) {
        qsizetype tamanho = 1;
        if (!cabe(pontoEm(texto, i, &tamanho), conjunto))
            return i;
        // Stepping by the character's size keeps the second half of a pair from being taken for a
        // lone surrogate. In "a" followed by U+1F600 the positions visited are 0 and 1.
        i += tamanho;
    }
    return -1;
}

qsizetype recusadoNaColuna(const QString &texto, const QString &tabela, const QString &coluna)
{
    return recusado(texto, conjuntoDaColuna(tabela, coluna));
}

QString caractere(const QString &texto, qsizetype posicao)
{
    qsizetype tamanho = 1;
    pontoEm(texto, posicao, &tamanho);
    return texto.mid(posicao, tamanho);
}

char32_t ponto(const QString &texto, qsizetype posicao)
{
    return pontoEm(texto, posicao);
}

QString codigo(char32_t caractere)
{
    // The padding only fills up to four digits: 0xE9 gives "U+00E9", while 0x1F600 keeps its five.
    return "U+" + QString::number(quint32(caractere), 16).toUpper().rightJustified(4, u'0');
}

QString nome(const QString &texto, qsizetype posicao)
{
    const char32_t c = pontoEm(texto, posicao);
    // Accents are tested first because visivel rejects them too, and they would otherwise be named
    // as invisible.
    if (acento(c))
        return "acento solto " + codigo(c);
    if (!visivel(c))
        return QStringLiteral("invisível ") + codigo(c);
    return "\"" + caractere(texto, posicao) + "\" (" + codigo(c) + ")";
}

QString textoRecusa(const QString &oQue, const QString &texto, qsizetype posicao, const QString &para)
{
    // The position must lie inside the text, so a caller has to rule out the -1 of recusado first.
    return oQue + " tem o caractere " + nome(texto, posicao) +
           QStringLiteral(", que o banco de dados não aceita. Retire-o ou troque-o por outro ") + para + ".";
}

QString legivel(const QString &texto, const QString &conjunto)
{
    QString resultado;
    for (qsizetype i = 0; i < texto.size();) {
        qsizetype tamanho = 1;
        const char32_t c = pontoEm(texto, i, &tamanho);
        // Both tests are needed: a tab passes cabe but does not show, so "a", tab, "b" becomes
        // "a<U+0009>b".
        if (cabe(c, conjunto) && visivel(c))
            resultado += texto.mid(i, tamanho);
        else
            resultado += "<" + codigo(c) + ">";
        i += tamanho;
    }
    return resultado;
}

} // namespace CaractereBanco

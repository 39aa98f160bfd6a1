#pragma once
// The texts careless staff and attackers paste into a form: each one a
// column cannot hold is refused in words naming the field and the
// character, and nothing is stored; every other is stored as shown. One
// table for every form that saves a typed text.
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace platform::forms {
class Form;
class ScriptedBoxes;
} // namespace platform::forms

namespace database::testing {

struct TextoHostil {
    const char *caso;
    QString texto;    // as pasted
    QString nomeado;  // how the refusal names its character; "" when the text is held
    int posicao = -1; // where the character stands (UTF-16 units)
    int tamanho = 0;  // and how many units it takes
};

inline QString emojiDeTeste()
{
    return QString::fromUtf8("\xF0\x9F\x98\x80");
}

// The texts, no longer than 20 characters but the long one.
inline std::vector<TextoHostil> textosHostis()
{
    const QString emoji = emojiDeTeste();
    const QString letra4 = QString::fromUtf8("\xF0\x9D\x90\x80"); // U+1D400, a letter of four bytes
    return {
        {"emoji", "Loja " + emoji, "\"" + emoji + "\" (U+1F600)", 5, 2},
        {"letra de 4 bytes", "Loja " + letra4, "\"" + letra4 + "\" (U+1D400)", 5, 2},
        {"fora do WIN1252", QString::fromUtf8("Loja Ő"), QString::fromUtf8("\"Ő\" (U+0150)"), 5, 1},
        {"NUL", QStringLiteral("Loja") + QChar(0) + "X", QStringLiteral("invisível U+0000"), 4, 1},
        {"inversão da escrita", QString::fromUtf8("Loja\u202EX"), QStringLiteral("invisível U+202E"), 4, 1},
        {"metade solta de um par", QStringLiteral("Loja") + QChar(0xD83D) + "X", QStringLiteral("invisível U+D83D"), 4,
         1},
        {"CR LF", QStringLiteral("Loja\r\nNova"), QString()},
        {"trecho de SQL", QStringLiteral("x';Drop T;--"), QString()},
        {"formatos", QStringLiteral("%1 %s %n %d"), QString()},
        {"acentos do WIN1252", QString::fromUtf8("Pão & Café €"), QString()},
    };
}

// Ten thousand letters the database holds: longer than any column.
inline QString textoLongo()
{
    return QString(10000, QChar(u'A'));
}

inline QString recusaDoCaractere(const QString &campo, const TextoHostil &t)
{
    return campo + " tem o caractere " + t.nomeado +
           QStringLiteral(", que o banco de dados não aceita. Retire-o ou troque-o por outro para salvar.");
}

inline QString recusaDoTamanho(const QString &campo, int caracteres, int maximo)
{
    return campo + " tem " + QString::number(caracteres) + " caracteres, e o banco de dados guarda no máximo " +
           QString::number(maximo) + QStringLiteral(". Encurte-o para salvar.");
}

// No box carries the engine's words or a routine's name.
inline void semPalavrasDoMotor(const QStringList &textos)
{
    for (const QString &t : textos)
        for (const char *palavra :
             {"transliterate", "arithmetic exception", "SQLCODE", "Dynamic SQL", "Sistema:", "InsereAutoSQL", "_Click",
              "_Timer", "Tipos incompatíveis", "Nome Erro", "não foi procedida"})
            EXPECT_FALSE(t.contains(QString::fromUtf8(palavra), Qt::CaseInsensitive)) << t.toStdString();
}

// One field of a form through the whole table: its save run for each text
// on a form opened afresh, with the other required fields filled.
struct CampoHostil {
    std::function<platform::forms::Form &()> abre; // the form, opened and filled but for the field
    const char *caixa;                             // the field's box (a text box)
    std::function<void()> salva;                   // saves (a click)
    QStringList perguntas;                         // the save's own questions, answered Yes in order
    QString tabela, coluna;                        // where the text goes
    QString campo;                                 // as the refusal names it
    int maximo = 0;                                // the column's length
    int proprio = 0;                               // the box's own maximum, that cuts a paste; 0 none
    std::function<void()> limpa = {};              // between texts (the table back as it was)
    int indice = -1;                               // the box's index in its control array
};

// Each text of textosHostis() and textoLongo(): a refused one told in one
// box naming the field and the character (or the length), the box keeping
// the focus with the part at fault selected, no row more, the form open; a
// held one stored as the box shows it. Then a plain text is stored: the
// form goes on. No box carries the engine's words.
void percorreTextosHostis(const CampoHostil &c, platform::forms::ScriptedBoxes &boxes);

} // namespace database::testing

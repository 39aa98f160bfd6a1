/*
 * Reads the values that forms and controls carry in their Tag text. The overloads taking an object
 * fetch its Tag through tagDe, which raises error 91 for a null pointer, and pass the text to the
 * overloads that parse it.
 */
#include "common/LmMisc.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QObject>
#include <QVariant>

using namespace platform;

namespace {

[[noreturn]] void argumentoInvalido()
{
    throw vb::Error(vb::err::InvalidCall, QStringLiteral("Chamada de procedimento ou argumento inválido"));
}

QString tagDe(const QObject *controle)
{
    if (!controle)
        throw vb::Error(91, QStringLiteral("Variável de objeto ou variável do bloco With não definida"));
    return controle->property("Tag").toString();
}

} // namespace

namespace LmMisc {

QString LeTag(const QString &chave, const QString &tag)
{
    const QString texto = tag.toUpper();
    const int inicio = texto.indexOf(chave + "(");
    if (inicio < 0)
        return QString();
    const int fim = texto.indexOf(')', inicio);
    if (fim < 0)
        argumentoInvalido();
    // Skips the key and its "(": for key "C" in "A(X)C(IN005)" the section starts at 4, the value
    // at 6 and the ")" is at 11, which gives "IN005".
    const int valor = inicio + chave.size() + 1;
    return texto.mid(valor, fim - valor);
}

QString LeTag(const QString &chave, const QObject *controle) { return LeTag(chave, tagDe(controle)); }

bool LeTamanhoForm(const QString &tag, double &largura, double &altura)
{
    const QString texto = tag.toUpper();
    if (texto.isEmpty())
        return false;
    // Width first ("W7440H3510") or height first ("H3510W7440").
    const bool larguraPrimeiro = texto.startsWith('W');
    const int segunda = texto.indexOf(larguraPrimeiro ? 'H' : 'W');
    if (segunda < 0)
        argumentoInvalido();
    // Val stops at the first character that is no part of a number, so "7440H3510" reads as 7440.
    const double primeiro = vb::Val(texto.mid(1));
    const double depois = vb::Val(texto.mid(segunda + 1));
    largura = larguraPrimeiro ? primeiro : depois;
    altura = larguraPrimeiro ? depois : primeiro;
    return true;
}

bool LeTamanhoForm(const QObject *form, double &largura, double &altura)
{
    return LeTamanhoForm(tagDe(form), largura, altura);
}

} // namespace LmMisc

/*
 * Turns the lines of qel.ini into 16-bit numbers. lines() yields the text; inteiro() cuts a slice
 * out of one line and hands it to integer(), and a conversion error comes back as a LinhaInvalida
 * that quotes the line and the value.
 */
#include "main/shell/QelIni.h"
#include "platform/Aliases.h"

#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

namespace qelini {

QStringList lines()
{
    if (!QelIni::existe()) {
        forms::MsgBox("Arquivo qel.INI não encontrado ", forms::vbInformation);
        vb::End();
    }
    return QelIni::leLinhas();
}

qint16 integer(const QString &text)
{
    return vb::CInt(vb::Variant(text));
}

qint16 inteiro(const QString &linha, int numero, int coluna, int tamanho)
{
    const QString valor = QelIni::valor(linha, coluna, tamanho);
    try {
        return integer(valor);
    } catch (const vb::Error &) {
        const QString inicio = "Arquivo qel.ini, linha " + QString::number(numero) + " (\"" +
                               QelIni::mostraLinha(linha) + "\"): ";
        const QString problema = valor.trimmed().isEmpty()
                                     ? QStringLiteral("falta o número")
                                     : "\"" + QelIni::mostraLinha(valor.trimmed()) + "\" não é um número";
        throw LinhaInvalida(inicio + problema +
                            QStringLiteral(" (inteiro de -32768 a 32767). Corrija o valor no OSTRELVIN."));
    }
}

} // namespace qelini

/*
 * Turns the fixed-width lines of a configuration file into checked values, and problems into
 * messages the user can act on. A caller takes the list of lines, matches a key with P, T, C or L,
 * then cuts the value out by column with valor, on which the other value readers are built. In
 * QelIni a failed check comes back as a result: a message text, false or no value. The functions
 * of qelini sit on top and are stricter: lines ends the program when there is no file, and inteiro
 * throws LinhaInvalida with the finished message.
 */
#include "common/QelIni.h"

#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace platform;

namespace QelIni {

QString corrijaCaminho()
{
    return QStringLiteral("Corrija o Caminho do Banco de Dados no OSTRELVIN (aba Geral): a pasta do VENDAS.FDB, ou "
                          "servidor:pasta.");
}

QString mostraLinha(const QString &linha)
{
    // A line of 81 characters becomes its first 77 and three dots, 80 in all; one of exactly 80 is
    // shown whole.
    return linha.size() <= 80 ? linha : linha.left(77) + QStringLiteral("...");
}

QString problemaDoLocal(const QString &local)
{
    if (local.isEmpty())
        return QStringLiteral("Arquivo qel.ini, linha 1: falta o Caminho do Banco de Dados. ") + corrijaCaminho();
    // Runs before the test for ";" and "=", whose message quotes the location: this one leaves the
    // text out, since control characters cannot be shown. A tab counts as one and is refused too.
    for (const QChar c : local)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("Arquivo qel.ini, linha 1: o Caminho do Banco de Dados tem caracteres que não são "
                                  "texto (o arquivo pode estar danificado). ") +
                   corrijaCaminho();
    if (local.contains(';') || local.contains('='))
        return QStringLiteral("Arquivo qel.ini, linha 1 (\"") + mostraLinha(local) +
               QStringLiteral("\"): o Caminho do Banco de Dados não pode ter \";\" nem \"=\". ") + corrijaCaminho();
    return QString();
}

QString localEhArquivo(const QString &local)
{
    return QStringLiteral("Arquivo qel.ini, linha 1 (\"") + mostraLinha(local) +
           QStringLiteral("\"): é o nome de um arquivo, e não a pasta do VENDAS.FDB. ") + corrijaCaminho();
}

QString caminho()
{
    return vb::App::resolve(QStringLiteral("qel.ini"));
}

bool existe()
{
    return QFileInfo(caminho()).isFile();
}

QStringList leLinhas()
{
    return leLinhas(caminho());
}

QStringList leLinhas(const QString &arquivo)
{
    // A folder of that name counts as missing too, because isFile() is false for it.
    if (!QFileInfo(arquivo).isFile())
        return {};
    return vb::readLines(arquivo);
}

bool P(const QString &linha, const QString &chave, int n)
{
    // Both sides are cut to n, so a key shorter than n matches only a line that holds nothing
    // else: "Caixa:" with n 15 does not match "Caixa:3".
    return linha.left(n) == chave.left(n);
}

QString apara(const QString &texto)
{
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto.at(inicio) == ' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1) == ' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

bool T(const QString &linha, const QString &chave, int n)
{
    // Only trailing blanks are taken off the key, while the line loses those at both ends: a key
    // that begins with a blank never matches.
    QString semBrancos = chave;
    while (semBrancos.endsWith(' '))
        semBrancos.chop(1);
    return apara(linha.left(n)) == semBrancos;
}

bool C(const QString &linha, const QString &chave, int n)
{
    // The key is compared as given, so one with a lower-case letter never matches.
    return linha.left(n).toUpper() == chave;
}

bool L(const QString &linha, const QString &texto)
{
    return apara(linha) == texto;
}

QString valor(const QString &linha, int coluna, int maximo)
{
    // Columns count from 1 but mid() from 0: column 16 is index 15. A column equal to the line's
    // size still gives its last character.
    if (coluna < 1 || coluna > linha.size())
        return QString();
    return maximo < 0 ? linha.mid(coluna - 1) : linha.mid(coluna - 1, maximo);
}

QString valorAparado(const QString &linha, int coluna, int maximo)
{
    return apara(valor(linha, coluna, maximo));
}

int valorNumero(const QString &linha, int coluna, int maximo)
{
    return int(vb::Val(valor(linha, coluna, maximo)));
}

bool numeroInteiro(const QString &texto, qint16 &numero)
{
    // At most nine digits pass, so toInt() cannot overflow and the range test sees the real
    // number: "40000" passes here and is refused there. On false, numero keeps what the caller had
    // in it.
    static const QRegularExpression inteiro(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    const QString aparado = texto.trimmed();
    if (!inteiro.match(aparado).hasMatch())
        return false;
    const int lido = aparado.toInt();
    if (lido < -32768 || lido > 32767)
        return false;
    numero = qint16(lido);
    return true;
}

QString foraDaFaixa(int valor, const Faixa &faixa)
{
    if (valor >= faixa.minimo && valor <= faixa.maximo)
        return QString();
    return QString::number(valor) + " não serve para " + QString::fromUtf8(faixa.sentido) + ": use de " +
           QString::number(faixa.minimo) + " a " + QString::number(faixa.maximo);
}

std::optional<qint16> caixaDaLinha(const QString &linha)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*\\d{1,5}\\s*$"));
    if (linha.left(5) != "Caixa")
        return std::nullopt;
    // Columns 7 to 18 hold the register; anything but blanks from column 19 on refuses the line
    // instead of being cut off silently.
    const QString texto = valor(linha, 7, 12);
    if (!apara(valor(linha, 19)).isEmpty())
        return std::nullopt;
    // The word is compared untrimmed, so a blank beside it refuses the line, whereas the pattern
    // for the number allows blanks.
    if (texto.toUpper() == "RETAGUARDA")
        return qint16(0);
    // Five digits reach 99999, so the upper limit needs its own test; the pattern has no sign,
    // which rules out negative numbers.
    if (!numero.match(texto).hasMatch() || texto.trimmed().toInt() > 32767)
        return std::nullopt;
    return qint16(texto.trimmed().toInt());
}

QString regraDoCaixa()
{
    return QStringLiteral("\"Caixa:\" seguido do número do caixa (0 a 32767) ou \"Caixa:Retaguarda\"");
}

} // namespace QelIni

namespace qelini {

QStringList lines()
{
    // leLinhas gives an empty list for a missing file, which a caller could not tell from an empty
    // one, so the test comes first.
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
    // The parameter numero serves only the message; the caller must pass the number that belongs
    // to this line.
    const QString valor = QelIni::valor(linha, coluna, tamanho);
    qint16 numeroLido = 0;
    if (QelIni::numeroInteiro(valor, numeroLido))
        return numeroLido;
    const QString inicio =
        "Arquivo qel.ini, linha " + QString::number(numero) + " (\"" + QelIni::mostraLinha(linha) + "\"): ";
    const QString problema = valor.trimmed().isEmpty()
                                 ? QStringLiteral("falta o número")
                                 : "\"" + QelIni::mostraLinha(valor.trimmed()) + "\" não é um número";
    throw LinhaInvalida(inicio + problema +
                        QStringLiteral(" (inteiro de -32768 a 32767). Corrija o valor no OSTRELVIN."));
}

qint16 inteiro(const QString &linha, int numero, int coluna, int tamanho, const QelIni::Faixa &faixa)
{
    // The plain reading comes first, so a text that is no number is reported as such and the range
    // test only sees a valid 16-bit number.
    const qint16 lido = inteiro(linha, numero, coluna, tamanho);
    if (const QString problema = QelIni::foraDaFaixa(lido, faixa); !problema.isEmpty())
        throw LinhaInvalida("Arquivo qel.ini, linha " + QString::number(numero) + " (\"" + QelIni::mostraLinha(linha) +
                            "\"): " + problema + ". Corrija o valor no OSTRELVIN.");
    return lido;
}

} // namespace qelini

#pragma once
// Reading qel.ini, the per-computer configuration file in the program folder:
// Windows-1252 text, one setting a line, keys of fixed width. Every reader of
// the programs goes through its lines top to bottom and matches keys in one
// of four ways, then takes a value from a fixed column:
//
//   for (const QString &linha : QelIni::leLinhas().mid(2))
//       if (QelIni::P(linha, "ImprRecibo    :", 15))
//           impressora = QelIni::valor(linha, 16, 200);
//
// Columns count from 1, as the file's layout is told.
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace QelIni {

// Line 1 holds the database location: the folder of VENDAS.FDB, or
// host:folder (host/port:folder) for a server. The connection texts carry it
// as one quoted value; before that it is checked here.
//
// What is wrong with the location (line 1 without the blanks at both ends)
// for a connection, as a message naming the file and the line and saying what
// to do; empty when it may be used. An empty location, a ";" or "=" (which a
// connection text would take as settings of their own) and characters that
// are not text are refused.
QString problemaDoLocal(const QString &local);
// The message for a location that names a file (VENDAS.FDB itself, say)
// where the folder of VENDAS.FDB is expected.
QString localEhArquivo(const QString &local);
// A line as a message shows it: at most 80 characters.
QString mostraLinha(const QString &linha);
// What the messages about line 1 say to do.
QString corrijaCaminho();

// The file in the program folder (its name compared ignoring case).
QString caminho();
bool existe();
// Its lines, without line ends; empty when the file is missing.
QStringList leLinhas();
QStringList leLinhas(const QString &arquivo);

// P n: the first n characters of the line equal the first n of the key.
bool P(const QString &linha, const QString &chave, int n);
// T n: the first n characters of the line, blanks at both ends removed, equal
// the key without its trailing blanks.
bool T(const QString &linha, const QString &chave, int n);
// C n: the first n characters of the line in upper case equal the key.
bool C(const QString &linha, const QString &chave, int n);
// L: the whole line, blanks at both ends removed, equals the text.
bool L(const QString &linha, const QString &texto);

// The characters from column coluna on, at most maximo of them (all when
// maximo is negative); "" past the end of the line.
QString valor(const QString &linha, int coluna, int maximo = -1);
// The same with blanks at both ends removed.
QString valorAparado(const QString &linha, int coluna, int maximo = -1);
// The text without the blanks at both ends (blanks only: a tab stays).
QString apara(const QString &texto);
// The leading whole number of the value (blanks skipped); 0 when there is none.
int valorNumero(const QString &linha, int coluna, int maximo = -1);

// A number of the file as a whole number: digits, a sign before them
// allowed, blanks around; false for anything else, a fraction such as "1,5"
// included (the runtime would round it), and for one beyond -32768..32767.
bool numeroInteiro(const QString &texto, qint16 &numero);

// What a number of the file means: the values that make sense for it, and
// what it counts, as the messages say it ("as vias de impressão do recibo").
struct Faixa {
    int minimo;
    int maximo;
    const char *sentido;
};
// The numbers of the receipt printer, checked where the sales program reads
// them and where the configuration tool writes them.
// parViaImpressao: copies of the receipt; none would print no receipt at all.
inline constexpr Faixa kViasImpressao{1, 10, "as vias de impressão do recibo"};
// parTempoImprLinha: the pause after each printed line, in milliseconds; a
// second a line already makes a receipt of 40 lines wait 40 seconds.
inline constexpr Faixa kTempoImprLinha{0, 1000, "a espera após cada linha impressa (em milissegundos)"};
// PMargemEsqImpr: blanks before each printed line; 40 more columns than the
// 40 of a receipt fill the widest line a printer of A4 paper takes.
inline constexpr Faixa kMargemEsqImpr{0, 40, "a margem esquerda (em brancos)"};
// LinhasAposImprim: blank lines fed after a receipt, to bring its end past
// the cutter.
inline constexpr Faixa kLinhasAposImprim{0, 50, "as linhas em branco após o recibo"};
// What is wrong with the value for its sense ("-5 não serve para as vias de
// impressão do recibo: use de 1 a 10"); empty when it makes sense.
QString foraDaFaixa(int valor, const Faixa &faixa);

// Line 2, the register of this computer: "Caixa:" and, from column 7 (at
// most 12 characters), the register's number, 0 to 32767, blanks around it
// allowed, or "Retaguarda" (register 0). The one parse of the line: the sales
// program starts with what it gives, the configuration tool writes nothing
// else. None for a line that names no register, or holds more after it.
std::optional<qint16> caixaDaLinha(const QString &linha);
// What the line's register must be, as the messages say it.
QString regraDoCaixa();

} // namespace QelIni

// What the main program adds: the file must be in the program folder (else
// "Arquivo qel.INI não encontrado " and the program ends), and its numbers are
// read as the runtime does.
namespace qelini {

// The file's lines. A missing file shows the information box and ends the program.
QStringList lines();
// A text as a 16-bit integer: blanks around allowed, a fraction rounded half
// to even; an empty or non-numeric text is error 13, one out of range error 6.
qint16 integer(const QString &text);

// A line of qel.ini the program cannot take: its text names the file and the
// line, says what is wrong and what to do.
class LinhaInvalida : public std::runtime_error {
public:
    explicit LinhaInvalida(const QString &texto) : std::runtime_error("qel.ini"), texto(texto) {}
    QString texto;
};
// The value of line `numero` (from 1) from column coluna, at most tamanho
// characters, as a whole number (QelIni::numeroInteiro); LinhaInvalida when it
// is none.
qint16 inteiro(const QString &linha, int numero, int coluna, int tamanho);
// The same, refused (LinhaInvalida) also when the number makes no sense for
// what it counts.
qint16 inteiro(const QString &linha, int numero, int coluna, int tamanho, const QelIni::Faixa &faixa);

} // namespace qelini

#pragma once
// What the receipt writers share: the receipt file open for output, the
// padding of fixed fields, the order key and table names in their SQL, and
// the writers' error box.
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>

class QFile;

namespace platform::data {
class Recordset;
}

namespace Recibo {

// The receipt file open for output, in the system's code page, each line
// ended by CR LF. Opening empties it; the reci folder must exist (error 76).
class Arquivo {
public:
    Arquivo();
    ~Arquivo();
    void abre();
    bool aberto() const;
    void linha(const QString &texto = QString());
    void fecha();

private:
    std::unique_ptr<QFile> m_arquivo;
};

// The roll of the 40-column receipts.
constexpr int kColunasRolo = 40;

// A receipt of the 40-column roll: a line wider than the roll goes on at the
// next line (broken at a blank where it can be; trailing blanks dropped), so
// nothing is printed past the paper's edge. A line that carries its own line
// breaks (an order line's notes) is written as it is.
class Rolo {
public:
    explicit Rolo(Arquivo &arquivo) : m_arquivo(arquivo) {}
    void linha(const QString &texto = QString());
    // A label and a money amount, the amount ending in column 26 as the
    // totals do; a label too long for its 14 columns stands on its own line.
    void valor(const QString &rotulo, const QString &valor);
    Arquivo &arquivo() { return m_arquivo; }

private:
    Arquivo &m_arquivo;
};

// The text followed by blanks up to w characters; a longer text goes out whole.
QString esquerda(const QString &texto, int w);
// The text preceded by blanks up to w characters; a longer text goes out whole.
QString direita(const QString &texto, int w);
// Trailing blanks removed.
QString semBrancosFinais(const QString &texto);
// Blanks removed at both ends (other white space stays).
QString semBrancos(const QString &texto);
// A rule of n hyphens.
inline QString risco(int n)
{
    return QString(n, '-');
}

// The order key as its decimal text in SQL.
QString chaveSql(double chave);
// The order-line and service tables that a caller may name; any other name is
// refused (error 5) before it reaches SQL.
QString tabelaMovimento(const QString &nome);
QString tabelaServico(const QString &nome);
// The order's tables joined (Comanda A, the line table B, ProdutoEstoque C,
// Produto D) for the order: " From ... Where ... And A.idComanda = <key>".
QString juncaoPedido(const QString &tabela, const QString &chave);
// "First 1" or "Top 1" for sub-selects, by the database kind.
QString primeiro();

// Number of blank lines after a print: 0 to 254 (error 5 outside).
int linhasAposImprimir();
// Writes the blank lines after a print and closes the file.
void fechaComBrancos(Arquivo &arquivo);
// The order's Total (error 94 when Null).
double totalDoPedido(const platform::vb::Variant &total);
// What an order was paid before the payment a receipt prints (pagoAgora;
// 0 for a receipt of no payment), on whichever register, and what it still
// owes after it: its total, the service ticked and not yet charged, less its
// discount and all it was paid; nothing for an order closed or cancelled, or
// paid nothing (its total is what is left).
struct Saldo {
    double total = 0;     // the order's total: lines, fee and its service as ticked or charged
    double desconto = 0;  // its discount
    double pagoAntes = 0; // paid before this payment
    double pagoAgora = 0; // this payment, its change off
    double resta = 0;     // left to pay after it: total - desconto - pagoAntes - pagoAgora
};
Saldo saldoDoPedido(const QString &chave, double pagoAgora);
// Opens the customer's row with the columns given; False when the order has no
// customer or its key has no row (then no customer block is printed).
bool leCliente(platform::data::Recordset &cliente, const platform::vb::Variant &idCliente, const QString &colunas);
// CliDono.NrEntreVale: no row or Null 0, the value 0 gives 2, else the value.
int separadores();

// The note of one order line as typed: its pieces (MovimentoObs) joined in
// the order they were written, each as stored, blanks at its edges kept.
QString observacaoDaLinha(const QString &idComanda, const QString &idItemComanda);
// Every line's notes of an order, by the line's key (a line without notes
// has none): what observacaoDaLinha gives each, in one read.
QHash<qint64, QString> observacoesDoPedido(const QString &idComanda);
// The notes of one order line as one printed line: CR and LF become blanks, a
// CR after every 25th character, accents removed.
QString linhaObservacao(const QString &observacao);

// "Erro de Recibo 1, Favor Informar o Número para o Analista : " and the
// error's number, then the rest given.
void mostraErro(const std::exception &e, const QString &complemento = QString());

// The lines of a text file as the runtime's Line Input reads them: CR LF or
// a CR alone ends a line, an LF alone does not. Errors 76 and 53.
QStringList linhasDoArquivo(const QString &caminho);
// The question of a failed print: "ErroS" or "ErroN" by the answer.
platform::vb::Variant perguntaFalhaImpressao(const std::exception &e);

// The masks of the writers.
QString m2(const platform::vb::Variant &valor);        // "###0.00"
QString g2(const platform::vb::Variant &valor);        // "#,##0.00"
QString textoData(const platform::vb::Variant &valor); // "dd/mm/yyyy"

// The customer's address, district and city lines (the last two cut to the width).
QStringList linhasEndereco(const platform::data::Recordset &cliente, int largura);

// The service data of an order line (the first row of the service table):
// the diagnosis in up to two 30-character pieces, delivery, feet, warranty.
QStringList linhasServico(const platform::data::Recordset &servico);
// The same read for one order line from the service table named.
QStringList linhasServico(const QString &tabelaServico, const platform::vb::Variant &idItemComanda);

// The linked lines (1 half, 2 with, 3 without) of a main line as the order
// sheet, the vouchers and the kitchen ticket print them; the "with" and
// "without" quantity lines when parameters 7 and 8 are on, with the prices
// unless for the kitchen.
struct LinhasLigadas {
    QString modo;                // "R": halves as "Meia:" lines
    QString quantidadePrincipal; // the main line's quantity
    bool comPreco = false;       // numbered parameter 7
    bool semPreco = false;       // numbered parameter 8
    bool cozinha = false;
};
QStringList linhasLigadas(platform::data::Recordset &ligadas, const LinhasLigadas &como);

// The pick-up notice of service orders, in its three printed pieces.
QStringList avisoRetirada();

} // namespace Recibo

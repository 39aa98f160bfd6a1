/*
 * Turns order data into the text of a receipt: a Windows-1252 file written line by line, plus the
 * padded fields, SQL fragments and balances that go into it. Output starts with Arquivo::abre,
 * goes through Arquivo::linha directly or through Rolo, which wraps to the roll's width, and ends
 * with fechaComBrancos. The queries run on the shared connection gConexao, and the database kind
 * and the trailing blank lines also come from globals. Failures are thrown as numbered errors, and
 * mostraErro and perguntaFalhaImpressao turn those numbers into message boxes.
 */
#include "main/receipts/ArquivoRecibo.h"
#include "platform/Aliases.h"

#include "common/Globals.h"
#include "common/LmFMT.h"
#include "main/receipts/Recibos.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace Recibo {

// Constructor and destructor are defined here because the header only forward-declares QFile, and
// unique_ptr needs the complete type to delete it.
Arquivo::Arquivo() = default;
Arquivo::~Arquivo() = default;

void Arquivo::abre()
{
    // The previous file is closed first and the member is set only after a successful open, so
    // when this throws, aberto() is false and no old file stays in use.
    fecha();
    auto arquivo = std::make_unique<QFile>(Tarvo::CaminhoArquivoRecibo());
    if (!arquivo->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw vb::Error(76, QStringLiteral("Caminho não encontrado"));
    m_arquivo = std::move(arquivo);
}

bool Arquivo::aberto() const
{
    return m_arquivo != nullptr;
}

void Arquivo::linha(const QString &texto)
{
    if (!m_arquivo)
        throw vb::Error(52, QStringLiteral("Nome ou número de arquivo incorreto"));
    const QByteArray bytes = vb::toCp1252(texto) + "\r\n";
    // The count compared is of encoded bytes with CR LF included, so both a partial write and the
    // -1 of a failed one raise the error.
    if (m_arquivo->write(bytes) != bytes.size())
        throw vb::Error(61, QStringLiteral("Disco cheio"));
}

void Arquivo::fecha()
{
    // Destroying the QFile flushes and closes it; with nothing open this does nothing, so abre can
    // call it freely.
    m_arquivo.reset();
}

void Rolo::linha(const QString &texto)
{
    // The CR test comes before wrapping because linhaObservacao places its own CRs; counting that
    // text as one row would break it in the wrong places.
    if (texto.size() <= kColunasRolo || texto.contains(QChar(13))) {
        m_arquivo.linha(texto);
        return;
    }
    QString resto = semBrancosFinais(texto);
    while (resto.size() > kColunasRolo) {
        // The search starts at index 40, one past the last column, so a word that ends exactly in
        // column 40 stays whole. With no blank (-1), or one only at index 0, the cut is made at
        // 40: 45 letters give rows of 40 and 5.
        int corte = int(resto.lastIndexOf(' ', kColunasRolo));
        if (corte <= 0)
            corte = kColunasRolo;
        m_arquivo.linha(semBrancosFinais(resto.left(corte)));
        resto = resto.mid(corte);
        // Blanks at the break are dropped so a continuation starts in column 1; the indent of the
        // first row is kept.
        while (resto.startsWith(' '))
            resto.remove(0, 1);
    }
    m_arquivo.linha(resto);
}

void Rolo::valor(const QString &rotulo, const QString &valor)
{
    constexpr int kRotulo = 14, kValor = 12;
    if (rotulo.size() > kRotulo) {
        linha(rotulo);
        // The amount is padded to 14 + 12 = 26 columns, so it ends in the same column as it does
        // beside a short label.
        m_arquivo.linha(direita(valor, kRotulo + kValor));
        return;
    }
    m_arquivo.linha(esquerda(rotulo, kRotulo) + direita(valor, kValor));
}

QString esquerda(const QString &texto, int w)
{
    return texto.length() >= w ? texto : texto.leftJustified(w);
}

QString direita(const QString &texto, int w)
{
    return texto.length() >= w ? texto : texto.rightJustified(w);
}

QString semBrancosFinais(const QString &texto)
{
    int n = texto.length();
    while (n > 0 && texto.at(n - 1) == ' ')
        --n;
    return texto.left(n);
}

QString semBrancos(const QString &texto)
{
    int inicio = 0;
    while (inicio < texto.length() && texto.at(inicio) == ' ')
        ++inicio;
    return semBrancosFinais(texto.mid(inicio));
}

QString chaveSql(double chave)
{
    // Whole keys are written as integers because 'g' with 15 digits switches to an exponent for
    // longer numbers: 1234567890123456 would become 1.23456789012346e+15.
    if (chave == double(qint64(chave)))
        return QString::number(qint64(chave));
    return QString::number(chave, 'g', 15);
}

namespace {

// Matches without regard to case but returns the constant, not the caller's spelling, so the text
// joined to the SQL is one of the two names given here.
QString tabelaPermitida(const QString &nome, const QString &dia, const QString &historico)
{
    if (nome.compare(dia, Qt::CaseInsensitive) == 0)
        return dia;
    if (nome.compare(historico, Qt::CaseInsensitive) == 0)
        return historico;
    throw vb::Error(vb::err::InvalidCall, QStringLiteral("Tabela inválida: ") + nome);
}

} // namespace

QString tabelaMovimento(const QString &nome)
{
    return tabelaPermitida(nome, QStringLiteral("ComandaMovimentoDia"), QStringLiteral("ComandaMovimento"));
}

QString tabelaServico(const QString &nome)
{
    return tabelaPermitida(nome, QStringLiteral("ServicoDia"), QStringLiteral("Servico"));
}

QString juncaoPedido(const QString &tabela, const QString &chave)
{
    // The leading blank lets this follow a column list directly. The key is appended as it stands,
    // so it must already be SQL text, as chaveSql gives. These are inner joins: an order line
    // without its product rows is left out.
    return " From Comanda A, " + tabela +
           " B, ProdutoEstoque C, Produto D Where A.idComanda = B.idComanda And B.idItemProduto = C.idItemProduto And "
           "C.idProduto = D.idProduto And A.idComanda = " +
           chave;
}

QString primeiro()
{
    return gTipoBanco == "FIRE" ? QStringLiteral("First 1") : QStringLiteral("Top 1");
}

int linhasAposImprimir()
{
    if (gLinhasAposImprim < 0 || gLinhasAposImprim > 254)
        throw vb::Error(vb::err::InvalidCall, QStringLiteral("Chamada de procedimento ou argumento inválido"));
    return gLinhasAposImprim;
}

void fechaComBrancos(Arquivo &arquivo)
{
    // The count is read before anything is written, so an out-of-range setting throws with no
    // blank line added and the file still open.
    const int brancas = linhasAposImprimir();
    for (int i = 0; i < brancas; ++i)
        arquivo.linha(" ");
    arquivo.fecha();
}

double totalDoPedido(const vb::Variant &total)
{
    if (total.isNull())
        throw vb::Error(94, QStringLiteral("Uso inválido de Null"));
    return total.toDouble();
}

// Example: Total 100, service 10 of which 4 was charged, discount 5, TotalPago 50, payment now 20.
// The total is 106, paid before is 30, and 106 - 5 - 50 leaves 51. An order that is not found
// gives all zeros.
Saldo saldoDoPedido(const QString &chave, double pagoAgora)
{
    const data::Recordset rs(gConexao,
                             "Select A.Status, A.Cancelado, Coalesce(A.Total, 0), Coalesce(A.TotalPago, 0), "
                             "Coalesce(A.TotalDesconto, 0), Coalesce(A.ValorGarcom, 0), (Select "
                             "Coalesce(Sum(B.ValorGarcom), 0) From BaixaReceber B Where B.idComanda = A.idComanda) "
                             "From Comanda A Where A.idComanda = " +
                                 chave);
    Saldo s;
    if (rs.EOF_())
        return s;
    // What was paid as stored includes the payment printed, once its close
    // is written.
    const vb::Decimal agora = vb::Decimal::fromDouble(pagoAgora).rounded(2);
    // Taking the larger value keeps pagoAntes from going negative while the stored amount does not
    // yet include this payment: stored 0 and now 20 give 0 paid before.
    const vb::Decimal pago = std::max(rs.value(3).toDecimal(), agora);
    s.pagoAntes = (pago - agora).toDouble();
    s.pagoAgora = agora.toDouble();
    s.desconto = rs.value(4).toDecimal().toDouble();
    // Status F or Cancelado S ends the order: no uncharged service is added and resta stays 0.
    // Otherwise the difference is held at zero, so service charged above the ticked amount does
    // not lower the total.
    const bool encerrada = rs.value(0).text().trimmed() == "F" || rs.value(1).text().trimmed() == "S";
    // The stored total counts the service its settlements charged; an open
    // order's service ticked and not yet charged is owed too.
    const vb::Decimal naoCobrado =
        encerrada ? vb::Decimal() : std::max(rs.value(5).toDecimal() - rs.value(6).toDecimal(), vb::Decimal());
    const vb::Decimal total = rs.value(2).toDecimal() + naoCobrado;
    s.total = total.toDouble();
    // Nothing paid: the receipt's total is what is left.
    if (pago <= vb::Decimal() || encerrada)
        return s;
    const vb::Decimal resta = total - rs.value(4).toDecimal() - pago;
    // An order paid in excess keeps resta at 0 instead of showing a negative amount.
    if (resta > vb::Decimal())
        s.resta = resta.toDouble();
    return s;
}

// The caller owns the recordset and reads its fields after a true result. With a Null key it is
// never opened, so the result must be tested first.
bool leCliente(data::Recordset &cliente, const vb::Variant &idCliente, const QString &colunas)
{
    if (idCliente.isNull())
        return false;
    cliente.Open(gConexao, "Select " + colunas + " From Cliente Where idCliente = " + idCliente.toString());
    return !cliente.EOF_();
}

int separadores()
{
    data::Recordset rs(gConexao, "Select NrEntreVale From CliDono");
    if (rs.EOF_() || rs("NrEntreVale").isNull())
        return 0;
    const qint64 n = rs("NrEntreVale").toLong();
    if (n == 0)
        return 2;
    // Negative values and those above 254 raise error 5, the same limits linhasAposImprimir
    // applies.
    if (n < 0 || n > 254)
        throw vb::Error(vb::err::InvalidCall, QStringLiteral("Chamada de procedimento ou argumento inválido"));
    return int(n);
}

QString observacaoDaLinha(const QString &idComanda, const QString &idItemComanda)
{
    // The order by IdMovItemObs is what puts the pieces back in sequence; they are joined with no
    // separator.
    data::Recordset rs(
        gConexao, "Select itemObs From MovimentoObs Where idComanda = " + LmFMT::ConverteSQL(idComanda, "FL") +
                      " And IDITEMCOMANDA = " + LmFMT::ConverteSQL(idItemComanda, "FL") + " Order By IdMovItemObs");
    QString observacao;
    for (; !rs.EOF_(); rs.MoveNext())
        observacao += rs("itemObs").text();
    return observacao;
}

QHash<qint64, QString> observacoesDoPedido(const QString &idComanda)
{
    data::Recordset rs(gConexao, "Select IDITEMCOMANDA, itemObs From MovimentoObs Where idComanda = " +
                                     LmFMT::ConverteSQL(idComanda, "FL") + " Order By IDITEMCOMANDA, IdMovItemObs");
    QHash<qint64, QString> observacoes;
    // The first piece of a line creates its entry and later ones are appended, so the sort within
    // each line matters here too.
    for (; !rs.EOF_(); rs.MoveNext())
        observacoes[rs("IDITEMCOMANDA").toLong()] += rs("itemObs").text();
    return observacoes;
}

QString linhaObservacao(const QString &observacao)
{
    QString linha;
    for (int i = 0; i < observacao.length(); ++i) {
        const QChar c = observacao.at(i);
        // Each source character yields one printed character, CR LF giving two blanks, so the
        // index can count columns. Thirty characters come out as 25, a CR and 5; exactly 25 end in
        // a CR.
        linha += (c == '\r' || c == '\n') ? QChar(' ') : c;
        if ((i + 1) % 25 == 0)
            linha += '\r';
    }
    return Tarvo::RemoveAcentos(linha);
}

void mostraErro(const std::exception &e, const QString &complemento)
{
    forms::MsgBox(QStringLiteral("Erro de Recibo 1, Favor Informar o Número para o Analista : ") +
                      QString::number(vb::errorNumber(e)) + complemento,
                  forms::vbOKOnly);
}

// The lines of a text file as the runtime's Line Input reads them: CR LF or
// a CR alone ends a line, an LF alone does not.
QStringList linhasDoArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    // The folder is checked before the open so that a missing folder gives 76, and a failure to
    // open the file itself gives 53.
    if (!QFileInfo(QFileInfo(caminho).absolutePath()).isDir())
        throw vb::Error(76, QStringLiteral("Caminho não encontrado"));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw vb::Error(vb::err::FileNotFound, QStringLiteral("Arquivo não encontrado"));
    const QString texto = vb::fromCp1252(arquivo.readAll());
    QStringList linhas;
    QString linha;
    for (int i = 0; i < texto.length(); ++i) {
        if (texto.at(i) == '\r') {
            linhas << linha;
            linha.clear();
            // The LF of a CR LF pair is skipped here; any other LF stays in the text.
            // "A\r\nB\nC\r" gives two lines, "A" and "B\nC".
            if (i + 1 < texto.length() && texto.at(i + 1) == '\n')
                ++i;
        } else {
            linha += texto.at(i);
        }
    }
    // Text after the last CR still counts as a line, while a file ending in CR LF gets no extra
    // empty one.
    if (!linha.isEmpty())
        linhas << linha;
    return linhas;
}

vb::Variant perguntaFalhaImpressao(const std::exception &e)
{
    const int numero = vb::errorNumber(e);
    QString texto = QStringLiteral("    O Recibo não pode ser Impresso     \r\n      Impressora fora da rede - ") +
                    QString::number(numero);
    // A port that failed: what to do about the printer, after the system's words.
    if (numero == 52 || numero == 57 || numero == 75 || numero == 380)
        if (const QString orientacao = Tarvo::OrientacaoPortaImpressora(); !orientacao.isEmpty())
            texto += "\r\n\r\n" + orientacao;
    const int resposta = forms::MsgBox(texto, forms::vbYesNo + forms::vbQuestion);
    // Callers get the answer as text: Yes gives "ErroS", anything else "ErroN".
    return resposta == forms::vbYes ? vb::Variant("ErroS") : vb::Variant("ErroN");
}

// Without a thousands separator 1234.5 takes 7 characters, which still fits the 7-column price
// fields of linhasLigadas; g2 needs 8.
QString m2(const vb::Variant &valor)
{
    return vb::Format(valor, "###0.00");
}
QString g2(const vb::Variant &valor)
{
    return vb::Format(valor, "#,##0.00");
}
QString textoData(const vb::Variant &valor)
{
    return vb::Format(valor, "dd/mm/yyyy");
}

// The recordset must stand on a row that has these three columns. The width limits the district
// and city values but not their labels, and the address is not cut.
QStringList linhasEndereco(const data::Recordset &cliente, int largura)
{
    QStringList linhas;
    if (!cliente("Endereco").isNull())
        linhas << cliente("Endereco").text();
    if (!cliente("Bairro").isNull())
        linhas << "Bairro: " + cliente("Bairro").text().left(largura);
    if (!cliente("Cidade").isNull())
        linhas << "Cidade: " + cliente("Cidade").text().trimmed().left(largura);
    return linhas;
}

QStringList linhasServico(const data::Recordset &servico)
{
    QStringList linhas;
    const QString diagnostico = servico("Diagnostico").text();
    // Only the first 60 characters of the diagnosis are printed, and a blank piece adds no line:
    // 45 characters give pieces of 30 and 15.
    for (int k = 0; k < 2; ++k) {
        const QString linha = "  " + esquerda(diagnostico.mid(30 * k, 30), 35);
        if (!linha.trimmed().isEmpty())
            linhas << linha;
    }
    const QString entrega = servico("DataEntregaCli").isNull()
                                ? QStringLiteral("  ")
                                : "  DtEntrega:" + textoData(servico("DataEntregaCli")) + "  ";
    linhas << entrega + "Entregou:" + (servico("EntregouCli").text() == "S" ? "Sim" : "Nao") + QString(22, ' ');
    if (servico("Pes").text() == "S")
        linhas << "  1 Pe" + QString(21, ' ');
    if (!servico("garantiaAte").isNull())
        linhas << "  Garantia Ate:  " + textoData(servico("garantiaAte")) + QString(15, ' ');
    return linhas;
}

// The parameter hides the function of the same name and goes into the SQL as given, so callers
// pass a name already resolved by that function.
QStringList linhasServico(const QString &tabelaServico, const vb::Variant &idItemComanda)
{
    data::Recordset servico(gConexao, "Select Diagnostico, DataEntregaCli, EntregouCli, Pes, DataLigCli, FeitoTecnico, "
                                      "garantiaAte From " +
                                          tabelaServico + " Where idItemComanda = " + idItemComanda.toString());
    return servico.EOF_() ? QStringList() : linhasServico(servico);
}

QStringList linhasLigadas(data::Recordset &ligadas, const LinhasLigadas &como)
{
    QStringList linhas;
    // Reads from the current row to the end, so the recordset is used up afterwards. A Null type
    // becomes 0, which matches no branch and prints nothing.
    for (; !ligadas.EOF_(); ligadas.MoveNext()) {
        const int tipo = ligadas("idTipo").isNull() ? 0 : int(ligadas("idTipo").toLong());
        const QString descricao = ligadas("Descricao").text();
        if (tipo == 1) {
            QString meia = "  " + descricao.left(35);
            if (como.modo == "R")
                meia = "       Meia: " + (como.cozinha ? QString() : ligadas("idItemProduto").text() + " - ") +
                       descricao.left(20);
            linhas << esquerda(meia, 38);
        } else if (tipo == 2 || tipo == 3) {
            linhas << esquerda((tipo == 2 ? "Com: " : "Sem: ") + ligadas("idItemProduto").text(), 10) +
                          esquerda(descricao.left(17), 20);
            // The flag decides whether the quantity line appears at all; cozinha only drops its
            // prices. Quantity 2 at 5.00 gives "   2   x", then 5.00 and 10.00, each right-aligned
            // in 7 columns.
            if (tipo == 2 ? como.comPreco : como.semPreco) {
                QString quantidade = esquerda("   " + como.quantidadePrincipal, 7) + "x";
                if (!como.cozinha)
                    quantidade += direita(m2(ligadas("ValorUnitario")), 7) + " =" + direita(m2(ligadas("SubTotal")), 7);
                linhas << quantidade;
            }
        }
    }
    return linhas;
}

QStringList avisoRetirada()
{
    const QString aviso =
        QStringLiteral("Caso o Cliente nao retirar no prazo de 30 dias sera vendido para cobrir despesas");
    // The offsets fit this exact wording, falling after "no " and after "vendido", so changing the
    // text means recounting them or words will be split.
    return {aviso.mid(0, 30).trimmed(), aviso.mid(30, 29).trimmed(), aviso.mid(59, 29).trimmed()};
}

} // namespace Recibo

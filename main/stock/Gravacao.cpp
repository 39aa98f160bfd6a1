/*
 * Writes one line of a stock note and runs a whole write in a transaction that can be repeated.
 * gravaLinhaNota opens no transaction of its own, so it relies on its caller for one, such as the
 * grava callback of gravaComTentativas. A refused number or a taken key leaves it as an exception,
 * which the loop turns into a rollback followed by a message, another run or the falha callback.
 * Both work on the global connection gConexao.
 */
#include "main/stock/Gravacao.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/vENDAS.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"

namespace compra {

bool notaDeInventario(const QVariant &nota)
{
    // A note that is not stored gives no row and counts as no inventory note; the trim lets a
    // blank-padded 'I' match.
    const platform::data::Recordset rs(gConexao, "Select TIPONOTA From EstoqueMov Where idMovimento = ?", {nota});
    return !rs.EOF_() && rs("TIPONOTA").text().trimmed() == "I";
}

qint32 gravaLinhaNota(const QString &linha, const QVariant &nota, const QVariant &item,
                      const std::vector<Grandezas::Numero> &numeros,
                      const std::vector<std::pair<QString, QString>> &outras)
{
    const QString tabela = QStringLiteral("EstoqueMovDetalhe");
    // An inventory note's line adjusts the count either way; any other moves a quantity above zero.
    const bool inventario = notaDeInventario(nota);
    QStringList nomes, valores;
    for (const Grandezas::Numero &n : numeros) {
        nomes << n.coluna;
        const bool qtde = n.coluna.compare(QLatin1String("Qtde"), Qt::CaseInsensitive) == 0;
        const bool subTotal = n.coluna.compare(QLatin1String("PrecoCompraTot"), Qt::CaseInsensitive) == 0;
        if (inventario && (qtde || subTotal))
            valores << Grandezas::confere(qtde ? Grandezas::ajusteInventario(n.campo)
                                               : Grandezas::subtotalInventario(n.campo),
                                          n.valor)
                           .toString();
        else
            valores << Grandezas::confere(tabela, n.coluna, n.valor, n.campo).toString();
    }
    for (const auto &[nome, valor] : outras) {
        nomes << nome;
        valores << valor;
    }
    if (linha.trimmed().isEmpty()) {
        const qint32 nova = vENDAS::BuscaProximoCodigo(QStringLiteral("idMovimentoItem"), tabela);
        // The keys are bound, the other values spliced in as literals in the order of nomes. At
        // least one column must come in, or the list would end in a comma.
        gConexao.Execute("Insert Into EstoqueMovDetalhe (idMovimentoItem, idMovimento, idItemProduto, " +
                             nomes.join(QStringLiteral(", ")) + ") Values (?, ?, ?, " +
                             valores.join(QStringLiteral(", ")) + ")",
                         {nova, nota, item});
        return nova;
    }
    QStringList sets;
    for (int i = 0; i < nomes.size(); ++i)
        sets << nomes[i] + " = " + valores[i];
    bool ok = false;
    const qint32 id = linha.trimmed().toInt(&ok);
    gConexao.Execute("Update EstoqueMovDetalhe Set idMovimento = ?, idItemProduto = ?, " +
                         sets.join(QStringLiteral(", ")) + " Where idMovimentoItem = ?",
                     {nota, item, ok ? QVariant(id) : QVariant(linha)});
    return id;
}

bool gravaComTentativas(const std::function<bool()> &grava, const std::function<void()> &desfaz,
                        const std::function<void(const std::exception &)> &falha)
{
    // With TentativasGravacao at 5, a conflict in runs 1 to 4 starts over; in run 5 it goes to
    // falha.
    for (int vez = 1;; ++vez) {
        try {
            gConexao.BeginTrans();
            if (!grava()) {
                LmDAO::DesfazTrans();
                return false;
            }
            gConexao.CommitTrans();
            return true;
        } catch (const std::exception &e) {
            // BeginTrans itself may have failed, leaving nothing to undo. The rollback comes
            // before the message box, so the transaction is not held open while the user reads.
            if (gConexao.inTransaction())
                LmDAO::DesfazTrans();
            if (desfaz)
                desfaz();
            if (const auto *recusa = dynamic_cast<const Grandezas::Recusa *>(&e)) {
                platform::forms::MsgBox(recusa->texto, platform::forms::vbInformation);
                return false;
            }
            if (vez < TentativasGravacao && conflito(e))
                continue;
            falha(e);
            return false;
        }
    }
}

} // namespace compra

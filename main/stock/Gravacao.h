#pragma once
// What the stock windows' writes share: another station may draw the same
// Max+1 key or write the same item row meanwhile; the whole write then runs
// again, a few times, before the failure is reported.
#include "common/Grandezas.h"
#include "platform/data/Connection.h"

#include <QString>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace compra {

// How many times a write runs before its failure is reported.
constexpr int TentativasGravacao = 5;

// A write that failed: the text, then the error number.
inline const QString ErroGravacao = QStringLiteral("Erro ao gravar a Movimentação");

// An entry note found posted: its lines stay as they are and it is not posted again.
inline const QString NotaJaBaixada = QStringLiteral("Esta Nota de Entrada já foi baixada no estoque.");

// Raised inside a transaction that found the note posted: nothing of it stays.
struct NotaBaixada : std::exception {
    const char *what() const noexcept override { return "posted"; }
};

// A failure that running the write again can cure.
inline bool conflito(const std::exception &e)
{
    const auto *db = dynamic_cast<const platform::data::DbError *>(&e);
    if (!db)
        return false;
    namespace engine = platform::data::engine;
    for (qint32 codigo : {engine::unique_key_violation, engine::no_dup, engine::update_conflict, engine::lock_conflict,
                          engine::deadlock})
        if (db->hasEngineCode(codigo))
            return true;
    return false;
}

// Whether the note is an inventory note ('I'), as stored.
bool notaDeInventario(const QVariant &nota);

// The one writer of a stock note's lines (EstoqueMovDetalhe), entry and exit
// notes and the import of a purchase order alike: a new line (linha empty)
// is numbered here and inserted, a stored one updated. Every number goes
// through its column's domain first (Grandezas::Recusa, nothing written; an
// inventory note's quantity may be below zero, never 0);
// outras: further columns as ready literals (dates). Answers the line's number.
qint32 gravaLinhaNota(const QString &linha, const QVariant &nota, const QVariant &item,
                      const std::vector<Grandezas::Numero> &numeros,
                      const std::vector<std::pair<QString, QString>> &outras = {});

// The notes' save-and-retry loop: grava runs inside a transaction, committed
// when it returns true; false gives up (the transaction undone, nothing
// said). A failure undoes the transaction and runs desfaz (the window shows
// again what it showed before); a conflict runs the whole write again, up to
// TentativasGravacao times; a value refused by its writer is told in its
// words and not run again; the last failure, or any other, goes to falha.
// True when the write was committed.
bool gravaComTentativas(const std::function<bool()> &grava, const std::function<void()> &desfaz,
                        const std::function<void(const std::exception &)> &falha);

} // namespace compra

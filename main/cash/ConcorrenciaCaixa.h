#pragma once
// What the cash screens share when two terminals write at once, and how they
// read an amount back from a label.
#include "platform/data/Connection.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Decimal.h"

#include <QString>
#include <exception>

namespace caixa {

// The engine's answers that mean another transaction held a row (or, with
// chaveTomada, took the key just read): the whole save starts again.
inline bool outroTerminal(const std::exception &e, bool chaveTomada = false)
{
    namespace engine = platform::data::engine;
    const auto *db = dynamic_cast<const platform::data::DbError *>(&e);
    return db &&
           (db->hasEngineCode(engine::lock_conflict) || db->hasEngineCode(engine::deadlock) ||
            db->hasEngineCode(engine::update_conflict) || db->hasEngineCode(335544878) || // concurrent transaction
            (chaveTomada && db->hasEngineCode(engine::unique_key_violation)));
}

// An amount typed or shown under the regional settings, exactly; 0 for blank.
inline platform::vb::Decimal valorDe(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return platform::vb::Decimal();
    return platform::vb::CDec(platform::vb::Variant(texto));
}

} // namespace caixa

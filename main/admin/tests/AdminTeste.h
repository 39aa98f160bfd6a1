#pragma once
// What the administration tools' tests share: the form fixture on a fresh
// copy of the delivered database and short ways to run and read SQL.
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/testing/FormDriver.h"

#include <QApplication>

namespace admin_teste {

// Shows a window and makes it the active one, also when it opens again after
// an unload (offscreen has no window manager to activate it).
inline void mostra(platform::forms::Form &form)
{
    form.Show();
    if (!form.isActiveWindow())
        QApplication::setActiveWindow(&form);
    platform::forms::processPosted();
}

inline void executa(const QString &sql) { gConexao.Execute(sql); }

inline platform::vb::Variant valor(const QString &sql)
{
    platform::data::Recordset rs(gConexao, sql);
    return rs.EOF_() ? platform::vb::Variant() : rs.value(0);
}

inline qint64 conta(const QString &sql) { return valor(sql).toLong(); }

} // namespace admin_teste

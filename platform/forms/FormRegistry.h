#pragma once
// Forms found by name. A folder that must open a window of a folder above it
// (a lookup opening its registry form) asks for it here instead of including
// that folder's headers; each folder registers the forms it lends out with one
// explicit call at start-up (no static initialisers: a static library's
// linker may leave them out).
//
//   registerForm<FrmCadBanco>("FrmCadBanco");        // at start-up
//   Form *f = formByName("FrmCadBanco");             // the default instance
#include "platform/forms/Form.h"

#include <QString>
#include <QStringList>

namespace platform::forms {

// Registers (or replaces) the maker of the form called name: it returns the
// form's default instance.
void registerForm(const QString &name, Form &(*maker)());
template <class F>
void registerForm(const QString &name)
{
    registerForm(name, []() -> Form & { return Default<F>(); });
}

// The default instance of the form registered as name (made on first use, as
// Default() makes it); null when no form is registered by that name.
Form *formByName(const QString &name);

// The names registered, in the order of their first registration.
QStringList registeredFormNames();

// Forgets every registration (tests).
void clearFormRegistry();

// A screen that every user of a program may open, and why (the login, the
// about box, a list that opens nothing unguarded...), by the name the show
// guard knows it by (Form::screenName). A program with rights keeps these
// beside the map of its screens to its menus; a program without a login
// declares each of its windows so.
struct OpenScreen {
    const char *screen;
    const char *reason;
};

} // namespace platform::forms

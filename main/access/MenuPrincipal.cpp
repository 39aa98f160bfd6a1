/*
 * Answers questions about the main window's menus by walking its controls collection afresh on
 * each call, with nothing cached, so the results follow the window and the Tags of that moment.
 * With no main window, the lookups give nullptr, an empty id or an empty list.
 */
#include "main/access/MenuPrincipal.h"

#include "common/LmMisc.h"
#include "platform/forms/MdiMainForm.h"
#include "platform/forms/MenuItem.h"

namespace MenuPrincipal {

platform::forms::MenuItem *menu(const QString &nome)
{
    platform::forms::MdiMainForm *principal = platform::forms::mdiMainForm();
    if (!principal)
        return nullptr;
    for (platform::forms::Control *c : principal->Controls())
        if (c->kind() == platform::forms::ControlKind::MenuItem && c->Name().compare(nome, Qt::CaseInsensitive) == 0)
            return static_cast<platform::forms::MenuItem *>(c);
    return nullptr;
}

QString idDoMenu(const QString &nome)
{
    const platform::forms::MenuItem *item = menu(nome);
    // A Tag shorter than three characters gives an empty id, since mid returns nothing past the
    // end.
    return item ? item->Tag().mid(2, 4) : QString();
}

std::vector<MenuComId> menusComId()
{
    std::vector<MenuComId> menus;
    platform::forms::MdiMainForm *principal = platform::forms::mdiMainForm();
    if (!principal)
        return menus;
    for (platform::forms::Control *c : principal->Controls()) {
        if (c->kind() != platform::forms::ControlKind::MenuItem || !c->Name().toUpper().startsWith("MNU") ||
            c->Tag().isEmpty())
            continue;
        menus.push_back({LmMisc::LeTag("R", c->Tag()), static_cast<platform::forms::MenuItem *>(c)->Caption()});
    }
    return menus;
}

} // namespace MenuPrincipal

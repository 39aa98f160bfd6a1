#pragma once
// What the access forms read of the main window: its menu items, found by
// name in its controls collection, and the access ids their Tags carry.
#include <QString>
#include <vector>

namespace platform::forms {
class MenuItem;
}

namespace MenuPrincipal {

// The main window's menu item of that name; nullptr when there is none.
platform::forms::MenuItem *menu(const QString &nome);
// The access id of a main-window menu as the screens read it: the four
// characters of its Tag from the third on ("R(1005)..." gives "1005").
QString idDoMenu(const QString &nome);

// A main-window menu that takes part in the rights: its name begins with
// "MNU" (any case) and its Tag is not empty.
struct MenuComId {
    QString id;        // the Tag's R section
    QString caption;   // as it stands
};
// Those menus, in the order of the main window's controls collection.
std::vector<MenuComId> menusComId();

} // namespace MenuPrincipal

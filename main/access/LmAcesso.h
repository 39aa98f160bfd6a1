#pragma once
// Rights of the profiles applied to the main window's menus and to the
// editing buttons of the screens. Every menu that can be granted carries a
// fixed four-digit access id: written into its Tag as R(id) at each login,
// followed by A(S) or A(N) when the profile's rights are applied.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace platform::forms {
class Control;
class Form;
struct OpenScreen;
}

namespace LmAcesso {

// A menu of the main window and its access id.
struct MenuAcesso {
    const char *menu;
    const char *id;
};
// Every menu that carries an access id, in the order of the menu tree: the
// one table of ids of the system.
const std::vector<MenuAcesso> &MenusComAcesso();

// Empties the Tag of every menu of the main window whose name begins with
// "mnu" and writes R(id) into those of the table. Errors are reported.
void AjustaMnuTAG();
// Hides the menus of janela that the profile gPerfil may not see, by the
// rows of the rights table (tabela); False when the profile has no row at
// all (after a warning) or after an error.
bool AjustaInterface(platform::forms::Form *janela, const QString &tabela);
// Enables the screen's command buttons tagged E(1) when the profile may
// change the data of the access id (or has no row for it): "S"; else
// disables them: "N"; "" after an error.
QString PermiteAlterar(platform::forms::Form *tela, const QString &idAcesso);

// True when the profile (its CodPerfil) has no rights row at all: the login
// of its users is refused.
bool PerfilSemAcessos(qint64 codPerfil);
// Where a profile's rights are given, for the messages about a profile
// without any.
QString OndeDarAcessos();

// True for the built-in logins ADM and SUPORTE, whose menus the rights never hide.
bool LoginEmbutido();
// Hides the button of each pair whose menu the rights deny: the menu the
// login hid (its Tag holds A(N)), and, for each rights row of gPerfil (every
// profile's rows when it is empty) that denies a menu (AceSN "N"), the
// buttons of every pair whose menu carries that row's id. The built-in
// logins keep every button.
void EscondeBotoesNegados(const std::vector<std::pair<platform::forms::Control *, platform::forms::Control *>> &pares);

// A screen that a button of another screen opens goes with the main window's
// menu that opens it: True when this login sees each menu of the path (the
// menus' names, from the menu bar down to the item), as the rights left them
// at the login; otherwise it says so, naming the menu, and returns False.
// The built-in logins see every menu; without the main window no rights
// were applied and every path is open.
bool AbreTelaDoMenu(const QStringList &caminho);

// A screen that menus of the main window open, by the name the rights know
// it by (Form::screenName: the class, and the mode where menus open it in
// different modes), and the paths of the menus that open it ("mnuCx/
// mnuCxEntradaMov"), the first named when it is denied.
struct TelaDoMenu {
    const char *tela;
    std::vector<const char *> menus;
};
// Every such screen: the one map of screens to menus of the system. A screen
// that another screen opens (a registry from a search, a report or a button,
// a dialog of the sales screen) goes with the menus of the screen that opens
// it, or with those of the registry when it has its own. A screen whose only
// menu is hidden in the window's design opens for the built-in logins alone.
// "Class:" stands for the class in a mode no other entry names.
const std::vector<TelaDoMenu> &TelasDosMenus();
// The screens that every profile opens, each with the reason; together with
// TelasDosMenus they name every form of the program (a test reads the
// sources and refuses a form that neither names).
const std::vector<platform::forms::OpenScreen> &TelasAbertas();
// The screen's right, asked wherever it is shown (the show guard that
// RegistraTelasAcesso installs): True for an open screen, the main window,
// and a screen of the map whose menus the login sees one of
// (AbreTelaDoMenu); a screen of the map denied is told as AbreTelaDoMenu
// tells it, naming the first menu; a screen that neither list names opens
// for no one, and says so. False when refused.
bool PodeAbrirTela(platform::forms::Form &tela);

} // namespace LmAcesso

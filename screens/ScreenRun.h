#pragma once
// The screens of a program, each in the states a person sees it in, and the
// one run that checks their layout and, when asked, photographs them.
//
// Each program lists its screens once (tst_*Screens.cpp); the layout test
// runs them, and with QEL_SCREENS_DIR set (scripts/screens.sh) the same run
// writes a PNG of every screen and state into that folder.
#include "database/testing/FreshDatabase.h"
#include "platform/forms/Form.h"

#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace screens {

struct Screen {
    QString name;                      // "FrmVendaTerminal delivery"
    std::function<QWidget *()> open;   // shows it; the window to look at
};

// Answers every box OK / No / "" and cancels common dialogs, and runs no
// modal form: a screen opened for a look must never wait for a person.
class QuietBoxes : public platform::forms::BoxResponder {
public:
    QuietBoxes();
    ~QuietBoxes() override;
    int message(const platform::forms::BoxRecord &box) override;
    QString input(const platform::forms::BoxRecord &box) override;
    void beep() override {}
    bool commonDialog(platform::forms::DialogRequest &dialog) override;
    int modal(QDialog *form) override;

private:
    platform::forms::BoxResponder *m_previous = nullptr;
};

// Shows the form (loading it) and makes it the active window when it shows.
void mostra(platform::forms::Form &form);

// A form of the registry kind opened for a new record, any other form as its
// menu shows it; `modo` sets the members an opener sets first.
template <class F>
Screen forma(const QString &nome, std::function<void(F &)> modo = {})
{
    return {nome, [modo]() -> QWidget * {
                auto &f = platform::forms::Default<F>();
                if constexpr (requires { f.setTipo(QString()); })
                    f.setTipo(QStringLiteral("N"));
                if (modo)
                    modo(f);
                mostra(f);
                return &f;
            }};
}

// Shows each screen on its own (every form of the program closed in between)
// and returns its faults as "<screen>: <fault>", each tab page of its tab
// controls looked at in turn ("<screen> [tab caption]"). `allowed` maps a
// screen's name to the faults it may have on purpose.
QStringList runScreens(const std::vector<Screen> &screens,
                       const std::map<QString, QStringList> &allowed = {});

// The test of a program's screens: runs them with every box answered
// quietly and fails with the list of their faults.
void expectLaidOut(const std::vector<Screen> &screens, const std::map<QString, QStringList> &allowed = {});

// The screen size the screens are laid out for.
constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;

} // namespace screens

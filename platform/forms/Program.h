#pragma once
// Starts a program: its application object and title, then its startup form
// shown as production shows it, until its last window has gone.
//   int main(int argc, char **argv) { return forms::runProgram<FrmMDI>(argc, argv, "BORVANTE"); }
#include "platform/forms/Form.h"

#include <QString>
#include <functional>

namespace platform::forms {

// A program whose first window is one of its forms: start shows it (Show,
// not modal) once the application object exists; an error it lets escape is
// reported as the runtime reports it. The program ends when its last window
// has gone, however it went (closed, hidden or unloaded), and at SIGTERM or
// SIGINT as End ends it (its connections closed, open transactions rolled
// back).
int runProgram(int argc, char **argv, const QString &title, const std::function<void()> &start);

// The same with the startup form's default instance.
template <class F>
int runProgram(int argc, char **argv, const QString &title)
{
    return runProgram(argc, argv, title, [] { Default<F>().Show(); });
}

// What runProgram does once the application exists, short of its event loop
// (tests run it): title, start. False when no window shows.
bool startProgram(const QString &title, const std::function<void()> &start);

// A program whose main form is not built yet: a plain main window with the
// program's title.
int runProgram(int argc, char **argv, const QString &title);

} // namespace platform::forms

#pragma once
// Starts a program: its application object and title, and its main window
// until the user closes it.
#include <QString>
#include <functional>

namespace platform::forms {

int runProgram(int argc, char **argv, const QString &title);

// A program whose first window is one of its forms: start shows it (Show,
// not modal). The program ends when its last window has gone, however it
// went (closed, hidden or unloaded).
int runProgram(int argc, char **argv, const QString &title, const std::function<void()> &start);

} // namespace platform::forms

#pragma once
// Starts a program: its application object and title, and its main window
// until the user closes it.
#include <QString>

namespace platform::forms {

int runProgram(int argc, char **argv, const QString &title);

} // namespace platform::forms

#pragma once
// The Windows command lines of the system, translated for this computer:
//
//   net use lpt1 <share> | /delete   nothing to run: LPT1 goes where this computer's map sends it
//   netsh ... portopening ... port=n  a port rule for the firewall service
//   notepad.exe <file>                the map's editor ([programs] editor), on the file
//   explorer \\pc\share\              xdg-open smb://pc/share/
//   cmd /c <command>                  the command, when it can run here; else nothing
//   <folder>\NAME.bat a,b             sh <folder>/NAME.sh a b (the script beside the batch file)
//   C:\QEL\PROGRAM.EXE ...            the map's [programs] entry, or the path under a mapped root
//   name.exe ...                      "name" found on this computer's PATH
//
// Anything else is unavailable and fails with a message. Nothing goes through
// a shell: the arguments are handed to the program as they are.
#include "platform/os/Services.h"

#include <QString>
#include <QStringList>

namespace platform::os {

struct Translation {
    enum class Kind {
        Program,        // run program with arguments
        Nothing,        // nothing to run on this computer
        FirewallRule,   // hand rule to the firewall service
        Unavailable,    // cannot run here: message says why
    };
    Kind kind = Kind::Unavailable;
    QString program;
    QStringList arguments;
    PortRule rule;
    QString message;
};

// Splits a command line the Windows way: blanks separate words, double quotes
// group them (and are dropped).
QStringList splitCommandLine(const QString &commandLine);

// A path as a Windows command line writes it, for this computer: below a
// mapped root, or with "/" separators resolved ignoring case.
QString hostPath(const QString &windowsPath);

Translation translateCommandLine(const QString &commandLine);

// A program and its arguments, each argument whole: blanks, commas, semicolons
// and quotes inside one stay in it. The program is named the Windows way (a
// batch file of the program folder, C:\QEL\PROGRAM.EXE, name.exe) and each
// argument that is a Windows path becomes this computer's path.
Translation translateProgram(const QString &program, const QStringList &arguments);

} // namespace platform::os

#pragma once
// The running program: its folder and title, paths below the folder that
// the system writes Windows-style, and the one way to end the program at once.
#include <QString>
#include <functional>

namespace platform::vb {

class App {
public:
    // The program folder: QEL_APP_PATH when set, else the executable's folder.
    static QString Path();
    static QString Title();
    static void setTitle(const QString &title);
    static void setPath(const QString &path);

    // Resolves a path the system writes as "reci\Recibo.txt" or "\RECI\BK\"
    // below the program folder, component by component, ignoring case. Parts
    // that do not exist yet keep the case given.
    static QString resolve(const QString &windowsPath);
};

// Resolves a path below a base folder ignoring case (see App::resolve).
QString resolveBelow(const QString &base, const QString &windowsPath);

// End: ends the program at once, without form events. Tests install a
// handler that throws or records instead; production closes and exits.
using EndHandler = std::function<void()>;
[[noreturn]] void End();
void setEndHandler(EndHandler handler);
// What End() closes before the process exits (open connections, files).
void addEndCleanup(std::function<void()> cleanup);
// Raised by End() in tests after the test's handler ran.
struct EndCalled {};

} // namespace platform::vb

#pragma once
// Where this build's sources and outputs are. The paths are compiled into
// this one small unit only, so that every other unit compiles to the same
// bytes from any folder the sources are checked out to (and a compiler
// cache shared by two checkouts serves both).
#include <QString>

namespace platform::build {

QString sourceDir();     // the project's source folder
QString binaryDir();     // the build folder
QString binDir();        // the build's programs: binaryDir()/bin
QString firebirdRoot();  // the engine root the build prepares: binaryDir()/firebird

} // namespace platform::build

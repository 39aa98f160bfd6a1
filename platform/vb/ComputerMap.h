#pragma once
// This computer's map: what the Windows names that the system writes stand
// for on this computer. It lives outside qel.ini, in a file of its own
// (QEL_MAP names it; by default "computer.map" in the program folder):
//
//   # comment
//   [roots]                       fixed Windows folders
//   C:\QEL\ = /srv/qel/
//   [devices]                     ports the system prints or talks to
//   LPT1 = /dev/usb/lp0
//   [fonts]
//   Roman 17cpi = DejaVu Sans Mono
//   [programs]                    programs the system starts by Windows name
//   editor = mousepad
//   C:\QEL\RAZAZI.EXE = /opt/qel/razazi
//   [computers]                   computers whose databases the system opens
//   SERVIDOR = 192.168.0.10/3050  a Firebird server (host, or host/port)
//   PDV1 = local                  this computer's embedded engine
//
// Section and entry names are compared ignoring case; a missing file is an
// empty map.
#include <QString>

namespace platform::vb {

class ComputerMap {
public:
    static QString file();
    // The value of an entry; "" when the map lacks it.
    static QString entry(const QString &section, const QString &name);
    // A Windows path below a mapped root ("C:\QEL\DADOS\X.FDB"): the mapped
    // folder followed by the rest, with "/" separators; "" when no root matches.
    static QString mapPath(const QString &windowsPath);

    // The Firebird location of a database the system names by a computer and
    // a Windows path ("PDV1" and "C:\QEL\DADOS\VENDAS.FDB"): "host/port:path"
    // for a server, the bare path for "local"; a computer the map lacks is
    // the server's host name. The path goes through [roots] when one matches.
    static QString databaseLocation(const QString &computer, const QString &windowsPath);

    // Entries set for this run only (tests, or a setting made at run time);
    // they take precedence over the file.
    static void set(const QString &section, const QString &name, const QString &value);
    // Forgets the run's entries and reads the file again.
    static void reload();
};

} // namespace platform::vb

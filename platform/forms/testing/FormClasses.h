#pragma once
// The forms a program can show, read from its sources: every class that
// derives, directly or through other classes, from the forms base
// (platform::forms::Form), so that a check of every window cannot miss one
// that a list kept by hand would.
#include <QString>
#include <QStringList>

#include <map>

namespace platform::forms::testing {

struct FormClass {
    QString name;
    QString file;          // relative to the source folder
    QStringList bases;     // the bases as written (last name of each)
    bool abstract = false; // declares a pure virtual: only its derived classes show
};

// The classes deriving from Form in the .h and .cpp files below the given
// folders of the source folder (tests and testing folders left out), by
// name. The bases' chains are followed through every folder given, so a
// program's folders are given with platform/forms.
std::map<QString, FormClass> formClasses(const QString &sourceDir, const QStringList &folders);

// What a program's lists of screens miss, for the forms read below prefix
// (abstract ones left out): each form that no name of the lists stands for
// ("Class", or "Class:mode" of a screen that different menus open in
// different modes), and each name that stands for no such form, described.
QStringList unnamedForms(const std::map<QString, FormClass> &forms, const QString &prefix, const QStringList &names);

} // namespace platform::forms::testing

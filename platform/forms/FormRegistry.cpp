/*
 * Keeps a program-wide list of form names, each paired with the function that returns its form.
 */
#include "platform/forms/FormRegistry.h"

#include <utility>
#include <vector>

namespace platform::forms {

namespace {

std::vector<std::pair<QString, Form &(*)()>> &registeredForms()
{
    static std::vector<std::pair<QString, Form &(*)()>> forms;
    return forms;
}

} // namespace

void registerForm(const QString &name, Form &(*maker)())
{
    // Overwriting in place keeps the name's position in the list, so registering a name again
    // leaves the order unchanged.
    for (auto &entry : registeredForms())
        if (entry.first == name) {
            entry.second = maker;
            return;
        }
    registeredForms().emplace_back(name, maker);
}

Form *formByName(const QString &name)
{
    // Only the matching maker runs, so a lookup makes no other form.
    for (const auto &entry : registeredForms())
        if (entry.first == name)
            return &entry.second();
    return nullptr;
}

QStringList registeredFormNames()
{
    QStringList names;
    for (const auto &entry : registeredForms())
        names << entry.first;
    return names;
}

void clearFormRegistry()
{
    registeredForms().clear();
}

} // namespace platform::forms

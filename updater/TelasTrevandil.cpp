/*
 * Keeps the table that pairs each window's name with the reason it opens to whoever runs the
 * program, built at the first call and shared by reference afterwards.
 */
#include "updater/TelasTrevandil.h"

#include "platform/forms/FormRegistry.h"

const std::vector<platform::forms::OpenScreen> &TelasTrevandil()
{
    // clang-format off
    static const std::vector<platform::forms::OpenScreen> lista = {
        {"FrmAtualiza", "the working window: applies the schema steps the database lacks and carries the "
                        "installers' tools"},
        {"frmFechar", "the barrier of the update: tells that the checkouts must be closed; its only button ends "
                      "the program"},
    };
    // clang-format on
    return lista;
}

#pragma once
// What every registry form keeps for the lookup windows that open it: the
// mode (Tipo), the key texts of the chosen row (Key, Keys) and the load of
// that row (CarregaDados). A registry form derives from its form class and
// from this one:
//
//   class FrmCadBanco : public forms::Form, public FormCadastro {
//       void CarregaDados() override;
//   };
//
// The lookup sets Tipo, Keys and Key before it shows the form, and reads Tipo
// back when its own window becomes active: a second character "S" ("NS" after
// an insert, "ES" after an update or a delete) makes it search again.
#include "common/LmFMT.h"
#include "main/lookup/ChavesFormulario.h"

#include <QString>
#include <functional>

namespace platform::forms {
class Form;
}

class FormCadastro : public ChavesFormulario {
public:
    FormCadastro() = default;
    FormCadastro(const FormCadastro &) = delete;
    FormCadastro &operator=(const FormCadastro &) = delete;
    virtual ~FormCadastro() = default;

    // "N" new, "E" edit, "NS" / "ES" saved; an empty mode is read, and kept, as "N".
    virtual QString Tipo();
    virtual void setTipo(const QString &tipo) { m_tipo = tipo; }

    // Key(0) names the row that CarregaDados loads (ChavesFormulario).

    // Loads the row named by Key(0) into the form's controls.
    virtual void CarregaDados() = 0;

    // Asked before a window closes the form with it (its lookup closing):
    // false keeps both open. A form that holds typed boxes not saved asks
    // the user; the others close.
    virtual bool podeFechar() { return true; }

    // The form itself, shown and unloaded by the lookup.
    platform::forms::Form *Janela();

    // "Novo" of the lookup: the form shows for a new row with every box,
    // list, mark and choice as it first opens. A form already open starts
    // again, unless it holds typed boxes the user keeps (podeFechar): then
    // it comes to the front as it is.
    void Novo();

protected:
    // The form as it first opened for a new row: taken by the form at the
    // end of its load in mode "N".
    void guardaAbertura();
    // After a new row was saved: every box back as the form first opened for
    // a new row, but those mantem keeps (where the form says so: "Repetir").
    void voltaAbertura(const std::function<bool(platform::forms::Control *)> &mantem = {});

    QString m_tipo;

private:
    LmFMT::RetratoCampos m_abertura;
};

// Shows the registry form registered by name (platform/forms/FormRegistry.h)
// in mode tipo on the one key chave; nothing when no registry form has that name.
void AbreCadastroPorNome(const QString &nome, const QString &tipo, const QString &chave);

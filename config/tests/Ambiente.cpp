/*
 * Flattens a configuration window into a map from control name to a text of its value and its
 * shown and enabled marks, so two states can be compared as plain maps.
 */
#include "Ambiente.h"

#include "platform/forms/Controls.h"

using namespace platform;

std::map<QString, QString> estado(frmConfiguraINI &janela)
{
    std::map<QString, QString> out;
    for (forms::Control *c : janela.Controls()) {
        if (c->Name() == "lblInformacao")
            continue; // messages of the moment
        QString valor;
        switch (c->kind()) {
        case forms::ControlKind::TextBox:
            valor = forms::textControlOf(c->object())->Text();
            break;
        case forms::ControlKind::ComboBox: {
            auto *combo = static_cast<forms::ComboBox *>(c);
            valor = combo->Text();
            // A DropdownList adds its row number, so rows with equal text still differ: row 6
            // reading DIRETO gives "DIRETO#6".
            if (combo->Style() == forms::ComboBox::DropdownList)
                valor += "#" + QString::number(combo->ListIndex());
            break;
        }
        case forms::ControlKind::CheckBox:
            valor = QString::number(static_cast<forms::CheckBox *>(c)->Value());
            break;
        case forms::ControlKind::OptionButton:
            valor = static_cast<forms::OptionButton *>(c)->Value() ? "1" : "0";
            break;
        case forms::ControlKind::Label:
            valor = static_cast<forms::Label *>(c)->Caption() + "|" + c->Tag();
            break;
        case forms::ControlKind::ListBox: {
            auto *lista = static_cast<forms::ListBox *>(c);
            // A check list gives one mark per row, "x..x" when rows 0 and 3 of four are ticked;
            // other lists give their row texts without the selection.
            for (int i = 0; i < lista->ListCount(); ++i)
                valor += lista->Style() == forms::ListBox::CheckStyle ? (lista->Selected(i) ? "x" : ".")
                                                                      : lista->List(i) + ";";
            break;
        }
        case forms::ControlKind::Frame:
            break;
        // Kinds not handled above get no entry, whereas a Frame is kept with its marks alone.
        default:
            continue;
        }
        // Members of a control array share a name; the index keeps them from overwriting each
        // other in the map, as in "optParidade(2)".
        const QString nome = c->Index() >= 0 ? QString("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
        out[nome] = valor + QString(" [%1%2]").arg(c->Visible() ? "v" : "-", c->Enabled() ? "e" : "-");
    }
    return out;
}

#pragma once
// The tables map, shown without waiting beside the sales screen: one button
// per table of Mesa. A click hands the table to the sales screen (an order to
// move onto it, a free table, or the table's open order) and closes the map.
// The map's drawing, colours and occupancy come with a later version.
#include "platform/forms/Controls.h"

class frmMesa : public forms::Form {
public:
    frmMesa();

    // Not empty: the next table clicked receives this order (idComanda).
    QString idComandaClienteMesa;

    forms::ControlArray<forms::CommandButton> cmdMesa{this, "cmdMesa"};
    forms::Ref<forms::Label> lblSemMesa{this, "lblSemMesa"};

    // A click on the table of that number.
    void Mesa_Click(int mesa);

protected:
    void createControls() override;
};

#pragma once
// The quick-start panel: six large buttons inside the main window for the
// counter operator's usual tasks. Start-up shows it only when no sales mode
// is locked and qel.ini does not hide it; once closed it does not come back.
#include "platform/forms/Controls.h"

class FrmLogoQEL : public forms::Form {
public:
    FrmLogoQEL();

    // Hides the buttons whose menu item, or the menu holding it, the profile
    // may not see.
    void AjustaBotoes();

    forms::Ref<forms::CommandButton> cmdcadclientes{this, "cmdcadclientes"};
    forms::Ref<forms::CommandButton> cmdMontarProduto{this, "cmdMontarProduto"};
    forms::Ref<forms::CommandButton> cmdmesaResta{this, "cmdmesaResta"};
    forms::Ref<forms::CommandButton> cmdComandaCodBarra{this, "cmdComandaCodBarra"};
    forms::Ref<forms::CommandButton> cmdDiskPizza{this, "cmdDiskPizza"};
    forms::Ref<forms::CommandButton> cmdMesa{this, "cmdMesa"};
    forms::Ref<forms::Image> imgLogo{this, "imgLogo"};

protected:
    void createControls() override;
    void Form_Load() override;

private:
    void cmdcadclientes_Click();
    void cmdMontarProduto_Click();
    void cmdmesaResta_Click();
    void cmdComandaCodBarra_Click();
    void cmdDiskPizza_Click();
    void cmdMesa_Click();
};

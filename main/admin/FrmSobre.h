#pragma once
// The splash and About window: the product's name and version over the
// splash artwork, with the maker's lines. Start-up loads it hidden, the login
// removes it, the main window shows it once started and from "So&bre"; a
// click on the picture or on the company's name closes it. It reads nothing.
// A window no window owns: in front as it shows, behind the window the user
// takes next (it never stays over the main window and what opens after it).
#include "platform/forms/Controls.h"

class FrmSobre : public forms::Form {
public:
    explicit FrmSobre(QWidget *parent = nullptr);

    forms::Ref<forms::Frame> Frame1{this, "Frame1"};
    forms::Ref<forms::Image> Image1{this, "Image1"};
    forms::Ref<forms::Label> Label5{this, "Label5"};
    forms::Ref<forms::Label> Label6{this, "Label6"};
    forms::Ref<forms::Label> Label7{this, "Label7"};
    forms::Ref<forms::Label> lblVersion{this, "lblVersion"};
    forms::Ref<forms::Label> Label8{this, "Label8"};
    forms::Ref<forms::Label> Label3{this, "Label3"};
    forms::Ref<forms::Label> lblCompanyProduct{this, "lblCompanyProduct"};
    forms::Ref<forms::Label> lblSite{this, "lblSite"};
    forms::Ref<forms::Label> lblEmail{this, "lblEmail"};
    forms::Ref<forms::Label> lblTelefone{this, "lblTelefone"};
    forms::Ref<forms::Label> lblContato{this, "lblContato"};
    forms::Ref<forms::Label> lblDireitos{this, "lblDireitos"};

protected:
    void createControls() override;
    void Form_Load() override;

private:
    void Image1_Click();
    void lblCompanyProduct_Click();
};

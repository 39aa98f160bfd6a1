#pragma once
// The one window in which every report of the system is shown. The caller
// sets Report (opened, with its data and formula fields set) and shows the
// window; the window hands the report to its viewer when it loads.
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/report/ReportViewer.h"

#include <memory>

namespace platform::report {
class Report;
}

// The report viewer control as a control of its form.
class CRViewer : public platform::report::ReportViewer, public platform::forms::Control {
public:
    CRViewer(platform::forms::Form *form, const QString &name);
    platform::forms::ControlKind kind() const override { return platform::forms::ControlKind::Other; }
};

class Frm_Preview_Crystal : public platform::forms::Form {
public:
    explicit Frm_Preview_Crystal(QWidget *parent = nullptr);

    // The report to show; set before the window is shown.
    std::shared_ptr<platform::report::Report> Report;

    platform::forms::Ref<CRViewer> CRViewer1{this, "CRViewer1"};

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;
};

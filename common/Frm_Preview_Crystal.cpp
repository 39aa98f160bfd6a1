#include "common/Frm_Preview_Crystal.h"

#include "platform/forms/Screen.h"
#include "platform/report/Report.h"

using namespace platform;

CRViewer::CRViewer(forms::Form *form, const QString &name) : report::ReportViewer(form), forms::Control(this, form, name)
{
}

Frm_Preview_Crystal::Frm_Preview_Crystal(QWidget *parent) : forms::Form(parent) {}

void Frm_Preview_Crystal::createControls()
{
    setCaption(QStringLiteral("Preview de Relatório"));
    // The window manager maximises only a window that offers to be maximised.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    CRViewer1.create();
}

void Frm_Preview_Crystal::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    CRViewer1->setReportSource(Report);
    CRViewer1->ViewReport();
    forms::Screen::setMousePointer(forms::vbDefault);
}

void Frm_Preview_Crystal::Form_Resize()
{
    CRViewer1->Move(0, 0, Width(), Height());
}

void Frm_Preview_Crystal::Form_Unload(int &)
{
    // The window is released: the next report starts on a fresh one.
    Report.reset();
}

/*
 * Reports the active form and control and keeps one mouse pointer for the whole program. The form
 * comes from EventFilter, and that form is then asked for its control. The pointer number lives in
 * a static here, apart from Qt's cursor stack.
 */
#include "platform/forms/Screen.h"

#include "platform/forms/EventFilter.h"
#include "platform/forms/Form.h"

#include <QGuiApplication>

namespace platform::forms {

namespace {
int &pointer()
{
    static int p = vbDefault;
    return p;
}

Qt::CursorShape shapeOf(int vbPointer)
{
    // An unlisted number shows the arrow, though MousePointer() still returns the number given.
    switch (vbPointer) {
    case vbArrow: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case vbHourglass: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case vbArrowHourglass: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case 99: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}
} // namespace

Form *Screen::ActiveForm() { return EventFilter::activeForm(); }

Control *Screen::ActiveControl()
{
    Form *f = ActiveForm();
    return f ? f->ActiveControl() : nullptr;
}

int Screen::MousePointer() { return pointer(); }

void Screen::setMousePointer(int vbPointer)
{
    pointer() = vbPointer;
    if (vbPointer == vbDefault) {
        // The loop also removes override cursors pushed elsewhere.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        return;
    }
    // Replacing the top entry keeps one on the stack: 11 and then 1 still needs a single restore.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(shapeOf(vbPointer)));
    else
        QGuiApplication::setOverrideCursor(QCursor(shapeOf(vbPointer)));
}

} // namespace platform::forms

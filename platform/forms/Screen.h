#pragma once
// Screen: the active form and control, and the mouse pointer.
namespace platform::forms {

class Control;
class Form;

constexpr int vbDefault = 0;
constexpr int vbArrow = 1;
constexpr int vbHourglass = 11;
constexpr int vbArrowHourglass = 13;

class Screen {
public:
    // The form that became active last (boxes and common dialogs do not count).
    static Form *ActiveForm();
    // The active form's control that last got the focus.
    static Control *ActiveControl();
    // One pointer for the whole program: setting it twice and then back to
    // vbDefault leaves the normal cursor (Qt would stack them).
    static int MousePointer();
    static void setMousePointer(int pointer);
};

} // namespace platform::forms

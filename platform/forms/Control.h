#pragma once
// What every control of a form shares: its Name and Tag, Enabled and
// Visible as the system reads them, SetFocus, position in twips, colours,
// and the events that the event filter and the control itself raise.
#include "platform/vb/Error.h"

#include <QColor>
#include <QString>
#include <exception>
#include <functional>

class QObject;
class QWidget;

namespace platform::forms {

class Form;

enum class ControlKind {
    // The seven bound kinds that the Tag routines read and write.
    TextBox,   // single- and multi-line
    MaskEdBox,
    ComboBox,
    OptionButton,
    OptionButton3D,
    CheckBox,
    CheckBox3D,
    // Every other kind.
    ListBox,
    CommandButton,
    Label,
    Frame,
    Panel,
    TabControl,
    Timer,
    MenuItem,
    ScrollBar,
    Spread,
    SimpleGrid,
    Toolbar,
    StatusBar,
    ProgressBar,
    Image,
    PictureBox,
    Line,
    Shape,
    CommonDialog,
    DriveListBox,
    DirListBox,
    Other,
};

class Control;

// The kind of any object: Other when it is not one of our controls.
ControlKind kindOf(const QObject *object);
bool isBoundKind(ControlKind kind);
Control *controlOf(QObject *object);

// The Tag of any object (control, form, menu item): the dynamic property "Tag".
QString tagOf(const QObject *object);
void setTagOf(QObject *object, const QString &tag);

// Twips per pixel: the system's positions and sizes are twips.
constexpr int TwipsPerPixel = 15;

// VB colour numbers: &HBBGGRR, or &H800000xx for a system colour.
QColor colorFromVb(qint64 vbColor);
qint64 vbFromColor(const QColor &color);

// Runs one event handler on behalf of Qt. No error a handler lets escape
// ends the program: a focus the control cannot take (FocusRefused) leaves
// the focus where it is and is not told; any other error is undone (the
// cleanups below), told once by the program's reporter, and the handler's
// form and the forms that opened it show what is stored (Form::showStored);
// the program goes on. End inside a handler stops that handler. form: the
// form whose handler runs, when there is one.
void callHandler(const std::function<void()> &handler);
void callHandler(Form *form, const std::function<void()> &handler);
// Runs when an error escapes a handler, before it is told: what the handler
// left half done is undone there (the program's open transaction is rolled
// back), so that nothing that runs while the box is up commits it. A cleanup
// that fails is passed over.
void addUnhandledErrorCleanup(std::function<void()> cleanup);
// The same for a cleanup that answers whether it undid something (a
// transaction rolled back): then every loaded form shows what is stored, not
// only the handler's.
void addUnhandledErrorUndo(std::function<bool()> undo);
// Tells an error that escaped a handler of form (nullptr: of no form) in the
// program's words. Until a program sets one, the runtime's box tells it
// ("Erro em tempo de execução").
using UnhandledErrorReporter = std::function<void(const std::exception &error, Form *form)>;
void setUnhandledErrorReporter(UnhandledErrorReporter reporter);
bool hasUnhandledErrorReporter();
// How many errors have escaped handlers in this process (told or not: a
// refused focus is not counted).
int unhandledErrorCount();

// Error 5, raised by SetFocus when the control cannot take the focus. Code
// that expects it catches it as any error; escaping a handler it is no error.
class FocusRefused : public vb::Error {
public:
    FocusRefused();
};

// Error 380, raised when code gives a property a value the control refuses.
[[noreturn]] void invalidPropertyValue();

class Control {
public:
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;
    virtual ~Control();

    virtual ControlKind kind() const = 0;
    QObject *object() const { return m_object; }
    QWidget *widget() const;   // nullptr for timers and menu items
    Form *form() const { return m_form; }

    QString Name() const;
    QString Tag() const;
    void setTag(const QString &tag);
    // Index within a control array; -1 outside one.
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    // The control's own Enabled flag (a disabled container does not clear it).
    virtual bool Enabled() const;
    virtual void setControlEnabled(bool enabled);
    // Visible: the control's flag and its containers', ignoring tab pages,
    // so a control on a tab page not shown is still Visible.
    virtual bool Visible() const;
    virtual void setControlVisible(bool visible);
    // Error 5 ("Não é possível dar foco a este controle!") when the control
    // is disabled, invisible or its form is not shown. Runs the Validate of
    // the form's active control first; a Cancel there keeps the focus. A
    // control on a tab page not shown brings its page up without the tab's Click.
    void SetFocus();

    // Position and size in twips.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void Move(int left, int top = -1, int width = -1, int height = -1);
    QString ToolTipText() const;
    void setToolTipText(const QString &text);
    void ZOrder(int position = 0);   // 0 front, 1 back
    void Refresh();
    qint64 BackColor() const;
    void setBackColor(qint64 vbColor);
    qint64 ForeColor() const;
    void setForeColor(qint64 vbColor);
    void setFontBold(bool bold);
    void setFontSize(double points);
    void setFontName(const QString &name);

    // Events, attached by the form that owns the control.
    void onGotFocus(std::function<void()> handler) { m_gotFocus = std::move(handler); }
    void onLostFocus(std::function<void()> handler) { m_lostFocus = std::move(handler); }
    void onValidate(std::function<void(bool &Cancel)> handler) { m_validate = std::move(handler); }
    void onKeyDown(std::function<void(int &KeyCode, int Shift)> handler) { m_keyDown = std::move(handler); }
    void onKeyPress(std::function<void(int &KeyAscii)> handler) { m_keyPress = std::move(handler); }
    void onKeyUp(std::function<void(int &KeyCode, int Shift)> handler) { m_keyUp = std::move(handler); }
    void onChange(std::function<void()> handler) { m_change = std::move(handler); }
    void onClick(std::function<void()> handler) { m_click = std::move(handler); }
    void onDblClick(std::function<void()> handler) { m_dblClick = std::move(handler); }
    // The same events to a member function of the form:
    //   cmdSalvar->onClick(this, &FrmCadBanco::cmdSalvar_Click);
    template <class F> void onGotFocus(F *f, void (F::*h)()) { onGotFocus([f, h] { (f->*h)(); }); }
    template <class F> void onLostFocus(F *f, void (F::*h)()) { onLostFocus([f, h] { (f->*h)(); }); }
    template <class F> void onChange(F *f, void (F::*h)()) { onChange([f, h] { (f->*h)(); }); }
    template <class F> void onClick(F *f, void (F::*h)()) { onClick([f, h] { (f->*h)(); }); }
    template <class F> void onDblClick(F *f, void (F::*h)()) { onDblClick([f, h] { (f->*h)(); }); }
    template <class F>
    void onValidate(F *f, void (F::*h)(bool &))
    {
        onValidate([f, h](bool &Cancel) { (f->*h)(Cancel); });
    }
    template <class F>
    void onKeyPress(F *f, void (F::*h)(int &))
    {
        onKeyPress([f, h](int &KeyAscii) { (f->*h)(KeyAscii); });
    }
    template <class F>
    void onKeyDown(F *f, void (F::*h)(int &, int))
    {
        onKeyDown([f, h](int &KeyCode, int Shift) { (f->*h)(KeyCode, Shift); });
    }
    template <class F>
    void onKeyUp(F *f, void (F::*h)(int &, int))
    {
        onKeyUp([f, h](int &KeyCode, int Shift) { (f->*h)(KeyCode, Shift); });
    }

    // The box's own rule for what it holds, apart from the form's handlers:
    // run as the focus leaves it, before the form's Validate. It may rewrite
    // the text (as it will be stored) and gives the refusal in words, or ""
    // to let the focus go. A refusal is told in a box and keeps the focus
    // there (Validate's Cancel). One rule; an empty function removes it.
    void setLeaveRule(std::function<QString()> rule) { m_leaveRule = std::move(rule); }
    bool hasLeaveRule() const { return bool(m_leaveRule); }
    // Runs the rule now, as a save does before it reads the box: the refusal, or "".
    QString checkLeaveRule();

    // Raising: no event while the form builds its controls or after it
    // dropped them. Each handler runs through callHandler.
    void raiseGotFocus();
    void raiseLostFocus();
    bool raiseValidate();   // true when the handler cancelled
    void raiseKeyDown(int &KeyCode, int Shift);
    void raiseKeyPress(int &KeyAscii);
    void raiseKeyUp(int &KeyCode, int Shift);
    void raiseChange();
    void raiseClick();
    void raiseDblClick();
    bool eventsOn() const;

    // Runs a handler of this control through the runtime's callHandler, for its form.
    void callHandler(const std::function<void()> &handler) const;

protected:
    // object: the control itself; form: its form (which lists it in its
    // Controls, in creation order), or nullptr for a control on its own.
    Control(QObject *object, Form *form, const QString &name);

private:
    friend class Form;
    QObject *m_object;
    Form *m_form;
    int m_index = -1;
    bool m_detached = false;   // its form dropped it at Unload
    std::function<void()> m_gotFocus, m_lostFocus, m_change, m_click, m_dblClick;
    std::function<void(bool &)> m_validate;
    std::function<QString()> m_leaveRule;
    std::function<void(int &, int)> m_keyDown, m_keyUp;
    std::function<void(int &)> m_keyPress;
};

// Text-bearing controls (text boxes, masked boxes, combo boxes), so that the
// keystroke and field routines read and write them alike.
class TextControl {
public:
    virtual ~TextControl() = default;
    virtual QString Text() const = 0;
    virtual void setText(const QString &text) = 0;
    virtual int SelStart() const = 0;
    virtual void setSelStart(int start) = 0;
    virtual int SelLength() const = 0;
    virtual void setSelLength(int length) = 0;
    QString SelText() const { return Text().mid(SelStart(), SelLength()); }
};

TextControl *textControlOf(QObject *object);

} // namespace platform::forms

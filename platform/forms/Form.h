#pragma once
// The base of every form: the lifecycle the system's forms are written
// against (Load, Activate, QueryUnload, Unload), KeyPreview, Tag, the
// Controls collection in design order and the default instances.
//
// A form builds its controls in createControls(), which Load runs each time
// the form loads, so a reloaded form starts again in design state:
//
//   class FrmCadBanco : public forms::Form {
//       void createControls() override;     // controls, Tags, handlers
//       void Form_Load() override;
//       forms::Ref<forms::TextBox> txtNome{this, "txtNome"};
//       forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
//   };
//   void FrmCadBanco::createControls() {
//       setCaption("Cadastro de Bancos");
//       txtNome.createTagged("A(CH0000Nome) C(CH060) D(00O Nome do Banco)");
//       cmdSalvar.create(QStringLiteral("&Salvar"));
//       txtNome->onKeyPress(this, &FrmCadBanco::txtNome_KeyPress);
//       cmdSalvar->onClick(this, &FrmCadBanco::cmdSalvar_Click);
//       ...layouts...
//   }
//
// Touching a control through its Ref loads the form; Unload drops the
// controls and keeps the object with its public members.
#include "platform/Aliases.h"
#include "platform/forms/Control.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QMenuBar;
#include <optional>
#include <typeinfo>
#include <vector>

namespace platform::forms {

constexpr int vbModeless = 0;
constexpr int vbModal = 1;
// UnloadMode of QueryUnload.
constexpr int vbFormControlMenu = 0;
constexpr int vbFormCode = 1;

// UnloadMode of a child unloaded because its MDI main window unloads.
constexpr int vbFormMDIForm = 4;

// What a window manager's frame takes around a window, before it is known.
constexpr int kTitleBarAllowance = 30;
constexpr int kFrameBorder = 2;

class RefBase;
class EventFilter;
class MdiMainForm;

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // Builds the controls in design state and runs Form_Load; nothing when
    // already loaded. Errors of Form_Load reach the caller.
    void Load();
    // QueryUnload(Cancel, vbFormCode) and Unload(Cancel), then hides the form
    // and drops its controls. False when a handler cancelled.
    bool Unload();
    bool isLoaded() const { return m_loaded; }
    bool isDesigning() const { return m_designing; }

    // Show: loads, shows, and returns at once; vbModal runs the form modally
    // through the box facade and returns when it is hidden or unloaded. An
    // MDI child shows inside the main window's client area, showing the main
    // window too.
    // A screen the show guard refuses (setShowGuard) is neither loaded nor shown.
    void Show(int modal = vbModeless);
    // Whether the form may show now: the show guard's answer (asked again at
    // each call), or true while a showing of this form that asked it is in
    // progress. Every way of showing a form asks it: Show, a Hide that loads
    // it, showModal, and Qt's own show, setVisible, open and exec; refused,
    // the form stays hidden and a modal run returns Rejected at once.
    bool mayShow();
    void setVisible(bool visible) override;
    int exec() override;
    // While one lives, the showing of the form has asked the show guard: the
    // steps of that showing (its modal run, Qt's show) do not ask again.
    class ShowAsked {
    public:
        explicit ShowAsked(Form *form);
        ~ShowAsked();
        ShowAsked(const ShowAsked &) = delete;
        ShowAsked &operator=(const ShowAsked &) = delete;

    private:
        QPointer<Form> m_form;
    };
    // The name the rights know this screen by: its class, followed by ":" and
    // the mode of a screen that different menus open in different modes.
    virtual QString screenName();
    // Hide: loads (invisibly) and hides; a form not loaded asks the show
    // guard first, as Show does.
    void Hide();
    // Shown on the screen (for an MDI child: in the main window).
    bool Visible() const { return isVisible(); }

    QString Caption();
    void setCaption(const QString &caption);
    QString Tag();
    void setTag(const QString &tag);
    // An MDI child lives in the client area of the program's MDI main window
    // (see MdiMainForm): loading it loads the main window first. A class
    // property, set in the constructor.
    bool MDIChild() const { return m_mdiChild; }
    void setMDIChild(bool on) { m_mdiChild = on; }
    bool KeyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }
    // A fixed border without minimise and maximise buttons (BorderStyle 1,
    // MinButton and MaxButton False): the user cannot resize the window. An
    // MDI child's window in the main window gets the same frame. A class
    // property, set in the constructor.
    bool FixedBorder() const { return m_fixedBorder; }
    void setFixedBorder();
    // False: the window has no entry in the task bar. A class property, set
    // in the constructor.
    bool ShowInTaskbar() const { return m_showInTaskbar; }
    void setShowInTaskbar(bool on) { m_showInTaskbar = on; }
    // A window that no window owns, whoever opens it (a splash): it comes in
    // front as it shows (at start-up, once the main window shows), and the
    // window the user takes or opens next comes in front of it; it never
    // rises over them by itself. A class property, set in the constructor.
    bool Unowned() const { return m_unowned; }
    void setUnowned(bool on) { m_unowned = on; }
    // An MDI child that opens a window of its own as it comes in front (the
    // preview of the report it runs on opening): it shows as a window of its
    // own owned by the main window, so that it stands in front of the main
    // window, behind the window it opens, and in sight once that one closes.
    // A class property, set in the constructor.
    bool StandsApart() const { return m_standsApart; }
    void setStandsApart(bool on) { m_standsApart = on; }
    // Every control in design order (menu items included), then the ones
    // added at run time. Loads the form.
    const std::vector<Control *> &Controls();
    // The control that last got the focus in this form.
    Control *ActiveControl() const;
    // True while the LostFocus of the control left runs because Tab (typed
    // or sent) moved the focus on: a handler that then sends the focus to
    // the box typed next does it on Tab alone, never away from a control the
    // user clicked, reached by Shift+Tab or the code chose.
    bool FocusLeftByTab() const { return m_focusLeftByTab; }
    // The form's menu bar, made on first use; menu items go into its menus.
    QMenuBar *menuBar();

    // Position and size in twips. An MDI child's position is its window's
    // in the client area, and its size the form's inside that window.
    int Left() const { return placed()->x() * TwipsPerPixel; }
    int Top() const { return placed()->y() * TwipsPerPixel; }
    int Width() const { return width() * TwipsPerPixel; }
    int Height() const { return height() * TwipsPerPixel; }
    void Move(double left, double top, double width = -1, double height = -1);
    // Moves the form to a position in pixels (any, negative too).
    void place(const QPoint &at);
    void setWidth(int twips) { resizeByCode(QSize(twips / TwipsPerPixel, height())); }
    void setHeight(int twips) { resizeByCode(QSize(width(), twips / TwipsPerPixel)); }

    // The size the form opens at: what code gave it since its Load (Move,
    // Width, Height), else the size its Tag holds ("W7440H3510", twips),
    // else its layout's design size, else what its controls cover; never
    // less than its layout needs.
    QSize openingSize() const;
    // Where code put the form since its Load (Move), if it did.
    std::optional<QPoint> placedByCode() const { return m_codePos; }

    // The form that opened this one and that it stands in front of while
    // shown (see Stacking.h); nullptr when opened by no form.
    Form *opener() const { return m_opener; }
    // While a form this one opened is shown, a SetFocus of this form's code
    // waits for its return instead of bringing this form back over it: true
    // when it waits (control is where the focus goes then).
    bool focusOnReturn(Control *control);

    // After an error escaped a handler of this form, or of a form it opened
    // (told, and the open transaction rolled back): the form shows what is
    // stored. Nothing by default: a form that shows what it was given and
    // what was typed keeps it.
    virtual void showStored() {}

    // Raised by the event filter.
    void raiseActivate();
    void raiseDeactivate();
    void raiseKeyDown(int &KeyCode, int Shift);
    void raiseKeyPress(int &KeyAscii);
    void raiseKeyUp(int &KeyCode, int Shift);

protected:
    // Creates the controls, their Tags and handlers, and sets the form's
    // design properties (caption, Tag, KeyPreview).
    virtual void createControls() {}
    // Kinds of form with a fixed frame (the MDI main window) build it here,
    // at each Load, before createControls.
    virtual void createFrame() {}
    // After Unload was not cancelled, before the controls are dropped.
    virtual void unloading() {}
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(int &Cancel, int UnloadMode);
    virtual void Form_Unload(int &Cancel);
    virtual void Form_KeyDown(int &KeyCode, int Shift);
    virtual void Form_KeyPress(int &KeyAscii);
    virtual void Form_KeyUp(int &KeyCode, int Shift);
    virtual void Form_Resize() {}

    // Enter and Esc close nothing and press no default button.
    void keyPressEvent(QKeyEvent *e) override;
    // The close box: QueryUnload(Cancel, vbFormControlMenu), then Unload.
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    // An MDI child's new window takes the form's frame.
    void changeEvent(QEvent *e) override;

private:
    friend class Control;
    friend class RefBase;
    friend class EventFilter;
    friend class MdiMainForm;
    void registerControl(Control *c) { m_controls.push_back(c); }
    void forgetControl(Control *c);
    bool unloadWith(int unloadMode);
    void dropControls();
    void hideWindow();
    // Opener bookkeeping (Stacking.cpp).
    void openedBy(Form *opener);
    bool hasOpenGuest() const;
    void leftFront();
    void comeBack();
    // The window that moves the form: its MDI sub-window, or the form itself.
    QWidget *placed() const;
    void resizeByCode(const QSize &size);
    // A window larger than the screen's free area is fitted into it when it
    // first shows (see Form::Show).
    void fitToScreen();
    // A shown window the user minimised comes back on the screen.
    void restoreMinimised();
    // Puts the form's contents into a scrolling area and gives it that size.
    void scrollContents(const QSize &size);

    std::vector<Control *> m_controls;
    std::vector<RefBase *> m_refs;
    QPointer<QObject> m_activeControl;
    bool m_activeHadGotFocus = false;
    bool m_focusLeftByTab = false;
    QPointer<QMenuBar> m_menuBar;
    QPointer<Form> m_opener;
    QPointer<Form> m_guest;
    QPointer<QObject> m_focusOnReturn;
    bool m_loaded = false;
    int m_showAsked = 0;   // showings in progress that asked the show guard
    bool m_designing = false;
    bool m_unloading = false;
    bool m_keyPreview = false;
    bool m_mdiChild = false;
    std::optional<QPoint> m_codePos;
    std::optional<QSize> m_codeSize;
    bool m_fixedBorder = false;
    bool m_showInTaskbar = true;
    bool m_unowned = false;
    bool m_standsApart = false;
};

// The dynamic class name of a form or control ("FrmCadBanco"), for messages.
QString classNameOf(const QObject *object);

// Asked by Show before a form loads and shows, whatever shows it (a menu, a
// button, a list, a key): false keeps the form from showing, after the guard
// told the user why. One guard; an empty function removes it.
using ShowGuard = std::function<bool(Form &form)>;
void setShowGuard(ShowGuard guard);

// Sees every form once its controls are made, before its Form_Load (control
// null), and each control of a loaded form whose Tag changes afterwards, so
// that what the Tags declare can be applied to the controls. One observer; an
// empty function removes it.
using TagObserver = std::function<void(Form &form, Control *control)>;
void setTagObserver(TagObserver observer);
// Hands the form, or a control whose Tag changed, to the observer.
void tagChanged(Form &form, Control *control);

// A member that holds a control of its form, named once at its declaration:
//   forms::Ref<forms::TextBox> txtNome{this, "txtNome"};
// createControls() makes the control with txtNome.create(...). Using the
// member loads the form; Unload empties it until the next Load creates the
// control again. Load refuses a form whose createControls() left a member
// without its control, or gave it a control of another name.
class RefBase {
public:
    RefBase(Form *owner, const char *name);
    RefBase(const RefBase &) = delete;
    RefBase &operator=(const RefBase &) = delete;
    virtual ~RefBase() = default;
    virtual void reset() = 0;

    // The control's name, given once at the member's declaration.
    QString name() const { return m_name; }

protected:
    friend class Form;
    // Run by Load after createControls(): raises unless the member holds its
    // control(s) under its own name.
    virtual void checkCreated() const = 0;
    void load() const;
    // The run-time error of a member without its control, naming form and control.
    [[noreturn]] void notCreated() const;
    // Raises when a control given to the member carries another name.
    void checkName(const QObject *control) const;

    Form *m_owner;
    QString m_name;
};

template <class T>
class Ref : public RefBase {
public:
    Ref(Form *owner, const char *name) : RefBase(owner, name) {}
    // Makes the control on the form under the member's name; the arguments
    // after the form and the name go to the control's constructor.
    template <class... Args>
    T *create(Args &&...args)
    {
        m_control = new T(m_owner, m_name, std::forward<Args>(args)...);
        return m_control;
    }
    // The same, with the control's Tag.
    template <class... Args>
    T *createTagged(const QString &tag, Args &&...args)
    {
        T *control = create(std::forward<Args>(args)...);
        control->setTag(tag);
        return control;
    }
    // A control made elsewhere; its name must be the member's (checked at Load).
    Ref &operator=(T *control)
    {
        m_control = control;
        return *this;
    }
    // Loads the form; a member that its createControls() did not fill raises
    // an error naming form and control instead of handing out a null.
    T *get() const
    {
        if (!m_control) {
            load();
            if (!m_control)
                notCreated();
        }
        return m_control;
    }
    T *operator->() const { return get(); }
    operator T *() const { return get(); }
    void reset() override { m_control = nullptr; }

protected:
    void checkCreated() const override
    {
        if (!m_control)
            notCreated();
        checkName(m_control);
    }

private:
    T *m_control = nullptr;
};

// Error 340 of the runtime: a control array has no element of that index.
[[noreturn]] void missingArrayElement(int index);

// A control array: elements by Index (they need not start at 0), all under
// the array's name:
//   forms::ControlArray<forms::TextBox> txtValor{this, "txtValor"};
//   txtValor.create(1);  txtValor.createTagged(2, "C(N+018#,###,##0.00)");
// Using it loads the form; Unload empties it. An index without an element
// raises error 340, which the caller's handler can trap.
template <class T>
class ControlArray : public RefBase {
public:
    ControlArray(Form *owner, const char *name) : RefBase(owner, name) {}
    // Makes element index (at design time, or Load arr(n) at run time).
    template <class... Args>
    T *create(int index, Args &&...args)
    {
        T *control = new T(m_owner, m_name, std::forward<Args>(args)...);
        add(index, control);
        return control;
    }
    template <class... Args>
    T *createTagged(int index, const QString &tag, Args &&...args)
    {
        T *control = create(index, std::forward<Args>(args)...);
        control->setTag(tag);
        return control;
    }
    // Adds an element made elsewhere; it must carry the array's name.
    void add(int index, T *control)
    {
        checkName(control);
        control->setIndex(index);
        m_items.emplace_back(index, control);
    }
    T *operator[](int index) const
    {
        if (m_items.empty())
            load();
        for (const auto &item : m_items)
            if (item.first == index)
                return item.second;
        missingArrayElement(index);
    }
    bool exists(int index) const
    {
        if (m_items.empty())
            load();
        for (const auto &item : m_items)
            if (item.first == index)
                return true;
        return false;
    }
    int LBound() const { return bound(false); }
    int UBound() const { return bound(true); }
    int Count() const
    {
        if (m_items.empty())
            load();
        return int(m_items.size());
    }
    void reset() override { m_items.clear(); }

protected:
    void checkCreated() const override
    {
        if (m_items.empty())
            notCreated();
    }

private:
    int bound(bool upper) const
    {
        if (m_items.empty())
            load();
        int b = m_items.empty() ? -1 : m_items.front().first;
        for (const auto &item : m_items)
            b = upper ? std::max(b, item.first) : std::min(b, item.first);
        return b;
    }
    std::vector<std::pair<int, T *>> m_items;
};

// Default instances: one object per form class, made on first use (not
// loaded until touched or shown). Tests destroy them between cases.
Form *defaultInstance(const std::type_info &type, Form *(*make)());
template <class F>
F &Default()
{
    return static_cast<F &>(*defaultInstance(typeid(F), []() -> Form * { return new F; }));
}
// Deletes every default instance but `keep`'s (the tests' fresh start).
void destroyDefaultInstances(const Form *keep = nullptr);

} // namespace platform::forms

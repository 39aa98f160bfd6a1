#pragma once
// The program's MDI main window: its menu bar of menu items, tool bars and
// status bar around the client area where the MDI child forms show. A form
// of this kind builds its menus and bars in createControls like any form,
// into mainWindow() (the frame is there already; no layout of its own):
//
//   void FrmPrincipal::createControls() {
//       mnuCadastro = new forms::MenuItem(this, "mnuCadastro", "&Cadastro");
//       menuBar()->addAction(mnuCadastro);
//       Toolbar1 = new forms::Toolbar(this, "Toolbar1");
//       mainWindow()->addToolBar(Toolbar1);
//   }
//
// The program names its main window once (useMdiMainForm<FrmPrincipal>());
// the forms with MDIChild set then load it first and show inside it.
// Activate of a child fires whenever it becomes the active child, and when
// the main window comes back to the front with it active.
#include "platform/forms/Form.h"

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

namespace platform::forms {

class MenuItem;

class MdiMainForm : public Form {
    Q_OBJECT
public:
    explicit MdiMainForm(QWidget *parent = nullptr);
    ~MdiMainForm() override;

    // The frame (loads the form).
    QMainWindow *mainWindow();
    QMdiArea *mdiArea();
    // The inner size of the client area, in twips.
    int ScaleWidth();
    int ScaleHeight();
    // The child that is active in the client area (nullptr when none).
    Form *ActiveForm() const;
    // Puts the child into the client area and makes it the active one. A
    // child that opens gets its opening size and the place code gave it, and
    // is kept inside the client area (which scrolls to a larger one).
    void showChild(Form *child);
    // A hidden or unloaded child leaves the client area, which would
    // otherwise show its window again, empty, when it restores its windows.
    void releaseChild(Form *child);
    // WindowList: the item's menu lists the open children by caption;
    // choosing one makes it the active child.
    void setWindowList(MenuItem *item);

protected:
    void createFrame() override;
    // Children unload with the main window (UnloadMode vbFormMDIForm).
    void unloading() override;

private:
    void childActivated(QMdiSubWindow *window);
    void placeChild(QMdiSubWindow *window, Form *child, bool added);
    // The size a child opens at in the client area (contents only).
    QSize fitted(QMdiSubWindow *window, Form *child);
    void releaseChildren();

    QPointer<QMainWindow> m_main;
    QPointer<QMdiArea> m_area;
    // The active child: the area only tracks one while its window is active.
    QPointer<Form> m_active;
};

// The program's MDI main window (nullptr when the program has none): made
// and returned by the function given to setMdiMainForm.
MdiMainForm *mdiMainForm();
void setMdiMainForm(MdiMainForm *(*get)());
template <class F> void useMdiMainForm()
{
    setMdiMainForm([]() -> MdiMainForm * { return &Default<F>(); });
}

} // namespace platform::forms

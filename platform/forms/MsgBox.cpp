#include "platform/forms/MsgBox.h"

#include "platform/vb/App.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platform::forms {

namespace {

// Yes/No boxes ignore Esc and the close box, as the system's boxes do.
class StrictMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool allowEscape = true;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Escape && !allowEscape)
            return;
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent *e) override
    {
        if (!allowEscape) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }
};

class RealResponder : public BoxResponder {
public:
    int message(const BoxRecord &box) override
    {
        StrictMessageBox mb;
        mb.setWindowTitle(box.title);
        QString shown = box.text;
        shown.replace("\r\n", "\n").replace('\r', '\n');
        mb.setText(shown);
        switch (box.icon) {
        case vbCritical: mb.setIcon(QMessageBox::Critical); break;
        case vbQuestion: mb.setIcon(QMessageBox::Question); break;
        case vbExclamation: mb.setIcon(QMessageBox::Warning); break;
        case vbInformation: mb.setIcon(QMessageBox::Information); break;
        default: break;
        }
        struct B { QString text; int answer; QMessageBox::ButtonRole role; };
        std::vector<B> buttons;
        switch (box.buttons) {
        case vbOKCancel: buttons = {{"OK", vbOK, QMessageBox::AcceptRole}, {"Cancelar", vbCancel, QMessageBox::RejectRole}}; break;
        case vbAbortRetryIgnore: buttons = {{"Anular", vbAbort, QMessageBox::RejectRole}, {"Repetir", vbRetry, QMessageBox::AcceptRole}, {"Ignorar", vbIgnore, QMessageBox::AcceptRole}}; break;
        case vbYesNoCancel: buttons = {{"Sim", vbYes, QMessageBox::YesRole}, {"Não", vbNo, QMessageBox::NoRole}, {"Cancelar", vbCancel, QMessageBox::RejectRole}}; break;
        case vbYesNo: buttons = {{"Sim", vbYes, QMessageBox::YesRole}, {"Não", vbNo, QMessageBox::NoRole}}; mb.allowEscape = false; break;
        case vbRetryCancel: buttons = {{"Repetir", vbRetry, QMessageBox::AcceptRole}, {"Cancelar", vbCancel, QMessageBox::RejectRole}}; break;
        default: buttons = {{"OK", vbOK, QMessageBox::AcceptRole}}; break;
        }
        std::vector<QPushButton *> made;
        for (const B &b : buttons)
            made.push_back(mb.addButton(b.text, b.role));
        const int def = std::min<int>(box.defaultButton, int(made.size())) - 1;
        mb.setDefaultButton(made[std::max(0, def)]);
        if (box.buttons == vbOKOnly)
            mb.setEscapeButton(made[0]);
        mb.exec();
        for (size_t i = 0; i < made.size(); ++i)
            if (mb.clickedButton() == made[i])
                return buttons[i].answer;
        return box.buttons == vbOKOnly ? vbOK : vbCancel;
    }

    QString input(const BoxRecord &box) override
    {
        bool ok = false;
        const QString s = QInputDialog::getText(nullptr, box.title, box.text, QLineEdit::Normal, box.defaultText, &ok);
        return ok ? s : QString();
    }

    void beep() override { QApplication::beep(); }
};

RealResponder &realResponder()
{
    static RealResponder r;
    return r;
}

BoxResponder *&current()
{
    static BoxResponder *r = nullptr;
    return r;
}

} // namespace

int BoxResponder::modal(QDialog *form) { return form->exec(); }

void setResponder(BoxResponder *r) { current() = r; }
BoxResponder *responder() { return current() ? current() : &realResponder(); }

int MsgBox(const QString &prompt, int style, const QString &title)
{
    BoxRecord box;
    box.kind = BoxRecord::Kind::Message;
    box.title = title.isEmpty() ? vb::App::Title() : title;
    box.text = prompt;
    box.buttons = style & 7;
    box.icon = style & 112;
    box.defaultButton = (style & vbDefaultButton3) ? 3 : (style & vbDefaultButton2) ? 2 : 1;
    return responder()->message(box);
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    BoxRecord box;
    box.kind = BoxRecord::Kind::Input;
    box.title = title.isEmpty() ? vb::App::Title() : title;
    box.text = prompt;
    box.defaultText = defaultText;
    return responder()->input(box);
}

void Beep() { responder()->beep(); }

int showModal(QDialog *form) { return responder()->modal(form); }

} // namespace platform::forms

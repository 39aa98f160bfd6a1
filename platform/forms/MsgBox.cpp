#include "platform/forms/MsgBox.h"

#include "platform/forms/Stacking.h"
#include "platform/vb/App.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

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
        setOwner(&mb, frontWindow());   // in front of the window that raised it
        mb.exec();
        for (size_t i = 0; i < made.size(); ++i)
            if (mb.clickedButton() == made[i])
                return buttons[i].answer;
        return box.buttons == vbOKOnly ? vbOK : vbCancel;
    }

    QString input(const BoxRecord &box) override
    {
        QInputDialog dialog;
        dialog.setWindowTitle(box.title);
        dialog.setLabelText(box.text);
        dialog.setTextValue(box.defaultText);
        setOwner(&dialog, frontWindow());
        return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
    }

    void beep() override { QApplication::beep(); }

    void notice(const BoxRecord &box) override
    {
        endNotice();
        m_noticeCancelled = false;
        m_notice = new QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        m_notice->setWindowTitle(box.title);
        m_notice->setWindowModality(Qt::ApplicationModal);
        setOwner(m_notice, frontWindow());
        auto *layout = new QVBoxLayout(m_notice);
        layout->addWidget(new QLabel(box.text, m_notice));
        auto *cancel = new QPushButton(QStringLiteral("Cancelar"), m_notice);
        layout->addWidget(cancel, 0, Qt::AlignHCenter);
        const auto cancelled = [this] {
            m_noticeCancelled = true;
            if (m_noticeLoop)
                m_noticeLoop->quit();
        };
        QObject::connect(cancel, &QPushButton::clicked, m_notice, cancelled);
        QObject::connect(m_notice, &QDialog::rejected, m_notice, cancelled); // Esc, the close box
        m_notice->show();
        m_notice->repaint();
    }

    bool waitNotice(int ms) override
    {
        if (!m_noticeCancelled) {
            QEventLoop loop;
            m_noticeLoop = &loop;
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
            loop.exec();
            m_noticeLoop = nullptr;
        }
        return !m_noticeCancelled;
    }

    void endNotice() override
    {
        delete m_notice;
        m_notice = nullptr;
    }

    bool commonDialog(DialogRequest &d) override
    {
        switch (d.kind) {
        case DialogRequest::Kind::Open:
        case DialogRequest::Kind::Save:
            return fileDialog(d);
        case DialogRequest::Kind::Font: {
            QFont font(d.fontName);
            if (d.fontSize > 0)
                font.setPointSizeF(d.fontSize);
            font.setBold(d.fontBold);
            font.setItalic(d.fontItalic);
            bool ok = false;
            font = QFontDialog::getFont(&ok, font, frontWindow(), d.title);
            if (!ok)
                return false;
            d.fontName = font.family();
            d.fontSize = font.pointSizeF();
            d.fontBold = font.bold();
            d.fontItalic = font.italic();
            return true;
        }
        case DialogRequest::Kind::Printer:
        case DialogRequest::Kind::PrintSetup: {
            QPrinter printer;
            if (!d.printerName.isEmpty())
                printer.setPrinterName(d.printerName);
            QPrintDialog dialog(&printer);
            if (!d.title.isEmpty())
                dialog.setWindowTitle(d.title);
            setOwner(&dialog, frontWindow());
            if (dialog.exec() != QDialog::Accepted)
                return false;
            d.printerName = printer.printerName();
            return true;
        }
        }
        return false;
    }

private:
    static bool fileDialog(DialogRequest &d)
    {
        // "Texto (*.txt)|*.txt|Todos|*.*" -> "Texto (*.txt) (*.txt);;Todos (*.*)"
        const QStringList parts = d.filter.split('|');
        QStringList filters;
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
            filters << parts.at(i) + " (" + QString(parts.at(i + 1)).replace(';', ' ') + ")";
        QFileDialog dialog(nullptr, d.title, d.initDir);
        dialog.setNameFilters(filters);
        if (d.filterIndex >= 1 && d.filterIndex <= filters.size())
            dialog.selectNameFilter(filters.at(d.filterIndex - 1));
        if (!d.fileName.isEmpty())
            dialog.selectFile(d.fileName);
        const bool save = d.kind == DialogRequest::Kind::Save;
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        setOwner(&dialog, frontWindow());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        d.fileName = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
        d.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
        return true;
    }

    QDialog *m_notice = nullptr;
    QEventLoop *m_noticeLoop = nullptr;
    bool m_noticeCancelled = false;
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

bool &noticeUp()
{
    static bool up = false;
    return up;
}

} // namespace

int BoxResponder::modal(QDialog *form) { return form->exec(); }

void BoxResponder::notice(const BoxRecord &) {}

bool BoxResponder::waitNotice(int ms)
{
    QThread::msleep(ulong(std::max(0, ms)));
    return true;
}

void BoxResponder::endNotice() {}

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

bool showCommonDialog(DialogRequest &dialog) { return responder()->commonDialog(dialog); }

int showModal(QDialog *form) { return responder()->modal(form); }

void showNotice(const QString &text)
{
    BoxRecord box;
    box.kind = BoxRecord::Kind::Notice;
    box.title = vb::App::Title();
    box.text = text;
    noticeUp() = true;
    responder()->notice(box);
}

bool waitOnNotice(int ms)
{
    return responder()->waitNotice(ms);
}

void closeNotice()
{
    noticeUp() = false;
    responder()->endNotice();
}

bool noticeShowing()
{
    return noticeUp();
}

} // namespace platform::forms

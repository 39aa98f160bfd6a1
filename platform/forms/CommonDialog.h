#pragma once
// CommonDialog: the open and save file, font and printer dialogs, shown
// through the box facade (Qt dialogs; scripted in tests). Cancel keeps every
// value and raises error 32755 when CancelError is set. The printer dialog
// comes up on the program's current printer; accepted with PrinterDefault,
// the chosen printer becomes the program's printer (print setup too: the
// computer's own default printer is never changed).
#include "platform/forms/Control.h"

#include <QObject>

namespace platform::forms {

struct DialogRequest;

constexpr qint32 cdlCancel = 32755;
// Flags read by ShowPrinter.
constexpr int cdlPDPrintSetup = 0x40;

class CommonDialog : public QObject, public Control {
public:
    CommonDialog(Form *form, const QString &name);
    ControlKind kind() const override { return ControlKind::CommonDialog; }

    QString DialogTitle() const { return m_title; }
    void setDialogTitle(const QString &title) { m_title = title; }
    int Flags() const { return m_flags; }
    void setFlags(int flags) { m_flags = flags; }
    bool CancelError() const { return m_cancelError; }
    void setCancelError(bool on) { m_cancelError = on; }

    // Files: Filter "Texto (*.txt)|*.txt|Todos|*.*", FilterIndex from 1.
    QString Filter() const { return m_filter; }
    void setFilter(const QString &filter) { m_filter = filter; }
    int FilterIndex() const { return m_filterIndex; }
    void setFilterIndex(int index) { m_filterIndex = index; }
    QString InitDir() const { return m_initDir; }
    void setInitDir(const QString &dir) { m_initDir = dir; }
    QString FileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }
    // The name without its folder.
    QString FileTitle() const;

    QString FontName() const { return m_fontName; }
    void setFontName(const QString &name) { m_fontName = name; }
    double FontSize() const { return m_fontSize; }
    void setFontSize(double points) { m_fontSize = points; }
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool on) { m_fontBold = on; }
    bool FontItalic() const { return m_fontItalic; }
    void setFontItalic(bool on) { m_fontItalic = on; }

    bool PrinterDefault() const { return m_printerDefault; }
    void setPrinterDefault(bool on) { m_printerDefault = on; }

    void ShowOpen();
    void ShowSave();
    void ShowFont();
    // The print dialog, or print setup when Flags has cdlPDPrintSetup.
    void ShowPrinter();

private:
    bool show(DialogRequest &request);
    void showFile(bool save);

    QString m_title;
    int m_flags = 0;
    bool m_cancelError = false;
    QString m_filter;
    int m_filterIndex = 1;
    QString m_initDir;
    QString m_fileName;
    QString m_fontName;
    double m_fontSize = 0;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_printerDefault = true;
};

} // namespace platform::forms

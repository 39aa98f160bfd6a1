/*
 * Fills a DialogRequest from the properties, shows it and copies the answers back only when it was
 * accepted. The Show methods all end in show, which turns a cancel into false or an exception;
 * either way the copying is skipped.
 */
#include "platform/forms/CommonDialog.h"

#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Printer.h"
#include "platform/vb/Error.h"

namespace platform::forms {

CommonDialog::CommonDialog(Form *form, const QString &name) : QObject(form), Control(this, form, name) {}

QString CommonDialog::FileTitle() const
{
    // lastIndexOf gives -1 when there is no separator, so the whole name is kept; for
    // C:\dados\a.txt the cut is 8 and the text from 9 is a.txt.
    const qsizetype cut = std::max(m_fileName.lastIndexOf('/'), m_fileName.lastIndexOf('\\'));
    return m_fileName.mid(cut + 1);
}

bool CommonDialog::show(DialogRequest &request)
{
    request.title = m_title;
    if (showCommonDialog(request))
        return true;
    if (m_cancelError)
        throw vb::Error(cdlCancel, QStringLiteral("Cancelar foi selecionado."));
    return false;
}

void CommonDialog::showFile(bool save)
{
    DialogRequest r;
    r.kind = save ? DialogRequest::Kind::Save : DialogRequest::Kind::Open;
    r.filter = m_filter;
    r.filterIndex = m_filterIndex;
    r.initDir = m_initDir;
    r.fileName = m_fileName;
    if (!show(r))
        return;
    m_fileName = r.fileName;
    m_filterIndex = r.filterIndex;
}

void CommonDialog::ShowOpen()
{
    showFile(false);
}
void CommonDialog::ShowSave()
{
    showFile(true);
}

void CommonDialog::ShowFont()
{
    DialogRequest r;
    r.kind = DialogRequest::Kind::Font;
    r.fontName = m_fontName;
    r.fontSize = m_fontSize;
    r.fontBold = m_fontBold;
    r.fontItalic = m_fontItalic;
    if (!show(r))
        return;
    m_fontName = r.fontName;
    m_fontSize = r.fontSize;
    m_fontBold = r.fontBold;
    m_fontItalic = r.fontItalic;
}

void CommonDialog::ShowPrinter()
{
    DialogRequest r;
    r.kind = (m_flags & cdlPDPrintSetup) ? DialogRequest::Kind::PrintSetup : DialogRequest::Kind::Printer;
    r.printerName = Printer().DeviceName();
    if (!show(r))
        return;
    // An empty name leaves the current printer in place. The print setup flag changes the dialog,
    // not this step.
    if (m_printerDefault && !r.printerName.isEmpty())
        setPrinterByName(r.printerName);
}

} // namespace platform::forms

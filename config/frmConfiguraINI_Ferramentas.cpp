// The window's pictures and small tools: the screen-picture choosers, the
// network folder test, the printer, badge and
// receipt-logo choosers, the title font of the full-sheet receipt and the
// network-printing help.
#include "config/frmConfiguraINI.h"
#include "config/FrmFotos.h"
#include "platform/forms/Graphics.h"
#include "platform/forms/Printer.h"
#include "platform/os/CommandLine.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"

#include <QFileInfo>

using namespace platform;

namespace {

// Doubles as the starting file name and as the mark of a cancelled dialog: a FileName still equal
// to it after ShowOpen means nothing was picked.
const QString kSemEscolhaFerramentas = QStringLiteral("*.*");

} // namespace

// Run before each ShowOpen, because CMDialog is shared: without the reset, a cancelled dialog
// could still hold the file picked for another field.
void frmConfiguraINI::preparaDialogoFoto(forms::CommonDialog &dialogo)
{
    dialogo.setInitDir(QStringLiteral("C:\\"));
    dialogo.setFileName(kSemEscolhaFerramentas);
    dialogo.setFilter(kSemEscolhaFerramentas);
    dialogo.setFlags(4); // hides the read-only box
    dialogo.setDialogTitle(QString::fromUtf8("Selecione o diretório de origem do arquivo"));
}

// Tests the path as this computer sees it, after hostPath; an empty path or a folder counts as
// absent.
bool frmConfiguraINI::ArquivoExiste(const QString &caminho)
{
    const QString local = os::hostPath(caminho);
    return !local.isEmpty() && QFileInfo(local).isFile();
}

void frmConfiguraINI::btnAbrirPastaRede_Click()
{
    const QString comando = QStringLiteral("explorer \\\\") + txtCAMINHOIMPRESSORA->Text() + QStringLiteral("\\") +
                            txtPastaRobo->Text() + QStringLiteral("\\");
    const os::RunResult r = os::processStarter().startDetached(comando, os::WindowStyle::Minimized);
    // A started process only proves that explorer was launched, not that the share opened, so the
    // message asks the user to look and try a copy.
    if (r.started)
        forms::MsgBox(QStringLiteral("Verifique na barra de tarefas, se a pasta abriu e teste a copia de um arquivo nessa pasta."),
                      forms::vbInformation);
    else
        forms::MsgBox(QString::fromUtf8("Erro ao abrir a pasta descrição: ") + r.message, forms::vbInformation);
}

void frmConfiguraINI::cmdBuscaImpressora_Click()
{
    comd->ShowPrinter();
    // Cancelled, the box still takes the program's current printer.
    txtGertec[2]->setText(forms::Printer().DeviceName());
}

void frmConfiguraINI::cmdProcesso_Click(int Index)
{
    preparaDialogoFoto(*CMDialog);
    CMDialog->ShowOpen();
    const QString nome = CMDialog->FileName();
    // Cancelling empties the badge caption, unlike cmdLogoCli_Click, which keeps the old logo.
    // GeraArquivoIni writes the badge line even when it has no path.
    lblCracha[Index]->setCaption(nome == kSemEscolhaFerramentas ? QString() : nome);
}

void frmConfiguraINI::cmdNet_Click()
{
    const char *const linhas[] = {
        "Com este Recurso pode-se imprimir em uma impressora na Com1 simulando uma lpt1",
        "1º Instalar uma Impressora generic text ",
        "Imprimir uma folha teste ",
        "Se Imprimir uma folha teste então continue ",
        "2º Compartilhar esta Impressora com o nome QELLPT1",
        "NO CAMPO A DIREITA DIGITAR :",
        "  - Windows XP Nome Computador e Impressora Exemplo: \\\\NomePC\\QELLPT1 ",
        "  - Windows 7  Nome Impressora Exemplo: QELLPT1 ",
    };
    QString texto;
    for (const char *linha : linhas)
        texto += QString::fromUtf8(linha) + QLatin1Char('\r');
    forms::MsgBox(texto, forms::vbOKOnly);
}

void frmConfiguraINI::cmdLogoCli_Click()
{
    preparaDialogoFoto(*CMDialog);
    CMDialog->ShowOpen();
    const QString nome = CMDialog->FileName();
    if (nome == kSemEscolhaFerramentas)
        return;
    QString caminho;
    // A picked name that is not a file falls back to the program's own LogoEntrada.jpg; when that
    // is missing too, the current logo stays untouched.
    if (ArquivoExiste(nome))
        caminho = nome;
    else if (const QString reserva = vb::App::resolve(QStringLiteral("\\Figura\\LogoEntrada.jpg")); ArquivoExiste(reserva))
        caminho = reserva;
    if (caminho.isEmpty())
        return;
    // Loaded before the label changes, so a picture that fails to load with an exception leaves
    // the old caption and Tag in place.
    imgLogo->setPicture(forms::LoadPicture(os::hostPath(caminho)));
    lblLogoCli->setCaption(caminho);
    // The Tag holds the whole qel.ini line, key and path, which GeraArquivoIni writes as it
    // stands.
    lblLogoCli->setTag(ChaveLogoRecibo + caminho);
}

void frmConfiguraINI::cmdFonteRecibo_Click()
{
    comd->setFlags(1); // screen fonts
    comd->ShowFont();
    // Cleared first, so that leaving without a font name also drops the old style.
    lblEstilo[0]->setCaption(QString());
    lblFonte[0]->setCaption(comd->FontName());
    if (comd->FontName().isEmpty()) {
        lblTamanho[0]->setCaption(QString());
        return;
    }
    // Bold gives "N", italic "I", both "NI"; a plain font leaves it empty, and GeraArquivoIni then
    // writes no style line.
    QString estilo;
    if (comd->FontBold())
        estilo = QStringLiteral("N");
    if (comd->FontItalic())
        estilo += QStringLiteral("I");
    lblEstilo[0]->setCaption(estilo);
    lblTamanho[0]->setCaption(vb::CStr(comd->FontSize()));
}

// ---- screen pictures ----

void frmConfiguraINI::abreEscolhaFoto(forms::Label &rotulo, FrmEscolheFoto &escolha, const QString &faltando)
{
    try {
        QString valor = rotulo.Caption();
        // An empty caption means no picture is set and opens the chooser without a warning.
        if (!valor.isEmpty() && !ArquivoExiste(valor)) {
            forms::MsgBox(faltando, forms::vbInformation);
            // The mark replaces the lost path in the label too, so a save would write it unless
            // another picture is chosen.
            rotulo.setCaption(kFotoExcluida);
            valor = kFotoExcluida;
        }
        // The chooser receives the current value and the window to answer to before it is shown.
        escolha.valor() = valor;
        escolha.setDestino(this);
        escolha.Show();
        escolha.raise();
    } catch (const std::exception &) {
        // Any standard exception ends here with the caption emptied, so the next save writes the
        // picture's key without a path.
        rotulo.setCaption(QString());
        forms::MsgBox(QStringLiteral("Erro ao buscar a Foto, abrir o qel.ini e mudar manualmente"), forms::vbOKOnly);
    }
}

void frmConfiguraINI::cmdFotoentrada_Click()
{
    // The labels cross over: this button edits lblLogoPrincipal, while lblLogoEntrada belongs to
    // cmdTelaVendas_Click. Swapping them would store each picture under the other's key.
    abreEscolhaFoto(*lblLogoPrincipal, forms::Default<FrmEntrada>(),
                    QString::fromUtf8("Arquivo de Logotipo não encontrado"));
}

void frmConfiguraINI::cmdTelaVendas_Click()
{
    abreEscolhaFoto(*lblLogoEntrada, forms::Default<FrmQelVenda>(), QString::fromUtf8("Arquivo de Logitipo não encontrado"));
}

void frmConfiguraINI::cmdFotoCaixa_Click()
{
    abreEscolhaFoto(*lblLogoCaixa, forms::Default<FrmQelTerminal>(), QString::fromUtf8("Arquivo de Logitipo não encontrado"));
}

void frmConfiguraINI::cmdFotoRAZAZI_Click()
{
    abreEscolhaFoto(*lblLogoRAZAzi, forms::Default<FrmMDI>(), QString::fromUtf8("Arquivo de Logitipo não encontrado"));
}

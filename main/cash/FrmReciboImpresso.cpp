/*
 * Lists the saved receipts of RECI\BK, selects one by order number, opens one in Notepad and
 * deletes those listed. The text of a list line is the only link to its file: LinhaArquivo turns a
 * name into a fixed-width line and NomeArquivo cuts the same positions out again, so the two and
 * kBrancos must change together. Opening and deleting work on the list as AtualizaLista last read
 * it, not on the folder as it is now.
 */
#include "main/cash/FrmReciboImpresso.h"

#include "common/LmError.h"
#include "common/LmMisc.h"
#include "common/mdlBackup.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Its length fixes the positions NomeArquivo reads: 6 digits and 17 blanks put the day at 23, and
// 5 characters of "06/03" with 17 more blanks put the hour at 45, counted from 0.
const QString kBrancos = QString(17, QLatin1Char(' '));

// The names the receipt printing gives: order, day and month, hour and minute.
bool nomeDeRecibo(const QString &nome)
{
    // Accepts a name such as 001234-0603-1800.txt, with the extension in either case. The anchors
    // refuse anything before or after it, which LinhaArquivo needs because it cuts by position.
    // Static, so the pattern is compiled once.
    static const QRegularExpression padrao(QStringLiteral(R"(^\d{6}-\d{4}-\d{4}\.txt$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return padrao.match(nome).hasMatch();
}

// The folder on this computer: below the program folder ignoring case, or
// as given.
QString pastaLocal(const QString &pasta)
{
    const QString raiz = vb::App::Path();
    // A path below the program folder is resolved by the part after that folder; another path only
    // has its backslashes turned, so that QDir can read it on each platform.
    if (!raiz.isEmpty() && pasta.startsWith(raiz))
        return vb::App::resolve(pasta.mid(raiz.size()));
    QString p = pasta;
    return p.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

FrmReciboImpresso::FrmReciboImpresso(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
}

void FrmReciboImpresso::createControls()
{
    setCaption(QStringLiteral("Backup do Banco de Dados"));
    setTag(QStringLiteral("W6750H6720"));
    auto *coluna = new QVBoxLayout(this);
    auto *pedido = new QHBoxLayout;
    pedido->addWidget(Lb1.create(1, QStringLiteral("Pedido")));
    forms::TextBox *t = txtPedido.create();
    t->setAlignment(Qt::AlignCenter);
    t->setMaxLength(11);
    pedido->addWidget(t);
    pedido->addWidget(cmdExibir.create(QStringLiteral("Exibir")));
    pedido->addStretch();
    coluna->addLayout(pedido);

    fraArquivos.create(QStringLiteral("Arquivos Compactados"));
    auto *lista = new QVBoxLayout(fraArquivos);
    lista->addWidget(lblArquivo.create(QStringLiteral("Arquivo                   Data                 Horas")));
    lista->addWidget(lstArquivos.create());
    coluna->addWidget(fraArquivos);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdExcluirArq.create(QStringLiteral("Excluir Arquivos")));
    botoes->addStretch();
    botoes->addWidget(cmdSair.create());
    cmdSair->setPicture(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(32, 32));
    coluna->addLayout(botoes);

    cmdExibir->onClick(this, &FrmReciboImpresso::cmdExibir_Click);
    cmdExcluirArq->onClick(this, &FrmReciboImpresso::cmdExcluirArq_Click);
    cmdSair->onClick(this, &FrmReciboImpresso::cmdSair_Click);
    lstArquivos->onDblClick(this, &FrmReciboImpresso::lstArquivos_DblClick);
}

void FrmReciboImpresso::Form_Load()
{
    AtualizaLista();
    LmMisc::CentraForm(this);
}

void FrmReciboImpresso::AtualizaLista()
{
    lstArquivos->Clear();
    Proc_ListaArquivos(vb::App::Path() + "\\RECI\\BK");
}

QString FrmReciboImpresso::AjustaBarra(const QString &pasta)
{
    return pasta.endsWith(QLatin1Char('\\')) ? pasta : pasta + QLatin1Char('\\');
}

// For 001234-0603-1800.txt the cuts at 7, 9, 12 and 14 give 06, 03, 18 and 00, so the line shows
// 001234, 06/03 and 18:00 with the blanks between them.
QString FrmReciboImpresso::LinhaArquivo(const QString &nome)
{
    if (!nomeDeRecibo(nome))
        return QString();
    return nome.left(6) + kBrancos + nome.mid(7, 2) + "/" + nome.mid(9, 2) + kBrancos + nome.mid(12, 2) + ":" +
           nome.mid(14, 2);
}

// Undoes LinhaArquivo: the day is at 23, the month at 26, the hour at 45 and the minutes at 48,
// which steps over the slash at 25 and the colon at 47. The line must come from LinhaArquivo;
// another text gives a wrong name without any error.
QString FrmReciboImpresso::NomeArquivo(const QString &linha)
{
    return linha.left(6) + "-" + linha.mid(23, 2) + linha.mid(26, 2) + "-" + linha.mid(45, 2) + linha.mid(48, 2) +
           ".txt";
}

void FrmReciboImpresso::Proc_ListaArquivos(const QString &pasta)
{
    // Only the names the receipt printing writes are listed: a line always
    // rebuilds the name of the file it came from, so opening or deleting it
    // never reaches another file. A missing folder lists nothing.
    const QDir dir(pastaLocal(AjustaBarra(pasta)));
    if (!dir.exists())
        return;
    // Hidden files are taken in too, and the lines stand in whatever order the folder gives them.
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted)) {
        const QString nome = f.fileName();
        if (nome == "." || nome == ".." || nome == "Vendas01")
            continue;
        const QString linha = LinhaArquivo(nome);
        if (!linha.isEmpty())
            lstArquivos->AddItem(linha);
    }
}

void FrmReciboImpresso::cmdExibir_Click()
{
    if (lstArquivos->ListCount() == 0)
        return;
    // Pads the typed number to the six digits that start each line: 123 becomes "000123". The
    // first match is only selected, not opened, and without a match the selection stays as it was.
    const QString pedido = vb::Format(vb::Variant(txtPedido->Text()), QStringLiteral("000000"));
    for (int i = 0; i < lstArquivos->ListCount(); ++i)
        if (lstArquivos->List(i).left(6) == pedido && !pedido.isEmpty()) {
            lstArquivos->setListIndex(i);
            return;
        }
}

void FrmReciboImpresso::lstArquivos_DblClick() { AbreRecibo(); }

void FrmReciboImpresso::AbreRecibo()
{
    // A negative index means that no line is selected.
    if (lstArquivos->ListIndex() < 0)
        return;
    try {
        const QString nome = NomeArquivo(lstArquivos->List(lstArquivos->ListIndex()));
        forms::Screen::setMousePointer(forms::vbHourglass);
        QString comando = "notepad.exe " + vb::App::Path() + "\\RECI\\BK\\" + nome;
        // A returned text that is not empty is taken as the reason the editor did not run, and is
        // shown with the path of the receipt.
        const QString falha = mdlBackup::ExecutaEspera(comando);
        forms::Screen::setMousePointer(forms::vbDefault);
        // No editor on this computer: where the receipt is and what to set.
        if (!falha.isEmpty())
            forms::MsgBox("O recibo está em " + vb::App::resolve("\\RECI\\BK\\" + nome) + "\r\n" + falha,
                          forms::vbInformation);
    } catch (const std::exception &) {
        forms::Screen::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Erro ao Restaurar os Arquivo"), forms::vbOKOnly);
    }
}

void FrmReciboImpresso::cmdExcluirArq_Click()
{
    if (forms::MsgBox(QStringLiteral("Deseja Excluir os Arquivos "), forms::vbYesNo) == forms::vbNo)
        return;
    const QString pasta = vb::App::resolve(QStringLiteral("\\RECI\\BK\\"));
    // Goes by the list and not by the folder, so a receipt saved since the last refresh is not
    // deleted.
    for (int i = 0; i < lstArquivos->ListCount(); ++i) {
        QFile arquivo(QDir(pasta).filePath(NomeArquivo(lstArquivos->List(i))));
        // The first file that cannot be removed ends the run; the ones before it are already gone.
        if (!arquivo.remove()) {
            LmError::MostraErro(QStringLiteral("Excluindo Recibo Gravado"), QStringLiteral("FrmReciboImpresso"));
            return;
        }
    }
    AtualizaLista();
}

void FrmReciboImpresso::cmdSair_Click() { Unload(); }

/*
 * Runs the screen that backs up the database through a batch file, prunes old copies and copies
 * chosen ones to another folder or the cloud folder. Loading reads qel.ini first, because the
 * folders it yields feed each later step; with Saida equal to "S" it then makes a backup and
 * copies the newest one without a click. The check marks in lstArquivos are the shared selection:
 * pruning, deleting and copying all act on the marked rows. Making a backup closes the global
 * connection and does not reopen it, and unloading the screen ends the program.
 */
#include "main/admin/FrmBackup.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmMisc.h"
#include "common/QelIni.h"
#include "common/mdlBackup.h"
#include "platform/data/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/os/CommandLine.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTemporaryFile>
#include <QVBoxLayout>

namespace {

const QString kSemIni = QStringLiteral("Arquivo qel.INI não encontrado ");
const QString kNuvem = QStringLiteral("DORUZODOZ");
// How many backups the list keeps. With 15 present, a new one makes 16 and the refresh that
// follows deletes the oldest.
constexpr int kManter = 15;
const QString kPastaPadrao = QStringLiteral("Backup");
const QString kProblema = QStringLiteral("Houve algum problema no Backup, entra em contato com o Suporte ");

// Why the backup cannot be written into the folder (as qel.ini names it; on
// this computer, local): a message naming it and saying what to do, empty
// when a file can be made there.
QString problemaDaPasta(const QString &pasta, const QString &local)
{
    const QString inicio = QStringLiteral("O Backup não foi feito: ");
    const QString corrija = QStringLiteral("corrija o CaminhoBackup do qel.ini no OSTRELVIN.");
    const QFileInfo info(local);
    // The checks go from the broadest cause to the narrowest, so that the message names the real
    // one: a missing folder would also fail the later tests.
    if (!info.exists())
        return inicio + "a pasta de Backup \"" + pasta + "\" não existe. Crie a pasta, ou " + corrija;
    if (!info.isDir())
        return inicio + "\"" + pasta + "\" é um arquivo, não uma pasta. Escolha uma pasta: " + corrija;
    // Only a file made there says that it can be written (the permissions
    // alone do not tell a read-only disk).
    QTemporaryFile teste(QDir(local).filePath(QStringLiteral("VendasTeste-XXXXXX")));
    if (!teste.open())
        return inicio + "sem permissão para gravar na pasta de Backup \"" + pasta +
               "\" (ou o disco é somente leitura). Dê ao usuário do programa o direito de gravar nela, ou " + corrija;
    return QString();
}

} // namespace

void FrmBackup::createControls()
{
    setCaption(QStringLiteral("Backup do Banco de Dados - Cópia de Segurança"));
    setTag(QStringLiteral("W12900H7875"));
    auto *janela = new QGridLayout(this);

    fraArquivos.create(QStringLiteral("Arquivos de Segurança - Últimos 7 dias"));
    auto *arquivos = new QVBoxLayout(fraArquivos);
    arquivos->addWidget(lblCabecalho.create(QStringLiteral("Arquivo                   Data                 Horas")));
    arquivos->addWidget(lstArquivos.create(forms::ListBox::CheckStyle));
    // Sorted names are also in order of time, since each backup's name carries its date from year
    // down to second. Pruning relies on the oldest being in the first rows, and the automatic copy
    // on the newest being in the last.
    lstArquivos->setSorted(true);
    arquivos->addWidget(lblOrigem.create(QStringLiteral("Pasta Origem Backup")));
    arquivos->addWidget(lblLocalBackup.create());
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdCompactar.create(QStringLiteral("Criar Novo Backup")));
    botoes->addWidget(cmdExcluirArq.create(QStringLiteral("Excluir Arquivos Selecionados")));
    arquivos->addLayout(botoes);

    fraDestino.create(QStringLiteral("SELECIONAR O DESTINO DA CÓPIA"));
    auto *destino = new QGridLayout(fraDestino);
    destino->addWidget(lblDisco.create(QStringLiteral("Disco")), 0, 0);
    destino->addWidget(Drive1.create(), 0, 1);
    destino->addWidget(cmdAtualizar.create(QStringLiteral("Atualizar Disco")), 0, 2);
    destino->addWidget(lblPasta.create(QStringLiteral("Pasta")), 1, 0);
    destino->addWidget(Dir1.create(), 1, 1, 1, 2);
    destino->addWidget(lblNovaPasta.create(QStringLiteral("Criando Nova Pasta")), 2, 0);
    destino->addWidget(txtNovoArquivo.create(), 2, 1);
    destino->addWidget(cmdNovaPasta.create(QStringLiteral("Criar")), 2, 2);
    destino->addWidget(cmdCopiar.create(QStringLiteral("Iniciar Cópia")), 3, 1);

    janela->addWidget(fraArquivos, 0, 0);
    janela->addWidget(fraDestino, 0, 1);
    janela->addWidget(Trm.create(), 1, 0, 1, 2);
    janela->addWidget(lblAguarde.create(QStringLiteral("Copiando arquivo por favor aguarde......")), 2, 0);
    janela->addWidget(lblGoogleDrive.create(QStringLiteral("Cópia feita na Nuvem ( Google Drive )")), 2, 1);
    janela->addWidget(cmdSair.create(QStringLiteral("Sair")), 3, 1);
    Trm->setControlVisible(false);
    lblAguarde->setControlVisible(false);
    lblGoogleDrive->setControlVisible(false);

    cmdCompactar->onClick(this, &FrmBackup::cmdCompactar_Click);
    cmdExcluirArq->onClick(this, &FrmBackup::cmdExcluirArq_Click);
    cmdNovaPasta->onClick(this, &FrmBackup::cmdNovaPasta_Click);
    cmdCopiar->onClick(this, &FrmBackup::cmdCopiar_Click);
    cmdAtualizar->onClick(this, &FrmBackup::cmdAtualizar_Click);
    cmdSair->onClick(this, &FrmBackup::cmdSair_Click);
    Drive1->onChange(this, &FrmBackup::Drive1_Change);
}

// Saida must be set before the form loads, as it is read only here. The configuration comes before
// the list, which needs the backup folder.
void FrmBackup::Form_Load()
{
    LeConfiguracao();
    AtualizaLista();
    if (Saida == "S") {
        if (!ExecutaBackup())
            AvisaFalha();
        // The newest backup is the last row; marking it makes it the one that CopiaArquivos takes.
        if (lstArquivos->ListCount() > 0)
            lstArquivos->setSelected(lstArquivos->ListCount() - 1, true);
        if (!m_pastaNuvem.isEmpty())
            CopiaArquivos(m_pastaNuvem);
    }
    LmMisc::CentraForm(this);
}

// The cancel argument is ignored, so an unload cannot be held back from here. Every Unload() in
// this file therefore closes the whole program, not just the window.
void FrmBackup::Form_Unload(int &)
{
    // Leaving this screen is leaving the program.
    vb::End();
}

void FrmBackup::LeConfiguracao()
{
    if (!QelIni::existe()) {
        forms::MsgBox(kSemIni, forms::vbInformation);
        vb::End();
    }
    const QStringList linhas = QelIni::leLinhas();
    // The first line of qel.ini is the database's folder, by position and not by a key, which is
    // why the loop below starts at 1. value(0) gives an empty text for an empty file where at(0)
    // would fail.
    m_banco = QelIni::apara(linhas.value(0)) + "/VENDAS.FDB";
    for (int i = 1; i < linhas.size(); ++i) {
        const QString &linha = linhas.at(i);
        // The key is compared by its first 13 characters, with case significant. If a key is
        // repeated, its last line wins.
        if (linha.left(13) == "CaminhoBackup") {
            m_pastaBackup = QelIni::valor(linha, 15, 300);
            lblLocalBackup->setCaption(m_pastaBackup);
        } else if (linha.left(13) == "CaminhoGoogle") {
            m_pastaNuvem = QelIni::valor(linha, 15, 300);
            lblGoogleDrive->setControlVisible(true);
        }
    }
    // Without a backup folder in qel.ini the copies go to the folder "Backup"
    // of the program folder, never to the root of the disk.
    if (m_pastaBackup.trimmed().isEmpty()) {
        m_pastaBackup = vb::App::Path() + "\\" + kPastaPadrao;
        QDir().mkpath(platform::os::hostPath(m_pastaBackup));
        lblLocalBackup->setCaption(m_pastaBackup);
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Paths are kept with backslashes, as qel.ini and the batch file use them, and are converted to
// this computer's form only when a file is touched.
QString FrmBackup::arquivo(const QString &nome) const
{
    return platform::os::hostPath(m_pastaBackup + "\\" + nome);
}

void FrmBackup::AtualizaLista()
{
    lstArquivos->Clear();
    if (!m_pastaBackup.isEmpty())
        Proc_ListaArquivos(m_pastaBackup);
}

void FrmBackup::preencheLista(const QString &pasta)
{
    lstArquivos->Clear();
    const QDir dir(platform::os::hostPath(pasta));
    // Only names that begin with "VendasBak" are listed, which also keeps other files in the
    // folder out of reach of pruning and deleting.
    for (const QString &nome : dir.entryList(QDir::Files, QDir::Name))
        if (nome.left(9) == "VendasBak")
            lstArquivos->AddItem(nome);
}

void FrmBackup::Proc_ListaArquivos(const QString &pasta)
{
    QString folder = pasta;
    if (!folder.endsWith('\\'))
        folder += '\\';
    preencheLista(folder);
    const int total = lstArquivos->ListCount();
    if (total <= kManter)
        return;
    // Marks the oldest rows beyond the limit: with 18 files, rows 0 to 2. The list has just been
    // refilled, so no mark made by the user is among them.
    for (int i = 0; i < total - kManter; ++i)
        lstArquivos->setSelected(i, true);
    // A file that cannot be deleted is tried once per refresh, not again and again.
    if (ExcluiArquivos())
        preencheLista(folder);
}

// Deletes the marked files and stops at the first that fails, leaving the rest in place. The rows
// are not removed here: the caller refills the list when this returns true.
bool FrmBackup::ExcluiArquivos()
{
    for (int i = 0; i < lstArquivos->ListCount(); ++i) {
        if (!lstArquivos->Selected(i))
            continue;
        const QString nome = m_pastaBackup + "\\" + lstArquivos->List(i);
        if (!QFile::remove(arquivo(lstArquivos->List(i)))) {
            forms::MsgBox("Erro ao excluir Backup : A pasta de Backup não pode ter outros arquivos - Arquivo erro :" +
                          nome);
            return false;
        }
    }
    return true;
}

bool FrmBackup::ExecutaBackup()
{
    // A folder that cannot take the file is told as such, before the
    // connection is closed.
    m_problemaPasta = problemaDaPasta(m_pastaBackup, platform::os::hostPath(m_pastaBackup));
    if (!m_problemaPasta.isEmpty())
        return false;
    try {
        // A second run finds the connection closed already and goes on.
        if (gConexao.isOpen())
            gConexao.Close();
        // The time goes into the name, as in "VendasBak-2024-06-10--14-30-05". The prefix is what
        // the list filters on, and the fixed-width parts keep the sort by name a sort by time.
        m_arquivo = "VendasBak-" + vb::Format(vb::Variant(platform::os::clock().now()), "yyyy-mm-dd--hh-mm-ss");
        // The database and the file go to the batch file as two arguments,
        // whole: a folder named "Meus Backups" or "A,B;C" is one argument.
        mdlBackup::ExecutaEspera(vb::App::Path() + "\\QELBackp.bat", {m_banco, m_pastaBackup + "\\" + m_arquivo});
        cmdCompactar->setControlEnabled(false);
        // Success is judged by the file being there after the batch file ends, not by an exit
        // code. This only shows that a file was made, not that its content is complete.
        const bool feito = QFileInfo::exists(arquivo(m_arquivo));
        AtualizaLista();
        cmdCompactar->setControlEnabled(true);
        return feito;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QStringLiteral("Sair e entrar novamente: "), QStringLiteral("Backup"));
        // There is no value to return on this path, so it depends on vb::End not coming back.
        vb::End();
    }
}

void FrmBackup::cmdCompactar_Click()
{
    if (!ExecutaBackup())
        AvisaFalha();
}

void FrmBackup::AvisaFalha()
{
    if (!m_problemaPasta.isEmpty())
        forms::MsgBox(m_problemaPasta, forms::vbExclamation);
    else
        forms::MsgBox(kProblema, forms::vbInformation);
}

void FrmBackup::cmdExcluirArq_Click()
{
    if (forms::MsgBox(QStringLiteral("Deseja Excluir os Arquivos Marcado"), forms::vbYesNo) == forms::vbNo)
        return;
    if (ExcluiArquivos())
        AtualizaLista();
}

// An empty nuvem means a copy to the folder chosen in Dir1; otherwise the files go to a subfolder
// of nuvem, created if missing. The marked rows are copied in list order, and the first failure
// stops the rest, keeping the copies already made.
void FrmBackup::CopiaArquivos(const QString &nuvem)
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    lblAguarde->setControlVisible(true);
    QString destino = Dir1->Path();
    bool falhou = false;
    if (!nuvem.isEmpty()) {
        destino = platform::os::hostPath(nuvem + "\\" + kNuvem + "\\");
        if (!QDir().mkpath(destino)) {
            forms::MsgBox("Erro ao copiar o arquivo para " + nuvem + "\\" + kNuvem, forms::vbExclamation);
            falhou = true;
        }
    }
    Trm->setValue(0);
    Trm->setControlVisible(true);
    Trm->Refresh();
    // Counted beforehand to size the steps of the progress bar.
    int marcados = 0;
    for (int i = 0; i < lstArquivos->ListCount(); ++i)
        if (lstArquivos->Selected(i))
            ++marcados;
    int copiados = 0;
    for (int i = 0; i < lstArquivos->ListCount() && !falhou; ++i) {
        if (!lstArquivos->Selected(i))
            continue;
        const QString nome = lstArquivos->List(i);
        const QString alvo = QDir(destino).filePath(nome);
        // QFile::copy refuses to overwrite, so an earlier copy of the same name has to go first.
        QFile::remove(alvo);
        // A copy is as private as the backup itself.
        if (!QFile::copy(arquivo(nome), alvo) ||
            !QFile::setPermissions(alvo, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            // Told, with the file's name; the screen stays open.
            forms::MsgBox("Erro ao copiar o arquivo " + m_pastaBackup + "\\" + nome, forms::vbExclamation);
            falhou = true;
            break;
        }
        ++copiados;
        // Whole-number division keeps the bar within 100: three files give 33, 66 and 99. The
        // divisor cannot be zero, because this line is reached only for a marked row.
        Trm->setValue(copiados * (100 / marcados));
    }
    lblAguarde->setControlVisible(false);
    forms::Screen::setMousePointer(forms::vbDefault);
    if (falhou)
        return;
    if (!nuvem.isEmpty()) {
        forms::MsgBox(QStringLiteral("Copia finalizada na Nuvem ( Google Drive )"), forms::vbInformation);
    } else if (copiados == 0) {
        forms::MsgBox(QStringLiteral("Copia não foi concluída"), forms::vbInformation);
    } else {
        forms::MsgBox(QStringLiteral("Copia finalizada"), forms::vbInformation);
        // A finished copy to a chosen folder closes the screen and, through Form_Unload, the
        // program. The cloud copy leaves it open.
        Unload();
    }
}

void FrmBackup::cmdCopiar_Click() { CopiaArquivos(QString()); }

void FrmBackup::cmdNovaPasta_Click()
{
    const QString nome = txtNovoArquivo->Text();
    if (nome.isEmpty())
        return;
    QString caminho = Dir1->Path();
    if (!caminho.endsWith('/'))
        caminho += '/';
    caminho += nome;
    try {
        // A folder that already exists is accepted and simply opened. mkdir makes a single level,
        // so a name such as "a/b" fails unless "a" is there. The exception only leads to the
        // message below, which also covers a failure of setPath.
        if (!QFileInfo(caminho).isDir() && !QDir().mkdir(caminho))
            throw std::runtime_error("mkdir");
        Dir1->setPath(caminho);
        txtNovoArquivo->setText(QString());
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("Erro ao criar a nova pasta"), forms::vbInformation);
    }
}

void FrmBackup::cmdAtualizar_Click() { Drive1->Refresh(); }

void FrmBackup::Drive1_Change()
{
    try {
        Dir1->setPath(Drive1->Drive());
    } catch (const std::exception &) {
        // A drive that is not ready keeps the folder list where it was.
    }
}

void FrmBackup::cmdSair_Click() { Unload(); }

#pragma once
// The backup screen, shown while the program is being left: it closes the
// program's connection, runs the backup batch file of the program folder into
// a file named by the clock in the backup folder of qel.ini, keeps the 15
// newest backups, copies the new one to the cloud folder when qel.ini names
// one, and lets the user copy, delete and make folders. Closing it, in any
// way, ends the program.
#include "platform/forms/Controls.h"

class FrmBackup : public forms::Form {
public:
    explicit FrmBackup(QWidget *parent = nullptr) : Form(parent) {}

    // "S" as the window loads: back the database up at once (leaving the program).
    QString Saida;
    // The backup on leaving is offered to every user; the menu's is a right.
    QString screenName() override { return QStringLiteral("FrmBackup:") + Saida; }

    // Fills the list with the backups of a folder, keeping the 15 newest.
    void Proc_ListaArquivos(const QString &pasta);
    // The name of the backup file of the last run.
    QString arquivoBackup() const { return m_arquivo; }

    forms::Ref<forms::Frame> fraArquivos{this, "fraArquivos"};
    forms::Ref<forms::Label> lblCabecalho{this, "lblCabecalho"};
    forms::Ref<forms::ListBox> lstArquivos{this, "lstArquivos"};
    forms::Ref<forms::Label> lblOrigem{this, "lblOrigem"};
    forms::Ref<forms::Label> lblLocalBackup{this, "lblLocalBackup"};
    forms::Ref<forms::CommandButton> cmdCompactar{this, "cmdCompactar"};
    forms::Ref<forms::CommandButton> cmdExcluirArq{this, "cmdExcluirArq"};
    forms::Ref<forms::Frame> fraDestino{this, "fraDestino"};
    forms::Ref<forms::Label> lblDisco{this, "lblDisco"};
    forms::Ref<forms::DriveListBox> Drive1{this, "Drive1"};
    forms::Ref<forms::Label> lblPasta{this, "lblPasta"};
    forms::Ref<forms::DirListBox> Dir1{this, "Dir1"};
    forms::Ref<forms::CommandButton> cmdAtualizar{this, "cmdAtualizar"};
    forms::Ref<forms::Label> lblNovaPasta{this, "lblNovaPasta"};
    forms::Ref<forms::TextBox> txtNovoArquivo{this, "txtNovoArquivo"};
    forms::Ref<forms::CommandButton> cmdNovaPasta{this, "cmdNovaPasta"};
    forms::Ref<forms::CommandButton> cmdCopiar{this, "cmdCopiar"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};
    forms::Ref<forms::ProgressBar> Trm{this, "Trm"};
    forms::Ref<forms::Label> lblAguarde{this, "lblAguarde"};
    forms::Ref<forms::Label> lblGoogleDrive{this, "lblGoogleDrive"};

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

private:
    void LeConfiguracao();
    void AtualizaLista();
    void preencheLista(const QString &pasta);
    bool ExecutaBackup();
    // Tells why the backup was not made: the folder's problem when that was it.
    void AvisaFalha();
    bool ExcluiArquivos();
    void CopiaArquivos(const QString &nuvem);
    void cmdCompactar_Click();
    void cmdExcluirArq_Click();
    void cmdNovaPasta_Click();
    void cmdCopiar_Click();
    void cmdAtualizar_Click();
    void cmdSair_Click();
    void Drive1_Change();
    // A file of the backup folder, on this computer.
    QString arquivo(const QString &nome) const;

    QString m_banco;
    QString m_pastaBackup;
    QString m_pastaNuvem;
    QString m_arquivo;
    QString m_problemaPasta;
};

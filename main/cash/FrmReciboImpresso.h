#pragma once
// The saved receipts: the files the receipt printing keeps in RECI\BK, listed
// by order number, day and time; finds an order's file, opens a file in the
// text editor and deletes every listed file.
#include "platform/forms/Controls.h"

class FrmReciboImpresso : public forms::Form {
public:
    explicit FrmReciboImpresso(QWidget *parent = nullptr);

    forms::ControlArray<forms::Label> Lb1{this, "Lb1"};
    forms::Ref<forms::TextBox> txtPedido{this, "txtPedido"};
    forms::Ref<forms::CommandButton> cmdExibir{this, "cmdExibir"};
    forms::Ref<forms::Frame> fraArquivos{this, "fraArquivos"};
    forms::Ref<forms::Label> lblArquivo{this, "lblArquivo"};
    forms::Ref<forms::ListBox> lstArquivos{this, "lstArquivos"};
    forms::Ref<forms::CommandButton> cmdExcluirArq{this, "cmdExcluirArq"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    // Adds a line for each saved receipt of the folder.
    void Proc_ListaArquivos(const QString &pasta);

    void cmdExibir_Click();
    void cmdExcluirArq_Click();
    void cmdSair_Click();
    void lstArquivos_DblClick();

    // The list line of a saved receipt's name; "" for a name of another form.
    static QString LinhaArquivo(const QString &nome);
    // The file name a list line stands for.
    static QString NomeArquivo(const QString &linha);

protected:
    void createControls() override;
    void Form_Load() override;

private:
    void AtualizaLista();
    static QString AjustaBarra(const QString &pasta);
    void AbreRecibo();
};

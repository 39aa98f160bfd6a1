#pragma once
// "Adição no Produto": the note of one order line, kept in MovimentoObs in
// pieces of 70 characters (the receipt and the kitchen ticket print it), and
// the line's service and "aparelhado" percentages, shown only; deleting
// clears the note and both percentages. Opened by the sales screen's
// "Obs.Prod" for the selected line; writes the database itself.
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"

class FrmProdutoPorc : public forms::Form, public FormCadastro {
public:
    explicit FrmProdutoPorc(QWidget *parent = nullptr);

    // "O": the line's note is edited (the only kind the sales screen asks for).
    QString TipoAlteracao;
    // The line table holding the percentages: ComandaMovimentoDia or ComandaMovimento.
    QString TabelaMovimento;
    // Kept; the dialog does not use them.
    double MetrLargura = 0;
    double MetrAltura = 0;

    // Key(0) = idComanda, Key(1) = idItemComanda. Loads the note and the percentages.
    void CarregaDados() override;

    forms::ControlArray<forms::Label> Obs11{this, "Obs11"};
    forms::Ref<forms::MultiLineTextBox> txtObs1{this, "txtObs1"};
    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> txtPorcServico{this, "txtPorcServico"};
    forms::Ref<forms::CommandButton> cmdInf{this, "cmdInf"};
    forms::Ref<forms::Label> lblAparelhado{this, "lblAparelhado"};
    forms::Ref<forms::TextBox> txtPorcAparelhado{this, "txtPorcAparelhado"};
    forms::Ref<forms::CommandButton> cmdInf2{this, "cmdInf2"};
    forms::Ref<forms::CommandButton> cmdSalvarF6{this, "cmdSalvarF6"};
    forms::Ref<forms::CommandButton> cmdExcluirF7{this, "cmdExcluirF7"};
    forms::Ref<forms::CommandButton> cmdSair12{this, "cmdSair12"};

    // The note as the rows it is stored in: pieces of at most 70 characters
    // (code points: a character is never split).
    static QStringList PartesObservacao(const QString &texto);
    // Where in the text (in UTF-16 units) the first character stands that the
    // note's column cannot hold in its character set; -1 when it holds them all.
    static qsizetype CaractereRecusado(const QString &texto);

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void cmdSalvarF6_Click();
    void cmdExcluirF7_Click();
    void cmdSair12_Click();
    void cmdInf_Click();
    void txtPorcServico_Change();
    // The delete of the line's note rows.
    QString sqlApagaObservacao() const;
    QString chave(int indice) const;

    QString mTabela;
};

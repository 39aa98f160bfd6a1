#pragma once
// A registry form of one row of one table, as the small registries are:
// opened by a lookup window for a new row (Tipo "N") or on the chosen one
// (Tipo "E", Key(0) its key), loaded, saved and deleted through the control
// Tags, and telling the lookup what it saved ("NS", "ES"). A form derives
// from it, creates its bound controls and then the buttons, and says which
// box is its code and which its name:
//
//   void FrmCadBanco::createControls()
//   {
//       auto *grade = new QGridLayout(this);
//       campo(grade, Label1.create("Código"), TbCodigo.createTagged("A(IN1004idBanco)C(I+0040000)"));
//       ...
//       criaBotoes(grade);
//       ligaCodigo(TbCodigo);     // formats the code on leaving
//       ligaNome(TbNome);         // trims the name on leaving
//       ordemTab({TbCodigo, TbNumero, TbNome, cmdSalvar, cmdExcluir, cmdSair});
//   }
//
// Its differences from the common behaviour go in the hooks below.
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"

#include <initializer_list>

class QGridLayout;

class FormCadastroSimples : public forms::Form, public FormCadastro {
public:
    struct Definicao {
        QString tabela;       // the table the binding writes (mTabela)
        QString chave;        // the key column (mChave); empty when the load names it itself
        QString condicao;     // the load's own condition, " Where  idX = ", when there is no mChave
        QString legendaNovo;  // caption of a new row
        QString legendaEdita; // caption of an edited row
    };
    FormCadastroSimples(Definicao definicao, QWidget *parent = nullptr);

    // Loads the row named by Key(0); a failure is reported and the form unloads.
    void CarregaDados() override;
    // After an error escaped a handler: a row being edited shows as it is
    // stored; a new one, nothing of it stored, keeps what was typed.
    void showStored() override;

    forms::Ref<forms::Frame> Frame3{this, "Frame3"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdExcluir{this, "cmdExcluir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    // The load statement of Key(0): "Select * from  <table>" + the condition + the number.
    virtual QString ConsultaCarga() const;

    // Enter moves to the next field; every other key goes through the box's filter.
    static void TeclaCadastro(forms::Form *form, int &KeyAscii);

protected:
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

    // The box of the key, locked while editing.
    virtual forms::Control *caixaCodigo() = 0;
    // The box the save puts the focus back in; none by default.
    virtual forms::Control *caixaNome() { return nullptr; }

    // Hooks of the forms that differ.
    // Before the mode is looked at (lists filled, defaults written).
    virtual void antesDoModo() {}
    // Opens the load statement and fills the controls.
    virtual void preencheCampos(const QString &sql);
    // After a row was loaded into the controls.
    virtual void aposCarregar() {}
    // After the required fields passed, before anything is written; false stops the save.
    virtual bool podeGravar() { return true; }
    // Before the delete's question; false (after telling why) keeps the row.
    virtual bool podeExcluir() { return true; }
    // After a successful insert put the fields back as the form first opened.
    virtual void aposIncluir() {}
    // A box the form keeps for the next new row after an insert; every other
    // starts as the form first opened.
    virtual bool mantidoNoNovo(forms::Control *) { return false; }
    // Where the focus goes after a save that left the window open (inseriu:
    // the insert succeeded).
    virtual void focoAposGravar(bool inseriu);

    // The three buttons in the borderless frame, in the next row of the grid.
    void criaBotoes(QGridLayout *grade);
    // The rows made so far in two columns side by side, the second half
    // beside the first, as a registry of many fields was drawn to fit its
    // window.
    static void emDuasColunas(QGridLayout *grade);
    // A label and its box in the next row of the grid.
    static void campo(QGridLayout *grade, QWidget *rotulo, QWidget *caixa);
    // A label and several boxes side by side (the parts of a phone number).
    static void campos(QGridLayout *grade, QWidget *rotulo, std::initializer_list<QWidget *> caixas);
    // A text box with its Tag, its own length limit (0: none) and alignment.
    static forms::TextBox *caixa(forms::Ref<forms::TextBox> &ref, const char *tag, int maximo = 0,
                                 Qt::Alignment alinhamento = Qt::AlignLeft);
    // A frame with the options "Sim" (" S") and "Não" (" N") of one column, one of them chosen.
    static void simNao(QGridLayout *grade, forms::Ref<forms::Frame> &moldura, const QString &legenda,
                       forms::ControlArray<forms::OptionButton> &opcao, const QString &coluna, int escolhida);
    // The code box shows its text through its mask when it loses the focus.
    void ligaCodigo(forms::TextBox *caixa);
    // The name box is trimmed when it loses the focus.
    void ligaNome(forms::TextBox *caixa);
    // The order Tab and Enter walk, as the form's design has it.
    void ordemTab(std::initializer_list<QWidget *> ordem);
    // The number Key(0) starts with, as the load writes it.
    QString numeroChave() const;

    QString mTabela, mChave;

private:
    // The first enabled control in tab order has the focus when the window shows.
    void focoInicial();

    void cmdSalvar_Click();
    void cmdExcluir_Click();
    void cmdSair_Click();
    // Asks, writes, and closes the form with Tipo "ES" when the write succeeded;
    // recusado: a text was refused (its box has the focus).
    bool confirmaEGrava(const QString &pergunta, const QString &operacao, bool *recusado = nullptr);

    Definicao m_def;
    std::vector<QPointer<QWidget>> m_ordem;
};

#pragma once
// A registry form of one table with one numeric key, as the small registries
// are: opened by a search window for a new row (Tipo "N") or on the chosen
// one (Tipo "E", Key(0) its key), saved and deleted through the control Tags,
// and telling the search window what it saved ("NS", "ES"). A form derives
// from it and creates its own bound controls, then the buttons:
//
//   void createControls() override
//   {
//       auto *grade = new QGridLayout(this);
//       grade->addWidget(TbCodigo.createTagged("A(IN1004idProdGrupo)C(I+0040000)"), 0, 1);
//       ...
//       criaBotoes(grade, 3);
//   }
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"

class QGridLayout;

class FormCadastroSimples : public forms::Form, public FormCadastro {
public:
    FormCadastroSimples(const QString &tabela, const QString &chave, const QString &legendaNovo,
                        const QString &legendaEdita, QWidget *parent = nullptr);

    // "Select * from  <table> Where <key> = <the number Key(0) starts with>"
    // into the tagged controls; a failure is reported and the form unloads.
    void CarregaDados() override;

    forms::Ref<forms::Frame> Frame3{this, "Frame3"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdExcluir{this, "cmdExcluir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

protected:
    void Form_Load() override;
    // The box of the key, locked while editing.
    virtual forms::Control *controleChave() = 0;
    // The three buttons, in a row of the form's grid.
    void criaBotoes(QGridLayout *grade, int linha);

private:
    void cmdSalvar_Click();
    void cmdExcluir_Click();
    void cmdSair_Click();
    // Asks, writes, and closes the form with Tipo "ES" when the write succeeded.
    bool confirmaEGrava(const QString &pergunta, const QString &operacao);

    QString m_tabela, m_chave, m_legendaNovo, m_legendaEdita;
};

#pragma once
// The feature switches: the numbered switches of Parametros, shown by system
// type (ParaProd, ParaGrupo) in a grid. A save makes exactly the ticked ones
// active, all in one transaction, and marks the chosen type as the
// installation's; switch 1 creates the reserved pizza items 999 and 1000,
// switch 13 deletes them. Groups 1 and 2 of the shop's own are renamed only
// when the user agrees.
#include "platform/forms/Controls.h"

#include <QStringList>

class FrmParametros : public forms::Form {
public:
    explicit FrmParametros(QWidget *parent = nullptr) : Form(parent) {}

    // The registry-form members; nothing sets or reads them here.
    QString Tipo() const { return m_tipo.isEmpty() ? QStringLiteral("N") : m_tipo; }
    void setTipo(const QString &tipo) { m_tipo = tipo; }
    QStringList Key;
    void setKeys(int n) { Key = QStringList(n + 1, QString()); }

    forms::Ref<forms::Label> lblTipoEstoque{this, "lblTipoEstoque"};
    forms::Ref<forms::ComboBox> cboSistema{this, "cboSistema"};
    forms::Ref<forms::CommandButton> cmdParametros2{this, "cmdParametros2"};
    forms::Ref<forms::CommandButton> cmdParametroCaixa{this, "cmdParametroCaixa"};
    forms::Ref<forms::Spread> GrdPara{this, "GrdPara"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    void PreencheGrid();
    void LimpaGrid();
    void GravaParametros();
    void CarregaTipos(const QString &somenteAtivos);

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void cboSistema_Click();
    void cmdSalvar_Click();
    void cmdSair_Click();
    void cmdParametros2_Click();
    void cmdParametroCaixa_Click();
    void CriaItensReservados();
    // Whether a save makes the reserved rows: switch 1 ticked and switch 3
    // not ticked on a row before it.
    bool SalvarCriaReservados();
    // Names the shop's groups 1 and 2 the reserved rows would rename and asks;
    // on No switch 1 is unticked and the user told why.
    bool ConfirmaGruposReservados();
    int linhaDoParametro(int codigo);
    bool marcado(int linha);

    QString m_tipo;
};

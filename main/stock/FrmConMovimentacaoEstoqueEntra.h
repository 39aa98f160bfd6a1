#pragma once
// The list of stock entry notes by supplier, date range (issue or
// registration date), posting status and note number; it opens a note or a
// new one, and prints the lines of the listed notes.
#include "platform/data/Recordset.h"
#include "platform/forms/Controls.h"

#include <QVariantList>
#include <optional>

class FrmConMovimentacaoEstoqueEntra : public forms::Form {
public:
    explicit FrmConMovimentacaoEstoqueEntra(QWidget *parent = nullptr);

    // Kept for callers; nothing sets or reads them yet.
    QString TipoNota;
    QString TipoRel;
    QString TipoMovimento;

    // The statement of the filters and the values bound to it; raises when
    // a date box holds no date.
    struct Consulta {
        QString sql;
        QVariantList valores;
    };
    Consulta MontaConsulta(bool impressao);

    forms::Ref<forms::Label> lblForne{this, "lblForne"};
    forms::Ref<forms::TextBox> txtProcura1{this, "txtProcura1"};
    forms::Ref<forms::CommandButton> cmdBusca1{this, "cmdBusca1"};
    forms::Ref<forms::TextBox> txtCodigo1{this, "txtCodigo1"};
    forms::Ref<forms::TextBox> txtNome1{this, "txtNome1"};
    forms::Ref<forms::ComboBox> cboPeriodo{this, "cboPeriodo"};
    forms::Ref<forms::TextBox> txtDataDe{this, "txtDataDe"};
    forms::Ref<forms::VScrollBar> VsDe{this, "VsDe"};
    forms::Ref<forms::TextBox> txtDataAte{this, "txtDataAte"};
    forms::Ref<forms::VScrollBar> VsAte{this, "VsAte"};
    forms::Ref<forms::Label> lblPedido{this, "lblPedido"};
    forms::Ref<forms::TextBox> txtPedido{this, "txtPedido"};
    forms::Ref<forms::Frame> Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> optConsultar{this, "optConsultar"};
    forms::Ref<forms::CommandButton> cmdExibir{this, "cmdExibir"};
    forms::Ref<forms::CommandButton> cmdNovo{this, "cmdNovo"};
    forms::Ref<forms::CommandButton> cmdImprimir{this, "cmdImprimir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};
    forms::Ref<forms::Label> lblMovimento{this, "lblMovimento"};
    forms::Ref<forms::Spread> grd{this, "grd"};

    void cmdExibir_Click();
    void cmdBusca1_Click();
    void cmdNovo_Click();
    void cmdImprimir_Click();
    void grd_DblClick(int Col, int Row);

    // The rows the list starts with; it grows with the notes listed.
    static constexpr int LinhasGrade = 100;

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void MontaSqlNotasEntrada(std::optional<platform::data::Recordset> &rs, bool impressao);
    void LimpaGrid();

    bool m_atualizaLista = false;
};

#pragma once
// The price-kind dialog (Ctrl+P on the sales screen): the item's cost, retail,
// wholesale and extra prices; choosing one hands its price back to the screen.
#include "platform/forms/Controls.h"

class FrmInformaProduto : public forms::Form {
public:
    explicit FrmInformaProduto(QWidget *parent = nullptr);

    // The barcode of the product.
    QString IDITEMPRODUTO() const { return m_idItemProduto; }
    void setIDITEMPRODUTO(const QString &barra) { m_idItemProduto = barra; }

    // The choice: the caption of the price beside the chosen kind.
    bool Escolheu() const { return m_escolheu; }
    QString ValorInfoProd() const { return m_valor; }

    forms::Ref<forms::OptionButton> optCusto{this, "optCusto"};
    forms::Ref<forms::OptionButton> optVarejo{this, "optVarejo"};
    forms::Ref<forms::OptionButton> optAtacado{this, "optAtacado"};
    forms::Ref<forms::OptionButton> optExtra{this, "optExtra"};
    forms::Ref<forms::Label> lbl3Custo{this, "lbl3Custo"};
    forms::Ref<forms::Label> lbl3Varejo{this, "lbl3Varejo"};
    forms::Ref<forms::Label> lbl3Atacado{this, "lbl3Atacado"};
    forms::Ref<forms::Label> lblVENDAATUAL2{this, "lblVENDAATUAL2"};
    forms::Ref<forms::Label> lblestoque{this, "lblestoque"};

protected:
    void createControls() override;
    void Form_Load() override;

private:
    void escolhe(forms::Label *preco);

    QString m_idItemProduto;
    bool m_carregado = false;
    bool m_escolheu = false;
    QString m_valor;
};

#pragma once
// Area entry: a width and a height whose product becomes the sales screen's
// quantity (MetrQT) as they are typed; "Fechar" hands both measures back to
// the screen (MetrLargura, MetrAltura), which stores them with the line;
// each measure and the area are refused outside the quantity's range.
// No screen opens it yet: products sold by area take their quantity typed.
#include "platform/forms/Controls.h"

#include <optional>

class FrmMetragem : public forms::Form {
public:
    explicit FrmMetragem(QWidget *parent = nullptr);

    // The measures shown when the dialog opens.
    void setMetrLargura(double largura) { m_largura = largura; }
    void setMetrAltura(double altura) { m_altura = altura; }

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> txtLargura{this, "txtLargura"};
    forms::Ref<forms::Label> Label3{this, "Label3"};
    forms::Ref<forms::TextBox> txtAltura{this, "txtAltura"};
    forms::Ref<forms::CommandButton> cmdFechar{this, "cmdFechar"};

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void txtLargura_GotFocus();
    void txtAltura_GotFocus();
    void cmdFechar_Click();
    // The box named in the refusal of the measures as they stand (caixa: the
    // box the focus goes back to); none when they are taken.
    std::optional<QString> recusa(forms::TextBox *&caixa);
    // The area of the boxes as they stand, handed to the sales screen.
    void calculaArea();
    static double medida(const forms::TextBox *caixa);

    double m_largura = 0;
    double m_altura = 0;
    bool m_carregando = false;
};

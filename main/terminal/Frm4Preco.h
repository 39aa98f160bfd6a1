#pragma once
// The size dialog of products sold in four sizes: the sizes that have a price,
// each with its price; F1 to F4, a click, or Enter on the size selected
// chooses one. No border and no cancel key: it closes only by a choice
// ("Escolher" with another size than the first on offer selected closes
// without one). The arrows move the selection and choose nothing. The sales screen reads the choice back (ValorInfoProd,
// TamanhoProduto).
#include "platform/forms/Controls.h"

#include <vector>

class Frm4Preco : public forms::Form {
public:
    explicit Frm4Preco(QWidget *parent = nullptr);

    // A size of an item: its number (1 to 4, its function key), its caption
    // and its price.
    struct Tamanho {
        int numero = 0;
        QString nome;
        double preco = 0;
    };
    // The sizes of the item of this barcode that are on sale: those with a
    // price above zero, in their order. An unknown barcode has none.
    static std::vector<Tamanho> TamanhosAVenda(const QString &barra);

    // The product caption shown in the title.
    void setProduto4(const QString &produto) { m_produto4 = produto; }
    // The barcode of the product whose sizes are offered.
    QString IDITEMPRODUTO() const { return m_idItemProduto; }
    void setIDITEMPRODUTO(const QString &barra) { m_idItemProduto = barra; }

    // The choice: the size's price as plain text ("12,5") and its caption.
    bool Escolheu() const { return m_escolheu; }
    QString ValorInfoProd() const { return m_valor; }
    QString TamanhoProduto() const { return m_tamanho; }
    // The size chosen (1 to 4).
    int Numero() const { return m_numero; }

    forms::Ref<forms::Label> lblProduto{this, "lblProduto"};
    forms::Ref<forms::OptionButton> opt1{this, "opt1"};
    forms::Ref<forms::OptionButton> opt2{this, "opt2"};
    forms::Ref<forms::OptionButton> opt3{this, "opt3"};
    forms::Ref<forms::OptionButton> opt4{this, "opt4"};
    forms::Ref<forms::Label> lblPreco1{this, "lblPreco1"};
    forms::Ref<forms::Label> lblPreco2{this, "lblPreco2"};
    forms::Ref<forms::Label> lblPreco3{this, "lblPreco3"};
    forms::Ref<forms::Label> lblPreco4{this, "lblPreco4"};
    forms::Ref<forms::CommandButton> cmdCancelar{this, "cmdCancelar"};

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;

private:
    void escolhe(int tamanho);
    int selecionado() const;
    void seleciona(int passo);
    void cmdCancelar_Click();

    QString m_produto4;
    QString m_idItemProduto;
    bool m_pronto = false;
    bool m_escolheu = false;
    int m_primeiro = 1; // the first size on offer, selected as the dialog opens
    QString m_valor;
    QString m_tamanho;
    int m_numero = 0;
};

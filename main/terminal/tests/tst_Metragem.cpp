// A product sold by area at the sales screen: the area dialog's measures
// and the area they make are quantities of the quantity's range, as every
// quantity a sale takes, whatever box or dialog it came from.
#include "main/terminal/FrmMetragem.h"
#include "main/terminal/tests/Mostra.h"
#include "main/terminal/tests/Parte3.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"

namespace {

class Metragem : public parte3::Tela {
protected:
    void SetUp() override
    {
        Tela::SetUp();
        // PO DE CAFE (10,00) sold by the square metre.
        executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (2, 'M2', 'S', 'S')");
        executa("Update ProdutoEstoque Set idUnidade = 2 Where idItemProduto = 2");
    }
    static void tecla(Qt::Key k)
    {
        forms::press(k);
        forms::processPosted();
    }
};

} // namespace

// Each measure above 0 and up to the most, and so the area they make: a
// measure of 0, empty or below zero, or one or an area past the most, is
// refused at "Fechar" naming its box, the dialog stays on that box and
// nothing is sold. Measures in their range close it, and the line takes
// their area as its quantity and the measures with it.
TEST_F(Metragem, AMeasureOrAnAreaOutsideTheQuantitysRangeIsRefusedNamingItsBox)
{
    const auto recusa = [](const char *caixa) {
        return QString("%1 inválida: a %1 deve ser maior que 0 e até 999.999.999,999. Nada foi gravado.").arg(caixa);
    };
    const struct {
        const char *largura, *altura;
        const char *caixa; // refused: the box named; else none
        const char *linha; // sold: quantity, width and height stored
    } casos[] = {
        {"0", "2", "Largura", ""},
        {"2", "0", "Altura", ""},
        {"", "2", "Largura", ""},
        {"-1,5", "2", "Largura", ""},
        {"2", "-3", "Altura", ""},
        {"0,0004", "2", "Largura", ""},
        {"999999999999", "1", "Largura", ""},
        {"100000", "100000", "Metragem", ""},
        {"2,5", "1,2", nullptr, "3.000 2.500 1.200"},
        {"0,5", "0,002", nullptr, "0.001 0.500 0.002"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.largura) + " x " + c.altura);
        FrmVendaTerminal &t = abreVenda();
        forms::activate(&t);
        t.txtProcura4->SetFocus();
        forms::type("790");
        tecla(Qt::Key_Return);
        ASSERT_EQ(t.txtCodigo4->Text(), "2");
        FrmMetragem &m = forms::Default<FrmMetragem>();
        m.setMetrLargura(0);
        m.setMetrAltura(0);
        terminal_teste::mostra(m);
        m.txtLargura->SetFocus();
        m.txtLargura->setSelStart(0);
        m.txtLargura->setSelLength(int(m.txtLargura->Text().size()));
        if (*c.largura)
            forms::type(c.largura);
        else
            tecla(Qt::Key_Backspace);
        tecla(Qt::Key_Return);
        ASSERT_EQ(forms::Screen::ActiveControl(), static_cast<forms::Control *>(m.txtAltura.get()));
        forms::type(c.altura);
        const int n = int(boxes.texts().size());
        if (c.caixa) {
            boxes.answer(forms::vbOK, recusa(c.caixa));
            forms::click(m.cmdFechar);
            forms::processPosted();
            EXPECT_EQ(boxes.texts().mid(n), QStringList{recusa(c.caixa)});
            EXPECT_TRUE(m.isLoaded());
            EXPECT_EQ(
                forms::Screen::ActiveControl(),
                static_cast<forms::Control *>(QString(c.caixa) == "Altura" ? m.txtAltura.get() : m.txtLargura.get()));
            EXPECT_EQ(t.MetrLargura, 0);
            EXPECT_EQ(t.MetrAltura, 0);
            EXPECT_EQ(pedidos(), 0);
            novaTela();
            continue;
        }
        forms::click(m.cmdFechar);
        forms::processPosted();
        EXPECT_EQ(boxes.texts().mid(n), QStringList());
        EXPECT_FALSE(m.isLoaded());
        forms::activate(&t);
        t.txtQuantidade->SetFocus();
        tecla(Qt::Key_Return);
        EXPECT_EQ(valor("Select Quantidade || ' ' || MetrLargura || ' ' || MetrAltura From ComandaMovimentoDia "
                        "Where idComanda = " +
                        t.txtIdComanda->Text()),
                  c.linha);
        novaTela();
    }
}

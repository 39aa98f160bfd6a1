// "Novo" on the product registry: a new item with nothing of the last one
// but the template "Repetir para o próximo cadastro" keeps, and never a
// typed value saved over another item; items in four sizes keep their
// retail price from the sizes, never the cost.
#include "CenarioProduto.h"

#include <functional>
#include <map>

namespace {

class NovoProduto : public CenarioProduto {
protected:
    // The required boxes of a new item, as the lookups fill them: name, group 1, unit 12, cost.
    static void preenche(FrmCadProdutoVenda &f, const QString &nome, const QString &custo)
    {
        f.txtProcura1->setText(nome);
        f.txtNome2->setText("ALFA GRUPO");
        f.txtCodigo2->setText("1");
        f.txtNome3->setText("LITRO");
        f.txtCodigo3->setText("12");
        digitaESai(f.txtCustoBruto, custo);
    }
    static QString item(int id)
    {
        return valor(QStringLiteral("Select P.Descricao || '/' || E.Barra || '/' || E.Custobruto || '/' || "
                                    "Coalesce(E.EstoqueAtual, 0) || '/' || Coalesce(E.VendaAtual, 0) From "
                                    "ProdutoEstoque E, Produto P Where E.idProduto = P.idProduto And "
                                    "E.IDITEMPRODUTO = %1")
                         .arg(id))
            .text();
    }
    // The texts of every box of the screen, by name.
    static std::map<QString, QString> textos(FrmCadProdutoVenda &f)
    {
        std::map<QString, QString> t;
        for (forms::Control *c : f.Controls())
            if (c->kind() == forms::ControlKind::TextBox)
                t[c->Name()] = forms::textControlOf(c->object())->Text();
        return t;
    }
};

} // namespace

// Without "Repetir" the screen after "Novo" is the screen opened for a new
// item: every box, mark and option as opening left them.
TEST_F(NovoProduto, NovoWithoutRepeatLeavesNothingOfTheLastItem)
{
    FrmCadProdutoVenda &novo = abre("N");
    const std::map<QString, QString> limpa = textos(novo);
    const bool etiqueta = novo.chkGerarEtiqueta->Value(), copa = novo.chkCopa->Value();
    novo.Unload();

    executa("Update ProdutoEstoque Set GerarEtiqueta = 'S', ImpressoraCaminho = 'S', Ativo = 'N', "
            "Balanca = 'S', VaidadeProduto = '2024-12-31', PRECO_1 = 8, TAMANHO_1 = 'P' Where IDITEMPRODUTO = 10");
    FrmCadProdutoVenda &f = abre("E", "7891000100011");
    ASSERT_EQ(f.chkGerarEtiqueta->Value(), 1);
    ASSERT_TRUE(f.optInativo->Value());
    f.cmdNovoProd_Click();
    std::map<QString, QString> depois = textos(f);
    // The one box the new screen fills differently: the class, "B" after "Novo".
    EXPECT_EQ(depois, limpa);
    EXPECT_EQ(f.chkGerarEtiqueta->Value(), etiqueta);
    EXPECT_EQ(f.chkCopa->Value(), copa);
    EXPECT_EQ(f.chkBalanca->Value(), 0);
    EXPECT_TRUE(f.Option1->Value());
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(f.Caption(), "Novo Produto");
    EXPECT_FALSE(f.cmdExcluir->Enabled());
    EXPECT_FALSE(f.Aba->TabEnabled(1));
    EXPECT_FALSE(f.Aba->TabEnabled(2));
}

// With "Repetir" the last item is the template of the next: its name,
// group, unit, prices and sizes stay; its id, bar code, stock and dates do
// not. The save inserts a second item and leaves the first as it was.
TEST_F(NovoProduto, NovoWithRepeatKeepsTheTemplateNotTheItemsOwn)
{
    executa("Update ProdutoEstoque Set VaidadeProduto = '2024-12-31', DataAlterado = '2024-06-01', "
            "PRECO_1 = 8, TAMANHO_1 = 'P' Where IDITEMPRODUTO = 10");
    const QString antes = item(10);
    FrmCadProdutoVenda &f = abre("E", "7891000100011");
    f.chkRepetir->setValue(1);
    f.cmdNovoProd_Click();
    for (forms::TextBox *vazia : {f.CodigoId.get(), f.txtBarra.get(), f.txtNom0.get(), f.txtEstoAtual.get(),
                                  f.txtEstoqueComprado.get(), f.txtDataAlterado.get(), f.txtValidadeProduto.get()})
        EXPECT_EQ(vazia->Text(), "") << vazia->Name().toStdString();
    EXPECT_EQ(f.txtDataCadastro->Text(), "13/06/2024");
    EXPECT_EQ(f.txtProcura1->Text(), "ALFA PRODUTO");
    EXPECT_EQ(f.txtCodigo2->Text(), "1");
    EXPECT_EQ(f.txtCodigo3->Text(), "12");
    EXPECT_EQ(f.txtCustoBruto->Text(), "10,00");
    EXPECT_EQ(f.txtVendaAtual->Text(), "15,00");
    EXPECT_EQ(f.txtTAMANHO[1]->Text(), "P");
    EXPECT_EQ(f.txtPRECO[1]->Text(), "8,00");
    EXPECT_EQ(f.Caption(), "Novo Produto");
    EXPECT_FALSE(f.Aba->TabEnabled(1));
    forms::click(f.cmdSalvar);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(f.Tipo(), "ES");
    EXPECT_EQ(item(11), "ALFA PRODUTO/11/10.000/0.0000/15.000");
    EXPECT_EQ(item(10), antes);
    EXPECT_EQ(conta("Select Count(*) From Produto Where Descricao = 'ALFA PRODUTO'"), 2);
}

// Twice "Novo" with "Repetir", then the group's search button and the
// values typed next: they make a third item, never a change of the second.
TEST_F(NovoProduto, TwiceNovoThenTheGroupSearchSavesTheTypedValuesAsANewItem)
{
    FrmCadProdutoVenda &f = abre("N");
    preenche(f, "QUEIJO KG", "20,00");
    forms::click(f.cmdSalvar);
    ASSERT_EQ(f.CodigoId->Text(), "11");
    f.chkRepetir->setValue(1);
    for (const auto &[id, custo, estoque] :
         std::vector<std::tuple<int, QString, QString>>{{12, "21,00", "3,000"}, {13, "22,00", "4,000"}}) {
        forms::click(f.cmdNovoProd);
        ASSERT_EQ(QApplication::focusWidget(), f.txtBarra->object());
        // The group's search button, from the bar code box "Novo" left the
        // focus in: the list opens on the group chosen, and it is chosen again.
        forms::click(f.cmdBusca2);
        f.txtBarra->raiseLostFocus();
        ASSERT_TRUE(gConsGrupoProduto->isLoaded() && gConsGrupoProduto->Visible());
        gConsGrupoProduto->GrdGrid->setRow(1);
        gConsGrupoProduto->Toolbar1->Buttons(5)->trigger();
        forms::processPosted();
        ASSERT_EQ(f.txtCodigo2->Text(), "1");
        forms::showActive(f);
        EXPECT_EQ(f.Tipo(), "N");
        digitaESai(f.txtCustoBruto, custo);
        digitaESai(f.txtEstoAtual, estoque);
        forms::click(f.cmdSalvar);
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(f.CodigoId->Text(), QString::number(id));
    }
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(item(11), "QUEIJO KG/11/20.000/0.0000/20.000");
    // The group chosen again by its button brings its margin of 30%.
    EXPECT_EQ(item(12), "QUEIJO KG/12/21.000/3.0000/27.300");
    EXPECT_EQ(item(13), "QUEIJO KG/13/22.000/4.0000/28.600");
}

// With four sizes the retail price is the first size priced, whatever box
// was left last (the cost's recalculation included), and the margin follows
// from it; with no size priced it stays as it was, never the cost.
TEST_F(NovoProduto, FourSizesKeepTheRetailPriceOfTheSizesNeverTheCost)
{
    executa("Update CliDono set Produto4Preco = 'S'");
    struct Caso {
        const char *nome, *custo;
        std::vector<const char *> precos;
        const char *venda, *margem;
    };
    const Caso casos[] = {
        {"CHOPP", "3,00", {"8,00"}, "8.000", "5.000"},
        {"PIZZA CALABRESA", "10,00", {"25,00", "35,00", "45,00", "55,00"}, "25.000", "15.000"},
        {"PIZZA DOCE", "12,00", {"", "30,00", "40,00"}, "30.000", "18.000"},
        {"SEM PRECO", "4,00", {}, "0.000", "0.000"},
    };
    int id = 11;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        FrmCadProdutoVenda &f = abre("N");
        preenche(f, k.nome, k.custo);
        for (int i = 0; i < int(k.precos.size()); ++i) {
            digitaESai(f.txtTAMANHO[i + 1], QStringLiteral("T%1").arg(i + 1));
            digitaESai(f.txtPRECO[i + 1], k.precos[size_t(i)]);
        }
        // The cost left again after the sizes.
        digitaESai(f.txtCustoBruto, k.custo);
        forms::click(f.cmdSalvar);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
        EXPECT_EQ(valor(QStringLiteral("Select Coalesce(VendaAtual, 0) || '/' || Coalesce(MargemVenda, 0) From "
                                       "ProdutoEstoque Where IDITEMPRODUTO = %1")
                            .arg(id))
                      .text(),
                  QString(k.venda) + "/" + k.margem);
        f.Unload();
        ++id;
    }
    // An item edited: its retail price follows the first size's new price.
    FrmCadProdutoVenda &g = abre("E", "11");
    digitaESai(g.txtPRECO[1], "9,50");
    forms::click(g.cmdSalvar);
    EXPECT_FALSE(g.isLoaded());
    EXPECT_EQ(valor("Select VendaAtual || '/' || PRECO_1 || '/' || Custobruto From ProdutoEstoque Where "
                    "IDITEMPRODUTO = 11")
                  .text(),
              "9.500/9.50/3.000");
}

// What makes the new item on the screen, a box, a mark, a choice, or the last
// item repeated, counts as typed: the last item's bar code typed again is
// refused in words and the new item stays as it is, never the other item
// loaded over it (where the cost typed next would be saved). A new item with
// nothing of its own switches to the item of the code, as before.
TEST_F(NovoProduto, TheLastItemsBarCodeTypedAgainNeverLoadsItOverTheNewItem)
{
    const struct {
        const char *nome;
        bool repetir;
        std::function<void(FrmCadProdutoVenda &)> muda;
        bool recusa;
    } casos[] = {
        {"Repetir, Copa ticked", true, [](FrmCadProdutoVenda &f) { f.chkCopa->setValue(1); }, true},
        {"Repetir, nothing changed", true, {}, true},
        {"Copa ticked", false, [](FrmCadProdutoVenda &f) { f.chkCopa->setValue(1); }, true},
        {"a class chosen", false, [](FrmCadProdutoVenda &f) { f.cboClasseABC->setListIndex(2); }, true},
        {"the inactive option chosen", false, [](FrmCadProdutoVenda &f) { f.optInativo->setValue(true); }, true},
        {"nothing of its own", false, {}, false},
    };
    int proximo = 11;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmCadProdutoVenda &f = abre("N");
        const QString barra = "QJ" + QString::number(proximo);
        preenche(f, "QUEIJO KG", "10,00");
        f.txtBarra->setText(barra);
        forms::click(f.cmdSalvar);
        ASSERT_EQ(f.CodigoId->Text(), QString::number(proximo));
        const QString ultimo = item(proximo);
        f.chkRepetir->setValue(c.repetir ? 1 : 0);
        forms::click(f.cmdNovoProd);
        if (c.muda)
            c.muda(f);
        const int copa = f.chkCopa->Value();
        f.txtBarra->setText(barra);
        const auto antes = boxes.texts().size();
        const QString recusa = "Produto já cadastrado: o Código de Barra " + barra +
                               " é do produto QUEIJO KG. Troque o Código de Barra deste novo produto.";
        boxes.answer(forms::vbOK, c.recusa ? recusa : QStringLiteral("Produto já cadastrado"));
        f.txtBarra->raiseLostFocus();
        EXPECT_EQ(boxes.texts().mid(int(antes)),
                  QStringList{c.recusa ? recusa : QStringLiteral("Produto já cadastrado")});
        if (!c.recusa) {
            EXPECT_EQ(f.Tipo(), "E");
            EXPECT_EQ(f.CodigoId->Text(), QString::number(proximo));
            f.Unload();
            ++proximo;
            continue;
        }
        EXPECT_EQ(f.Tipo(), "N");
        EXPECT_EQ(f.CodigoId->Text(), "");
        EXPECT_EQ(f.chkCopa->Value(), copa);
        // A code of its own and the cost typed next make a new item; the last one is as saved.
        if (c.repetir) {
            f.txtBarra->setText(barra + "B");
            digitaESai(f.txtCustoBruto, "3,00");
            forms::click(f.cmdSalvar);
            EXPECT_EQ(f.CodigoId->Text(), QString::number(proximo + 1));
            EXPECT_EQ(item(proximo + 1).section('/', 2, 2), "3.000");
            ++proximo;
        }
        EXPECT_EQ(item(proximo - (c.repetir ? 1 : 0)), ultimo);
        f.Unload();
        ++proximo;
    }
}

// With four sizes the screen's size boxes share their names (an array each):
// an item in sizes opened and closed untouched asks nothing; any one size
// changed, the first or the last, asks before the screen closes.
TEST_F(NovoProduto, AnItemInSizesOpenedAndClosedUntouchedAsksNothing)
{
    executa("Update CliDono set Produto4Preco = 'S'");
    executa("Update ProdutoEstoque Set TAMANHO_1 = 'P', PRECO_1 = 8, TAMANHO_2 = 'M', PRECO_2 = 10, "
            "TAMANHO_3 = 'G', PRECO_3 = 12, TAMANHO_4 = 'GG', PRECO_4 = 14 Where IDITEMPRODUTO = 10");
    FrmCadProdutoVenda &f = abre("E", "7891000100011");
    ASSERT_EQ(f.txtTAMANHO[4]->Text(), "GG");
    ASSERT_EQ(f.txtPRECO[4]->Text(), "14,00");
    forms::click(f.cmdSair);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    const QString pergunta =
        QStringLiteral("Os dados digitados neste produto não foram gravados. Deseja fechar a tela sem gravar?");
    for (int i : {1, 4}) {
        SCOPED_TRACE(i);
        FrmCadProdutoVenda &g = abre("E", "7891000100011");
        g.txtPRECO[i]->setText("13,00");
        const qsizetype antes = boxes.texts().count(pergunta);
        boxes.answer(forms::vbNo, pergunta);
        forms::click(g.cmdSair);
        EXPECT_TRUE(g.isLoaded());
        EXPECT_EQ(boxes.texts().count(pergunta), antes + 1);
        boxes.answer(forms::vbYes, pergunta);
        forms::click(g.cmdSair);
        EXPECT_FALSE(g.isLoaded());
    }
}

// The counter's price check: barcode and name lookups, the price and active
// flag shown, the product window when several match, keys and typing.
#include "CenarioRelatorios.h"

#include "main/lookup/FrmCons.h"
#include "main/reports/FrmConsultaPreco.h"
#include "platform/forms/testing/QtPrinters.h"

#include <QTest>

namespace {

// Four products cover the display cases: active with a price, price and flag both null, inactive,
// and a name stored without its apostrophe. Products 2 and 3 share the word SUCO, so that a name
// search can match more than one.
class ConsultaPreco : public CenarioRelatorios {
protected:
    void SetUp() override
    {
        CenarioRelatorios::SetUp();
        boxes.expectAllAnswered();
        produto(1, "7891000100103", "REFRIGERANTE LATA", "1234.5", "S");
        produto(2, "7891000200200", "SUCO LARANJA", QVariant(), QVariant());
        produto(3, "7891000300307", "SUCO UVA", "3", "N");
        produto(4, "7891000400404", "PAO DAGUA", "0.5", "S");
    }
    // item() leaves price and active flag unset, so they follow in an update. The id serves as
    // product key and as item key.
    static void produto(int id, const QString &barra, const QString &nome, const QVariant &preco, const QVariant &ativo)
    {
        item(id, barra, nome);
        executa("Update ProdutoEstoque Set VendaAtual = ?, Ativo = ?, TipoEstoque = 1 Where idItemProduto = ?",
                {preco, ativo, id});
    }
    FrmConsultaPreco &tela()
    {
        auto &t = forms::Default<FrmConsultaPreco>();
        mostra(t);
        return t;
    }
    // Empty text means that neither option is set, which is how the tests recognise a cleared
    // screen.
    static QString situacao(FrmConsultaPreco &t)
    {
        return t.optAtivo->Value() ? "Ativo" : (t.optInativo->Value() ? "Inativo" : "");
    }
    // The button face: neither the active green nor the inactive red.
    static bool face(forms::OptionButton &o) { return o.BackColor() != 0x00FF00 && o.BackColor() != 0x0000FF; }
    static void procura(FrmConsultaPreco &t, const QString &texto)
    {
        t.txtProcura4->setText(texto);
        forms::click(t.cmdPesquisarF5);
    }
};

TEST_F(ConsultaPreco, ABarcodeOrOneNameShowsTheItem)
{
    struct Caso {
        const char *texto, *caixa, *produto, *valor, *situacao;
    };
    // A null price shows "0" while 3 shows "3,00", and a null flag counts as inactive. The
    // apostrophe is dropped before the search: "PAO D'AGUA" finds PAO DAGUA, and "NADA'" reaches
    // the product window as "NADA".
    const Caso casos[] = {
        {"7891000100103", "7891000100103", "REFRIGERANTE LATA", "1.234,50", "Ativo"},
        {"7891000200200", "7891000200200", "SUCO LARANJA", "0", "Inativo"},
        {"7891000300307", "7891000300307", "SUCO UVA", "3,00", "Inativo"},
        {"REFRI", "7891000100103", "REFRIGERANTE LATA", "1.234,50", "Ativo"},
        {"PAO D'AGUA", "7891000400404", "PAO DAGUA", "0,50", "Ativo"},
        {"NADA'", "", "", "", ""},
    };
    auto &t = tela();
    EXPECT_EQ(t.Label2->Caption(), "CONSULTA DE PREÇO");
    EXPECT_EQ(t.lbProduto->Caption(), "Código de Barra ou Nome Produto");
    // The cases share one open screen, so each one also shows that the previous product has been
    // replaced.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.texto);
        if (QString(k.produto).isEmpty()) {
            // A name that matches nothing: the product window opens on an
            // empty list and is closed.
            boxes.onModal<FrmCons>([](FrmCons *c) {
                EXPECT_EQ(c->TBProcura(), "NADA");
                c->Unload();
                return 0;
            });
        }
        procura(t, k.texto);
        EXPECT_EQ(t.txtProcura4->Text(), k.caixa);
        EXPECT_EQ(t.lblProduto4->Caption(), k.produto);
        // An empty price in the table stands for the fruitless name search, after which the label
        // reads "0" and not blank.
        EXPECT_EQ(t.lblValorVenda->Caption(), QString(k.valor).isEmpty() ? "0" : k.valor);
        EXPECT_EQ(situacao(t), k.situacao);
        // The whole text is selected after a search, so the next code typed or scanned replaces
        // it.
        EXPECT_EQ(t.txtProcura4->SelLength(), t.txtProcura4->Text().size());
    }
    EXPECT_TRUE(boxes.texts().isEmpty());
    // The colours of the chosen option.
    procura(t, "7891000100103");
    EXPECT_EQ(t.optAtivo->BackColor(), 0x00FF00);
    EXPECT_TRUE(face(*t.optInativo));
    procura(t, "7891000300307");
    EXPECT_EQ(t.optInativo->BackColor(), 0x0000FF);
    EXPECT_TRUE(face(*t.optAtivo));
}

// Any text is looked up as text, whatever its length against the columns
// (the name's 20 letters with the "%" around it, the barcode's 16), or
// refused naming the box and the character; never "Existe Produto".
TEST_F(ConsultaPreco, AnyTextIsSoughtAsTextOrRefusedInWords)
{
    // The two names differ in their last letter only. "%QUEIJO MINAS FRESCAL%" has 22 characters;
    // cut to 20 it would be "%QUEIJO MINAS FRESCA" and find product 5 instead of 6.
    produto(5, "7891000500501", "QUEIJO MINAS FRESCA", "20", "S");
    produto(6, "7891000600608", "QUEIJO MINAS FRESCAL", "30", "S");
    const QString recusa =
        QString::fromUtf8(", que o banco de dados não aceita. Retire-o ou troque-o por outro para pesquisar.");
    // Thirty digits are still taken as a barcode and end in a message, while the overlong name
    // opens the window. The last character takes two UTF-16 units but must be reported as one code
    // point.
    const struct {
        QString texto;
        QString produto;  // shown (none: nothing found)
        QString palavras; // the box said
        bool janela;      // the product window opened on an empty list
    } casos[] = {
        {"QUEIJO MINAS FRESCAL", "QUEIJO MINAS FRESCAL", "", false},
        {"UEIJO MINAS FRESCAL", "QUEIJO MINAS FRESCAL", "", false},
        {"QUEIJO MINAS FRESCAL X", "", "", true},
        {"123456789012345678901234567890", "", QString::fromUtf8("Código de barra não encontrado"), false},
        {QString("QUEIJO") + QChar(0), "", QString::fromUtf8("tem o caractere invisível U+0000") + recusa, false},
        {QString::fromUtf8("QUEIJO \xF0\x9F\xA7\x80"), "",
         QString::fromUtf8("tem o caractere \"\xF0\x9F\xA7\x80\" (U+1F9C0)") + recusa, false},
    };
    auto &t = tela();
    for (const auto &k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        bool abriu = false;
        // Set up for every case, also those that expect no window, so that abriu records an
        // unwanted opening too.
        boxes.onModal<FrmCons>([&abriu](FrmCons *c) {
            abriu = true;
            c->Unload();
            return 0;
        });
        // The messages pile up over the loop; counting them beforehand lets mid() pick out those
        // of this case.
        const int vistas = int(boxes.texts().size());
        if (!k.palavras.isEmpty())
            boxes.answer(forms::vbOK, k.palavras);
        procura(t, k.texto);
        const QStringList ditas = boxes.texts().mid(vistas);
        // This must stop the test on a mismatch, because at(0) below needs an entry.
        ASSERT_EQ(ditas.size(), k.palavras.isEmpty() ? 0 : 1) << ditas.join('|').toStdString();
        if (!k.palavras.isEmpty())
            EXPECT_TRUE(ditas.at(0).endsWith(k.palavras)) << ditas.at(0).toStdString();
        EXPECT_EQ(t.lblProduto4->Caption(), k.produto);
        EXPECT_EQ(abriu, k.janela);
    }
}

TEST_F(ConsultaPreco, AnUnknownBarcodeIsNotSearchedAsAName)
{
    // The new name contains 999, so a search that fell back from barcode to name would find
    // product 1 and show it.
    executa("Update Produto Set Descricao = 'LATA 999' Where idProduto = 1");
    auto &t = tela();
    // An item is shown first, so that the empty labels and plain option colours below prove the
    // clearing.
    procura(t, "7891000300307");
    boxes.answer(forms::vbOK, "Código de barra não encontrado");
    procura(t, "999");
    EXPECT_EQ(boxes.boxes().back().icon, 0);
    EXPECT_EQ(boxes.boxes().back().title, vb::App::Title());
    EXPECT_EQ(t.txtProcura4->Text(), "999");
    EXPECT_EQ(t.lblProduto4->Caption(), "");
    // Blank here, unlike the "0" that follows a name search without a choice.
    EXPECT_EQ(t.lblValorVenda->Caption(), "");
    EXPECT_TRUE(face(*t.optAtivo));
    EXPECT_TRUE(face(*t.optInativo));

    // Blank does nothing.
    procura(t, "   ");
    // The count still includes the one message of the "999" search, so the blank search added
    // none.
    EXPECT_EQ(boxes.texts().size(), 1);
}

TEST_F(ConsultaPreco, SeveralNamesOpenTheProductWindowAndTheChosenRowFollows)
{
    auto &t = tela();
    // Down moves from the first match to the second and Return takes it; the result 1 reports a
    // choice, where the later handler returns 0.
    boxes.onModal<FrmCons>([](FrmCons *c) {
        c->Show();
        forms::activate(c);
        forms::press(Qt::Key_Down);
        forms::press(Qt::Key_Return);
        return 1;
    });
    // Lower case on purpose: the stored names are in capitals and must still match.
    procura(t, "suco");
    // Ordered by name: SUCO LARANJA, then SUCO UVA (inactive, 3,00).
    EXPECT_EQ(t.txtProcura4->Text(), "7891000300307");
    EXPECT_EQ(t.lblProduto4->Caption(), "SUCO UVA");
    EXPECT_EQ(t.lblValorVenda->Caption(), "3,00");
    EXPECT_EQ(situacao(t), "Inativo");

    // Closed without a choice: the boxes stay empty, the price reads 0.
    boxes.onModal<FrmCons>([](FrmCons *c) {
        c->Unload();
        return 0;
    });
    procura(t, "SUCO");
    EXPECT_EQ(t.txtProcura4->Text(), "");
    EXPECT_EQ(t.lblProduto4->Caption(), "");
    EXPECT_EQ(t.lblValorVenda->Caption(), "0");
    // Counts the windows opened, one for each of the two searches.
    int janelas = 0;
    for (const forms::BoxRecord &b : boxes.boxes())
        janelas += b.kind == forms::BoxRecord::Kind::Modal;
    EXPECT_EQ(janelas, 2);
}

TEST_F(ConsultaPreco, TypingClearsAndKeysSearchOrLeave)
{
    auto &t = tela();
    procura(t, "7891000100103");
    // Changing the text is enough to clear the item shown; no search runs.
    t.txtProcura4->setText("7");
    EXPECT_EQ(t.lblProduto4->Caption(), "");
    EXPECT_EQ(t.lblValorVenda->Caption(), "");
    EXPECT_EQ(situacao(t), "");
    // The colour stays until an option is chosen again.
    EXPECT_EQ(t.optAtivo->BackColor(), 0x00FF00);

    t.txtProcura4->setText("7891000300307");
    forms::activate(&t);
    t.txtProcura4->SetFocus();
    forms::press(Qt::Key_F5);
    EXPECT_EQ(t.lblProduto4->Caption(), "SUCO UVA");
    // Setting the text clears the label, so the name below can only come from the search that
    // Return starts.
    t.txtProcura4->setText("7891000100103");
    t.txtProcura4->SetFocus();
    forms::press(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(t.lblProduto4->Caption(), "REFRIGERANTE LATA");
    // Shift+F5 is no search.
    t.txtProcura4->setText("7891000300307");
    // The label was cleared by the new text and has to stay empty, which shows that no search ran.
    forms::press(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(t.lblProduto4->Caption(), "");
    forms::press(Qt::Key_F6);
    EXPECT_FALSE(t.isLoaded());

    // The screen was unloaded by F6, so it must come back with an empty search box. Escape and the
    // button are then tried as the other two ways out.
    auto &u = tela();
    EXPECT_EQ(u.txtProcura4->Text(), "");
    forms::activate(&u);
    u.txtProcura4->SetFocus();
    forms::press(Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    EXPECT_FALSE(u.isLoaded());
    auto &v = tela();
    forms::click(v.SairF6);
    EXPECT_FALSE(v.isLoaded());
}

} // namespace

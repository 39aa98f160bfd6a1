// The registry-form protocol: New, Edit, and the search again after a save.
#include "CenarioConsulta.h"

#include <QApplication>

namespace {

// The list and the registry form talk through Tipo(): New opens the form with "N" and Edit with
// "E", and a save adds an "S". When the list is next activated and finds "NS" or "ES", it searches
// again and empties the mode, so the same save is not searched for twice.
class Cadastro : public CenarioConsulta {
protected:
    FrmCadBanco &banco() { return forms::Default<FrmCadBanco>(); }
    // The user works in the registry window and comes back to the list.
    void salva(const QString &numero, const QString &nome)
    {
        forms::activate(&banco());
        banco().TbNumero->setText(numero);
        banco().TbNome->setText(nome);
        forms::click(banco().cmdSalvar);
    }
    int buscas() const
    {
        // A new search starts by fetching rows 1 to 16, so later pages fetched while scrolling are
        // not counted. The total includes the search made by listaDeBancos(), which is why tests
        // compare it with an earlier value.
        return int(std::count_if(comandos.begin(), comandos.end(),
                                 [](const Comando &c) { return c.sql.endsWith(" Rows 1 To 16"); }));
    }
};

TEST_F(Cadastro, NewOpensTheFormEmptyFromTheButtonAndFromF4)
{
    FrmConsulta1 &c = listaDeBancos(2);
    botao(c, 1);
    ASSERT_TRUE(banco().isVisible());
    EXPECT_EQ(banco().Tipo(), "N");
    EXPECT_EQ(banco().Caption(), "Novo Cadastro de Banco");
    EXPECT_FALSE(banco().cmdExcluir->Enabled());
    banco().Unload();

    forms::activate(&c);
    c.TbSql->SetFocus();
    forms::press(Qt::Key_F4);
    EXPECT_TRUE(banco().isVisible());
    EXPECT_EQ(banco().TbNome->Text(), "");
    banco().Unload();

    // On the list's rows, where a list with rows puts the focus, "F4 (Novo)" holds too.
    forms::activate(&c);
    c.GrdGrid->SetFocus();
    // Keys go to the focused widget, so without this check F4 could be tested on the search box
    // again.
    ASSERT_EQ(QApplication::focusWidget(), c.GrdGrid.get());
    forms::press(Qt::Key_F4);
    EXPECT_TRUE(banco().isVisible());
    EXPECT_EQ(banco().Tipo(), "N");
    banco().Unload();
    // Without a registry form, F4 opens nothing.
    c.Unload();
    // Unload closes the window but keeps the object and its columns, so the same lookup can be
    // shown again without a registry form.
    c.setFrmCadastro(nullptr);
    forms::showActive(c);
    procura(c, "");
    forms::activate(&c);
    c.GrdGrid->SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), c.GrdGrid.get());
    forms::press(Qt::Key_F4);
    EXPECT_FALSE(banco().isLoaded());
}

TEST_F(Cadastro, EditHandsEveryKeyColumnAsTheGridShowsIt)
{
    insereBancos(6);
    FrmConsulta1 &c = nova("Cadastro de Banco ", "Banco", "",
                           {{"idBanco", "&Código", 1100, 1, "0000", true, true},
                            {"Numero", "Nú&mero", 800, 1, "", true},
                            {"Nome", "&Nome do Banco", 3000}});
    c.setFrmCadastro(&banco());
    // The second round shows that the keys are set afresh on each Edit and do not pile up.
    for (int vez = 0; vez < 2; ++vez) {
        forms::showActive(c);
        procura(c, "");
        c.VSGrid->setValue(5);
        botao(c, 3);
        ASSERT_TRUE(banco().isVisible());
        EXPECT_EQ(banco().Tipo(), "E");
        // Keys() is the index of the last key, not the count: two key columns give 1, with Key(0)
        // and Key(1) filled.
        EXPECT_EQ(banco().Keys(), 1);
        EXPECT_EQ(banco().Key(0), "0005");
        EXPECT_EQ(banco().Key(1), "005");
        EXPECT_EQ(banco().Caption(), "Edita Cadastro de Banco");
        EXPECT_EQ(banco().TbNome->Text(), "BANCO 005");
        EXPECT_FALSE(banco().TbCodigo->Enabled());
        // Closing the list closes the registry form too.
        c.Unload();
        EXPECT_FALSE(banco().isLoaded());
    }
}

TEST_F(Cadastro, AnEditSavedSearchesAgainNearTheOldPosition)
{
    FrmConsulta1 &c = listaDeBancos(40);
    c.VSGrid->setValue(20);
    botao(c, 3);
    boxes.answer(forms::vbYes, "Você deseja realmente fazer esta ALTERAÇÃO");
    salva("020", "ALTERADO");
    EXPECT_FALSE(banco().isLoaded());
    // The mode must outlive the form's unloading, because the list reads it only when it is
    // activated.
    EXPECT_EQ(banco().Tipo(), "ES");
    const int antes = buscas();
    forms::activate(&c);
    EXPECT_EQ(buscas(), antes + 1);
    EXPECT_EQ(c.VSGrid->Value(), 20);
    // Record 20 on row 4 means the grid starts at record 17, just after the first page of 16.
    EXPECT_EQ(celula(c, 4, 2), "ALTERADO");
    EXPECT_EQ(c.GrdGrid->Row(), 4);
    EXPECT_EQ(c.TbSql->Text(), "");
    EXPECT_EQ(banco().Tipo(), "N");   // emptied, and read as "N"
}

TEST_F(Cadastro, ThreeNewRecordsSearchAgainOnce)
{
    FrmConsulta1 &c = listaDeBancos(2);
    botao(c, 1);
    for (int i = 1; i <= 3; ++i)
        salva("9" + QString::number(i), "NOVO " + QString::number(i));
    EXPECT_TRUE(banco().isVisible());
    EXPECT_EQ(banco().Tipo(), "NS");
    EXPECT_EQ(le("Select Count(*) From Banco").value(0).toLong(), 5);
    const int antes = buscas();
    forms::activate(&c);
    EXPECT_EQ(buscas(), antes + 1);
    EXPECT_EQ(c.VSGrid->Max(), 5);
    // Going to the form and back without another save must not search, as the first return emptied
    // the mode.
    forms::activate(&banco());
    forms::activate(&c);
    EXPECT_EQ(buscas(), antes + 1);
}

TEST_F(Cadastro, ADeletedLastRecordMovesToTheNewLast)
{
    FrmConsulta1 &c = listaDeBancos(40);
    c.GrdGrid->SetFocus();
    forms::press(Qt::Key_End);
    botao(c, 3);
    EXPECT_EQ(banco().Key(0), "0040");
    forms::activate(&banco());
    boxes.answer(forms::vbYes, "EXCLUSÃO");
    forms::click(banco().cmdExcluir);
    forms::activate(&c);
    EXPECT_EQ(c.VSGrid->Max(), 39);
    // Position 40 no longer exists, so the list settles on 39. With the grid starting at record
    // 33, that is row 7, and row 8 is blank.
    EXPECT_EQ(c.VSGrid->Value(), 39);
    EXPECT_EQ(celula(c, 7, 0), "0039");
    EXPECT_EQ(celula(c, 8, 0), "");
}

TEST_F(Cadastro, TheSearchTextComesBackAndAHeaderFormIsSearchedAsItIs)
{
    FrmConsulta1 &c = listaDeBancos(30);
    c.cbCampo->setListIndex(2);
    procura(c, "banco 01");
    // The ten matches are BANCO 010 to BANCO 019, so position 3 is bank 12. Its new name still
    // contains the search text, which keeps it in the list.
    EXPECT_EQ(c.VSGrid->Max(), 10);
    c.VSGrid->setValue(3);
    botao(c, 3);
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    salva("012", "BANCO 012 NOVO");
    forms::activate(&c);
    EXPECT_EQ(c.rsConsulta().Valores(), QVariantList{"%BANCO 01%"});
    EXPECT_EQ(c.TbSql->Text(), "BANCO 01");
    EXPECT_EQ(c.VSGrid->Value(), 3);
    EXPECT_EQ(celula(c, 3, 2), "BANCO 012 NOVO");

    c.cbCampo->setListIndex(0);
    // The Nome= prefix picks the column although cbCampo is on the first one, and only the rest is
    // bound. The prefix must come back with the text, or the next search would run on another
    // column.
    procura(c, "Nome=BANCO 02");
    botao(c, 3);
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    salva("020", "BANCO 020 NOVO");
    forms::activate(&c);
    EXPECT_EQ(c.rsConsulta().Valores(), QVariantList{"%BANCO 02%"});
    EXPECT_EQ(c.VSGrid->Max(), 10);
    EXPECT_EQ(c.TbSql->Text(), "NOME=BANCO 02");
}

TEST_F(Cadastro, NothingSavedNothingSearchedAndAnOpenEditKeepsItsMode)
{
    FrmConsulta1 &c = listaDeBancos(3);
    c.VSGrid->setValue(2);
    botao(c, 3);
    const int antes = buscas();
    forms::activate(&c);   // back to the list with the edit still open
    // An "E" without the "S" neither starts a search nor gets emptied, so the open edit can still
    // be saved as an update.
    EXPECT_EQ(buscas(), antes);
    EXPECT_EQ(banco().Tipo(), "E");
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    salva("002", "MUDADO");
    EXPECT_EQ(le("Select Count(*) From Banco").value(0).toLong(), 3);
    EXPECT_EQ(le("Select Nome From Banco Where idBanco = 2").value(0).text(), "MUDADO");
    EXPECT_EQ(banco().Tipo(), "ES");
    forms::activate(&c);
    EXPECT_EQ(buscas(), antes + 1);
    EXPECT_EQ(celula(c, 2, 2), "MUDADO");

    // Closed without saving: the list stays as it was.
    botao(c, 3);
    forms::click(banco().cmdSair);
    forms::activate(&c);
    EXPECT_EQ(buscas(), antes + 1);
    EXPECT_EQ(banco().Tipo(), "E");
}

TEST_F(Cadastro, ClosingTheListClosesANewFormWithUnsavedInput)
{
    FrmConsulta1 &c = listaDeBancos(1);
    botao(c, 1);
    banco().TbNome->setText("NÃO SALVO");
    forms::activate(&c);
    forms::click(c.cmdSair);
    EXPECT_FALSE(c.isLoaded());
    EXPECT_FALSE(banco().isLoaded());
    EXPECT_EQ(le("Select Count(*) From Banco").value(0).toLong(), 1);
}

TEST_F(Cadastro, EditDoesNothingWithoutAKeyColumnOrOnAnEmptyList)
{
    insereBancos(2);
    FrmConsulta1 &c = bancos();
    c.setFrmCadastro(&banco());
    forms::showActive(c);
    procura(c, "");
    botao(c, 3);
    EXPECT_FALSE(banco().isLoaded());
    forms::activate(&c);
    c.GrdGrid->SetFocus();
    // Enter on a row must not open the form either when no column is a key.
    forms::press(Qt::Key_Return);
    EXPECT_FALSE(banco().isLoaded());

    FrmConsulta1 &d = bancosComCadastro();
    forms::showActive(d);
    procura(d, "NADA");
    botao(d, 3);
    EXPECT_FALSE(banco().isLoaded());
    // Enter on an empty list opens New.
    d.GrdGrid->SetFocus();
    forms::press(Qt::Key_Return);
    EXPECT_TRUE(banco().isVisible());
    EXPECT_EQ(banco().Tipo(), "N");
}

} // namespace

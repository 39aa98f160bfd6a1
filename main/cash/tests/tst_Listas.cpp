// The cash movement list and the per-register parameters reached through
// their lookup, on the delivered database.
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/cash/FrmCadMovCaixa.h"
#include "main/cash/FrmConCadMovCaixa.h"
#include "main/cash/FrmParametroCaixa.h"
#include "main/lookup/Consultas.h"
#include "main/shell/Telas.h"
#include "main/lookup/FrmCons.h"
#include "main/lookup/FrmConsulta1.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/os/SimulatedServices.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the cash movement list and the register parameters as an operator would, and checks the
// text on screen against the rows in the database. SetUp puts five known movements around 7 March
// 2024, the simulated today, and the list tests count on their days, registers and amounts. lista
// opens the list for a kind of movement; linhas and totais read back what it shows. A message box
// is answered in advance, through boxes, before the action that raises it.
class Listas : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        platform::os::useSimulatedServices().current = QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9));
        dispositivos = &platform::devices::useSimulatedDevices();
        gCaixa = 0;
        gUsuario = "ANA";
        RegistraTelas();
        vENDAS::ConfiguraConsultas();
        executa("Insert Into CliDono (IDCLIENTE, Cliente, QuantCaixa) Values (1, 'Loja', 2)");
        // The delivered types go first, so the keys 1 and 2 are free and a search by name can find
        // just the two inserted here.
        executa("Delete From TipoMovimento");
        executa("Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (1, 'ABERTURA DE CAIXA')");
        executa("Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (2, 'SAIDA')");
        executa("Insert Into CadUsuarios (UsuCodigo, UsuNome) Values ('ANA', 'Ana Lima')");
        // Id, register, day, kind, type, amount, description, user.
        movimento(1, 1, "03/06/2024", "E", 1, "100.00", "Troco", "ANA");
        movimento(2, 1, "03/07/2024", "S", 2, "30.50", "", "ANA");
        movimento(3, 2, "03/07/2024", "E", 1, "", "Sem valor", "ANA");
        movimento(4, 2, "03/07/2024", "S", 2, "0.10", "Banco", "ZE");   // a user no longer registered
        movimento(5, 1, "03/08/2024", "E", 1, "7.00", "Amanha", "ANA");
    }
    void TearDown() override
    {
        // A lookup may not have been opened by the test, so its global is checked for null before
        // it is asked whether it is loaded.
        for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas())
            if (*i.global && (*i.global)->isLoaded())
                (*i.global)->Unload();
        forms::Default<FrmCadMovCaixa>().Unload();
        forms::Default<FrmConCadMovCaixa>().Unload();
        forms::Default<FrmParametroCaixa>().Unload();
        gModoAbrirGaveta.clear();
        gUsuario.clear();
        platform::devices::useRealDevices();
        platform::os::useRealServices();
        FormTest::TearDown();
    }
    static void executa(const QString &sql) { gConexao.Execute(sql); }
    static vb::Variant valor(const QString &sql) { return data::Recordset(gConexao, sql).value(0); }
    static void movimento(int id, int caixa, const QString &dia, const QString &tipo, int tipoMov, const QString &v,
                          const QString &descricao, const QString &usuario)
    {
        // An empty amount or description is written as Null. The amount goes in without quotes and
        // so needs a decimal point, as in 30.50, though the list shows 30,50.
        executa(QString("Insert Into MovimentoCaixa (idMovimento, Caixa, DataOperacao, HoraOperacao, TipoMovimento, "
                        "IdTipoMov, Valor, Descricao, UsuCodigo) Values (%1, %2, '%3', '10:15', '%4', %5, %6, %7, '%8')")
                    .arg(id)
                    .arg(caixa)
                    .arg(dia, tipo)
                    .arg(tipoMov)
                    .arg(v.isEmpty() ? "Null" : v, descricao.isEmpty() ? "Null" : "'" + descricao + "'", usuario));
    }
    // The filled rows of the grid, one text per row.
    static QStringList linhas(FrmConCadMovCaixa &l)
    {
        // The grid gives the text of its current cell, so row and column are set before each read.
        // Rows whose seven cells are empty are left out, which makes an empty grid an empty list
        // whatever its MaxRows.
        QStringList r;
        for (int linha = 1; linha <= l.grd->MaxRows(); ++linha) {
            QStringList celulas;
            for (int col = 1; col <= 7; ++col) {
                l.grd->setRow(linha);
                l.grd->setCol(col);
                celulas << l.grd->Text();
            }
            if (!celulas.join("").isEmpty())
                r << celulas.join("|");
        }
        return r;
    }
    static QString totais(FrmConCadMovCaixa &l) { return l.lblEntrada->Caption() + " / " + l.lblSaida->Caption(); }
    // The kind has to be set before the form is shown, because its caption, option and rows are
    // settled as it opens.
    FrmConCadMovCaixa &lista(const QString &tipo)
    {
        FrmConCadMovCaixa &l = forms::Default<FrmConCadMovCaixa>();
        l.TipoMovimento = tipo;
        forms::showActive(l);
        return l;
    }

    platform::devices::SimulatedDevices *dispositivos = nullptr;
};

} // namespace

// Of the five movements just number 3 is an entry of the 7th; number 1 is a day early and number 5
// a day late.
TEST_F(Listas, TheListOpensOnTodaysEntries)
{
    FrmConCadMovCaixa &l = lista("E");
    EXPECT_EQ(l.Caption(), "Entrada de Movimento no Caixa ");
    // Option 0 is both kinds, 1 the entries, 2 the withdrawals.
    EXPECT_TRUE(l.optConsultar[1]->Value());
    EXPECT_TRUE(l.cmdNovo->Enabled());
    EXPECT_EQ(l.txtDataDe->Text(), "07/03/2024");
    EXPECT_EQ(l.txtDataAte->Text(), "07/03/2024");
    QStringList caixas;
    for (int i = 0; i < l.cboCaixa->ListCount(); ++i)
        caixas << l.cboCaixa->List(i);
    EXPECT_EQ(caixas, (QStringList{"Todos", "1", "2"}));
    // No amount: shown empty, counted 0.
    EXPECT_EQ(linhas(l), (QStringList{"3|07/03/2024|10:15|Entrada|ABERTURA DE CAIXA - Sem valor||Ana Lima"}));
    EXPECT_EQ(totais(l), "0,00 / 0,00");
}

// An empty kind opens as withdrawals; 30,50 and 0,10 give the total 30,60.
TEST_F(Listas, WithoutAKindTheListOpensOnTodaysWithdrawals)
{
    FrmConCadMovCaixa &l = lista("");
    EXPECT_EQ(l.Caption(), "Saída de Movimento no Caixa - 'Sangria' ");
    EXPECT_TRUE(l.optConsultar[2]->Value());
    // Without description only the type's name; a user no longer registered still listed.
    EXPECT_EQ(linhas(l), (QStringList{"2|07/03/2024|10:15|Saída|SAIDA|30,50|Ana Lima",
                                      "4|07/03/2024|10:15|Saída|SAIDA - Banco|0,10|"}));
    EXPECT_EQ(totais(l), "0,00 / 30,60");
}

// Changes the filters one after another on one open form, so each step starts from what the step
// before left in the boxes.
TEST_F(Listas, FiltersDatesAndTotals)
{
    FrmConCadMovCaixa &l = lista("E");
    // Every kind: entries and withdrawals together, the totals apart; no new movement.
    l.optConsultar[0]->setValue(true);
    EXPECT_FALSE(l.cmdNovo->Enabled());
    // Changing the kind empties the grid; the rows come back with cmdExibir.
    EXPECT_TRUE(linhas(l).isEmpty());
    // Both dates empty: every movement in key order.
    l.txtDataDe->setText("");
    l.txtDataAte->setText("");
    l.cmdExibir_Click();
    EXPECT_EQ(linhas(l).size(), 5);
    EXPECT_TRUE(linhas(l).first().startsWith("1|06/03/2024|10:15|Entrada|ABERTURA DE CAIXA - Troco|100,00|"));
    // Entries 100,00 + 7,00, with the Null amount counted as 0; withdrawals 30,50 + 0,10.
    EXPECT_EQ(totais(l), "107,00 / 30,60");
    // One register.
    l.cboCaixa->setListIndex(2);
    // The choice of a register shows the list again by itself, without cmdExibir: index 2 is
    // register 2, with movements 3 and 4.
    EXPECT_EQ(linhas(l).size(), 2);
    EXPECT_EQ(totais(l), "0,00 / 0,10");
    // One movement type, all registers.
    l.cboCaixa->setListIndex(0);
    l.txtProcura1->setText("SAIDA");
    l.cmdBusca1_Click();
    EXPECT_EQ(l.txtCodigo1->Text(), "2");
    l.cmdExibir_Click();
    EXPECT_EQ(linhas(l).size(), 2);
    EXPECT_EQ(totais(l), "0,00 / 30,60");
    // A range of days, the last one whole.
    l.txtDataDe->setText("06/03/2024");
    l.txtDataAte->setText("07/03/2024");
    l.txtProcura1->setText("");
    // Emptying the name also drops the code found before, and with it the filter by type.
    EXPECT_EQ(l.txtCodigo1->Text(), "");
    l.cmdExibir_Click();
    // Movements 1 to 4; the one of the 8th falls outside.
    EXPECT_EQ(linhas(l).size(), 4);
    EXPECT_EQ(totais(l), "100,00 / 30,60");
    // One date missing.
    l.txtDataAte->setText("");
    boxes.answer(forms::vbOK, "Falta preencher um dos Campo Data");
    l.cmdExibir_Click();
    EXPECT_TRUE(linhas(l).isEmpty());
    // After a refusal both totals are blank, not 0,00, so they cannot be taken for a result.
    EXPECT_EQ(totais(l), " / ");
    // A day the database refuses.
    l.txtDataAte->setText("45/45/2024");
    boxes.answer(forms::vbOK, "Erro ao gravar a Comanda ");
    l.cmdExibir_Click();
    EXPECT_EQ(totais(l), " / ");
}

// A new movement started from the list takes over its kind and its register; F10 opens the drawer
// from the list itself.
TEST_F(Listas, NewMovementAndF10)
{
    gModoAbrirGaveta = "MAB";
    FrmConCadMovCaixa &l = lista("S");
    l.cboCaixa->setListIndex(1);
    EXPECT_TRUE(l.cmdNovo->Enabled());
    forms::click(l.cmdNovo);
    FrmCadMovCaixa &m = forms::Default<FrmCadMovCaixa>();
    ASSERT_TRUE(m.Visible());
    EXPECT_EQ(m.TipoMovimento, "S");
    EXPECT_EQ(m.Tipo(), "N");
    EXPECT_EQ(m.Caixa, 1);
    EXPECT_EQ(m.cboCaixa->Text(), "1");
    m.Unload();
    int f10 = forms::vbKeyF1 + 9;
    l.raiseKeyUp(f10, 0);
    EXPECT_EQ(dispositivos->portOutput.value("LPT1"), QByteArray("\x1b\x76\x8c\r\n", 5));
}

// Goes through the form's two modes. A new row leaves the form open and emptied for the next one,
// an edit closes it once confirmed.
TEST_F(Listas, TheParametersRegistryThroughItsLookup)
{
    FrmCons c;
    c.setConsultaQEL("PesqParametroCaixa");
    forms::activate(&c);
    FrmParametroCaixa &p = forms::Default<FrmParametroCaixa>();
    // New: empty, the key typed or numbered.
    forms::click(c.Toolbar1->widgetForAction(c.Toolbar1->Buttons(1)));
    ASSERT_TRUE(p.Visible());
    EXPECT_EQ(p.Caption(), "Nova Categoria de Vendas");
    EXPECT_TRUE(p.TbCodigo->Enabled());
    EXPECT_FALSE(p.cmdExcluir->Visible());
    EXPECT_EQ(p.TBNome->Text(), "");
    boxes.answer(forms::vbOK, "é de preenchimento obrigatório!!!");
    forms::click(p.cmdSalvar);
    p.TBNome->setText("ENTREGA MERCADORIA");
    // The first save stops at the missing description, this one at the missing Ativo; the two
    // texts are told apart below.
    boxes.answer(forms::vbOK, "é de preenchimento obrigatório!!!");
    forms::click(p.cmdSalvar);
    EXPECT_TRUE(boxes.texts().at(0).startsWith(QString("A Descrição do Parâmetro"), Qt::CaseInsensitive));
    EXPECT_TRUE(boxes.texts().at(1).startsWith(QString("Ativo"), Qt::CaseInsensitive));
    EXPECT_EQ(valor("Select Count(*) From ParametroCaixa").toLong(), 0);
    p.Text2->setText("S");
    forms::click(p.cmdSalvar);
    // The key box was left empty, so the row was numbered, 1 in an empty table.
    EXPECT_EQ(valor("Select idCaixa || NomePar || Ativo From ParametroCaixa").text(), "1ENTREGA MERCADORIAS");
    EXPECT_TRUE(p.isLoaded());
    EXPECT_EQ(p.Tipo(), "NS");
    EXPECT_EQ(p.TBNome->Text(), "");
    p.TbCodigo->setText("7");
    p.TBNome->setText("BALANCA");
    p.Text1->setText("COM2");
    p.Text2->setText("N");
    forms::click(p.cmdSalvar);
    p.Unload();

    // Closed and opened again so that the grid is filled with the two rows just written.
    c.Unload();

    // Edit: the chosen row, its key locked; No keeps it, Yes writes and closes.
    c.setConsultaQEL("PesqParametroCaixa");
    forms::activate(&c);
    ASSERT_EQ(c.grd->rowCount(), 2);
    // Counted from 0, so this is the second row, key 7.
    c.grd->setCurrentCell(1, 1);
    QTest::mouseClick(c.grd->viewport(), Qt::LeftButton, Qt::NoModifier,
                      c.grd->visualItemRect(c.grd->item(1, 1)).center());
    forms::click(c.Toolbar1->widgetForAction(c.Toolbar1->Buttons(3)));
    ASSERT_TRUE(p.Visible());
    EXPECT_EQ(p.Caption(), "Edita Categoria de Vendas");
    EXPECT_EQ(p.Key(0), "7");
    EXPECT_EQ(p.TBNome->Text(), "BALANCA");
    EXPECT_EQ(p.Text1->Text(), "COM2");
    EXPECT_FALSE(p.TbCodigo->Enabled());
    p.Text1->setText("COM3");
    // The row is read back after this No: it still has COM2, though COM3 was typed.
    boxes.answer(forms::vbNo, "Você deseja realmente fazer esta ALTERAÇÃO");
    forms::click(p.cmdSalvar);
    EXPECT_TRUE(p.isLoaded());
    EXPECT_EQ(valor("Select Cofiguracao From ParametroCaixa Where idCaixa = 7").text(), "COM2");
    // Enter in the description moves on instead of saving.
    p.TBNome->SetFocus();
    forms::press(Qt::Key_Return);
    EXPECT_TRUE(p.isLoaded());
    EXPECT_EQ(p.Tipo(), "E");
    boxes.answer(forms::vbYes, "Você deseja realmente fazer esta ALTERAÇÃO");
    forms::click(p.cmdSalvar);
    EXPECT_FALSE(p.isLoaded());
    EXPECT_EQ(p.Tipo(), "ES");
    EXPECT_EQ(valor("Select Cofiguracao From ParametroCaixa Where idCaixa = 7").text(), "COM3");
    c.Unload();
}

// Cash entries and withdrawals through the movement form, from the main
// window's routine, on the delivered database: rows, balance, voucher,
// drawer, refusals, failures at each statement.
#include "common/Globals.h"
#include "common/LmMisc.h"
#include "database/testing/FreshDatabase.h"
#include "main/access/FrmUsuario.h"
#include "main/cash/FrmCadMovCaixa.h"
#include "main/cash/ImpressoraFiscal_Caixa.h"
#include "main/cash/tests/Trabalhador.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/shell/FrmMDI.h"
#include "main/shell/Telas.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/testing/LostConnection.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/forms/testing/ErrorOf.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using platform::vb::Decimal;

namespace {

// An amount typed key by key (the box's filter lets only digits, the sign
// and the decimal comma in) and left, or pasted over the box and saved.
struct CasoValor {
    const char *tipo;
    QString digitado;
    bool colado;
    QString fica; // the box's text when the save is clicked
};

const QByteArray kGaveta("\x1b\x76\x8c\r\n", 5); // the MAB drawer's bytes

// Opens the cash movement form on a database prepared with two registers, saves, and checks rows,
// voucher bytes and message boxes. Register 1 holds 149,99, and the limits tested on it follow
// from that figure. form gives the one default instance, reused from opening to opening, so a test
// that leaves it open unloads it before opening it anew. Clock and devices are simulated, and
// TearDown puts the real ones back.
class MovimentoCaixa : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        servicos = &platform::os::useSimulatedServices();
        servicos->current = QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9));
        dispositivos = &platform::devices::useSimulatedDevices();
        gCaixa = 1;
        gUsuario = "ANA";
        RegistraTelas();
        vENDAS::ConfiguraConsultas();
        executa("Delete From Geral");
        // Register 1: a period opened the day before at 08:30; register 2: today.
        executa("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, '03/07/2024', '03/06/2024 08:30:00')");
        executa("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (2, 2, '03/07/2024', '03/07/2024 07:00:00')");
        // Three registers for the owner but rows in Geral for 1 and 2 alone, which leaves register
        // 3 as one that can be chosen but not saved to. GerenteMovimenta N means no supervisor is
        // asked for.
        executa("Insert Into CliDono (IDCLIENTE, Cliente, QuantCaixa, GerenteMovimenta) Values (1, 'Loja', 3, 'N')");
        executa("Delete From TipoMovimento");
        executa("Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (1, 'ABERTURA DE CAIXA')");
        executa("Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (2, 'SAIDA')");
        executa("Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (3, 'PAGAMENTO FORNECEDOR')");
        // Balance of register 1: 50,00 left by its last closing, 100,00 in and
        // 0,01 out in the open period, an older closed row and another
        // register's row that do not count.
        executa("Insert Into CaixaFechamento (idFechamento, Caixa, idCaixa, cxSaldoAtual) Values (1, 1, 1, 50)");
        // 50,00 + 100,00 - 0,01 = 149,99, the balance of register 1 as the form first shows it.
        caixa(1, "E", "A", "03/06/2024 09:00:00", "100");
        caixa(1, "S", "A", "03/06/2024 10:00:00", "0.01");
        caixa(1, "E", "F", "03/05/2024 10:00:00", "70");
        caixa(2, "E", "A", "03/07/2024 08:00:00", "30");
        // The voucher goes straight to the printer port, the drawer too.
        gSemImpressora = "S";
        gImprWindows = "N";
        gImprimeNada = "N";
        gImprBematech28 = "N";
        gPortaImpressora = "LPT1";
        gModoAbrirGaveta = "MAB";
        gLinhasAposImprim = 8;
        gUsaImpressoraFiscal = "N";
        gModeloImpressora.clear();
        gImprimeViaCozinha = "N";
    }
    void TearDown() override
    {
        // Taken off first: a test stopped by a failed ASSERT may leave it set, and it would then
        // strike the statements of the cleaning up.
        gConexao.setFaultHook(nullptr);
        for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas())
            if (*i.global && (*i.global)->isLoaded())
                (*i.global)->Unload();
        forms::Default<FrmCadMovCaixa>().Unload();
        gSemImpressora.clear();
        gModoAbrirGaveta.clear();
        gUsaImpressoraFiscal = "N";
        gModeloImpressora.clear();
        gCaixa = 0;
        gUsuario.clear();
        platform::devices::useRealDevices();
        platform::os::useRealServices();
        FormTest::TearDown();
    }
    static void executa(const QString &sql) { gConexao.Execute(sql); }
    static vb::Variant valor(const QString &sql) { return data::Recordset(gConexao, sql).value(0); }
    static qint64 conta(const QString &tabela) { return valor("Select Count(*) From " + tabela).toLong(); }
    // These rows carry no idMovimento, which is how the tests tell them from the cash rows a save
    // writes. periodo goes into DataFechamento; valor is SQL text and so takes a decimal point.
    static void caixa(int registro, const QString &tipo, const QString &status, const QString &periodo,
                      const QString &valor)
    {
        executa("Insert Into Caixa (idCaixa, Caixa, TipoMovimento, Status, DataFechamento, ValorCobrado) Values (0, " +
                QString::number(registro) + ", '" + tipo + "', '" + status + "', '" + periodo + "', " + valor + ")");
    }
    // What a save may leave behind.
    static QString estado()
    {
        // Movements, cash rows, payment lines. SetUp leaves "0 4 0", and one save from the form
        // makes it "1 5 1".
        return QString("%1 %2 %3").arg(conta("MovimentoCaixa")).arg(conta("Caixa")).arg(conta("CaixaPagDet"));
    }
    FrmCadMovCaixa &form() { return forms::Default<FrmCadMovCaixa>(); }
    // The main window's routine, as its menu items call it.
    void abre(const QString &tipo, const QString &flag) { forms::Default<FrmMDI>().MovimentaCaixa(tipo, flag); }
    // Typed key by key through the form's key filter and left, or pasted
    // over the box (the save then leaves it).
    void poe(const struct CasoValor &c)
    {
        forms::TextBox *caixa = form().txtValor;
        caixa->SetFocus();
        caixa->setText(c.colado ? c.digitado : QString());
        if (c.colado)
            return;
        // keyClicks sends key events, so the filter sees them one by one; setText would go round
        // it.
        QTest::keyClicks(caixa, c.digitado);
        // Leaving the box is what formats the amount, 0 into 0,00 for one.
        caixa->raiseLostFocus();
    }
    // The amount typed and the focus moved on, as the operator does.
    void digita(const QString &valor)
    {
        form().txtValor->setText(valor);
        form().txtValor->raiseLostFocus();
    }
    QByteArray porta() const { return dispositivos->portOutput.value("LPT1"); }
    // The voucher's lines as the port receives them.
    static QByteArray comprovante(const QStringList &linhas)
    {
        QByteArray b;
        for (const QString &l : linhas)
            b += l.toLatin1() + " \r\n"; // the port writer ends each line with a blank
        return b;
    }

    platform::os::SimulatedServices *servicos = nullptr;
    platform::devices::SimulatedDevices *dispositivos = nullptr;
};

} // namespace

// Follows one withdrawal through the screen, the three tables and the printer port. With the flag
// S the form opens with its movement type already chosen, here SAIDA.
TEST_F(MovimentoCaixa, AWithdrawalFromTheMenuWritesItsRowsPrintsTheVoucherAndOpensTheDrawer)
{
    abre("S", "S");
    FrmCadMovCaixa &f = form();
    ASSERT_TRUE(f.Visible());
    EXPECT_EQ(f.Caption(), "Nova Saída de Movimento no Caixa");
    EXPECT_EQ(f.lblES->Caption(), "Saída");
    EXPECT_EQ(f.lblES->BackColor(), 65280);
    EXPECT_FALSE(f.cboCaixa->Enabled());
    EXPECT_EQ(f.cboCaixa->Text(), "1");
    EXPECT_EQ(f.txtCodigo1->Text(), "2");
    EXPECT_EQ(f.txtProcura1->Text(), "SAIDA");
    EXPECT_TRUE(f.cmdSair->Visible());
    EXPECT_EQ(f.txtDataAbertura->Text(), "06/03/2024 08:30:00");
    EXPECT_EQ(f.txtDataOperacao->Text(), "07/03/2024 00:00:00");
    EXPECT_EQ(f.lblSaldo->Caption(), "149,99");
    EXPECT_EQ(f.DescricaoMovimento, "");
    f.txtDescricao->setText("Deposito d'agua");
    // Exactly the balance passes.
    digita("149,99");
    EXPECT_EQ(f.txtValor->Text(), "149,99");
    forms::click(f.cmdSalvar);
    EXPECT_FALSE(f.isLoaded());
    // The form is unloaded, yet its Tipo can still be read: N has become NS once the row is saved.
    EXPECT_EQ(f.Tipo(), "NS");

    data::Recordset m(gConexao, "Select * From MovimentoCaixa");
    ASSERT_EQ(m.RecordCount(), 1);
    EXPECT_EQ(m("Caixa").toLong(), 1);
    EXPECT_EQ(m("DataAbertura").toDateTime().date(), QDate(2024, 3, 6));
    // The form writes the trading date here and the opening day into the cash row; the postings
    // without a form, in ImpressoraFiscal, do it the other way round.
    EXPECT_EQ(m("DataOperacao").toDateTime().date(), QDate(2024, 3, 7));
    EXPECT_EQ(m("HoraOperacao").text(), "14:05");
    EXPECT_EQ(m("TipoMovimento").text(), "S");
    EXPECT_EQ(m("IdTipoMov").toLong(), 2);
    EXPECT_EQ(m("Descricao").text(), "Deposito d'agua");
    EXPECT_EQ(m("Valor").toDecimal(), Decimal::fromUnits(14999, 2));
    EXPECT_EQ(m("UsuCodigo").text(), "ANA");
    // Without a supervisor the operator stands for one.
    EXPECT_EQ(m("USUCODIGOGerente").text(), "ANA");
    EXPECT_EQ(m("ServAtualizado").text(), "N");

    // The join ties the three rows together, so one record proves that the cash row names the
    // movement and the line names the cash row.
    data::Recordset c(gConexao, "Select C.*, D.IdTipoMov, D.ValorPagto, D.TipoPagamento, D.idCaixa DetCaixa "
                                "From Caixa C Join CaixaPagDet D On D.idCaixa = C.idCaixa Where C.idMovimento = " +
                                    m("idMovimento").text());
    ASSERT_EQ(c.RecordCount(), 1);
    const QDateTime abertura(QDate(2024, 3, 6), QTime(8, 30));
    EXPECT_EQ(c("DataOperacao").toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    EXPECT_EQ(c("DataFechamento").toDateTime(), abertura);
    // HorasOperacao and DataPrevisao hold the instant the period opened as well, not the clock's
    // 14:05:09.
    EXPECT_EQ(c("HorasOperacao").toDateTime(), abertura);
    EXPECT_EQ(c("DataPrevisao").toDateTime(), abertura);
    EXPECT_EQ(c("TipoMovimento").text(), "S");
    EXPECT_EQ(c("Status").text(), "A");
    EXPECT_EQ(c("ValorCobrado").toDecimal(), Decimal::fromUnits(14999, 2));
    EXPECT_EQ(c("Caixa").toLong(), 1);
    EXPECT_EQ(c("UsuCodigo").text(), "ANA");
    EXPECT_EQ(c("ServAtualizado").text(), "N");
    EXPECT_EQ(c("IdTipoMov").toLong(), 2);
    EXPECT_EQ(c("ValorPagto").toDecimal(), Decimal::fromUnits(14999, 2));
    EXPECT_TRUE(c("TipoPagamento").isNull());
    EXPECT_EQ(c("DetCaixa").toLong(), valor("Select Max(idCaixa) From Caixa").toLong());

    // Line by line what the printer gets. The name after Supervisor(a) is empty because none was
    // asked for, though USUCODIGOGerente in the row holds the operator.
    QStringList linhas = {"",
                          "Sangria Caixa - Supervisor(a) :",
                          "Operador(a)   : ANA",
                          "Numero Caixa  : 1",
                          QString(40, '-'),
                          "Data Caixa    : 06/03/2024",
                          "Horas         : 14:05",
                          QString(40, '-'),
                          "Movimento     : SAIDA",
                          "Descricao     : Deposito d'agua",
                          "Valor Sangria : 149,99"};
    for (int i = 0; i < 9; ++i)
        linhas << "";
    // The whole port output is compared, so the order counts too: first the voucher, then the
    // drawer.
    EXPECT_EQ(QString::fromLatin1(porta()), QString::fromLatin1(comprovante(linhas) + kGaveta));
    EXPECT_TRUE(boxes.boxes().empty());
}

// Takes the registers away in three ways and opens both kinds of movement. The form has to come up
// all the same, with no register to choose and saving disabled, and name the screen where the gap
// is filled.
TEST_F(MovimentoCaixa, WithoutARegisterTheEntryAndTheWithdrawalSayWhatIsMissingAndWhereToSetIt)
{
    const QString semEmpresa = "Nenhum caixa cadastrado: a empresa usuária do sistema ainda não foi cadastrada.\r\n"
                               "Cadastre a empresa em Administração > Indentificação do Cliente; ela começa com um caixa.";
    const QString semQuantidade =
        "Nenhum caixa cadastrado: a quantidade de caixas da empresa está em branco.\r\n"
        "Informe a quantidade em Administração > Configuração por Cliente, \"Quantidade de Caixas\".";
    const struct {
        const char *sql;
        const QString &texto;
    } casos[] = {{"Delete From CliDono", semEmpresa},
                 {"Update CliDono Set QuantCaixa = Null", semQuantidade},
                 {"Update CliDono Set QuantCaixa = 0", semQuantidade}};
    for (const auto &c : casos)
        for (const char *tipo : {"E", "S"}) {
            SCOPED_TRACE(std::string(c.sql) + " " + tipo);
            // Each round spoils the owner's row, by deleting or blanking it. Update Or Insert with
            // Matching restores it in either state before the next.
            executa("Update Or Insert Into CliDono (IDCLIENTE, Cliente, QuantCaixa, GerenteMovimenta) "
                    "Values (1, 'Loja', 3, 'N') Matching (IDCLIENTE)");
            executa(c.sql);
            const size_t antes = boxes.boxes().size();
            boxes.answer(forms::vbOK, c.texto);
            abre(tipo, "S");
            FrmCadMovCaixa &f = form();
            ASSERT_EQ(boxes.boxes().size(), antes + 1);
            EXPECT_EQ(boxes.boxes().back().text, c.texto);
            EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
            EXPECT_TRUE(f.Visible());
            EXPECT_EQ(f.cboCaixa->ListCount(), 0);
            EXPECT_FALSE(f.cmdSalvar->Enabled());
            EXPECT_EQ(estado(), "0 4 0");
            f.Unload();
        }
}

// The limit lies between 149,99 and 150,00, and it is checked at the save. If the register's row
// has gone by then, even 1,00 is refused with the same words.
TEST_F(MovimentoCaixa, AWithdrawalOfOneCentMoreThanTheBalanceIsRefused)
{
    const struct {
        QString valor;
        bool semRegistro; // the register's row is gone by the time of saving
        bool grava;
    } casos[] = {{"150,00", false, false}, {"1,00", true, false}, {"149,99", false, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        abre("S", "S");
        digita(c.valor);
        executa("Delete From Geral Where Caixa = 9");
        // The row is put out of reach rather than deleted, so it can be given back after the click
        // for the next case.
        if (c.semRegistro)
            executa("Update Geral Set Caixa = 9 Where Caixa = 1");
        const QString antes = estado();
        if (!c.grava)
            boxes.answer(forms::vbOK, "Saldo insuficiente");
        forms::click(form().cmdSalvar);
        if (c.semRegistro)
            executa("Update Geral Set Caixa = 1 Where Caixa = 9");
        EXPECT_EQ(form().isLoaded(), !c.grava);
        EXPECT_EQ(estado() == antes, !c.grava);
        form().Unload();
    }
    EXPECT_EQ(porta().count(kGaveta), 1);
}

// An entry of 1.000.000,00 passes with 149,99 in the register, since the balance limits
// withdrawals alone.
TEST_F(MovimentoCaixa, AnEntryIsNeverComparedWithTheBalanceAndShowsItsPresetType)
{
    abre("E", "S");
    FrmCadMovCaixa &f = form();
    EXPECT_EQ(f.Caption(), "Nova Entrada de Movimento no Caixa");
    EXPECT_EQ(f.lblES->Caption(), "Entrada");
    EXPECT_EQ(f.lblES->BackColor(), 255);
    EXPECT_EQ(f.txtNome1->Text(), "ABERTURA DE CAIXA");
    EXPECT_FALSE(f.cmdSair->Visible());
    digita("1.000.000,00");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(valor("Select ValorCobrado From Caixa Where idMovimento Is Not Null").toDecimal(), Decimal(1000000));
    EXPECT_EQ(valor("Select TipoMovimento || IdTipoMov From MovimentoCaixa").text(), "E1");
    EXPECT_TRUE(porta().startsWith(QByteArray(" \r\nEntrada Caixa - Supervisor(a) : \r\n")));
    EXPECT_TRUE(porta().contains("Valor Entrada : 1.000.000,00 \r\n"));
    // The balance of the next opening counts it; over 100 million the font shrinks.
    abre("E", "N");
    EXPECT_EQ(form().lblSaldo->Caption(), "1.000.149,99");
    form().Unload();
    executa("Update CaixaFechamento Set cxSaldoAtual = 100000000");
    abre("E", "N");
    // 100.000.000,00 from the closing in place of 50,00, then + 100,00 - 0,01 + 1.000.000,00.
    EXPECT_EQ(form().lblSaldo->Caption(), "101.000.099,99");
}

// The built-in administrator is named as it logs in, on the screen and the
// slip; its cash row keeps the code the system keeps it under.
TEST_F(MovimentoCaixa, TheAdministratorIsNamedAsItLogsIn)
{
    // The rows keep the code -1 while screen and voucher say ADM, so the shown name must not be
    // used when the rows are written.
    gUsuario = "-1";
    abre("E", "S");
    FrmCadMovCaixa &f = form();
    EXPECT_EQ(f.txtNomeUsuario->Text(), "ADM");
    digita("10,00");
    forms::click(f.cmdSalvar);
    EXPECT_TRUE(porta().contains("Operador(a)   : ADM")) << porta().toStdString();
    EXPECT_EQ(valor("Select UsuCodigo From Caixa Where idMovimento Is Not Null").text(), "-1");
    EXPECT_EQ(valor("Select UsuCodigo From MovimentoCaixa").text(), "-1");
}

// 149,99 - 9,99 + 1,00 = 141,00. The second posting is made with N and so has no movement row, yet
// it counts: the balance is made up from the cash rows.
TEST_F(MovimentoCaixa, AnAutomaticPostingCountsInTheBalance)
{
    gConexao.BeginTrans();
    ImpressoraFiscal::LancaMovimentoCaixa("S", Decimal::fromUnits(999, 2), "Total Romaneio: 3", "ESTORNO VENDA C/DEBITO",
                                          "S");
    ImpressoraFiscal::LancaMovimentoCaixaConta("E", 1, "Doc2 :", "Financeiro", "N");
    gConexao.CommitTrans();
    abre("E", "N");
    EXPECT_EQ(form().lblSaldo->Caption(), "141,00");
}

// First the two fields the form wants before a save, in the order it asks for them; then the
// supervisor's login, without which the form does not stay open.
TEST_F(MovimentoCaixa, TerminalChecksAndTheSupervisorsAuthorisation)
{
    // No movement type and no amount are refused on the terminal.
    abre("E", "N");
    boxes.answer(forms::vbOK, "Movimento obrigatório");
    forms::click(form().cmdSalvar);
    form().txtProcura1->setText("PAGAMENTO");
    form().cmdBusca1_Click();
    EXPECT_EQ(form().txtCodigo1->Text(), "3");
    boxes.answer(forms::vbOK, "Valor obrigatório");
    forms::click(form().cmdSalvar);
    EXPECT_EQ(estado(), "0 4 0");
    form().Unload();

    // The owner asks for a supervisor: a manager is recorded, a cashier refused.
    executa("Update CliDono Set GerenteMovimenta = 'S'");
    executa("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (20, 'caixa')");
    executa("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (21, 'gerente')");
    for (const auto &[login, perfil] : {std::pair{"CAIXA1", 20}, std::pair{"GER", 21}})
        executa(QString("Insert Into CadUsuarios (UsuCodigo, UsuNome, UsuSenha, CodPerfil, UsuSituacao, UsuTentativas, "
                        "UsuDataInicio) Values ('%1', 'Nome', '%2', %3, 'A', 0, '05/10/2024')")
                    .arg(login, LmMisc::CodificaSenha("abc"))
                    .arg(perfil));
    // The login window is modal and holds abre up, so what is done in it has to be queued
    // beforehand. login is captured by value because the handler runs after this lambda has
    // returned.
    const auto autoriza = [this](const QString &login) {
        boxes.onModal<FrmUsuario>([login](FrmUsuario *d) {
            d->cbLogin->setText(login);
            if (d->ValidaUsuario()) {
                d->TbSenha->setText("abc");
                d->ValidaSenha();
            }
            // If the login has not closed the window by itself, it is closed here, so that the
            // modal call can end.
            if (d->isLoaded())
                d->Unload();
            return 1;
        });
    };
    autoriza("CAIXA1");
    boxes.answer(forms::vbOK, "Operador não autorizado");
    abre("S", "S");
    EXPECT_FALSE(form().isLoaded());
    autoriza("GER");
    abre("S", "S");
    ASSERT_TRUE(form().Visible());
    EXPECT_EQ(form().UsuarioGerente, "GER");
    digita("10,00");
    forms::click(form().cmdSalvar);
    EXPECT_EQ(valor("Select USUCODIGOGerente || '/' || UsuCodigo From MovimentoCaixa").text(), "GER/ANA");
    EXPECT_TRUE(porta().contains("Sangria Caixa - Supervisor(a) :GER \r\n"));
    // Closing the form forgets the supervisor.
    EXPECT_EQ(form().UsuarioGerente, "");
}

// Opens the form by its own fields, without the main window's routine. The fields have to be set
// before Show, which reads them.
TEST_F(MovimentoCaixa, FromTheListTheRegisterCanChangeAndNoVoucherIsPrinted)
{
    FrmCadMovCaixa &f = form();
    f.TipoMovimento = "S";
    f.setTipo("N");
    f.Caixa = 2;
    // Left empty, it lets the register be changed and keeps the voucher from being printed.
    f.UsadoTerminal.clear();
    f.Show();
    EXPECT_TRUE(f.cboCaixa->Enabled());
    EXPECT_EQ(f.cboCaixa->Text(), "2");
    EXPECT_EQ(f.lblSaldo->Caption(), "30,00");
    // Register 3 has no row: nothing can be saved there.
    f.cboCaixa->setListIndex(2);
    // The handler is called by hand after the index is set, so that the save button follows the
    // new register.
    f.cboCaixa_Click();
    EXPECT_FALSE(f.cmdSalvar->Enabled());
    f.cboCaixa->setListIndex(1);
    f.cboCaixa_Click();
    EXPECT_TRUE(f.cmdSalvar->Enabled());
    f.txtProcura1->setText("SAIDA");
    f.cmdBusca1_Click();
    digita("30,00");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(valor("Select Caixa From MovimentoCaixa").toLong(), 2);
    // Today at 07:00, the opening of register 2's period, where register 1 would give the day
    // before at 08:30.
    EXPECT_EQ(valor("Select DataFechamento From Caixa Where idMovimento Is Not Null").toDateTime(),
              QDateTime(QDate(2024, 3, 7), QTime(7, 0)));
    // The drawer only.
    EXPECT_EQ(porta(), kGaveta);
}

// The fiscal printer is asked before the rows are written: refused, the form stays with what was
// typed and the same click can be tried again.
TEST_F(MovimentoCaixa, AFiscalRefusalSavesNothingAndKeepsTheForm)
{
    gUsaImpressoraFiscal = "S";
    gModeloImpressora = "BemaFiscal1";
    // 0 makes the simulated printer refuse the call, 1 further down makes it accept.
    dispositivos->results["Bematech_FI_Sangria"] = 0;
    abre("S", "S");
    digita("10,00");
    boxes.acknowledgeOkBoxes();
    forms::click(form().cmdSalvar);
    EXPECT_TRUE(boxes.texts().contains("Operação não realizada, Entrar em contato com o técnico"));
    EXPECT_TRUE(form().Visible());
    EXPECT_EQ(estado(), "0 4 0");
    EXPECT_EQ(porta(), QByteArray());
    // Accepted: the printer's withdrawal, then the rows.
    dispositivos->results["Bematech_FI_Sangria"] = 1;
    forms::click(form().cmdSalvar);
    EXPECT_EQ(estado(), "1 5 1");
}

// What a movement takes: above 0 up to the most its columns hold, to the cent.
const QString kValorRecusado =
    "Valor inválido: o Valor deve ser um número maior que 0 e até 9.999.999.999,99. Nada foi gravado.";

// Runs each amount through typing or pasting and then the save. The refusal must leave the box's
// text alone, write nothing and reach no device.
TEST_F(MovimentoCaixa, ABadAmountIsRefusedBeforeAnythingAndTheFormKeepsIt)
{
    // Set up so that a withdrawal would call the fiscal printer; without it the empty call list at
    // the end would show nothing.
    gUsaImpressoraFiscal = "S";
    gModeloImpressora = "BemaFiscal1";
    const CasoValor casos[] = {
        {"E", "-", true, "-"},
        {"S", "-", true, "-"},
        {"E", "-", false, "-"},
        {"E", "1,2,3", true, "1,2,3"},
        {"S", "-5,00", true, "-5,00"},
        {"E", "-5,00", false, "-5,00"},
        {"E", "-0,01", true, "-0,01"},
        // An amount of nothing is no movement, an entry's or a withdrawal's.
        {"E", "0", false, "0,00"},
        {"E", "0,00", false, "0,00"},
        {"S", "0", false, "0,00"},
        {"S", "0,00", true, "0,00"},
        {"E", "0,004", true, "0,004"},
        // The keys past the cent are not taken: 0,00 is what is typed.
        {"E", "0,005", false, "0,00"},
        {"E", "", false, "0,00"},
        // Letters: the keys are not taken, a paste is kept as it came.
        {"E", "abc", false, "0,00"},
        {"E", "abc", true, "abc"},
        // Past the most, never made into another amount in the box.
        {"E", "10000000000", false, "10.000.000.000"},
        {"E", "10.000.000.000,00", true, "10.000.000.000,00"},
        {"E", "1.000.000.000.000,00", true, "1.000.000.000.000,00"},
        {"E", "1000000000000", false, "1.000.000.000.000"},
        {"E", "99.999.999.999.999,99", true, "99.999.999.999.999,99"},
    };
    for (const CasoValor &c : casos) {
        SCOPED_TRACE(QString("%1 '%2'%3").arg(c.tipo, c.digitado, c.colado ? " pasted" : "").toStdString());
        abre(c.tipo, "S");
        FrmCadMovCaixa &f = form();
        poe(c);
        // Checked before the click and again after it: a refused amount stays as it was, so that
        // it can be corrected.
        EXPECT_EQ(f.txtValor->Text(), c.fica);
        const qsizetype antes = boxes.texts().size();
        boxes.answer(forms::vbOK, kValorRecusado);
        forms::click(f.cmdSalvar);
        EXPECT_EQ(boxes.texts().mid(antes), QStringList{kValorRecusado});
        ASSERT_TRUE(f.Visible());
        EXPECT_EQ(f.txtValor->Text(), c.fica);
        EXPECT_EQ(estado(), "0 4 0");
        f.Unload();
    }
    // Typed past what the box holds: the key is refused in words, and the
    // amount the box keeps, past the most, is refused at the save.
    abre("E", "S");
    const QString kDemais = QStringLiteral("Numero de caracteres digitado excede o permitido!");
    const qsizetype antes = boxes.texts().size();
    // Queued in the order they come up: the first while the keys are typed, the second at the
    // save.
    boxes.answer(forms::vbOK, kDemais);
    boxes.answer(forms::vbOK, kValorRecusado);
    // Fourteen nines are typed and thirteen stay. The fica of this case is left empty because poe
    // does not read it.
    poe({"E", "99999999999999", false, ""});
    EXPECT_EQ(form().txtValor->Text(), "9.999.999.999.999");
    forms::click(form().cmdSalvar);
    EXPECT_EQ(boxes.texts().mid(antes), (QStringList{kDemais, kValorRecusado}));
    EXPECT_EQ(estado(), "0 4 0");
    form().Unload();
    EXPECT_TRUE(dispositivos->callsOf("BEMAFI32").empty());
    EXPECT_EQ(porta(), QByteArray());
}

// The cent the box shows is the cent written: the movement, its cash row and
// its payment line; up to the most of an entry.
TEST_F(MovimentoCaixa, AnAmountIsWrittenAsTheBoxShowsItUpToTheMost)
{
    // 0,005 shows the two ways in: pasted it is rounded to 0,01 and saved, while typed its last
    // key is dropped, leaving the 0,00 refused in the test above. 0,004 is refused there even when
    // pasted.
    const struct {
        CasoValor caso;
        Decimal guardado;
    } casos[] = {
        {{"E", "0,005", true, "0,005"}, Decimal::fromUnits(1, 2)},
        {{"S", "0,01", false, "0,01"}, Decimal::fromUnits(1, 2)},
        {{"E", "9999999999,99", false, "9.999.999.999,99"}, Decimal::fromUnits(999999999999, 2)},
        {{"E", "9.999.999.999,99", true, "9.999.999.999,99"}, Decimal::fromUnits(999999999999, 2)},
    };
    for (const auto &[c, guardado] : casos) {
        SCOPED_TRACE(QString("%1 '%2'%3").arg(c.tipo, c.digitado, c.colado ? " pasted" : "").toStdString());
        // Takes back the case before, lines first, so the balance is 149,99 again and the queries
        // below meet one row.
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa Where idMovimento Is Not Null");
        executa("Delete From MovimentoCaixa");
        abre(c.tipo, "S");
        FrmCadMovCaixa &f = form();
        poe(c);
        EXPECT_EQ(f.txtValor->Text(), c.fica);
        forms::click(f.cmdSalvar);
        EXPECT_FALSE(f.isLoaded()) << boxes.texts().join("|").toStdString();
        // The voucher tells the amount written.
        EXPECT_TRUE(porta().contains((c.tipo == QString("E") ? "Valor Entrada : " : "Valor Sangria : ") +
                                     vb::formatNumber(guardado, "#,###,###,##0.00").toLatin1() + " \r\n"))
            << porta().toStdString();
        // Three columns in three tables carry the amount; a rounding made for one of them alone
        // would show up here.
        EXPECT_EQ(valor("Select Valor From MovimentoCaixa").toDecimal(), guardado);
        EXPECT_EQ(valor("Select C.ValorCobrado From Caixa C Where C.idMovimento Is Not Null").toDecimal(), guardado);
        EXPECT_EQ(valor("Select ValorPagto From CaixaPagDet").toDecimal(), guardado);
        EXPECT_EQ(estado(), "1 5 1");
    }
}

// The balance is worked out anew at the save, ahead of the printer. In the other order the fiscal
// printer would have recorded a withdrawal that the cash then refuses.
TEST_F(MovimentoCaixa, AWithdrawalRefusedAtTheSaveSendsNothingToTheFiscalPrinter)
{
    gUsaImpressoraFiscal = "S";
    gModeloImpressora = "BemaFiscal1";
    abre("S", "S");
    EXPECT_EQ(form().lblSaldo->Caption(), "149,99");
    digita("100,00");
    // Another terminal takes 60,00 out of the register meanwhile.
    caixa(1, "S", "A", "03/07/2024 11:00:00", "60");
    boxes.answer(forms::vbOK, "Saldo insuficiente");
    forms::click(form().cmdSalvar);
    EXPECT_TRUE(dispositivos->callsOf("BEMAFI32").empty());
    EXPECT_EQ(estado(), "0 5 0");
    ASSERT_TRUE(form().Visible());
    // 149,99 - 60,00 = 89,99: the refusal also brings the shown balance up to date, and exactly
    // that much passes next.
    EXPECT_EQ(form().lblSaldo->Caption(), "89,99");
    // Within the balance: the printer's withdrawal once, then the rows.
    digita("89,99");
    forms::click(form().cmdSalvar);
    // Other functions of the printer library may be called as well, so the withdrawals are counted
    // by name.
    int sangrias = 0;
    for (const auto &chamada : dispositivos->callsOf("BEMAFI32"))
        sangrias += chamada.function == "Bematech_FI_Sangria";
    EXPECT_EQ(sangrias, 1);
    EXPECT_EQ(estado(), "1 6 1");
}

// Fails the save at the first execute, the second and the commit. In each case the transaction is
// closed, the counts are back to the start and nothing has gone to the port, so voucher and drawer
// wait for the commit.
TEST_F(MovimentoCaixa, AFailureAtEachStatementWritesNothingAndOpensNoDrawer)
{
    boxes.acknowledgeOkBoxes();
    for (const auto &[operacao, n] : {std::pair{"execute", 1}, std::pair{"execute", 2}, std::pair{"commit", 1}}) {
        SCOPED_TRACE(QString("%1 %2").arg(operacao).arg(n).toStdString());
        abre("S", "S");
        digita("10,00");
        // vezes lives in the hook itself and starts at 0 for each case; with execute and 2 the
        // first statement passes and the second throws.
        gConexao.setFaultHook([operacao, n, vezes = 0](const QString &op) mutable {
            if (op == operacao && ++vezes == n)
                throw vb::Error(vb::err::GenericDatabase, "falha");
        });
        forms::click(form().cmdSalvar);
        gConexao.setFaultHook(nullptr);
        // A failed save closes the form, unlike a refused amount, which keeps it open.
        EXPECT_FALSE(form().isLoaded());
        EXPECT_EQ(estado(), "0 4 0");
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(porta(), QByteArray());
    }
    // The posting's own failures say so; the movement's insert is reported by the binding.
    EXPECT_EQ(boxes.texts().count("Erro ao gravar o Movimento no  Caixa "), 2);
    EXPECT_EQ(boxes.texts().count("Inclusão no SQL não foi procedida!"), 1);
}

// The entry and the withdrawal cut by a lost connection at their commit
// (nothing written), with the commit's answer lost and just after the commit
// (written): one box says from the movement's own row whether it is stored;
// stored, the drawer opens as after any save.
TEST_F(MovimentoCaixa, AMovementCutByALostConnectionAtItsCommitIsToldAsStored)
{
    using data::testing::CommitCut;
    const QString volta = QStringLiteral("A conexão com o banco de dados caiu e foi restabelecida. ");
    const struct {
        const char *tipo;
        CommitCut corte;
        // Whether the movement is in the database after the cut: just NotSent loses it. With
        // AnswerLost the commit has worked although its answer did not arrive, so the error alone
        // cannot decide what the operator is told.
        bool grava;
        const char *dito;
    } casos[] = {
        {"E", CommitCut::NotSent, false, "Não foi gravado: a entrada de R$ 10,00 no Caixa 1 (movimento %1)."},
        {"E", CommitCut::AnswerLost, true, "Foi gravado: a entrada de R$ 10,00 no Caixa 1 (movimento %1)."},
        {"E", CommitCut::JustAfter, true, "Foi gravado: a entrada de R$ 10,00 no Caixa 1 (movimento %1)."},
        {"S", CommitCut::NotSent, false, "Não foi gravado: a saída (sangria) de R$ 10,00 do Caixa 1 (movimento %1)."},
        {"S", CommitCut::AnswerLost, true, "Foi gravado: a saída (sangria) de R$ 10,00 do Caixa 1 (movimento %1)."},
        {"S", CommitCut::JustAfter, true, "Foi gravado: a saída (sangria) de R$ 10,00 do Caixa 1 (movimento %1)."},
    };
    boxes.acknowledgeOkBoxes();
    for (const auto &c : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(c.tipo).arg(int(c.corte)).toStdString());
        // An empty table gives the next movement number 1 again, the number expected in the text.
        executa("Delete From MovimentoCaixa");
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa Where idMovimento Is Not Null");
        // Emptied so that the ending of the output belongs to this case and not to an earlier one.
        dispositivos->portOutput.clear();
        const QString antes = estado();
        abre(c.tipo, "S");
        digita("10,00");
        const qsizetype vistas = boxes.texts().size();
        bool cortou = false;
        {
            // The cut lives in this block: it is gone before the checks query the connection
            // again, and so its result is copied into cortou inside.
            data::testing::CutAtCommit corte(gConexao, c.corte);
            forms::click(form().cmdSalvar);
            cortou = corte.cut();
        }
        ASSERT_TRUE(cortou);
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(estado() != antes, c.grava) << estado().toStdString();
        const QStringList ditas = boxes.texts().mid(vistas);
        EXPECT_EQ(ditas, QStringList{volta + QString(c.dito).arg(1)});
        EXPECT_EQ(porta().endsWith(kGaveta), c.grava);
        EXPECT_FALSE(form().isLoaded());
    }
}

// Stops the save between its first and second insert, and shows from the list of inserts that the
// movement had been written by then.
TEST_F(MovimentoCaixa, AFailedCashRowInsertUndoesTheMovementAndOpensNoDrawer)
{
    // The cash row goes in through a statement read back with Returning: the
    // failure is made on that statement itself, as the engine would refuse it.
    boxes.acknowledgeOkBoxes();
    abre("S", "S");
    digita("10,00");
    QStringList feitos;
    gConexao.setStatementFaultHook([&](const QString &sql) {
        // Runs of blanks and line breaks become single blanks, so the words can be counted
        // whatever the layout of the SQL.
        const QString comando = sql.simplified();
        // The third word of an insert is its table: insert into caixa gives caixa.
        if (comando.startsWith("insert", Qt::CaseInsensitive))
            feitos << comando.section(' ', 2, 2).toLower();
        // The blank and bracket keep caixapagdet, which begins with the same letters, from
        // matching.
        if (comando.startsWith("insert into caixa (", Qt::CaseInsensitive))
            throw vb::Error(vb::err::GenericDatabase, "falha");
    });
    forms::click(form().cmdSalvar);
    // Taken off before feitos goes out of scope, since the hook holds it by reference.
    gConexao.setStatementFaultHook(nullptr);
    // The movement was written first, and went with the transaction.
    EXPECT_EQ(feitos, (QStringList{"movimentocaixa", "caixa"}));
    EXPECT_EQ(estado(), "0 4 0");
    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(porta(), QByteArray());
    EXPECT_EQ(boxes.texts().count("Erro ao gravar o Movimento no  Caixa "), 1);
    EXPECT_FALSE(form().isLoaded());
}

// Saves 10,00, edits it to 12,50, then closes the row and tries 20,00. An edit has to carry the
// amount into the movement, its cash row and its line together.
TEST_F(MovimentoCaixa, AnEditedMovementChangesItsOwnCashRowUnlessItsPeriodClosed)
{
    abre("S", "S");
    digita("10,00");
    forms::click(form().cmdSalvar);
    const QString chave = valor("Select idMovimento From MovimentoCaixa").text();
    // novo is the new amount; depois is part of a second box expected after the confirmation,
    // empty if there is none.
    const auto edita = [&](const QString &novo, const QString &depois) {
        FrmCadMovCaixa &f = form();
        f.TipoMovimento = "S";
        f.setTipo("E");
        f.setKeys(0);
        // The key tells the form which movement to load, so it is set before Show.
        f.setKey(0, chave);
        f.UsadoTerminal.clear();
        f.Show();
        EXPECT_EQ(f.Caption(), "Edita Saída de Movimento no Caixa");
        EXPECT_EQ(f.txtNome1->Text(), "SAIDA");
        EXPECT_FALSE(f.cmdSalvar->Enabled());
        f.cboCaixa_Click();
        digita(novo);
        // The answers are queued in the order of the boxes: the confirmation, then the refusal.
        boxes.answer(forms::vbYes, "Você deseja realmente fazer esta ALTERAÇÃO");
        if (!depois.isEmpty())
            boxes.answer(forms::vbOK, depois);
        forms::click(f.cmdSalvar);
    };
    edita("12,50", QString());
    EXPECT_EQ(form().Tipo(), "ES");
    EXPECT_EQ(estado(), "1 5 1");
    // A sum, so a second cash row would show: 10,00 and 12,50 would give 22,50.
    EXPECT_EQ(valor("Select Sum(ValorCobrado) From Caixa Where idMovimento = " + chave).toDecimal(),
              Decimal::fromUnits(1250, 2));
    EXPECT_EQ(valor("Select ValorPagto From CaixaPagDet D Join Caixa C On C.idCaixa = D.idCaixa Where C.idMovimento = " +
                    chave)
                  .toDecimal(),
              Decimal::fromUnits(1250, 2));
    EXPECT_EQ(valor("Select Valor From MovimentoCaixa").toDecimal(), Decimal::fromUnits(1250, 2));
    // Closed by a daily closing: no longer changed.
    executa("Update Caixa Set Status = 'F'");
    edita("20,00", "já foi fechado");
    EXPECT_EQ(valor("Select Valor From MovimentoCaixa").toDecimal(), Decimal::fromUnits(1250, 2));
    EXPECT_EQ(estado(), "1 5 1");
}

// The code stands for the name in the box, so the two may not drift apart: finding a type fills
// both, and changing the name empties the code.
TEST_F(MovimentoCaixa, TheMovementTypeBoxesStayConsistentAndKeysFollowTheForm)
{
    abre("S", "N");
    FrmCadMovCaixa &f = form();
    EXPECT_EQ(f.txtProcura1->Text(), "");
    f.txtProcura1->setText("PAGAMENTO");
    f.cmdBusca1_Click();
    EXPECT_EQ(f.txtCodigo1->Text(), "3");
    EXPECT_EQ(f.txtNome1->Text(), "PAGAMENTO FORNECEDOR");
    EXPECT_EQ(f.txtProcura1->Text(), "PAGAMENTO FORNECEDOR");
    // Typing over the name forgets the type.
    f.txtProcura1->setText("PAGAMENTO FORNECEDO");
    EXPECT_EQ(f.txtCodigo1->Text(), "");
    EXPECT_EQ(f.txtNome1->Text(), "");
    // Enter in the search box searches; F6 closes while Sair shows.
    f.txtProcura1->setText("SAIDA");
    forms::activate(&f);
    f.txtProcura1->SetFocus();
    forms::press(Qt::Key_Return);
    EXPECT_EQ(f.txtCodigo1->Text(), "2");
    int f6 = forms::vbKeyF1 + 5;
    f.raiseKeyUp(f6, 0);
    EXPECT_FALSE(f.isLoaded());
}

// ---- two terminals at once ----------------------------------------------------------


TEST_F(MovimentoCaixa, TwoTerminalsWithdrawingFromOneRegisterNeverOverdraw)
{
    // Balance 149,99: two withdrawals of 100,00 cannot both land; two of 70,00 can.
    const struct {
        QString valor;
        int gravadas;
        // The withdrawals of register 1 with the 0,01 of SetUp: 100,00 + 0,01, or 2 x 70,00 +
        // 0,01.
        QString saidas;
    } casos[] = {{"100,00", 1, "100.01"}, {"70,00", 2, "140.01"}};
    // After one withdrawal of 100,00 there is 49,99 left, too little for the second; after one of
    // 70,00 there is 79,99, enough for it.
    for (const auto &c : casos) {
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa Where idMovimento Is Not Null");
        executa("Delete From MovimentoCaixa");
        caixa_teste::Trabalhador primeiro("qel_movcaixa"), segundo("qel_movcaixa");
        // The first holds its locks until the second waits for them.
        ASSERT_TRUE(primeiro.inicia({path, "1", c.valor, "--segura"}));
        // The first must have its locks before the second starts, or the two might run one after
        // the other without meeting.
        ASSERT_TRUE(primeiro.espera("segurando")) << primeiro.linhas.join("\n").toStdString();
        ASSERT_TRUE(segundo.inicia({path, "1", c.valor}));
        // Waits until the second is seen at its With Lock statement. Letting the first go any
        // sooner would leave the overlap to chance.
        EXPECT_TRUE(database::testing::waitForRunningStatement(gConexao, "With Lock"));
        primeiro.solta();
        EXPECT_TRUE(primeiro.termina());
        EXPECT_TRUE(segundo.termina());
        // The lines of both are put together, since the counts matter and not which worker got its
        // withdrawal in.
        const QStringList todas = primeiro.linhas + segundo.linhas;
        EXPECT_EQ(todas.count("fim NS"), c.gravadas) << todas.join("\n").toStdString();
        EXPECT_EQ(todas.count("caixa Saldo insuficiente"), 2 - c.gravadas) << todas.join("\n").toStdString();
        EXPECT_EQ(valor("Select Count(*) From MovimentoCaixa").toLong(), c.gravadas);
        // The text becomes cents, 100.01 into 10001; the 0.5 makes up for a product that falls
        // just short of the whole number.
        EXPECT_EQ(valor("Select Sum(ValorCobrado) From Caixa Where TipoMovimento = 'S' And Caixa = 1").toDecimal(),
                  Decimal::fromUnits(qint64(c.saidas.toDouble() * 100 + 0.5), 2));
        // Count Distinct passes over Null, so the fixture's rows do not count and each movement
        // has to have its cash row.
        EXPECT_EQ(valor("Select Count(Distinct idMovimento) From Caixa").toLong(), c.gravadas);
    }
}

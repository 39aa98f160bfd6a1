// The daily closing through its screen, on the delivered database: the
// summary, each check, the rows a closing writes, the report file and its
// printing, the cash-flow report, the counter restart, the move of the day's
// lines to history, closings racing each other, and the registers' next
// morning with the clock moved.
#include "common/Globals.h"
#include "common/Tarvo.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/EarlierUpdater.h"
#include "database/testing/FreshDatabase.h"
#include "main/access/LmAcesso.h"
#include "main/cash/FrmRelFechamentoDia.h"
#include "main/cash/frmcaixaFechamento.h"
#include "main/cash/tests/CenarioFechamento.h"
#include "main/cash/tests/Trabalhador.h"
#include "main/comanda/FrmLiberaValorcomanda.h"
#include "main/comanda/FrmVendaConsulta.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/forms/MdiMainForm.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/os/SimulatedServices.h"
#include "platform/report/Report.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using platform::vb::Decimal;

namespace {

class Fechamento : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        servicos = &platform::os::useSimulatedServices();
        servicos->current = QDateTime(QDate(2024, 3, 7), QTime(18, 30, 0));
        dispositivos = &platform::devices::useSimulatedDevices();
        platform::vb::App::setPath(programa.path());
        gCaixa = 1;
        gUsuario = "ANA";
        gDataMovimento = QDateTime(QDate(2024, 3, 7), QTime(0, 0));
        cenario::base();
        // The report goes straight to the printer port.
        gSemImpressora = "S";
        gImprWindows = "N";
        gImprimeNada = "N";
        gImprBematech28 = "N";
        gPortaImpressora = "LPT1";
        gUsaImpressoraFiscal = "N";
        gImprimeViaCozinha = "N";
        hoje = data::Recordset(gConexao, "Select Current_Date From rdb$database").value(0).toDateTime().date();
    }
    void TearDown() override
    {
        gConexao.setFaultHook(nullptr);
        forms::Default<frmcaixaFechamento>().Unload();
        gSemImpressora.clear();
        gCaixa = 0;
        gUsuario.clear();
        gDataMovimento = QDateTime();
        platform::devices::useRealDevices();
        platform::os::useRealServices();
        FormTest::TearDown();
    }
    static void executa(const QString &sql) { gConexao.Execute(sql); }
    static vb::Variant valor(const QString &sql) { return data::Recordset(gConexao, sql).value(0); }
    static QString texto(const QString &sql) { return valor(sql).text(); }
    static Decimal dec(const char *texto)
    {
        Decimal d;
        Decimal::parse(QString::fromLatin1(texto), d);
        return d;
    }
    frmcaixaFechamento &abre()
    {
        frmcaixaFechamento &f = forms::Default<frmcaixaFechamento>();
        f.Show();
        return f;
    }
    // The cell text of the summary grid.
    static QString celula(frmcaixaFechamento &f, int col, int row)
    {
        f.GridResumo1->setCol(col);
        f.GridResumo1->setRow(row);
        return f.GridResumo1->Text();
    }
    static QStringList linhaGrid(frmcaixaFechamento &f, int row)
    {
        QStringList l;
        for (int c = 1; c <= 7; ++c)
            l << celula(f, c, row);
        return l;
    }
    // The questions of a closing that goes through, "Não Imprimir" ticked:
    // the next period opens on the server's day.
    void confirma(frmcaixaFechamento &f)
    {
        boxes.answer(forms::vbYes, "Confirme o Próximo Fechamento : " + hoje.toString("dd/MM/yyyy") + " " +
                                       f.mskHoras->Text() + " " + diaDaSemana(hoje));
    }
    static QString diaDaSemana(const QDate &d)
    {
        static const char *const nomes[] = {"Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira",
                                            "Sexta-Feira",   "Sábado",      "Domingo"};
        return QString::fromUtf8(nomes[d.dayOfWeek() - 1]);
    }
    // Where the closing writes its report (the folder named as the system names it).
    static QString arquivo() { return platform::vb::App::resolve("reci\\CaixaFecha.txt"); }
    // A detail line of register 1: count, description, the gap before the amount.
    static QString detalhe(const QString &quantidade, const QString &descricao, int brancos, const QString &valor)
    {
        return "   1     " + quantidade + "     " + descricao + QString(brancos, ' ') + valor;
    }
    QString lido() const
    {
        QFile a(arquivo());
        return a.open(QIODevice::ReadOnly) ? platform::vb::fromCp1252(a.readAll()) : QString("(sem arquivo)");
    }
    QByteArray porta() const { return dispositivos->portOutput.value("LPT1"); }
    // From the first `inicio` operation on, the k-th statement fails, or, k
    // being past the `ultima` statement, the commit; `vistas` counts them.
    static void falhaNaOperacao(const QString &inicio, int k, int ultima, int &vistas, const platform::vb::Error &erro)
    {
        vistas = -1;
        gConexao.setFaultHook([&vistas, inicio, k, ultima, erro](const QString &op) {
            if (op == inicio && vistas < 0)
                vistas = 0;
            else if (op == (k > ultima ? "commit" : "execute") && vistas >= 0 && ++vistas == (k > ultima ? 1 : k))
                throw erro;
        });
    }
    // What the engine answers on a connection that is gone.
    static data::ProviderError perdaDaConexao()
    {
        data::ProviderError perda;
        perda.Number = -902;
        perda.Description = "Error writing data to the connection.\nisc_net_write_err";
        perda.NativeError = 335544727;
        perda.EngineCodes = {335544727};
        return perda;
    }
    qint64 fechamentos() const { return valor("Select Count(*) From CaixaFechamento").toLong(); }
    QString ultimoFechamento() const
    {
        return texto("Select cxTotalEntrada || '/' || cxTotalSaida || '/' || cxSaldoDia || '/' || cxSaldoAtual || '/' "
                     "|| Status || '/' || idCaixa || '/' || Caixa From CaixaFechamento Where idFechamento = "
                     "(Select Max(idFechamento) From CaixaFechamento)");
    }

    QTemporaryDir programa;
    QDate hoje;
    platform::os::SimulatedServices *servicos = nullptr;
    platform::devices::SimulatedDevices *dispositivos = nullptr;
};

} // namespace

TEST_F(Fechamento, TheScreenShowsTheOpenPeriodOfTheRegister)
{
    cenario::dia(boxes);
    const size_t antes = boxes.boxes().size();
    frmcaixaFechamento &f = abre();
    EXPECT_EQ(f.Caption(), "Fechamento de Caixa Diário");
    EXPECT_EQ(f.cboCaixa->ListCount(), 2);
    EXPECT_EQ(f.cboCaixa->Text(), "1");
    EXPECT_EQ(f.lblDataAbertura->Caption(), "07/03/2024 08:00:00");
    EXPECT_EQ(f.txtFechamento->Text(), "07/03/2024");
    EXPECT_EQ(f.mskHoras->Text(), "18:30");
    // The period's own rows: the row left open from the 6th is not shown.
    // Entries: 100,00 put in, the sales' 33,00, 35,50 and 8,50 and 15,00;
    // exits: the reversal's 5,00 and the 60,00 taken out.
    EXPECT_EQ(f.lblEntrada->Caption(), "192,00");
    EXPECT_EQ(f.lblSaida->Caption(), "65,00");
    EXPECT_EQ(f.lblTotalDia->Caption(), "127,00");
    EXPECT_EQ(f.lblSaldoAtual->Caption(), "177,00");
    // Each order's service charge once.
    EXPECT_EQ(f.lblValorServico->Caption(), "7,00");
    EXPECT_TRUE(f.cmdSalvar->Enabled());
    EXPECT_TRUE(f.cmdZerar->Visible());
    const QString hoje = "07/03/2024";
    EXPECT_EQ(linhaGrid(f, 1),
              QStringList({"1", "1", hoje, "Sangria-Entrada", "ABERTURA DE CAIXA -  ", "100,00", "E"}));
    EXPECT_EQ(linhaGrid(f, 2), QStringList({"1", "2", hoje, "Entrada", "CARTAO CREDITO", "24,00", "E"}));
    EXPECT_EQ(linhaGrid(f, 3), QStringList({"1", "3", hoje, "Entrada", "DINHEIRO", "68,00", "E"}));
    EXPECT_EQ(linhaGrid(f, 4), QStringList({"1", "1", hoje, "Saída", "EXTORNO", "5,00", "S"}));
    EXPECT_EQ(linhaGrid(f, 5), QStringList({"1", "1", hoje, "Sangria-Saida", "SAIDA -  ", "60,00", "S"}));
    EXPECT_EQ(linhaGrid(f, 6), QStringList({"1", "1", hoje, "Marcar Conta", "MARIA", "25,00", "R"}));
    EXPECT_EQ(celula(f, 6, 7), "");
    // "Atualizar Valores" walks every register and leaves the last selected.
    f.cmdAtualizar_Click();
    EXPECT_EQ(f.cboCaixa->Text(), "2");
    EXPECT_EQ(f.lblSaldoAtual->Caption(), "99,00");
    EXPECT_EQ(f.lblSaldoGavetas->Caption(), "276,00");
    EXPECT_EQ(boxes.boxes().size(), antes) << boxes.texts().join('|').toStdString();
}

// A shop updated from the earlier program with a period open: the earlier
// program wrote the order's whole service on each payment's settlement and
// cash row. The first closing after the update counts each order's service
// once: 4,00 for an order of 40,00 paid in two parts in the open period, and
// nothing for one whose first part, with its 5,00, a closing before the
// update already counted.
TEST_F(Fechamento, TheFirstClosingAfterTheUpdateCountsAnEarlierOrdersServiceOnce)
{
    database::testing::makeEarlierUpdaterDatabase(gConexao);
    const auto pedido = [](const char *chave, const char *total, const char *servico) {
        executa(QString("Insert Into Comanda (idComanda, Status, Total, ValorGarcom, TotalPago, Caixa, Cancelado) "
                        "Values (%1, 'F', %2, %3, %2 + %3, 1, 'N')")
                    .arg(chave, total, servico));
        return QString(chave);
    };
    // A payment as the earlier program stored it.
    const auto paga = [](const QString &pedido, const char *periodo, const char *status, const char *valor,
                         const char *servico) {
        const QString baixa = texto(QString("Insert Into BaixaReceber (idComanda, ValorCobrado, ValorGarcom) Values "
                                            "(%1, %2, %3) Returning idBaixa")
                                        .arg(pedido, valor, servico));
        const QString caixa =
            texto(QString("Insert Into Caixa (Caixa, TipoMovimento, Status, DataFechamento, DataOperacao, "
                          "ValorCobrado, ValorGarcom, idBaixa) Values (1, 'E', '%1', '%2', '03/07/2024', %3, %4, %5) "
                          "Returning idCaixa")
                      .arg(status, periodo, valor, servico, baixa));
        executa("Insert Into CaixaPagDet (idCaixaDet, idCaixa, TipoPagamento, ValorPagto) Values (0, " + caixa +
                ", 1, " + valor + ")");
    };
    const QString emDuasPartes = pedido("71", "40", "4");
    paga(emDuasPartes, "03/07/2024 08:00:00", "A", "20", "4");
    paga(emDuasPartes, "03/07/2024 08:00:00", "A", "24", "4");
    const QString comecadoAntes = pedido("72", "50", "5");
    paga(comecadoAntes, "03/06/2024 08:00:00", "F", "30", "5");
    paga(comecadoAntes, "03/07/2024 08:00:00", "A", "25", "5");
    EXPECT_EQ(abre().lblValorServico->Caption(), "13,00");
    forms::Default<frmcaixaFechamento>().Unload();

    database::testing::runStepsNotRecorded(gConexao);
    frmcaixaFechamento &f = abre();
    EXPECT_EQ(f.lblValorServico->Caption(), "4,00");
    EXPECT_EQ(f.lblEntrada->Caption(), "69,00");
    // What each payment charged, in the order of the payments.
    EXPECT_EQ(texto("Select List(B.ValorGarcom || '/' || A.ValorGarcom, ' ') From (Select * From BaixaReceber "
                    "Order By idBaixa) B Join Caixa A On A.idBaixa = B.idBaixa"),
              "4.00/4.00 0.00/0.00 5.00/5.00 0.00/0.00");
}

// A busy terminal pays through PdvPrcCaixa, giving the day of its register's
// open period (opened 03/07 at 08:00): once before the update, through the
// procedure an earlier updater made (its cash row dated at 00:00 of that day
// and without the service), and once after it, through the procedure as it
// stands. The open period's closing counts both payments and their service.
TEST_F(Fechamento, ABusyTerminalsPaymentsInTheOpenPeriodAreCountedByThatPeriodsClosing)
{
    database::testing::makeEarlierUpdaterDatabase(gConexao);
    executa("create or alter procedure PdvPrcCaixa (idBaixa INTEGER, DataAtual Date, DataAbertura Date, DataHora "
            "Date, ValorCobrado NUMERIC(15,2), ValorRecebido NUMERIC(15,2), ValorTroco NUMERIC(15,2), UsuCodigo "
            "Varchar(20), Caixa Integer) returns (Retorno Integer) as begin Insert Into caixa (idBaixa, DataOperacao, "
            "DataFechamento, HorasOperacao, DataPrevisao, TipoMovimento, Status, PorcDesconto, ValorDesconto, "
            "ValorArrend, ValorCobrado, ValorRecebido, ValorGarcom, ValorTroco, UsuCodigo, Caixa) Values (:idBaixa, "
            ":DataAtual, :DataAbertura, :DataHora, :DataHora, 'E', 'A', 0, 0, 0, :ValorCobrado, :ValorRecebido, 0, "
            ":ValorTroco, :UsuCodigo, :Caixa); suspend; End");
    executa("Insert Into Comanda (idComanda, Status, Total, ValorGarcom, TotalPago, Caixa, Cancelado) Values (81, 'F', "
            "160, 14, 174, 1, 'N')");
    const auto paga = [] {
        const QString baixa =
            texto("Insert Into BaixaReceber (idComanda, ValorCobrado, ValorGarcom) Values (81, 87, 7) "
                  "Returning idBaixa");
        texto("Select Count(*) From PdvPrcCaixa (" + baixa +
              ", '03/07/2024', '03/07/2024', '03/07/2024', 87, 87, 0, 'PDV', 1)");
    };
    paga();
    database::testing::runStepsNotRecorded(gConexao);
    paga();
    frmcaixaFechamento &f = abre();
    EXPECT_EQ(f.lblEntrada->Caption(), "174,00");
    EXPECT_EQ(f.lblValorServico->Caption(), "14,00");
    EXPECT_EQ(texto("Select List(DataFechamento, ' ') From Caixa Where UsuCodigo = 'PDV'"),
              "2024-03-07 08:00:00.0000 2024-03-07 08:00:00.0000");
}

TEST_F(Fechamento, TheRestartButtonHidesByTheSettings)
{
    const struct {
        const char *sql;
    } casos[] = {{"Update Parametros Set Ativo = 'S' Where idCodigo = 15"},
                 {"Update CliDono2 Set EsconderZerar = 'S'"},
                 {"Update CliDono2 Set CravarModoVenda = 'C'"},
                 {"Update CliDono2 Set ComandaDelivery = 'S'"}};
    for (const auto &c : casos) {
        executa("Update Parametros Set Ativo = 'N' Where idCodigo = 15");
        executa("Update CliDono2 Set EsconderZerar = 'N', CravarModoVenda = Null, ComandaDelivery = 'N'");
        executa(c.sql);
        EXPECT_FALSE(abre().cmdZerar->Visible()) << c.sql;
        forms::Default<frmcaixaFechamento>().Unload();
    }
}

TEST_F(Fechamento, EachCheckStopsTheClosingWithItsMessage)
{
    cenario::dia(boxes);
    const QString antes = ultimoFechamento();
    struct Caso {
        const char *nome;
        std::function<void(frmcaixaFechamento &)> prepara;
        std::function<void(database::testing::FormTest *, platform::forms::ScriptedBoxes &)> respostas;
    };
    // The period opened at an hour of the server's day (as a closing opens
    // it), the screen loaded again and the next hour typed.
    const auto abertoHoje = [this](const char *abertura, const char *hora) {
        return [this, abertura, hora](frmcaixaFechamento &f) {
            executa("Update Geral Set DataAbertura = '" + hoje.toString("MM/dd/yyyy") + " " + abertura +
                    "' Where Caixa = 1");
            f.cboCaixa_Click();
            f.mskHoras->setText(hora);
        };
    };
    const auto ok = [](const char *texto) {
        return [texto](database::testing::FormTest *, platform::forms::ScriptedBoxes &b) {
            b.answer(forms::vbOK, QString::fromUtf8(texto));
        };
    };
    const Caso casos[] = {
        {"empty hour", [](frmcaixaFechamento &f) { f.mskHoras->setText(""); }, ok("Horas no formato incorreto")},
        {"hour 24", [](frmcaixaFechamento &f) { f.mskHoras->setText("24:00"); },
         ok("Horas do próximo fechamento inválida")},
        {"minute 60", [](frmcaixaFechamento &f) { f.mskHoras->setText("12:60"); },
         ok("Horas do próximo fechamento inválida")},
        {"no date", [](frmcaixaFechamento &f) { f.txtFechamento->setText(""); },
         ok("Data do próximo fechamento inválida")},
        {"same instant", abertoHoje("08:00", "08:00"), ok("O Fechamento já foi fechado para este horário")},
        // The next period would open before the period it closes.
        {"before the opening", abertoHoje("20:00", "19:00"),
         ok("A data de Fechamento não pode ser Menor que a Data da Abertura")},
        // ... or before the hour of this closing, at 12:00 of the server's day.
        {"before the closing",
         [this](frmcaixaFechamento &f) {
             servicos->current = QDateTime(hoje, QTime(12, 0, 40));
             f.cboCaixa_Click();
             EXPECT_EQ(f.mskHoras->Text(), "12:00");
             f.mskHoras->setText("11:59");
         },
         [this](database::testing::FormTest *, platform::forms::ScriptedBoxes &b) {
             b.answer(forms::vbOK,
                      "Horas do próximo fechamento antes da hora atual: " + hoje.toString("dd/MM/yyyy") +
                          " 12:00\rDigite em Próximo Fechamento a hora 12:00 ou uma hora depois dela.");
         }},
        {"open sale",
         [](frmcaixaFechamento &) {
             executa("Update CliDono2 Set CaixaVendasFechada = 'S'");
             executa("Insert Into Comanda (idComanda, Caixa, Status, Cancelado) Values (3001, 1, 'P', 'N')");
         },
         ok("Existem Vendas em aberto, favor receber")},
        {"card kept: No",
         [](frmcaixaFechamento &) {
             executa("Insert Into Comanda (idComanda, Caixa, Status, Cancelado, ComandaFicha) Values (3002, 1, 'P', "
                     "'N', 12)");
         },
         [](database::testing::FormTest *, platform::forms::ScriptedBoxes &b) {
             b.answer(forms::vbNo, "Você gostaria de Manter as comandas em aberto");
             b.answer(forms::vbOK, "Caixa não foi fechado");
         }},
        {"confirmation No", [](frmcaixaFechamento &) {},
         [this](database::testing::FormTest *, platform::forms::ScriptedBoxes &b) {
             b.answer(forms::vbNo,
                      "Confirme o Próximo Fechamento : " + hoje.toString("dd/MM/yyyy") + " 18:30 " + diaDaSemana(hoje));
         }},
        {"open table of the period, any register",
         [](frmcaixaFechamento &) {
             executa("Insert Into Comanda (idComanda, Caixa, Status, Cancelado, idMesa, DataAbertura) Values "
                     "(3003, 2, 'P', 'N', 4, '03/07/2024 08:00:00')");
         },
         [](database::testing::FormTest *, platform::forms::ScriptedBoxes &b) {
             b.answer(forms::vbYes, "Confirme o Próximo Fechamento");
             b.answer(forms::vbOK, " Existem Mesa em Aberto, Receber, Marcar na Conta do Cliente ou Cancelar");
             b.answer(forms::vbOK, "Operação não foi Realizada");
         }},
    };
    for (const Caso &c : casos) {
        executa("Delete From Comanda Where idComanda > 3000");
        executa("Update CliDono2 Set CaixaVendasFechada = 'N'");
        executa("Update Geral Set DataAbertura = '03/07/2024 08:00:00' Where Caixa = 1");
        servicos->current = QDateTime(QDate(2024, 3, 7), QTime(18, 30, 0));
        frmcaixaFechamento &f = abre();
        c.prepara(f);
        c.respostas(this, boxes);
        f.cmdSalvar_Click();
        EXPECT_EQ(ultimoFechamento(), antes) << c.nome;
        EXPECT_EQ(valor("Select Count(*) From Caixa Where Status = 'F'").toLong(), 1) << c.nome;
        EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault) << c.nome;
        f.Unload();
    }
}

// The main window's menus the closing points to, under their menus, for
// the rights of a profile to hide.
class PrincipalDoFechamento : public forms::MdiMainForm {
protected:
    void createControls() override
    {
        const auto menu = [this](const char *nome, const char *caption, forms::MenuItem *pai) {
            auto *m = new forms::MenuItem(this, nome, QString::fromUtf8(caption));
            if (pai)
                pai->submenu()->addAction(m);
            else
                menuBar()->addAction(m);
            return m;
        };
        forms::MenuItem *cx = menu("mnuCx", "Caixa", nullptr);
        menu("mnuCxFecharCaixa", "Fechamento de Caixa", cx);
        forms::MenuItem *vendas = menu("mnuVendas", "Ven&das", nullptr);
        menu("mnuVenTermCaixa", "Venda por Terminal e Receber Vendas Caixa", vendas);
        forms::MenuItem *adm = menu("mnuAdm", "Administração", nullptr);
        menu("mnuAdmLiberarComanda", "Liberar Comanda com Limite ou Zerar Comandas ", adm);
    }
};

// The closing asks about the register's orders that the orders list shows
// as open ("Pedido", "Não Pago"), those holding a card in the card question:
// not a paid order that kept its card, a cancelled one, a quote, nor another
// register's. The questions name them, and point to the menus this login
// sees: the sales screen to receive or cancel, the release of the cards; a
// login with neither is told who can.
TEST_F(Fechamento, TheOpenOrderQuestionsNameTheOrdersAndTheMenusAtHand)
{
    cenario::dia(boxes);
    const QString antes = ultimoFechamento();
    const struct {
        int chave, caixa;
        const char *status, *cancelado, *cartao, *dia;
    } pedidos[] = {
        {3201, 1, "P", "N", "21", "Null"}, {3202, 1, "F", "N", "22", "5"},    // paid, the card kept
        {3203, 1, "P", "S", "23", "Null"},                                    // cancelled
        {3204, 1, "P", "O", "24", "Null"},                                    // a quote
        {3205, 1, "P", "N", "25", "7"},    {3206, 2, "P", "N", "26", "Null"}, // register 2
        {3207, 1, "P", "N", "Null", "8"},                                     // open, without a card
    };
    for (const auto &p : pedidos)
        executa(QString("Insert Into Comanda (idComanda, Caixa, Status, Cancelado, ComandaFicha, ComandaDia, "
                        "DataInicio) Values (%1, %2, '%3', '%4', %5, %6, '2024-03-07')")
                    .arg(p.chave)
                    .arg(p.caixa)
                    .arg(p.status)
                    .arg(p.cancelado)
                    .arg(p.cartao)
                    .arg(p.dia));

    // The orders list, as it opens, shows the same orders open.
    {
        auto &lista = forms::Default<FrmVendaConsulta>();
        lista.Show();
        lista.txtDataDe->setText("07/03/2024");
        lista.txtDataAte->setText("07/03/2024");
        lista.cmdExibir_Click();
        QStringList chaves;
        for (int r = 1; r <= lista.GrdComanda->MaxRows(); ++r) {
            lista.GrdComanda->setCol(14);
            lista.GrdComanda->setRow(r);
            if (lista.GrdComanda->Text().toInt() > 3200)
                chaves << lista.GrdComanda->Text();
        }
        chaves.sort();
        EXPECT_EQ(chaves, (QStringList{"3201", "3205", "3206", "3207"}));
        lista.Unload();
    }

    forms::useMdiMainForm<PrincipalDoFechamento>();
    struct Principal {
        ~Principal()
        {
            forms::mdiMainForm()->Unload();
            forms::setMdiMainForm(nullptr);
        }
    } principal;
    forms::mdiMainForm()->Load();
    LmAcesso::AjustaMnuTAG();
    executa("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (20, 'CAIXA')");
    executa("Insert Into CadAcessMenu (CodPerfil, AceId, AceSN, AceAltera) Values (20, '0300', 'S', 'S')");
    executa("Insert Into CadAcessMenu (CodPerfil, AceId, AceSN, AceAltera) Values (20, '0303', 'S', 'S')");

    const QString receber = "Receber ou Cancelar usando o Menu: Vendas / Venda por Terminal e Receber Vendas Caixa";
    const QString liberar =
        "liberar as comandas usando o Menu: Administração / Liberar Comanda com Limite ou Zerar Comandas";
    const QString ninguem = "Peça a um usuário com o Menu Vendas / Venda por Terminal e Receber Vendas Caixa para "
                            "receber ou cancelar";
    const QString cr = "\r";
    const QString pergunta =
        "Existem Comanda aberto, favor receber / Cancelar " + cr + "Comanda 21, Comanda 25 (pedido 7)" + cr + cr;
    const QString manter =
        cr + cr + cr + "Você gostaria de Manter as comandas em aberto, mesmo depois de fechar o caixa";
    const struct {
        const char *nome;
        QString perfil; // empty: the built-in login, every menu
        QString onde;
    } casos[] = {
        {"the built-in login", "", receber + cr + "ou " + liberar},
        {"SUPERVISOR", "7", receber},
        {"GERENTE", "9", receber + cr + "ou " + liberar},
        {"a profile with the cash menu only", "20", ninguem},
    };
    frmcaixaFechamento &f = abre();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        for (forms::Control *m : forms::mdiMainForm()->Controls())
            m->setControlVisible(true);
        gPerfil = c.perfil;
        if (!c.perfil.isEmpty())
            ASSERT_TRUE(LmAcesso::AjustaInterface(forms::mdiMainForm(), "CadAcessMenu"));
        boxes.answer(forms::vbNo, pergunta + c.onde + manter);
        boxes.answer(forms::vbOK, "Caixa não foi fechado");
        f.cmdSalvar_Click();
        ASSERT_GE(boxes.texts().size(), 2);
        EXPECT_EQ(boxes.texts()[boxes.texts().size() - 2], pergunta + c.onde + manter);
        EXPECT_EQ(ultimoFechamento(), antes);
    }

    // The shop's closing that wants every sale received names them all.
    executa("Update CliDono2 Set CaixaVendasFechada = 'S'");
    for (forms::Control *m : forms::mdiMainForm()->Controls())
        m->setControlVisible(true);
    gPerfil = "7";
    ASSERT_TRUE(LmAcesso::AjustaInterface(forms::mdiMainForm(), "CadAcessMenu"));
    boxes.answer(forms::vbOK, "Existem Vendas em aberto, favor receber" + cr +
                                  "Pedido 8, Comanda 21, Comanda 25 (pedido 7)" + cr + cr +
                                  "Receber usando o Menu: Vendas / Venda por Terminal e Receber Vendas Caixa");
    f.cmdSalvar_Click();
    EXPECT_EQ(ultimoFechamento(), antes);
    gPerfil.clear();

    // The cards freed where the question points ("Liberar Comanda com Limite
    // ou Zerar Comandas"), the question does not come.
    executa("Update CliDono2 Set CaixaVendasFechada = 'N'");
    {
        auto &libera = forms::Default<FrmLiberaValorcomanda>();
        libera.Show();
        boxes.answer(forms::vbYes, "Deseja Zerar a Numerações das Comandas em aberta");
        libera.cmdZerarComandas_Click();
        libera.Unload();
    }
    f.chkPapel->setValue(true);
    const qsizetype vistas = boxes.texts().size();
    confirma(f);
    f.cmdSalvar_Click();
    EXPECT_NE(ultimoFechamento(), antes);
    for (const QString &t : boxes.texts().mid(vistas))
        EXPECT_FALSE(t.contains("Existem")) << t.toStdString();
}

// The day of the next period is the server's, shown in the box that
// nobody types into before the confirmation names it; the period opens at
// the day and hour confirmed: the box showing the working date of a program
// started the day before, or the later day of a clock set back, changes
// nothing of that. A closing at the hour of the clock opens at it.
TEST_F(Fechamento, TheNextPeriodConfirmedIsThePeriodItOpens)
{
    for (const int dias : {-1, 1, 0}) {
        SCOPED_TRACE(dias);
        executa("Update Geral Set DataAbertura = '03/07/2024 08:00:00' Where Caixa = 1");
        servicos->current = QDateTime(hoje, QTime(17, 45, 10));
        gDataMovimento = QDateTime(hoje.addDays(dias), QTime(0, 0));
        frmcaixaFechamento &f = abre();
        f.chkPapel->setValue(true);
        EXPECT_EQ(f.txtFechamento->Text(), hoje.addDays(dias).toString("dd/MM/yyyy"));
        EXPECT_FALSE(f.txtFechamento->Enabled());
        EXPECT_EQ(f.mskHoras->Text(), "17:45");
        if (dias == 0)
            f.mskHoras->setText("23:10");
        const QString hora = f.mskHoras->Text();
        const size_t antes = boxes.boxes().size();
        boxes.answer(forms::vbYes, "Confirme o Próximo Fechamento : " + hoje.toString("dd/MM/yyyy") + " " + hora + " " +
                                       diaDaSemana(hoje));
        f.cmdSalvar_Click();
        EXPECT_EQ(boxes.boxes().size(), antes + 1) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(texto("Select DataAtual || '|' || DataAbertura From Geral Where Caixa = 1"),
                  hoje.toString("yyyy-MM-dd") + "|" + hoje.toString("yyyy-MM-dd") + " " + hora + ":00.0000");
        EXPECT_EQ(gDataMovimento, QDateTime(hoje, QTime(0, 0)));
        EXPECT_EQ(f.lblDataAbertura->Caption(), hoje.toString("dd/MM/yyyy") + " " + hora + ":00");
        f.Unload();
    }
}

// The hour the screen proposed is taken whenever the cashier confirms it,
// the clock past it by then; an hour before it is refused saying which hours
// the box takes, and the hour then typed as it says closes.
TEST_F(Fechamento, TheProposedHourIsTakenWhenConfirmedLater)
{
    executa("Update Geral Set DataAbertura = '03/07/2024 08:00:00' Where Caixa = 1");
    servicos->current = QDateTime(hoje, QTime(9, 45, 50));
    frmcaixaFechamento &f = abre();
    f.chkPapel->setValue(true);
    ASSERT_EQ(f.mskHoras->Text(), "09:45");
    const QString periodo = "Select '' || DataAbertura From Geral Where Caixa = 1";
    const QString antes = texto(periodo);
    const struct {
        const char *hora;   // in the box at "Fechar Caixa"
        QTime relogio;      // the clock then
        bool fecha;
    } casos[] = {
        {"09:44", QTime(9, 46, 5), false},
        {"09:45", QTime(9, 46, 5), true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.hora);
        servicos->current = QDateTime(hoje, c.relogio);
        f.mskHoras->setText(c.hora);
        const size_t vistas = boxes.boxes().size();
        if (c.fecha)
            confirma(f);
        else
            boxes.answer(forms::vbOK, "Horas do próximo fechamento antes da hora atual: " +
                                          hoje.toString("dd/MM/yyyy") +
                                          " 09:45\rDigite em Próximo Fechamento a hora 09:45 ou uma hora depois dela.");
        f.cmdSalvar_Click();
        EXPECT_EQ(boxes.boxes().size(), vistas + 1) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(texto(periodo), c.fecha ? hoje.toString("yyyy-MM-dd") + " 09:45:00.0000" : antes);
    }
}

TEST_F(Fechamento, ABackOfficeSelectsNoRegisterAndStopsAtTheHour)
{
    gCaixa = 0;
    gDataMovimento = QDateTime();
    frmcaixaFechamento &f = abre();
    EXPECT_EQ(f.cboCaixa->ListIndex(), -1);
    EXPECT_EQ(f.lblDataAbertura->Caption(), "");
    boxes.answer(forms::vbOK, "Horas no formato incorreto");
    f.cmdSalvar_Click();
    EXPECT_EQ(fechamentos(), 1);
}

TEST_F(Fechamento, AClosingStoresWhatItClosesAndWritesTheReportFile)
{
    cenario::dia(boxes);
    // What the day printed (the movements' vouchers) and asked.
    dispositivos->portOutput.clear();
    const size_t antes = boxes.boxes().size();
    frmcaixaFechamento &f = abre();
    // Sold at the register after the screen loaded: closed, so counted.
    forms::activate(&f);
    cenario::venda(1, {{"01", "1"}}, false, {{{"DINHEIRO", "0,10"}}});
    f.chkPapel->setValue(true);
    confirma(f);
    f.cmdSalvar_Click();
    // Entries 192,00 + 1,00 (older tag) + 0,10; exits 65,00; 50,00 before.
    EXPECT_EQ(ultimoFechamento(), "193.10/65.00/128.10/178.10/F/1/1");
    EXPECT_EQ(valor("Select Sum(ValorCobrado) From Caixa Where Caixa = 1 And TipoMovimento = 'E' And Status = 'F'")
                  .toDecimal(),
              dec("193.10") + dec("77"));
    EXPECT_EQ(valor("Select Count(*) From Caixa Where Status = 'A'").toLong(), 1); // register 2
    EXPECT_EQ(texto("Select Cast(cxData As VarChar(30)) From CaixaFechamento Where idFechamento = 2"),
              "2024-03-07 08:00:00.0000");
    const QString dia = hoje.toString("yyyy-MM-dd");
    EXPECT_EQ(texto("Select DataFechamentoAntes || '|' || DataFechamento || '|' || DataAtual || '|' || DataAbertura "
                    "From Geral Where Caixa = 1"),
              "2024-03-07 08:00:00.0000|" + dia + "|" + dia + "|" + dia + " 18:30:00.0000");
    EXPECT_EQ(texto("Select Cast(DataAbertura As VarChar(30)) From Geral Where Caixa = 2"), "2024-03-07 07:00:00.0000");
    EXPECT_EQ(texto("Select BaixaCaixa From ContaDet"), "N");
    EXPECT_EQ(gDataMovimento, QDateTime(hoje, QTime(0, 0)));
    // The report file holds the closing as stored.
    const QString risco(37, '-');
    const auto direita = [](const QString &prefixo, const QString &valor) {
        return prefixo + QString(13 - valor.size(), ' ') + valor;
    };
    const QStringList esperado = {risco,
                                  "  FECHAMENTO DE CAIXA           ",
                                  risco,
                                  "DATA Atual :07/03/2024",
                                  "HORAS:18:30:00",
                                  "Resumo dos Servicos Realizados",
                                  "Fechamento Atual:" + hoje.toString("dd/MM/yyyy"),
                                  risco,
                                  direita("Saldo Atual em Caixa  :", "178,10"),
                                  "Movimentação do Dia   ",
                                  direita("   - Total de Entrada :   ", "193,10"),
                                  direita("   - Total de Saída   :     ", "65,00"),
                                  direita("   - Total de Saldo   :     ", "128,10"),
                                  risco,
                                  "Caixa Qtde   - descricao" + QString(8 + 15, ' ') + "Valor" + QString(15, ' '),
                                  detalhe("1", "DINHEIRO", 27, "1,00"),
                                  detalhe("1", "ABERTURA DE CAIX", 9, "100,00"),
                                  detalhe("2", "CARTAO CREDITO", 11, "24,00"),
                                  detalhe("4", "DINHEIRO", 27, "68,10"),
                                  detalhe("1", "EXTORNO", 28, "5,00"),
                                  detalhe("1", "SAIDA -", 28, "60,00"),
                                  detalhe("1", "MARIA", 30, "25,00"),
                                  risco,
                                  "Valor Serviços :7,00",
                                  " ",
                                  " ",
                                  " ",
                                  " ",
                                  " ",
                                  " ",
                                  " ",
                                  " ",
                                  ""};
    EXPECT_EQ(lido(), esperado.join("\r\n"));
    // Nothing printed, no question; the screen shows the new period.
    EXPECT_TRUE(porta().isEmpty());
    EXPECT_EQ(f.lblDataAbertura->Caption(), hoje.toString("dd/MM/yyyy") + " 18:30:00");
    EXPECT_EQ(f.lblEntrada->Caption(), "0,00");
    EXPECT_EQ(f.lblSaldoAtual->Caption(), "178,10");
    EXPECT_FALSE(f.txtFechamento->Enabled());
    EXPECT_FALSE(f.mskHoras->Enabled());
    EXPECT_TRUE(f.cmdSalvar->Enabled());
    EXPECT_EQ(boxes.boxes().size(), antes + 1);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
}

// The day summary asked for a register lists what that register received:
// a sale at each register's screen, each register's closing, the summary of
// each register and of every one.
TEST_F(Fechamento, TheDaySummaryOfARegisterListsWhatThatRegisterReceived)
{
    cenario::venda(1, {{"10", "2"}}, false, {{{"DINHEIRO", "20,00"}}});
    cenario::venda(2, {{"5", "1"}}, false, {{{"DINHEIRO", "5,00"}}});
    for (const qint16 registro : {1, 2}) {
        gCaixa = registro;
        frmcaixaFechamento &f = abre();
        f.chkPapel->setValue(true);
        confirma(f);
        f.cmdSalvar_Click();
        f.Unload();
    }
    gCaixa = 1;
    QDir(programa.path()).mkdir("rpt");
    const struct {
        const char *caixa;
        QStringList vendido;
    } casos[] = {
        {"1", {"PRATO                      20,00  DINHEIRO"}},
        {"2", {"CAFE                        5,00  DINHEIRO"}},
        {"Todos", {"PRATO                      20,00  DINHEIRO", "CAFE                        5,00  DINHEIRO"}},
    };
    auto &resumo = forms::Default<FrmRelFechamentoDia>();
    forms::showActive(resumo);
    // The list offers the registers, this computer's chosen.
    QStringList itens;
    for (int i = 0; i < resumo.cboCaixa->ListCount(); ++i)
        itens << resumo.cboCaixa->List(i);
    EXPECT_EQ(itens, QStringList({"Todos", "1", "2"}));
    EXPECT_EQ(resumo.cboCaixa->Text(), "1");
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caixa);
        for (int i = 0; i < resumo.cboCaixa->ListCount(); ++i)
            if (resumo.cboCaixa->List(i) == k.caixa)
                resumo.cboCaixa->setListIndex(i);
        resumo.txtDataDe->setText("07/03/2024");
        resumo.txtDataAte->setText("07/03/2024");
        ASSERT_TRUE(resumo.EscreveResumo());
        QFile arquivo(FrmRelFechamentoDia::Arquivo());
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        const QStringList linhas = platform::vb::fromCp1252(arquivo.readAll()).split("\r\n");
        EXPECT_EQ(linhas.filter("DINHEIRO"), k.vendido) << linhas.join("\n").toStdString();
    }
    resumo.Unload();
}

TEST_F(Fechamento, WithoutARegisterTheClosingSaysWhatIsMissingAndWhereToSetIt)
{
    const struct {
        const char *sql;
        const char *texto;
    } casos[] = {
        {"Delete From CliDono",
         "Nenhum caixa cadastrado: a empresa usuária do sistema ainda não foi cadastrada.\r\n"
         "Cadastre a empresa em Administração > Indentificação do Cliente; ela começa com um caixa."},
        {"Update CliDono Set QuantCaixa = Null",
         "Nenhum caixa cadastrado: a quantidade de caixas da empresa está em branco.\r\n"
         "Informe a quantidade em Administração > Configuração por Cliente, \"Quantidade de Caixas\"."},
        {"Update CliDono Set QuantCaixa = 0",
         "Nenhum caixa cadastrado: a quantidade de caixas da empresa está em branco.\r\n"
         "Informe a quantidade em Administração > Configuração por Cliente, \"Quantidade de Caixas\"."},
    };
    cenario::dia(boxes);
    const QString antes = ultimoFechamento();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        executa("Update Or Insert Into CliDono (IDCLIENTE, Cliente, QuantCaixa) Values (1, 'Loja', 2) "
                "Matching (IDCLIENTE)");
        executa(c.sql);
        const size_t vistas = boxes.boxes().size();
        boxes.answer(forms::vbOK, QString::fromUtf8(c.texto));
        frmcaixaFechamento &f = abre();
        ASSERT_EQ(boxes.boxes().size(), vistas + 1);
        EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
        EXPECT_EQ(f.cboCaixa->ListCount(), 0);
        EXPECT_FALSE(f.cmdSalvar->Enabled());
        // Reached all the same, the closing says it again and closes nothing.
        boxes.answer(forms::vbOK, QString::fromUtf8(c.texto));
        f.cmdSalvar_Click();
        EXPECT_EQ(boxes.boxes().size(), vistas + 2);
        EXPECT_EQ(ultimoFechamento(), antes);
        EXPECT_EQ(gDataMovimento, QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
        EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
        f.Unload();
    }
}

TEST_F(Fechamento, AClosingThatFailsLeavesEveryRowAndTheNextClosingAsTheyWere)
{
    cenario::dia(boxes);
    const auto linhas = [] {
        return texto("Select (Select List(idCaixa || Status, ',') From (Select idCaixa, Status From Caixa Order By "
                     "idCaixa)) || '|' || (Select Count(*) From CaixaFechamento) || '|' || (Select List(BaixaCaixa) "
                     "From ContaDet) || '|' || (Select List(Caixa || ' ' || Coalesce(DataFechamentoAntes, '-') || ' ' "
                     "|| Coalesce(DataFechamento, '-') || ' ' || DataAtual || ' ' || DataAbertura, ',') From (Select * "
                     "From Geral Order By Caixa)) From rdb$database");
    };
    const QString inteiro = linhas();
    frmcaixaFechamento &f = abre();
    f.chkPapel->setValue(true);
    const QString proximo = f.txtFechamento->Text();
    EXPECT_EQ(proximo, "07/03/2024");
    // The k-th statement of the closing's transaction fails, then its commit.
    for (int falha = 1; falha <= 6; ++falha) {
        SCOPED_TRACE(falha);
        int depois = -1;
        falhaNaOperacao("begin", falha, 5, depois, platform::vb::Error(13, "Tipos incompatíveis"));
        confirma(f);
        boxes.answer(forms::vbOK, "Tipos incompatíveis Sistema: Fechamento de Caixa Diário(Erro ao Fechar o Caixa)");
        boxes.answer(forms::vbOK, "Operação não foi Realizada");
        f.cmdSalvar_Click();
        gConexao.setFaultHook(nullptr);
        EXPECT_GE(depois, falha == 6 ? 1 : falha);
        EXPECT_EQ(linhas(), inteiro);
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(gDataMovimento, QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
        EXPECT_EQ(f.txtFechamento->Text(), proximo);
        EXPECT_EQ(f.lblDataAbertura->Caption(), "07/03/2024 08:00:00");
        EXPECT_TRUE(f.cmdSalvar->Enabled());
    }
    // The same closing goes through afterwards.
    confirma(f);
    f.cmdSalvar_Click();
    EXPECT_EQ(valor("Select Count(*) From CaixaFechamento").toLong(), 2);
    EXPECT_EQ(gDataMovimento, QDateTime(hoje, QTime(0, 0)));
}

// A sum of the period's rows past what the closing's columns keep: refused in
// words naming the figure, nothing of the closing written, every row still open.
TEST_F(Fechamento, ASumPastWhatTheClosingKeepsIsRefusedInWordsAndClosesNothing)
{
    const QString maximo = QStringLiteral("9999999999.99");
    const struct {
        std::vector<std::pair<QString, QString>> linhas; // type, amount
        QString recusa;
    } casos[] = {
        {{{"E", maximo}, {"E", maximo}},
         "Total de Entrada inválido: o Total de Entrada deve ser um número de 0,00 até 9.999.999.999,99. Nada foi "
         "gravado."},
        {{{"S", maximo}, {"S", maximo}},
         "Total Saída inválido: o Total Saída deve ser um número de 0,00 até 9.999.999.999,99. Nada foi gravado."},
        // 50,00 left by the last closing.
        {{{"E", maximo}},
         "Saldo Atual na Gaveta inválido: o Saldo Atual na Gaveta deve ser um número de -9.999.999.999,99 até "
         "9.999.999.999,99. Nada foi gravado."},
    };
    frmcaixaFechamento &f = abre();
    f.chkPapel->setValue(true);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.recusa.toStdString());
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa");
        for (const auto &[tipo, quantia] : c.linhas)
            cenario::caixa(1, tipo, "2024-03-07 08:00:00", "2024-03-07", {{1, quantia}});
        const auto estado = [] {
            return texto("Select (Select List(Status, ',') From Caixa) || '|' || (Select Count(*) From "
                         "CaixaFechamento) || '|' || (Select DataAbertura From Geral Where Caixa = 1) From "
                         "rdb$database");
        };
        const QString antes = estado();
        confirma(f);
        boxes.answer(forms::vbOK, c.recusa);
        boxes.answer(forms::vbOK, "Operação não foi Realizada");
        f.cmdSalvar_Click();
        EXPECT_EQ(estado(), antes);
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_TRUE(f.cmdSalvar->Enabled());
    }
}

TEST_F(Fechamento, ARegisterWithoutRowsClosesAtZeroKeepingItsBalance)
{
    frmcaixaFechamento &f = abre();
    f.chkPapel->setValue(true);
    confirma(f);
    f.cmdSalvar_Click();
    EXPECT_EQ(ultimoFechamento(), "0.00/0.00/0.00/50.00/F/1/1");
    const QStringList linhas = lido().split("\r\n");
    ASSERT_GT(linhas.size(), 16);
    EXPECT_EQ(linhas.at(14), "Caixa Qtde   - descricao                       Valor               ");
    EXPECT_EQ(linhas.at(15), " ");
}

TEST_F(Fechamento, TheReportFileLaysOutEachGridRow)
{
    frmcaixaFechamento &f = abre();
    const struct {
        QStringList celulas; // the grid's columns 1 to 6
        QString linha;       // the detail line; empty: the row ends the detail lines
    } casos[] = {
        // Eight characters: the amount at column 51; nine: at column 41.
        {{"1", "3", "", "Entrada", "DINHEIRO", "1,00"}, "   1     3     DINHEIRO" + QString(27, ' ') + "1,00"},
        {{"1", "3", "", "Entrada", "DINHEIROS", "1,00"}, "   1     3     DINHEIROS" + QString(16, ' ') + "1,00"},
        // Left blanks dropped, accents kept in capitals, cut to 16.
        {{"2", "12", "", "Saída", "  cartão de crédito parcelado", "1.234,56"},
         "   2    12     CARTÃO DE CRÉDIT" + QString(9, ' ') + "1.234,56"},
        // No description: the movement kind.
        {{"1", "1", "", "Marcar Conta", " ", "25,00"}, "   1     1     MARCAR CONTA" + QString(13, ' ') + "25,00"},
        // Wider than their fields: written whole.
        {{"1234567", "1000000", "", "Entrada", "PIX", "9,99"}, "12345671000000   PIX" + QString(32, ' ') + "9,99"},
        // An empty amount ends the detail lines.
        {{"1", "1", "", "Entrada", "DEPOIS", ""}, ""},
        {{"1", "1", "", "Entrada", "NUNCA", "3,00"}, ""},
    };
    int linha = 1;
    for (const auto &c : casos) {
        f.GridResumo1->setRow(linha++);
        for (int col = 1; col <= 6; ++col) {
            f.GridResumo1->setCol(col);
            f.GridResumo1->setText(c.celulas.at(col - 1));
        }
    }
    f.lblValorServico->setCaption("");
    f.GravaREciboCaixa();
    const QStringList linhas = lido().split("\r\n");
    QStringList detalhes;
    for (const auto &c : casos)
        if (!c.linha.isEmpty())
            detalhes << c.linha;
    ASSERT_GT(linhas.size(), 15 + detalhes.size());
    EXPECT_EQ(linhas.mid(15, detalhes.size()), detalhes);
    // No service charge: straight to the eight blank lines.
    EXPECT_EQ(linhas.mid(15 + detalhes.size()), QStringList({" ", " ", " ", " ", " ", " ", " ", " ", ""}));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Fechamento, TheReprintLoopPrintsAgainAndDeletesTheFile)
{
    cenario::venda(1, {{"10", "3"}}, false, {{{"DINHEIRO", "30,00"}}});
    frmcaixaFechamento &f = abre();
    confirma(f);
    boxes.answer(forms::vbNo, "Impressão finalizada ?");
    boxes.answer(forms::vbYes, "Imprimir Novamente ?");
    boxes.answer(forms::vbYes, "Impressão finalizada ?");
    f.cmdSalvar_Click();
    const QByteArray impresso = porta();
    ASSERT_FALSE(impresso.isEmpty());
    // Twice the same report, line by line.
    const QByteArray uma = impresso.left(impresso.size() / 2);
    EXPECT_EQ(impresso, uma + uma);
    EXPECT_TRUE(uma.contains((detalhe("1", "DINHEIRO", 27, "30,00") + " \r\n").toLatin1()));
    EXPECT_FALSE(QFile::exists(arquivo()));
    EXPECT_EQ(ultimoFechamento(), "30.00/0.00/30.00/80.00/F/1/1");

    // No to both questions: printed once, the file deleted.
    dispositivos->portOutput.clear();
    servicos->current = servicos->current.addSecs(600);
    f.mskHoras->setText("18:40");
    confirma(f);
    boxes.answer(forms::vbNo, "Impressão finalizada ?");
    boxes.answer(forms::vbNo, "Imprimir Novamente ?");
    f.cmdSalvar_Click();
    EXPECT_FALSE(porta().isEmpty());
    EXPECT_FALSE(QFile::exists(arquivo()));
    EXPECT_EQ(fechamentos(), 3);
}

// Where the output mode of qel.ini prints the report file nowhere, the
// closing asks nothing about the print ("Impressão finalizada ?"): the
// closing is stored and the file goes, as after the questions. Where a
// printer takes it, the question stays.
TEST_F(Fechamento, NoPrintQuestionWhereNothingCouldPrint)
{
    cenario::venda(1, {{"10", "3"}}, false, {{{"DINHEIRO", "30,00"}}});
    struct Caso {
        const char *modo;
        std::function<void()> define;
        bool pergunta;
    };
    const Caso casos[] = {
        {"no printer mode, no port on this computer's map", [] { gSemImpressora = "N"; }, false},
        {"prints nothing", [] { gImprimeNada = "S"; }, false},
        {"the MP-2032 library with no printer", [] { gImprBematech28 = "S"; }, false},
        {"the printer port", [] {}, true},
    };
    frmcaixaFechamento &f = abre();
    qint64 antes = fechamentos();
    int minuto = 40;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modo);
        gSemImpressora = "S";
        gImprimeNada = "N";
        gImprBematech28 = "N";
        c.define();
        servicos->current = servicos->current.addSecs(600);
        f.mskHoras->setText(QString("18:%1").arg(minuto++));
        confirma(f);
        if (c.pergunta)
            boxes.answer(forms::vbYes, "Impressão finalizada ?");
        f.cmdSalvar_Click();
        EXPECT_EQ(fechamentos(), ++antes);
        EXPECT_FALSE(QFile::exists(arquivo()));
        EXPECT_EQ(boxes.texts().contains("Impressão finalizada ?"), c.pergunta)
            << boxes.texts().join('\n').toStdString();
    }
}

TEST_F(Fechamento, WithCaixaA4TheCashFlowReportShowsTheClosedPeriod)
{
    platform::report::SimulatedEngine motor;
    motor.define("RelFluxoCaixa.rpt", {}, {"RelFluxoSubSaldo.rpt"});
    executa("Update CliDono Set CaixaA4 = 'S'");
    cenario::dia(boxes);
    // The movements' vouchers printed while the day was made.
    dispositivos->portOutput.clear();
    frmcaixaFechamento &f = abre();
    confirma(f);
    boxes.answer(forms::vbNo, "Impressão finalizada ?");
    boxes.answer(forms::vbYes, "Imprimir Novamente ?");
    boxes.answer(forms::vbYes, "Impressão finalizada ?");
    f.cmdSalvar_Click();
    EXPECT_TRUE(porta().isEmpty());
    EXPECT_EQ(motor.callNames().count("ViewReport RelFluxoCaixa.rpt"), 2) << motor.callNames().join(",").toStdString();
    const platform::report::ReportData linhas = motor.rows("RelFluxoCaixa.rpt");
    EXPECT_EQ(linhas.fields,
              QStringList({"Caixa", "QtdeOperacoes", "dataMovimento", "TipoMovimento", "descricao", "valor", "ES"}));
    ASSERT_EQ(linhas.rows.size(), 7u);
    const auto &conta = linhas.rows.at(6);
    EXPECT_EQ(conta.at(0).text(), "1         ");
    EXPECT_EQ(conta.at(1).toDouble(), 1.0);
    EXPECT_EQ(conta.at(2).toDateTime().date(), QDate(2024, 3, 7));
    EXPECT_EQ(conta.at(3).text().trimmed(), "Marcar Conta");
    EXPECT_EQ(conta.at(3).text().size(), 30);
    EXPECT_EQ(conta.at(5).toDecimal(), dec("25"));
    EXPECT_EQ(conta.at(6).text(), "R");
    const platform::report::ReportData saldo = motor.rows("RelFluxoSubSaldo.rpt");
    ASSERT_EQ(saldo.rows.size(), 1u);
    EXPECT_EQ(saldo.rows.at(0).at(0).toDecimal(), dec("178"));
    EXPECT_EQ(saldo.rows.at(0).at(1).toDouble(), 1.0);
    EXPECT_EQ(saldo.rows.at(0).at(2).toDateTime(), QDateTime(QDate(2024, 3, 7), QTime(8, 0)));
}

TEST_F(Fechamento, AnEmptyPeriodGivesNoCashFlowReport)
{
    platform::report::SimulatedEngine motor;
    motor.define("RelFluxoCaixa.rpt", {}, {"RelFluxoSubSaldo.rpt"});
    executa("Update CliDono Set CaixaA4 = 'S'");
    frmcaixaFechamento &f = abre();
    confirma(f);
    boxes.answer(forms::vbOK, "Não existem dados para visualização do relatório.");
    boxes.answer(forms::vbYes, "Impressão finalizada ?");
    f.cmdSalvar_Click();
    EXPECT_EQ(motor.callNames().filter("ViewReport").size(), 0);
    EXPECT_EQ(fechamentos(), 2);
}

TEST_F(Fechamento, TheCounterRestartIsOfferedOnlyWhenNoCardWasKept)
{
    executa("Update CliDono2 Set ReiniciaComanda = 'S'");
    executa("Update Geral Set ZerarComandaDia = 'N'");
    executa("Insert Into Comanda (idComanda, Caixa, Status, Cancelado, ComandaVendadia, ComandaDia) Values "
            "(3101, 1, 'F', 'N', 'S', 7)");
    executa("Insert Into Comanda (idComanda, Caixa, Status, Cancelado, ComandaVendadia, ComandaDia) Values "
            "(3102, 1, 'F', 'N', 'N', 8)");
    executa("set GENERATOR GEN_ID_PedidoDiario TO 40");
    frmcaixaFechamento &f = abre();
    f.chkPapel->setValue(true);
    confirma(f);
    boxes.answer(forms::vbYes, "Deseja Zerar Todos os Contador de Pedidos na Tela de Comanda ");
    f.cmdSalvar_Click();
    EXPECT_EQ(texto("Select Count(*) || '/' || Min(ZerarComandaDia) From Geral"), "2/S");
    EXPECT_EQ(texto("Select ComandaVendadia || '/' || Coalesce(ComandaDia, -1) From Comanda Where idComanda = 3101"),
              "N/-1");
    EXPECT_EQ(texto("Select ComandaVendadia || '/' || ComandaDia From Comanda Where idComanda = 3102"), "N/8");
    EXPECT_EQ(valor("Select gen_id(GEN_ID_PedidoDiario, 0) From rdb$database").toLong(), 0);

    // A card kept open: no question, nothing restarted.
    executa("Update Geral Set ZerarComandaDia = 'N'");
    executa("set GENERATOR GEN_ID_PedidoDiario TO 40");
    executa("Insert Into Comanda (idComanda, Caixa, Status, Cancelado, ComandaVendadia, ComandaDia, ComandaFicha) "
            "Values (3103, 1, 'P', 'N', 'S', 9, 15)");
    servicos->current = servicos->current.addSecs(600);
    f.mskHoras->setText("18:40");
    boxes.answer(forms::vbYes, "Você gostaria de Manter as comandas em aberto");
    confirma(f);
    f.cmdSalvar_Click();
    EXPECT_EQ(fechamentos(), 3);
    EXPECT_EQ(valor("Select gen_id(GEN_ID_PedidoDiario, 0) From rdb$database").toLong(), 40);
    EXPECT_EQ(texto("Select ComandaFicha From Comanda Where idComanda = 3103"), "15");

    // The button: No changes nothing, Yes restarts: the order still open
    // keeps its card and its number, and the numbering goes on after it.
    boxes.answer(forms::vbNo, "Deseja Zerar Todos os Contador de Pedidos na Tela de Comanda ");
    f.cmdZerar_Click();
    EXPECT_EQ(texto("Select ComandaFicha From Comanda Where idComanda = 3103"), "15");
    EXPECT_EQ(valor("Select gen_id(GEN_ID_PedidoDiario, 0) From rdb$database").toLong(), 40);
    boxes.answer(forms::vbYes, "Deseja Zerar Todos os Contador de Pedidos na Tela de Comanda ");
    f.cmdZerar_Click();
    EXPECT_EQ(texto("Select ComandaFicha || '/' || ComandaDia || '/' || ComandaVendadia From Comanda Where "
                    "idComanda = 3103"),
              "15/9/S");
    EXPECT_EQ(valor("Select gen_id(GEN_ID_PedidoDiario, 0) From rdb$database").toLong(), 9);
    EXPECT_EQ(texto("Select Min(ZerarComandaDia) From Geral"), "S");
    // Paid, the next restart frees its numbers.
    executa("Update Comanda Set Status = 'F' Where idComanda = 3103");
    boxes.answer(forms::vbYes, "Deseja Zerar Todos os Contador de Pedidos na Tela de Comanda ");
    f.cmdZerar_Click();
    EXPECT_TRUE(valor("Select ComandaFicha From Comanda Where idComanda = 3103").isNull());
    EXPECT_EQ(valor("Select gen_id(GEN_ID_PedidoDiario, 0) From rdb$database").toLong(), 0);
}

// ---- the move of the day's lines ----------------------------------------------------------

namespace {

struct Linhas {
    int l1 = 0, m1 = 0, l2 = 0, l3 = 0;
};

int linha(int idComanda, const QString &idLink, const QString &quantidade)
{
    return int(data::Recordset(gConexao, "Insert Into ComandaMovimentoDia (IDITEMCOMANDA, IDCOMANDA, IDSEQUENCIA, "
                                         "IDITEMPRODUTO, QUANTIDADE, VALORUNITARIO, SUBTOTAL, IDLINK, IDTIPO, "
                                         "VALORUNITARIOORIGINAL) Values (0, " +
                                             QString::number(idComanda) + ", 1, 10, " + quantidade + ", 2.5, 5, " +
                                             idLink + ", " + (idLink == "Null" ? "Null" : "2") +
                                             ", 2.75) Returning IDITEMCOMANDA")
                   .value(0)
                   .toLong());
}

// Two orders of customer 7 at register 1 (the second's line keyed first),
// one order of register 2; a modifier and service rows.
Linhas diaComLinhas()
{
    cenario::executa("Insert Into Cliente (idCliente, Cliente, TaxaEntrega) Values (7, 'MARIA', 1)");
    cenario::executa("Insert Into Comanda (idComanda, Caixa, Status, Cancelado, idCliente, VALORFRETE) Values "
                     "(2001, 1, 'F', 'N', 7, 8.5)");
    cenario::executa("Insert Into Comanda (idComanda, Caixa, Status, Cancelado, idCliente, VALORFRETE) Values "
                     "(2002, 1, 'P', 'N', 7, 3)");
    cenario::executa("Insert Into Comanda (idComanda, Caixa, Status, Cancelado) Values (2003, 2, 'F', 'N')");
    Linhas l;
    l.l2 = linha(2002, "Null", "1");
    l.l1 = linha(2001, "Null", "2");
    l.m1 = linha(2001, QString::number(l.l1), "0.5");
    l.l3 = linha(2003, "Null", "3");
    cenario::executa("Insert Into ServicoDia (idServico, IDITEMCOMANDA, Diagnostico, Contato) Values (1, " +
                     QString::number(l.l1) + ", 'TELA', 'ANA')");
    cenario::executa("Insert Into ServicoDia (idServico, IDITEMCOMANDA, Diagnostico) Values (2, " +
                     QString::number(l.l3) + ", 'BATERIA')");
    cenario::executa("Insert Into Servico (idServico, IDITEMCOMANDA, Diagnostico) Values (40, 1, 'ANTIGO')");
    return l;
}

} // namespace

TEST_F(Fechamento, TheMoveCopiesTheRegistersLinesWithNewKeysAndLinks)
{
    const struct {
        const char *p3, *p14;
        bool ligadas, servico;
    } casos[] = {{"N", "N", false, false}, {"S", "N", true, false}, {"N", "S", true, true}, {"S", "S", true, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.p3) + c.p14);
        for (const char *t : {"ComandaMovimento", "ComandaMovimentoDia", "ServicoDia", "Servico"})
            executa(QString("Delete From ") + t);
        executa("Delete From Comanda Where idComanda > 2000");
        executa("Delete From Cliente");
        executa(QString("Update Parametros Set Ativo = '") + c.p3 + "' Where idCodigo = 3");
        executa(QString("Update Parametros Set Ativo = '") + c.p14 + "' Where idCodigo = 14");
        executa("Update Geral Set DataAbertura = '03/07/2024 08:00:00' Where Caixa = 1");
        const Linhas l = diaComLinhas();
        frmcaixaFechamento &f = abre();
        f.chkPapel->setValue(true);
        confirma(f);
        f.cmdSalvar_Click();
        f.Unload();
        // The register's lines in history under new keys, the other register's left.
        EXPECT_EQ(texto("Select List(IDITEMCOMANDA) From ComandaMovimentoDia"), QString::number(l.l3));
        const QString principais =
            "Select Count(*) From ComandaMovimento Where IDLINK Is Null And IDITEMCOMANDA Not In (" +
            QString::number(l.l1) + "," + QString::number(l.l2) + ")";
        EXPECT_EQ(valor(principais).toLong(), 2);
        const QString novo1 =
            texto("Select IDITEMCOMANDA From ComandaMovimento Where IDCOMANDA = 2001 And IDLINK Is Null");
        EXPECT_EQ(texto("Select QUANTIDADE || '/' || VALORUNITARIO || '/' || SUBTOTAL || '/' || VALORUNITARIOORIGINAL "
                        "From ComandaMovimento Where IDITEMCOMANDA = " +
                        novo1),
                  "2.000/2.50/5.00/2.75");
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimento Where IDLINK = " + novo1).toLong(), c.ligadas ? 1 : 0);
        EXPECT_EQ(texto("Select Coalesce(Max(IDTIPO), 0) From ComandaMovimento Where IDLINK Is Not Null"),
                  c.ligadas ? "2" : "0");
        EXPECT_EQ(texto("Select Coalesce(List(idServico || ':' || IDITEMCOMANDA || ':' || Diagnostico || ':' || "
                        "Contato), '-') From Servico Where idServico <> 40"),
                  c.servico ? "41:" + novo1 + ":TELA:ANA" : "-");
        // Only the moved lines' service rows leave the day table.
        EXPECT_EQ(texto("Select List(idServico) From ServicoDia"), "2");
        // The fee of the order of the line met last by the line-by-line pass.
        EXPECT_EQ(texto("Select Cast(TaxaEntrega As VarChar(20)) From Cliente Where idCliente = 7"), "8.50");
    }
}

TEST_F(Fechamento, AFailedMoveLeavesTheDayWholeAndTheNextClosingMovesItOnce)
{
    executa("Update Parametros Set Ativo = 'S' Where idCodigo = 14");
    const Linhas l = diaComLinhas();
    const auto estado = [] {
        return texto("Select (Select Count(*) From ComandaMovimentoDia) || '/' || (Select Count(*) From "
                     "ComandaMovimento) || '/' || (Select Count(*) From ServicoDia) || '/' || (Select Count(*) From "
                     "Servico) || '/' || (Select TaxaEntrega From Cliente Where idCliente = 7) From rdb$database");
    };
    const QString inteiro = estado();
    EXPECT_EQ(inteiro, "4/0/2/1/1.00");
    frmcaixaFechamento &f = abre();
    f.chkPapel->setValue(true);
    for (int falha = 1; falha <= 5; ++falha) {
        SCOPED_TRACE(falha);
        // The closing's own statements run; the k-th statement of the move fails.
        int depois = -1;
        falhaNaOperacao("commit", falha, 4, depois, platform::vb::Error(3146, "falha simulada"));
        servicos->current = servicos->current.addSecs(60);
        f.mskHoras->setText(servicos->current.toString("hh:mm"));
        confirma(f);
        boxes.answer(forms::vbOK, "Erro ao Transferir ComandaMovimentoDia ");
        f.cmdSalvar_Click();
        gConexao.setFaultHook(nullptr);
        EXPECT_EQ(estado(), inteiro);
    }
    servicos->current = servicos->current.addSecs(60);
    f.mskHoras->setText(servicos->current.toString("hh:mm"));
    confirma(f);
    f.cmdSalvar_Click();
    EXPECT_EQ(estado(), "1/3/1/2/8.50");
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimento Where IDCOMANDA = 2001 And IDLINK Is Null").toLong(), 1);
    Q_UNUSED(l);
}

// The server goes away for good right after the closing committed: the
// closing stands, the loss is told once, and the closing asks nothing more of
// the database (neither the move, the balances nor the index statistics, each
// of which would meet the loss again).
TEST_F(Fechamento, AConnectionLostForGoodAfterTheClosingIsToldOnceAndEndsIt)
{
    cenario::dia(boxes);
    const size_t antes = boxes.boxes().size();
    frmcaixaFechamento &f = abre();
    f.chkPapel->setValue(true);
    const data::ProviderError perda = perdaDaConexao();
    bool caiu = false;
    QStringList depois;
    gConexao.setFaultHook([&](const QString &op) {
        if (caiu) {
            depois << op;
            throw data::DbError(perda);
        }
        if (op == "commit")
            caiu = true; // the closing's own commit goes through
    });
    struct Volta {
        ~Volta() { gConexao.ReconnectTimeout = 30; }
    } volta;
    gConexao.ReconnectTimeout = 0;
    confirma(f);
    boxes.answer(forms::vbOK, "A conexão com o banco de dados caiu e não foi restabelecida");
    f.cmdSalvar_Click();
    gConexao.setFaultHook(nullptr);
    EXPECT_EQ(ultimoFechamento(), "193.00/65.00/128.00/178.00/F/1/1");
    EXPECT_EQ(boxes.boxes().size(), antes + 2) << boxes.texts().join('|').toStdString();
    // The move's begin met the loss, one attempt to attach again; then nothing.
    EXPECT_EQ(depois, (QStringList{"begin", "attach"}));
    EXPECT_FALSE(gConexao.inTransaction());
}

// The connection drops once and comes straight back, at a statement of the
// closing or of the steps after it, at a commit or just after one: the
// cashier gets one box, saying from the closing's own row and the day lines
// its move took whether each is stored (before, "A última operação não foi
// gravada." read as an unsaved closing, followed by "Erro de Operação 3709
// Erro Número 11").
TEST_F(Fechamento, AConnectionLostOnceIsToldOnceAndAStoredClosingSaysItWasSaved)
{
    executa("Update Parametros Set Ativo = 'S' Where idCodigo = 14");
    diaComLinhas();
    const QString volta = "A conexão com o banco de dados caiu e foi restabelecida.";
    const QString naoGravado = volta + " Não foi gravado: o fechamento do Caixa 1.";
    const QString gravado = volta + " Foi gravado: o fechamento do Caixa 1";
    const QString noProximo = gravado + ". As vendas do período passam para o histórico no próximo fechamento.";
    const QString movido = gravado + ", e as vendas do período passaram para o histórico.";
    // Where the loss is met: a statement containing trecho (empty: the
    // first one), looked for from the first statement or once the closing
    // committed; or the commit numbered commit (1 the closing's, 2 the
    // move's), not sent or sent with its answer lost.
    enum Commit { Nenhum, NaoEnviado, SemResposta };
    const struct {
        const char *nome;
        bool depoisDoFechamento;
        const char *trecho;
        int commit;
        Commit como;
        QString dito;
        qint64 fechamentos; // closings stored by the test so far
        qint64 linhasDoDia; // day lines still to move
    } casos[] = {
        {"the action's first statement", false, "", 0, Nenhum, naoGravado, 0, 4},
        {"the closing's own row, before its commit", false, "INSERT INTO CaixaFechamento", 0, Nenhum, naoGravado, 0, 4},
        {"the closing's commit", false, nullptr, 1, NaoEnviado, naoGravado, 0, 4},
        {"the closing's commit, its answer lost", false, nullptr, 1, SemResposta, noProximo, 1, 4},
        {"just after the closing's commit", true, "Select 1 From CaixaFechamento", 0, Nenhum, noProximo, 2, 4},
        {"the move of the day's lines", true, "DELETE FROM ComandaMovimentoDia", 0, Nenhum, noProximo, 3, 4},
        {"the move's commit", false, nullptr, 2, NaoEnviado, noProximo, 4, 4},
        {"the move's commit, its answer lost", false, nullptr, 2, SemResposta, movido, 5, 1},
        {"just after the move's commit", true, "Select First 1 1 From ComandaMovimentoDia", 0, Nenhum, movido, 6, 1},
        {"the customers' balances", true, "Select Cl.LimiteCompra", 0, Nenhum, movido, 7, 1},
        {"the totals read again", true, "Select cxSaldoAtual From CaixaFechamento", 0, Nenhum, movido, 8, 1},
    };
    const qint64 antigos = fechamentos();
    frmcaixaFechamento &f = abre();
    f.chkPapel->setValue(true);
    boxes.acknowledgeOkBoxes();
    const data::ProviderError perda = perdaDaConexao();
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        bool armado = !k.depoisDoFechamento, caiu = false;
        int commits = 0;
        gConexao.setFaultHook([&](const QString &op) {
            if (op != "commit" || caiu)
                return;
            armado = true;
            if (++commits != k.commit)
                return;
            caiu = true;
            if (k.como == SemResposta) {
                gConexao.CommitTrans();
                gConexao.BeginTrans();
            }
            throw data::DbError(perda);
        });
        gConexao.setStatementFaultHook([&](const QString &sql) {
            if (k.trecho && armado && !caiu && sql.contains(k.trecho)) {
                caiu = true;
                throw data::DbError(perda);
            }
        });
        servicos->current = servicos->current.addSecs(60);
        f.mskHoras->setText(servicos->current.toString("hh:mm"));
        const qsizetype antes = boxes.texts().size();
        // Cut at the first statement, the closing stops before its question.
        const bool primeira = k.trecho && !*k.trecho;
        if (!primeira)
            confirma(f);
        f.cmdSalvar_Click();
        gConexao.setFaultHook(nullptr);
        gConexao.setStatementFaultHook(nullptr);
        EXPECT_TRUE(caiu);
        // The confirmation, unless the loss came before it, and the one tell.
        const QStringList ditos = boxes.texts().mid(antes);
        ASSERT_EQ(ditos.size(), primeira ? 1 : 2) << ditos.join('|').toStdString();
        EXPECT_EQ(ditos.last(), k.dito);
        EXPECT_EQ(fechamentos() - antigos, k.fechamentos);
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia").toLong(), k.linhasDoDia);
        EXPECT_FALSE(gConexao.inTransaction());
        // After a loss the closing asks nothing more of the database: the
        // cashier chooses the register again, which reads it anew.
        f.cboCaixa_Click();
    }
    // The connection is whole again: the next closing goes through and moves what was left.
    servicos->current = servicos->current.addSecs(60);
    f.mskHoras->setText(servicos->current.toString("hh:mm"));
    const qsizetype antes = boxes.texts().size();
    confirma(f);
    f.cmdSalvar_Click();
    EXPECT_EQ(boxes.texts().size() - antes, 1) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(fechamentos() - antigos, 9);
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia").toLong(), 1);
}

TEST_F(Fechamento, AClosingOfManyLinesLeavesTheLineIndexesWithTheirStatistics)
{
    // The history table empty, as delivered: its indexes' selectivity is 0
    // until something recomputes it.
    const QString menor = "Select Min(RDB$STATISTICS) From RDB$INDICES Where RDB$RELATION_NAME = 'COMANDAMOVIMENTO'";
    executa("Delete From ComandaMovimento");
    EXPECT_EQ(valor(menor).toDouble(), 0.0);
    executa("Update Geral Set DataAbertura = '03/07/2024 08:00:00' Where Caixa = 1");
    executa("Execute Block As Declare i Integer = 1; Begin While (i <= 400) Do Begin "
            "Insert Into Comanda (idComanda, Caixa, Status, Cancelado) Values (3000 + :i, 1, 'F', 'N'); "
            "Insert Into ComandaMovimentoDia (IDITEMCOMANDA, IDCOMANDA, IDSEQUENCIA, IDITEMPRODUTO, QUANTIDADE,"
            " VALORUNITARIO, SUBTOTAL) Select 0, 3000 + :i, 1, Mod(:i, 50) + 1, 1, 2, 2 From rdb$database"
            " Union All Select 0, 3000 + :i, 2, Mod(:i, 37) + 1, 1, 2, 2 From rdb$database"
            " Union All Select 0, 3000 + :i, 3, Mod(:i, 11) + 1, 1, 2, 2 From rdb$database; "
            "i = i + 1; End End");
    frmcaixaFechamento &f = abre();
    f.chkPapel->setValue(true);
    confirma(f);
    f.cmdSalvar_Click();
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimento").toLong(), 1200);
    EXPECT_GT(valor("Select Count(*) From RDB$INDICES Where RDB$RELATION_NAME = 'COMANDAMOVIMENTO'").toLong(), 1);
    EXPECT_GT(valor(menor).toDouble(), 0.0);
    EXPECT_FALSE(gConexao.inTransaction());
}

// ---- closings racing --------------------------------------------------------------------

TEST_F(Fechamento, TwoProcessesClosingOneRegisterGiveOneClosing)
{
    cenario::dia(boxes);
    caixa_teste::Trabalhador primeiro("qel_fechacaixa"), segundo("qel_fechacaixa");
    // Both load the same period; the first holds its transaction open until
    // the second has pressed "Fechar Caixa" too.
    ASSERT_TRUE(primeiro.inicia({path, "1", "--segura"}));
    ASSERT_TRUE(primeiro.espera("segurando")) << primeiro.linhas.join("\n").toStdString();
    ASSERT_TRUE(segundo.inicia({path, "1"}));
    ASSERT_TRUE(segundo.espera("fechando")) << segundo.linhas.join("\n").toStdString();
    // The second's closing waits for the register the first holds.
    EXPECT_TRUE(database::testing::waitForRunningStatement(gConexao, "With Lock"));
    primeiro.solta();
    EXPECT_TRUE(primeiro.termina());
    EXPECT_TRUE(segundo.termina());
    const QStringList todas = primeiro.linhas + segundo.linhas;
    EXPECT_EQ(todas.count("fim fechou"), 1) << todas.join("\n").toStdString();
    EXPECT_EQ(todas.count("caixa Caixa não foi fechado"), 1) << todas.join("\n").toStdString();
    EXPECT_EQ(fechamentos(), 2);
    EXPECT_EQ(ultimoFechamento(), "193.00/65.00/128.00/178.00/F/1/1");
}

TEST_F(Fechamento, ARowCommittedDuringAClosingIsCountedByItOrByTheNext)
{
    cenario::dia(boxes);
    caixa_teste::Trabalhador fecha("qel_fechacaixa");
    // The other terminal closes at noon of the day this test dates the next
    // closing on, whatever this computer's clock says meanwhile.
    ASSERT_TRUE(fecha.inicia({path, "1", "--segura", "--agora", QDateTime(hoje, QTime(12, 0)).toString(Qt::ISODate)}));
    ASSERT_TRUE(fecha.espera("segurando")) << fecha.linhas.join("\n").toStdString();
    // While the other terminal's closing holds its transaction, a sale lands.
    cenario::venda(1, {{"1234", "1"}}, false, {{{"DINHEIRO", "12,34"}}});
    fecha.solta();
    EXPECT_TRUE(fecha.termina());
    ASSERT_TRUE(fecha.linhas.contains("fim fechou")) << fecha.linhas.join("\n").toStdString();
    // The next closing here takes what the first left open.
    servicos->current = QDateTime(hoje, QTime(23, 50));
    frmcaixaFechamento &f = abre();
    f.chkPapel->setValue(true);
    confirma(f);
    f.cmdSalvar_Click();
    EXPECT_EQ(fechamentos(), 3);
    EXPECT_EQ(valor("Select Sum(cxTotalEntrada) From CaixaFechamento").toDecimal(), dec("205.34"));
    EXPECT_EQ(valor("Select Count(*) From Caixa Where Caixa = 1 And Status <> 'F'").toLong(), 0);
    EXPECT_EQ(texto("Select Cast(cxSaldoAtual As VarChar(20)) From CaixaFechamento Where idFechamento = 3"), "190.34");
}

TEST_F(Fechamento, ALineCommittedDuringTheMoveEndsInTheDayOrInHistoryOnce)
{
    for (const bool nova : {true, false}) {
        SCOPED_TRACE(nova ? "a new line" : "a changed line");
        for (const char *t : {"ComandaMovimento", "ComandaMovimentoDia", "ServicoDia", "Servico"})
            executa(QString("Delete From ") + t);
        executa("Delete From Comanda Where idComanda > 2000");
        executa("Delete From Cliente");
        executa("Update Geral Set DataAbertura = '03/07/2024 08:00:00' Where Caixa = 1");
        const Linhas l = diaComLinhas();
        caixa_teste::Trabalhador fecha("qel_fechacaixa");
        ASSERT_TRUE(fecha.inicia({path, "1", "--segura-copia"}));
        ASSERT_TRUE(fecha.espera("copiado")) << fecha.linhas.join("\n").toStdString();
        // A kept-open card of the register takes a line, or has one changed,
        // between the copy and the delete.
        const int outra = nova ? linha(2002, "Null", "7") : 0;
        if (!nova)
            executa("Update ComandaMovimentoDia Set QUANTIDADE = 7 Where IDITEMCOMANDA = " + QString::number(l.l2));
        fecha.solta();
        EXPECT_TRUE(fecha.termina());
        ASSERT_TRUE(fecha.linhas.contains("fim fechou")) << fecha.linhas.join("\n").toStdString();
        const QString dia =
            texto("Select List(IDITEMCOMANDA) From (Select IDITEMCOMANDA From ComandaMovimentoDia Order By 1)");
        if (nova) {
            // The new line waits in the day for the next closing; the rest moved.
            EXPECT_EQ(dia, QString::number(l.l3) + "," + QString::number(outra));
            EXPECT_EQ(valor("Select Count(*) From ComandaMovimento Where IDLINK Is Null").toLong(), 2);
        } else {
            // The move stops whole: the day keeps every line, as changed.
            EXPECT_TRUE(fecha.linhas.filter("caixa Erro ao Transferir ComandaMovimentoDia ").size() == 1)
                << fecha.linhas.join("\n").toStdString();
            EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia").toLong(), 4);
            EXPECT_EQ(valor("Select Count(*) From ComandaMovimento").toLong(), 0);
        }
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimento Where QUANTIDADE = 7").toLong(), 0);
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where QUANTIDADE = 7").toLong(), 1);
    }
}

namespace {

// The clock of a run of this test program alone, moved by libfaketime
// (preloaded into it): the embedded engine's CURRENT_TIMESTAMP, which is the
// server's clock to the program, and the program's own clock stand where the
// test puts them, and go on from there. The offset from this computer's clock
// is written into the file the library reads at every call.
class RelogioMovido {
public:
    // True in the run under the moved clock.
    static bool nesteProcesso() { return qEnvironmentVariableIsSet("FAKETIME_TIMESTAMP_FILE"); }

    // Runs the test under way again, alone, in a process of its own under the
    // moved clock, and waits for it to end; its output tells a failure.
    static void rodaOTesteSozinho()
    {
        const QString biblioteca = QStringLiteral(QEL_LIBFAKETIME);
        ASSERT_FALSE(biblioteca.isEmpty()) << "libfaketime is not installed: scripts/install-deps.sh installs it";
        const ::testing::TestInfo *teste = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString nome = QString::fromUtf8(teste->test_suite_name()) + "." + QString::fromUtf8(teste->name());
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("relogio");
        escreve(arquivo, 0);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        const QString antes = ambiente.value("LD_PRELOAD");
        ambiente.insert("LD_PRELOAD", antes.isEmpty() ? biblioteca : antes + ":" + biblioteca);
        ambiente.insert("FAKETIME_TIMESTAMP_FILE", arquivo);
        ambiente.insert("FAKETIME_NO_CACHE", "1");
        // The timers and the engine's waits keep the real pace.
        ambiente.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
        // A sanitized build's runtime stays first; the clock's library follows it.
        ambiente.insert("ASAN_OPTIONS", ambiente.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        // The whole program's share of the tests is not this run's.
        ambiente.remove("GTEST_TOTAL_SHARDS");
        ambiente.remove("GTEST_SHARD_INDEX");
        QProcess processo;
        processo.setProcessEnvironment(ambiente);
        processo.setProcessChannelMode(QProcess::MergedChannels);
        processo.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + nome, "--gtest_brief=1"});
        ASSERT_TRUE(processo.waitForStarted(-1)) << processo.errorString().toStdString();
        processo.waitForFinished(-1);
        const std::string saida = QString::fromLocal8Bit(processo.readAll()).toStdString();
        EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit) << saida;
        EXPECT_EQ(processo.exitCode(), 0) << saida;
        EXPECT_NE(saida.find("[  PASSED  ] 1 test."), std::string::npos) << saida;
    }

    // The server's clock and the program's at `momento`; the program's clock
    // service (simulated in the tests) stands there too.
    void poe(const QDateTime &momento, platform::os::SimulatedServices &servicos)
    {
        // Rounded up: the clock never stands before the moment given.
        const qint64 falta = QDateTime::currentDateTime().msecsTo(momento);
        m_deslocamento += falta / 1000 + (falta % 1000 > 0 ? 1 : 0);
        escreve(qEnvironmentVariable("FAKETIME_TIMESTAMP_FILE"), m_deslocamento);
        servicos.current = momento;
    }

private:
    // Written whole, then put in place: the library never reads half of it.
    static void escreve(const QString &arquivo, qint64 segundos)
    {
        QSaveFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((segundos < 0 ? "-" : "+") + QByteArray::number(std::abs(segundos)));
        ASSERT_TRUE(f.commit());
    }

    qint64 m_deslocamento = 0;
};

// One register's program: its register number and its working date, which
// every program keeps for itself.
struct Programa {
    qint16 caixa;
    QDateTime dataMovimento;
};

} // namespace

// Two registers sell on the 18th and close their day in the evening; the next
// morning register 1 is started again and moves to the 19th, while register
// 2, left running, sells into the period its closing opened on the 18th; a
// sale made before its restart keeps it there after the restart too, until
// its closing, and with the owner's "Fechamento de Caixa é Diário" its sales
// screen stops. The clock of the server and of the programs is moved.
TEST_F(Fechamento, TheNextMorningARegisterIsOnTheDayItWasLastStartedOrClosedOn)
{
    if (!RelogioMovido::nesteProcesso()) {
        RelogioMovido::rodaOTesteSozinho();
        return;
    }
    RelogioMovido relogio;
    const QDate dia18(2037, 12, 18), dia19(2037, 12, 19);
    const auto quando = [](const QDate &d, int h, int m) { return QDateTime(d, QTime(h, m)); };
    Programa caixa1{1, {}}, caixa2{2, {}};
    // The register's program, with its own working date, does what is given.
    const auto em = [](Programa &p, const std::function<void()> &faz) {
        gCaixa = p.caixa;
        gDataMovimento = p.dataMovimento;
        faz();
        p.dataMovimento = gDataMovimento;
    };
    // The program started: the server's date, then the register's working
    // date fixed as the lookups are built.
    const auto inicia = [] {
        gDataMovimento = QDateTime(Tarvo::BuscaDataHoraServidor().date(), QTime(0, 0));
        vENDAS::ConfiguraConsultas();
    };
    const auto vende = [](int registro, const QString &barra, const QString &valor) {
        return cenario::venda(registro, {{barra, "1"}}, false, {{{"DINHEIRO", valor}}});
    };
    // The daily closing at the hour of the clock, "Não Imprimir" ticked.
    const auto fecha = [this](const QString &confirmacao) {
        frmcaixaFechamento &f = abre();
        f.chkPapel->setValue(true);
        boxes.answer(forms::vbYes, "Confirme o Próximo Fechamento : " + confirmacao);
        f.cmdSalvar_Click();
        f.Unload();
    };
    const auto geral = [](int registro) {
        return texto("Select DataAtual || ' ' || DataAbertura From Geral Where Caixa = " + QString::number(registro));
    };
    // The day of the cash row of an order's payment, and the period it is in.
    const auto pagamento = [](const QString &pedido) {
        return texto("Select C.DataOperacao || ' ' || C.DataFechamento From Caixa C Join BaixaReceber B On "
                     "B.idBaixa = C.idBaixa Where B.idComanda = " +
                     pedido);
    };
    // What the closing screen of the register lists: day and description.
    const auto resumo = [this] {
        frmcaixaFechamento &f = abre();
        QStringList linhas;
        for (int r = 1; r <= f.GridResumo1->MaxRows() && !celula(f, 3, r).isEmpty(); ++r)
            linhas << celula(f, 3, r) + " " + celula(f, 2, r) + " " + celula(f, 5, r).trimmed();
        f.Unload();
        return linhas.join(", ");
    };

    // The 18th: both registers start in the morning, sell, and close at night.
    relogio.poe(quando(dia18, 7, 30), *servicos);
    ASSERT_EQ(Tarvo::BuscaDataHoraServidor().date(), dia18) << "the server's clock did not move";
    em(caixa1, inicia);
    em(caixa2, inicia);
    EXPECT_EQ(caixa1.dataMovimento, quando(dia18, 0, 0));
    EXPECT_TRUE(geral(1).startsWith("2037-12-18 2037-12-18 07:30:")) << geral(1).toStdString();
    relogio.poe(quando(dia18, 19, 40), *servicos);
    em(caixa1, [&] { vende(1, "10", "10,00"); });
    em(caixa2, [&] { vende(2, "5", "5,00"); });
    relogio.poe(quando(dia18, 20, 0), *servicos);
    em(caixa1, [&] { fecha("18/12/2037 20:00 Sexta-Feira"); });
    relogio.poe(quando(dia18, 20, 10), *servicos);
    em(caixa2, [&] { fecha("18/12/2037 20:10 Sexta-Feira"); });
    EXPECT_EQ(geral(2), "2037-12-18 2037-12-18 20:10:00.0000");

    // The 19th. Register 1, started again after its closing with nothing sold
    // since, is on the new day: its period opens as it starts.
    relogio.poe(quando(dia19, 8, 0), *servicos);
    em(caixa1, inicia);
    EXPECT_EQ(caixa1.dataMovimento, quando(dia19, 0, 0));
    EXPECT_TRUE(geral(1).startsWith("2037-12-19 2037-12-19 08:00:")) << geral(1).toStdString();
    relogio.poe(quando(dia19, 8, 5), *servicos);
    QString pedido;
    em(caixa1, [&] { pedido = vende(1, "10", "10,00"); });
    EXPECT_EQ(texto("Select DataInicio || '' From Comanda Where idComanda = " + pedido), "2037-12-19");
    EXPECT_TRUE(pagamento(pedido).startsWith("2037-12-19 2037-12-19 08:00:")) << pagamento(pedido).toStdString();

    // Register 2, left running since its closing, sells into the period its
    // closing opened on the 18th: the sale is of that day, and its closing
    // screen lists the morning under that day.
    relogio.poe(quando(dia19, 8, 31), *servicos);
    em(caixa2, [&] { pedido = vende(2, "5", "5,00"); });
    EXPECT_EQ(texto("Select DataInicio || '' From Comanda Where idComanda = " + pedido), "2037-12-18");
    EXPECT_EQ(pagamento(pedido), "2037-12-18 2037-12-18 20:10:00.0000");
    em(caixa2, [&] { EXPECT_EQ(resumo(), "18/12/2037 1 DINHEIRO"); });

    // Started again after that sale, it stays on the 18th: its cash of that
    // day is still open. What it sells is still that period's.
    relogio.poe(quando(dia19, 8, 37), *servicos);
    em(caixa2, inicia);
    EXPECT_EQ(geral(2), "2037-12-18 2037-12-18 20:10:00.0000");
    em(caixa2, [&] {
        EXPECT_TRUE(Tarvo::VerificaCaixaDiaAnterior());
        pedido = vende(2, "5", "5,00");
    });
    EXPECT_EQ(pagamento(pedido), "2037-12-18 2037-12-18 20:10:00.0000");
    em(caixa2, [&] { EXPECT_EQ(resumo(), "18/12/2037 2 DINHEIRO"); });

    // With the closing daily, its sales screen stops and the program ends.
    executa("Update CliDono Set CaixaDiario = 'S'");
    em(caixa2, [&] {
        forms::ExpectEnd fim;
        boxes.answer(forms::vbOK, "Fechar o Caixa do Dia Anterior - Falar com o Administrador ");
        EXPECT_THROW(cenario::Balcao tela(2), vb::EndCalled);
        EXPECT_EQ(fim.calls, 1);
    });
    EXPECT_FALSE(gConexao.isOpen());

    // Started again, its closing closes the 18th's period: the register is
    // on the 19th and sells again.
    gConexao.Open(database::connectionTextFor(path));
    relogio.poe(quando(dia19, 9, 0), *servicos);
    em(caixa2, inicia);
    em(caixa2, [&] { fecha("19/12/2037 09:00 Sábado"); });
    EXPECT_EQ(caixa2.dataMovimento, quando(dia19, 0, 0));
    EXPECT_EQ(geral(2), "2037-12-19 2037-12-19 09:00:00.0000");
    EXPECT_EQ(ultimoFechamento(), "10.00/0.00/10.00/15.00/F/2/2");
    relogio.poe(quando(dia19, 9, 5), *servicos);
    em(caixa2, [&] { pedido = vende(2, "5", "5,00"); });
    EXPECT_EQ(pagamento(pedido), "2037-12-19 2037-12-19 09:00:00.0000");
    EXPECT_EQ(boxes.texts().filter("Fechar o Caixa do Dia Anterior").size(), 1);
}

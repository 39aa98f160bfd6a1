// The keyboard around a line that waits for a row another register holds,
// with the program's own boxes and notice (no scripted answers): keys typed
// during the wait reach the sales screen only while no box stands in front of
// it, a box shown meanwhile takes the keyboard at once and is answered by the
// cashier's key, never by a kept one, and every scanned item is sold once, in
// order. The box of a line refused on an order closed elsewhere leaves the
// item to the cashier's choice: closing it confirms nothing.
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/terminal/tests/Parte3.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testing/FormDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <future>

namespace {

using platform::data::Connection;

// The program's boxes answered as a cashier answers them, at the keyboard
// (Enter) or with a click on their button, once each is up. What a box met
// that a cashier would not (a kept key answering it, a box without the
// keyboard) is listed in faltas.
class CaixasDoCaixa {
public:
    explicit CaixasDoCaixa(FrmVendaTerminal &venda) : m_venda(venda), m_antes(forms::responder())
    {
        forms::setResponder(nullptr);
        // Looked at each time the event loop runs, the box's own included.
        QObject::connect(&m_vigia, &QTimer::timeout, [this] { olha(); });
        m_vigia.start(0);
    }
    ~CaixasDoCaixa()
    {
        m_vigia.stop();
        forms::setResponder(m_antes);
    }
    bool clicaOK = false;
    QStringList textos;
    QStringList faltas;

private:
    void olha()
    {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa || m_olhando)
            return;
        m_olhando = true;
        const QString texto = caixa->text();
        // What the event loop had pending (kept keys among it) goes first.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        // Closed by a kept key: no longer the box in front.
        if (QApplication::activeModalWidget() != caixa) {
            faltas << "a kept key answered: " + texto;
        } else {
            textos << texto;
            if (QApplication::activeWindow() != caixa)
                faltas << "without the keyboard: " + texto;
            if (clicaOK)
                forms::click(caixa->buttons().constFirst());
            else
                forms::press(Qt::Key_Return);
            if (QApplication::activeModalWidget() == caixa) {
                faltas << "the cashier's key did not answer: " + texto;
                caixa->buttons().constFirst()->click();
            }
            // The window manager gives the sales screen the keyboard back at
            // once, before the handler that opened the box goes on (the
            // offscreen platform has no window manager to do it).
            forms::activate(&m_venda);
        }
        m_olhando = false;
    }

    FrmVendaTerminal &m_venda;
    forms::BoxResponder *m_antes;
    QTimer m_vigia;
    bool m_olhando = false;
};

class TeclasNaEspera : public parte3::Tela {
protected:
    void SetUp() override
    {
        parte3::Tela::SetUp();
        executa("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (2, 2, current_date, "
                "current_timestamp)");
        outro.Open(gConexao.ConnectionString());
        vigia.Open(gConexao.ConnectionString());
    }
    void TearDown() override
    {
        if (outro.inTransaction())
            outro.RollbackTrans();
        outro.Close();
        vigia.Close();
        gCaixa = 1;
        parte3::Tela::TearDown();
    }

    // Register 2 opens the order by its key, as its list does, and acts on it;
    // register 1's screen then has the keyboard again.
    void caixa2(FrmVendaTerminal &venda, const std::function<void(FrmVendaTerminal &)> &faz)
    {
        const QString chave = venda.txtIdComanda->Text();
        gCaixa = 2;
        {
            FrmVendaTerminal outra;
            abreNaOutraTela(outra, chave);
            outra.txtCodigo1->setText("1");
            faz(outra);
            outra.Unload();
        }
        gCaixa = 1;
        forms::activate(&venda);
    }

    // The item typed into the product box and its quantity, at the keyboard;
    // the quantity's Enter is left to the caller.
    static void digita(FrmVendaTerminal &venda, const QString &barra, const QString &quantidade)
    {
        venda.txtProcura4->SetFocus();
        forms::type(barra);
        forms::press(Qt::Key_Return);
        forms::processPosted();
        ASSERT_TRUE(venda.txtQuantidade->hasFocus());
        venda.txtQuantidade->setText(quantidade);
    }

    // The quantity's Enter while another register holds CAFE's stock row:
    // the line waits behind the notice, the reader's keys are typed there,
    // and the row is let go once the register waits for it.
    void confirmaNaEspera(const QString &leitura)
    {
        outro.BeginTrans();
        outro.Execute("Update ProdutoEstoque Set EstoqueAtual = EstoqueAtual - 10 Where idItemProduto = 1");
        std::future<bool> liberou;
        QTimer aviso;
        QObject::connect(&aviso, &QTimer::timeout, [&] {
            if (!forms::noticeShowing() || liberou.valid())
                return;
            forms::type(leitura);
            liberou = std::async(std::launch::async, [this] {
                const bool esperou = database::testing::waitForRunningStatement(vigia, "Update ProdutoEstoque");
                outro.CommitTrans();
                return esperou;
            });
        });
        aviso.start(0);
        forms::press(Qt::Key_Return);
        aviso.stop();
        ASSERT_TRUE(liberou.valid()) << "the line did not wait";
        EXPECT_TRUE(liberou.get());
    }

    // The order's lines: item x quantity, in the order they were written.
    static QString linhas()
    {
        return valor("Select Coalesce(List(idItemProduto || 'x' || Cast(Quantidade As Integer), ' '), '') From "
                     "(Select idItemProduto, Quantidade From ComandaMovimentoDia Order By idItemComanda)");
    }

    // The kept scan of PO DE CAFE reached the product box once the box
    // closed and waits on its quantity; the cashier's Enter sells it, and the
    // order then holds these lines.
    static void vendeALeituraGuardada(FrmVendaTerminal &venda, const QString &esperadas)
    {
        EXPECT_EQ(forms::typedKeysWaiting(), 0);
        EXPECT_EQ(venda.txtCodigo4->Text(), "2");
        EXPECT_TRUE(venda.txtQuantidade->hasFocus());
        forms::press(Qt::Key_Return);
        forms::processPosted();
        EXPECT_EQ(linhas(), esperadas);
    }

    Connection outro, vigia;
};

} // namespace

// The line waits; the reader scans PO DE CAFE meanwhile. The write then finds
// the order changed by register 2 and says so in a box: the box has the
// keyboard, the kept scan does not answer it, and the cashier's Enter does;
// the scan then reaches the product box and its item is sold after the line.
TEST_F(TeclasNaEspera, AScanKeptDuringTheWaitWaitsForTheBoxTheWriteShows)
{
    FrmVendaTerminal &venda = abreVenda();
    vende(venda, "1101", "1");
    const QString numero = venda.txtComandaDia->Caption();
    caixa2(venda, [](FrmVendaTerminal &o) { vende(o, "790", "1"); });
    digita(venda, "789", "1");
    {
        CaixasDoCaixa caixas(venda);
        confirmaNaEspera("790\r");
        EXPECT_EQ(caixas.textos, QStringList{"A Comanda " + numero +
                                             " foi alterada em outro terminal: o item foi gravado e a tela mostra a "
                                             "Comanda como está gravada."});
        EXPECT_EQ(caixas.faltas, QStringList());
        forms::processPosted();
    }
    vendeALeituraGuardada(venda, "11x1 2x1 1x1 2x1");
}

// The reader scans a code no item holds, then PO DE CAFE, while the line
// waits. The kept Enter of the first scan opens "Código de barra não
// encontrado": the box takes the keyboard, the second scan waits behind it and
// the cashier's Enter answers it; the second scan then replaces the code and
// its item is sold.
TEST_F(TeclasNaEspera, AKeptEnterThatOpensABoxLeavesItToTheCashiersKeys)
{
    FrmVendaTerminal &venda = abreVenda();
    digita(venda, "789", "1");
    {
        CaixasDoCaixa caixas(venda);
        confirmaNaEspera("7891999\r790\r");
        forms::processPosted();
        EXPECT_EQ(caixas.textos, QStringList{"Código de barra não encontrado"});
        EXPECT_EQ(caixas.faltas, QStringList());
        forms::processPosted();
    }
    vendeALeituraGuardada(venda, "1x1 2x1");
}

// The reader scans one, two or five items while the line waits, each its 13
// digits, the reader's Enter and the quantity's Enter. Once the line is
// written every scan is sold, a line of its own, in order, as the same keys
// typed at the idle screen sell them: no box, and the product box empty for
// the next scan.
TEST_F(TeclasNaEspera, EveryScanTypedDuringTheWaitIsSoldOnceInOrder)
{
    produto(21, "ACUCAR", "7896005800018", 4.5, 2, "N");
    produto(22, "LEITE", "7891000100103", 5, 3, "N");
    produto(23, "ARROZ", "7896006711115", 20, 12, "N");
    const struct {
        const char *barra;
        const char *linha;
    } leituras[] = {{"7896005800018", "21x1"},
                    {"7891000100103", "22x1"},
                    {"7896006711115", "23x1"},
                    {"7891000100103", "22x1"},
                    {"7896005800018", "21x1"}};
    for (const int n : {1, 2, 5}) {
        SCOPED_TRACE(QString("%1 scans").arg(n).toStdString());
        FrmVendaTerminal &venda = abreVenda();
        digita(venda, "789", "1");
        QString teclas;
        QStringList esperadas{"1x1"};
        for (int i = 0; i < n; ++i) {
            teclas += QString(leituras[i].barra) + "\r\r";
            esperadas << leituras[i].linha;
        }
        {
            CaixasDoCaixa caixas(venda);
            confirmaNaEspera(teclas);
            forms::processPosted();
            EXPECT_EQ(caixas.textos, QStringList());
            EXPECT_EQ(caixas.faltas, QStringList());
        }
        EXPECT_EQ(forms::typedKeysWaiting(), 0);
        EXPECT_EQ(valor("Select Coalesce(List(idItemProduto || 'x' || Cast(Quantidade As Integer), ' '), '') From "
                        "(Select idItemProduto, Quantidade From ComandaMovimentoDia Where idComanda = " +
                        venda.txtIdComanda->Text() + " Order By idItemComanda)"),
                  esperadas.join(' '));
        EXPECT_TRUE(venda.txtProcura4->hasFocus());
        EXPECT_EQ(venda.txtProcura4->Text(), "");
        EXPECT_EQ(venda.txtCodigo4->Text(), "");
        EXPECT_EQ(QApplication::activeWindow(), &venda);
        novaTela();
    }
}

// An Enter pressed alone while the line waits (as one dismisses a box) does
// nothing and is not kept: the product box stays empty for the next scan, no
// search opens.
TEST_F(TeclasNaEspera, AnEnterAloneDuringTheWaitIsNotKept)
{
    FrmVendaTerminal &venda = abreVenda();
    digita(venda, "789", "1");
    {
        CaixasDoCaixa caixas(venda);
        confirmaNaEspera("\r\r");
        forms::processPosted();
        EXPECT_EQ(caixas.textos, QStringList());
    }
    EXPECT_EQ(forms::typedKeysWaiting(), 0);
    EXPECT_TRUE(venda.txtProcura4->hasFocus());
    EXPECT_EQ(venda.txtProcura4->Text(), "");
    EXPECT_EQ(QApplication::activeWindow(), &venda);
    forms::type("790");
    forms::press(Qt::Key_Return);
    forms::processPosted();
    EXPECT_EQ(venda.txtCodigo4->Text(), "2");
    EXPECT_EQ(linhas(), "1x1");
}

// A line sold on an order register 2 cancelled is refused and kept on the
// screen for a new order, as its box says. Closing the box, by Enter or by a
// click on OK, confirms nothing; nor does leaving the quantity box by Tab or
// by a click on the product box: the item waits in the fields, no order made
// for it and its stock untouched. Then the cashier's Enter in the entry
// fields confirms it into a new order, or Alt+O, from whichever box has the
// focus, clears it, the product box empty.
TEST_F(TeclasNaEspera, TheRefusedLinesBoxLeavesTheItemToTheCashiersChoice)
{
    using Tecla = std::pair<Qt::Key, Qt::KeyboardModifiers>;
    const Tecla enter{Qt::Key_Return, Qt::NoModifier};
    const Tecla altO{Qt::Key_O, Qt::AltModifier};
    enum class Sai { Nao, Tab, CliqueNoProduto };
    const struct {
        const char *nome;
        bool clicaOK;
        Sai sai;                    // how the quantity box is left first
        std::vector<Tecla> teclas;  // then the cashier's keys
        QString depois;             // the lines of the new order
    } casos[] = {
        {"Enter on the box, then Enter", false, Sai::Nao, {enter}, "11x2"},
        {"a click on OK, then Enter", true, Sai::Nao, {enter}, "11x2"},
        {"Enter on the box, then Alt+O", false, Sai::Nao, {altO}, ""},
        {"a click on OK, then Alt+O", true, Sai::Nao, {altO}, ""},
        {"Tab, then Alt+O", false, Sai::Tab, {altO}, ""},
        {"a click on the product box, then Alt+O", false, Sai::CliqueNoProduto, {altO}, ""},
        {"a click on the product box, then Enter there and on the quantity", false, Sai::CliqueNoProduto,
         {enter, enter}, "11x2"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &venda = abreVenda();
        vende(venda, "790", "1");
        const QString cancelada = venda.txtIdComanda->Text();
        const QString comanda = venda.txtComandaDia->Caption();
        const double estoque = numero("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 11");
        caixa2(venda, [this](FrmVendaTerminal &o) {
            boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
            o.cmdCancelar_Click();
        });
        digita(venda, "1101", "2");
        {
            CaixasDoCaixa caixas(venda);
            caixas.clicaOK = c.clicaOK;
            forms::press(Qt::Key_Return);
            EXPECT_EQ(caixas.textos,
                      QStringList{"O item não foi gravado: a Comanda " + comanda +
                                  " foi cancelada em outro terminal e não recebe novos itens. O item continua na "
                                  "tela para uma nova Comanda: confirme-o (Enter) ou limpe-o (Alt+O)."});
            EXPECT_EQ(caixas.faltas, QStringList());
            forms::processPosted();
        }
        const QString depois = " From Comanda Where idComanda > " + cancelada;
        const auto esperaNaTela = [&] {
            // The item waits in the fields of a new sale, no order opened for it.
            EXPECT_TRUE(venda.txtIdComanda->Text().isEmpty());
            EXPECT_EQ(valor("Select Count(*)" + depois), "0");
            EXPECT_EQ(venda.txtCodigo4->Text(), "11");
            EXPECT_EQ(venda.txtQuantidade->Text(), "2");
            EXPECT_DOUBLE_EQ(numero("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 11"), estoque);
        };
        esperaNaTela();
        EXPECT_TRUE(venda.txtQuantidade->hasFocus());
        if (c.sai == Sai::Tab) {
            forms::press(Qt::Key_Tab);
            forms::processPosted();
            EXPECT_FALSE(venda.txtQuantidade->hasFocus());
        } else if (c.sai == Sai::CliqueNoProduto) {
            forms::click(venda.txtProcura4);
            forms::processPosted();
            EXPECT_TRUE(venda.txtProcura4->hasFocus());
        }
        esperaNaTela();
        for (const Tecla &t : c.teclas) {
            forms::press(t.first, t.second);
            forms::processPosted();
        }
        EXPECT_EQ(valor("Select Coalesce(List(idItemProduto || 'x' || Cast(Quantidade As Integer), ' '), '') From "
                        "ComandaMovimentoDia Where idComanda > " +
                        cancelada),
                  c.depois);
        if (c.depois.isEmpty()) {
            EXPECT_EQ(valor("Select Count(*)" + depois), "0");
            EXPECT_TRUE(venda.txtProcura4->hasFocus());
            EXPECT_EQ(venda.txtProcura4->Text(), "");
            EXPECT_EQ(venda.txtCodigo4->Text(), "");
        } else {
            // Written, the fields are free for the next item.
            EXPECT_TRUE(venda.txtProcura4->hasFocus());
            EXPECT_EQ(venda.txtCodigo4->Text(), "");
        }
        EXPECT_DOUBLE_EQ(numero("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 11"),
                         estoque - (c.depois.isEmpty() ? 0 : 2));
        novaTela();
    }
}

// A bar code reader types each code and its Enter as fast as a keyboard
// never does: the keys of the next scans are already waiting while the
// screen still searches or writes the line of the last one.
#include "database/DeliveredDatabase.h"
#include "main/lookup/FrmCons.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/data/Connection.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace {

struct Leitura {
    const char *nome;
    std::function<void(FrmVendaTerminal &)> prepara;
    QString teclas;   // "\r" Enter; "|8" F8
    QString linhas;   // the order's lines: item x quantity @ price
};

class LeitorBarras : public pagamento::Tela {
protected:
    // Keys queued on the sales screen's window, the active one, as the
    // display queues a reader's keys while the screen is busy: each reaches
    // the control that has the focus when its turn comes.
    static void enfileira(FrmVendaTerminal &t, const QString &teclas)
    {
        t.activateWindow();
        forms::processPosted();
        ASSERT_EQ(QApplication::activeWindow(), t.window());
        QWindow *w = t.window()->windowHandle();
        bool funcao = false;
        for (const QChar c : teclas) {
            if (c == '|') {
                funcao = true;
                continue;
            }
            Qt::Key k = c == '\r' ? Qt::Key_Return : Qt::Key(c.unicode());
            QString texto(c);
            if (funcao) {
                k = Qt::Key(Qt::Key_F1 + c.digitValue() - 1);
                texto.clear();
                funcao = false;
            }
            QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, texto));
            QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, k, Qt::NoModifier, texto));
        }
    }
    static QString linhas()
    {
        QStringList l;
        platform::data::Recordset rs(gConexao, "Select idItemProduto, Quantidade, ValorUnitario From "
                                                "ComandaMovimentoDia Where idLink Is Null Order By IdItemComanda");
        for (; !rs.EOF_(); rs.MoveNext())
            l << rs("idItemProduto").text() + "x" + rs("Quantidade").text() + "@" + rs("ValorUnitario").text();
        return l.join(' ');
    }
    // The product lists shown; closes them.
    static int listasAbertas()
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *lista = dynamic_cast<FrmCons *>(w); lista && lista->Visible()) {
                ++n;
                lista->Unload();
            }
        return n;
    }
};

TEST_F(LeitorBarras, ScansQueuedWhileTheScreenIsBusyAddEachItem)
{
    const auto etiqueta = [](FrmVendaTerminal &t) {
        t.TamanhoCodigoEtiqueta = "5";
        t.MascaraValorEtiqueta = "###,##";
    };
    const std::vector<Leitura> casos{
        {"quantity confirmed", {}, "789\r\r790\r\r789\r\r", "1x1@2,5 2x1@10 1x1@2,5"},
        {"quantity typed", {}, "789\r3\r790\r2\r", "1x3@2,5 2x2@10"},
        {"the next sale right after F8",
         [this](FrmVendaTerminal &t) {
             vende(t, "790", "1");
             forms::press(Qt::Key_F9);
             forms::processPosted();
             linha(t, 0, kDinheiro, t.lblcxValorCobrado->Text());
         },
         "|8789\r\r790\r\r", "2x1@10 1x1@2,5 2x1@10"},
        // A reader set to send a blank before or after its codes.
        {"blank before and after the code", {}, " 789\r\r790 \r\r", "1x1@2,5 2x1@10"},
        {"scale labels", etiqueta, "2007890000250\r2007900001000\r", "1x1@2,5 2x1@10"},
    };
    for (const Leitura &c : casos) {
        SCOPED_TRACE(c.nome);
        novaTela();
        listasAbertas();   // lists an earlier test left open count for nothing here
        executa("Delete From ComandaMovimentoDia");
        FrmVendaTerminal &t = abreVenda();
        if (c.prepara)
            c.prepara(t);
        if (forms::Screen::ActiveControl() != t.txtProcura4.get() && t.txtProcura4->Visible())
            t.txtProcura4->SetFocus();
        enfileira(t, c.teclas);
        for (int i = 0; i < 10; ++i)
            forms::processPosted();
        EXPECT_EQ(listasAbertas(), 0);
        EXPECT_EQ(linhas(), c.linhas);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    }
}

// A code that no item holds is said so; no empty list opens, and the code
// stays selected in the box, so the next scan replaces it.
TEST_F(LeitorBarras, ACodeNoItemHoldsIsToldAndTheNextScanReplacesIt)
{
    FrmVendaTerminal &t = abreVenda();
    t.txtProcura4->SetFocus();
    enfileira(t, "7777\r789\r\r");
    for (int i = 0; i < 10; ++i)
        forms::processPosted();
    EXPECT_EQ(boxes.texts(), QStringList{"Código de barra não encontrado"});
    EXPECT_EQ(listasAbertas(), 0);
    EXPECT_EQ(linhas(), "1x1@2,5");
}

// A scan of an item whose stock row another register holds changed: the
// search reads the item as committed, without waiting; the line is written
// once the other register lets the row go.
TEST_F(LeitorBarras, AnItemWhoseStockAnotherRegisterHoldsIsFound)
{
    FrmVendaTerminal &t = abreVenda();
    platform::data::Connection outro;
    outro.Open(database::connectionTextFor(path));
    outro.BeginTrans();
    outro.Execute("Update ProdutoEstoque Set EstoqueAtual = EstoqueAtual - 10 Where idItemProduto = 1");
    t.txtProcura4->SetFocus();
    enfileira(t, "789\r");
    for (int i = 0; i < 5; ++i)
        forms::processPosted();
    EXPECT_EQ(listasAbertas(), 0);
    EXPECT_EQ(t.txtCodigo4->Text(), "1");
    EXPECT_EQ(t.lblProduto4->Caption(), "CAFE");
    EXPECT_EQ(forms::Screen::ActiveControl(), static_cast<forms::Control *>(t.txtQuantidade.get()));
    outro.CommitTrans();
    enfileira(t, "\r");
    for (int i = 0; i < 5; ++i)
        forms::processPosted();
    EXPECT_EQ(linhas(), "1x1@2,5");
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
}

} // namespace

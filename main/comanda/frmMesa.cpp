/*
 * Shows the restaurant's tables as buttons and turns a click, a transfer or a release into work on
 * the table's open order. createControls lays out the frame and two hidden panels, then Form_Load
 * fills cmdMesa from index 1 and starts the timer that paints occupied tables red. A click stores
 * the number in m_numeroMesa, and AtivaComandaAberta passes it to the sales screen and unloads the
 * map. The transfer goes through TransferenciaComanda, with contaTransferencia taking over when
 * the connection is lost. m_mesas bounds each search over the buttons, and m_passo holds the last
 * step reached for the message that falha shows.
 */
#include "main/comanda/frmMesa.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmMisc.h"
#include "main/comanda/Comanda.h"
#include "main/comanda/Recibo.h"
#include "main/comanda/TransferenciaComanda.h"
#include "main/lookup/TelaVenda.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Colours are in blue-green-red order, so the low byte is red; the high bit of the next one
// selects a system colour instead of a fixed one.
constexpr qint64 kVermelhoMesa = 0x000000FF;
constexpr qint64 kFaceBotao = 0x8000000F;
// The width Form_Load works the button size out from; the same figure stands in the form's Tag.
constexpr int kLarguraMapa = 11460;

// The table's open table order, which the map moves or joins into.
QString pedidoDaMesa(qint32 mesa)
{
    // The FlTipo condition narrows the search to table orders. AtivaComandaAberta looks up the
    // clicked table without it, so the two can find different orders.
    return TransferenciaComanda::PedidoAberto("  Where FlTipo    = 'M'    and " +
                                              Comanda::sqlAbertaNaMesa(QString::number(mesa)));
}
} // namespace

frmMesa::frmMesa()
{
    setMDIChild(true);
}

void frmMesa::createControls()
{
    setCaption(QStringLiteral("Mapa de Mesas"));
    setTag(QStringLiteral("W11460H6795"));
    // Without a frame there is no title bar to close the map from, so Esc and cmdFechar have to do
    // it.
    setWindowFlag(Qt::FramelessWindowHint, true);
    // Esc closes an open panel, else the map.
    setKeyPreview(true);
    auto *coluna = new QVBoxLayout(this);
    // The table buttons sit on the frame by position; nothing else goes on it.
    fradados.create();
    coluna->addWidget(fradados, 1);
    // Index 0 is no table: it stays hidden, and the loops over the buttons run from 1 to m_mesas.
    cmdMesa.create(0);
    cmdMesa[0]->setParent(fradados);
    cmdMesa[0]->setControlVisible(false);
    TimeDebito.create(1);
    TimeDebito->onTimer([this] { TimeDebito_Timer(); });

    // The panels open in the button row, beside the tables, never over them.
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdTransferir.create(QStringLiteral("Transferir")));
    botoes->addWidget(cmdMesaLimpa.create(QStringLiteral("Liberar")));

    FrmTransMesa.create(QStringLiteral("Transferência de Mesa"));
    auto *trans = new QHBoxLayout(FrmTransMesa);
    trans->addWidget(lblOrigem.create(QStringLiteral("Origem")));
    trans->addWidget(lblMesaOrigem.create());
    trans->addWidget(lblDestino.create(QStringLiteral("Destino")));
    trans->addWidget(lblMesaDestino.create());
    trans->addWidget(cmdConfirmar.create(QStringLiteral("Confirmar")));
    trans->addWidget(cmdNaoTransferir.create(QStringLiteral("Cancelar")));
    // Whether a panel is visible is the only record of its being open: Form_KeyPress reads it to
    // choose what Esc closes.
    FrmTransMesa->setControlVisible(false);
    botoes->addWidget(FrmTransMesa);

    fraLimpar.create(QStringLiteral("Liberar Mesa"));
    auto *limpar = new QHBoxLayout(fraLimpar);
    limpar->addWidget(txtLiberarMesa.create());
    limpar->addWidget(cmdConfLibMesa.create(QStringLiteral("Confirmar")));
    limpar->addWidget(cmdCancelarLibMesa.create(QStringLiteral("Cancelar")));
    fraLimpar->setControlVisible(false);
    botoes->addWidget(fraLimpar);

    botoes->addStretch();
    // The way out of the map, without choosing a table.
    botoes->addWidget(cmdFechar.create(QStringLiteral("&Fechar")));
    cmdFechar->setBackColor(0x0080FF80);
    coluna->addLayout(botoes);

    cmdTransferir->onClick(this, &frmMesa::cmdTransferir_Click);
    cmdMesaLimpa->onClick(this, &frmMesa::cmdMesaLimpa_Click);
    cmdFechar->onClick(this, &frmMesa::cmdFechar_Click);
    cmdConfirmar->onClick(this, &frmMesa::cmdConfirmar_Click);
    cmdNaoTransferir->onClick(this, &frmMesa::cmdNaoTransferir_Click);
    cmdConfLibMesa->onClick(this, &frmMesa::cmdConfLibMesa_Click);
    cmdCancelarLibMesa->onClick(this, &frmMesa::cmdCancelarLibMesa_Click);
}

void frmMesa::falha(const std::exception &e, const QString &procedimento)
{
    // The message ends with the procedure and the last step, so a failure while building the third
    // button reads "Mapa de Mesas(Abrindo o Formulário)8 3". The map does not stay open after it,
    // so callers must not go on using the form.
    LmError::MostraErro(e, QString(), Caption() + procedimento + m_passo);
    Unload();
}

void frmMesa::Form_Load()
{
    // Counted up only once a button is complete, so a load that stops half-way leaves the searches
    // within the buttons that exist.
    m_mesas = 0;
    try {
        m_passo = "6";
        data::Recordset rs(gConexao, "Select idMesa,Localizacao from Mesa Order by idMesa");
        // With no tables there is nothing to lay out, and leaving here also keeps n from being a
        // zero divisor below.
        if (rs.EOF_())
            return;
        const int n = int(rs.RecordCount());
        m_passo = "7";
        // The side is that of a square when an area of base times kLarguraMapa is shared among n
        // tables. With 40 tables it is sqrt(4000 * 11460 / 40), about 1070, and the height below
        // is nine tenths of it, about 963. From 50 tables on, the larger base keeps the buttons
        // from shrinking too far.
        const double base = n < 50 ? 4000 : 5600;
        double lado = std::sqrt(base * kLarguraMapa / n);
        // One table alone would get a side of about 6770, taller than the 4000 the area was
        // reckoned with; halved, it is about 3385.
        if (n == 1 || n == 2)
            lado /= 2;
        const double largura = lado;
        const double altura = lado - lado * 10 / 100;
        double esquerda = 60, topo = 200;
        // The index follows the order of idMesa, not its value: with tables 1, 2 and 7, index 3 is
        // table 7. The caption is therefore what links a button to its table.
        for (int i = 1; !rs.EOF_(); rs.MoveNext(), ++i) {
            m_passo = "8 " + QString::number(i);
            forms::CommandButton *b = cmdMesa.create(i, rs("idMesa").text());
            b->setParent(fradados);
            b->ZOrder(0);
            b->setControlVisible(true);
            b->setToolTipText(rs("Localizacao").text());
            b->Move(int(esquerda), int(topo), int(largura), int(altura));
            // i is captured by value, so each button keeps its own index after the loop has moved
            // on.
            b->onClick([this, i] { cmdMesa_Click(i); });
            ++m_mesas;
            esquerda += lado;
            // Starts a new row when the next button would pass 11200. With 40 tables of side 1070
            // the tenth ends near 10765 and an eleventh would not fit, so there are four rows of
            // ten.
            if (esquerda + lado > 11200) {
                topo = vb::roundHalfEven(topo + altura);
                esquerda = 60;
            }
        }
        m_passo = "9";
        cmdMesa[0]->setControlVisible(false);
        m_passo = "10";
        LmMisc::CentraForm(this);
        m_passo = "11";
        // Started only after the buttons are built, because a tick looks for its tables among
        // them.
        TimeDebito->setControlEnabled(true);
    } catch (const std::exception &e) {
        falha(e, QStringLiteral("(Abrindo o Formulário)"));
    }
}

void frmMesa::Form_Activate()
{
    // AtivaComandaAberta stops the timer when it hands over an order, so each activation starts it
    // again.
    TimeDebito->setControlEnabled(true);
}

void frmMesa::Form_KeyPress(int &KeyAscii)
{
    // 27 is Esc. The key is zeroed through the reference so that it is spent here, and with both
    // panels open one Esc closes only the transfer panel.
    if (KeyAscii != 27)
        return;
    KeyAscii = 0;
    if (FrmTransMesa->Visible())
        cmdNaoTransferir_Click();
    else if (fraLimpar->Visible())
        cmdCancelarLibMesa_Click();
    else
        Unload();
}

forms::CommandButton *frmMesa::botaoDaMesa(double mesa)
{
    // Compares numbers, not texts, and starts at 1 to leave out the hidden button. Callers must
    // allow for null, since a typed number need not belong to a table.
    for (int i = 1; i <= m_mesas; ++i)
        if (vb::Val(cmdMesa[i]->Caption()) == mesa)
            return cmdMesa[i];
    return nullptr;
}

void frmMesa::TimeDebito_Timer()
{
    try {
        m_passo = "12";
        m_passo = "12 a ";
        // A pass only adds red. The face colour comes back through the transfer and release
        // handlers, which repaint the button they freed.
        data::Recordset rs(gConexao, "       Select idMesa,Total from Comanda  Where FlTipo = 'M'    and " +
                                         Comanda::sqlAberta());
        m_passo = "13";
        for (; !rs.EOF_(); rs.MoveNext()) {
            m_passo = "14";
            // An order without a table becomes -1, which matches no button as long as table
            // numbers are positive.
            const double mesa = rs("idMesa").isNull() ? -1 : vb::CDbl(rs("idMesa"));
            for (int i = 1; i <= m_mesas; ++i) {
                m_passo = "15 a " + QString::number(i);
                if (vb::Val(cmdMesa[i]->Caption()) == mesa) {
                    m_passo = "15 b " + QString::number(i);
                    cmdMesa[i]->setBackColor(kVermelhoMesa);
                    break;
                }
            }
        }
        m_passo = "16 ";
        // Set at the end of each successful pass, so the next look comes five seconds later.
        TimeDebito->setInterval(5000);
        m_passo = "17 ";
    } catch (const std::exception &e) {
        falha(e, QStringLiteral("(Pesquisando Mesa em Aberto) "));
    }
}

void frmMesa::Mesa_Click(int mesa)
{
    for (int i = 1; i <= m_mesas; ++i)
        if (vb::Val(cmdMesa[i]->Caption()) == mesa) {
            cmdMesa_Click(i);
            return;
        }
}

void frmMesa::cmdMesa_Click(int Index)
{
    try {
        m_passo = "3";
        // Must be stored before AtivaComandaAberta, which takes the table from this field and not
        // from an argument.
        m_numeroMesa = vb::Val(cmdMesa[Index]->Caption());
        m_passo = "4";
        m_passo = "5";
    } catch (const std::exception &e) {
        falha(e, QStringLiteral("(Erro ao Clicar na Mesa)"));
        // The map has been unloaded by falha, and going on would hand over the number of an
        // earlier click.
        return;
    }
    // Called outside the try because it reports its own failures; inside, the two handlers would
    // overlap.
    AtivaComandaAberta();
}

void frmMesa::AtivaComandaAberta()
{
    try {
        m_passo = "18 ";
        auto &tela = telaVenda();
        // A waiting customer order takes precedence: the table is not looked up at all, and the
        // sales screen is only told that the order changes table.
        if (!idComandaClienteMesa.isEmpty()) {
            m_passo = "210 ";
            tela.MudaClienteMesa = true;
            TimeDebito->setControlEnabled(false);
            m_passo = "233";
        } else {
            m_passo = "19 ";
            // The number is held as a double, and QString::number would write a large one with an
            // exponent (1234567 as 1.23457e+06); the cast to qint64 keeps plain digits in the
            // statement.
            data::Recordset rs(gConexao, "       Select idComanda,DataInicio, total from Comanda  Where " +
                                             Comanda::sqlAbertaNaMesa(QString::number(qint64(m_numeroMesa))));
            m_passo = "20 ";
            if (rs.EOF_()) {
                m_passo = "21 ";
                tela.MesaVazia = true;
            } else {
                m_passo = "22 ";
                TimeDebito->setControlEnabled(false);
                tela.TelaConsulta = "S";
                // The type and key of the order to load are set before setidMesa, which sets the
                // sales screen to work.
                tela.cadastro().setTipo(QStringLiteral("EI"));
                tela.cadastro().setKeys(0);
                tela.cadastro().setKey(0, rs("idComanda").text());
                tela.VeioMesa = "S";
            }
            m_passo = "23 ";
        }
        m_passo = "24 ";
        // Last: the sales screen acts on the table number.
        tela.setidMesa(m_numeroMesa);
        m_passo = "25 ";
        Unload();
        m_passo = "26 ";
    } catch (const std::exception &e) {
        falha(e, QStringLiteral("(Ativando uma Comanda Aberta)"));
    }
}

void frmMesa::cmdTransferir_Click()
{
    FrmTransMesa->ZOrder(0);
    FrmTransMesa->setControlVisible(true);
    lblMesaOrigem->SetFocus();
}

void frmMesa::cmdNaoTransferir_Click()
{
    // Emptied on cancelling so that the next opening does not begin with old numbers; Esc comes
    // through here as well.
    lblMesaOrigem->setText(QString());
    lblMesaDestino->setText(QString());
    FrmTransMesa->setControlVisible(false);
}

void frmMesa::cmdConfirmar_Click()
{
    if (lblMesaOrigem->Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Falta Selecionar a Mesa Origem"), forms::vbInformation);
        return;
    }
    if (lblMesaDestino->Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Falta Selecionar a Mesa Destino"), forms::vbInformation);
        return;
    }
    // From here on, each way out must set the pointer back to the default. The two checks above
    // return before it changes.
    forms::Screen::setMousePointer(forms::vbHourglass);
    // A lost connection is told once, naming the order: whether the move or
    // the join is stored is read back by what it wrote.
    LmError::PerdaDeConexao perda;
    Comanda::Recibo recibo(gConexao);
    // Declared outside the try because the handler for a lost connection still needs them.
    QString pedidoOrigem;
    QString pedidoDestino;
    qint32 origem = 0;
    qint32 destino = 0;
    bool achou = false; // both orders found
    // The map after a move or a join that is stored.
    const auto transferida = [&] {
        // Only the origin is repainted: the destination turns red on the next tick, when its open
        // order is found. A number without a button is passed over.
        if (forms::CommandButton *b = botaoDaMesa(origem))
            b->setBackColor(kFaceBotao);
        lblMesaOrigem->setText(QString());
        lblMesaDestino->setText(QString());
        FrmTransMesa->setControlVisible(false);
    };
    try {
        origem = vb::CLng(lblMesaOrigem->Text());
        destino = vb::CLng(lblMesaDestino->Text());
        pedidoOrigem = pedidoDaMesa(origem);
        if (pedidoOrigem.isEmpty()) {
            forms::MsgBox(QStringLiteral("Mesa Origem Não Existe"), forms::vbInformation);
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        // Orders are compared below, not the typed texts, so "3" and "03" count as the same table.
        // The origin is known not to be empty by then, so a free destination, which gives an empty
        // text, never equals it.
        pedidoDestino = pedidoDaMesa(destino);
        // The same table typed twice: merging the order into itself would delete it.
        if (pedidoDestino == pedidoOrigem) {
            forms::MsgBox(QStringLiteral("Falta Selecionar a Mesa Destino"), forms::vbInformation);
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        // Marks the point after which a lost connection may have left something written, so the
        // handler no longer looks the orders up again.
        achou = true;
        // The table written is the one found free or holding the destination.
        TransferenciaComanda::Transfere(pedidoOrigem, pedidoDestino, "  idMesa = " + QString::number(destino), &recibo);
        transferida();
        // A join says so: the origin's order is no more, its lines are the
        // destination's.
        forms::MsgBox(pedidoDestino.isEmpty() ? QStringLiteral("Comanda Transferida")
                                              : "Comanda Transferida\rA comanda da Mesa " + QString::number(origem) +
                                                    " foi juntada à comanda aberta da Mesa " + QString::number(destino),
                      forms::vbInformation);
        forms::Screen::setMousePointer(forms::vbDefault);
    } catch (const TransferenciaComanda::PedidoMudou &e) {
        // This handler and the next stand before the general one, which would otherwise hide their
        // reasons behind its fixed message. The panel and its numbers stay as typed, so the
        // cashier can correct them and confirm again.
        forms::Screen::setMousePointer(forms::vbDefault);
        forms::MsgBox(e.texto("da Mesa " + (e.Origem ? lblMesaOrigem->Text() : lblMesaDestino->Text()).trimmed()),
                      forms::vbInformation);
    } catch (const Comanda::Recusa &recusa) {
        // The join refused what the two orders would make together.
        forms::Screen::setMousePointer(forms::vbDefault);
        forms::MsgBox(recusa.texto, forms::vbInformation);
    } catch (const std::exception &) {
        forms::Screen::setMousePointer(forms::vbDefault);
        if (perda.houve()) {
            // Cut before both orders were found: nothing was written, they are found now.
            if (!achou) {
                try {
                    pedidoOrigem = pedidoDaMesa(origem);
                    pedidoDestino = pedidoDaMesa(destino);
                } catch (const std::exception &) {
                    // Still no connection: told as not read.
                }
            }
            contaTransferencia(perda, recibo, pedidoOrigem, pedidoDestino, origem, destino, transferida);
        } else
            forms::MsgBox(QStringLiteral("Erro ao Transferir Comanda entre Mesas "), forms::vbInformation);
    }
}

// A move or a join a lost connection cut: told once with the connection's
// word, whether it is stored and how the order it left stands.
void frmMesa::contaTransferencia(LmError::PerdaDeConexao &perda, const Comanda::Recibo &recibo,
                                 const QString &pedidoOrigem, const QString &pedidoDestino, qint32 origem,
                                 qint32 destino, const std::function<void()> &transferida)
{
    const QString mesaOrigem = "da Mesa " + QString::number(origem);
    const QString mesaDestino = "da Mesa " + QString::number(destino);
    try {
        // These throws are caught just below, so an unknown order, an unknown outcome and a failed
        // read all end in the same message; their own texts are not shown.
        if (pedidoOrigem.isEmpty())
            throw std::runtime_error("no order");
        const Comanda::Recibo::Gravado feito = recibo.gravado();
        if (feito == Comanda::Recibo::Gravado::NaoSeSabe)
            throw std::runtime_error("not read");
        const bool gravado = feito == Comanda::Recibo::Gravado::Sim;
        // The order the tables now hold: the destination's after a join, the
        // origin's otherwise.
        const QString pedido = gravado && !pedidoDestino.isEmpty() ? pedidoDestino : pedidoOrigem;
        data::Recordset rs(gConexao, "Select ComandaDia From Comanda Where idComanda = " + pedido);
        // The order is named by its ComandaDia, or by its idComanda when the row is gone or the
        // number is empty.
        const QString numero = rs.EOF_() || rs.value(0).text().isEmpty() ? pedido : rs.value(0).text();
        const QString como =
            Comanda::comoFicou(DebitoPedido::LeEstado(gConexao, QStringLiteral("ComandaMovimentoDia"), pedido), numero);
        // For tables 3 and 5 a stored move reads "A comanda da Mesa 3 foi transferida para a Mesa
        // 5", and a join that was not stored "A comanda da Mesa 3 não foi juntada à comanda aberta
        // da Mesa 5".
        const QString oQue = pedidoDestino.isEmpty() ? "A comanda " + mesaOrigem + (gravado ? " foi" : " não foi") +
                                                           " transferida para a Mesa " + QString::number(destino)
                                                     : "A comanda " + mesaOrigem + (gravado ? " foi" : " não foi") +
                                                           " juntada à comanda aberta " + mesaDestino;
        perda.conta(perda.conexao() + " " + oQue + ": " + como);
        // The panel is cleared only when the change is stored; otherwise the numbers stay for
        // another try.
        if (gravado)
            transferida();
    } catch (const std::exception &) {
        perda.conta(perda.conexao() + " Não foi possível ler como a comanda " + mesaOrigem +
                    " ficou gravada: confira-a antes de fazer a transferência novamente.");
    }
}

void frmMesa::cmdMesaLimpa_Click()
{
    fraLimpar->ZOrder(0);
    fraLimpar->setControlVisible(true);
}

void frmMesa::cmdCancelarLibMesa_Click()
{
    txtLiberarMesa->setText(QString());
    fraLimpar->setControlVisible(false);
}

void frmMesa::cmdConfLibMesa_Click()
{
    if (txtLiberarMesa->Text().isEmpty()) {
        forms::MsgBox("Não escolida nenhuma mesa" + cmdMesaLimpa->Caption());
        return;
    }
    try {
        const qint32 mesa = vb::CLng(txtLiberarMesa->Text());
        // The button is repainted and the panel closed only after the statement has run; if it
        // throws, the typed number stays.
        gConexao.Execute(Comanda::sqlLiberaMesa(mesa));
        if (forms::CommandButton *b = botaoDaMesa(mesa))
            b->setBackColor(kFaceBotao);
        txtLiberarMesa->setText(QString());
        fraLimpar->setControlVisible(false);
    } catch (const std::exception &) {
        forms::MsgBox("Erro ao Limpar Mesa : " + cmdMesaLimpa->Caption(), forms::vbInformation);
    }
}

void frmMesa::cmdFechar_Click()
{
    Unload();
}

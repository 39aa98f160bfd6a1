#include "main/comanda/FrmTransfereComanda.h"

#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/comanda/Comanda.h"
#include "main/comanda/TransferenciaComanda.h"
#include "platform/forms/Events.h"
#include "platform/vb/Convert.h"

#include <QGridLayout>

FrmTransfereComanda::FrmTransfereComanda() = default;

void FrmTransfereComanda::createControls()
{
    setTag(QStringLiteral("W4320H3405"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    Frame1.create();
    auto *campos = new QGridLayout(Frame1);
    for (auto *caixa : {&lblMesaOrigem, &lblMesaDestino}) {
        forms::TextBox *t = caixa->create();
        t->setFontSize(18);
        t->setFontBold(true);
    }
    campos->addWidget(lblOrigem.create(QStringLiteral("Origem")), 0, 0);
    campos->addWidget(lblMesaOrigem, 0, 1);
    campos->addWidget(lblDestino.create(QStringLiteral("Destino")), 1, 0);
    campos->addWidget(lblMesaDestino, 1, 1);
    grade->addWidget(Frame1, 0, 0, 1, 2);
    grade->addWidget(cmdConfirmar.create(QStringLiteral("Confirmar")), 1, 0);
    grade->addWidget(cmdNaoTransferir.create(QStringLiteral("Sair")), 1, 1);
    cmdConfirmar->onClick(this, &FrmTransfereComanda::cmdConfirmar_Click);
    cmdNaoTransferir->onClick(this, &FrmTransfereComanda::cmdNaoTransferir_Click);
}

void FrmTransfereComanda::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    setCaption(m_tipoTransferencia == "Mesa" ? QStringLiteral("Transferência de Mesa")
                                             : QStringLiteral("Transferência de Comanda"));
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmTransfereComanda::Form_KeyPress(int &KeyAscii)
{
    if (forms::Control *ativo = ActiveControl())
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

void FrmTransfereComanda::cmdConfirmar_Click()
{
    if (lblMesaOrigem->Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Falta Selecionar a Comanda Origem"), forms::vbInformation);
        return;
    }
    if (lblMesaDestino->Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Falta Selecionar a Comanda Destino"), forms::vbInformation);
        return;
    }
    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        const QString origem = QString::number(vb::CLng(lblMesaOrigem->Text()));
        const QString destino = QString::number(vb::CLng(lblMesaDestino->Text()));
        // The card's open order, whatever its status: sent to the cashier or
        // opened at a register of "Venda por Terminal e Caixa" as well.
        const QString pedidoOrigem = TransferenciaComanda::PedidoAberto("  Where " + Comanda::sqlAbertaNaFicha(origem));
        if (pedidoOrigem.isEmpty()) {
            forms::MsgBox(QStringLiteral("Comanda Origem Não Existe"), forms::vbInformation);
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        const QString pedidoDestino =
            TransferenciaComanda::PedidoAberto("  Where " + Comanda::sqlAbertaNaFicha(destino));
        // The same card typed twice: merging the order into itself would delete it.
        if (pedidoDestino == pedidoOrigem) {
            forms::MsgBox(QStringLiteral("Falta Selecionar a Comanda Destino"), forms::vbInformation);
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        // The card written is the one found free or holding the destination:
        // the number read, not the field's text again.
        TransferenciaComanda::Transfere(pedidoOrigem, pedidoDestino, "  ComandaFicha = " + destino);
        // A join says so, naming both cards, as the tables map does: the
        // origin's order is no more, its lines are the destination's.
        forms::MsgBox(pedidoDestino.isEmpty() ? QStringLiteral("Comanda Transferida")
                                              : "Comanda Transferida\rA Comanda " + origem +
                                                    " foi juntada à Comanda " + destino + ", que estava aberta",
                      forms::vbInformation);
        forms::Screen::setMousePointer(forms::vbDefault);
        Unload();
    } catch (const TransferenciaComanda::PedidoMudou &e) {
        forms::Screen::setMousePointer(forms::vbDefault);
        forms::MsgBox(e.texto(e.Origem ? lblMesaOrigem->Text() : lblMesaDestino->Text()), forms::vbInformation);
    } catch (const Comanda::Recusa &recusa) {
        // The join refused what the two orders would make together.
        forms::Screen::setMousePointer(forms::vbDefault);
        forms::MsgBox(recusa.texto, forms::vbInformation);
    } catch (const std::exception &) {
        forms::Screen::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Erro ao Transferir Comanda entre Mesas "), forms::vbInformation);
    }
}

void FrmTransfereComanda::cmdNaoTransferir_Click()
{
    Unload();
}

#pragma once
// What the terminal worker programs of the tests share: the report line and
// boxes of every worker, and the program folder with the qel.ini the sales
// screen reads at load.
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "main/lookup/Consultas.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/CaixasRelatadas.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Text.h"

#include <QDateTime>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>

namespace trabalhador {

using platform::forms::diz;
using Caixas = platform::forms::CaixasRelatadas;

// What every worker does first, after its QApplication: the Brazilian formats,
// its boxes told on stdout and the connection to <location>, its first
// argument. False, after the usage line, when fewer than `minimo` arguments
// (the program's name counted) were given.
inline bool inicia(const QStringList &args, qsizetype minimo, const char *uso, Caixas &caixas)
{
    platform::vb::Regional::useBrazilian();
    if (args.size() < minimo) {
        std::fprintf(stderr, "usage: %s\n", uso);
        return false;
    }
    platform::forms::setResponder(&caixas);
    gTipoBanco = "FIRE";
    gConexao.Open(database::connectionTextFor(args.at(1)));
    return true;
}

// Register 1, user ANA, today's period, run from the folder programa.
inline void terminal(const QTemporaryDir &programa)
{
    platform::vb::writeLines(programa.filePath("qel.ini"), {programa.path(), "Caixa:1"});
    platform::vb::App::setPath(programa.path());
    gCaixa = 1;
    gUsuario = "ANA";
    gDataMovimento = QDateTime(QDate::currentDate(), QTime());
}

// Register `registro` run from the folder programa as the program starts
// it: its qel.ini, the lookups built, the receipts' folder there. The clock
// stands still but for the receipt's wait for the next second, which passes
// at once.
inline void caixa(const QTemporaryDir &programa, int registro)
{
    terminal(programa);
    platform::vb::writeLines(programa.filePath("qel.ini"), {programa.path(), "Caixa:" + QString::number(registro)});
    gCaixa = qint16(registro);
    gPedidoDiario = "N";
    vENDAS::ConfiguraConsultas();
    QDir(programa.path()).mkdir(QStringLiteral("reci"));
    platform::os::useSimulatedServices().current = QDateTime::currentDateTime();
}

// The sales screen of a counter (terminal sale, no delivery, no tables) with
// its numbering and mode, not loaded yet.
inline FrmVendaTerminal &telaDeBalcao(const QString &pedidoAutoManu, const QString &tipo)
{
    auto &tela = platform::forms::Default<FrmVendaTerminal>();
    tela.TipoVenda = "T";
    tela.Delivery21 = "N";
    tela.PedidoAutoManu = pedidoAutoManu;
    tela.TrabalhaMesa = "N";
    tela.setTipo(tipo);
    return tela;
}

// Sells an item as the cashier does: its barcode searched, the quantity typed
// and confirmed.
inline void vende(FrmVendaTerminal &tela, const QString &barra, const QString &quantidade)
{
    tela.txtProcura4->setText(barra);
    tela.cmdBusca4_Click();
    tela.txtQuantidade->setText(quantidade);
    tela.txtQuantidade_LostFocus();
}

// Pays what the order owes in cash and confirms.
inline void fecha(FrmVendaTerminal &tela)
{
    tela.CmdReceber_Click();
    tela.txtcxMoedaRec[0]->setText(tela.lblcxTotalRec->Caption());
    tela.cmdImprimir_Click();
}

} // namespace trabalhador

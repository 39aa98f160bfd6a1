#pragma once
// The fixture of the comanda windows' tests: the sales screen's fixture (a
// fresh database, a logged-in terminal, its qel.ini), a fixed day, and helpers
// to write orders and lines and to show a window.
#include "common/Globals.h"
#include "main/terminal/tests/TerminalTeste.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/os/Services.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/Regional.h"

#include <QApplication>

class CenarioComanda : public terminal_teste::Terminal {
protected:
    void SetUp() override
    {
        Terminal::SetUp();
        platform::vb::Regional::useBrazilian();
        sim = &platform::os::useSimulatedServices();
        sim->current = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
        gPerfil = "3";
        gTipoBanco = "FIRE";
        gFormatoData = "mm/dd/yyyy";
        gFormatoDataHora = "mm/dd/yyyy hh:mm:ss";
    }

    // An order row with the columns given ("idMesa = 3, FlTipo = 'M'").
    static void pedido(int id, const QString &colunas = QString())
    {
        executa(QString("Insert Into Comanda (idComanda, Status, Cancelado, Caixa, Total, TotalPago) "
                        "Values (%1, 'P', 'N', 1, 0, 0)")
                    .arg(id));
        if (!colunas.isEmpty())
            executa("Update Comanda Set " + colunas + " Where idComanda = " + QString::number(id));
    }
    // A line of the open period.
    static void linha(int item, int id, double subTotal, const char *normal = "N", const char *extorno = "N")
    {
        executa(QString("Insert Into ComandaMovimentoDia (idItemComanda, idComanda, Quantidade, ValorUnitario, "
                        "SubTotal, Normal, Extorno) Values (%1, %2, 1, %3, %3, '%4', '%5')")
                    .arg(item)
                    .arg(id)
                    .arg(subTotal)
                    .arg(normal, extorno));
    }
    // Shows the form and makes it the active window (offscreen, a form shown
    // again after an unload is not made active on its own).
    static void mostra(platform::forms::Form &f)
    {
        f.Show();
        if (f.isLoaded() && f.Visible()) {
            if (!f.isActiveWindow())
                QApplication::setActiveWindow(&f);
            platform::forms::activate(&f);
        }
    }
    static QString focado()
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    platform::os::SimulatedServices *sim = nullptr;
};

#pragma once
// The fixture of the comanda windows' tests: a fresh copy of the delivered
// database, the scripted boxes, the globals of a logged-in terminal, and
// helpers to write orders, lines and settings and to read rows back.
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/os/Services.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/Regional.h"

#include <QApplication>

class CenarioComanda : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        platform::vb::Regional::useBrazilian();
        sim = &platform::os::useSimulatedServices();
        sim->current = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
        gCaixa = 1;
        gUsuario = "ANA";
        gPerfil = "3";
        gPedidoDiario = "N";
        gModoAbrirGaveta.clear();
        gTipoBanco = "FIRE";
        gFormatoData = "mm/dd/yyyy";
        gFormatoDataHora = "mm/dd/yyyy hh:mm:ss";
    }
    void TearDown() override
    {
        platform::forms::destroyDefaultInstances();
        FormTest::TearDown();
    }

    static void executa(const QString &sql) { gConexao.Execute(sql); }
    static QString valor(const QString &sql)
    {
        platform::data::Recordset rs(gConexao, sql);
        return rs.EOF_() ? QStringLiteral("<none>") : rs.value(0).text();
    }
    // A column of CliDono2 (its row is made when missing).
    static void cliDono2(const QString &coluna, const QVariant &v)
    {
        if (valor("Select Count(*) From CliDono2") == "0")
            executa("Insert Into CliDono2 (FechandoCaixa) Values ('N')");
        gConexao.Execute("Update CliDono2 Set " + coluna + " = ?", {v});
    }
    static void parametro(int codigo, const char *ativo)
    {
        executa(QString("Update Parametros Set Ativo = '%1' Where idCodigo = %2").arg(ativo).arg(codigo));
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
    static QString focado()
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    platform::os::SimulatedServices *sim = nullptr;
};

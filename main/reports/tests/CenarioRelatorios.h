#pragma once
// The fixture of the report screens: a copy of the delivered database, the
// scripted boxes, Brazilian regional settings, a fixed clock (13/06/2024
// 10:00), the report definitions as the build copies them, and small
// writers of the rows the screens read.
#include "common/Frm_Preview_Crystal.h"
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/os/Services.h"
#include "platform/os/SimulatedServices.h"
#include "platform/report/Report.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"

#include <QApplication>

class CenarioRelatorios : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        platform::vb::Regional::useBrazilian();
        sim = &platform::os::useSimulatedServices();
        sim->current = QDateTime(QDate(2024, 6, 13), QTime(10, 0));
        vb::App::setPath(platform::build::binDir());
        gCaixa = 0;
        gUsuario = QStringLiteral("ADM");
    }
    void TearDown() override
    {
        vb::App::setPath(QString());
        FormTest::TearDown();
    }

    static void executa(const QString &sql, const QVariantList &valores = {}) { gConexao.Execute(sql, valores); }
    static vb::Variant valor(const QString &sql)
    {
        const data::Recordset rs(gConexao, sql);
        return rs.EOF_() ? vb::Variant() : rs.value(0);
    }
    static void mostra(forms::Form &f)
    {
        f.Show();
        if (f.isLoaded() && f.Visible()) {
            if (!f.isActiveWindow())
                QApplication::setActiveWindow(&f);
            forms::activate(&f);
        }
    }
    static Frm_Preview_Crystal &preview() { return forms::Default<Frm_Preview_Crystal>(); }
    static QString celula(forms::Spread &g, int col, int row)
    {
        g.setCol(col);
        g.setRow(row);
        return g.Text();
    }

    // The item data of every line of a list, top to bottom.
    static QList<qint32> chaves(forms::ListBox &l)
    {
        QList<qint32> out;
        for (int i = 0; i < l.ListCount(); ++i)
            out << l.ItemData(i);
        return out;
    }

    // The position of an entry by its text; -1 when absent.
    static int entrada(forms::ComboBox &cbo, const QString &texto)
    {
        for (int i = 0; i < cbo.ListCount(); ++i)
            if (cbo.List(i) == texto)
                return i;
        return -1;
    }

    // The owner's record with its register count.
    static void dono(const QVariant &caixas)
    {
        executa("Insert Into CliDono (IDCLIENTE, QuantCaixa) Values (1, ?)", {caixas});
    }
    static void usuario(const QString &codigo, const QString &nome)
    {
        executa("Insert Into CadUsuarios (UsuCodigo, UsuNome) Values (?, ?)", {codigo, nome});
    }
    // A group, a unit and a product with one sellable item.
    static void item(int id, const QString &barra, const QString &descricao, const QVariant &descricaoImp = QVariant(),
                     int grupo = 1, const QVariant &unidade = 1)
    {
        executa("Update or Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (?, ?) Matching (idProdGrupo)",
                {grupo, QStringLiteral("GRUPO %1").arg(grupo)});
        executa("Update or Insert Into Unidade (idUnidade, Descricao, QTDecimal) Values (1, 'UN', '0') "
                "Matching (idUnidade)");
        executa("Insert Into Produto (idProduto, Descricao, DescricaoImp) Values (?, ?, ?)",
                {id, descricao, descricaoImp});
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, IdUnidade) "
                "Values (?, ?, ?, ?, ?)",
                {id, id, barra, grupo, unidade});
    }

    platform::os::SimulatedServices *sim = nullptr;
};

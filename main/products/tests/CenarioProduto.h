/*
 * Prepares a known world for each test and drives the product form as a user would. SetUp fixes
 * the regional settings, the clock and the session globals, inserts the rows and only then
 * registers the forms and sets up the lookups. A test can add items or parameters, open the form
 * with abre, type through digitaESai and read the results back by SQL or from the message boxes.
 * TearDown unloads the lookups before the base class cleans up.
 */
#pragma once
// The fixture of the product registry tests: a copy of the delivered
// database, the catalogue of lookups, a few groups, units and items, and the
// registry opened as its lookup's New or Edit would open it.
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/lookup/Consultas.h"
#include "main/shell/Telas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/os/Services.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/Regional.h"

#include <QApplication>

class CenarioProduto : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Typed and expected texts use the decimal comma from here on.
        platform::vb::Regional::useBrazilian();
        sim = &platform::os::useSimulatedServices();
        sim->current = QDateTime(QDate(2024, 6, 13), QTime(10, 0));
        gCaixa = 1;
        gUsuario = "ADM";
        gPerfil = "1";
        executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')");
        executa("Insert Into Produto (idProduto, Descricao) Values (1, 'ALFA PRODUTO')");
        // One group has PorcAuto S and the other N, with different percentages, so a test can tell
        // which group a value came from.
        executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao, PorcAuto, PorcMargemVenda, PorcMargemAtacado) "
                "Values (1, 'ALFA GRUPO', 'S', 30, 15)");
        executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao, PorcAuto, PorcMargemVenda, PorcMargemAtacado) "
                "Values (2, 'BETA GRUPO', 'N', 40, 20)");
        // The three units reach the three branches of decimaisPorUnidade: 7 is fractional with
        // three decimals, 12 is fractional and on the two-decimal list, and 20 is not fractional.
        executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao) Values (7, 'QUILO', 'S')");
        executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao) Values (12, 'LITRO', 'S')");
        executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao) Values (20, 'PECA', 'N')");
        item(10, "7891000100011", 1, 1, 12);
        RegistraTelas();
        vENDAS::ConfiguraConsultas();
    }
    void TearDown() override
    {
        // Each entry points to a global pointer that may still be null, so both the pointer and
        // the loaded state are tested before unloading.
        for (const auto &i : vENDAS::Consultas())
            if (*i.global && (*i.global)->isLoaded())
                (*i.global)->Unload();
        FormTest::TearDown();
    }

    static void executa(const QString &sql) { gConexao.Execute(sql); }
    static platform::data::Recordset le(const QString &sql) { return platform::data::Recordset(gConexao, sql); }
    static platform::vb::Variant valor(const QString &sql) { return le(sql).value(0); }
    static qint64 conta(const QString &sql) { return le(sql).value(0).toLong(); }
    // The fixed values agree with each other: cost 10 plus margin 5 at one unit per package is the
    // price of 15, and 15 less the 1.5 discount is 13.5.
    static void item(int id, const QString &barra, int produto, int grupo, int unidade)
    {
        gConexao.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, Barra, idProduto, idProdGrupo, IdUnidade, "
                         "Custobruto, VendaAtual, MargemVenda, UnidEmbalagem, CapEmbalagem, EstoqueAtual, "
                         "EstoqueComprado, Ativo, DescontoValor, VendacDesconto) Values (?, ?, ?, ?, ?, 10, 15, 5, 1, "
                         "1, 12.5, 12.5, 'S', 1.5, 13.5)",
                         {id, barra, produto, grupo, unidade});
    }
    static void parametro(int numero, const QString &ativo)
    {
        gConexao.Execute(QStringLiteral("Update or Insert Into Parametros (idCodigo, Ativo) Values (?, ?) "
                                        "Matching (idCodigo)"),
                         {numero, ativo});
    }

    FrmCadProdutoVenda &abre(const QString &tipo, const QString &chave = QString())
    {
        // The default instance is shared, so the type and key are set before it is shown. The key
        // is used only for type E.
        FrmCadProdutoVenda &f = forms::Default<FrmCadProdutoVenda>();
        f.setTipo(tipo);
        if (tipo == "E") {
            f.setKeys(0);
            f.setKey(0, chave);
        }
        mostra(f);
        return f;
    }
    static void mostra(forms::Form &f)
    {
        f.Show();
        // Offscreen, a form shown again after an unload is not made active on its own.
        if (f.isLoaded() && f.Visible()) {
            if (!f.isActiveWindow())
                QApplication::setActiveWindow(&f);
            forms::activate(&f);
        }
    }
    // Types into a box and leaves it with Tab.
    static void digitaESai(forms::Control *c, const QString &texto)
    {
        c->SetFocus();
        // Text boxes are emptied first so that the typed text replaces the old one; other controls
        // just receive the keys.
        if (auto *t = dynamic_cast<forms::TextBox *>(c))
            t->setText(QString());
        forms::type(texto);
        forms::press(Qt::Key_Tab);
        // Handlers queued by the Tab run here, before the test looks at the results.
        forms::processPosted();
    }
    QString ultimaCaixa() const { return boxes.texts().isEmpty() ? QString() : boxes.texts().last(); }

    platform::os::SimulatedServices *sim = nullptr;
};

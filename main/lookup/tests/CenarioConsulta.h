/*
 * Each test starts on a fresh database with Brazilian regional settings, and the statements of the
 * lookups are recorded in comandos as they run. A test inserts its rows, builds a lookup with
 * nova() or a wrapper around it, shows it, and drives it with keys and clicks. Results are read
 * back from the grid, the status bar or the database. The lookups belong to consultas, and
 * TearDown closes them before the default forms and the database they use go away.
 */
#pragma once
// The fixture of the lookup window's tests: a copy of the delivered database,
// the scripted boxes, every statement the lookups run with its bound values,
// and the lookup instances of the test.
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/registries/FrmCadBanco.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"

#include <QTest>
#include <memory>
#include <vector>

struct Comando {
    QString sql;
    QVariantList valores;
};

// Only the field and the caption are required: {"Numero", "Nú&mero"} gives a column 1100 wide with
// no mask and no key.
struct Coluna {
    Coluna(const QString &campo, const QString &cabecalho, int largura = 1100, int alinhamento = 0,
           const QString &mascara = QString(), bool chave = false, bool numerica = false, bool tipo = false,
           qint16 impressao = 0)
        : campo(campo), cabecalho(cabecalho), largura(largura), alinhamento(alinhamento), mascara(mascara),
          chave(chave), numerica(numerica), tipo(tipo), impressao(impressao)
    {
    }
    QString campo, cabecalho;
    int largura;
    int alinhamento;
    QString mascara;
    bool chave, numerica, tipo;
    qint16 impressao;
};

class CenarioConsulta : public database::testing::FreshDatabase {
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        platform::vb::Regional::useBrazilian();
        platform::vb::App::setTitle("BORVANTE");
        ConsultaPaginada::observaComandos(
            [this](const QString &sql, const QVariantList &valores) { comandos.push_back({sql, valores}); });
    }
    void TearDown() override
    {
        // The observer holds a pointer to this fixture, so it is removed first and nothing that
        // runs while the windows close can reach it.
        ConsultaPaginada::observaComandos(nullptr);
        // A test may have closed its list already. The others close while the registry forms still
        // exist, because a list closes its registry form too.
        for (auto &c : consultas)
            if (c->isLoaded())
                c->Unload();
        consultas.clear();
        forms::destroyDefaultInstances();
        FreshDatabase::TearDown();
    }

    // The returned reference stays valid when later calls grow consultas, since the vector moves
    // pointers and not forms. The window is not shown yet.
    FrmConsulta1 &nova(const QString &nome, const QString &tabela, const QString &filtro,
                       const std::vector<Coluna> &colunas)
    {
        consultas.push_back(std::make_unique<FrmConsulta1>());
        FrmConsulta1 &c = *consultas.back();
        c.setNome(nome);
        c.setSqlTabela(tabela);
        c.setSqlWhere(filtro);
        c.setCols(int(colunas.size()));
        for (int i = 0; i < int(colunas.size()); ++i) {
            const Coluna &k = colunas[size_t(i)];
            c.setNomCampo(i, k.campo);
            c.setCabCampo(i, k.cabecalho);
            c.setTamCampo(i, k.largura);
            c.setAliCampo(i, k.alinhamento);
            c.setMasCampo(i, k.mascara);
            c.setKeyCampo(i, k.chave);
            c.setNumCampo(i, k.numerica);
            c.setTipCampo(i, k.tipo);
            c.setImpCampo(i, k.impressao);
        }
        return c;
    }
    // The bank lookup of the worked example: nothing set beyond the columns.
    FrmConsulta1 &bancos()
    {
        return nova("Cadastro de Banco ", "Banco", "",
                    {{"idBanco", "&Código"}, {"Numero", "Nú&mero"}, {"Nome", "&Nome do Banco"}});
    }
    // The same list bound to the bank registry, its code the key column.
    FrmConsulta1 &bancosComCadastro()
    {
        // The mask shows code 5 as 0005, and that text is what Edit hands to the registry form.
        FrmConsulta1 &c = nova("Cadastro de Banco ", "Banco", "",
                               {{"idBanco", "&Código", 1100, 1, "0000", true, true},
                                {"Numero", "Nú&mero", 800},
                                {"Nome", "&Nome do Banco", 3000}});
        c.setFrmCadastro(&forms::Default<FrmCadBanco>());
        return c;
    }
    // That list of so many banks, shown and searched for everything.
    FrmConsulta1 &listaDeBancos(int registros)
    {
        insereBancos(registros);
        FrmConsulta1 &c = bancosComCadastro();
        forms::showActive(c);
        procura(c, "");
        return c;
    }
    static void executa(const QString &sql) { gConexao.Execute(sql); }
    // Ids run from 1 on each call, so a second call in one test repeats them. Bank 5 gets number
    // 005 and, without nome, the name BANCO 005.
    static void insereBancos(int quantos, const QString &nome = QString())
    {
        for (int i = 1; i <= quantos; ++i)
            executa(QString("Insert Into Banco (idBanco, Numero, Nome) Values (%1, '%2', '%3')")
                        .arg(i)
                        .arg(i % 1000, 3, 10, QChar('0'))
                        .arg(nome.isEmpty() ? QString("BANCO %1").arg(i, 3, 10, QChar('0')) : nome));
    }
    static platform::data::Recordset le(const QString &sql) { return platform::data::Recordset(gConexao, sql); }

    // Types into the search box and presses Enter, as a user would.
    static void procura(FrmConsulta1 &c, const QString &texto)
    {
        // The box may still hold the text of an earlier search, and typing would add to it.
        c.TbSql->setText(QString());
        c.TbSql->SetFocus();
        forms::type(texto);
        forms::press(Qt::Key_Return);
    }
    // A click on a button of the window's toolbar (1 New, 3 Edit, 5 Return, 7 Print).
    static void botao(FrmConsulta1 &c, int indice)
    {
        forms::click(c.Toolbar1->widgetForAction(c.Toolbar1->Buttons(indice)));
    }
    // linha is a row of the grid on screen, not a record number: record 20 of 40 is found on row
    // 4.
    static QString celula(FrmConsulta1 &c, int linha, int coluna) { return c.GrdGrid->TextMatrix(linha, coluna); }
    static QString situacao(FrmConsulta1 &c) { return c.StatusBar1->Panels(1)->Text(); }
    // A click on a data row of the grid, at its first visible column.
    static void clicaLinha(FrmConsulta1 &c, int linha, bool duplo = false)
    {
        forms::SimpleGrid *g = c.GrdGrid;
        int coluna = 0;
        // Columns of width 0 have no area to click, so they are skipped; the last column ends the
        // walk.
        while (coluna + 1 < g->columnCount() && g->columnWidth(coluna) == 0)
            ++coluna;
        QWidget *janela = g->window();
        // The click goes to the window, so the cell's centre is mapped from viewport to window
        // coordinates. linha counts from 1, model rows from 0.
        const QPoint ponto =
            g->viewport()->mapTo(janela, g->visualRect(g->model()->index(linha - 1, coluna)).center());
        QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, Qt::NoModifier, ponto);
        if (duplo)
            QTest::mouseDClick(janela->windowHandle(), Qt::LeftButton, Qt::NoModifier, ponto);
    }
    const Comando &ultimo() const { return comandos.back(); }

    std::vector<Comando> comandos;
    // An answer is queued before the action that opens its box, with a part of the box's text.
    forms::ScriptedBoxes boxes;
    std::vector<std::unique_ptr<FrmConsulta1>> consultas;
};

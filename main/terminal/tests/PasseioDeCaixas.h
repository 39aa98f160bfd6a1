#pragma once
// What the random walks of two registers share (passeio.cpp, and
// passeio_digitado.cpp, the walk that types as a cashier): the seeds asked
// beyond the fixed ones, the two sales screens of one process and the
// register acting, the boxes answered as a cashier would and written down,
// the steps told in words and the failures by mark, the reads of what is
// stored, the commands both walks give alike, and the checks both make.
// Each walk adds its own settings, registers' modes, commands and ledger.
#include "main/terminal/tests/Pagamento.h"
#include "platform/data/Recordset.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/vb/Decimal.h"

#include <QStringList>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace passeio {

using platform::vb::Decimal;

// QEL_PASSEIO_SEMENTES="first:count": the seeds asked beyond the fixed ones,
// each with QEL_PASSEIO_PASSOS steps (passosPadrao when that is not set).
std::vector<std::pair<unsigned, int>> sementesPedidas(int passosPadrao);

class PasseioDeCaixas : public pagamento::Tela, public forms::BoxResponder {
protected:
    void SetUp() override;
    void TearDown() override;

    // ---- what each walk adds ----

    // Its settings, customers and products: after the switches of part
    // payments and of the service, before the tables.
    virtual void preparaOPasseio() = 0;
    // The register's mode, set on its screen before the screen shows.
    virtual void modoDoCaixa(int caixa, FrmVendaTerminal &t) = 0;
    // A register comes to the front: its drawer is chosen, its screen not yet.
    virtual void chegaAoCaixa(int /*caixa*/) {}
    // A question the walk answers Yes beyond the commands' own ones.
    virtual bool confirma(const QString & /*texto*/) { return false; }
    // A window the walk answers itself: true once answered.
    virtual bool atende(QDialog * /*janela*/) { return false; }
    // What the panel of a register's screen asks, against what the walk says
    // the stored order owes.
    virtual void conferePainel(int caixa) = 0;

    // ---- the boxes: each answered as a cashier would, and written down ----

    int message(const forms::BoxRecord &box) override;
    QString input(const forms::BoxRecord &box) override;
    void beep() override {}
    bool commonDialog(forms::DialogRequest &) override;
    void notice(const forms::BoxRecord &box) override;
    bool waitNotice(int) override { return true; }
    void endNotice() override {}
    void noticeNote(const forms::BoxRecord &) override {}
    int modal(QDialog *form) override;

    // ---- the walk ----

    unsigned sorteia(unsigned n) { return n ? unsigned(m_aleatorio() % n) : 0; }
    // The cashier's commands (Cliente, Grupo and Queda the typing walk's alone).
    enum Comando {
        Vende,
        Muda,
        Exclui,
        F7,
        Taxa,
        Desconto,
        Servico,
        F9F12,
        Parte,
        F8,
        Junta,
        Transfere,
        Mesa,
        Envia,
        Cancela,
        F2,
        Lista,
        Mapa,
        Cartao,
        Nova,
        Fechamento,
        Cliente,
        Grupo,
        Queda
    };
    static constexpr int kMaisPedidos = 4; // open orders at most before a new sale loads one instead
    // A command by the weight of each.
    Comando sorteiaComando(const std::vector<std::pair<Comando, int>> &pesos);
    // The command drawn, or a sale (or what the register can give) when it
    // needs an order, a line or another order the register has not: n is
    // the grid's lines with a product.
    Comando possivel(Comando cmd, int caixa, const QString &naTela, int n, const QStringList &abertos);
    void anota(const QString &linha) { m_passos << linha; }
    // A failed check: told once for each mark on each order.
    void falha(const QString &marca, const QString &texto);

    FrmVendaTerminal &tela(int caixa) { return caixa == 1 ? *m_tela1 : *m_tela2; }
    // The register's screen in front: its drawer, its window.
    FrmVendaTerminal &vai(int caixa);
    void tecla(Qt::Key k, const QString &texto = QString());
    // The screen the forms that look for "the sales screen" find, until a
    // register comes to the front again.
    static void telaDosFormularios(FrmVendaTerminal *t);
    // Register 1's screen as the fixture opens it, register 2's as a second
    // screen of the process, each in its register's mode.
    void abreTelas();

    static QString moeda(const Decimal &d);
    // A box that names a routine, a procedure or the engine.
    static bool nomeiaRotina(const QString &texto);
    // The words of a command refused: nothing of it written.
    static bool recusa(const QString &texto);

    // ---- what is stored ----

    // The walk's own reads, made while a Leitura lives: a kill armed on the
    // register's statements passes them by (it cuts the register's command,
    // never the walk's look at what is stored).
    class Leitura {
    public:
        Leitura() { ++s_lendo; }
        ~Leitura() { --s_lendo; }
        Leitura(const Leitura &) = delete;
        Leitura &operator=(const Leitura &) = delete;
    };
    static bool lendo() { return s_lendo > 0; }
    static QString valor(const QString &sql)
    {
        Leitura l;
        return Terminal::valor(sql);
    }
    static platform::data::Recordset le(const QString &sql)
    {
        Leitura l;
        return platform::data::Recordset(gConexao, sql);
    }
    QString texto(const QString &sql) { return valor(sql); }
    // A number read as stored, to the cent.
    static Decimal quantia(const QString &sql);
    QStringList lista(const QString &sql);
    QStringList pedidosAbertos();
    // The order's line table: the day's, or the history's once a closing moved its lines.
    QString tabelaDe(const QString &chave);
    QString numeroDe(const QString &chave);
    // The grid's lines with a product on them.
    static int linhas(FrmVendaTerminal &t);
    // Everything a command may write, of every order and drawer.
    QString retrato();

    // ---- the cashier's commands ----

    // Who acts: the register and the order on its screen (naTela, its key).
    static QString quemAge(FrmVendaTerminal &t, int caixa, const QString &naTela);
    // An order of de other than the one on the screen, by the seed; empty when none.
    QString outroPedido(const QStringList &de, const QString &naTela);
    // The order the orders list opens: another open one, or any other not
    // cancelled; empty when none.
    QString pedidoParaALista(const QStringList &abertos, const QString &naTela);
    // The cashier's click on a line of the grid, as the runtime delivers it
    // to the screen (what the screen does not handle, a lost connection
    // told, ends in the runtime as for a person).
    void selecionaLinha(FrmVendaTerminal &t, int linha) { emit t.GridVenda->cellClicked(linha - 1, 3); }
    // A function key reaches the screen wherever the focus is: in the sales
    // box when it takes it.
    void teclaDeVenda(FrmVendaTerminal &t, Qt::Key k);
    // The panel open for a command: F9 when it is not; false, told, when it
    // does not open.
    bool abrePainel(FrmVendaTerminal &t);
    // The cashier's click into a box: only into one that takes the focus.
    bool foca(forms::Control *c);

    // The commands both walks give alike, on the screen t of quem; n is the
    // grid's lines with a product. comandoComum gives cmd when it is one of
    // them, and nothing else.
    void comandoComum(Comando cmd, FrmVendaTerminal &t, const QString &quem, int caixa, int n,
                      const QStringList &abertos, const QString &naTela);
    // A sale by the bar code reader: false when the code box takes none (a
    // screen without an order, temPedido false, that takes no sale is a
    // fault, TELA).
    bool vendePeloLeitor(FrmVendaTerminal &t, const QString &quem, int caixa, bool temPedido, const QString &barras);
    // Whether the code box takes a sale; when it does not, says so, and a
    // screen without an order (temPedido false) that takes none is a fault (TELA).
    bool codigoAceitaVenda(FrmVendaTerminal &t, int caixa, bool temPedido);
    void exclui(FrmVendaTerminal &t, const QString &quem, int n);
    void f7(FrmVendaTerminal &t, const QString &quem, int n);
    void servico(FrmVendaTerminal &t, const QString &quem);
    void f9f12(FrmVendaTerminal &t, const QString &quem);
    void junta(FrmVendaTerminal &t, const QString &quem, const QString &outro);
    // The back office moves an order of abertos (two at least) into another.
    void transfere(const QStringList &abertos);
    void mesa(FrmVendaTerminal &t, const QString &quem);
    void envia(FrmVendaTerminal &t, const QString &quem);
    void cancela(FrmVendaTerminal &t, const QString &quem);
    void f2(FrmVendaTerminal &t, const QString &quem);
    void mapa(FrmVendaTerminal &t, const QString &quem, int caixa);
    void cartao(const QString &quem);
    void nova(FrmVendaTerminal &t, const QString &quem);
    // The cashier's seller, when the screen asks for one again.
    void vendedorDeNovo();
    // The register's daily closing, through the closing screen: what it
    // counts is the register's cash rows.
    void fechamento(int caixa);

    // ---- the checks ----

    // A command refused (a box told since ditas): told naming the order, and
    // nothing written since antes, or since the marco-th box told once the
    // step's earlier command was stored (retratoDoMarco).
    void confereRecusa(int ditas, const QString &antes, int marco = -1, const QString &retratoDoMarco = QString());
    // Both registers' panels: an error nobody handled is marked.
    void conferePaineis();
    // What F9 of the checks told since doComando: a refusal names the order too.
    void confereRecusasDasConferencias(int doComando);
    // F9 on the order a register's screen shows, for the check of its panel
    // (a panel the step left open is closed with F12 and opened again): the
    // order's key, empty when there is none to check; its number as the
    // screen showed it before, in numero; what F9 told, in ditas.
    QString f9DaConferencia(int caixa, QString &numero, QStringList &ditas);
    // The panel F9 opened on the order chave: when not, told why, unless the
    // order is no longer open (a fault marked PAINEL otherwise); when on
    // another order, closed.
    bool painelDaConferencia(int caixa, const QString &chave, const QString &numero, const QStringList &ditas,
                             bool existe, bool fechada, bool cancelada);
    // The panel the check opened, closed.
    void fechaPainelDaConferencia(FrmVendaTerminal &t);
    // An order kept open through a closing with lines in both line tables:
    // marked, true.
    bool linhasDivididas(const QString &chave, const QString &numero, const QString &tabela);
    // How the checks name an order.
    static QString qual(const QString &numero, const QString &chave, bool cancelada, bool fechada);
    // What was paid against the settlements less what was given back, each
    // settlement against its cash row, the stock of itens against the start
    // less the lines kept.
    void confereDinheiroEEstoque(const std::vector<int> &itens);
    // The end of a seed's walk: its failures with their marks and its steps,
    // or the questions and windows nobody expected.
    void relata(unsigned semente, int passos);

    forms::BoxResponder *m_anterior = nullptr;
    // Errors that escaped a handler, as counted when the walk last looked:
    // any new one fails the seed (ERRO), as End does (FIM).
    int m_errosVistos = 0;
    void confereErrosEscapados(const QString &caixa);
    FrmVendaTerminal *m_tela1 = nullptr;
    std::unique_ptr<FrmVendaTerminal> m_tela2;
    FrmVendaTerminal *m_atual = nullptr;
    std::mt19937 m_aleatorio;
    QStringList m_passos, m_falhas, m_ditas, m_inesperadas, m_cartoesFila;
    std::set<QString> m_marcas;
    QString m_pedidoDaFalha;
    // The step's join or transfer: the order taken in, and the one it went into.
    std::pair<QString, QString> m_levado;
    int m_passo = 0, m_ficha = 100;
    static inline int s_lendo = 0;
    bool m_naoOrcamento = false;
};

} // namespace passeio

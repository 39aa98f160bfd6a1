#pragma once
// A register's day for the closing's tests: sales paid in one or several rows
// and payment types, a reversal, a cash entry and a withdrawal, made at the
// sales screen and the movement screen as the cashier makes them; rows of
// other registers and of earlier periods; a receivable.
#include "common/Globals.h"
#include "main/cash/FrmCadMovCaixa.h"
#include "main/lookup/Consultas.h"
#include "main/shell/FrmMDI.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "main/terminal/TelasTerminal.h"
#include "main/terminal/tests/Balcao.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/vb/App.h"
#include "platform/vb/Text.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace cenario {

inline void executa(const QString &sql)
{
    gConexao.Execute(sql);
}

// The settings and codes every closing needs: two registers, the payment and
// movement types, register 1 opened at 08:00 on 07/03/2024 with 50,00 left by
// its last closing.
inline void base()
{
    executa("Delete From Geral");
    executa(
        "Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, '03/07/2024', '03/07/2024 08:00:00')");
    executa(
        "Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (2, 2, '03/07/2024', '03/07/2024 07:00:00')");
    executa("Insert Into CliDono (IDCLIENTE, Cliente, QuantCaixa) Values (1, 'Loja', 2)");
    executa("Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (1, 'DINHEIRO', 'S')");
    executa("Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (2, 'CARTAO CREDITO', 'S')");
    executa("Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (1, 'ABERTURA DE CAIXA')");
    executa("Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (2, 'SAIDA')");
    executa("Insert Into CaixaFechamento (idFechamento, Caixa, idCaixa, cxSaldoAtual) Values (1, 1, 1, 50)");
    // What the sales screen sells: a seller, PRATO (10,00), CAFE (5,00),
    // BALA (0,10) and DOCE (12,34); the 10 % service offered, part payments
    // taken (debt control), no receipt printed.
    executa("Update CliDono Set PorcGarcom = 10, ImprimeRecibo = 'N'");
    executa("Update Parametros Set Ativo = 'S' Where idCodigo In (9, 19)");
    executa("Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'BALCAO')");
    executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'G')");
    executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (1, 'UN', 'N', 'N')");
    const struct {
        int item;
        const char *nome, *barra, *preco;
    } produtos[] = {
        {1, "PRATO", "10", "10"}, {2, "CAFE", "5", "5"}, {3, "BALA", "01", "0.10"}, {4, "DOCE", "1234", "12.34"}};
    for (const auto &p : produtos) {
        executa(QString("Insert Into Produto (idProduto, Descricao) Values (%1, '%2')").arg(p.item).arg(p.nome));
        executa(QString("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, "
                        "EstoqueAtual, idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio) Values (%1, %1, '%2', %3, "
                        "1, 100, 1, 1, '1', 'N', 'N')")
                    .arg(p.item)
                    .arg(p.barra)
                    .arg(p.preco));
    }
    // The card dialog, the tables map and the orders list find the sales
    // screen by name, the screen the main window.
    RegistraTelasTerminal();
    vENDAS::ConfiguraConsultas();
    platform::forms::registerForm<FrmMDI>("FrmMDI");
    gPedidoDiario = "N";
    gModoAbrirGaveta.clear();
    platform::vb::writeLines(platform::vb::App::resolve("qel.ini"), QStringList{platform::vb::App::Path(), "Caixa:1"});
}

// One cash row with its payment lines (payment type, amount); returns its key.
inline int caixa(int registro, const QString &tipo, const QString &periodo, const QString &dia,
                 const std::vector<std::pair<int, QString>> &pagamentos, const QString &idBaixa = "Null",
                 const QString &idMovimento = "Null", const QString &status = "A", bool movimento = false)
{
    QString total = "0";
    for (const auto &p : pagamentos)
        total += "+" + p.second;
    const int id =
        int(data::Recordset(gConexao, "Insert Into Caixa (idCaixa, Caixa, TipoMovimento, Status, DataFechamento, "
                                      "DataOperacao, ValorCobrado, idBaixa, idMovimento) Values (0, " +
                                          QString::number(registro) + ", '" + tipo + "', '" + status + "', '" +
                                          periodo + "', '" + dia + "', " + total + ", " + idBaixa + ", " + idMovimento +
                                          ") Returning idCaixa")
                .value(0)
                .toLong());
    for (const auto &p : pagamentos)
        executa("Insert Into CaixaPagDet (idCaixaDet, idCaixa, " + QString(movimento ? "IdTipoMov" : "TipoPagamento") +
                ", ValorPagto) Values (0, " + QString::number(id) + ", " + QString::number(p.first) + ", " + p.second +
                ")");
    return id;
}

// One payment line of the panel: the payment type as the combo lists it, and
// the amount.
struct Linha {
    QString tipo, valor;
};

// The sales screen of a register, driven as its cashier drives it: the items
// by bar code, F9 for the payment panel, the service ticked, the lines and F8.
class Balcao {
public:
    // Register `registro`'s screen: the default screen for register 1, a
    // screen of its own (its own drawer) for another. A window open before
    // (the closing screen) stays, and is active again after.
    explicit Balcao(int registro = 1)
        : m_registro(registro), m_antes(gCaixa), m_janela(platform::forms::Screen::ActiveForm())
    {
        gCaixa = qint16(registro);
        abre();
    }
    ~Balcao()
    {
        fecha();
        gCaixa = m_antes;
        if (m_janela)
            platform::forms::activate(m_janela);
    }
    Balcao(const Balcao &) = delete;
    Balcao &operator=(const Balcao &) = delete;

    FrmVendaTerminal &tela() { return m_propria ? *m_propria : platform::forms::Default<FrmVendaTerminal>(); }
    QString pedido() { return tela().txtIdComanda->Text(); }

    // The order of `chave` opened again: the cashier leaves the screen and
    // the open-orders list opens it on the order.
    void reabre(const QString &chave)
    {
        fecha();
        abre(chave);
    }
    void vende(const QString &barra, const QString &quantidade)
    {
        FrmVendaTerminal &t = tela();
        t.txtProcura4->setText(barra);
        t.cmdBusca4_Click();
        t.txtQuantidade->setText(quantidade);
        t.txtQuantidade_LostFocus();
    }
    void servico() { platform::forms::click(tela().cmdGarcom); }
    void f9()
    {
        platform::forms::activate(&tela());
        platform::forms::press(Qt::Key_F9);
        platform::forms::processPosted();
    }
    // The amount typed into "Valor Recebido" and left with Tab: a part payment.
    void parte(const QString &quantia)
    {
        tela().lblcxValorCobrado->SetFocus();
        platform::forms::type(quantia);
        platform::forms::press(Qt::Key_Tab);
        platform::forms::processPosted();
    }
    // The panel's lines filled and F8.
    void f8(const std::vector<Linha> &linhas)
    {
        FrmVendaTerminal &t = tela();
        for (size_t i = 0; i < linhas.size(); ++i) {
            auto *combo = t.cboFormaPagto[int(i)];
            for (int e = 0; e < combo->ListCount(); ++e)
                if (combo->List(e) == linhas[i].tipo)
                    combo->setListIndex(e);
            t.txtcxMoedaRec[int(i)]->setText(linhas[i].valor);
        }
        platform::forms::press(Qt::Key_F8);
        platform::forms::processPosted();
    }
    // The line of `produto` picked and reversed, answering Yes; devolve: what
    // the cashier is then told to hand back ("" nothing).
    void extorna(platform::forms::ScriptedBoxes &boxes, const QString &produto, const QString &devolve = QString())
    {
        FrmVendaTerminal &t = tela();
        for (int r = 1; r <= t.GridVenda->MaxRows(); ++r) {
            t.GridVenda->setCol(4);
            t.GridVenda->setRow(r);
            if (t.GridVenda->Text().trimmed() == produto) {
                t.SelecionaLinhaVenda(4, r);
                break;
            }
        }
        boxes.answer(platform::forms::vbYes, "Extorna produto");
        if (!devolve.isEmpty())
            boxes.answer(platform::forms::vbOK, "Devolva ao cliente R$ " + devolve + " da Comanda ");
        t.cmdExtornar_Click();
    }

private:
    // A new sale as the screen opens, or the order of `chave` as the
    // open-orders list opens it.
    void abre(const QString &chave = QString())
    {
        if (m_registro != 1 && !m_propria)
            m_propria = std::make_unique<FrmVendaTerminal>();
        FrmVendaTerminal &t = tela();
        balcao::prepara(t);
        if (chave.isEmpty()) {
            t.setTipo("N");
        } else {
            t.TelaConsulta = "S";
            t.setTipo("EI");
            t.setKeys(1);
            t.setKey(0, chave);
        }
        platform::forms::showActive(t);
        platform::forms::processPosted();
        t.txtCodigo1->setText("1");
    }

    // The screen closed and its windows dropped, as the program leaves it.
    void fecha()
    {
        tela().Unload();
        m_propria.reset();
        platform::forms::destroyDefaultInstances(m_janela);
    }

    int m_registro;
    qint16 m_antes;
    platform::forms::Form *m_janela;
    std::unique_ptr<FrmVendaTerminal> m_propria;
};

// An order sold at register `registro`'s screen: `itens` (bar code,
// quantity), the service ticked or not before F9, paid in `pagamentos`, each
// one F8 with its lines; every payment but the last a part payment of its
// lines' sum, the order opened again for the next. Returns the order's key.
inline QString venda(int registro, const std::vector<std::pair<QString, QString>> &itens, bool servico,
                     const std::vector<std::vector<Linha>> &pagamentos)
{
    Balcao b(registro);
    for (const auto &i : itens)
        b.vende(i.first, i.second);
    const QString chave = b.pedido();
    if (servico)
        b.servico();
    for (size_t p = 0; p < pagamentos.size(); ++p) {
        if (p > 0)
            b.reabre(chave);
        b.f9();
        if (p + 1 < pagamentos.size()) {
            dinheiro::Decimal soma;
            for (const Linha &l : pagamentos[p])
                soma += dinheiro::valor(l.valor);
            b.parte(dinheiro::moeda(soma));
        }
        b.f8(pagamentos[p]);
    }
    return chave;
}

// A manual movement of register 1's drawer through the main window's routine
// and the movement screen: an entry ("E", ABERTURA DE CAIXA) or a withdrawal
// ("S", SAIDA). Its voucher goes to the printer port.
inline void movimento(const QString &tipo, const QString &valor, const QString &descricao)
{
    platform::forms::Default<FrmMDI>().MovimentaCaixa(tipo, "S");
    FrmCadMovCaixa &f = platform::forms::Default<FrmCadMovCaixa>();
    f.txtDescricao->setText(descricao);
    f.txtValor->setText(valor);
    f.txtValor->raiseLostFocus();
    platform::forms::click(f.cmdSalvar);
}

// The whole day of register 1, with a sale of register 2 and rows of the past.
inline void dia(platform::forms::ScriptedBoxes &boxes)
{
    // 30,00 and its service 3,00 in cash.
    venda(1, {{"10", "3"}}, true, {{{"DINHEIRO", "33,00"}}});
    // 40,00 and its service 4,00 in two payments, the first in cash and card:
    // its service once, on the payment that settles it.
    venda(1, {{"10", "4"}}, true, {{{"DINHEIRO", "20,00"}, {"CARTAO CREDITO", "15,50"}}, {{"CARTAO CREDITO", "8,50"}}});
    // Change given: the row holds what was charged. Then the CAFE reversed:
    // 5,00 out of the drawer.
    {
        Balcao b;
        b.vende("10", "1");
        b.vende("5", "1");
        const QString chave = b.pedido();
        b.f9();
        b.f8({{"DINHEIRO", "20,00"}});
        b.reabre(chave);
        b.extorna(boxes, "CAFE", "5,00");
    }
    movimento("E", "100,00", "TROCO INICIAL");
    movimento("S", "60,00", "DEPOSITO");
    // Still open from an earlier period: the closing takes it in too. This
    // row and the closed one below belong to periods whose registers were
    // opened and closed on other days: written as stored, not sold again.
    caixa(1, "E", "03/06/2024 08:00:00", "03/06/2024", {{1, "1"}});
    // Neither another register's row nor a closed one.
    venda(2, {{"10", "9"}}, true, {{{"DINHEIRO", "99,00"}}});
    caixa(1, "E", "03/05/2024 08:00:00", "03/05/2024", {{1, "77"}}, "Null", "Null", "F");
    // A receivable opened at register 1, as the receivables screen stores it.
    executa("Insert Into Cliente (idCliente, Cliente) Values (7, 'MARIA')");
    executa("Insert Into Conta (CodConta, idCliente, PR, DataCadastro) Values (1, 7, 'R', '03/07/2024')");
    executa("Insert Into ContaDet (CodContaDet, CodConta, ValorParcela, Paga, BaixaCaixa, Cancelada, idCaixa) Values "
            "(1, 1, 25, 'N', 'N', 'N', 1)");
}

} // namespace cenario

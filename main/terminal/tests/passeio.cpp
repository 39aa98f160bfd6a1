// A random walk of two registers: from a seed, a sequence of the cashier's
// commands, each on either of two sales screens of one process (register 1
// works with tables, register 2 with comanda cards), on the same few orders.
// After every step every order, both panels, the stock and the money are
// checked against the one formula of what an order owes. A failure prints
// the seed, each failed check with its mark (the first time a mark fails on
// an order; the walk goes on to its last step), and the steps in words, so
// that a person can replay them; the same seed replays them here.
//
// The marks: PAINEL (what a panel asks against what the stored order owes,
// or F9 opening no panel untold), TOTAL (a stored Total that is not the one
// formula), ABAIXO-DE-ZERO (an order owing below zero), FECHADA-DEVE (a
// closed order owing), SERVICO (service charged above the percentage of the
// lines kept), PAGO (what was paid against the settlements less what was
// given back), GAVETA (a drawer against its rows), ESTOQUE (an item's stock
// against its start less the lines kept), RECUSA (a refusal that does not
// name the order, or writes), ROTINA (a box naming a routine, a procedure or
// the engine), F2 (F2 on an order that is no quote asking the quote's
// question), EXCECAO (an error nobody handled), TELA (a screen without an
// order that takes no sale), FECHAMENTO (an order kept open through a
// closing with lines in both line tables).
//
// The fixed seeds and the seeds that ever failed run in the test command;
// QEL_PASSEIO_SEMENTES="first:count" walks that many more (scripts/walk.sh),
// QEL_PASSEIO_PASSOS the steps of each seed. No check can be turned off.
#include "main/access/FrmUsuario.h"
#include "main/cash/frmcaixaFechamento.h"
#include "main/comanda/DebitoPedido.h"
#include "main/comanda/TransferenciaComanda.h"
#include "main/comanda/frmMesa.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/TelasTerminal.h"
#include "main/terminal/tests/Balcao.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"

#include <QRegularExpression>
#include <QTest>
#include <array>
#include <memory>
#include <ostream>
#include <random>
#include <set>

namespace {

using DebitoPedido::Decimal;

// A walk: its seed and how many steps it takes.
struct Caso {
    unsigned semente;
    int passos;
};
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << "semente " << c.semente << ", " << c.passos << " passos";
}

constexpr int kPassosPadrao = 60;
// The walks of the test command: a few seeds of their own.
const std::vector<Caso> kFixos{{1, 40}, {2, 40}};
// Every seed that failed stays here as a case (one seed of each fault found),
// walked to the step where the check failed.
const std::vector<Caso> kQueFalharam{
    {20004, 4},  // a discount confirmed, F12: the panel asks without it, the order keeps it
    {20003, 4},  // F2 on an order asks the quote's question
    {20007, 26}, // a part payment with the service ticked stores the screen's total
    {20003, 13}, // a card register opens a table's order by the list: F9 asks a card, a box names a routine
    {20101, 25}, // after F9 on an order whose last line was deleted elsewhere, the screen sells nothing
    {20047, 28}, // F7 on a part-paid order deletes the line and gives nothing back
    {20004, 29}, // the discount of the order before comes onto the next sale
    {20147, 10}, // a fee typed on a closed order: it owes again
    {20107, 10}, // a line's quantity lowered on a part-paid order: it owes below zero
    {20137, 9},  // a reversal keeps the service of the line
    {20169, 28}, // a reversal takes the lines below the discount
    {1004, 28},  // "+" on an order paid on the other register took the other order in
    {5, 24},     // a deleted line of a cancelled order gave its stock back again
    {20337, 30}, // an order kept open through a closing: the screen drops it, its lines end split
    {40072, 16}, // a line deleted below the discount of an unpaid order: it owes below zero
    {40105, 10}, // an order kept through a closing: F9 waits for the typed item refused on it
    {40048, 44}, // an order opened by the list: the seller's search moves the focus to a box not yet enabled
    {60347, 27}, // a paid order taken in by "+": the panel asks without the service its payment charged
    {61655, 16}, // a part payment past the lines with the service ticked: the order reads as owing below zero
    {61790, 55}, // a fee lowered below what an order's payments cover: it owes below zero
    {40509, 60}, // the same focus move as 40048
    {40998, 60}, // the same focus move as 40048
    {61701, 60}, // the same panel without the service paid as 60347
    {62438, 49}, // the same panel without the service paid as 60347
    {73861, 14}, // a line deleted off a settled order whose payments were given back: its service stays
    {120713, 52}, // F7 closing an order: the service box set as stored writes, "já está paga" told
};

// The items sold: bar code and item key (no item here is another's ingredient).
const char *const kBarras[] = {"790", "1101", "1401", "1501"};
const int kItens[] = {2, 11, 14, 15};
constexpr int kMaisPedidos = 4; // open orders at most before a new sale loads one instead

std::vector<Caso> casosFixos()
{
    std::vector<Caso> c = kFixos;
    c.insert(c.end(), kQueFalharam.begin(), kQueFalharam.end());
    return c;
}

// QEL_PASSEIO_SEMENTES="first:count", each of QEL_PASSEIO_PASSOS steps.
std::vector<Caso> maisCasos()
{
    const QString pedido = qEnvironmentVariable("QEL_PASSEIO_SEMENTES");
    std::vector<Caso> c;
    if (pedido.isEmpty())
        return c;
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QEL_PASSEIO_PASSOS", &ok);
    const QStringList partes = pedido.split(':');
    const unsigned primeira = partes.value(0).toUInt();
    const unsigned quantas = partes.size() > 1 ? partes[1].toUInt() : 1;
    for (unsigned i = 0; i < quantas; ++i)
        c.push_back({primeira + i, ok && n > 0 ? n : kPassosPadrao});
    return c;
}

// The screen the forms that look for "the sales screen" find: the register
// acting now, as each register's program has its own.
FrmVendaTerminal *s_telaAtual = nullptr;
platform::forms::Form &telaAtual()
{
    return *s_telaAtual;
}

QString moeda(const Decimal &d)
{
    return dinheiro::moeda(d);
}

// A box that names a routine, a procedure or the engine.
bool nomeiaRotina(const QString &texto)
{
    static const QRegularExpression r(
        QStringLiteral("Sistema:|Nome Erro|\\(N.: ?-?\\d|_Click|Form_|\\(Abrindo|\\bPRC|\\bPrc[A-Z]|procedure|"
                       "firebird|\\bisc_|\\bgds|\\bSQL\\b|dynamic SQL|engine|Ligue para o Suporte|Exception|"
                       "exception"),
        QRegularExpression::CaseInsensitiveOption);
    return r.match(texto).hasMatch();
}

// The words of a command refused: nothing of it written.
bool recusa(const QString &texto)
{
    return texto.contains(QStringLiteral("Nada foi gravado")) || texto.contains(QStringLiteral("não foi gravado")) ||
           texto.contains(QStringLiteral("não pode ser recebida")) ||
           texto.contains(QStringLiteral("não recebe novos itens"));
}

class Passeio : public pagamento::Tela, public ::testing::WithParamInterface<Caso>, public forms::BoxResponder {
protected:
    void SetUp() override
    {
        pagamento::Tela::SetUp();
        segundoCaixa();
        parametro(19, "S"); // part payments: the panel charges what is still owed
        parametro(9, "S");  // the service box
        executa("Update CliDono Set PorcGarcom = 10, QuantCaixa = 2, LoginUsuario = 'N', BaixaLoginUsuario = 'S'");
        for (int mesa : {4, 5, 7})
            executa(QString("Insert Into Mesa (idMesa) Values (%1)").arg(mesa));
        m_anterior = forms::responder();
        forms::setResponder(this);
        forms::registerForm("FrmVendaTerminal", &telaAtual);
    }
    void TearDown() override
    {
        forms::setResponder(m_anterior);
        if (m_tela2) {
            s_telaAtual = m_tela2.get();
            gCaixa = 2;
            m_tela2->Unload();
            m_tela2.reset();
        }
        gCaixa = 1;
        s_telaAtual = nullptr;
        RegistraTelasTerminal();
        forms::Default<frmcaixaFechamento>().Unload();
        pagamento::Tela::TearDown();
    }

    // ---- the boxes: each answered as a cashier would, and written down ----

    int message(const forms::BoxRecord &box) override
    {
        m_ditas << box.text;
        if (nomeiaRotina(box.text))
            falha("ROTINA", "caixa nomeia rotina/procedimento/motor: \"" + box.text + "\"");
        if (box.buttons == forms::vbOKOnly || box.buttons == forms::vbOKCancel) {
            anota("    caixa diz: \"" + box.text + "\" [OK]");
            return forms::vbOK;
        }
        // The commands' own questions.
        static const char *const sim[] = {"Exclui produto",
                                          "Extorna produto",
                                          "Tem certeza que deseja cancelar esta Venda",
                                          "Confirma Venda",
                                          "Confirme o Próximo Fechamento",
                                          "Abondona o Orcamento"};
        for (const char *s : sim)
            if (box.text.contains(QString::fromUtf8(s))) {
                if (QString::fromUtf8(s) == "Abondona o Orcamento" && m_naoOrcamento)
                    falha("F2", "F2 numa Comanda que não é orçamento perguntou \"" + box.text +
                                    "\" (a pergunta do cancelamento era a esperada)");
                anota("    pergunta: \"" + box.text + "\" [Sim]");
                return forms::vbYes;
            }
        // A question nobody expected: answered by the seed, and written down.
        const bool simOuNao = sorteia(2) == 0;
        anota("    pergunta inesperada: \"" + box.text + "\" [" + (simOuNao ? "Sim" : "Não") + "]");
        m_inesperadas << box.text;
        if (box.buttons == forms::vbYesNoCancel || box.buttons == forms::vbYesNo)
            return simOuNao ? forms::vbYes : forms::vbNo;
        return simOuNao ? forms::vbOK : forms::vbCancel;
    }
    QString input(const forms::BoxRecord &box) override
    {
        m_ditas << box.text;
        if (nomeiaRotina(box.text))
            falha("ROTINA", "caixa nomeia rotina/procedimento/motor: \"" + box.text + "\"");
        anota("    pedido de texto inesperado: \"" + box.text + "\" [vazio]");
        m_inesperadas << box.text;
        return QString();
    }
    void beep() override {}
    bool commonDialog(forms::DialogRequest &) override
    {
        anota("    diálogo comum inesperado [cancelado]");
        return false;
    }
    void notice(const forms::BoxRecord &box) override { anota("    aviso: \"" + box.text + "\""); }
    bool waitNotice(int) override { return true; }
    void endNotice() override {}
    void noticeNote(const forms::BoxRecord &) override {}
    int modal(QDialog *form) override
    {
        if (auto *cartao = dynamic_cast<FrmNumeroComanda *>(form)) {
            QString resposta;
            if (!m_cartoesFila.isEmpty())
                resposta = m_cartoesFila.takeFirst();
            else
                resposta = QString::number(++m_ficha);
            anota("    cartão pedido: " + resposta);
            cartao->txtComandaFicha->setText(resposta);
            cartao->txtCliente->setText(QString());
            cartao->Aceita();
            return 0;
        }
        if (dynamic_cast<FrmUsuario *>(form)) {
            anota("    supervisor autoriza");
            m_atual->TipoOperador = "SUPERVISOR";
            return 0;
        }
        anota("    janela inesperada: " + forms::classNameOf(form) + " [fechada]");
        m_inesperadas << forms::classNameOf(form);
        return 0;
    }

    // ---- the walk ----

    unsigned sorteia(unsigned n) { return n ? unsigned(m_aleatorio() % n) : 0; }
    void anota(const QString &linha) { m_passos << linha; }
    void falha(const QString &marca, const QString &texto)
    {
        const QString chave = marca + "|" + m_pedidoDaFalha;
        if (m_marcas.count(chave))
            return;
        m_marcas.insert(chave);
        m_falhas << QString("passo %1 [%2] %3").arg(m_passo).arg(marca, texto);
    }

    FrmVendaTerminal &tela(int caixa) { return caixa == 1 ? *m_tela1 : *m_tela2; }
    // The register's screen in front: its drawer, its window.
    FrmVendaTerminal &vai(int caixa)
    {
        gCaixa = caixa;
        m_atual = &tela(caixa);
        s_telaAtual = m_atual;
        forms::activate(m_atual);
        forms::processPosted();
        return *m_atual;
    }
    void tecla(Qt::Key k, const QString &texto = QString())
    {
        forms::press(k, {}, texto);
        forms::processPosted();
    }

    void abreTelas()
    {
        gCaixa = 1;
        m_tela1 = &abreVenda([](FrmVendaTerminal &t) { t.TrabalhaMesa = "S"; });
        m_atual = m_tela1;
        s_telaAtual = m_tela1;
        gCaixa = 2;
        m_tela2 = std::make_unique<FrmVendaTerminal>();
        m_atual = m_tela2.get();
        s_telaAtual = m_tela2.get();
        balcao::prepara(*m_tela2);
        m_tela2->PedidoAutoManu = "M";
        m_tela2->CriaComandaBalcao = "S";
        m_tela2->TrabalhaMesa = "S";
        m_tela2->setTipo("N");
        forms::showActive(*m_tela2);
        // The card timer's first tick.
        QTest::qWait(20);
        forms::processPosted();
        m_tela2->txtCodigo1->setText("1");
        gCaixa = 1;
    }

    QString texto(const QString &sql) { return valor(sql); }
    // A number read as stored, to the cent.
    static Decimal quantia(const QString &sql)
    {
        data::Recordset rs(gConexao, sql);
        return rs.EOF_() || rs.value(0).isNull() ? Decimal() : rs.value(0).toDecimal().rounded(2);
    }
    QStringList lista(const QString &sql)
    {
        QStringList l;
        for (data::Recordset rs(gConexao, sql); !rs.EOF_(); rs.MoveNext())
            l << rs.value(0).text();
        return l;
    }
    QStringList pedidosAbertos()
    {
        return lista("Select idComanda From Comanda Where Status <> 'F' And Cancelado = 'N' Order By idComanda");
    }
    // The order's line table: the day's, or the history's once a closing moved its lines.
    QString tabelaDe(const QString &chave)
    {
        return texto("Select Count(*) From ComandaMovimento Where idComanda = " + chave) != "0"
                   ? QStringLiteral("ComandaMovimento")
                   : QStringLiteral("ComandaMovimentoDia");
    }
    QString numeroDe(const QString &chave)
    {
        return texto("Select ComandaDia From Comanda Where idComanda = " + chave);
    }

    // The grid's lines with a product on them.
    static int linhas(FrmVendaTerminal &t)
    {
        int n = 0;
        for (int r = 1; r <= t.GridVenda->MaxRows(); ++r) {
            t.GridVenda->setRow(r);
            t.GridVenda->setCol(4);
            if (!t.GridVenda->Text().trimmed().isEmpty())
                n = r;
        }
        return n;
    }
    // Everything a command may write, of every order and drawer.
    QString retrato()
    {
        return texto("Select Coalesce(List(L, ' | '), '') From (Select idComanda || ':' || Status || Cancelado || ':' "
                     "|| Coalesce(Total, '-') || ':' || Coalesce(TotalPago, '-') || ':' || Coalesce(TotalDesconto, "
                     "'-') || ':' || Coalesce(VALORFRETE, '-') || ':' || Coalesce(VALORGARCOM, '-') || ':' || "
                     "Coalesce(idMesa, '-') As L From Comanda Order By idComanda)") +
               " # " +
               texto("Select Coalesce(List(L, ' '), '') From (Select idItemComanda || ':' || idComanda || ':' || "
                     "Quantidade || ':' || Coalesce(Extorno, 'N') As L From ComandaMovimentoDia Order By "
                     "idItemComanda)") +
               " # " + texto("Select Count(*) || '/' || Coalesce(Sum(ValorCobrado), 0) From Caixa") + " # " +
               texto("Select Count(*) From BaixaReceber") + " # " +
               texto("Select Coalesce(List(EstoqueAtual), '') From (Select EstoqueAtual From ProdutoEstoque Order "
                     "By idItemProduto)");
    }

    // ---- the cashier's commands ----

    void selecionaLinha(FrmVendaTerminal &t, int linha) { t.SelecionaLinhaVenda(4, linha); }
    // The cashier's click into a box: only into one that takes the focus.
    // A function key reaches the screen wherever the focus is: in the sales
    // box when it takes it.
    void teclaDeVenda(FrmVendaTerminal &t, Qt::Key k)
    {
        if (t.txtProcura4->Enabled() && t.txtProcura4->Visible())
            t.txtProcura4->SetFocus();
        tecla(k);
    }
    bool foca(forms::Control *c)
    {
        if (!c->Enabled() || !c->Visible()) {
            anota("    " + c->Name() + " está desabilitado: o comando não pode ser dado");
            return false;
        }
        c->SetFocus();
        return true;
    }

    // One step: a command on a register (or the back office), told in words.
    void passo()
    {
        const int caixa = 1 + int(sorteia(2));
        FrmVendaTerminal &t = vai(caixa);
        const QString naTela = t.txtIdComanda->Text().trimmed();
        const QString quem = QString("caixa %1").arg(caixa) +
                             (naTela.isEmpty() ? QStringLiteral(" (sem pedido)")
                                               : " (Comanda " + t.txtComandaDia->Caption() + ", chave " + naTela + ")");
        const QStringList abertos = pedidosAbertos();
        const auto outroPedido = [&](const QStringList &de) {
            QStringList outros = de;
            outros.removeAll(naTela);
            return outros.isEmpty() ? QString() : outros[int(sorteia(unsigned(outros.size())))];
        };
        // The commands and how often each comes.
        enum Cmd {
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
            Fechamento
        };
        static const std::vector<std::pair<Cmd, int>> pesos{
            {Vende, 18},  {Muda, 5},  {Exclui, 4}, {F7, 6},    {Taxa, 3},      {Desconto, 5}, {Servico, 5},
            {F9F12, 3},   {Parte, 6}, {F8, 6},     {Junta, 3}, {Transfere, 2}, {Mesa, 2},     {Envia, 2},
            {Cancela, 3}, {F2, 2},    {Lista, 6},  {Mapa, 3},  {Cartao, 3},    {Nova, 4},     {Fechamento, 1}};
        int soma = 0;
        for (const auto &p : pesos)
            soma += p.second;
        int r = int(sorteia(unsigned(soma)));
        Cmd cmd = Vende;
        for (const auto &p : pesos) {
            if (r < p.second) {
                cmd = p.first;
                break;
            }
            r -= p.second;
        }
        const bool temPedido = !naTela.isEmpty();
        const int n = temPedido ? linhas(t) : 0;
        // A command that needs an order or a line falls back to a sale.
        if ((cmd == Muda || cmd == Exclui || cmd == F7) && n == 0)
            cmd = Vende;
        if ((cmd == Taxa || cmd == Desconto || cmd == Servico || cmd == F9F12 || cmd == Parte || cmd == F8 ||
             cmd == Junta || cmd == Mesa || cmd == Envia || cmd == Cancela || cmd == F2) &&
            !temPedido)
            cmd = Vende;
        if (cmd == Vende && !temPedido && abertos.size() >= kMaisPedidos)
            cmd = Lista;
        if (cmd == Cartao && caixa == 1)
            cmd = Mapa;
        if (cmd == Junta && outroPedido(abertos).isEmpty())
            cmd = Vende;
        if (cmd == Transfere && abertos.size() < 2)
            cmd = Vende;
        if (cmd == Lista && outroPedido(abertos).isEmpty() &&
            outroPedido(lista("Select idComanda From Comanda "
                              "Where Cancelado = 'N'"))
                .isEmpty())
            cmd = Vende;
        m_naoOrcamento = false;

        switch (cmd) {
        case Vende: {
            const int i = int(sorteia(4));
            const QString q = QString::number(1 + sorteia(3));
            anota(quem + ": vende " + q + " x " + kBarras[i] + " (leitor)");
            if (!t.txtProcura4->Enabled() || !t.txtProcura4->Visible()) {
                anota("    a caixa do código está desabilitada: nada vendido");
                if (!temPedido)
                    falha("TELA", QString("a tela do caixa %1, sem pedido, não aceita venda: a caixa do código está "
                                          "desabilitada")
                                      .arg(caixa));
                break;
            }
            vende(t, kBarras[i], q);
            break;
        }
        case Muda: {
            const int l = 1 + int(sorteia(unsigned(n)));
            const QString q = QString::number(1 + sorteia(4));
            anota(quem + QString(": muda a linha %1 para %2 (Enter)").arg(l).arg(q));
            selecionaLinha(t, l);
            if (!foca(t.txtQuantidade))
                break;
            t.txtQuantidade->setText(q);
            tecla(Qt::Key_Return);
            break;
        }
        case Exclui: {
            const int l = 1 + int(sorteia(unsigned(n)));
            if (!t.cmdExcluiReg->Enabled()) {
                anota(quem + QString(": exclui a linha %1 - botão desabilitado, nada feito").arg(l));
                break;
            }
            anota(quem + QString(": exclui a linha %1 (botão Excluir)").arg(l));
            selecionaLinha(t, l);
            t.cmdExcluiReg_Click();
            break;
        }
        case F7: {
            const int l = 1 + int(sorteia(unsigned(n)));
            anota(quem + QString(": linha %1, F7").arg(l));
            selecionaLinha(t, l);
            teclaDeVenda(t, Qt::Key_F7);
            break;
        }
        case Taxa: {
            const QString taxa = QString::number(sorteia(6)) + ",00";
            anota(quem + ": digita a taxa de entrega " + taxa + " (Tab)");
            t.txtTaxaEntrega->setText(taxa);
            t.txtTaxaEntrega_LostFocus();
            break;
        }
        case Desconto: {
            const QString d = QString::number(1 + sorteia(8)) + ",00";
            anota(quem + ": F9, digita o desconto " + d + " e confirma (Tab)");
            if (!t.pnlFechar->Visible())
                tecla(Qt::Key_F9);
            if (t.pnlFechar->Visible()) {
                t.txtcxValorDesconto->setText(d);
                t.txtcxValorDesconto_LostFocus();
            } else {
                anota("    o painel não abriu");
            }
            break;
        }
        case Servico: {
            anota(quem + ": F9, clica no serviço (estava " +
                  (t.cmdGarcom->Value() == 1 ? QStringLiteral("marcado") : QStringLiteral("desmarcado")) + ")");
            if (!t.pnlFechar->Visible())
                tecla(Qt::Key_F9);
            if (t.pnlFechar->Visible() && t.cmdGarcom->Enabled())
                forms::click(t.cmdGarcom);
            else
                anota("    o painel não abriu ou o serviço está desabilitado");
            forms::processPosted();
            break;
        }
        case F9F12:
            anota(quem + ": F9 e F12");
            tecla(Qt::Key_F9);
            if (t.pnlFechar->Visible())
                tecla(Qt::Key_F12);
            break;
        case Parte: {
            const QString q = QString::number(1 + sorteia(15)) + ",00";
            anota(quem + ": F9, paga uma parte de " + q + " em dinheiro, F8");
            if (!t.pnlFechar->Visible())
                tecla(Qt::Key_F9);
            if (!t.pnlFechar->Visible()) {
                anota("    o painel não abriu");
                break;
            }
            t.lblcxValorCobrado->setText(q);
            t.lblcxValorCobrado_LostFocus();
            linha(t, 0, kDinheiro, q);
            tecla(Qt::Key_F8);
            break;
        }
        case F8: {
            anota(quem + ": F9, recebe o valor cobrado em dinheiro, F8");
            if (!t.pnlFechar->Visible())
                tecla(Qt::Key_F9);
            if (!t.pnlFechar->Visible()) {
                anota("    o painel não abriu");
                break;
            }
            anota("    o painel cobra " + t.lblcxValorCobrado->Text());
            linha(t, 0, kDinheiro, t.lblcxValorCobrado->Text());
            tecla(Qt::Key_F8);
            break;
        }
        case Junta: {
            const QString outro = outroPedido(abertos);
            const QString numero = numeroDe(outro);
            anota(quem + ": \"+\" e junta a Comanda " + numero + " (chave " + outro + ")");
            m_cartoesFila = {numero};
            if (foca(t.txtProcura4))
                tecla(Qt::Key_Plus, QStringLiteral("+"));
            m_cartoesFila.clear();
            break;
        }
        case Transfere: {
            const QString origem = abertos[int(sorteia(unsigned(abertos.size())))];
            QStringList outros = abertos;
            outros.removeAll(origem);
            const QString destino = outros[int(sorteia(unsigned(outros.size())))];
            anota(QString("retaguarda: transfere a Comanda %1 (chave %2) para a Comanda %3 (chave %4)")
                      .arg(numeroDe(origem), origem, numeroDe(destino), destino));
            TransferenciaComanda::Transfere(origem, destino, " idMesa = 5");
            break;
        }
        case Mesa: {
            const int mesa = std::array{4, 5, 7}[sorteia(3)];
            anota(quem + QString(": muda a Comanda para a mesa %1").arg(mesa));
            t.MudaClienteMesa = true;
            t.setidMesa(mesa);
            break;
        }
        case Envia:
            anota(quem + ": Enviar Caixa");
            t.CmdEnviarCaixa_Click();
            break;
        case Cancela:
            anota(quem + ": F11, cancela a venda");
            teclaDeVenda(t, Qt::Key_F11);
            break;
        case F2:
            anota(quem + ": F2");
            m_naoOrcamento = t.txtOrcamento->Text() != "S";
            teclaDeVenda(t, Qt::Key_F2);
            m_naoOrcamento = false;
            break;
        case Lista: {
            QString outro = outroPedido(abertos);
            if (outro.isEmpty())
                outro = outroPedido(lista("Select idComanda From Comanda Where Cancelado = 'N'"));
            anota(quem + ": abre pela lista de pedidos a Comanda " + numeroDe(outro) + " (chave " + outro + ")");
            balcao::carrega(t, outro);
            break;
        }
        case Mapa: {
            const int mesa = std::array{4, 5, 7}[sorteia(3)];
            anota(quem + QString(": mapa de mesas, mesa %1").arg(mesa));
            forms::click(t.cmdMesa);
            forms::processPosted();
            if (forms::Default<frmMesa>().isLoaded())
                forms::Default<frmMesa>().Mesa_Click(mesa);
            vai(caixa);
            break;
        }
        case Cartao: {
            const QStringList fichas =
                lista("Select ComandaFicha From Comanda Where ComandaFicha Is Not Null And Status <> 'F' And "
                      "Cancelado = 'N'");
            const QString ficha = !fichas.isEmpty() && sorteia(3) != 0 ? fichas[int(sorteia(unsigned(fichas.size())))]
                                                                       : QString::number(++m_ficha);
            anota(quem + ": F1, cartão " + ficha);
            m_cartoesFila = {ficha};
            tecla(Qt::Key_F1);
            m_cartoesFila.clear();
            break;
        }
        case Nova:
            anota(quem + ": F4, nova venda");
            teclaDeVenda(t, Qt::Key_F4);
            break;
        case Fechamento:
            fechamento(caixa);
            break;
        }
        // The cashier's seller, when the screen asks for one again.
        if (m_atual && m_atual->txtCodigo1->Text().trimmed().isEmpty()) {
            m_atual->txtCodigo1->setText("1");
            anota("    (vendedor 1 escolhido de novo)");
        }
    }

    // The register's daily closing, through the closing screen: what it counts
    // is the register's cash rows.
    void fechamento(int caixa)
    {
        anota(QString("retaguarda: fechamento do caixa %1").arg(caixa));
        const QString linhasAbertas =
            texto(QString("Select Coalesce(Sum(Case When TipoMovimento = 'E' Then ValorCobrado Else 0 End), 0) || "
                          "'/' || Coalesce(Sum(Case When TipoMovimento = 'S' Then ValorCobrado Else 0 End), 0) From "
                          "Caixa Where Caixa = %1 And Status = 'A'")
                      .arg(caixa));
        const QString feitos = texto(QString("Select Count(*) From CaixaFechamento Where Caixa = %1").arg(caixa));
        frmcaixaFechamento &f = forms::Default<frmcaixaFechamento>();
        f.Show();
        f.cboCaixa->setListIndex(caixa - 1);
        f.chkPapel->setValue(true);
        f.cmdSalvar_Click();
        f.Unload();
        const QString fechado = texto(QString("Select cxTotalEntrada || '/' || cxTotalSaida From CaixaFechamento "
                                              "Where idFechamento = (Select Max(idFechamento) From CaixaFechamento "
                                              "Where Caixa = %1)")
                                          .arg(caixa));
        if (texto(QString("Select Count(*) From CaixaFechamento Where Caixa = %1").arg(caixa)) == feitos) {
            anota("    o caixa não foi fechado");
            vai(caixa);
            return;
        }
        anota("    fechamento: entradas/saídas " + fechado);
        if (fechado != linhasAbertas)
            falha("GAVETA", QString("o fechamento do caixa %1 conta %2, as linhas do caixa somam %3")
                                .arg(caixa)
                                .arg(fechado, linhasAbertas));
        vai(caixa);
    }

    // ---- the checks ----

    // What the panel of a screen asks, against what the stored order owes.
    void conferePainel(int caixa)
    {
        FrmVendaTerminal &t = vai(caixa);
        const QString chave = t.txtIdComanda->Text().trimmed();
        if (chave.isEmpty())
            return;
        const QString numero = t.txtComandaDia->Caption();
        m_pedidoDaFalha = chave;
        const int antes = int(m_ditas.size());
        // A panel the step left open is closed (F12) and opened again.
        if (t.pnlFechar->Visible()) {
            anota(QString("  conferência: F12 no caixa %1").arg(caixa));
            tecla(Qt::Key_F12);
            if (t.txtIdComanda->Text().trimmed() != chave) {
                m_pedidoDaFalha.clear();
                return;
            }
        }
        anota(QString("  conferência: F9 no caixa %1").arg(caixa));
        tecla(Qt::Key_F9);
        const QStringList ditas = m_ditas.mid(antes);
        const DebitoPedido::Estado e = DebitoPedido::LeEstado(gConexao, tabelaDe(chave), chave);
        if (!t.pnlFechar->Visible()) {
            // Told: the order's own refusal, or an item typed on the screen
            // that waits for the cashier's Enter or Alt+O.
            const QString juntas = ditas.join(' ');
            const bool dito = !ditas.isEmpty() && (juntas.contains(numero) || !e.existe ||
                                                   juntas.contains(QStringLiteral("Há um produto digitado e não gravado")));
            if (e.existe && !e.fechada && !e.cancelada && !dito)
                falha("PAINEL", QString("F9 no caixa %1 não abriu o painel da Comanda %2 (aberta), sem dizer por quê")
                                    .arg(caixa)
                                    .arg(numero));
            m_pedidoDaFalha.clear();
            return;
        }
        const QString naTela = t.txtIdComanda->Text().trimmed();
        if (naTela != chave) {
            m_pedidoDaFalha.clear();
            tecla(Qt::Key_F12);
            return;
        }
        const bool comServico = t.cmdGarcom->Value() == 1;
        const Decimal servico = comServico ? e.servico(Decimal(10)) : e.servicoCobrado;
        const Decimal deve = e.total() + servico - e.desconto - e.pago;
        const QString pede =
            t.lblcxValorCobrado->Text() +
            (tabelaDe(chave) == "ComandaMovimento" ? QStringLiteral(" (linhas no histórico)") : QString());
        if (!e.fechada && t.lblcxValorCobrado->Text() != moeda(deve))
            falha("PAINEL",
                  QString("o painel do caixa %1 pede %2 pela Comanda %3; a Comanda gravada deve %4 (itens %5 + taxa %6 "
                          "+ serviço %7%8 - desconto %9 - pago %10)")
                      .arg(caixa)
                      .arg(pede, numero, moeda(deve), moeda(e.itens), moeda(e.taxaEntrega), moeda(servico),
                           comServico ? QStringLiteral(" marcado") : QString(), moeda(e.desconto))
                      .arg(moeda(e.pago)));
        if (t.pnlFechar->Visible())
            tecla(Qt::Key_F12);
        m_pedidoDaFalha.clear();
    }

    void confereGravado()
    {
        for (data::Recordset rs(gConexao, "Select idComanda, ComandaDia, Total, Status, Cancelado, Coalesce(TotalPago, "
                                          "0) As Pago From Comanda Order By idComanda");
             !rs.EOF_(); rs.MoveNext()) {
            const QString chave = rs("idComanda").text();
            const QString numero = rs("ComandaDia").text();
            m_pedidoDaFalha = chave;
            const QString tabela = tabelaDe(chave);
            const DebitoPedido::Estado e = DebitoPedido::LeEstado(gConexao, tabela, chave);
            // An order kept open through a closing: its lines went to the
            // history; one with lines in both tables is no order any reader
            // reads whole.
            if (tabela == "ComandaMovimento" &&
                texto("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave) != "0") {
                falha("FECHAMENTO", "Comanda " + numero + " (chave " + chave +
                                        "), mantida aberta num fechamento, tem linhas no histórico e linhas do dia");
                continue;
            }
            const Decimal total = rs("Total").isNull() ? Decimal() : rs("Total").toDecimal().rounded(2);
            const Decimal formula = data::Recordset(gConexao, "Select " + DebitoPedido::sqlTotal(tabela, chave) +
                                                                  " From Comanda Where idComanda = " + chave)
                                        .value(0)
                                        .toDecimal()
                                        .rounded(2);
            const QString qual = "Comanda " + numero + " (chave " + chave + ", " +
                                 (e.cancelada ? QStringLiteral("cancelada")
                                  : e.fechada ? QStringLiteral("fechada")
                                              : QStringLiteral("aberta")) +
                                 ")";
            // A cancelled order keeps the total it was cancelled with (the cancellations report lists it).
            if (!e.cancelada && total != formula)
                falha("TOTAL", qual + QString(": Total gravado %1, a fórmula dá %2").arg(moeda(total), moeda(formula)));
            if (!e.cancelada) {
                const Decimal deve = e.devido();
                if (deve < Decimal())
                    falha("ABAIXO-DE-ZERO", qual + " deve " + moeda(deve) +
                                                QString(" (itens %1 + taxa %2 + serviço %3 - desconto %4 - pago %5)")
                                                    .arg(moeda(e.itens), moeda(e.taxaEntrega), moeda(e.servicoCobrado),
                                                         moeda(e.desconto), moeda(e.pago)));
                else if (e.fechada && deve != Decimal())
                    falha("FECHADA-DEVE", qual + " fechada deve " + moeda(deve));
                if (e.servicoCobrado > e.servico(Decimal(10)))
                    falha("SERVICO",
                          qual + QString(": serviço cobrado %1, mais que 10% dos itens mantidos e da taxa "
                                         "(%2 de %3)")
                                     .arg(moeda(e.servicoCobrado), moeda(e.servico(Decimal(10))), moeda(e.total())));
            }
            if (e.pago < Decimal())
                falha("PAGO", qual + " pago " + moeda(e.pago));
        }
        m_pedidoDaFalha.clear();
        // What was paid: the settlements less what was given back.
        const Decimal pago = quantia("Select Coalesce(Sum(TotalPago), 0) From Comanda");
        const Decimal baixas = quantia("Select Coalesce(Sum(ValorCobrado), 0) From BaixaReceber");
        const Decimal devolvido = quantia("Select Coalesce(Sum(ValorCobrado), 0) From Caixa Where TipoMovimento = 'S'");
        if (pago != baixas - devolvido)
            falha("PAGO", "pago nas Comandas " + moeda(pago) + "; recebimentos " + moeda(baixas) + " menos devolvido " +
                              moeda(devolvido));
        // Each settlement has its cash row of the same amount, on a register.
        const QString semCaixa = texto("Select Count(*) From BaixaReceber B Where B.ValorCobrado <> (Select "
                                       "Coalesce(Sum(C.ValorCobrado), 0) From Caixa C Where C.idBaixa = B.idBaixa And "
                                       "C.TipoMovimento = 'E')");
        if (semCaixa != "0")
            falha("GAVETA", semCaixa + " recebimento(s) sem a linha de caixa do mesmo valor");
        // The stock: the start less the lines kept.
        for (int item : kItens) {
            const Decimal estoque =
                quantia(QString("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = %1").arg(item));
            Decimal vendido;
            for (const char *tabela : {"ComandaMovimentoDia", "ComandaMovimento"})
                vendido += quantia(QString("Select Coalesce(Sum(Quantidade), 0) From %1 Where idItemProduto = %2 And "
                                           "Normal = 'N' And (Extorno = 'N' Or Extorno Is Null)")
                                       .arg(tabela)
                                       .arg(item));
            if (estoque != Decimal(100) - vendido)
                falha("ESTOQUE", QString("item %1: estoque %2, o início menos as linhas mantidas dá %3")
                                     .arg(item)
                                     .arg(estoque.toString(), (Decimal(100) - vendido).toString()));
        }
    }

    // The walk of one seed.
    void anda(unsigned semente, int passos)
    {
        m_aleatorio.seed(semente);
        abreTelas();
        for (m_passo = 1; m_passo <= passos; ++m_passo) {
            anota(QString("%1.").arg(m_passo));
            const QString antes = retrato();
            const int ditas = int(m_ditas.size());
            try {
                passo();
            } catch (const std::exception &e) {
                falha("EXCECAO", QString("o comando saiu com um erro que ninguém tratou: \"%1\"").arg(e.what()));
            }
            // A command refused: told naming the order, nothing written.
            for (const QString &d : m_ditas.mid(ditas))
                if (recusa(d)) {
                    static const QRegularExpression nomeia(QStringLiteral("(Comanda|Pedido) \\d+"));
                    if (!nomeia.match(d).hasMatch())
                        falha("RECUSA", "recusa sem nomear a Comanda: \"" + d + "\"");
                    if (retrato() != antes)
                        falha("RECUSA", "recusado (\"" + d + "\") mas algo foi gravado");
                    break;
                }
            const int doComando = int(m_ditas.size());
            for (int caixa : {1, 2})
                try {
                    conferePainel(caixa);
                } catch (const std::exception &e) {
                    falha("EXCECAO", QString("F9/F12 da conferência no caixa %1 saiu com um erro que ninguém "
                                             "tratou: \"%2\"")
                                         .arg(caixa)
                                         .arg(e.what()));
                }
            confereGravado();
            // What F9 of the checks told: a refusal names the order too.
            for (const QString &d : m_ditas.mid(doComando))
                if (recusa(d) && !QRegularExpression(QStringLiteral("(Comanda|Pedido) \\d+")).match(d).hasMatch())
                    falha("RECUSA", "recusa sem nomear a Comanda: \"" + d + "\"");
        }
        std::printf("PASSEIO semente=%u passos=%d\n", semente, passos);
        if (!m_falhas.isEmpty()) {
            QStringList marcas;
            for (const QString &f : m_falhas) {
                static const QRegularExpression marca(QStringLiteral("^passo (\\d+) \\[([A-Z0-9-]+)\\]"));
                const auto m = marca.match(f);
                marcas << m.captured(2) + "@" + m.captured(1);
            }
            marcas.removeDuplicates();
            ADD_FAILURE() << "PASSEIO-FALHA semente=" << semente << " marcas=" << marcas.join(',').toStdString()
                          << "\nFalhas da semente " << semente << ":\n  " << m_falhas.join("\n  ").toStdString()
                          << "\nPassos (semente " << semente << "):\n"
                          << m_passos.join('\n').toStdString();
        } else if (!m_inesperadas.isEmpty()) {
            std::printf("semente %u: perguntas/janelas inesperadas respondidas: %s\n", semente,
                        m_inesperadas.join(" / ").toStdString().c_str());
        }
    }

    forms::BoxResponder *m_anterior = nullptr;
    FrmVendaTerminal *m_tela1 = nullptr;
    std::unique_ptr<FrmVendaTerminal> m_tela2;
    FrmVendaTerminal *m_atual = nullptr;
    std::mt19937 m_aleatorio;
    QStringList m_passos, m_falhas, m_ditas, m_inesperadas, m_cartoesFila;
    std::set<QString> m_marcas;
    QString m_pedidoDaFalha;
    int m_passo = 0, m_ficha = 100;
    bool m_naoOrcamento = false;
};

TEST_P(Passeio, EveryOrderOwesTheOneFormulaAfterEveryStep)
{
    anda(GetParam().semente, GetParam().passos);
}

INSTANTIATE_TEST_SUITE_P(Fixas, Passeio, ::testing::ValuesIn(casosFixos()));
INSTANTIATE_TEST_SUITE_P(Mais, Passeio, ::testing::ValuesIn(maisCasos()));
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Passeio);

// Faults the walk found, each its own test: commands on an order another
// register paid or cancelled, once the screen shows it as stored.
class AchadosDoPasseio : public pagamento::Tela {
protected:
    void SetUp() override
    {
        pagamento::Tela::SetUp();
        segundoCaixa();
    }
    void TearDown() override
    {
        gCaixa = 1;
        pagamento::Tela::TearDown();
    }
};

// "+" took the other order's lines into the paid or cancelled one.
TEST_F(AchadosDoPasseio, APaidOrCancelledOrderTakesNoOtherOrderIn)
{
    for (const bool cancela : {false, true}) {
        SCOPED_TRACE(cancela ? "cancelled" : "paid");
        const QString outro = vendaDe(1).txtIdComanda->Text();
        const QString numeroOutro = valor("Select ComandaDia From Comanda Where idComanda = " + outro);
        novaTela();
        FrmVendaTerminal &t = vendaDe(2);
        const QString chave = t.txtIdComanda->Text();
        const QString numero = t.txtComandaDia->Caption();
        naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                     [&](FrmVendaTerminal &o) {
                         if (cancela) {
                             boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
                             o.cmdCancelar_Click();
                             return;
                         }
                         forms::press(Qt::Key_F9);
                         forms::processPosted();
                         linha(o, 0, kDinheiro, o.lblcxValorCobrado->Text());
                         forms::press(Qt::Key_F8);
                         forms::processPosted();
                     });
        // F9 tells what happened and the screen shows the order as stored.
        forms::press(Qt::Key_F9);
        forms::processPosted();
        ASSERT_EQ(t.txtIdComanda->Text(), chave);
        const auto guardado = [&] {
            return valor("Select List(idComanda || ':' || Status || Cancelado || ':' || Total || ':' || "
                         "Coalesce(TotalPago, 0)) From Comanda") +
                   " " +
                   valor("Select List(idComanda || ':' || Quantidade || ':' || Coalesce(Extorno, 'N')) From "
                         "ComandaMovimentoDia");
        };
        const QString antes = guardado();
        const int n = int(mensagens().size());
        t.JuntaComandas(numeroOutro);
        EXPECT_EQ(mensagens().mid(n),
                  QStringList{"O Pedido " + numeroOutro + " não foi juntado: a Comanda " + numero +
                              (cancela ? " está cancelada." : " já está paga.") + " Nada foi gravado."});
        EXPECT_EQ(guardado(), antes);
        novaTela();
    }
}

// A delete of a cancelled order's line gave its stock back a second time.
TEST_F(AchadosDoPasseio, AReversedLineIsNotDeletedNorItsStockGivenBackAgain)
{
    FrmVendaTerminal &t = vendaDe(2);
    const QString chave = t.txtIdComanda->Text();
    naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                 [&](FrmVendaTerminal &o) {
                     boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
                     o.cmdCancelar_Click();
                 });
    forms::press(Qt::Key_F9);
    forms::processPosted();
    ASSERT_EQ(t.txtIdComanda->Text(), chave);
    ASSERT_EQ(valor("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 2").toDouble(), 100.0);
    ASSERT_TRUE(t.cmdExcluiReg->Enabled());
    t.SelecionaLinhaVenda(4, 1);
    const int n = int(mensagens().size());
    boxes.answer(forms::vbYes, "Exclui produto");
    t.cmdExcluiReg_Click();
    EXPECT_EQ(mensagens().mid(n), (QStringList{"Exclui produto", "Produto já extornado"}));
    EXPECT_EQ(valor("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 2").toDouble(), 100.0);
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave), "1");
}

// A card register opened from the orders list an order of another register
// (one without a card): the focus going from the quantity box into the panel
// asked a card, and the panel never opened.
TEST_F(AchadosDoPasseio, AnOrderOpenedFromTheListIsReceivedWithoutAskingACard)
{
    const QString chave = vendaDe(3).txtIdComanda->Text();
    for (const bool naQuantidade : {true, false}) {
        SCOPED_TRACE(naQuantidade ? "focus on the quantity" : "focus on the search");
        naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                     [&](FrmVendaTerminal &o) {
                         o.PedidoAutoManu = "M";
                         o.CriaComandaBalcao = "S";
                         (naQuantidade ? o.txtQuantidade : o.txtProcura4)->SetFocus();
                         const int n = int(mensagens().size()), cartoes = cartoesPedidos;
                         forms::press(Qt::Key_F9);
                         forms::processPosted();
                         EXPECT_EQ(mensagens().mid(n), QStringList());
                         EXPECT_EQ(cartoesPedidos, cartoes);
                         EXPECT_TRUE(o.pnlFechar->Visible());
                         EXPECT_EQ(o.txtIdComanda->Text(), chave);
                     });
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave), "1");
    }
}

// The same register with the focus in the quantity box, after register 1 sold
// on the order: F9 shows the order as stored, and that reload, moving the
// focus, asked a card and left the order for a new sale.
TEST_F(AchadosDoPasseio, AnOrderReloadedByF9OnACardRegisterAsksNoCard)
{
    FrmVendaTerminal &t = vendaDe(3);
    const QString chave = t.txtIdComanda->Text();
    naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                 [&](FrmVendaTerminal &o) {
                     o.PedidoAutoManu = "M";
                     o.CriaComandaBalcao = "S";
                     gCaixa = 1;
                     vende(t, "790", "1");
                     gCaixa = 2;
                     forms::activate(&o);
                     o.txtQuantidade->SetFocus();
                     const int n = int(mensagens().size()), cartoes = cartoesPedidos;
                     forms::press(Qt::Key_F9);
                     forms::processPosted();
                     EXPECT_FALSE(mensagens().mid(n).join("|").contains("Digitação da comanda"));
                     EXPECT_EQ(cartoesPedidos, cartoes);
                     EXPECT_EQ(o.txtIdComanda->Text(), chave);
                 });
}

// An order kept open through its register's closing has its lines in the
// history: the screen showing it read its total in the day table (R$ 0,00)
// and wrote the next line there, and a transfer into it left the other
// order's lines there too, so the order ended split across both tables.
TEST_F(AchadosDoPasseio, AnOrderKeptOpenThroughAClosingKeepsAllItsLinesInTheHistory)
{
    FrmVendaTerminal &t = vendaDe(1);
    const QString chave = t.txtIdComanda->Text();
    boxes.answer(forms::vbYes, "Confirme o Próximo Fechamento");
    frmcaixaFechamento &f = forms::Default<frmcaixaFechamento>();
    f.Show();
    f.cboCaixa->setListIndex(0);
    f.chkPapel->setValue(true);
    f.cmdSalvar_Click();
    f.Unload();
    t.Show();
    const auto linhas = [&](const QString &tabela) {
        return valor("Select Count(*) From " + tabela + " Where idComanda = " + chave);
    };
    ASSERT_EQ(linhas("ComandaMovimento"), "1");
    // F9 tells the order's total as stored; a sale on it, still open, goes
    // to the history with its other lines, and nothing to the day's lines.
    int n = int(mensagens().size());
    forms::press(Qt::Key_F9);
    forms::processPosted();
    if (t.pnlFechar->Visible()) {
        forms::press(Qt::Key_F12);
        forms::processPosted();
    }
    vende(t, "790", "2");
    EXPECT_EQ(mensagens().mid(n).filter("Comanda está Fechada").size(), 0) << mensagens().mid(n).join('\n').toStdString();
    EXPECT_EQ(linhas("ComandaMovimento"), "2");
    EXPECT_EQ(linhas("ComandaMovimentoDia"), "0");
    EXPECT_EQ(valor("Select Total From Comanda Where idComanda = " + chave).toDouble(), 30.0);
    // Another order joined into it with "+" on a screen brings its lines
    // into the history with it, as one the back office merges into it does.
    novaTela();
    FrmVendaTerminal &o = vendaDe(2);
    const QString outro = o.txtIdComanda->Text();
    const QString numeroOutro = o.txtComandaDia->Caption();
    ASSERT_NE(outro, chave);
    n = int(mensagens().size());
    naOutraCaixa([&](FrmVendaTerminal &c) { abreNaOutraTela(c, chave); },
                 [&](FrmVendaTerminal &c) { c.JuntaComandas(numeroOutro); });
    EXPECT_EQ(mensagens().mid(n), QStringList{});
    EXPECT_EQ(valor("Select Count(*) From Comanda Where idComanda = " + outro), "0");
    EXPECT_EQ(linhas("ComandaMovimento"), "3");
    EXPECT_EQ(linhas("ComandaMovimentoDia"), "0");
    EXPECT_EQ(valor("Select Sum(Quantidade) From ComandaMovimento Where idComanda = " + chave).toDouble(), 5.0);
    EXPECT_EQ(valor("Select Total From Comanda Where idComanda = " + chave).toDouble(), 50.0);
    novaTela();
    const QString terceiro = vendaDe(1).txtIdComanda->Text();
    novaTela();
    TransferenciaComanda::Transfere(terceiro, chave, " idMesa = 5");
    EXPECT_EQ(linhas("ComandaMovimento"), "4");
    EXPECT_EQ(linhas("ComandaMovimentoDia"), "0");
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + terceiro), "0");
    EXPECT_EQ(valor("Select Sum(Quantidade) From ComandaMovimento Where idComanda = " + chave).toDouble(), 6.0);
    EXPECT_EQ(valor("Select Total From Comanda Where idComanda = " + chave).toDouble(), 60.0);
}


// A paid order opened on the other register: a delivery fee typed (Tab) made
// it owe again.
TEST_F(AchadosDoPasseio, APaidOrCancelledOrderTakesNoFee)
{
    for (const bool cancela : {false, true}) {
        SCOPED_TRACE(cancela ? "cancelled" : "paid");
        FrmVendaTerminal &t = vendaDe(2);
        const QString chave = t.txtIdComanda->Text();
        const QString numero = t.txtComandaDia->Caption();
        if (cancela) {
            boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
            t.cmdCancelar_Click();
        } else {
            forms::press(Qt::Key_F9);
            forms::processPosted();
            linha(t, 0, kDinheiro, t.lblcxValorCobrado->Text());
            forms::press(Qt::Key_F8);
            forms::processPosted();
        }
        const auto guardado = [&] {
            return valor("Select Status || Coalesce(Cancelado, 'N') || ':' || Total || ':' || "
                         "Coalesce(VALORFRETE, 0) || ':' || Coalesce(TotalPago, 0) From Comanda Where idComanda = " +
                         chave);
        };
        const QString antes = guardado();
        naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                     [&](FrmVendaTerminal &o) {
                         o.txtTaxaEntrega->setText("3,00");
                         const int n = int(mensagens().size());
                         o.txtTaxaEntrega_LostFocus();
                         EXPECT_EQ(mensagens().mid(n),
                                   QStringList{"A Comanda " + numero +
                                               (cancela ? " está cancelada" : " já está paga") +
                                               ": a taxa de entrega, o desconto e o serviço não são alterados. "
                                               "Nada foi gravado."});
                         EXPECT_NE(o.txtTaxaEntrega->Text(), "3,00");
                     });
        EXPECT_EQ(guardado(), antes);
        novaTela();
    }
}

} // namespace

/*
 * Walks two sales screens, one per register, through randomly drawn cashier commands in a single
 * process and checks what they leave in the database. vai makes a register the acting one, a
 * command method then sends keys or clicks, and the boxes and windows that result come back to
 * message, input and modal, which answer them and log their texts. The confere methods compare
 * those texts and the stored rows with the expected state and report through falha, and relata
 * turns the collected failures into one test failure. gCaixa, m_atual and s_telaAtual have to name
 * the same register while a command runs.
 */
#include "main/terminal/tests/PasseioDeCaixas.h"

#include "main/access/FrmUsuario.h"
#include "main/cash/frmcaixaFechamento.h"
#include "main/comanda/Comanda.h"
#include "main/comanda/TransferenciaComanda.h"
#include "main/comanda/frmMesa.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/TelasTerminal.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Screen.h"
#include "platform/vb/App.h"

#include <QRegularExpression>
#include <QTest>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace passeio {

namespace {

// The screen the forms that look for "the sales screen" find: the register
// acting now, as each register's program has its own.
FrmVendaTerminal *s_telaAtual = nullptr;
// SetUp registers this function rather than a screen, so a form look-up follows s_telaAtual
// wherever vai points it. The pointer is null until abreTelas runs and again after TearDown clears
// it, so no look-up may come outside that span.
platform::forms::Form &telaAtual()
{
    return *s_telaAtual;
}

} // namespace

// Reads the seeds as "first:count": "100:3" gives 100, 101 and 102, and "7" gives just 7. An empty
// list means that no seeds were asked for, and what to run then is left to the caller.
std::vector<std::pair<unsigned, int>> sementesPedidas(int passosPadrao)
{
    const QString pedido = qEnvironmentVariable("QEL_PASSEIO_SEMENTES");
    std::vector<std::pair<unsigned, int>> c;
    if (pedido.isEmpty())
        return c;
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QEL_PASSEIO_PASSOS", &ok);
    const QStringList partes = pedido.split(':');
    const unsigned primeira = partes.value(0).toUInt();
    const unsigned quantas = partes.size() > 1 ? partes[1].toUInt() : 1;
    // The step count from the environment counts only when it parses and is positive. "0" or "abc"
    // leaves passosPadrao in force.
    for (unsigned i = 0; i < quantas; ++i)
        c.emplace_back(primeira + i, ok && n > 0 ? n : passosPadrao);
    return c;
}

// The base fixture comes first because the parameters, the second register and the tables are
// written on top of what it prepares. The tables 4, 5 and 7 are the ones that mesa and mapa draw
// from.
void PasseioDeCaixas::SetUp()
{
    pagamento::Tela::SetUp();
    segundoCaixa();
    parametro(19, "S"); // part payments: the panel charges what is still owed
    parametro(9, "S");  // the service box
    preparaOPasseio();
    for (int mesa : {4, 5, 7})
        executa(QString("Insert Into Mesa (idMesa) Values (%1)").arg(mesa));
    // The earlier responder is kept because TearDown has to hand the boxes back to it before this
    // object goes away.
    m_anterior = forms::responder();
    forms::setResponder(this);
    forms::registerForm("FrmVendaTerminal", &telaAtual);
    // A register never ends by itself: End, outside the program's own exit,
    // and an error that escaped a handler fail the seed whatever its marks.
    m_errosVistos = forms::unhandledErrorCount();
    // This handler captures the fixture, so it must not outlive it. TearDown swaps it for one that
    // captures nothing.
    platform::vb::setEndHandler([this] {
        falha("FIM", QStringLiteral("o programa terminaria (End)"));
        ADD_FAILURE() << "End called";
    });
}

// Undoes SetUp and abreTelas while the base fixture is still up, and works as well when abreTelas
// never ran, since m_tela2 is then null.
void PasseioDeCaixas::TearDown()
{
    platform::vb::setEndHandler([] { ADD_FAILURE() << "End called"; });
    forms::setResponder(m_anterior);
    if (m_tela2) {
        s_telaAtual = m_tela2.get();
        // The second screen unloads as register 2, so code that reads gCaixa on the way out sees
        // its own register.
        gCaixa = 2;
        m_tela2->Unload();
        m_tela2.reset();
    }
    gCaixa = 1;
    // From here telaAtual has no screen to return, so a look-up of FrmVendaTerminal must no longer
    // reach it.
    s_telaAtual = nullptr;
    RegistraTelasTerminal();
    forms::Default<frmcaixaFechamento>().Unload();
    pagamento::Tela::TearDown();
}

// ---- the boxes ----

void PasseioDeCaixas::confereErrosEscapados(const QString &caixa)
{
    // The form layer keeps a running count, and m_errosVistos holds the part already reported.
    // With 2 seen and 3 now, one failure is noted and 3 becomes the new base, so the same error is
    // not reported again at the next box.
    const int agora = forms::unhandledErrorCount();
    if (agora == m_errosVistos)
        return;
    m_errosVistos = agora;
    falha("ERRO", "um erro escapou de um tratador" + (caixa.isEmpty() ? QString() : ": \"" + caixa + "\""));
}

// Answers in a fixed order: plain OK boxes, questions the base fixture confirms, the commands' own
// questions, and last a drawn answer. Each text goes into m_ditas first, because confereRecusa and
// the F9 checks later read the boxes by their position in that list.
int PasseioDeCaixas::message(const forms::BoxRecord &box)
{
    m_ditas << box.text;
    confereErrosEscapados(box.text);
    if (nomeiaRotina(box.text))
        falha("ROTINA", "caixa nomeia rotina/procedimento/motor: \"" + box.text + "\"");
    // OK/Cancel boxes are accepted here too, so they do not reach the question list or the drawn
    // answer.
    if (box.buttons == forms::vbOKOnly || box.buttons == forms::vbOKCancel) {
        anota("    caixa diz: \"" + box.text + "\" [OK]");
        return forms::vbOK;
    }
    if (confirma(box.text)) {
        anota("    pergunta: \"" + box.text + "\" [Sim]");
        return forms::vbYes;
    }
    // The commands' own questions.
    static const char *const sim[] = {"Exclui produto",
                                      "Extorna produto",
                                      "Tem certeza que deseja cancelar esta Venda",
                                      "Confirma Venda",
                                      "Confirme o Próximo Fechamento",
                                      "Abondona o Orcamento"};
    // The match is on part of the text, so a product name or number around the phrase does not
    // matter.
    for (const char *s : sim)
        if (box.text.contains(QString::fromUtf8(s))) {
            // f2 raises m_naoOrcamento only while it sends the key for an order that is not a
            // quote. The question is then a failure, yet it is still answered Yes so that the walk
            // goes on.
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
    // The answer has to be a button the box offers: Yes or No here, OK or Cancel for the other
    // sets.
    if (box.buttons == forms::vbYesNoCancel || box.buttons == forms::vbYesNo)
        return simOuNao ? forms::vbYes : forms::vbNo;
    return simOuNao ? forms::vbOK : forms::vbCancel;
}

// The walk expects no input box, so it gets an empty text and a place in m_inesperadas. Escaped
// errors are not looked for here; the next message box or relata picks them up.
QString PasseioDeCaixas::input(const forms::BoxRecord &box)
{
    m_ditas << box.text;
    if (nomeiaRotina(box.text))
        falha("ROTINA", "caixa nomeia rotina/procedimento/motor: \"" + box.text + "\"");
    anota("    pedido de texto inesperado: \"" + box.text + "\" [vazio]");
    m_inesperadas << box.text;
    return QString();
}

bool PasseioDeCaixas::commonDialog(forms::DialogRequest &)
{
    anota("    diálogo comum inesperado [cancelado]");
    return false;
}

// Notices are only logged. They stay out of m_ditas, so the refusal checks do not read them.
void PasseioDeCaixas::notice(const forms::BoxRecord &box)
{
    anota("    aviso: \"" + box.text + "\"");
}

// Stands in for the person at a modal window. The card window is tried first, then the windows the
// base fixture knows, then the supervisor's log-in; any other window is closed and noted as
// unexpected.
int PasseioDeCaixas::modal(QDialog *form)
{
    if (auto *cartao = dynamic_cast<FrmNumeroComanda *>(form)) {
        QString resposta;
        // junta and cartao queue the number they want typed. With an empty queue the window gets a
        // fresh number from m_ficha.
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
    if (atende(form))
        return 0;
    if (dynamic_cast<FrmUsuario *>(form)) {
        anota("    supervisor autoriza");
        // The log-in is replaced by its result, written on the acting screen, so m_atual must be
        // set before a command can ask for a supervisor.
        m_atual->TipoOperador = "SUPERVISOR";
        return 0;
    }
    anota("    janela inesperada: " + forms::classNameOf(form) + " [fechada]");
    m_inesperadas << forms::classNameOf(form);
    return 0;
}

// ---- the walk ----

PasseioDeCaixas::Comando PasseioDeCaixas::sorteiaComando(const std::vector<std::pair<Comando, int>> &pesos)
{
    // Weighted draw. With weights 5, 3 and 2 the sum is 10; a draw of 6 is not below 5, so it
    // becomes 1, which is below 3 and picks the second command. Weights should be positive, and
    // the Vende at the end is only reached if no entry took the draw.
    int soma = 0;
    for (const auto &p : pesos)
        soma += p.second;
    int r = int(sorteia(unsigned(soma)));
    for (const auto &p : pesos) {
        if (r < p.second)
            return p.first;
        r -= p.second;
    }
    return Vende;
}

// Replaces a drawn command that the present state does not allow. The order of the tests matters:
// a command turned into Vende may become Lista at the limit of open orders, and the last test may
// turn Lista back into Vende.
PasseioDeCaixas::Comando PasseioDeCaixas::possivel(Comando cmd, int caixa, const QString &naTela, int n,
                                                   const QStringList &abertos)
{
    const bool temPedido = !naTela.isEmpty();
    if ((cmd == Muda || cmd == Exclui || cmd == F7) && n == 0)
        cmd = Vende;
    if ((cmd == Taxa || cmd == Desconto || cmd == Servico || cmd == F9F12 || cmd == Parte || cmd == F8 ||
         cmd == Junta || cmd == Mesa || cmd == Envia || cmd == Cancela || cmd == F2 || cmd == Cliente || cmd == Grupo ||
         cmd == Queda) &&
        !temPedido)
        cmd = Vende;
    // A sale on an empty screen would start one more order, so at kMaisPedidos open orders the
    // walk picks an existing one.
    if (cmd == Vende && !temPedido && abertos.size() >= kMaisPedidos)
        cmd = Lista;
    if (cmd == Cartao && caixa == 1)
        cmd = Mapa;
    // The order drawn here only shows that one exists, and comandoComum draws again for the join
    // itself. Both draws use up random numbers, so moving or dropping this test changes what a
    // given seed does.
    if (cmd == Junta && outroPedido(abertos, naTela).isEmpty())
        cmd = Vende;
    // transfere needs a source and a different destination; with a single open order its second
    // draw would have an empty list to choose from.
    if (cmd == Transfere && abertos.size() < 2)
        cmd = Vende;
    if (cmd == Lista && pedidoParaALista(abertos, naTela).isEmpty())
        cmd = Vende;
    return cmd;
}

// Notes a mark once per order, so a fault that persists does not fill the report at every later
// step. While m_pedidoDaFalha is empty, the mark is noted once for the whole walk. The first step
// that showed it is the one kept.
void PasseioDeCaixas::falha(const QString &marca, const QString &texto)
{
    const QString chave = marca + "|" + m_pedidoDaFalha;
    if (m_marcas.count(chave))
        return;
    m_marcas.insert(chave);
    // relata parses this shape back, so the prefix must stay and marks may hold only capitals,
    // digits and hyphens. marca and texto go in through one arg call, so a "%1" inside a box text
    // is not taken for a placeholder.
    m_falhas << QString("passo %1 [%2] %3").arg(m_passo).arg(marca, texto);
}

// Makes caixa the acting register. A command for the other register must come after this call,
// since the global number, the acting screen and the screen the forms look up all change here.
FrmVendaTerminal &PasseioDeCaixas::vai(int caixa)
{
    // What the register left going settles first (a window closed over it
    // gives it back the front, queued): in a shop the other register is
    // another computer, never this one's next window.
    forms::processPosted();
    // The number changes before the screen is activated, so handlers that run on activation
    // already read the right register.
    gCaixa = caixa;
    chegaAoCaixa(caixa);
    m_atual = &tela(caixa);
    s_telaAtual = m_atual;
    forms::activate(m_atual);
    forms::processPosted();
    return *m_atual;
}

// Queued work is run before returning, so callers can test at once whether the key opened a panel
// or changed the order.
void PasseioDeCaixas::tecla(Qt::Key k, const QString &texto)
{
    forms::press(k, {}, texto);
    forms::processPosted();
}

// Changes only the screen that the forms look up; gCaixa and m_atual stay as they are.
void PasseioDeCaixas::telaDosFormularios(FrmVendaTerminal *t)
{
    s_telaAtual = t;
}

// Opens both screens. The first is only pointed to, while the second is owned here and TearDown
// has to unload it. gCaixa is set before each screen is built, so that each starts as its own
// register.
void PasseioDeCaixas::abreTelas()
{
    gCaixa = 1;
    m_tela1 = &abreVenda([this](FrmVendaTerminal &t) { modoDoCaixa(1, t); });
    m_atual = m_tela1;
    s_telaAtual = m_tela1;
    gCaixa = 2;
    m_tela2 = std::make_unique<FrmVendaTerminal>();
    m_atual = m_tela2.get();
    s_telaAtual = m_tela2.get();
    modoDoCaixa(2, *m_tela2);
    m_tela2->setTipo("N");
    forms::showActive(*m_tela2);
    primeiroTique(*m_tela2);
    m_tela2->txtCodigo1->setText("1");
    // Only the number goes back to 1; m_atual and s_telaAtual still point to the second screen. A
    // vai call has to come before the first command to bring the three together.
    gCaixa = 1;
}

QString PasseioDeCaixas::moeda(const Decimal &d)
{
    return dinheiro::moeda(d);
}

bool PasseioDeCaixas::nomeiaRotina(const QString &texto)
{
    // Signs that a box shows the cashier internal details. For example "cmdSalvar_Click" matches
    // by its ending, and "(Nº: -901" matches because the dot stands for whatever character follows
    // the N.
    static const QRegularExpression r(
        QStringLiteral("Sistema:|Nome Erro|\\(N.: ?-?\\d|_Click|Form_|\\(Abrindo|\\bPRC|\\bPrc[A-Z]|procedure|"
                       "firebird|\\bisc_|\\bgds|\\bSQL\\b|dynamic SQL|engine|Ligue para o Suporte|Exception|"
                       "exception"),
        QRegularExpression::CaseInsensitiveOption);
    return r.match(texto).hasMatch();
}

// These phrases are how the checks recognise a refusal. If a refusal is reworded, its new text
// belongs here, or confereRecusa will pass over it. The cut "gravad" covers both gravado and
// gravada.
bool PasseioDeCaixas::recusa(const QString &texto)
{
    return texto.contains(QStringLiteral("Nada foi gravado")) || texto.contains(QStringLiteral("não foi gravad")) ||
           texto.contains(QStringLiteral("não pode ser recebida")) ||
           texto.contains(QStringLiteral("não recebe novos itens"));
}

// ---- what is stored ----

Decimal PasseioDeCaixas::quantia(const QString &sql)
{
    // No row and NULL both count as zero. Rounding to two places lets the checks compare sums with
    // plain equality.
    data::Recordset rs = le(sql);
    return rs.EOF_() || rs.value(0).isNull() ? Decimal() : rs.value(0).toDecimal().rounded(2);
}

QStringList PasseioDeCaixas::lista(const QString &sql)
{
    QStringList l;
    for (data::Recordset rs = le(sql); !rs.EOF_(); rs.MoveNext())
        l << rs.value(0).text();
    return l;
}

QStringList PasseioDeCaixas::pedidosAbertos()
{
    // The fixed order matters, because commands pick from this list by a drawn index and a seed
    // has to find the same order at the same place.
    return lista("Select idComanda From Comanda Where Status <> 'F' And Cancelado = 'N' Order By idComanda");
}

QString PasseioDeCaixas::tabelaDe(const QString &chave)
{
    // One line in the history is enough to choose it; an order with no lines at all gets the day's
    // table. linhasDivididas relies on this preference.
    return texto("Select Count(*) From ComandaMovimento Where idComanda = " + chave) != "0"
               ? QStringLiteral("ComandaMovimento")
               : QStringLiteral("ComandaMovimentoDia");
}

QString PasseioDeCaixas::numeroDe(const QString &chave)
{
    return texto("Select ComandaDia From Comanda Where idComanda = " + chave);
}

// Gives the last row with text in column 4, not the number of filled rows: with rows 1 and 3
// filled the result is 3. It leaves the grid's current row and column moved.
int PasseioDeCaixas::linhas(FrmVendaTerminal &t)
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

QString PasseioDeCaixas::retrato()
{
    // One text with five parts, for orders, lines, cash, settlements and stock, joined by " # ",
    // which confereRecusa splits on. Nulls are replaced because a null in a concatenation would
    // drop the whole row from List, and the sorted inner selects keep equal data equal as text.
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

QString PasseioDeCaixas::quemAge(FrmVendaTerminal &t, int caixa, const QString &naTela)
{
    return QString("caixa %1").arg(caixa) +
           (naTela.isEmpty() ? QStringLiteral(" (sem pedido)")
                             : " (Comanda " + t.txtComandaDia->Caption() + ", chave " + naTela + ")");
}

QString PasseioDeCaixas::outroPedido(const QStringList &de, const QString &naTela)
{
    // An empty result means there is no other order, and in that case no random number is used.
    QStringList outros = de;
    outros.removeAll(naTela);
    return outros.isEmpty() ? QString() : outros[int(sorteia(unsigned(outros.size())))];
}

QString PasseioDeCaixas::pedidoParaALista(const QStringList &abertos, const QString &naTela)
{
    // Open orders come first. Only when there is no other open one does the list offer closed
    // orders as well, though not cancelled ones.
    const QString outro = outroPedido(abertos, naTela);
    return outro.isEmpty() ? outroPedido(lista("Select idComanda From Comanda Where Cancelado = 'N'"), naTela) : outro;
}

void PasseioDeCaixas::teclaDeVenda(FrmVendaTerminal &t, Qt::Key k)
{
    // The sales keys are sent from the code box when it can take the focus; otherwise the key goes
    // to whatever control has it.
    if (t.txtProcura4->Enabled() && t.txtProcura4->Visible())
        t.txtProcura4->SetFocus();
    tecla(k);
}

bool PasseioDeCaixas::abrePainel(FrmVendaTerminal &t)
{
    if (!t.pnlFechar->Visible())
        tecla(Qt::Key_F9);
    if (!t.pnlFechar->Visible()) {
        anota("    o painel não abriu");
        return false;
    }
    return true;
}

bool PasseioDeCaixas::foca(forms::Control *c)
{
    // Callers drop the command on false, as a cashier could not reach a disabled or hidden control
    // either.
    if (!c->Enabled() || !c->Visible()) {
        anota("    " + c->Name() + " está desabilitado: o comando não pode ser dado");
        return false;
    }
    c->SetFocus();
    return true;
}

// Expects a command that has passed through possivel: Exclui and F7 need n above zero, Junta
// another order, and Transfere two open ones. Commands without a case here do nothing and are the
// caller's to carry out.
void PasseioDeCaixas::comandoComum(Comando cmd, FrmVendaTerminal &t, const QString &quem, int caixa, int n,
                                   const QStringList &abertos, const QString &naTela)
{
    switch (cmd) {
    case Exclui:
        exclui(t, quem, n);
        break;
    case F7:
        f7(t, quem, n);
        break;
    case Servico:
        servico(t, quem);
        break;
    case F9F12:
        f9f12(t, quem);
        break;
    case Junta:
        junta(t, quem, outroPedido(abertos, naTela));
        break;
    case Transfere:
        transfere(abertos);
        break;
    case Mesa:
        mesa(t, quem);
        break;
    case Envia:
        envia(t, quem);
        break;
    case Cancela:
        cancela(t, quem);
        break;
    case F2:
        f2(t, quem);
        break;
    case Mapa:
        mapa(t, quem, caixa);
        break;
    case Cartao:
        cartao(quem);
        break;
    case Nova:
        nova(t, quem);
        break;
    default:
        break;
    }
}

bool PasseioDeCaixas::vendePeloLeitor(FrmVendaTerminal &t, const QString &quem, int caixa, bool temPedido,
                                      const QString &barras)
{
    // The quantity, 1 to 3, is drawn before the code box is tested, so a sale that cannot be made
    // uses the same random number as one that can.
    const QString q = QString::number(1 + sorteia(3));
    anota(quem + ": vende " + q + " x " + barras + " (leitor)");
    if (!codigoAceitaVenda(t, caixa, temPedido))
        return false;
    vende(t, barras, q);
    return true;
}

bool PasseioDeCaixas::codigoAceitaVenda(FrmVendaTerminal &t, int caixa, bool temPedido)
{
    if (t.txtProcura4->Enabled() && t.txtProcura4->Visible())
        return true;
    anota("    a caixa do código está desabilitada: nada vendido");
    // With an order on the screen a disabled code box is just noted. An empty screen must be able
    // to start a sale, so there it is a failure.
    if (!temPedido)
        falha("TELA", QString("a tela do caixa %1, sem pedido, não aceita venda: a caixa do código está "
                              "desabilitada")
                          .arg(caixa));
    return false;
}

void PasseioDeCaixas::exclui(FrmVendaTerminal &t, const QString &quem, int n)
{
    const int l = 1 + int(sorteia(unsigned(n)));
    // The handler is called directly further down, which would run it even for a disabled button,
    // so the state is tested by hand. The row drawn lies between 1 and n.
    if (!t.cmdExcluiReg->Enabled()) {
        anota(quem + QString(": exclui a linha %1 - botão desabilitado, nada feito").arg(l));
        return;
    }
    anota(quem + QString(": exclui a linha %1 (botão Excluir)").arg(l));
    selecionaLinha(t, l);
    t.cmdExcluiReg_Click();
}

void PasseioDeCaixas::f7(FrmVendaTerminal &t, const QString &quem, int n)
{
    const int l = 1 + int(sorteia(unsigned(n)));
    anota(quem + QString(": linha %1, F7").arg(l));
    selecionaLinha(t, l);
    teclaDeVenda(t, Qt::Key_F7);
}

void PasseioDeCaixas::servico(FrmVendaTerminal &t, const QString &quem)
{
    anota(quem + ": F9, clica no serviço (estava " +
          (t.cmdGarcom->Value() == 1 ? QStringLiteral("marcado") : QStringLiteral("desmarcado")) + ")");
    if (!t.pnlFechar->Visible())
        tecla(Qt::Key_F9);
    if (t.pnlFechar->Visible() && t.cmdGarcom->Enabled())
        forms::click(t.cmdGarcom);
    else
        anota("    o painel não abriu ou o serviço está desabilitado");
    forms::processPosted();
}

void PasseioDeCaixas::f9f12(FrmVendaTerminal &t, const QString &quem)
{
    anota(quem + ": F9 e F12");
    tecla(Qt::Key_F9);
    // F12 is meant for the panel; if F9 did not open it, the key would go to the sales screen.
    if (t.pnlFechar->Visible())
        tecla(Qt::Key_F12);
}

void PasseioDeCaixas::junta(FrmVendaTerminal &t, const QString &quem, const QString &outro)
{
    const QString numero = numeroDe(outro);
    anota(quem + ": \"+\" e junta a Comanda " + numero + " (chave " + outro + ")");
    // m_levado holds the source and the destination, in that order, as in transfere. It is set
    // before the key, while the screen still shows the order that receives the lines.
    m_levado = {outro, t.txtIdComanda->Text().trimmed()};
    m_cartoesFila = {numero};
    if (foca(t.txtProcura4))
        tecla(Qt::Key_Plus, QStringLiteral("+"));
    // If the card window never opened, the number would still be queued and would answer a later
    // request for a card.
    m_cartoesFila.clear();
}

void PasseioDeCaixas::transfere(const QStringList &abertos)
{
    const QString origem = abertos[int(sorteia(unsigned(abertos.size())))];
    QStringList outros = abertos;
    outros.removeAll(origem);
    const QString destino = outros[int(sorteia(unsigned(outros.size())))];
    anota(QString("retaguarda: transfere a Comanda %1 (chave %2) para a Comanda %3 (chave %4)")
              .arg(numeroDe(origem), origem, numeroDe(destino), destino));
    m_levado = {origem, destino};
    try {
        // The transfer runs without a sales screen, so a refusal arrives as an exception instead
        // of a box. It is a valid outcome, and m_levado is emptied because no lines changed order.
        TransferenciaComanda::Transfere(origem, destino, " idMesa = 5");
    } catch (const Comanda::Recusa &recusa) {
        // Another order on the table: nothing moved.
        anota("    a retaguarda diz: " + recusa.texto);
        m_levado = {};
    }
}

void PasseioDeCaixas::mesa(FrmVendaTerminal &t, const QString &quem)
{
    const int mesa = std::array{4, 5, 7}[sorteia(3)];
    anota(quem + QString(": muda a Comanda para a mesa %1").arg(mesa));
    // The flag goes up before the table is set, so it is already true when setidMesa runs.
    t.MudaClienteMesa = true;
    t.setidMesa(mesa);
}

void PasseioDeCaixas::envia(FrmVendaTerminal &t, const QString &quem)
{
    anota(quem + ": Enviar Caixa");
    t.CmdEnviarCaixa_Click();
}

void PasseioDeCaixas::cancela(FrmVendaTerminal &t, const QString &quem)
{
    anota(quem + ": F11, cancela a venda");
    teclaDeVenda(t, Qt::Key_F11);
}

void PasseioDeCaixas::f2(FrmVendaTerminal &t, const QString &quem)
{
    anota(quem + ": F2");
    // Read before the key, since F2 may change the order on the screen. message uses the flag
    // while the key is handled, and it is lowered straight after so that later questions are not
    // judged by it.
    m_naoOrcamento = t.txtOrcamento->Text() != "S";
    teclaDeVenda(t, Qt::Key_F2);
    m_naoOrcamento = false;
}

void PasseioDeCaixas::mapa(FrmVendaTerminal &t, const QString &quem, int caixa)
{
    const int mesa = std::array{4, 5, 7}[sorteia(3)];
    anota(quem + QString(": mapa de mesas, mesa %1").arg(mesa));
    forms::click(t.cmdMesa);
    forms::processPosted();
    // The click may be refused, so the table is chosen only if the map did load. vai then brings
    // the register's own screen back to the front.
    if (forms::Default<frmMesa>().isLoaded())
        forms::Default<frmMesa>().Mesa_Click(mesa);
    vai(caixa);
}

void PasseioDeCaixas::cartao(const QString &quem)
{
    const QStringList fichas = lista("Select ComandaFicha From Comanda Where ComandaFicha Is Not Null And Status <> "
                                     "'F' And Cancelado = 'N'");
    // When cards are in use, two draws in three take one of them and the rest use a new number.
    // With none in use the chance is not drawn at all.
    const QString ficha = !fichas.isEmpty() && sorteia(3) != 0 ? fichas[int(sorteia(unsigned(fichas.size())))]
                                                               : QString::number(++m_ficha);
    anota(quem + ": F1, cartão " + ficha);
    m_cartoesFila = {ficha};
    tecla(Qt::Key_F1);
    m_cartoesFila.clear();
}

void PasseioDeCaixas::nova(FrmVendaTerminal &t, const QString &quem)
{
    anota(quem + ": F4, nova venda");
    teclaDeVenda(t, Qt::Key_F4);
}

void PasseioDeCaixas::vendedorDeNovo()
{
    if (m_atual && m_atual->txtCodigo1->Text().trimmed().isEmpty()) {
        m_atual->txtCodigo1->setText("1");
        anota("    (vendedor 1 escolhido de novo)");
    }
}

void PasseioDeCaixas::fechamento(int caixa)
{
    anota(QString("retaguarda: fechamento do caixa %1").arg(caixa));
    // Summed before the closing because it counts only rows with Status 'A'. Entries and exits are
    // joined as "entries/exits", the same form in which the closing's own totals are read, so the
    // two compare as text.
    const QString linhasAbertas =
        texto(QString("Select Coalesce(Sum(Case When TipoMovimento = 'E' Then ValorCobrado Else 0 End), 0) || "
                      "'/' || Coalesce(Sum(Case When TipoMovimento = 'S' Then ValorCobrado Else 0 End), 0) From "
                      "Caixa Where Caixa = %1 And Status = 'A'")
                  .arg(caixa));
    const QString feitos = texto(QString("Select Count(*) From CaixaFechamento Where Caixa = %1").arg(caixa));
    frmcaixaFechamento &f = forms::Default<frmcaixaFechamento>();
    f.Show();
    // The list counts from zero, so register 2 is at index 1.
    f.cboCaixa->setListIndex(caixa - 1);
    f.chkPapel->setValue(true);
    f.cmdSalvar_Click();
    f.Unload();
    const QString fechado = texto(QString("Select cxTotalEntrada || '/' || cxTotalSaida From CaixaFechamento "
                                          "Where idFechamento = (Select Max(idFechamento) From CaixaFechamento "
                                          "Where Caixa = %1)")
                                      .arg(caixa));
    // An unchanged count means that no closing was stored. fechado would then hold an earlier
    // closing's totals, so the comparison is skipped.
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

void PasseioDeCaixas::confereRecusa(int ditas, const QString &antes, int marco, const QString &retratoDoMarco)
{
    // Goes through the boxes shown since position ditas, looking for a refusal. The snapshot is
    // taken only when one is found, and it shows the state after the whole step.
    for (int k = ditas; k < int(m_ditas.size()); ++k) {
        const QString &d = m_ditas[k];
        if (recusa(d)) {
            static const QRegularExpression nomeia(QStringLiteral("(Comanda|Pedido) \\d+"));
            if (!nomeia.match(d).hasMatch())
                falha("RECUSA", "recusa sem nomear a Comanda: \"" + d + "\"");
            // A lost connection's box says which command is not stored: the
            // step's other commands may be (the walk's own checks of a kill).
            if (d.startsWith(QStringLiteral("A conexão com o banco de dados caiu")))
                continue;
            // marco splits a step in two. With ditas 10 and marco 12, a refusal at 11 is held
            // against the state before the step, and one at 13 against retratoDoMarco. A negative
            // marco means there is no split.
            const bool depoisDoMarco = marco >= 0 && k >= marco;
            const QString agora = retrato();
            const QString esperado = depoisDoMarco ? retratoDoMarco : antes;
            if (agora != esperado) {
                // What changed, part by part (orders, lines, cash, settlements, stock).
                const QStringList a = esperado.split(" # "), b = agora.split(" # ");
                QString mudou;
                for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
                    if (a[i] != b[i])
                        mudou += QString(" [%1 -> %2]").arg(a[i], b[i]);
                falha("RECUSA", "recusado (\"" + d + "\") mas algo foi gravado:" + mudou);
            }
            // One comparison is enough: later refusals of the step are not checked, neither for
            // stored data nor for naming the order.
            break;
        }
    }
}

void PasseioDeCaixas::conferePaineis()
{
    // Each register has its own try, so an error on the first still lets the second be checked.
    for (int caixa : {1, 2})
        try {
            conferePainel(caixa);
        } catch (const std::exception &e) {
            falha("EXCECAO", QString("F9/F12 da conferência no caixa %1 saiu com um erro que ninguém "
                                     "tratou: \"%2\"")
                                 .arg(caixa)
                                 .arg(e.what()));
        }
}

void PasseioDeCaixas::confereRecusasDasConferencias(int doComando)
{
    // Only the naming rule is applied to the boxes from doComando on; stored data is not compared
    // here.
    for (const QString &d : m_ditas.mid(doComando))
        if (recusa(d) && !QRegularExpression(QStringLiteral("(Comanda|Pedido) \\d+")).match(d).hasMatch())
            falha("RECUSA", "recusa sem nomear a Comanda: \"" + d + "\"");
}

// Presses F9 on the register's order and returns its key, or an empty text when there is no order
// or it left the screen. numero and ditas are filled for painelDaConferencia. On success
// m_pedidoDaFalha stays set, so that the failures that follow are counted against this order until
// a later method clears it.
QString PasseioDeCaixas::f9DaConferencia(int caixa, QString &numero, QStringList &ditas)
{
    FrmVendaTerminal &t = vai(caixa);
    const QString chave = t.txtIdComanda->Text().trimmed();
    if (chave.isEmpty())
        return QString();
    numero = t.txtComandaDia->Caption();
    m_pedidoDaFalha = chave;
    const int antes = int(m_ditas.size());
    // A panel left open by a command is closed first, so that F9 opens it anew. F12 may also take
    // the order off the screen, and then there is nothing left to check.
    if (t.pnlFechar->Visible()) {
        anota(QString("  conferência: F12 no caixa %1").arg(caixa));
        tecla(Qt::Key_F12);
        if (t.txtIdComanda->Text().trimmed() != chave) {
            m_pedidoDaFalha.clear();
            return QString();
        }
    }
    anota(QString("  conferência: F9 no caixa %1").arg(caixa));
    tecla(Qt::Key_F9);
    ditas = m_ditas.mid(antes);
    return chave;
}

// True means the panel is open on the order chave, and the caller must later close it with
// fechaPainelDaConferencia. On false m_pedidoDaFalha is already cleared.
bool PasseioDeCaixas::painelDaConferencia(int caixa, const QString &chave, const QString &numero,
                                          const QStringList &ditas, bool existe, bool fechada, bool cancelada)
{
    FrmVendaTerminal &t = tela(caixa);
    if (!t.pnlFechar->Visible()) {
        // Told: the order's own refusal, or an item typed on the screen
        // that waits for the cashier's Enter or Alt+O.
        const QString juntas = ditas.join(' ');
        const bool dito = !ditas.isEmpty() && (juntas.contains(numero) || !existe ||
                                               juntas.contains(QStringLiteral("Há um produto digitado e não gravado")));
        // Only an order that exists and is neither closed nor cancelled has to open its panel, and
        // a box that gives the reason excuses even that one.
        if (existe && !fechada && !cancelada && !dito)
            falha("PAINEL", QString("F9 no caixa %1 não abriu o painel da Comanda %2 (aberta), sem dizer por quê")
                                .arg(caixa)
                                .arg(numero));
        m_pedidoDaFalha.clear();
        return false;
    }
    // The panel shows another order, so its figures cannot be compared. The order's key is cleared
    // before F12, so a failure raised by that key is not counted against it.
    if (t.txtIdComanda->Text().trimmed() != chave) {
        m_pedidoDaFalha.clear();
        tecla(Qt::Key_F12);
        return false;
    }
    return true;
}

void PasseioDeCaixas::fechaPainelDaConferencia(FrmVendaTerminal &t)
{
    if (t.pnlFechar->Visible())
        tecla(Qt::Key_F12);
    m_pedidoDaFalha.clear();
}

// tabela must come from tabelaDe, which names the history as soon as it holds one line. Any line
// in the day's table then proves the split.
bool PasseioDeCaixas::linhasDivididas(const QString &chave, const QString &numero, const QString &tabela)
{
    // An order kept open through a closing: its lines went to the history;
    // one with lines in both tables is no order any reader reads whole.
    if (tabela != "ComandaMovimento" ||
        texto("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave) == "0")
        return false;
    falha("FECHAMENTO", "Comanda " + numero + " (chave " + chave +
                            "), mantida aberta num fechamento, tem linhas no histórico e linhas do dia");
    return true;
}

QString PasseioDeCaixas::qual(const QString &numero, const QString &chave, bool cancelada, bool fechada)
{
    // Cancelled is tested before closed, so an order that is both is described as cancelled.
    return "Comanda " + numero + " (chave " + chave + ", " +
           (cancelada ? QStringLiteral("cancelada")
            : fechada ? QStringLiteral("fechada")
                      : QStringLiteral("aberta")) +
           ")";
}

void PasseioDeCaixas::confereDinheiroEEstoque(const std::vector<int> &itens)
{
    // What was paid: the settlements less what was given back.
    const Decimal pago = quantia("Select Coalesce(Sum(TotalPago), 0) From Comanda");
    const Decimal baixas = quantia("Select Coalesce(Sum(ValorCobrado), 0) From BaixaReceber");
    const Decimal devolvido = quantia("Select Coalesce(Sum(ValorCobrado), 0) From Caixa Where TipoMovimento = 'S'");
    // For example, settlements of 120,00 with 20,00 given back must leave 100,00 paid over all the
    // orders together.
    if (pago != baixas - devolvido)
        falha("PAGO", "pago nas Comandas " + moeda(pago) + "; recebimentos " + moeda(baixas) + " menos devolvido " +
                          moeda(devolvido));
    // Each settlement has its cash row of the same amount, on a register.
    const QString semCaixa = texto("Select Count(*) From BaixaReceber B Where B.ValorCobrado <> (Select "
                                   "Coalesce(Sum(C.ValorCobrado), 0) From Caixa C Where C.idBaixa = B.idBaixa And "
                                   "C.TipoMovimento = 'E')");
    // The query sums the cash entries of each settlement, so one paid in several rows still
    // matches. A settlement with no row sums to zero and is counted unless its own value is zero.
    if (semCaixa != "0")
        falha("GAVETA", semCaixa + " recebimento(s) sem a linha de caixa do mesmo valor");
    // The stock: the start less the lines kept.
    for (int item : itens) {
        const Decimal estoque =
            quantia(QString("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = %1").arg(item));
        Decimal vendido;
        // Both tables are read because a closing moves lines to the history. Reversed lines are
        // left out, as their quantity is no longer sold.
        for (const char *tabela : {"ComandaMovimentoDia", "ComandaMovimento"})
            vendido += quantia(QString("Select Coalesce(Sum(Quantidade), 0) From %1 Where idItemProduto = %2 And "
                                       "Normal = 'N' And (Extorno = 'N' Or Extorno Is Null)")
                                   .arg(tabela)
                                   .arg(item));
        // Each item starts at 100. With 3 kept in the day's table and 2 in the history, the stock
        // must read 95.
        if (estoque != Decimal(100) - vendido)
            falha("ESTOQUE", QString("item %1: estoque %2, o início menos as linhas mantidas dá %3")
                                 .arg(item)
                                 .arg(estoque.toString(), (Decimal(100) - vendido).toString()));
    }
}

void PasseioDeCaixas::relata(unsigned semente, int passos)
{
    std::printf("PASSEIO semente=%u passos=%d\n", semente, passos);
    // A last look, for errors that escaped after the final box. It must come before m_falhas is
    // tested, or they would not fail the seed.
    confereErrosEscapados(QString());
    if (!m_falhas.isEmpty()) {
        QStringList marcas;
        for (const QString &f : m_falhas) {
            static const QRegularExpression marca(QStringLiteral("^passo (\\d+) \\[([A-Z0-9-]+)\\]"));
            // Turns "passo 12 [PAGO] ..." into "PAGO@12". The same mark can come twice in one step
            // for different orders, so duplicates are removed before the summary line.
            const auto m = marca.match(f);
            marcas << m.captured(2) + "@" + m.captured(1);
        }
        marcas.removeDuplicates();
        ADD_FAILURE() << "PASSEIO-FALHA semente=" << semente << " marcas=" << marcas.join(',').toStdString()
                      << "\nFalhas da semente " << semente << ":\n  " << m_falhas.join("\n  ").toStdString()
                      << "\nPassos (semente " << semente << "):\n"
                      << m_passos.join('\n').toStdString();
    } else if (!m_inesperadas.isEmpty()) {
        // Unexpected questions and windows do not fail a seed. They are only printed, and only
        // when there are no failures to report.
        std::printf("semente %u: perguntas/janelas inesperadas respondidas: %s\n", semente,
                    m_inesperadas.join(" / ").toStdString().c_str());
    }
}

} // namespace passeio

/*
 * Sets up and drives the sales screen for tests. SetUp fills the database, the globals and the
 * lookup forms in gCons... pointers, and TearDown frees those forms. A test scripts its card
 * answers first, then opens the screen with abre, because the dialog handler installed in SetUp
 * consumes them in order as dialogs appear. The helpers for the orders list, the second register
 * and the daily closing work the real forms through their controls and handlers, so they share
 * gCaixa, gDataMovimento and the default form instances with the screen.
 */
#include "main/terminal/tests/TerminalTeste.h"

#include "common/Globals.h"
#include "main/cash/frmcaixaFechamento.h"
#include "main/comanda/FrmVendaConsulta.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/shell/FrmMDI.h"
#include "main/terminal/Frm4Preco.h"
#include "main/terminal/TelasTerminal.h"
#include "main/terminal/tests/Balcao.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/vb/App.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QTest>

namespace terminal_teste {

namespace {

// One lookup column: campo serves as both the field name and the heading, and chave is passed on
// as the key flag.
struct Coluna {
    const char *campo;
    bool chave;
};

FrmConsulta1 *consulta(const QString &nome, const QString &tabela, const QString &filtro,
                       const std::vector<Coluna> &colunas)
{
    // The caller owns the form. SetUp keeps each one in a global that TearDown deletes, so a
    // lookup added there must join TearDown's list too.
    auto *c = new FrmConsulta1();
    c->setNome(nome);
    c->setSqlTabela(tabela);
    c->setSqlWhere(filtro);
    c->setCols(int(colunas.size()));
    for (int i = 0; i < int(colunas.size()); ++i) {
        c->setNomCampo(i, colunas[size_t(i)].campo);
        c->setCabCampo(i, colunas[size_t(i)].campo);
        c->setTamCampo(i, 1000);
        c->setKeyCampo(i, colunas[size_t(i)].chave);
    }
    return c;
}

} // namespace

void Terminal::SetUp()
{
    FormTest::SetUp();
    // The card dialog, the tables map and the orders list find the screen by
    // name, the screen the main window's serial port.
    RegistraTelasTerminal();
    platform::forms::registerForm<FrmMDI>("FrmMDI");
    gCaixa = 1;
    gUsuario = "ANA";
    // A valid date with a null QTime gives midnight, so the movement carries today's date without
    // a time of day.
    gDataMovimento = QDateTime(QDate::currentDate(), QTime());
    gPedidoDiario = "N";
    gImprimeViaCozinha = "N";
    gModoAbrirGaveta.clear();
    gUsaImpressoraFiscal = "N";
    qelIni();
    executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')");
    // Code 1 is the seller that naOutraCaixa types into the second screen.
    executa("Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'BALCAO')");
    executa("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, current_date, current_timestamp)");
    gConsVendedorLista = consulta("Cadastro de Vendedor", "Vendedor", "", {{"idVendedor", true}, {"Vendedor", false}});
    gConsMotoBoy = consulta("Cadastro de Moto-Boy", "Vendedor", "MotoBoy = 'S'",
                            {{"idVendedor", true}, {"Vendedor", false}});
    gConsConsumo = consulta("Cadastro de Consumo por Comanda", "Consumo", "",
                            {{"idConsumo", true}, {"Consumo", false}, {"ConsumoValor", false}});
    gConsClienteRestricao = consulta("Clientes", "Cliente", "",
                                     {{"idCliente", true}, {"Cliente", false}, {"Restricao", false}});
    const std::vector<Coluna> fone{{"Fone", false},     {"Cliente", false},    {"Endereco", false},
                                   {"Bairro", false},   {"Cidade", false},     {"Referencia", false},
                                   {"TaxaEntrega", false}, {"idCliente", true}, {"Restricao", false},
                                   {"Ativo", false}};
    gConsClienteTelefone = consulta("Cliente por Telefone", "Cliente", "", fone);
    // Copying the phone list keeps every column at the same index in both lookups; only column 0
    // changes, from Fone to Celular.
    std::vector<Coluna> celular = fone;
    celular[0].campo = "Celular";
    gConsClienteCelular = consulta("Cliente por Celular", "Cliente", "", celular);
    boxes.onModal<FrmNumeroComanda>([this](FrmNumeroComanda *f) {
        ++cartoesPedidos;
        // An empty queue differs from an empty answer: the first fails the test and leaves the
        // dialog so that the run goes on, the second is a scripted exit. Both are counted in
        // cartoesPedidos.
        if (m_cartoes.isEmpty()) {
            ADD_FAILURE() << "card dialog not scripted";
            f->cmdSairF6_Click();
            return 0;
        }
        const QString resposta = m_cartoes.takeFirst();
        if (resposta.isEmpty()) {
            f->cmdSairF6_Click();
        } else {
            f->txtComandaFicha->setText(resposta);
            f->txtCliente->setText(m_nome);
            f->Aceita();
        }
        return 0;
    });
}

void Terminal::TearDown()
{
    // The list holds the addresses of the globals, so each can be reset to null after its delete
    // and no pointer to a freed form outlives the test.
    for (FrmConsulta1 **c : {&gConsVendedorLista, &gConsMotoBoy, &gConsConsumo, &gConsClienteRestricao, &gConsClienteTelefone,
                             &gConsClienteCelular}) {
        delete *c;
        *c = nullptr;
    }
    FormTest::TearDown();
}

void Terminal::executa(const QString &sql) { gConexao.Execute(sql); }

QString Terminal::valor(const QString &sql)
{
    data::Recordset rs(gConexao, sql);
    // The marker means that no row came back, which keeps it apart from a row whose value is an
    // empty text.
    return rs.EOF_() ? QStringLiteral("<none>") : rs.value(0).text();
}

void Terminal::parametro(int codigo, const char *ativo)
{
    executa(QString("Update Parametros Set Ativo = '%1' Where idCodigo = %2").arg(ativo).arg(codigo));
}

void Terminal::cliDono2(const QString &coluna, const QVariant &v)
{
    if (valor("Select Count(*) From CliDono2") == "0")
        executa("Insert Into CliDono2 (FechandoCaixa) Values ('N')");
    // The column name is joined into the SQL and only the value is bound, so coluna must be a
    // literal column name. Without a Where, the update reaches every row.
    gConexao.Execute("Update CliDono2 Set " + coluna + " = ?", {v});
}

void Terminal::qelIni(const QStringList &linhas)
{
    platform::vb::writeLines(m_programa.filePath("qel.ini"), QStringList{m_programa.path(), "Caixa:1"} + linhas);
    platform::vb::App::setPath(m_programa.path());
}

FrmVendaTerminal &Terminal::tela() { return forms::Default<FrmVendaTerminal>(); }

FrmVendaTerminal &Terminal::abre(const std::function<void(FrmVendaTerminal &)> &modo)
{
    auto &t = tela();
    balcao::prepara(t);
    t.setTipo("N");
    // modo runs after the defaults, so it can replace Tipo "N" or anything prepara set, and before
    // the screen shows.
    if (modo)
        modo(t);
    forms::showActive(t);
    primeiroTique(t);
    return t;
}

void Terminal::primeiroTique(FrmVendaTerminal &t)
{
    forms::Timer *timer = t.TimerNumeroComanda.get();
    if (timer->isActive()) {
        QEventLoop espera;
        // Queued: the tick's handler runs before the wait ends.
        QObject::connect(timer, &QTimer::timeout, &espera, &QEventLoop::quit, Qt::QueuedConnection);
        // Bounds the wait at five seconds. If no tick comes, the wait ends without marking a
        // failure.
        QTimer::singleShot(5000, &espera, &QEventLoop::quit);
        espera.exec();
    }
    forms::processPosted();
}

void Terminal::novaTela()
{
    // References obtained from tela() earlier must not be used after this; the next call to tela()
    // gives a new instance.
    tela().Unload();
    forms::destroyDefaultInstances();
}

namespace {

// The orders list in front, the register's day listed; the row of chave
// (the key in column 14) current, 0 when not listed.
int listaDoDia(FrmVendaConsulta &l, const QString &chave)
{
    forms::showActive(l);
    // The day of the register's movement, as the cashier types it.
    const QString dia = gDataMovimento.toString("dd/MM/yyyy");
    l.txtDataDe->setText(dia);
    l.txtDataAte->setText(dia);
    l.cmdExibir_Click();
    for (int r = 1; r <= l.GrdComanda->MaxRows(); ++r) {
        // Column and row are set before each read, because Text() reads the current cell.
        // Returning at the match leaves that row current, which pelaLista relies on. Rows start at
        // 1, so 0 is free to mean not listed.
        l.GrdComanda->setCol(14);
        l.GrdComanda->setRow(r);
        if (l.GrdComanda->Text().trimmed() == chave)
            return r;
    }
    return 0;
}

} // namespace

bool Terminal::escolheNaLista(const QString &chave)
{
    FrmVendaConsulta &l = forms::Default<FrmVendaConsulta>();
    const int r = listaDoDia(l, chave);
    if (r == 0)
        return false;
    l.GrdComanda_DblClick(2, r);
    return true;
}

FrmVendaTerminal &Terminal::pelaLista(const QString &chave)
{
    if (tela().isLoaded())
        forms::click(tela().cmdSair);
    FrmVendaConsulta &l = forms::Default<FrmVendaConsulta>();
    if (const int r = listaDoDia(l, chave)) {
        // Only the column changes here, since listaDoDia left the order's row current. The amount
        // is read before the double-click acts on the list.
        l.GrdComanda->setCol(6);
        m_pendente = l.GrdComanda->Text().trimmed();
        l.GrdComanda_DblClick(2, r);
    }
    forms::processPosted();
    FrmVendaTerminal &t = tela();
    // An order that was not listed shows up here as a failed expectation; m_pendente then keeps
    // its earlier value.
    EXPECT_EQ(t.txtIdComanda->Text(), chave);
    forms::activate(&t);
    return t;
}

int Terminal::escolheTamanho(Frm4Preco *f, Qt::Key tecla)
{
    f->setIDITEMPRODUTO(f->IDITEMPRODUTO());
    f->Show();
    QApplication::setActiveWindow(f);
    forms::processPosted();
    forms::press(tecla);
    return 0;
}

void Terminal::abreNovaVenda(FrmVendaTerminal &outra)
{
    balcao::prepara(outra);
    outra.setTipo("N");
    forms::showActive(outra);
    forms::processPosted();
}

void Terminal::abreNaOutraTela(FrmVendaTerminal &outra, const QString &chave)
{
    balcao::prepara(outra);
    // Tipo "EI" and the order's key at index 0 set this apart from abreNovaVenda; both are given
    // before the screen shows.
    outra.setTipo("EI");
    outra.setKeys(0);
    outra.setKey(0, chave);
    forms::showActive(outra);
    forms::processPosted();
}

void Terminal::naOutraCaixa(const std::function<void(FrmVendaTerminal &)> &abre,
                            const std::function<void(FrmVendaTerminal &)> &faz)
{
    // Taken before the second screen comes to the front. It is null when the active form is not a
    // sales screen, and then nothing is reactivated at the end.
    auto *primeira = dynamic_cast<FrmVendaTerminal *>(forms::Screen::ActiveForm());
    gCaixa = 2;
    {
        // The inner block destroys the second screen while gCaixa is still 2, so its whole life
        // belongs to register 2.
        FrmVendaTerminal outra;
        abre(outra);
        outra.txtCodigo1->setText("1");
        faz(outra);
        outra.Unload();
    }
    gCaixa = 1;
    if (primeira)
        forms::activate(primeira);
}

void Terminal::cartoes(const QStringList &respostas, const QString &nome)
{
    // Replaces answers left over from an earlier script; the one name goes with every card number
    // in the new one.
    m_cartoes = respostas;
    m_nome = nome;
}

int Terminal::pedidos() { return valor("Select Count(*) From Comanda").toInt(); }

void Terminal::fechaPelaTela(int registro, const QString &hora)
{
    frmcaixaFechamento &f = forms::Default<frmcaixaFechamento>();
    f.Show();
    // Registers count from 1 and list entries from 0, so register 2 selects index 1.
    f.cboCaixa->setListIndex(registro - 1);
    f.chkPapel->setValue(true);
    if (!hora.isEmpty())
        f.mskHoras->setText(hora);
    // The answer is prepared before the save, because the confirmation is asked while
    // cmdSalvar_Click runs.
    boxes.answer(forms::vbYes, "Confirme o Próximo Fechamento : ");
    f.cmdSalvar_Click();
    f.Unload();
}

} // namespace terminal_teste

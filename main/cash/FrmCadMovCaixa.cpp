/*
 * Shows a window for posting an entry or an exit to a cash register and keeps three linked rows in
 * step: the movement, its cash row and its payment line. Loading picks the register, reads its
 * dates and works out its balance, which sits in a hidden box that a visible label copies. Saving
 * reads the amount once, checks an exit against that balance, then writes a new movement or a
 * change inside one transaction, undone as a whole on failure. Both kinds of save share the
 * control bindings for the movement row and AtualizaCaixa for the other two, so the movement
 * number must be in its box before AtualizaCaixa runs.
 */
#include "main/cash/FrmCadMovCaixa.h"

#include "common/CaixaValor.h"
#include "common/GravacaoContada.h"
#include "common/Globals.h"
#include "common/Grandezas.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "common/vENDAS.h"
#include "main/cash/Caixas.h"
#include "main/cash/ConcorrenciaCaixa.h"
#include "main/cash/Resposta.h"
#include "main/cash/frmcaixaFechamento.h"
#include "main/fiscal/ComandoFiscal.h"
#include "main/fiscal/ImpressoraFiscal.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/receipts/Recibos.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/forms/Printer.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using caixa::valorDe;
using platform::vb::Decimal;

namespace {

constexpr qint64 kVermelho = 255;
constexpr qint64 kVerde = 65280;
const QString kMoeda = QStringLiteral("#,###,###,##0.00");
// Format for dates shown on screen. Dates placed in statements use gFormatoData and
// gFormatoDataHora instead.
const QString kDataHora = QStringLiteral("dd/mm/yyyy hh:mm:ss");
// The amount box as the refusals name it: "Valor inválido: o Valor deve ser ...".
const QString kCampoValor = QStringLiteral("o Valor");
// Tries of one save when another terminal holds the register or the last key.
constexpr int kTentativas = 10;

// The movement as a lost connection's tell names it.
QString movimentoDito(const QString &tipo, const Decimal &valor, int caixa)
{
    // With "S", 50 and register 2 this gives "a saída (sangria) de R$ 50,00 do Caixa 2". A kind
    // other than "S" is worded as an entry.
    return (tipo == "S" ? QStringLiteral("a saída (sangria) de R$ ") : QStringLiteral("a entrada de R$ ")) +
           vb::formatNumber(valor, kMoeda) + (tipo == "S" ? " do Caixa " : " no Caixa ") + QString::number(caixa);
}

QString confiraMovimentos(int caixa)
{
    return "os movimentos do Caixa " + QString::number(caixa) + " na tela Entrada e saída de Movimento no Caixa";
}

} // namespace

// Used to load, number and write the movement. The control tags and several statements spell the
// same table name out, so a change here has to be made there too.
const QString FrmCadMovCaixa::mTabela = QStringLiteral("MovimentoCaixa");

FrmCadMovCaixa::FrmCadMovCaixa(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

// Builds the controls and lays them out. The tags tie boxes to columns of the movement row: LmDAO
// loads and writes through them, so a box that loses its tag drops out of the save.
void FrmCadMovCaixa::createControls()
{
    setCaption(QStringLiteral("Movimento de Caixa - Entrada / Saída"));
    setTag(QStringLiteral("W8655H4365"));
    setKeyPreview(true);
    auto *coluna = new QVBoxLayout(this);

    auto *topo = new QGridLayout;
    topo->addWidget(lblCaixa.create(QStringLiteral("Caixa")), 0, 0);
    topo->addWidget(cboCaixa.createTagged(QStringLiteral("A(FL00I000Caixa) B(MovimentoCaixa))C(CH010) D(00O Caixa)"),
                                          forms::ComboBox::DropdownList),
                    1, 0);
    topo->addWidget(lblES.create(), 1, 1);
    topo->addWidget(lblSaldoGaveta.create(QStringLiteral("Saldo na Gaveta")), 0, 2);
    topo->addWidget(lblSaldo.create(), 1, 2);
    topo->addWidget(lblSaldoAtual.create(), 1, 3);
    // Holds the balance as text for the checks, while lblSaldo is what the operator sees. Keeping
    // them apart lets Form_Load hide the balance without losing the figure.
    lblSaldoAtual->setControlVisible(false);
    topo->addWidget(cmdExibir.create(QStringLiteral("Exibir")), 1, 4);
    coluna->addLayout(topo);

    auto *datas = new QGridLayout;
    datas->addWidget(lblDataAbertura.create(QStringLiteral("Data Abertura")), 0, 0);
    datas->addWidget(txtDataAbertura.createTagged(QStringLiteral("A(DT0000DataAbertura)B(MovimentoCaixa)")), 1, 0);
    datas->addWidget(lblDataOperacao.create(QStringLiteral("Data Atual")), 0, 1);
    datas->addWidget(
        txtDataOperacao.createTagged(QStringLiteral("A(DT0000DataOperacao)C(DT008DD/MM/YYYY)B(MovimentoCaixa)")), 1, 1);
    datas->addWidget(lblHora.create(QStringLiteral("Horas")), 0, 2);
    datas->addWidget(txtHora.createTagged(QStringLiteral("A(CH0000HoraOperacao)B(MovimentoCaixa) C(CH008)")), 1, 2);
    datas->addWidget(lblUsuario.create(QStringLiteral("Usuário")), 0, 3);
    datas->addWidget(txtNomeUsuario.create(), 1, 3);
    // These four are filled from the register, the clock and the logged user, not typed.
    for (forms::TextBox *t : {txtDataAbertura.get(), txtDataOperacao.get(), txtHora.get(), txtNomeUsuario.get()})
        t->setLocked(true);
    coluna->addLayout(datas);

    auto *tipo = new QGridLayout;
    tipo->addWidget(lbProduto.create(QStringLiteral("Tipo Movimento")), 0, 0);
    tipo->addWidget(txtProcura1.createTagged(QStringLiteral("D(00O Fornecedor)")), 1, 0);
    tipo->addWidget(cmdBusca1.create(QStringLiteral("...")), 1, 1);
    tipo->addWidget(Lb1.create(1, QStringLiteral("Código")), 0, 2);
    tipo->addWidget(txtCodigo1.createTagged(QStringLiteral("A(FL0000IdTipoMov)B(MovimentoCaixa)")), 1, 2);
    tipo->addWidget(txtNome1.create(), 1, 3);
    // The code comes from the lookup, and txtProcura1_Change empties it when the search text no
    // longer matches the name found.
    txtCodigo1->setLocked(true);
    // Remembers the name last found, which is what the search text is compared with.
    txtNome1->setControlVisible(false);
    tipo->addWidget(lblDescricao.create(QStringLiteral("Descricao")), 2, 0);
    tipo->addWidget(txtDescricao.createTagged(QStringLiteral("A(CH0000Descricao)B(MovimentoCaixa)")), 3, 0, 1, 4);
    txtDescricao->setMaxLength(50);
    tipo->addWidget(lblValor.create(QStringLiteral("Valor")), 4, 0);
    tipo->addWidget(
        txtValor.createTagged(QStringLiteral("A(FL0000Valor)B(MovimentoCaixa)C(NU015#,###,###,##0.00)D(00O Valor)")), 5, 0);
    coluna->addLayout(tipo);

    // Bound to the row but not shown.
    auto *ocultos = new QHBoxLayout;
    // A second box on the column txtDataAbertura already holds. gravaAlteracao has to take its tag
    // away during an update.
    ocultos->addWidget(Text1.createTagged(QStringLiteral("A(DT0000DataAbertura)B(MovimentoCaixa)")));
    ocultos->addWidget(txtUsCodigo.createTagged(QStringLiteral("A(CH0000UsuCodigo)B(MovimentoCaixa)")));
    ocultos->addWidget(TXTUSUCODIGOGerente.createTagged(QStringLiteral("A(CH0000USUCODIGOGerente)B(MovimentoCaixa)")));
    ocultos->addWidget(txtTipoMovimento.createTagged(QStringLiteral("A(CH0000TipoMovimento)B(MovimentoCaixa)")));
    // Carries the movement's key: filled by the load on an edit, and by gravaNovo inside the
    // transaction on a new movement.
    ocultos->addWidget(TbCodigo.createTagged(QStringLiteral("A(FL1001idMovimento)B(MovimentoCaixa)")));
    ocultos->addWidget(txtServAtualizado.createTagged(QStringLiteral("A(CH0000ServAtualizado)B(MovimentoCaixa)")));
    // The movement row starts with "N", the same value AtualizaCaixa writes to the cash row.
    txtServAtualizado->setText(QStringLiteral("N"));
    for (forms::TextBox *t : {Text1.get(), txtUsCodigo.get(), TXTUSUCODIGOGerente.get(), txtTipoMovimento.get(),
                              TbCodigo.get(), txtServAtualizado.get()})
        t->setControlVisible(false);
    coluna->addLayout(ocultos);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdSalvar.create(QStringLiteral("&Salvar")));
    botoes->addStretch();
    botoes->addWidget(cmdSair.create(QStringLiteral("Sai&r")));
    coluna->addLayout(botoes);

    // Connected last, once the controls the handlers touch exist.
    cboCaixa->onClick(this, &FrmCadMovCaixa::cboCaixa_Click);
    cmdBusca1->onClick(this, &FrmCadMovCaixa::cmdBusca1_Click);
    cmdExibir->onClick(this, &FrmCadMovCaixa::cmdExibir_Click);
    cmdSair->onClick(this, &FrmCadMovCaixa::cmdSair_Click);
    cmdSalvar->onClick(this, &FrmCadMovCaixa::cmdSalvar_Click);
    lblSaldoAtual->onChange(this, &FrmCadMovCaixa::lblSaldoAtual_Change);
    TbCodigo->onLostFocus(this, &FrmCadMovCaixa::TbCodigo_LostFocus);
    txtCodigo1->onChange(this, &FrmCadMovCaixa::txtCodigo1_Change);
    txtNome1->onChange(this, &FrmCadMovCaixa::txtNome1_Change);
    txtProcura1->onChange(this, &FrmCadMovCaixa::txtProcura1_Change);
    txtValor->onGotFocus(this, &FrmCadMovCaixa::txtValor_GotFocus);
    txtValor->onLostFocus(this, &FrmCadMovCaixa::txtValor_LostFocus);
}

// ---- Loading ------------------------------------------------------------------------

void FrmCadMovCaixa::Form_Load()
{
    // The box is given the same domain, movimento, that leValor applies at the save, so typing and
    // saving follow one rule.
    CaixaValor::LigaComoOForm(txtValor, [] { return Grandezas::movimento(kCampoValor); });
    forms::Screen::setMousePointer(forms::vbHourglass);
    // While this is false cboCaixa_Click returns at once, so filling the list does not start date
    // and balance queries for a register that is not settled yet.
    m_carregado = false;
    try {
        PreencheComboCaixa();
        // Hides just the two visible labels. The hidden balance is still worked out, and exits are
        // still checked against it.
        const bool esconde = vENDAS::LeFlagCliDono2(QStringLiteral("EscondeSaldoGaveta")) == "S";
        lblSaldoGaveta->setControlVisible(!esconde);
        lblSaldo->setControlVisible(!esconde);
        // On a terminal the register cannot be changed. Elsewhere a closing window that is loaded
        // is unloaded first.
        if (UsadoTerminal == "S")
            cboCaixa->setControlEnabled(false);
        else if (forms::Default<frmcaixaFechamento>().isLoaded())
            forms::Default<frmcaixaFechamento>().Unload();
        // "E" is an entry, and any other value is presented as an exit.
        if (TipoMovimento == "E") {
            setCaption(QStringLiteral("Entrada de Movimento no Caixa"));
            lblES->setCaption(QStringLiteral("Entrada"));
            lblES->setBackColor(kVermelho);
        } else {
            setCaption(QStringLiteral("Saída de Movimento no Caixa - 'Sangria' "));
            lblES->setCaption(QStringLiteral("Saída"));
            lblES->setBackColor(kVerde);
        }
        // The first letter chooses the mode, "N" for new and "E" for edit. A save later appends an
        // "S" to it, which leaves this letter as it was.
        const QString modo = Tipo().left(1);
        if (modo == "N") {
            PreencheUsuario();
            if (TipoMovimento == "E") {
                setCaption(QStringLiteral("Nova Entrada de Movimento no Caixa"));
                txtTipoMovimento->setText(QStringLiteral("E"));
                if (!DescricaoMovimento.isEmpty()) {
                    txtProcura1->setText(DescricaoMovimento);
                    // The name box is still empty here, so the preset text differs from it and the
                    // lookup runs without being forced.
                    procuraMovimento(false);
                    // The amount is all that is left to type.
                    QWidget::setTabOrder(txtValor, cmdSalvar);
                    QWidget::setTabOrder(cmdSalvar, cboCaixa);
                    txtValor->setFocus(); // Qt member: the first tab stop when the window shows
                    // Hiding the button also turns off the closing key, since Form_KeyUp tests
                    // whether the button is visible.
                    cmdSair->setControlVisible(false);
                    cmdSalvar->Move(2130);
                }
            } else {
                if (!DescricaoMovimento.isEmpty()) {
                    // An exit may arrive with a preset type as well, but its tab order and its
                    // Sair button stay as they are.
                    txtProcura1->setText(DescricaoMovimento);
                    procuraMovimento(false);
                }
                setCaption(QStringLiteral("Nova Saída de Movimento no Caixa"));
                txtTipoMovimento->setText(QStringLiteral("S"));
            }
            // Taken from the list's text, since the register asked for may not be listed. An empty
            // list gives 0.
            m_caixaSelecionado = cboCaixa->Text().toInt();
            CarregaDatasCaixa();
        } else if (modo == "E") {
            setCaption(TipoMovimento == "E" ? QStringLiteral("Edita Entrada de Movimento no Caixa")
                                            : QStringLiteral("Edita Saída de Movimento no Caixa"));
            CarregaDados();
            // CarregaDados unloads the window when it cannot read the movement, so there is
            // nothing left to set up.
            if (!isLoaded()) {
                forms::Screen::setMousePointer(forms::vbDefault);
                return;
            }
            // The balance and the save belong to the movement's own register.
            m_caixaSelecionado = cboCaixa->Text().toInt();
            // On an edit Salvar starts off. CarregaDatasCaixa turns it on once the operator picks
            // a register or presses Exibir, and at that point the two date boxes are refilled from
            // the register as well.
            cmdSalvar->setControlEnabled(false);
            TbCodigo->setControlEnabled(false);
        }
        CalculaSaldoAtual();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Form_Load)");
    }
    // Cleared after the lookups above have used it. While it held text, procuraMovimento left the
    // focus alone so the amount could keep it.
    DescricaoMovimento.clear();
    // From here a choice in the register list reloads the dates and the balance.
    m_carregado = true;
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Lists the registers 1 to QuantCaixa and selects the current one. With QuantCaixa 3 and Caixa 2
// the list is "1", "2", "3" and index 1 is chosen.
void FrmCadMovCaixa::PreencheComboCaixa()
{
    // Stays 0 when CliDono has no row or the count is null, which leads to the warning below.
    int quantos = 0;
    {
        const data::Recordset rs(gConexao, QStringLiteral("Select QuantCaixa From CliDono "));
        if (!rs.EOF_() && !rs("QuantCaixa").isNull())
            quantos = int(rs("QuantCaixa").toLong());
    }
    cboCaixa->Clear();
    for (int i = 1; i <= quantos; ++i)
        cboCaixa->AddItem(QString::number(i), i);
    // No register listed: nothing to post to, so Salvar stays off, and the
    // operator is told what is missing.
    if (quantos <= 0) {
        cmdSalvar->setControlEnabled(false);
        caixa::AvisaSemCaixa();
        return;
    }
    // The first register is the fallback; the loop below replaces it when Caixa is in the list.
    cboCaixa->setListIndex(0);
    const QString caixa = QString::number(Caixa);
    for (int i = 0; i < cboCaixa->ListCount(); ++i)
        if (cboCaixa->List(i) == caixa)
            cboCaixa->setListIndex(i);
}

// Fills the user, manager and time boxes of a new movement. An edit does not come here, so it
// keeps what its row holds.
void FrmCadMovCaixa::PreencheUsuario()
{
    try {
        // The built-in administrator is kept as -1; the screen and the slip name it as it logs in.
        txtNomeUsuario->setText(gUsuario.trimmed() == "-1" ? QStringLiteral("ADM") : gUsuario.trimmed());
        // The row gets the code as logged in, "-1" included. The name ADM is for the eye and the
        // slip.
        txtUsCodigo->setText(gUsuario);
        // Without a manager's code the user stands as their own manager, so the column is filled
        // whenever there is a user.
        TXTUSUCODIGOGerente->setText(UsuarioGerente.isEmpty() ? gUsuario : UsuarioGerente);
        // The time is this machine's clock, while the dates beside it come from the register's
        // row.
        txtHora->setText(platform::os::clock().now().toString(QStringLiteral("hh:mm")));
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("Erro, Usuário não Cadastrado"), forms::vbInformation);
    }
}

// Loads the selected register's two dates and decides whether Salvar is on: it needs both a row
// for the register and a filled list.
void FrmCadMovCaixa::CarregaDatasCaixa()
{
    // Emptied first, so a failed or empty read does not leave another register's dates on screen.
    txtDataOperacao->setText(QString());
    txtDataAbertura->setText(QString());
    data::Recordset rs;
    vENDAS::BuscaGeral(rs, m_caixaSelecionado);
    // The search can end with the recordset unopened or without a row, and either means nothing
    // can be posted.
    if (!rs.isOpen() || rs.EOF_()) {
        cmdSalvar->setControlEnabled(false);
        if (m_caixaSelecionado == 0)
            m_caixaSelecionado = cboCaixa->Text().toInt();
        return;
    }
    txtDataOperacao->setText(vb::Format(rs("DataAtual"), kDataHora));
    txtDataAbertura->setText(vb::Format(rs("DataAbertura"), kDataHora));
    // A register row alone is not enough: with an empty list Salvar stays off, as
    // PreencheComboCaixa left it.
    cmdSalvar->setControlEnabled(cboCaixa->ListCount() > 0);
}

// Open entries less open exits since the opening, plus what BuscaSaldoCaixa gives. Entries of 500,
// exits of 120 and a carried 100 make 480. gravaNovo calls it again under the register's lock, so
// it must keep reading from the database and not from the screen.
Decimal FrmCadMovCaixa::saldoDoCaixa(int caixa)
{
    // Without a row for the register the zero date remains, which in practice sets no lower limit.
    // A row with a null opening date counts from today at midnight.
    QDateTime desde = vb::zeroDate();
    {
        const data::Recordset rs(gConexao, "Select DataAtual, DataAbertura,DataFechamentoAntes From Geral Where  Caixa = " +
                                               QString::number(caixa));
        if (!rs.EOF_())
            desde = rs("DataAbertura").isNull() ? QDateTime(platform::os::clock().now().date(), QTime(0, 0))
                                                : rs("DataAbertura").toDateTime();
    }
    // With no register selected in the list the two sums run over every register. The alias "a"
    // has to exist in both statements below.
    const QString deCaixa = cboCaixa->ListIndex() >= 0 ? " And a.Caixa = " + QString::number(caixa) : QString();
    // The comparison must include equality: AtualizaCaixa stores the opening instant itself in
    // DataFechamento, so a plain "greater than" would drop the movements written here. Status 'A'
    // keeps closed rows out.
    const QString periodo =
        " WHERE A.DataFechamento >= " + data::quoteDate(desde, gFormatoDataHora) + "   And A.status='A'";
    const data::Recordset entradas(gConexao, "           Select Sum(A.ValorCobrado) AS TotalDiaEntrada    From Caixa "
                                             "      A" +
                                                 periodo + "   And A.TipoMovimento='E'" + deCaixa);
    const data::Recordset saidas(gConexao, "           Select Sum(a.ValorCobrado) AS TotalDiaSaida    From Caixa       A " +
                                               periodo + "   And A.TipoMovimento='S'" + deCaixa);
    const Decimal entrou = entradas.EOF_() ? Decimal() : valorDe(entradas.value(0).text());
    const Decimal saiu = saidas.EOF_() ? Decimal() : valorDe(saidas.value(0).text());
    return entrou - saiu + Tarvo::BuscaSaldoCaixa(caixa);
}

// Puts the balance in the hidden box, whose change event copies it to the label. On an error the
// message is shown and the box keeps its earlier text.
void FrmCadMovCaixa::CalculaSaldoAtual()
{
    try {
        lblSaldoAtual->setText(vb::formatNumber(saldoDoCaixa(m_caixaSelecionado), kMoeda));
        // Strictly above 100,000,000.00 the label goes to size 10; exactly that amount leaves the
        // size as it is.
        if (valorDe(lblSaldoAtual->Text()) > Decimal(qint64(100000000)))
            lblSaldo->setFontSize(10);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CalculaSaldoAtual)");
    }
}

// Also carries over the "0" that cboCaixa_Click sets before a new balance is read.
void FrmCadMovCaixa::lblSaldoAtual_Change() { lblSaldo->setCaption(lblSaldoAtual->Text()); }

// Fills the window from the movement named by Key(0). The key passes through Val and is written
// without decimals, so a text that starts with no number asks for movement 0.
void FrmCadMovCaixa::CarregaDados()
{
    try {
        const data::Recordset rs(gConexao, "Select * from  " + mTabela + " Where  idMovimento = " +
                                               QString::number(vb::Val(Key(0)), 'f', 0));
        LmDAO::CarregaCampos(this, rs);
        // The code goes in as search text. That differs from the empty name, so txtProcura1_Change
        // clears the code box, and the lookup on the next line fills code and name again.
        txtProcura1->setText(txtCodigo1->Text());
        procuraMovimento(false);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        // Closing here is what Form_Load looks for right after the call.
        Unload();
    }
}

// ---- The register and the movement type ---------------------------------------------

void FrmCadMovCaixa::cboCaixa_Click()
{
    if (!m_carregado)
        return;
    // Zero comes first, so if reading the new register fails, an exit is measured against 0 and
    // not against the previous register's balance.
    lblSaldoAtual->setText(QStringLiteral("0"));
    if (cboCaixa->ListIndex() < 0) {
        m_caixaSelecionado = 0;
        return;
    }
    m_caixaSelecionado = cboCaixa->Text().toInt();
    // A failure here is reported by itself, and the balance is still tried afterwards.
    try {
        CarregaDatasCaixa();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDatasCaixa)");
    }
    CalculaSaldoAtual();
}

// Does what choosing a register does, for the one already selected, then hides itself. Until then
// an edit has Salvar off.
void FrmCadMovCaixa::cmdExibir_Click()
{
    cboCaixa_Click();
    cmdExibir->setControlVisible(false);
}

// From the button the lookup runs even when the text already matches the name found.
void FrmCadMovCaixa::cmdBusca1_Click() { procuraMovimento(true); }

// Looks the movement type up when forced, when the text is empty or when it differs from the name
// last found. Otherwise the type is settled and the focus just moves on to the description. The
// result lands in the code and name boxes, and their change events bring the search box into line.
void FrmCadMovCaixa::procuraMovimento(bool sempre)
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        const QString procura = txtProcura1->Text().trimmed();
        if (sempre || procura.isEmpty() || procura != txtNome1->Text().trimmed()) {
            // The lookup works on a copy, so the search box changes through txtNome1_Change and
            // not directly.
            QString texto = txtProcura1->Text();
            if (sempre)
                gConsTipoMovimento->ProcuraPeloBotao({txtCodigo1, txtNome1}, texto, txtNome1->Text());
            else
                gConsTipoMovimento->Procura({txtCodigo1, txtNome1}, texto);
            // Form_Load calls this before the window shows, when focus cannot be given. A preset
            // type also keeps the focus where it is.
            if (DescricaoMovimento.isEmpty() && Visible() && txtDescricao->Enabled())
                txtDescricao->SetFocus();
        } else if (Visible() && txtDescricao->Enabled()) {
            txtDescricao->SetFocus();
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando o Plano de Conta)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmCadMovCaixa::txtCodigo1_Change()
{
    // A name without its code would look like a chosen type, so the two are emptied together.
    if (txtCodigo1->Text().isEmpty())
        txtNome1->setText(QString());
}

// Search text and found name become equal, and that equality is what lets txtProcura1_Change keep
// the code.
void FrmCadMovCaixa::txtNome1_Change() { txtProcura1->setText(txtNome1->Text()); }

// A text other than the name found drops the code, so the row is not saved with one type's code
// beside another's name. Spaces at the ends do not count as a difference.
void FrmCadMovCaixa::txtProcura1_Change()
{
    if (txtProcura1->Text().trimmed() != txtNome1->Text().trimmed()) {
        txtCodigo1->setText(QString());
        txtNome1->setText(QString());
    }
}

void FrmCadMovCaixa::txtValor_GotFocus()
{
    // The whole amount is selected, so typing replaces it.
    txtValor->setSelStart(0);
    txtValor->setSelLength(int(txtValor->Text().size()));
}

// Reads with the domain total, which accepts zero, while the save uses movimento, which wants more
// than zero. Leaving the box blank is therefore harmless until Salvar is pressed.
void FrmCadMovCaixa::txtValor_LostFocus()
{
    // Shown to the cent as it will be written (0,00 for blank). A text no
    // amount can be (not a number, below zero, past the most) is left as
    // typed, never changed into another amount: the save refuses it.
    if (const std::optional<Decimal> lido = Grandezas::total(kCampoValor).le(txtValor->Text()))
        txtValor->setText(vb::formatNumber(*lido, kMoeda));
}

void FrmCadMovCaixa::TbCodigo_LostFocus()
{
    if (!TbCodigo->Text().isEmpty())
        TbCodigo->setText(LmFMT::RetornaTextoFormatado(TbCodigo));
}

void FrmCadMovCaixa::LimpaHora() { txtHora->setText(QString()); }

// ---- Keys and closing ---------------------------------------------------------------

void FrmCadMovCaixa::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    // A key past what its box holds is refused in words, never dropped unsaid.
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii, LmFMT::RecusaEAvisa);
    // Tested after the filter above, since that may have replaced the key.
    if (KeyAscii != forms::vbKeyReturn)
        return;
    // Enter is consumed so it does not reach the box as a character. It searches from the type box
    // and acts as Tab elsewhere.
    KeyAscii = 0;
    if (ativo == txtProcura1.get())
        procuraMovimento(false);
    else
        forms::SendKeys(QStringLiteral("{TAB}"));
}

void FrmCadMovCaixa::Form_KeyUp(int &KeyCode, int Shift)
{
    // F1 plus 5 is F6, without Shift, Ctrl or Alt.
    if (KeyCode == forms::vbKeyF1 + 5 && Shift == 0 && cmdSair->Visible())
        cmdSair_Click();
}

void FrmCadMovCaixa::Form_QueryUnload(int &, int)
{
    // Late clicks of the register list are ignored while the window goes away.
    m_carregado = false;
    // The manager's code holds for one opening, so the next movement does not inherit it.
    UsuarioGerente.clear();
}

void FrmCadMovCaixa::cmdSair_Click() { Unload(); }

// ---- Saving -------------------------------------------------------------------------

bool FrmCadMovCaixa::VerificaSaldoAtual()
{
    // A register without a row cannot give money out, so the exit is refused as if the balance
    // were short.
    const data::Recordset rs(gConexao, "Select DataAtual, DataAbertura,DataFechamentoAntes From Geral Where Caixa =  " +
                                           QString::number(m_caixaSelecionado));
    if (rs.EOF_())
        return false;
    if (txtValor->Text().isEmpty())
        txtValor->setText(QStringLiteral("0"));
    if (lblSaldoAtual->Text().isEmpty())
        lblSaldoAtual->setText(QStringLiteral("0"));
    // An exit may take the balance to exactly zero: 100.00 against 100.00 passes. This compares
    // with the figure on screen, which may be old, so gravaNovo measures again under the lock.
    return valorDe(txtValor->Text()) <= valorDe(lblSaldoAtual->Text());
}

// Sends the movement to the fiscal printer and tells whether it was taken. Without such a printer
// the answer is yes, so the save goes on.
bool FrmCadMovCaixa::fiscalAceitou()
{
    if (gUsaImpressoraFiscal != "S")
        return true;
    // Type name and description share 16 characters: "Sangria" with "troco da manha" gives
    // "Sangria troco da". Trimming follows the cut because the cut can end on a space.
    QString descricao = (txtProcura1->Text() + " " + txtDescricao->Text()).left(16).trimmed();
    QString valor = txtValor->Text();
    QString forma = txtCodigo1->Text();
    qint16 resultado = 0;
    {
        // The block ends the command object before its result is judged.
        ComandoFiscal fiscal;
        resultado = TipoMovimento == "S" ? fiscal.SangriaFiscal(valor, descricao, forma)
                                         : fiscal.EntradaCaixa(valor, descricao, forma);
    }
    // Zero and negative results both count as a refusal.
    return resultado > 0;
}

// Validates, writes and closes. Recusou leaves the window open for a correction; Gravou and Falhou
// both end with it closed, and so does answering no to a change.
void FrmCadMovCaixa::cmdSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // The destructor restores the mouse pointer on every way out, the early returns included.
    struct Ponteiro {
        ~Ponteiro() { forms::Screen::setMousePointer(forms::vbDefault); }
    } ponteiro;

    // The receipt printer is selected before anything is saved, so the slip printed later goes to
    // it.
    if (gImprimeViaCozinha == "S" && !gImpressoraRecibo.isEmpty())
        Tarvo::SetImpressoraLocalSistema(gImpressoraRecibo);
    // On a terminal a typed but not yet searched type gets one lookup before it is reported as
    // missing.
    if (UsadoTerminal == "S") {
        if (txtCodigo1->Text().isEmpty())
            procuraMovimento(false);
        if (txtCodigo1->Text().isEmpty()) {
            forms::MsgBox(QStringLiteral("Movimento obrigatório"), forms::vbInformation);
            txtProcura1->SetFocus();
            return;
        }
        if (txtValor->Text().isEmpty()) {
            forms::MsgBox(QStringLiteral("Valor obrigatório"), forms::vbInformation);
            return;
        }
    }
    // The amount is read once, as a movement takes it, before the balance
    // or the fiscal printer hear of it: a text that is no amount above 0 up to
    // the most stops the save with the window as typed. The box then shows
    // exactly what is written.
    std::optional<Grandezas::Valor> valor;
    if (!leValor(valor))
        return;
    txtValor->setText(vb::formatNumber(valor->decimal(), kMoeda));
    // An entry cannot overdraw the register, so only exits are measured.
    if (TipoMovimento == "S") {
        bool passou = false;
        try {
            passou = VerificaSaldoAtual();
        } catch (const std::exception &e) {
            // When the balance cannot be read the exit is given up and the window closes, unlike a
            // short balance, which lets the operator change the amount.
            LmError::MostraErro(e, QString(), Caption() + "(Verificando Saldo Atual)");
            cmdSair_Click();
            return;
        }
        if (!passou) {
            txtValor->SetFocus();
            forms::MsgBox(QStringLiteral("Saldo insuficiente"), forms::vbInformation);
            return;
        }
    }
    if (Tipo().startsWith('N')) {
        const Gravacao g = gravaNovo(*valor);
        if (g == Gravacao::Recusou)
            return;
        if (g == Gravacao::Gravou) {
            // The slip is printed after the commit, so it does not exist for a movement that was
            // undone. It is read from the screen, hence before the window closes.
            if (UsadoTerminal == "S")
                ImprimeComprovante();
            // "NS" instead of "N" marks that a row was written, which tells this closing from one
            // without a save.
            setTipo(QStringLiteral("NS"));
            // The drawer opens for a new movement, not for a change.
            ImpressoraFiscal::AbrirGavetaCaixa();
        }
    } else {
        gResposta = qint16(forms::MsgBox(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"),
                                  forms::vbYesNo + forms::vbQuestion, Caption()));
        if (gResposta == forms::vbYes) {
            const Gravacao g = gravaAlteracao();
            if (g == Gravacao::Recusou)
                return;
            if (g == Gravacao::Gravou)
                setTipo(QStringLiteral("ES"));
        }
    }
    cmdSair_Click();
}

// The movement row, its cash row and its payment line, all or nothing. The
// register's row is locked for the whole save, so the balance checked is the
// balance written against; the newest movement is locked too, so two
// registers never number the same movement. The fiscal printer hears of the
// movement only once the balance has passed, and only once however often the
// save starts again.
bool FrmCadMovCaixa::leValor(std::optional<Grandezas::Valor> &valor)
{
    try {
        valor = Grandezas::movimento(kCampoValor).valor(txtValor->Text());
        return true;
    } catch (const Grandezas::Recusa &r) {
        // The refusal goes to the amount box with the span of its whole text, from 0 to its
        // length.
        LmDAO::MostraRecusa(txtValor, r.texto, 0, txtValor->Text().size());
        return false;
    }
}

// Recusou means nothing was written and the operator can correct and try again. Falhou means the
// save was given up. The try is repeated, up to kTentativas times in all, when the key was taken
// or another terminal was in the way.
FrmCadMovCaixa::Gravacao FrmCadMovCaixa::gravaNovo(const Grandezas::Valor &movimento)
{
    const Decimal valor = movimento.decimal();
    // Kept outside the loop, since rolling back the database does not take back what the printer
    // has done.
    bool fiscalFeito = false;
    // A lost connection is told once, by the movement's own row read back.
    const QString dito = movimentoDito(TipoMovimento, valor, m_caixaSelecionado);
    // Lives across the tries, because a connection can drop in any of them.
    LmError::GravacaoContada contada(dito, confiraMovimentos(m_caixaSelecionado));
    const auto contado = [&contada] { return contada.conta() ? Gravacao::Gravou : Gravacao::Falhou; };
    for (int tentativa = 1;; ++tentativa) {
        gConexao.BeginTrans();
        try {
            {
                // The lock makes other saves on this register wait or fail until this transaction
                // ends. Without it two exits could each pass against the same balance.
                const data::Recordset geral(gConexao, "Select DataAbertura From Geral Where Caixa = " +
                                                          QString::number(m_caixaSelecionado) + " With Lock");
                // Without a row there is nothing to lock, so the save stops through the error path
                // below.
                if (geral.EOF_())
                    throw vb::Error(3021, QStringLiteral("Não há registro atual."));
            }
            // Measured again because the screen may be behind: if it showed 200 and another
            // terminal has since taken 150, an exit of 100 meets 50 and is refused.
            if (TipoMovimento == "S" && valor > saldoDoCaixa(m_caixaSelecionado)) {
                // Rolled back first, so the register is not held while the message waits. The
                // screen is then brought up to the real balance.
                LmDAO::DesfazTrans();
                CalculaSaldoAtual();
                txtValor->SetFocus();
                forms::MsgBox(QStringLiteral("Saldo insuficiente"), forms::vbInformation);
                return Gravacao::Recusou;
            }
            if (!fiscalFeito) {
                if (!fiscalAceitou()) {
                    // The register is let go before the operator reads the box.
                    LmDAO::DesfazTrans();
                    forms::MsgBox(QStringLiteral("Operação não realizada, Entrar em contato com o técnico"),
                                  forms::vbInformation);
                    return Gravacao::Recusou;
                }
                fiscalFeito = true;
            }
            {
                // Read for its lock alone. In an empty table there is no row to hold, and a clash
                // is then caught by the taken-key test after the insert.
                const data::Recordset ultimo(
                    gConexao, QStringLiteral("Select idMovimento From MovimentoCaixa Where idMovimento = "
                                             "(Select Max(idMovimento) From MovimentoCaixa) With Lock"));
            }
            const QString chave = data::nextKey(gConexao, mTabela, QStringLiteral("idMovimento")).text();
            // The insert takes the key from this box through its binding, and AtualizaCaixa reads
            // it there to link the cash row.
            TbCodigo->setText(chave);
            contada.nomeia(dito + " (movimento " + chave + ")");
            // After a lost connection the existence of this key tells whether the commit arrived.
            // The key is captured by value, as the check may run after this step is over.
            contada.identifica([chave](data::Connection &cn) {
                return LmError::temLinha(cn, "Select 1 From MovimentoCaixa Where idMovimento = " + chave);
            });
            const LmDAO::RetornoInsere r = LmDAO::InsereAutoSQL(this, mTabela, QStringLiteral("Inclui"), "S");
            if (!r.Gravou) {
                // The binding has reported and rolled back.
                TbCodigo->setText(QString());
                // A dropped connection is settled first, since the query below needs a working
                // one.
                if (contada.caiu())
                    return contado();
                // The insert failed and the key now exists, so another terminal used it: the next
                // try takes a new number. If the key is still free the cause is something else and
                // repeating would not help.
                const data::Recordset tomada(gConexao, "Select 1 From MovimentoCaixa Where idMovimento = " + chave);
                if (!tomada.EOF_() && tentativa < kTentativas)
                    continue;
                return Gravacao::Falhou;
            }
            // "E" asks for a new cash row and payment line, inside the same transaction as the
            // movement.
            AtualizaCaixa(QStringLiteral("E"));
            // A refused commit becomes an exception so it goes through the same rollback and
            // lost-connection handling as other errors.
            if (!LmDAO::ConfirmaTrans())
                throw vb::Error(vb::err::GenericDatabase, QStringLiteral("commit"));
            contada.confirma();
            return contado();
        } catch (const Grandezas::Recusa &r) {
            // An amount its cash row does not take: told in words, nothing written.
            if (gConexao.inTransaction())
                LmDAO::DesfazTrans();
            // The number belongs to no written row, so it is taken off the window.
            TbCodigo->setText(QString());
            LmDAO::MostraRecusa(txtValor, r.texto, 0, txtValor->Text().size());
            return Gravacao::Recusou;
        } catch (const std::exception &e) {
            // The failing step may already have ended the transaction, so a rollback is made only
            // while one is open.
            if (gConexao.inTransaction())
                LmDAO::DesfazTrans();
            // Comes before the retry on purpose: the commit may have arrived although its answer
            // did not, and trying again would then post the movement twice.
            if (contada.caiu()) {
                const Gravacao g = contado();
                // If the row turns out to be written, its number stays in the box.
                if (g == Gravacao::Falhou)
                    TbCodigo->setText(QString());
                return g;
            }
            TbCodigo->setText(QString());
            // On the tenth try a clash is no longer repeated and ends in the message below.
            if (caixa::outroTerminal(e) && tentativa < kTentativas)
                continue;
            forms::MsgBox(QStringLiteral("Erro ao gravar o Movimento no  Caixa "), forms::vbInformation);
            return Gravacao::Falhou;
        }
    }
}

// A change of a movement whose period is still open: the row and its own
// cash row and line.
FrmCadMovCaixa::Gravacao FrmCadMovCaixa::gravaAlteracao()
{
    const QString movimento = QString::number(vb::Val(TbCodigo->Text()), 'f', 0);
    // cmdSalvar_Click has already checked the amount and rewritten the box with it.
    const Decimal valor = valorDe(txtValor->Text());
    // What the change writes is found by the movement's own cash row and line.
    LmError::GravacaoContada contada("a alteração do movimento " + movimento + ": " +
                                         movimentoDito(TipoMovimento, valor, cboCaixa->Text().toInt()),
                                     confiraMovimentos(cboCaixa->Text().toInt()));
    const auto contado = [&contada] { return contada.conta() ? Gravacao::Gravou : Gravacao::Falhou; };
    gConexao.BeginTrans();
    try {
        // The movement existed before the change, so finding its number proves nothing. The new
        // register, amount and type are looked for in its cash row and line.
        contada.identifica([movimento, valor, tipo = LmFMT::ConverteSQL(txtCodigo1->Text(), "FL"),
                            caixa = cboCaixa->Text().toInt()](data::Connection &cn) {
            return LmError::temLinha(cn, "Select 1 From Caixa C Join CaixaPagDet D On D.idCaixa = C.idCaixa "
                                         "Where C.idMovimento = " + movimento + " And C.Caixa = " +
                                             QString::number(caixa) + " And C.ValorCobrado = " +
                                             valor.toString() + " And D.IdTipoMov = " + tipo);
        });
        // One closed cash row is enough to block the change, since its amount already belongs to a
        // finished closing.
        const data::Recordset fechado(gConexao, "Select 1 From Caixa Where Status = 'F' And idMovimento = " +
                                                    QString::number(vb::Val(TbCodigo->Text()), 'f', 0));
        if (!fechado.EOF_()) {
            LmDAO::DesfazTrans();
            forms::MsgBox(QStringLiteral("O Caixa deste Movimento já foi fechado, o Movimento não pode ser alterado"),
                          forms::vbInformation);
            // Answered as Falhou so the window closes: no correction of the boxes would make this
            // change possible.
            return Gravacao::Falhou;
        }
        // Both boxes are bound to the opening date, which an update may name
        // once only: the second one stays out of it.
        const QString tag = Text1->Tag();
        Text1->setTag(QString());
        const LmDAO::RetornoInsere r = LmDAO::InsereAutoSQL(this, mTabela, QStringLiteral("Altera"), "S");
        // Put back before the result is looked at, so a failed update leaves the binding as it
        // was.
        Text1->setTag(tag);
        if (!r.Gravou)
            return contada.caiu() ? contado() : Gravacao::Falhou;
        // "S" asks for the movement's own cash row and line to be rewritten instead of added.
        AtualizaCaixa(QStringLiteral("S"));
        if (!LmDAO::ConfirmaTrans())
            throw vb::Error(vb::err::GenericDatabase, QStringLiteral("commit"));
        contada.confirma();
        return contado();
    } catch (const Grandezas::Recusa &r) {
        if (gConexao.inTransaction())
            LmDAO::DesfazTrans();
        LmDAO::MostraRecusa(txtValor, r.texto, 0, txtValor->Text().size());
        return Gravacao::Recusou;
    } catch (const std::exception &) {
        if (gConexao.inTransaction())
            LmDAO::DesfazTrans();
        if (contada.caiu())
            return contado();
        forms::MsgBox(QStringLiteral("Erro ao gravar o Movimento no  Caixa "), forms::vbInformation);
        return Gravacao::Falhou;
    }
}

// Writes the cash row and the payment line of the movement whose number is in TbCodigo. It neither
// starts nor ends a transaction: errors rise to the caller, whose rollback also undoes the
// movement row.
void FrmCadMovCaixa::AtualizaCaixa(const QString &modo)
{
    const QString movimento = QString::number(vb::Val(TbCodigo->Text()), 'f', 0);
    // The amount as a movement takes it, each column's copy checked against
    // its own domain by its statement: Grandezas::Recusa, and the caller
    // undoes what the save wrote.
    const Decimal lido = Grandezas::movimento(kCampoValor).valor(txtValor->Text()).decimal();
    const QString tipoMov = LmFMT::ConverteSQL(txtCodigo1->Text(), "FL");
    if (modo == "S") {
        // Just open rows are considered, and of several the one with the lowest idCaixa is
        // changed.
        const data::Recordset proprio(gConexao, "Select idCaixa From Caixa Where Status = 'A' And idMovimento = " +
                                                    movimento + " Order By idCaixa");
        if (!proprio.EOF_()) {
            const QString idCaixa = proprio("idCaixa").text();
            // Type, amount and register are written together, so moving a movement to another
            // register moves its effect on both balances.
            gConexao.Execute("Update Caixa Set TipoMovimento = " + LmFMT::ConverteSQL(txtTipoMovimento->Text(), "CH") +
                             ", " +
                             Grandezas::atribuicoes(QStringLiteral("Caixa"),
                                                    {{QStringLiteral("ValorCobrado"), lido, kCampoValor}}) +
                             ", Caixa = " + QString::number(cboCaixa->Text().toInt()) +
                             ", ServAtualizado = 'N' Where idCaixa = " + idCaixa);
            // Updates every payment line of that cash row, which for rows made here is a single
            // one carrying the full amount.
            gConexao.Execute("Update CaixaPagDet Set IdTipoMov = " + tipoMov + ", " +
                             Grandezas::atribuicoes(QStringLiteral("CaixaPagDet"),
                                                    {{QStringLiteral("ValorPagto"), lido, kCampoValor}}) +
                             " Where idCaixa = " + idCaixa);
            // Without an open row of its own, a change does not stop here but goes on to insert
            // one, as a new movement does.
            return;
        }
    }
    // The period comes from the register's own row, read where the save locked it.
    QDateTime abertura;
    {
        const data::Recordset geral(gConexao, "Select DataAbertura From Geral Where Caixa = " +
                                                  QString::number(cboCaixa->Text().toInt()));
        // Without an opening date the row could not be placed in a period, so the whole save is
        // given up.
        if (geral.EOF_() || geral("DataAbertura").isNull())
            throw vb::Error(94, QStringLiteral("Uso inválido de Nulo: Geral.DataAbertura"));
        abertura = geral("DataAbertura").toDateTime();
    }
    // One instant fills closing, hour and forecast, while DataOperacao takes the date format.
    // Using the opening for DataFechamento is what brings the row into saldoDoCaixa's sum.
    const QString instante = data::quoteDate(abertura, gFormatoDataHora);
    QString idCaixa;
    {
        const data::Recordset rs(
            gConexao, "        insert into caixa (            idCaixa,idMovimento,              DataOperacao,"
                      "              DataFechamento,              HorasOperacao,              DataPrevisao,"
                      "              TipoMovimento,              Status,              ValorCobrado,Caixa,Usucodigo,"
                      "ServAtualizado) VAlues (" +
                          QString::number(vENDAS::BuscaProximoCodigo("idCaixa", "caixa")) + "," + movimento + "," +
                          data::quoteDate(abertura, gFormatoData) + "," + instante + "," + instante + "," + instante +
                          "," + LmFMT::ConverteSQL(txtTipoMovimento->Text(), "CH") + ",'A'," +
                          Grandezas::confere(QStringLiteral("Caixa"), QStringLiteral("ValorCobrado"), lido, kCampoValor)
                              .toString() +
                          "," +
                          QString::number(cboCaixa->Text().toInt()) + "," +
                          LmFMT::ConverteSQL(gUsuario.trimmed(), "CH") + ",'N') Returning idCaixa");
        // The id is read back from the stored row, so the payment line links to what was really
        // inserted.
        idCaixa = rs.value(0).text();
    }
    // One line holds the full amount under the movement type. It comes after the cash row because
    // it needs that row's id.
    gConexao.Execute("       Insert Into CaixaPagDet      (idCaixaDet,idCaixa ,       IdTipoMov ,        ValorPagto ) "
                     "       Values (" +
                     QString::number(vENDAS::BuscaProximoCodigo("idCaixaDet", "CaixaPagDet")) + "," + idCaixa + "," +
                     tipoMov + "," +
                     Grandezas::confere(QStringLiteral("CaixaPagDet"), QStringLiteral("ValorPagto"), lido, kCampoValor)
                         .toString() +
                     ")");
}

// Prints the slip from what the window shows, so it must run while the boxes still hold the saved
// movement.
void FrmCadMovCaixa::ImprimeComprovante()
{
    const bool entrada = TipoMovimento == "E";
    // An empty opening date prints as blank instead of being converted.
    const QString dataCaixa =
        txtDataAbertura->Text().isEmpty()
            ? QString()
            : vb::formatDate(vb::CDate(vb::Variant(txtDataAbertura->Text())), QStringLiteral("dd/mm/yyyy"));
    const QStringList linhas = {
        QString(),
        (entrada ? QStringLiteral("Entrada Caixa - Supervisor(a) :") : QStringLiteral("Sangria Caixa - Supervisor(a) :")) +
            UsuarioGerente,
        "Operador(a)   : " + txtNomeUsuario->Text(),
        "Numero Caixa  : " + cboCaixa->Text(),
        QStringLiteral("risca"),
        "Data Caixa    : " + dataCaixa,
        "Horas         : " + txtHora->Text(),
        QStringLiteral("risca"),
        "Movimento     : " + txtProcura1->Text(),
        "Descricao     : " + txtDescricao->Text(),
        (entrada ? QStringLiteral("Valor Entrada : ") : QStringLiteral("Valor Sangria : ")) +
            vb::formatNumber(valorDe(txtValor->Text()), kMoeda),
    };
    // "risca" is a marker for a ruled line and goes with an empty second argument; text lines go
    // with "S".
    for (const QString &linha : linhas)
        Tarvo::ImprimeLinha(linha, linha == "risca" ? QString() : QStringLiteral("S"));
    // The count includes both ends, so a setting of 3 feeds four blank lines and 0 still feeds
    // one.
    for (int i = 0; i <= gLinhasAposImprim; ++i)
        Tarvo::ImprimeLinha(QString(), QStringLiteral("S"));
    // With Windows printing the document has to be ended for the page to be sent.
    if (gImprWindows == "S")
        forms::Printer().EndDoc();
}

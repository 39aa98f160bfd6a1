/*
 * Builds the customer form's controls and runs its load, save, delete and searches. Most data
 * controls carry a tag naming a column, and LmDAO::CarregaCampos and LmDAO::InsereAutoSQL are
 * handed the whole form, so a field is added by creating a tagged control. Form_Load picks the
 * layout from Convenio and then follows Tipo(): "N" fills in defaults, "E" goes through
 * CarregaDados. cmdSalvar_Click normalises the boxes and hands the write to gravaComSaldo, whose
 * returned key tells it whether to reset for another customer, close, or stay open. Convenio, Fone
 * and Tipo() have to be in place before Form_Load, and mTabela, set there, is used by every later
 * statement.
 */
#include "main/customers/CadastroCliente.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "main/customers/BuscaRegistro.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/TelaVenda.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/forms/MsgBox.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

// Colour values keep red in the lowest byte, so 255 is pure red. Both constants are 64-bit because
// 0x8000000F does not fit a signed 32-bit integer.
constexpr qint64 kVermelho = 255;
constexpr qint64 kFaceBotao = 0x8000000F; // the system's button face

// Today's date from the platform clock as text with padded day and month: the fifth of March
// starts with "05/03/". Form_Load and the reset after a save both put it in txtCadastro.
QString hoje()
{
    return platform::os::clock().now().date().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// The third text is an SQL filter that stops at the equals sign, waiting for the key; abreCliente
// spells out the same filter and appends numeroChave() to it.
CadastroCliente::CadastroCliente(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("Cliente"), QString(), QStringLiteral(" Where  IDCliente= "),
                           QStringLiteral("Novo Cliente"), QStringLiteral("Edita Cliente")},
                          parent)
{
}

// Order matters here: a control has to be created before it is laid out or changed, and the
// derived form's criaEstado and criaExtras are called while the grid is being filled. cmdSalvar
// and cmdExcluir are not created in this method, so their handlers are connected only after
// criaBotoes has run.
void CadastroCliente::createControls()
{
    setCaption(QStringLiteral("Cadastro de Cliente"));
    setTag(compacto() ? QStringLiteral("W8985H5490") : QStringLiteral("W11700H7515"));
    // Key preview lets Form_KeyPress see a key before the focused box does, which the Enter
    // handling depends on.
    setKeyPreview(true);
    auto *janela = new QGridLayout(this);

    // The agreement row.
    fraConvenio.create();
    auto *convenio = new QHBoxLayout(fraConvenio);
    convenio->addWidget(lblTipoCliente.create(QStringLiteral("Tipo de Cliente")));
    convenio->addWidget(cboTipoCliente.createTagged(QStringLiteral("A(CH00I001TipoCliente)C(CH001)B(Cliente)"),
                                                    forms::ComboBox::DropdownList));
    convenio->addWidget(lblConvenio.create(QStringLiteral("Convênio")));
    convenio->addWidget(txtProcura5.create(), 3);
    convenio->addWidget(botaoBusca(cmdBusca5));
    // The hidden code box has the column tag while the visible search box has none, so what is
    // stored is the code found by the search, not the text typed. txtCodigo8 and txtProcura8 are
    // split the same way.
    convenio->addWidget(txtCodigo5.createTagged(QStringLiteral("A(FL0000IDConvenio)B(Cliente)")));
    convenio->addWidget(txtNome5.create());
    txtCodigo5->setControlVisible(false);
    txtNome5->setControlVisible(false);
    janela->addWidget(fraConvenio, 0, 0);

    // The customer frame: label and box pairs, three to a row.
    fraCliente.create();
    auto *grade = new QGridLayout(fraCliente);
    int posicao = 0;
    // Places a label and its box in the next free cell. posicao counts cells, three to a row, and
    // each cell takes two grid columns. A pair that would run past the third cell moves to the
    // next row: Cliente, two cells wide, arrives at posicao 2, 2 + 2 exceeds 3, so it starts at 3,
    // which is row 1, column 0.
    const auto par = [&](QWidget *rotulo, QWidget *caixa, int largura = 1) {
        if (posicao % 3 + largura > 3)
            posicao += 3 - posicao % 3;
        grade->addWidget(rotulo, posicao / 3, (posicao % 3) * 2);
        // A pair of two cells owns four grid columns; the label takes one and the box the other
        // three, 2 * 2 - 1.
        grade->addWidget(caixa, posicao / 3, (posicao % 3) * 2 + 1, 1, largura * 2 - 1);
        posicao += largura;
    };
    // Puts several boxes into one cell, the last one stretching three times as much as the others.
    // The wrapper is made without a parent and gets one when par adds it to the frame's grid.
    const auto juntos = [](std::initializer_list<QWidget *> caixas) {
        auto *w = new QWidget;
        auto *linha = new QHBoxLayout(w);
        linha->setContentsMargins(0, 0, 0, 0);
        for (QWidget *c : caixas)
            linha->addWidget(c, c == *std::prev(caixas.end()) ? 3 : 1);
        return w;
    };
    par(lblCodigo.create(QStringLiteral("Código")),
        caixa(txtCodigo, "A(FL1000IDCLIENTE)B(Cliente)", 11, Qt::AlignCenter));
    par(lblCadastro.create(QStringLiteral("Data de Cadastro")),
        caixa(txtCadastro, "C(DT008DD/MM/YYYY)A(DT0000DataCadastro)B(Cliente)", 10));
    // The registration date is filled by the code, today's for a new customer or the stored one,
    // and is not open to typing.
    txtCadastro->setControlEnabled(false);
    par(lblCliente.create(QStringLiteral("Cliente")),
        caixa(txtReferencia, "A(CH0000Cliente)C(CH040)D(00A Empresa / Cliente)B(Cliente)", 40), 2);
    par(lblEndereco.create(QStringLiteral("Endereço")), caixa(txtEndereco, "A(CH0000Endereco)C(CH040)B(Cliente)", 40),
        2);
    par(lblBairro.create(QStringLiteral("Bairro")), caixa(txtBairro, "A(CH0000Bairro)C(CH025)B(Cliente)"));
    par(lblCidade.create(QStringLiteral("Cidade")), caixa(txtCidade, "A(CH0000Cidade)C(CH025)B(Cliente)"));
    par(lblEstado.create(QStringLiteral("Estado")), criaEstado());
    par(lblCep.create(QStringLiteral("Cep")),
        caixa(txtCep, "A(CM0000Cep)C(CM008@@@@@-@@@) B(Cliente)", 9, Qt::AlignCenter));
    par(lblReferencia.create(QStringLiteral("Referência")),
        caixa(txtRefEndereco, "A(CH0000Referencia)C(CH040)B(Cliente)", 40), 2);
    par(lblFone.create(QStringLiteral("Telefone ")),
        juntos({caixa(txtCodOpe1, "A(CH0000DDDFone)B(Cliente)", 3), caixa(txtFone, "A(FL0000Fone)B(Cliente)", 12)}));
    par(lblCelular.create(QStringLiteral("Celular")),
        juntos({caixa(txtCodOperadora, "A(CH0000DDDCel)B(Cliente)", 3),
                caixa(txtCelular, "A(CH0000Celular)C(CH012)B(Cliente)", 12)}));
    par(lblEmail.create(QStringLiteral("E-Mail")), caixa(txtEmail, "A(CH0000Email)C(CH040)B(Cliente)", 40));
    par(lblContato.create(QStringLiteral("Contato")), caixa(txtContato, "A(CH0000NomeContato)C(CH040)B(Cliente)", 40),
        2);
    par(lblCPF.create(QStringLiteral("CPF")), caixa(txtCPF, "A(CM0000CPF)C(CM011@@@.@@@.@@@-@@)B(Cliente)"));
    par(lblRG.create(QStringLiteral("RG")), caixa(txtRG, "A(CM0000RG)C(CM010@@.@@@.@@@-@@)B(Cliente)"));
    par(lblCGC.create(QStringLiteral("CNPJ")), caixa(txtCGC, "B(Cliente)A(CM0000CGC)C(CM014@@.@@@.@@@/@@@@-@@)"));
    par(lblIE.create(QStringLiteral("Inscrição Estadual")),
        caixa(Text1, "B(Cliente)A(CM0000IE)C(CM012@@@.@@@.@@@-@@@)"));
    par(lblNascimento.create(QStringLiteral("Nascimento")),
        caixa(txtNascimento, "A(DT0000DataNascimento)B(Cliente) C(DT008DD/MM/YYYY)", 10));
    par(lblDiaPagto.create(QStringLiteral("Dia de Pagamento")),
        caixa(txtDiaPagto, "A(FL0000DiaPagto)B(Cliente)", 2, Qt::AlignRight));
    par(lblLimite.create(QStringLiteral("Limite de Compra R$")),
        caixa(txtLimite, "A(FL0000LimiteCompra)C(NU015#,###,###,##0.00)B(Cliente)", 0, Qt::AlignRight));
    par(lblSaldo.create(QStringLiteral("Valor Saldo R$")),
        caixa(txtsaldo, "A(FL0000ValorSaldo)C(NU015#,###,###,##0.00)B(Cliente)", 0, Qt::AlignRight));
    // The balance is display only, since gravaComSaldo has it recalculated on every successful
    // write.
    txtsaldo->setControlEnabled(false);
    par(lblClassificacao.create(QStringLiteral("Classificação")),
        juntos({txtProcura8.create(), botaoBusca(cmdBusca8)}));
    txtProcura8->setWidestValue(QStringLiteral("Maria da Silva Souza"));
    txtCodigo8.createTagged(QStringLiteral("A(FL0000idClass)B(Cliente)"));
    txtNome8.create();
    txtCodigo8->setControlVisible(false);
    txtNome8->setControlVisible(false);

    // Index 0 is "Sim" and index 1 is "Não"; optRestricao_Click relies on that order. "Não" starts
    // chosen, and the colours follow when Form_Load calls that handler.
    fraRestricao.create(QStringLiteral("Restrição"));
    auto *restricao = new QHBoxLayout(fraRestricao);
    restricao->addWidget(
        optRestricao.createTagged(0, QStringLiteral("A( SRestricao)B(Cliente)"), QStringLiteral("Sim")));
    restricao->addWidget(
        optRestricao.createTagged(1, QStringLiteral("A( NRestricao)B(Cliente)"), QStringLiteral("Não")));
    optRestricao[1]->setValue(true);
    // One row below the last pair. With the pairs above, posicao ends at 29, which is row 9, so
    // the frame and the check box share row 10. The sum keeps working when pairs are added.
    grade->addWidget(fraRestricao, posicao / 3 + 1, 0, 1, 2);
    chkVendedor.createTagged(QStringLiteral("A(Vendedor)B(Cliente)"), QStringLiteral("O Cliente é um Funcionário"));
    chkVendedor->setValue(1);
    grade->addWidget(chkVendedor, posicao / 3 + 1, 2, 1, 2);
    criaExtras(grade);
    janela->addWidget(fraCliente, 1, 0);
    criaBotoes(janela);

    // The save and delete of the customer forms differ from the simple registries'.
    cmdSalvar->onClick(this, &CadastroCliente::cmdSalvar_Click);
    cmdExcluir->onClick(this, &CadastroCliente::cmdExcluir_Click);
    cmdBusca5->onClick(this, &CadastroCliente::cmdBusca5_Click);
    cmdBusca8->onClick(this, &CadastroCliente::cmdBusca8_Click);
    for (int i = 0; i <= 1; ++i)
        optRestricao[i]->onClick(this, &CadastroCliente::optRestricao_Click);
    txtLimite->onLostFocus(this, &CadastroCliente::txtLimite_LostFocus);
    ligaBusca(txtCodigo5, txtNome5, txtProcura5);
    ligaBusca(txtCodigo8, txtNome8, txtProcura8);
}

// The number passed in doubles as the layout flag: layoutConvenio() compares the stored value with
// 1200. Changing that value means changing it here, in layoutConvenio() and at the callers
// together.
void CadastroCliente::posicionaCliente(int topo)
{
    m_topoCliente = topo;
    // The compact form never shows its agreement row.
    fraConvenio->setControlVisible(topo == 1200 && !compacto());
}

// The layout alone does not decide the target. In the compact form topo can be 1200 while the
// agreement row stays hidden, and the focus then goes to the name box. Nothing happens while the
// form itself is not visible.
void CadastroCliente::focoNome()
{
    forms::Control *alvo = txtReferencia;
    if (layoutConvenio() && txtProcura5->Visible())
        alvo = txtProcura5;
    if (alvo->Enabled() && alvo->Visible() && Visible())
        alvo->SetFocus();
}

// Prepares the form in a fixed order: table name, lists and layout first, then the new or stored
// record, then what depends on the values, such as the restriction colours. A Tipo() other than
// "N" or "E" skips the middle part and gets only the common steps.
void CadastroCliente::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // No input section while a stored phone is loaded: it shows as stored.
    if (!compacto())
        txtFone->setTag(QStringLiteral("A(FL0000Fone)B(Cliente)"));
    mTabela = QStringLiteral("Cliente");
    lblReferencia->setControlVisible(true);
    txtRefEndereco->setControlVisible(true);
    // The state list has to be filled before CarregaDados, because abreCliente compares the stored
    // state with its entries. Against an empty list no state would match and a good one would be
    // cleared from the record.
    if (compacto())
        LmMisc::PreencheCbsEstaticos(listaEstado(), 1, QStringLiteral("-1"));
    cboTipoCliente->Clear();
    // The numbers 1, 2 and 3 go with the items as their codes; CarregaDados tests for "2" and "3"
    // to recognise the two agreement kinds.
    cboTipoCliente->AddItem(QStringLiteral("Cliente Normal"), 1);
    cboTipoCliente->AddItem(QStringLiteral("Conveniado"), 2);
    cboTipoCliente->AddItem(QStringLiteral("Conveniado e Cliente"), 3);
    txtCadastro->setText(hoje());
    const bool normal = Convenio == "N";
    cboTipoCliente->setListIndex(normal ? 0 : 1);
    cboTipoCliente->setControlEnabled(!normal);
    if (!normal)
        posicionaCliente(1200);
    else if (compacto())
        posicionaCliente(420);
    else
        posicionaCliente(720);
    // Cleared on each load so that the first activation afterwards places the focus again.
    m_ativado = false;
    const QString tipo = Tipo();
    if (tipo == "N") {
        setCaption(normal ? QStringLiteral("Novo Cliente") : QStringLiteral("Novo Conveniado"));
        cmdExcluir->setControlEnabled(false);
        preencheNovo();
    } else if (tipo == "E") {
        setCaption(normal ? QStringLiteral("Edita Cliente") : QStringLiteral("Edita Conveniado"));
        cmdExcluir->setControlEnabled(true);
        CarregaDados();
        // A failed load makes the compact form unload itself inside CarregaDados. The remaining
        // steps would then work on a closed form, so the method stops after restoring the pointer.
        if (!isLoaded()) {
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        txtCodigo->setControlEnabled(false);
    }
    optRestricao_Click();
    // The phone's input section returns only now that CarregaDados has filled the box.
    if (!compacto())
        txtFone->setTag(QStringLiteral("A(FL0000Fone)B(Cliente)C(NU012############0.00)"));
    // Taken after the defaults are in place, because cmdSalvar_Click goes back to this state
    // through voltaAbertura to offer the next blank customer.
    if (tipo == "N")
        guardaAbertura();
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Only the first activation after a load sets the focus; later ones return at once and leave it
// where the user had it.
void CadastroCliente::Form_Activate()
{
    if (m_ativado)
        return;
    focoNome();
    m_ativado = true;
}

// Opening a customer can therefore write to the database. The check runs only where listaEstado()
// gives a list, and the comparison is exact, so a stored "sp" does not match an entry "SP" and is
// set to null.
void CadastroCliente::abreCliente(const QString &sql)
{
    forms::ComboBox *lista = listaEstado();
    if (!lista)
        return;
    // A state outside the list is cleared in the database before the form shows it.
    const data::Recordset rs(gConexao, sql);
    // Without a row, or with a state that is already null, there is nothing to clear.
    if (rs.EOF_() || rs("Estado").isNull())
        return;
    const QString estado = rs("Estado").text();
    for (int i = 0; i < lista->ListCount(); ++i)
        if (lista->List(i) == estado)
            return;
    gConexao.Execute("Update " + mTabela + " Set Estado =null Where  IDCliente= " + numeroChave());
}

// The phone is dropped on closing. If it stayed, a later opening of the same object would prefill
// it and close after its first new customer.
void CadastroCliente::Form_Unload(int &)
{
    Fone.clear();
}

// abreCliente goes first so that the recordset opened next already shows a cleared state. The
// tagged boxes are filled in one go, then the stored customer type decides the layout, overriding
// the one Form_Load chose. On an error the message is shown; the compact form closes and the other
// one stays open.
void CadastroCliente::CarregaDados()
{
    try {
        const QString sql = ConsultaCarga();
        abreCliente(sql);
        const data::Recordset rs(gConexao, sql);
        LmDAO::CarregaCampos(this, rs);
        const QString tipo = rs("TipoCliente").text().trimmed();
        if (tipo == "2" || tipo == "3") {
            cboTipoCliente->setControlEnabled(true);
            posicionaCliente(1200);
            // An agreement member without an agreement keeps the row empty.
            if (!rs("IDConvenio").isNull()) {
                // The stored code is written as the search text and the search is run on it, as if
                // the user had typed the code and pressed the button.
                txtProcura5->setText(rs("IDConvenio").text());
                cmdBusca5_Click();
            }
        } else {
            // Any other type, an empty one included, is treated as a plain customer with the
            // agreement row hidden, even when the form was opened in the agreement layout.
            cboTipoCliente->setListIndex(0);
            cboTipoCliente->setControlEnabled(false);
            posicionaCliente(compacto() ? 420 : 720);
        }
        // Copied to a local before the search box is touched, since writing to that box wipes the
        // source.
        const QString classe = txtCodigo8->Text();
        if (!classe.isEmpty()) {
            // The search box's Change empties the hidden code; the search fills it again.
            txtProcura8->setText(classe);
            cmdBusca8_Click();
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        if (compacto())
            Unload();
    }
}

// An empty result covers every failure: a refused text, a row not written, a commit not confirmed
// or an exception. The guard is declared outside the try block, so it is still alive in the
// handler and at each return.
QString CadastroCliente::gravaComSaldo(const QString &operacao)
{
    m_recusado = false;
    data::TransactionGuard guarda(gConexao);
    try {
        gConexao.BeginTrans();
        const LmDAO::RetornoInsere r = LmDAO::InsereAutoSQL(this, mTabela, operacao, QStringLiteral("S"));
        // Kept before Gravou is tested, so that cmdSalvar_Click can tell a refused text from other
        // failures after the empty return.
        m_recusado = r.Recusado;
        if (!r.Gravou)
            return QString();
        // A code typed by hand is the key; otherwise the one the insert numbered.
        QString chave = txtCodigo->Text().trimmed();
        if (chave.isEmpty())
            chave = r.Chave.text();
        // The balance is the limit minus the open receivables, whatever the row carried.
        Tarvo::AtualizaSaldoCliente(qint32(vb::Val(chave)));
        // The write counts only once the commit is confirmed; until then the caller must not see a
        // key.
        if (!LmDAO::ConfirmaTrans())
            return QString();
        return chave;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(cmdSalvar_Click)", QStringLiteral("S"));
        return QString();
    }
}

// Checks the fields, tidies phone, limit and balance, then inserts or updates. A new customer
// leaves the form open and blank for the next one, unless Fone is set; a saved edit closes it; a
// failed write keeps the typed values on screen.
void CadastroCliente::cmdSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    QString tipo = Tipo();
    // A true result means the check found a problem, so nothing is written.
    if (LmMisc::ConsisteCampos(this, tipo)) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    // Hyphens are stripped before the write: "3333-4444" is stored as "33334444".
    if (!compacto())
        txtFone->setText(txtFone->Text().remove('-'));
    // A blank limit is no limit, as leaving the box writes it: the balance is then 0.
    if (txtLimite->Text().trimmed().isEmpty())
        txtLimite_LostFocus();
    // A new customer owes nothing yet, so the balance starts equal to the limit. An edit with a
    // blank balance gets "0" below. Either value only fills the box for the write, as
    // gravaComSaldo recalculates it.
    if (Tipo().startsWith('N') && txtsaldo->Text().isEmpty())
        txtsaldo->setText(txtLimite->Text());
    if (txtsaldo->Text().isEmpty())
        txtsaldo->setText(QStringLiteral("0"));

    bool gravou = false;
    // The first letter is tested because a successful insert sets the type to "NS"; the next save
    // on the same form must still insert.
    if (Tipo().startsWith('N')) {
        const QString chave = gravaComSaldo(QStringLiteral("Inclui"));
        gravou = !chave.isEmpty();
        if (gravou) {
            if (Origem == "FrmVendaTerminal")
                telaVenda().idCliente = chave;
            // Returns the boxes to the state guardaAbertura kept, except those mantidoNoNovo
            // names. The date is then set afresh, as the form may have been opened on an earlier
            // day.
            voltaAbertura([this](forms::Control *c) { return mantidoNoNovo(c); });
            setTipo(QStringLiteral("NS"));
            txtCadastro->setText(hoje());
        }
    } else {
        if (compacto() && forms::MsgBox(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"),
                                        forms::vbQuestion + forms::vbYesNo, Caption()) != forms::vbYes) {
            focoNome();
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        // A failed update falls through to the focus handling below and the form stays open.
        if (!gravaComSaldo(QStringLiteral("Altera")).isEmpty()) {
            setTipo(QStringLiteral("ES"));
            forms::Screen::setMousePointer(forms::vbDefault);
            Unload();
            return;
        }
    }
    // A text refused keeps the focus in its box.
    if (!m_recusado)
        focoNome();
    // Opened from the sales screen's phone search: the form closes once the customer is saved.
    if (gravou && !Fone.isEmpty()) {
        forms::Screen::setMousePointer(forms::vbDefault);
        Unload();
        return;
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Counts unpaid, uncancelled receivable instalments first and then open orders, stopping at the
// first kind found, so the user gets one message at most. The code passes through a number before
// joining the SQL, so only digits and a possible sign can reach the statement.
bool CadastroCliente::clienteEmUso()
{
    const QString codigo = QString::number(qint64(vb::Val(txtCodigo->Text())));
    const data::Recordset contas(gConexao, "Select Count(*) From Conta C Inner Join ContaDet D On C.CodConta = "
                                           "D.CodConta Where C.idCliente = " +
                                               codigo + " And C.PR = 'R' And D.Paga = 'N' And D.CANCELADA = 'N'");
    if (contas.value(0).toLong() > 0) {
        forms::MsgBox(QStringLiteral("Este cliente tem parcelas a receber em aberto e não pode ser excluído."),
                      forms::vbExclamation, Caption());
        return true;
    }
    // Coalesce makes a null flag count as 'N': an order with neither column filled is still open
    // and blocks the delete.
    const data::Recordset pedidos(gConexao,
                                  "Select Count(*) From Comanda Where idCliente = " + codigo +
                                      " And Coalesce(Cancelado, 'N') <> 'S' And Coalesce(BaixaSN, 'N') <> 'S'");
    if (pedidos.value(0).toLong() > 0) {
        forms::MsgBox(QStringLiteral("Este cliente tem pedidos em aberto e não pode ser excluído."),
                      forms::vbExclamation, Caption());
        return true;
    }
    return false;
}

// The conditions run left to right and stop at the first that fails: the user's yes, then no open
// items, then the delete itself. Only a result above zero closes the form; otherwise it stays as
// it was.
void CadastroCliente::cmdExcluir_Click()
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        if (forms::MsgBox(QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?"),
                          forms::vbQuestion + forms::vbYesNo, Caption()) == forms::vbYes &&
            !clienteEmUso() && LmDAO::AutoSql(this, mTabela, QStringLiteral("Exclui")) > 0) {
            setTipo(QStringLiteral("ES"));
            forms::Screen::setMousePointer(forms::vbDefault);
            Unload();
            return;
        }
        forms::Screen::setMousePointer(forms::vbDefault);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Excluindo Cliente)");
        forms::Screen::setMousePointer(forms::vbDefault);
    }
}

// The pointer is restored after the try block, so it comes back whether or not the search throws.
void CadastroCliente::cmdBusca5_Click()
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        procuraEm(gConsConvenio, txtCodigo5, txtNome5, txtProcura5);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Convênio)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void CadastroCliente::cmdBusca8_Click()
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        const QString procura = txtProcura8->Text().trimmed();
        // When the search text equals the name already found, the search is not repeated. Blank
        // text beside a blank name also counts as equal, which is why the empty case is tested
        // separately.
        const bool difere = procura != txtNome8->Text().trimmed();
        // An empty search box opens the whole list here, not in the compact form.
        if (difere || (procura.isEmpty() && !compacto()))
            procuraEm(gConsCliClass, txtCodigo8, txtNome8, txtProcura8);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Classificação)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

// The chosen option turns red, whichever of the two it is, and the other goes back to the button
// colour. Form_Load calls this too, so that a loaded value gets its colours.
void CadastroCliente::optRestricao_Click()
{
    const bool sim = optRestricao[0]->Value();
    optRestricao[0]->setBackColor(sim ? kVermelho : kFaceBotao);
    optRestricao[1]->setBackColor(sim ? kFaceBotao : kVermelho);
}

void CadastroCliente::txtLimite_LostFocus()
{
    double limite = 0;
    try {
        limite = LmMisc::RetornaValor(txtLimite->Text());
    } catch (const std::exception &) {
        // A pasted text that is not a number counts as no limit.
        limite = 0;
    }
    // The formatter takes the control and not a number, so the bare value has to be in the box
    // before it is formatted.
    txtLimite->setText(vb::CStr(vb::Variant(limite)));
    txtLimite->setText(LmFMT::RetornaTextoFormatado(txtLimite));
}

// The key is filtered first and Enter is tested on the result. In the two search boxes Enter runs
// their search and the focus is not moved; elsewhere it is swallowed and replaced by a Tab.
void CadastroCliente::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii != forms::vbKeyReturn)
        return;
    if (ativo == txtProcura5.get()) {
        cmdBusca5_Click();
    } else if (ativo == txtProcura8.get()) {
        cmdBusca8_Click();
    } else {
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

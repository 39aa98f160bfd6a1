/*
 * Asks for a card number, checks it against the stored orders and leaves it in ComandaFicha, with
 * the customer's name in NomeCliente. Enter in the card box runs Aceita and the save button or F2
 * runs cmdSalvar_Click. Both start with VerificaComanda, where true means stop, may go on to
 * VerificandoCliente, where true means an order with the card was found, and finish in
 * aceitaCartao. Of the two, only cmdSalvar_Click writes the customer's row. SairTelaTerminal of
 * the sales screen separates an accepted card (empty) from an exit ("V" or "R").
 */
#include "main/comanda/FrmNumeroComanda.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/vENDAS.h"
#include "main/comanda/FrmTransfereComanda.h"
#include "main/fiscal/ImpressoraFiscal.h"
#include "main/lookup/TelaVenda.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Format.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {
const QString kComandaAberta = QStringLiteral(
    "Comanda já esta aberta, Chamar o Administrador e entrar  no Menu Vendas terminal e Receber Vendas");
const QString kCancelada = QStringLiteral("Comanda Cancelada, verificar com o administrador");
} // namespace

// Lives outside the dialog, so the choice made in one opening is preselected in the next.
// Form_Load takes anything but "F", an empty text included, as masculine.
QString gSexoComanda;

FrmNumeroComanda::FrmNumeroComanda() = default;

void FrmNumeroComanda::createControls()
{
    setCaption(QStringLiteral("Digita o Número da Comanada ou Código de Barra"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    grade->addWidget(lblValor.create(QStringLiteral("Código Comanda ou Código de Barra")), 0, 0, 1, 4);
    txtComandaFicha.createTagged(QStringLiteral("C(NU015#########0.00)"));
    txtComandaFicha->setToolTipText(QStringLiteral("O recebimento de comanda é total"));
    grade->addWidget(txtComandaFicha, 1, 0, 1, 4);

    fraCliente.create(QStringLiteral("Dados Cliente"));
    auto *cliente = new QGridLayout(fraCliente);
    lblStatus.create();
    lblStatus->setForeColor(0x000000C0);
    lblStatus->setFontName(QStringLiteral("Arial Black"));
    cliente->addWidget(lblStatus, 0, 0, 1, 4);
    // One customer box: the member to create, its label, its tag and its maximum length, where 0
    // sets no limit. It points to the Ref member because createTagged has to fill the dialog's own
    // member, not a copy.
    struct Campo {
        forms::Ref<forms::TextBox> *caixa;
        const char *rotulo;
        const char *tag;
        int maximo;
    };
    const Campo campos[] = {
        {&txtCodigo, "Código", "A(FL1000IDCLIENTE)B(Cliente)", 0},
        {&txtCliente, "Nome", "A(CH0000Cliente)C(CH040)B(Cliente)", 40},
        {&txtEmail, "E-Mail", "A(CH0000Email)C(CH040)B(Cliente)", 40},
        {&txtFone, "Telefone ", "A(FL0000Fone)B(Cliente)C(IN012000000000000)", 0},
        {&txtCelular, "Celular", "A(CH0000Celular)C(CH012)B(Cliente)C(IN012000000000000)", 0},
        {&txtEndereco, "Endereço", "A(CH0000Endereco)C(CH040)B(Cliente)", 0},
        {&txtBairro, "Bairro", "A(CH0000Bairro)C(CH025)B(Cliente)", 0},
        {&txtCep, "Cep", "A(CM0000Cep)C(CM008@@@@@-@@@) B(Cliente)", 0},
        {&txtCidade, "Cidade", "A(CH0000Cidade)C(CH025)B(Cliente)", 0},
        {&txtUF, "Estado", "A(CH0000Estado)C(CH002)B(Cliente)", 0},
        {&txtCPF, "CPF", "A(CM0000CPF)C(CM011@@@.@@@.@@@-@@)B(Cliente)", 0},
        {&txtRG, "RG", "A(CM0000RG)C(CM010@@.@@@.@@@-@@)B(Cliente)", 0},
        {&txtNascimento, "Nascimento", "A(DT0000DataNascimento)B(Cliente) C(DT008DD/MM/YYYY)", 0},
        {&txtCadastro, "Data de Cadastro", "C(DT008DD/MM/YYYY)A(DT0000DataCadastro)B(Cliente)", 0},
    };
    int i = 0;
    for (const Campo &c : campos) {
        // Two fields per row, each a label and a box, below the status in row 0. Field 0 goes to
        // row 1, column 0; field 5 goes to row 1 + 5/2 = 3, column 2.
        const int linha = 1 + i / 2, coluna = (i % 2) * 2;
        cliente->addWidget(lblCampo.create(i, QString::fromUtf8(c.rotulo)), linha, coluna);
        forms::TextBox *t = c.caixa->createTagged(QString::fromUtf8(c.tag));
        if (c.maximo)
            t->setMaxLength(c.maximo);
        cliente->addWidget(t, linha, coluna + 1);
        ++i;
    }
    fraSexo.create(QStringLiteral("Sexo"));
    auto *sexo = new QHBoxLayout(fraSexo);
    sexo->addWidget(OptSexo_0.createTagged(QStringLiteral("A( MSexo)B(Cliente)"), QStringLiteral("&Masc.")));
    sexo->addWidget(OptSexo_1.createTagged(QStringLiteral("A( FSexo)B(Cliente)"), QStringLiteral("&Fem.")));
    // i now holds the number of fields, and the division rounds up so that a half-filled last row
    // still counts. With 14 fields the last one is in row 7 and this frame takes row 1 + 15/2 = 8.
    cliente->addWidget(fraSexo, 1 + (i + 1) / 2, 0, 1, 4);
    // Hidden until Form_Load finds RestaComCli set to "S".
    fraCliente->setControlVisible(false);
    grade->addWidget(fraCliente, 2, 0, 1, 4);

    cmdSalvar.create(QStringLiteral("Salvar (F2)"));
    cmdTransferir.create(QStringLiteral("Transferir"));
    cmdTransferir->setToolTipText(QStringLiteral("Juntar uma Comanda com outra transferindo produtos e valores"));
    cmdGaveta.create(QStringLiteral("Abrir Gaveta"));
    cmdGaveta->setControlVisible(false);
    cmdSairF6.create(QStringLiteral("Sair (F6)"));
    grade->addWidget(cmdSalvar, 3, 0);
    grade->addWidget(cmdTransferir, 3, 1);
    grade->addWidget(cmdGaveta, 3, 2);
    grade->addWidget(cmdSairF6, 3, 3);

    cmdSalvar->onClick(this, &FrmNumeroComanda::cmdSalvar_Click);
    cmdSairF6->onClick(this, &FrmNumeroComanda::cmdSairF6_Click);
    cmdGaveta->onClick(this, &FrmNumeroComanda::cmdGaveta_Click);
    cmdTransferir->onClick(this, &FrmNumeroComanda::cmdTransferir_Click);
    OptSexo_0->onClick(this, &FrmNumeroComanda::optSexo_Click);
    OptSexo_1->onClick(this, &FrmNumeroComanda::optSexo_Click);
    const std::pair<forms::Ref<forms::TextBox> *, const char *> pesquisas[] = {
        {&txtFone, "1"}, {&txtCelular, "2"}, {&txtCPF, "3"}, {&txtRG, "4"}};
    for (const auto &[caixa, tipo] : pesquisas) {
        forms::TextBox *t = *caixa;
        const QString k = QString::fromLatin1(tipo);
        // t and k are captured by value because both are locals of the loop and the handler runs
        // long after it has ended. Leaving one of these boxes looks the customer up by its
        // content.
        t->onLostFocus([this, t, k] { PesquisaCliente(k, t->Text()); });
    }
}

void FrmNumeroComanda::Form_Load()
{
    m_excetoNewcomanda = vENDAS::LeFlagCliDono2(QStringLiteral("ExcetoNewcomanda"));
    m_pesquisaClienteComanda = vENDAS::LeFlagCliDono2(QStringLiteral("PesquisaClienteComanda"));
    MostraBotaoGaveta();
    // "N" makes Aceita take the card without looking at the customer; only RestaComCli "S" turns
    // the capture on, together with the frame and the taller window.
    m_capturaCliente = "N";
    ComandaFicha.clear();
    m_restaComCli = vENDAS::LeFlagCliDono2(QStringLiteral("RestaComCli"));
    if (m_restaComCli == "S") {
        setHeight(7365);
        fraCliente->setControlVisible(true);
        m_capturaCliente = "S";
    } else {
        setHeight(2850);
    }
    m_cliObrigaComanda = vENDAS::LeFlagCliDono2(QStringLiteral("CliObrigaComanda"));
    // A request for one opening: the caption changes and the mark goes back to "N", so the next
    // opening shows the usual text.
    if (JuntarComanda == "S") {
        lblValor->setCaption(QStringLiteral("Adicionar Comanda no Pedido"));
        JuntarComanda = "N";
    }
    if (gSexoComanda == "F")
        OptSexo_1->setValue(true);
    else
        OptSexo_0->setValue(true);
    if (SomenteComandaVazia == "S")
        cmdTransferir->setControlVisible(false);
}

void FrmNumeroComanda::optSexo_Click()
{
    gSexoComanda = OptSexo_1->Value() ? "F" : "M";
}

void FrmNumeroComanda::MostraBotaoGaveta()
{
    if (!gModoAbrirGaveta.isEmpty())
        cmdGaveta->setControlVisible(true);
}

void FrmNumeroComanda::Form_KeyPress(int &KeyAscii)
{
    if (forms::Control *ativo = ActiveControl())
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        // With no card typed, Enter leaves the dialog from whichever control has the focus. With
        // one, it accepts only from the card box and elsewhere works as Tab, so customer data
        // typed in the other boxes is stored by cmdSalvar_Click, not by Enter.
        if (txtComandaFicha->Text().isEmpty())
            cmdSairF6_Click();
        else if (ActiveControl() == txtComandaFicha.get())
            Aceita();
        else
            forms::SendKeys(QStringLiteral("{TAB}"));
    } else if (KeyAscii == forms::vbKeyEscape) {
        KeyAscii = 0;
        cmdSairF6_Click();
    } else if (KeyAscii == 7) {
        KeyAscii = 0;
        ImpressoraFiscal::AbrirGavetaCaixa();
    }
}

void FrmNumeroComanda::Form_KeyUp(int &KeyCode, int Shift)
{
    if (Shift != 0)
        return;
    // F1 + 5 is F6 and F1 + 1 is F2, the keys named on the two buttons. With Shift, Ctrl or Alt
    // held they do nothing.
    if (KeyCode == forms::vbKeyF1 + 5)
        cmdSairF6_Click();
    else if (KeyCode == forms::vbKeyF1 + 1)
        cmdSalvar_Click();
}

void FrmNumeroComanda::cmdGaveta_Click()
{
    ImpressoraFiscal::AbrirGavetaCaixa();
}

void FrmNumeroComanda::cmdTransferir_Click()
{
    auto &transfere = forms::Default<FrmTransfereComanda>();
    // The kind is set before Show, since a modal Show returns only once that window has closed.
    transfere.setTipoTransferencia(QStringLiteral("Comanda"));
    transfere.Show(forms::vbModal);
}

void FrmNumeroComanda::aceitaCartao()
{
    // The name becomes a customer's (the sales screen finds or registers it
    // by name): one its column cannot hold is refused in words, the dialog
    // open on the box.
    if (!txtCliente->Text().isEmpty() &&
        LmDAO::RecusaCampo(txtCliente.get(), QStringLiteral("Cliente"), QStringLiteral("Cliente")))
        return;
    ComandaFicha = txtComandaFicha->Text();
    NomeCliente = txtCliente->Text();
    // Erases the "V" or "R" that an earlier exit may have left, so that this closing does not read
    // as an exit.
    telaVenda().SairTelaTerminal.clear();
    Unload();
}

void FrmNumeroComanda::Aceita()
{
    if (VerificaComanda())
        return;
    if (m_capturaCliente != "S") {
        aceitaCartao();
        return;
    }
    // False covers several cases. When no order was found the focus goes to the phone, where the
    // customer can be looked up or typed in; for a cancelled card VerificandoCliente has already
    // cleared the boxes and put the focus back on the card.
    if (!VerificandoCliente()) {
        if (!m_cartaoCancelado)
            txtFone->SetFocus();
        return;
    }
    if (m_excetoNewcomanda == "S" && AberturaHomemMulher == "S" && TipoVenda == "P") {
        // In this mode the dialog only tells the card's state and does not accept it. The status
        // must be read before LimpaCampos, which clears the label and the card box, leaving the
        // dialog ready for another card.
        if (lblStatus->Caption() == "Liberado")
            forms::MsgBox(QStringLiteral("Liberado"), forms::vbInformation);
        else
            forms::MsgBox(kComandaAberta, forms::vbInformation);
        LimpaCampos();
        return;
    }
    aceitaCartao();
}

void FrmNumeroComanda::cmdSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // The destructor restores the pointer on every return below, so a new early return needs no
    // code of its own for it.
    struct Ponteiro {
        ~Ponteiro() { forms::Screen::setMousePointer(forms::vbDefault); }
    } ponteiro;
    if (txtComandaFicha->Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Número da Comanda obrigatório"), forms::vbInformation);
        txtComandaFicha->SetFocus();
        return;
    }
    if (VerificaComanda())
        return;
    // True as soon as an order with the card exists, whatever its status. False alone does not
    // allow going on, because a cancelled card also gives false; m_cartaoCancelado tells the two
    // apart.
    const bool aberta = VerificandoCliente();
    if (m_cartaoCancelado)
        return;
    if (aberta && m_excetoNewcomanda == "S" && TipoVenda == "P") {
        forms::MsgBox(kComandaAberta, forms::vbInformation);
        txtComandaFicha->setText(QString());
        txtComandaFicha->SetFocus();
        LimpaCampos();
        return;
    }
    if (m_cliObrigaComanda == "S" && txtCliente->Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Nome do Cliente obrigatório "), forms::vbInformation);
        txtCliente->SetFocus();
        return;
    }
    // Without a name no customer is written and TipoSexoProduto keeps its value. With one, an
    // empty code means a new customer, who gets today's date as registration date, and a filled
    // code, loaded by a lookup, means changing that customer.
    if (!txtCliente->Text().isEmpty()) {
        // The phone is a number to the database, as the lookup by phone also treats it, so
        // 5555-1234 becomes 55551234.
        txtFone->setText(txtFone->Text().remove('-'));
        // A text the customer's row cannot hold keeps the dialog open on its box.
        if (txtCodigo->Text().isEmpty()) {
            txtCadastro->setText(vb::formatDate(platform::os::clock().now(), QStringLiteral("dd/mm/yyyy")));
            if (LmDAO::InsereAutoSQL(this, QStringLiteral("Cliente"), QStringLiteral("Inclui")).Recusado)
                return;
        } else if (LmDAO::AutoSql(this, QStringLiteral("Cliente"), QStringLiteral("Altera")) < 0) {
            return;
        }
        telaVenda().TipoSexoProduto = OptSexo_0->Value() ? "M" : "F";
    }
    aceitaCartao();
}

void FrmNumeroComanda::cmdSairF6_Click()
{
    // In these three modes there is no sale to go back to without a card, so leaving the dialog
    // ends the whole program.
    if (CriaComandaBalcao == "N" || AberturaHomemMulher == "S" || SomenteComandaVazia == "S") {
        vb::End();
        return;
    }
    auto &tela = telaVenda();
    tela.DigitacaoSequencialComanda = false;
    // Only read the screen's daily number when the screen is up: touching
    // its controls would load it.
    const bool comPedido = tela.form().isLoaded() && !tela.comandaDiaMostrada().isEmpty();
    // "V" when the sales screen is loaded and shows an order's daily number, "R" when it does not.
    tela.SairTelaTerminal = comPedido ? "V" : "R";
    Unload();
}

bool FrmNumeroComanda::VerificaComanda()
{
    // Cards are checked against the stored orders only when CriaComandaBalcao is "N". Otherwise
    // false comes back at once and a number that no order carries yet can be accepted.
    if (CriaComandaBalcao != "N")
        return false;
    if (txtComandaFicha->Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Número da Comanda obrigatório"), forms::vbInformation);
        return true;
    }
    try {
        // The card goes into the statement as a number literal; a text that
        // is no number fails here.
        QString sql = "Select * From  Comanda    Where ComandaFicha = " +
                      LmFMT::ConverteSQL(txtComandaFicha->Text(), QStringLiteral("FL"));
        // With gPedidoDiario on, a card found only on orders not marked ComandaVendadia 'S' counts
        // as not registered.
        if (gPedidoDiario == "S")
            sql += " And ComandaVendadia='S'";
        data::Recordset rs(gConexao, sql);
        if (rs.EOF_()) {
            forms::MsgBox(QStringLiteral("Comanda não cadastrada, verificar com o administrador"),
                          forms::vbInformation);
            return true;
        }
        if (rs("Cancelado").text() == "S") {
            forms::MsgBox(kCancelada, forms::vbInformation);
            txtComandaFicha->setText(QString());
            LimpaCampos();
            return true;
        }
        return false;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QStringLiteral("Verifica Comanda"));
        return false;
    }
}

bool FrmNumeroComanda::VerificandoCliente()
{
    // Reset on each call, since the callers read it right after and a cancelled card from an
    // earlier attempt would stop a good one.
    m_cartaoCancelado = false;
    lblStatus->setCaption(QString());
    if (txtComandaFicha->Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Número da Comanda obrigatório"), forms::vbInformation);
        return false;
    }
    try {
        // The latest order that carried the card decides.
        data::Recordset rs(gConexao, "Select C.*, M.Status, M.Cancelado From  Comanda M Left Join  CLIENTE C On  "
                                     "M.IDCLIENTE = C.IDCLIENTE    Where M.ComandaFicha = " +
                                         LmFMT::ConverteSQL(txtComandaFicha->Text(), QStringLiteral("FL")) +
                                         " Order by M.idComanda Desc");
        if (rs.EOF_())
            return false;
        if (rs("Cancelado").text() == "S") {
            forms::MsgBox(kCancelada, forms::vbInformation);
            txtComandaFicha->setText(QString());
            LimpaCampos();
            txtComandaFicha->SetFocus();
            m_cartaoCancelado = true;
            return false;
        }
        LmDAO::CarregaCampos(this, rs);
        lblStatus->setCaption(rs("Status").text() == "F" ? QStringLiteral("Liberado") : QStringLiteral("Pêndencia"));
        return true;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QStringLiteral("VerificandoCliente - FrmNumeroComanda"));
        return false;
    }
}

void FrmNumeroComanda::PesquisaCliente(const QString &tipo, const QString &texto)
{
    // "S" in this flag switches the lookup off; any other value leaves it on.
    if (m_pesquisaClienteComanda == "S")
        return;
    QString valor = texto;
    // Document numbers are compared without punctuation: 111.222.333-44 is searched as
    // 11122233344. Phone and mobile go on as typed.
    if (tipo == "3" || tipo == "4")
        for (const QChar c : {QChar('.'), QChar(','), QChar('-'), QChar('/')})
            valor.remove(c);
    if (valor.isEmpty())
        return;
    try {
        QString condicao;
        QVariantList parametros;
        if (tipo == "1") {
            // Compared as a number, as a number literal; a text that is no number fails.
            condicao = " Fone = " + LmFMT::ConverteSQL(valor, QStringLiteral("FL"));
        } else {
            condicao = tipo == "2" ? "  Celular  = ?" : (tipo == "3" ? "  CPF = ?" : " RG = ?");
            parametros << valor;
        }
        data::Recordset rs(gConexao, "Select * from Cliente where " + condicao, parametros);
        // When no customer matches, the boxes keep what was typed, so that the data can still be
        // saved as a new customer.
        if (!rs.EOF_())
            LmDAO::CarregaCampos(this, rs);
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("Tipo de digitação inválida"), forms::vbInformation);
    }
}

void FrmNumeroComanda::LimpaCampos()
{
    lblStatus->setCaption(QString());
    // Clears the card box along with the customer's, so a caller that still needs the number must
    // read it first. The sex options are left as chosen.
    for (forms::Ref<forms::TextBox> *c :
         {&txtCodigo, &txtCliente, &txtEmail, &txtFone, &txtCelular, &txtEndereco, &txtBairro, &txtCep, &txtCidade,
          &txtUF, &txtCPF, &txtRG, &txtNascimento, &txtCadastro, &txtComandaFicha})
        (*c)->setText(QString());
}

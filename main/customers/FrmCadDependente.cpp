/*
 * Keeps one dependant in the edit boxes and all dependants of the same customer in a grid below
 * them. The hidden txtCodigo1 holds the customer's id and ties the parts together: the search
 * fills it, its change shows the phone and address, and the grid query filters by it. Tipo decides
 * what a save does, inserting when it starts with N and altering otherwise. After a successful
 * write the grid is emptied and filled again from the database. CarregaDados and PreencheDetalhe
 * unload the form when they fail, so code that goes on after them checks isLoaded first.
 */
#include "main/customers/FrmCadDependente.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmDate.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/customers/BuscaRegistro.h"
#include "main/lookup/Consultas.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/forms/MsgBox.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>

namespace {

// Rows of the grid as designed; it grows past them.
constexpr int kLinhasGrade = 20;

// Creates a tagged box and returns it for placing in the layout. A maximo of 0 sets no length
// limit.
forms::TextBox *caixaDependente(forms::Ref<forms::TextBox> &ref, const char *tag, int maximo = 0)
{
    forms::TextBox *t = ref.createTagged(QString::fromUtf8(tag));
    if (maximo)
        t->setMaxLength(maximo);
    return t;
}

} // namespace

FrmCadDependente::FrmCadDependente(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
    // The field tags in this form have no B(...) part naming a table, unlike those of the customer
    // and supplier forms; the table is given once for the whole form.
    LmDAO::DefineTabelaDoForm(this, QStringLiteral("Dependente"));
}

void FrmCadDependente::createControls()
{
    setCaption(QStringLiteral("Cadastro de Dependente"));
    setTag(QStringLiteral("W11460H6540 "));
    setKeyPreview(true);
    auto *janela = new QGridLayout(this);

    pnlCliente.create();
    auto *cliente = new QGridLayout(pnlCliente);
    cliente->addWidget(lblCliente.create(QStringLiteral("Cliente")), 0, 0);
    cliente->addWidget(txtProcura1.create(), 0, 1, 1, 4);
    txtProcura1->setToolTipText(QStringLiteral("Digitar o Código do Cliente ou o Nome"));
    cliente->addWidget(botaoBusca(cmdBusca1), 0, 5);
    cliente->addWidget(txtNome1.create(), 0, 6);
    txtNome1->setControlVisible(false);
    cliente->addWidget(lblTituloFone.create(QStringLiteral("Telefone")), 1, 0);
    cliente->addWidget(lblFone.create(), 1, 1);
    cliente->addWidget(lblTituloEndereco.create(QStringLiteral("Endereco")), 1, 2);
    cliente->addWidget(lblEndereco.create(), 1, 3);
    cliente->addWidget(lblTituloBairro.create(QStringLiteral("Bairro")), 1, 4);
    cliente->addWidget(lblBairro.create(), 1, 5, 1, 2);
    janela->addWidget(pnlCliente, 0, 0, 1, 4);

    // Created in the design's control order: the customer is checked before the name.
    int linha = 1;
    // Puts a label and its box side by side in the current row. Column 0 leaves the row open for a
    // second pair, and any other column closes it: the code goes to row 1, columns 0 and 1, the
    // name to row 1, columns 2 and 3, and linha becomes 2.
    const auto campo = [&](QWidget *rotulo, QWidget *caixa, int coluna) {
        janela->addWidget(rotulo, linha, coluna);
        janela->addWidget(caixa, linha, coluna + 1);
        if (coluna)
            ++linha;
    };
    campo(lblCodigo.create(QStringLiteral("Código")), caixaDependente(txtCodigo, "A(FL1000IDDependente)", 11), 0);
    txtCodigo1.createTagged(QStringLiteral("A(FL0000IDCliente)D(00O Codigo do Cliente) "));
    // The user works with the search box; this one only carries the id that is saved as IDCliente.
    txtCodigo1->setControlVisible(false);
    campo(lblDependente.create(QStringLiteral("Dependente")),
          caixaDependente(txtDependente, "A(CH0000Dependente)C(CH040)D(00O Dependente)", 40), 2);
    campo(lblEmail.create(QStringLiteral("E-Mail")), caixaDependente(txtEmail, "A(CH0000Email)C(CH040)", 40), 0);
    campo(lblTelefone.create(QStringLiteral("Telefone ")), caixaDependente(txtFone, "A(CH0000Fone)C(CH012)", 15), 2);
    campo(lblCelular.create(QStringLiteral("Celular")), caixaDependente(txtCelular, "A(CH0000Celular)C(CH012)", 15), 0);
    campo(lblDataNasc.create(QStringLiteral("Data de Nascimento")),
          caixaDependente(txtDataNasc, "A(DT0000DataNasc)C(DT008DD/MM/YY)", 10), 2);
    fraAutorizado.create(QStringLiteral("Autorizado"));
    auto *autorizado = new QHBoxLayout(fraAutorizado);
    autorizado->addWidget(optAtivo.createTagged(0, QStringLiteral("A( SAutorizado)"), QStringLiteral("Sim")));
    autorizado->addWidget(optAtivo.createTagged(1, QStringLiteral("A( NAutorizado)"), QStringLiteral("Não")));
    optAtivo[0]->setValue(true);
    // Takes the left half of the row without moving linha, so the registration date below still
    // lands beside it and then closes the row.
    janela->addWidget(fraAutorizado, linha, 0, 1, 2);
    // Written as a date: as text the database would read it month first.
    campo(lblCadastro.create(QStringLiteral("Data de Cadastro")),
          caixaDependente(txtCadastro, "C(DT008DD/MM/YYYY)A(DT0000DataCadastro)", 10), 2);
    txtCadastro->setControlEnabled(false);
    campo(lblCPF.create(QStringLiteral("CPF")), caixaDependente(txtCPF, "A(CM0000CPF)C(CM011@@@.@@@.@@@-@@)"), 0);
    campo(lblRG.create(QStringLiteral("RG")), caixaDependente(txtRG, "A(CM0000RG)C(CM010@@.@@@.@@@-@@)"), 2);

    GridDep.create();
    GridDep->setMaxCols(4);
    GridDep->setMaxRows(kLinhasGrade);
    GridDep->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Dependente"),
                                        QStringLiteral("Data Nascimento"), QStringLiteral("Autorizado")});
    // The five rows of pairs leave linha at 6, so the grid goes to row 7 and the buttons to row 8.
    janela->addWidget(GridDep, linha + 1, 0, 1, 4);

    Frame3.create();
    Frame3->setFlat(true);
    auto *botoes = new QHBoxLayout(Frame3);
    const auto figura = [](QStyle::StandardPixmap qual) {
        return QApplication::style()->standardIcon(qual).pixmap(32, 32);
    };
    botoes->addStretch();
    botoes->addWidget(cmdSalvar.create());
    cmdSalvar->setPicture(figura(QStyle::SP_DialogSaveButton));
    botoes->addWidget(cmdExcluir.create());
    cmdExcluir->setPicture(figura(QStyle::SP_TrashIcon));
    botoes->addWidget(cmdSair.create());
    cmdSair->setPicture(figura(QStyle::SP_DialogCloseButton));
    janela->addWidget(Frame3, linha + 2, 0, 1, 4);

    cmdSalvar->onClick(this, &FrmCadDependente::cmdSalvar_Click);
    cmdExcluir->onClick(this, &FrmCadDependente::cmdExcluir_Click);
    cmdSair->onClick([this] { Unload(); });
    cmdBusca1->onClick(this, &FrmCadDependente::cmdBusca1_Click);
    GridDep->onClick([this](int Col, int Row) { GridDep_Click(Col, Row); });
    txtDataNasc->onValidate(this, &FrmCadDependente::txtDataNasc_Validate);
    ligaBusca(txtCodigo1, txtNome1, txtProcura1);
    // A customer chosen (at once or in the lookup window) shows its phone and address.
    txtCodigo1->onChange([this] {
        // Runs on each change of the id, whether typed by a search or loaded with a record. An
        // empty id also clears the name, so no details of an earlier customer remain on screen.
        if (txtCodigo1->Text().isEmpty()) {
            txtNome1->setText(QString());
            lblEndereco->setCaption(QString());
            lblBairro->setCaption(QString());
            lblFone->setCaption(QString());
        } else {
            mostraCliente();
        }
    });
}

void FrmCadDependente::mostraCliente()
{
    // The id is bound as a number: the text 12 becomes 12, and text that does not begin with a
    // number becomes 0.
    const data::Recordset rs(gConexao, "Select Fone, Endereco, Bairro From Cliente Where IDCliente = ?",
                             {qint64(vb::Val(txtCodigo1->Text()))});
    // With no such customer the labels keep what they showed.
    if (rs.EOF_())
        return;
    lblFone->setCaption(rs("Fone").text());
    lblEndereco->setCaption(rs("Endereco").text());
    lblBairro->setCaption(rs("Bairro").text());
}

void FrmCadDependente::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Set before the mode is looked at: a new dependant keeps today's date, for example 05/03/2024
    // for 5 March, while an edit replaces it with the stored one.
    txtCadastro->setText(platform::os::clock().now().date().toString(QStringLiteral("dd/MM/yyyy")));
    // Only the exact values N and E are prepared here; with another value, such as ES, the form is
    // just centred.
    const QString tipo = Tipo();
    if (tipo == "N") {
        setCaption(QStringLiteral("Novo Dependente"));
        cmdExcluir->setControlEnabled(false);
    } else if (tipo == "E") {
        setCaption(QStringLiteral("Edita Dependente"));
        cmdExcluir->setControlEnabled(true);
        CarregaDados();
        // CarregaDados unloads the form on an error, and the grid must not be filled then. The
        // second check below covers both a failed load and a failed grid.
        if (isLoaded())
            PreencheDetalhe();
        if (!isLoaded()) {
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        // The code identifies the row being altered, so it is locked during an edit.
        txtCodigo->setControlEnabled(false);
    }
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmCadDependente::CarregaDados()
{
    try {
        // Val and qint64 reduce the key to a whole number before it joins the SQL; an empty key
        // gives 0.
        const data::Recordset rs(gConexao, "Select * from  Dependente Where  IDDependente= " +
                                               QString::number(qint64(vb::Val(Key(0)))));
        LmDAO::CarregaCampos(this, rs);
        // The record holds only the customer's id, so the id is put in the search box and searched
        // to bring up the customer. A failed search is reported by cmdBusca1_Click itself and does
        // not reach the catch below, so the form stays open.
        txtProcura1->setText(rs("idCliente").text());
        cmdBusca1_Click();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        Unload();
    }
}

void FrmCadDependente::PreencheDetalhe()
{
    try {
        const QString cliente = txtCodigo1->Text().trimmed();
        // Thrown into the catch below, so a missing customer is reported and closes the form like
        // a database error.
        if (cliente.isEmpty())
            throw vb::Error(vb::err::TypeMismatch, QStringLiteral("Cliente não informado"));
        data::Recordset rs(gConexao, "Select IDDependente,Dependente, DataNasc,Autorizado   From Dependente "
                                     " Where  IDCliente= " +
                                         LmFMT::ConverteSQL(vb::Variant(cliente), QStringLiteral("FL")));
        // Grid rows count from 1; row 0 is the header.
        int linha = 1;
        for (; !rs.EOF_(); rs.MoveNext(), ++linha) {
            // Grows one row at a time: with 20 rows, the 21st dependant raises the limit to 21.
            if (linha > GridDep->MaxRows())
                GridDep->setMaxRows(linha);
            GridDep->setRow(linha);
            GridDep->setCol(1);
            // A row that already has a code is left as it is and the record is passed over, since
            // continue still advances both. The grid therefore has to be emptied before a refill,
            // or old rows would remain.
            if (!GridDep->Text().isEmpty())
                continue;
            GridDep->setText(rs("IDDependente").text());
            GridDep->setCol(2);
            GridDep->setText(rs("Dependente").text());
            GridDep->setCol(3);
            // A missing birth date gives an empty cell instead of going through Format.
            GridDep->setText(rs("DataNasc").isNull() ? QString()
                                                     : vb::Format(rs("DataNasc"), QStringLiteral("dd/mm/yyyy")));
            GridDep->setCol(4);
            // Anything other than S is shown as not authorized.
            GridDep->setText(rs("Autorizado").text() == "S" ? QStringLiteral("Sim") : QStringLiteral("Não"));
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Preenchendo a Grade)");
        Unload();
    }
}

void FrmCadDependente::LimpaGrid()
{
    // Column and row -1 stand for the whole grid, so the clear reaches all cells and not just the
    // current one.
    GridDep->setCol(-1);
    GridDep->setRow(-1);
    GridDep->setAction(forms::Spread::ActionClearText);
}

// Leaves the customer and the registration date alone, so several dependants of one customer can
// be entered in a row.
void FrmCadDependente::LimpaDependente()
{
    for (forms::TextBox *t : {txtCodigo.get(), txtDependente.get(), txtCPF.get(), txtRG.get(), txtFone.get(),
                              txtCelular.get(), txtDataNasc.get(), txtEmail.get()})
        t->setText(QString());
    optAtivo[0]->setValue(true);
}

void FrmCadDependente::cmdSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // A true result means a field failed the check, so nothing is written.
    if (LmMisc::ConsisteCampos(this, Tipo())) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    // Takes both N and NS. Inserting asks for no confirmation, while altering does.
    if (Tipo().startsWith('N')) {
        if (LmDAO::AutoSql(this, QStringLiteral("Dependente"), QStringLiteral("Inclui")) > 0) {
            LimpaGrid();
            PreencheDetalhe();
            // PreencheDetalhe may have unloaded the form, and the boxes must not be cleared or
            // focused after that.
            if (!isLoaded())
                return;
            LimpaDependente();
            txtDependente->SetFocus();
        }
    } else if (forms::MsgBox(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"),
                             forms::vbQuestion + forms::vbYesNo, Caption()) == forms::vbYes &&
               LmDAO::AutoSql(this, QStringLiteral("Dependente"), QStringLiteral("Altera")) > 0) {
        // ES does not start with N, so the next save alters this dependant again.
        setTipo(QStringLiteral("ES"));
        LimpaGrid();
        PreencheDetalhe();
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmCadDependente::cmdExcluir_Click()
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        // The delete runs only after a Yes, because && stops at the first false part.
        if (forms::MsgBox(QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?"),
                          forms::vbQuestion + forms::vbYesNo, Caption()) == forms::vbYes &&
            LmDAO::AutoSql(this, QStringLiteral("Dependente"), QStringLiteral("Exclui")) > 0) {
            setTipo(QStringLiteral("ES"));
            LimpaGrid();
            PreencheDetalhe();
            // Acts as a click on the first row: the first remaining dependant is loaded, or, when
            // none is left, the empty row clears the boxes and sets the mode to N.
            if (isLoaded())
                GridDep_Click(1, 1);
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Excluindo Dependente)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Reads the code from column 1 of the clicked row and either loads that dependant or, on a free
// row, prepares a new one for the same customer.
void FrmCadDependente::GridDep_Click(int, int Row)
{
    // The header row holds no dependant.
    if (Row < 1)
        return;
    GridDep->setRow(Row);
    GridDep->setCol(1);
    const QString codigo = GridDep->Text();
    if (codigo.isEmpty()) {
        LimpaDependente();
        // Focus is moved only when both the box and the form are visible, as this method is also
        // called from code.
        if (txtDependente->Visible() && Visible())
            txtDependente->SetFocus();
        setTipo(QStringLiteral("N"));
        return;
    }
    txtProcura1->setText(QString());
    setKeys(0);
    // CarregaDados takes its record from Key(0), so the row's code has to be there before the
    // call.
    setKey(0, codigo);
    CarregaDados();
    setTipo(QStringLiteral("ES"));
}

void FrmCadDependente::cmdBusca1_Click()
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        // A blank search box starts no search and leaves the chosen customer unchanged.
        if (!txtProcura1->Text().trimmed().isEmpty())
            procuraEm(gConsCliente, txtCodigo1, txtNome1, txtProcura1);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Cliente)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmCadDependente::txtDataNasc_Validate(bool &Cancel)
{
    // The birth date is optional, so a blank one passes.
    if (txtDataNasc->Text().trimmed().isEmpty())
        return;
    if (!LmDate::ConsisteData(txtDataNasc)) {
        // Selects the whole text, so the next key typed replaces the wrong date; Cancel then keeps
        // the focus in the box.
        txtDataNasc->setSelStart(0);
        txtDataNasc->setSelLength(int(txtDataNasc->Text().size()));
        Cancel = true;
    }
}

void FrmCadDependente::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    // The key is formatted for the active control first, and the Return test below sees the
    // result.
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii != forms::vbKeyReturn)
        return;
    // Return searches when pressed in the search box. Elsewhere it is swallowed and replaced by a
    // Tab, which moves to the next field.
    if (ativo == txtProcura1.get()) {
        cmdBusca1_Click();
    } else {
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

void FrmCadDependente::Form_QueryUnload(int &, int)
{
    // The lookup that opened the form searches again.
    setTipo(QStringLiteral("NS"));
}

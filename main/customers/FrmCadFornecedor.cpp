/*
 * Supplies the supplier's part of a simple registry form: its controls, its state list and its
 * rule for deletion, while the base class does the common loading and saving. The state list has
 * to be filled before a record is read, because preencheCampos compares the stored state with it
 * and clears the state when it is not found. After a load, the classification id is searched to
 * bring up its name. That id sits in a hidden box, and the user types in the search box beside the
 * button.
 */
#include "main/customers/FrmCadFornecedor.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmMisc.h"
#include "main/customers/BuscaRegistro.h"
#include "main/lookup/Consultas.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"

#include <QGridLayout>
#include <QHBoxLayout>

// The Where text ends at the equals sign, ready for the key to be appended.
FrmCadFornecedor::FrmCadFornecedor(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("Fornecedor"), QString(), QStringLiteral(" Where  idFornecedor= "),
                           QStringLiteral("Novo Fornecedor"), QStringLiteral("Edita Fornecedor")},
                          parent)
{
}

void FrmCadFornecedor::createControls()
{
    setCaption(QStringLiteral("Cadastro de Fornecedor"));
    setTag(QStringLiteral("W11460H6540 "));
    setKeyPreview(true);
    // Created in the design's control order, which the required-field check follows.
    txtCodigo8.createTagged(QStringLiteral("A(FL0000idClass)B(Fornecedor)"));
    caixa(txtSite, "A(CH0000site)C(CH040)B(Fornecedor)", 40);
    caixa(txtDDI3, "A(CH0000DDICel)B(Fornecedor)", 4);
    caixa(txtDDI2, "A(CH0000DDI2) C(CH004)B(Fornecedor)", 3);
    caixa(txtPre2, "A(CH0000DDD2)C(CH004)B(Fornecedor)", 3);
    caixa(txtDDI1, "A(ch0000DDI1) C(CH004)B(Fornecedor)", 3);
    caixa(Text3, "A(CH0000Contato)C(CH040)B(Fornecedor)", 40);
    caixa(Text2, "A(CH0000Apelido)C(CH040)D(00Nome Resumido)B(Fornecedor)", 40);
    caixa(txtCodOperadora, "A(CH0000DDDCel)B(Fornecedor)", 3);
    caixa(txtCelular, " A(CH0000CelContato)C(CH012)B(Fornecedor)", 12);
    caixa(txtCodOpe1, "A(CH0000DDD1)C(CH004)B(Fornecedor)", 3);
    caixa(txtCodigo, "A(FL1000idFornecedor)B(Fornecedor)", 11);
    caixa(txtEndereco, "A(CH0000Endereco)C(CH040)B(Fornecedor)", 40);
    caixa(txtBairro, "A(CH0000Bairro)C(CH025)B(Fornecedor)");
    caixa(txtCep, "A(CM0000Cep)C(CM008@@@@@-@@@) B(Fornecedor)", 9);
    caixa(txtCidade, "A(CH0000Cidade)C(CH025)B(Fornecedor)");
    cboEstado.createTagged(QStringLiteral("A(CH00L002Estado)C(CH002) B(Fornecedor)"), forms::ComboBox::DropdownList);
    caixa(txtFone1, "A(CH0000Fone1)C(CH012)B(Fornecedor)", 12);
    caixa(txtEmail, "A(CH0000email)C(CH040)B(Fornecedor)", 40);
    caixa(txtVendedor, "A(CH0000NomeRazao)C(CH050)D(00O Fornecedor)B(Fornecedor)", 40);
    caixa(txtCGC, "A(CM0000cgc)C(CM014@@.@@@.@@@/@@@@-@@)B(Fornecedor)");
    caixa(Text1, "A(CM0000InscEst)C(CM012@@@.@@@.@@@-@@@)B(Fornecedor)");
    caixa(txtFone2, "A(CH0000Fone2)C(CH012)B(Fornecedor)", 12);
    txtProcura8.create();
    txtNome8.create();
    botaoBusca(cmdBusca8);
    // The id and the name found are working values of the search, so both boxes are hidden and
    // neither is put in the layout.
    txtCodigo8->setControlVisible(false);
    txtNome8->setControlVisible(false);

    auto *grade = new QGridLayout(this);
    // Packs several controls into one cell of the form's grid. The last gets stretch 3 and the
    // others 1, so in a telephone row the two prefixes and the number share the width 1:1:3.
    const auto telefone = [](std::initializer_list<QWidget *> partes) {
        auto *w = new QWidget;
        auto *linha = new QHBoxLayout(w);
        linha->setContentsMargins(0, 0, 0, 0);
        for (QWidget *p : partes)
            linha->addWidget(p, p == *std::prev(partes.end()) ? 3 : 1);
        return w;
    };
    campo(grade, lblCodigo.create(QStringLiteral("Código")), txtCodigo);
    campo(grade, lblFornecedor.create(QStringLiteral("Fornecedor")), txtVendedor);
    campo(grade, lblApelido.create(QStringLiteral("Nome Resumido")), Text2);
    campo(grade, lblContato.create(QStringLiteral("Nome Contato ")), Text3);
    campo(grade, lblEndereco.create(QStringLiteral("Endereço")), txtEndereco);
    campo(grade, lblBairro.create(QStringLiteral("Bairro")), txtBairro);
    campo(grade, lblCidade.create(QStringLiteral("Cidade")), txtCidade);
    campo(grade, lblEstado.create(QStringLiteral("Estado")), cboEstado);
    campo(grade, lblCep.create(QStringLiteral("Cep")), txtCep);
    campo(grade, lblFone1.create(QStringLiteral("Telefone 1")), telefone({txtDDI1, txtCodOpe1, txtFone1}));
    campo(grade, lblFone2.create(QStringLiteral("Telefone 2")), telefone({txtDDI2, txtPre2, txtFone2}));
    campo(grade, lblCelular.create(QStringLiteral("Celular")), telefone({txtDDI3, txtCodOperadora, txtCelular}));
    campo(grade, lblEmail.create(QStringLiteral("E-Mail")), txtEmail);
    campo(grade, lblSite.create(QStringLiteral("Site")), txtSite);
    campo(grade, lblCGC.create(QStringLiteral("CNPJ")), txtCGC);
    campo(grade, lblIE.create(QStringLiteral("Inscrição Estadual")), Text1);
    // The button comes first because the last control gets the wide share, which here belongs to
    // the search box.
    campo(grade, lblClassificacao.create(QStringLiteral("Classificação")), telefone({cmdBusca8, txtProcura8}));
    criaBotoes(grade);
    cmdBusca8->onClick(this, &FrmCadFornecedor::cmdBusca8_Click);
    ligaBusca(txtCodigo8, txtNome8, txtProcura8);
    // Follows the rows as laid out above, not the order of creation, so the list has to be kept in
    // step with the campo calls. The search box comes before its button.
    ordemTab({txtCodigo, txtVendedor, Text2,    Text3,   txtEndereco, txtBairro, txtCidade, cboEstado,       txtCep,
              txtDDI1,   txtCodOpe1,  txtFone1, txtDDI2, txtPre2,     txtFone2,  txtDDI3,   txtCodOperadora, txtCelular,
              txtEmail,  txtSite,     txtCGC,   Text1,   txtProcura8, cmdBusca8, cmdSalvar, cmdExcluir,      cmdSair});
}

void FrmCadFornecedor::antesDoModo()
{
    // Without this list preencheCampos would find no match for a stored state and would set it to
    // null.
    LmMisc::PreencheCbsEstaticos(cboEstado, 1, QStringLiteral("-1"));
}

void FrmCadFornecedor::preencheCampos(const QString &sql)
{
    {
        // A state outside the list is cleared in the database before the form shows the row.
        const data::Recordset rs(gConexao, sql);
        // No record or no state means there is nothing to compare, and the database is left alone.
        if (!rs.EOF_() && !rs("Estado").isNull()) {
            const QString estado = rs("Estado").text();
            bool achou = false;
            // Stops at the first equal entry. If the list has SP, a row with SP is untouched,
            // while a stored value missing from the list leaves achou false and leads to the
            // update.
            for (int i = 0; i < cboEstado->ListCount() && !achou; ++i)
                achou = cboEstado->List(i) == estado;
            if (!achou)
                gConexao.Execute("Update Fornecedor Set Estado =null Where  idFornecedor= " + numeroChave());
        }
    }
    // Runs the same query after the update, so the form gets the row with its state already
    // cleared.
    FormCadastroSimples::preencheCampos(sql);
}

void FrmCadFornecedor::aposCarregar()
{
    // The row stores only the classification's id, so the id is used as search text. A supplier
    // without one leaves the box blank and no search is made.
    txtProcura8->setText(txtCodigo8->Text());
    if (!txtProcura8->Text().trimmed().isEmpty())
        cmdBusca8_Click();
}

bool FrmCadFornecedor::podeExcluir()
{
    // A note not yet posted would lose its supplier and could never be posted.
    const data::Recordset notas(gConexao, "Select Count(*) From EstoqueMov Where idFornecedor = " + numeroChave() +
                                              " And Tipo = 'E' And Coalesce(BaixaMovimento, 'N') <> 'S'");
    // The query treats a null BaixaMovimento as N, so it counts as not posted: one entry with N,
    // one with null and one with S give 2, and the deletion is refused. Only a count of 0 allows
    // it.
    if (notas.value(0).toLong() == 0)
        return true;
    forms::MsgBox(QStringLiteral("O Fornecedor não pode ser excluído, porque tem Nota de Entrada ainda não baixada no "
                                 "estoque!"),
                  forms::vbExclamation, Caption());
    return false;
}

void FrmCadFornecedor::cmdBusca8_Click()
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        // Equal texts mean the name shown is already the one found, so no new search is made.
        // After a load the box holds an id such as 7 while the name is still different, and the
        // search runs.
        if (txtNome8->Text().trimmed() != txtProcura8->Text().trimmed())
            procuraEm(gConsCliClass, txtCodigo8, txtNome8, txtProcura8);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Classificação)");
    }
    // Reached after success and after a reported error alike, so the hourglass does not stay on.
    forms::Screen::setMousePointer(forms::vbDefault);
}

/*
 * Builds the window for one agreement and prepares it for use. createControls() lays out the
 * fields with their column Tags and hooks up the credit limit box; antesDoModo() fills the list of
 * states and puts today's date in the registration box. When the user leaves the limit box, its
 * text is turned into a number and written back in the format of the field.
 */
#include "main/registries/FrmCadConvenio.h"

#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"

#include <QGridLayout>

// The record is found through a Where text, so the key name stays empty.
FrmCadConvenio::FrmCadConvenio(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("Convenio"), QString(), QStringLiteral(" Where  IDConvenio= "),
                           QStringLiteral("Novo Convênio"), QStringLiteral("Edita Convênio")},
                          parent)
{
}

void FrmCadConvenio::createControls()
{
    setCaption(QStringLiteral("Cadastro de Convênio"));
    setTag(QStringLiteral("W11460H6540 "));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Label1.create(QStringLiteral("Convênio Nome")),
          caixa(txtProcura5, "A(CH0000ConvenioNome)C(CH040)D(00O Convênio Nome)"));
    campo(grade, Label2.create(QStringLiteral("Contato")), caixa(txtContato, "A(CH0000NomeContato)C(CH040)"));
    campo(grade, Label3.create(QStringLiteral("Razão Social")),
          caixa(txtReferencia, "A(CH0000Razao)C(CH040)D(00A Razão Social)", 40));
    campo(grade, Label4.create(QStringLiteral("Endereço")), caixa(txtEndereco, "A(CH0000Endereco)C(CH040)", 40));
    campo(grade, Label5.create(QStringLiteral("Bairro")), caixa(txtBairro, "A(CH0000Bairro)C(CH025)"));
    campo(grade, Label6.create(QStringLiteral("Cidade")), caixa(txtCidade, "A(CH0000Cidade)C(CH025)"));
    campo(grade, Label7.create(QStringLiteral("Estado")),
          cboEstado.createTagged(QStringLiteral("A(CH00L002Estado)C(CH002) "), forms::ComboBox::DropdownList));
    campo(grade, Label8.create(QStringLiteral("Cep")),
          caixa(txtCep, "A(CM0000Cep)C(CM008@@@@@-@@@) ", 9, Qt::AlignCenter));
    // campos() puts several boxes behind one label: here the area code and the number, each bound
    // to its own column.
    campos(grade, Label9.create(QStringLiteral("Telefone ")),
           {caixa(txtCodOpe1, "A(CH0000DDDFone)", 3), caixa(txtFone, "A(CH0000Fone)C(CH012)", 12)});
    campos(grade, Label10.create(QStringLiteral("Celular")),
           {caixa(txtCodOperadora, "A(CH0000DDDCel)", 3), caixa(txtCelular, "A(CH0000Celular)C(CH012)", 12)});
    campo(grade, Label11.create(QStringLiteral("E-Mail")), caixa(txtEmail, "A(CH0000Email)C(CH040)", 40));
    campo(grade, Label12.create(QStringLiteral("CNPJ")), caixa(txtCGC, "A(CM0000cgc)C(CM014@@.@@@.@@@/@@@@-@@)"));
    campo(grade, Label13.create(QStringLiteral("Inscrição Estadual")),
          caixa(Text1, "A(CM0000IE)C(CM012@@@.@@@.@@@-@@@)"));
    campo(grade, Label14.create(QStringLiteral("CPF")), caixa(txtCPF, "A(CM0000CPF)C(CM011@@@.@@@.@@@-@@)"));
    campo(grade, Label15.create(QStringLiteral("RG")), caixa(txtRG, "A(CM0000RG)C(CM010@@.@@@.@@@-@@)"));
    // Each yes/no question is a frame with two option buttons, kept in an array; the tab order
    // below lists both buttons of each.
    simNao(grade, FraRestricao, QStringLiteral("Restrição"), optRestricao, QStringLiteral("Restricao"), 1);
    simNao(grade, FraAtivo, QStringLiteral("Ativo"), optAtivo, QStringLiteral("Ativo"), 0);
    campo(grade, Label16.create(QStringLiteral("Limite de Compra R$")),
          caixa(txtLimite, "A(FL0000LimiteCompra)C(NU015#,###,###,##0.00)", 0, Qt::AlignRight));
    campo(grade, Label17.create(QStringLiteral("Dia de Pagamento")),
          caixa(txtDiaPagto, "A(FL0000DiaPagto)", 2, Qt::AlignRight));
    // Written as a date: as text the database would read it month first.
    campo(grade, Label18.create(QStringLiteral("Data de Cadastro")),
          caixa(txtCadastro, "C(DT008DD/MM/YYYY)A(DT0000DataCadastro)", 10));
    // The date is filled in by aposIncluir() and is not for typing.
    txtCadastro->setControlEnabled(false);
    campo(grade, Label19.create(QStringLiteral("Código")),
          caixa(txtCodigo, "A(FL1000IDConvenio)", 11, Qt::AlignCenter));
    // Runs after the last field and before the buttons are added, so it meets a grid that holds
    // only fields.
    emDuasColunas(grade);
    criaBotoes(grade);
    txtLimite->onLostFocus(this, &FrmCadConvenio::txtLimite_LostFocus);
    // The disabled date and the code come after the buttons, out of the way of normal typing.
    ordemTab({txtProcura5, txtContato,  txtReferencia, txtEndereco,     txtBairro,       txtCidade,   cboEstado,
              txtCep,      txtCodOpe1,  txtFone,       txtCodOperadora, txtCelular,      txtEmail,    txtCGC,
              Text1,       txtCPF,      txtRG,         optRestricao[0], optRestricao[1], optAtivo[0], optAtivo[1],
              txtLimite,   txtDiaPagto, cmdSalvar,     cmdExcluir,      cmdSair,         txtCadastro, txtCodigo});
}

// Fills the state list first, then borrows aposIncluir() for the date, so opening the window and
// the step after an insert set it in one and the same way.
void FrmCadConvenio::antesDoModo()
{
    LmMisc::PreencheCbsEstaticos(cboEstado, 1, QStringLiteral("-1"));
    aposIncluir();
}

void FrmCadConvenio::aposIncluir()
{
    // The text has to match the day/month/year mask in the Tag of the box. In Qt a capital MM is
    // the month; a small mm would give minutes.
    txtCadastro->setText(platform::os::clock().now().date().toString(QStringLiteral("dd/MM/yyyy")));
}

// Normalizes the limit in two steps: text to number, then number to formatted text. An entry such
// as "abc" makes RetornaValor throw and ends up as a formatted zero, so the box does not keep text
// that is no number.
void FrmCadConvenio::txtLimite_LostFocus()
{
    double limite = 0;
    try {
        limite = LmMisc::RetornaValor(txtLimite->Text());
    } catch (const std::exception &) {
        // A pasted text that is not a number counts as no limit.
        limite = 0;
    }
    // The plain number goes into the box first, because the formatter is given the control and not
    // a value.
    txtLimite->setText(vb::CStr(vb::Variant(limite)));
    txtLimite->setText(LmFMT::RetornaTextoFormatado(txtLimite));
}

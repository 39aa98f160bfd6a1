/*
 * Builds the seller registry form on top of FormCadastroSimples. The constructor hands the base
 * its table, key filter and window titles, and createControls lays out the boxes, whose tags name
 * the columns they belong to. No SQL is written here: loading, saving and deleting are left to the
 * base. Two hooks add what this form needs beyond that: antesDoModo fills the state list and then
 * calls aposIncluir, which puts today's date in the registration box.
 */
#include "main/registries/FrmCadVendedor.h"

#include "common/LmMisc.h"
#include "platform/os/Services.h"

#include <QGridLayout>

// The filter stops right after the equals sign, leaving the key value to follow it. Its column,
// idVendedor, is also named in the tag of txtCodigo, so a rename has to change both.
FrmCadVendedor::FrmCadVendedor(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("Vendedor"), QString(), QStringLiteral(" Where  idVendedor= "),
                           QStringLiteral("Novo Vendedor"), QStringLiteral("Edita Vendedor")},
                          parent)
{
}

void FrmCadVendedor::createControls()
{
    setCaption(QStringLiteral("Cadastro de Vendedor"));
    setTag(QStringLiteral("W11265H6540"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Label1.create(QStringLiteral("Vendedor")),
          caixa(txtVendedor, "A(CH0000Vendedor)C(CH040)D(00O Vendedor)", 40));
    // No label is passed because the check box carries its own caption.
    campo(grade, nullptr,
          chkMotoBoy.createTagged(QStringLiteral("A(MotoBoy)B(Vendedor)"), QStringLiteral("Este um Moto Boy")));
    campo(grade, Label2.create(QStringLiteral("Endereço")), caixa(txtEndereco, "A(CH0000Endereco)C(CH040)", 40));
    campo(grade, Label3.create(QStringLiteral("Bairro")), caixa(txtBairro, "A(CH0000Bairro)C(CH025)"));
    campo(grade, Label4.create(QStringLiteral("Cidade")), caixa(txtCidade, "A(CH0000Cidade)C(CH025)"));
    campo(grade, Label5.create(QStringLiteral("Estado")),
          cboEstado.createTagged(QStringLiteral("A(CH00L002Estado)C(CH002) "), forms::ComboBox::DropdownList));
    // The mask @@@@@-@@@ has 5 + 3 = 8 placeholders, the same 8 as in CM008, and is 9 characters
    // long with its hyphen. The CNPJ, CPF, RG and state registration tags keep the same match
    // between count and mask.
    campo(grade, Label6.create(QStringLiteral("Cep")),
          caixa(txtCep, "A(CM0000Cep)C(CM008@@@@@-@@@) ", 9, Qt::AlignCenter));
    // One label serves two boxes that belong to separate columns, DDDFone and Fone; the mobile
    // number below is split the same way.
    campos(grade, Label7.create(QStringLiteral("Telefone ")),
           {caixa(txtCodOpe1, "A(FL0000DDDFone)", 3), caixa(txtFone, "A(CH0000Fone)C(CH012)", 12)});
    campos(grade, Label8.create(QStringLiteral("Celular")),
           {caixa(txtCodOperadora, "A(FL0000DDDCel)", 3), caixa(txtCelular, "A(CH0000Celular)C(CH012)", 12)});
    campo(grade, Label9.create(QStringLiteral("E-Mail")), caixa(txtEmail, "A(CH0000Email)C(CH040)", 40));
    campo(grade, Label10.create(QStringLiteral("CNPJ")), caixa(txtCGC, "A(CM0000cgc)C(CM014@@.@@@.@@@/@@@@-@@)"));
    campo(grade, Label11.create(QStringLiteral("Inscrição Estadual")),
          caixa(Text1, "A(CM0000IE)C(CM012@@@.@@@.@@@-@@@)"));
    campo(grade, Label12.create(QStringLiteral("CPF")), caixa(txtCPF, "A(CM0000CPF)C(CM011@@@.@@@.@@@-@@)"));
    campo(grade, Label13.create(QStringLiteral("RG")), caixa(txtRG, "A(CM0000RG)C(CM010@@.@@@.@@@-@@)"));
    // Written as dates: as text the database would read them month first.
    campo(grade, Label14.create(QStringLiteral("Data Admissão")),
          caixa(txtAdmissao, "C(DT008DD/MM/YYYY)A(DT0000DataAdmissao)", 11, Qt::AlignCenter));
    campo(grade, Label15.create(QStringLiteral("Data Demissão")),
          caixa(txtDemissao, "C(DT008DD/MM/YYYY)A(DT0000DataDemissao)", 11, Qt::AlignCenter));
    campo(grade, Label16.create(QStringLiteral("% Comissão")),
          caixa(txtComissao, "A(FL0000PerComissao)C(NU018#########0.00)", 11, Qt::AlignCenter));
    campo(grade, Label17.create(QStringLiteral("Saldo Comissão")),
          caixa(txtSaldoComissao, "A(FL0000SaldoComissao)C(NU018#########0.00)", 11, Qt::AlignCenter));
    campo(grade, Label18.create(QStringLiteral("Limite de Compra R$")),
          caixa(txtLimite, "A(FL0000LimiteCompra)C(NU015#,###,###,##0.00)", 0, Qt::AlignRight));
    campo(grade, Label19.create(QStringLiteral("Dia de Pagamento")),
          caixa(txtDiaPagto, "A(FL0000DiaPagto)", 2, Qt::AlignRight));
    simNao(grade, FraRestricao, QStringLiteral("Restrição"), optRestricao, QStringLiteral("Restricao"), 1);
    simNao(grade, FraAtivo, QStringLiteral("Ativo"), optAtivo, QStringLiteral("Ativo"), 0);
    campo(grade, Label20.create(QStringLiteral("Data de Cadastro")),
          caixa(txtCadastro, "C(DT008DD/MM/YYYY)A(dt0000DataCadastro)", 10));
    // Disabled because aposIncluir writes the date; the user is not meant to type one.
    txtCadastro->setControlEnabled(false);
    campo(grade, Label21.create(QStringLiteral("Código")),
          caixa(txtCodigo, "A(FL1000idVendedor)", 11, Qt::AlignCenter));
    emDuasColunas(grade);
    criaBotoes(grade);
    // The tab order differs from the layout: chkMotoBoy sits second on the form but is reached
    // after txtCelular, and the code and the registration date come last. The list names the
    // buttons, so it has to follow criaBotoes.
    ordemTab({txtVendedor, txtEndereco,     txtBairro,       txtCidade,   cboEstado,   txtCep,
              txtCodOpe1,  txtFone,         txtCodOperadora, txtCelular,  chkMotoBoy,  txtEmail,
              txtCGC,      Text1,           txtCPF,          txtRG,       txtAdmissao, txtDemissao,
              txtComissao, optRestricao[0], optRestricao[1], optAtivo[0], optAtivo[1], txtSaldoComissao,
              txtLimite,   txtDiaPagto,     cmdSalvar,       cmdExcluir,  cmdSair,     txtCodigo,
              txtCadastro});
}

void FrmCadVendedor::antesDoModo()
{
    // cboEstado is a drop-down list and takes no typed text, so it needs its items before a state
    // can be selected.
    LmMisc::PreencheCbsEstaticos(cboEstado, 1, QStringLiteral("-1"));
    // Called directly so that the date is already there when the form opens, not just after an
    // insertion.
    aposIncluir();
}

void FrmCadVendedor::aposIncluir()
{
    // The pattern matches the DD/MM/YYYY in the tag of txtCadastro: 5 March gives 05/03 and then
    // the year. In Qt the capital MM is the month, while mm would be minutes.
    txtCadastro->setText(platform::os::clock().now().date().toString(QStringLiteral("dd/MM/yyyy")));
}

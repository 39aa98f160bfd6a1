/*
 * Builds the window for one maker of products and loads its record. createControls() ties the
 * fields to columns of the table Fabricante through their Tags, and antesDoModo() fills the list
 * of states before a record is shown. Loading has its own version here because a stored state may
 * be absent from that list.
 */
#include "main/registries/FrmCadFabricante.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmMisc.h"
#include "platform/data/Recordset.h"

#include <QGridLayout>

// Like the other registries that find their record by a Where text, this one leaves the key name
// empty.
FrmCadFabricante::FrmCadFabricante(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("Fabricante"), QString(), QStringLiteral(" Where  idFabricante= "),
                           QStringLiteral("Novo Fabricante"), QStringLiteral("Edita Fabricante")},
                          parent)
{
}

void FrmCadFabricante::createControls()
{
    setCaption(QStringLiteral("Cadastro de Fabricante"));
    setTag(QStringLiteral("W11460H6540 "));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Label1.create(QStringLiteral("Razao Social")),
          caixa(txtVendedor, "A(CH0000NomeRazao)C(CH025)D(00Razao Social)"));
    campo(grade, Label2.create(QStringLiteral("Nome Resumido")),
          caixa(Text2, "A(CH0000Apelido)C(CH040)D(00Nome Resumido)"));
    campo(grade, Label3.create(QStringLiteral("Nome Contato ")), caixa(Text3, "A(CH0000Contato)C(CH040)"));
    campo(grade, Label4.create(QStringLiteral("Endereço")), caixa(txtEndereco, "A(CH0000Endereco)C(CH040)"));
    campo(grade, Label5.create(QStringLiteral("Bairro")), caixa(txtBairro, "A(CH0000Bairro)C(CH025)"));
    campo(grade, Label6.create(QStringLiteral("Cidade")), caixa(txtCidade, "A(CH0000Cidade)C(CH025)"));
    campo(grade, Label7.create(QStringLiteral("Estado")),
          cboEstado.createTagged(QStringLiteral("A(CH00L002Estado)C(CH002) "), forms::ComboBox::DropdownList));
    campo(grade, Label8.create(QStringLiteral("Cep")), caixa(txtCep, "A(CM0000Cep)C(CM008@@@@@-@@@) ", 9));
    // Country code, area code and number share one label but are three separate columns.
    campos(grade, Label9.create(QStringLiteral("Telefone 1")),
           {caixa(txtDDI1, "A(ch0000DDI1) C(CH004)"), caixa(txtCodOpe1, "A(CH0000DDD1)C(CH004)"),
            caixa(txtFone1, "A(CH0000Fone1)C(CH012)")});
    campos(grade, Label10.create(QStringLiteral("Telefone 2")),
           {caixa(txtDDI2, "A(CH0000DDI2) C(CH004)"), caixa(txtPre2, "A(CH0004DDD2)C(CH004)"),
            caixa(txtFone2, "A(CH0000Fone2)C(CH012)")});
    campos(grade, Label11.create(QStringLiteral("Celular")),
           {caixa(txtDDI3, "A(CH0000DDICel)", 4), caixa(txtCodOperadora, "A(CH0000DDDCel)", 3),
            caixa(txtCelular, " A(CH0000CelContato)C(CH012)")});
    campo(grade, Label12.create(QStringLiteral("Site")), caixa(txtSite, "A(CH0000site)C(CH040)"));
    campo(grade, Label13.create(QStringLiteral("E-Mail")), caixa(txtEmail, "A(CH0000email)C(CH040)"));
    campo(grade, Label14.create(QStringLiteral("CNPJ")), caixa(txtCGC, "A(CM0000cgc)C(CM014@@.@@@.@@@/@@@@-@@)"));
    campo(grade, Label15.create(QStringLiteral("Inscrição Estadual")),
          caixa(Text1, "A(CM0000InscEst)C(CM012@@@.@@@.@@@-@@@)"));
    campo(grade, Label16.create(QStringLiteral("Código")), caixa(txtCodigo, "A(FL1000idFabricante)", 11));
    criaBotoes(grade);
    ordemTab({txtVendedor, Text2,    Text3,   txtEndereco, txtBairro, txtCidade,  cboEstado,       txtCep,     txtDDI1,
              txtCodOpe1,  txtFone1, txtDDI2, txtPre2,     txtFone2,  txtDDI3,    txtCodOperadora, txtCelular, txtSite,
              txtEmail,    txtCGC,   Text1,   txtCodigo,   cmdSalvar, cmdExcluir, cmdSair});
}

void FrmCadFabricante::antesDoModo()
{
    LmMisc::PreencheCbsEstaticos(cboEstado, 1, QStringLiteral("-1"));
}

// Reads the record once and uses the same recordset for the check and for the load. A known or
// blank state takes the normal path; another one is loaded with the state box left out. The list
// must be filled before this runs, or no stored state would be found in it.
void FrmCadFabricante::preencheCampos(const QString &sql)
{
    const data::Recordset rs(gConexao, sql);
    const vb::Variant estado = rs.value(QStringLiteral("Estado"));
    // Null and empty both count as valid, so a maker without a state skips the search.
    bool valido = estado.isNull() || estado.text().isEmpty();
    // Stops at the first match. The comparison is exact: a stored "sp" does not match "SP" in the
    // list.
    for (int i = 0; !valido && i < cboEstado->ListCount(); ++i)
        valido = cboEstado->List(i) == estado.text();
    if (valido) {
        LmDAO::CarregaCampos(this, rs);
        return;
    }
    // A state outside the list shows no selection; only a save changes it.
    const QString tag = cboEstado->Tag();
    // Without its Tag the box is not tied to Estado while the other fields load. The Tag must come
    // back afterwards, since saving goes through the Tags.
    cboEstado->setTag(QString());
    LmDAO::CarregaCampos(this, rs);
    cboEstado->setTag(tag);
    // Also clears the choice that a record shown earlier may have left in the box.
    cboEstado->setListIndex(-1);
}

// After an insert the cursor returns to the first field, ready for the next maker; after saving
// changes to an existing one, the focus is not moved here.
void FrmCadFabricante::focoAposGravar(bool inseriu)
{
    if (inseriu)
        txtVendedor->SetFocus();
}

/*
 * Builds the window that edits one bank branch and connects it to the table Agencia. The
 * constructor gives FormCadastroSimples the table, its key and the two titles; createControls()
 * then lays out the fields, whose Tags name the columns they belong to. The bank list is not
 * filled there but in antesDoModo(), so it is read again at each opening.
 */
#include "main/registries/FrmCadAgencia.h"

#include "common/LmMisc.h"

#include <QGridLayout>

// The key is given by column name, so the third entry, used by other registries for a Where text,
// stays empty.
FrmCadAgencia::FrmCadAgencia(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("Agencia"), QStringLiteral("idAgencia"), QString(),
                           QStringLiteral("Novo Agência"), QStringLiteral("Edita Agência")},
                          parent)
{
}

void FrmCadAgencia::createControls()
{
    setCaption(QStringLiteral("Agencia"));
    setTag(QStringLiteral("W7455H6345"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    SSFrame1.create();
    grade->addWidget(SSFrame1, 0, 0, 1, 2);
    // The fields go into this inner grid of the frame; the outer grid holds the frame, two columns
    // wide, and the buttons.
    auto *dados = new QGridLayout(SSFrame1);
    campo(dados, Label1.create(QStringLiteral("Código")),
          TbCodigo.createTagged(QStringLiteral("A(IN1004idAgencia)C(I+0040000)")));
    // A new branch is numbered by the table; the code is only shown.
    TbCodigo->setControlEnabled(false);
    campo(dados, Label7.create(QStringLiteral("Número da Agencia")),
          TbNumero.createTagged(QStringLiteral("A(CH0007AgeNumero)C(CH007)D(00O Número da Agencia)")));
    // Required for a new branch too: one without a bank drops out of the
    // branch lookup, which joins the banks.
    campo(dados, Label2.create(QStringLiteral("Banco")),
          CbBanco.createTagged(QStringLiteral("A(IN00I004idBanco)  D(0I0O Banco)"), forms::ComboBox::DropdownList));
    campo(dados, Label3.create(QStringLiteral("Nome da Agencia")),
          TbNomAgencia.createTagged(QStringLiteral("A(CH0000AgeNome) C(CH030) D(00O Nome da Agencia)")));
    campo(dados, Label4.create(QStringLiteral("Endereço")),
          TbEndereco.createTagged(QStringLiteral("A(CH0060AgeEndereco) C(CH060)")));
    campo(dados, Label5.create(QStringLiteral("Bairro")),
          TbBairro.createTagged(QStringLiteral("A(CH0060AgeBairro) C(CH060)")));
    campo(dados, Label6.create(QStringLiteral("Fax")), TbFax.createTagged(QStringLiteral("A(CH0018AgeFax)C(I+018)")));
    campo(dados, Label8.create(QStringLiteral("Tel")), TbTel.createTagged(QStringLiteral("A(CH0018AgeFone)C(CH018)")));
    campo(dados, Label9.create(QStringLiteral("Ramal")),
          TbRamal.createTagged(QStringLiteral("A(CH0004AgeRamal)C(CH004)")));
    campo(dados, Label11.create(QStringLiteral("Cep")), TbCep.createTagged(QStringLiteral("A(CH0008AgeCep)C(I+008)")));
    campo(dados, Label12.create(QStringLiteral("Gerente")),
          TbGerente.createTagged(QStringLiteral("A(CH0030AgeGerente)C(CH030)")));
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    // Comes last because it names the fields and buttons, which must have been created by then.
    ordemTab({TbCodigo, TbNumero, CbBanco, TbNomAgencia, TbEndereco, TbBairro, TbFax, TbTel, TbRamal, TbCep, TbGerente,
              cmdSalvar, cmdExcluir, cmdSair});
}

void FrmCadAgencia::antesDoModo()
{
    // The name comes first in the query, as the text to show, and idBanco second, the column that
    // the Tag of CbBanco is bound to.
    LmMisc::InsereDadosCb(CbBanco, "Select Nome, idBanco " + QStringLiteral(" FROM Banco "), QStringLiteral("N"),
                          QStringLiteral("-1"));
}

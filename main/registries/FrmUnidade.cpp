/*
 * Edits a unit of measure and the decimals its quantities take. The decimals list has no column of
 * its own: its click handler copies the choice to the hidden txtUnidadeMed, which is bound to
 * QTDecimal. On a load the path runs backwards, from the hidden box to the list, in aposCarregar.
 * The fraction box decides whether the list can be used and whether a choice is required.
 */
#include "main/registries/FrmUnidade.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmMisc.h"
#include "platform/data/Recordset.h"

#include <QGridLayout>

// Neither a key column nor a where text is passed, as ConsultaCarga is overridden to build the
// query.
FrmUnidade::FrmUnidade(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("Unidade"), QString(), QString(), QStringLiteral("Novo Unidade de Medida"),
                           QStringLiteral("Edita Unidade de Medida")},
                          parent)
{
}

void FrmUnidade::createControls()
{
    setCaption(QStringLiteral("Cadastro de Unidade"));
    setTag(QStringLiteral("W6195H4230"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Label1.create(QStringLiteral("Código")), txtCodigo.createTagged(QStringLiteral("A(FL1001idUnidade)")));
    txtCodigo->setAlignment(Qt::AlignCenter);
    txtCodigo->setMaxLength(11);
    campo(grade, Label2.create(QStringLiteral("Unidade de Medida")),
          txtNome.createTagged(QStringLiteral("A(CH0000Descricao)C(CH015)D(00A Unidade de Medida)")));
    // With rows already in the grid, rowCount() is the next free row, so the note goes below them
    // and spans both columns.
    grade->addWidget(Lb1.create(0, QStringLiteral("Informação de Casas decimais usado na Quantidade em Estoque e na "
                                                  "tela de venda do produto")),
                     grade->rowCount(), 0, 1, 2);
    Lb1[0]->setWordWrap(true);
    Frame1.create();
    grade->addWidget(Frame1, grade->rowCount(), 0, 1, 2);
    auto *decimais = new QGridLayout(Frame1);
    decimais->addWidget(
        chkMedidaDec.createTagged(QStringLiteral("A(MedidaFracao)"), QStringLiteral("Usa medida por Fração")), 0, 0, 1,
        2);
    campo(decimais, Label3.create(QStringLiteral("Quantidade Casas Fração (Decimais)")),
          cboQTDecimais.create(forms::ComboBox::DropdownList));
    // The position matters: 0 is the empty entry, 1 is 00, 2 is 000 and 3 is 0000. podeGravar
    // takes 0 as no choice.
    for (const char *entrada : {"", "00", "000", "0000"})
        cboQTDecimais->AddItem(QString::fromLatin1(entrada));
    // Carries the chosen entry to and from the database.
    decimais->addWidget(txtUnidadeMed.createTagged(QStringLiteral("A(CH0000QTDecimal)")), decimais->rowCount(), 1);
    txtUnidadeMed->setControlVisible(false);
    grade->addWidget(chkMetragem.createTagged(QStringLiteral("A(Metragem)"),
                                              QStringLiteral("Mostrar Metragem -  (Largura x Altura)")),
                     grade->rowCount(), 0, 1, 2);
    chkMetragem->setToolTipText(QStringLiteral("Mostrar Metragem na tela de vendas Largura x Altura"));
    criaBotoes(grade);
    ligaCodigo(txtCodigo);
    ligaNome(txtNome);
    cboQTDecimais->onClick(this, &FrmUnidade::cboQTDecimais_Click);
    chkMedidaDec->onClick(this, &FrmUnidade::chkMedidaDec_Click);
    ordemTab({txtCodigo, txtNome, cmdSalvar, cmdExcluir, cmdSair, chkMetragem, chkMedidaDec, cboQTDecimais});
}

// Skips the first six characters of the Tag's A part, so FL1001idUnidade gives idUnidade. Changing
// the length of that prefix would cut the column name in the wrong place.
QString FrmUnidade::ConsultaCarga() const
{
    const QString coluna = LmMisc::LeTag(QStringLiteral("A"), txtCodigo).mid(6, 30).trimmed();
    return "Select * from   " + QStringLiteral("Unidade") + " Where  " + coluna + " = " + numeroChave();
}

// Keeps whether QTDecimal was Null, which aposCarregar can't tell from the text box.
void FrmUnidade::preencheCampos(const QString &sql)
{
    const data::Recordset rs(gConexao, sql);
    LmDAO::CarregaCampos(this, rs);
    m_decimaisNulos = rs.value(QStringLiteral("QTDecimal")).isNull();
}

void FrmUnidade::aposCarregar()
{
    // The list is blanked but the loaded decimals are meant to survive: the tests save such a unit
    // and still find its 000.
    if (chkMedidaDec->Value() != 1) {
        cboQTDecimais->setControlEnabled(false);
        cboQTDecimais->setListIndex(-1);
        return;
    }
    // An empty text would match the empty entry at 0, so a Null leaves before the search.
    if (m_decimaisNulos)
        return;
    const QString decimais = txtUnidadeMed->Text();
    for (int i = 0; i < cboQTDecimais->ListCount(); ++i) {
        if (cboQTDecimais->List(i) == decimais) {
            cboQTDecimais->setListIndex(i);
            return;
        }
    }
}

// Refuses -1 (nothing chosen) and 0 (the empty entry) alike, but only while the fraction box is
// ticked.
bool FrmUnidade::podeGravar()
{
    if (chkMedidaDec->Value() == 1 && cboQTDecimais->ListIndex() <= 0) {
        forms::MsgBox(QStringLiteral("É obrigatório preencher as casas decimais"), forms::vbInformation);
        return false;
    }
    return true;
}

void FrmUnidade::cboQTDecimais_Click()
{
    if (cboQTDecimais->ListIndex() < 0)
        txtUnidadeMed->setText(QString());
    else
        txtUnidadeMed->setText(cboQTDecimais->Text());
}

void FrmUnidade::chkMedidaDec_Click()
{
    if (chkMedidaDec->Value() == 1) {
        cboQTDecimais->setControlEnabled(true);
    } else {
        // Going to entry 0 lets the list's click empty the hidden box, so a choice made earlier is
        // not stored. Ticking again needs a new choice.
        cboQTDecimais->setControlEnabled(false);
        cboQTDecimais->setListIndex(0);
    }
}

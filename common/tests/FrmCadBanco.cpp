/*
 * Lists, adds, edits and deletes banks. The list comes from CarregaLista, which stores each
 * idBanco as item data; a double click takes that number to CarregaDados, which fills the boxes
 * and sets Tipo. Tipo then decides whether a save inserts or updates, and a successful save or
 * deletion reloads the list.
 */
#include "FrmCadBanco.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QGridLayout>

void FrmCadBanco::createControls()
{
    setCaption(QStringLiteral("Cadastro de Bancos"));
    auto *grade = new QGridLayout(this);
    // Created in the original form's design order: that is the order of Controls().
    grade->addWidget(txtCodigo.createTagged("A(IN1004idBanco)C(I+0040000)"), 0, 0);
    grade->addWidget(txtNome.createTagged("A(CH0000Nome) C(CH060) D(00O Nome do Banco)"), 0, 1);
    grade->addWidget(txtBusca.create(), 1, 0, 1, 2);
    grade->addWidget(lstBancos.create(), 2, 0, 1, 2);
    grade->addWidget(cmdSalvar.create(QStringLiteral("&Salvar")), 3, 0);
    grade->addWidget(cmdExcluir.create(QStringLiteral("&Excluir")), 3, 1);
    // One line per event, to the handler of the system's name.
    cmdSalvar->onClick(this, &FrmCadBanco::cmdSalvar_Click);
    cmdExcluir->onClick(this, &FrmCadBanco::cmdExcluir_Click);
    lstBancos->onDblClick(this, &FrmCadBanco::lstBancos_DblClick);
    txtBusca->onChange(this, &FrmCadBanco::txtBusca_Change);
}

void FrmCadBanco::Form_Load() { CarregaLista(); }

// When no row has this idBanco the boxes and Tipo stay as they were.
void FrmCadBanco::CarregaDados(qint32 idBanco)
{
    data::Recordset rs(gConexao, "Select idBanco, Nome From Banco Where idBanco = " + QString::number(idBanco));
    if (rs.EOF_())
        return;
    LmDAO::CarregaCampos(this, rs);
    Tipo = "E";
}

void FrmCadBanco::CarregaLista()
{
    lstBancos->Clear();
    // An empty search box matches each bank that has a name, which gives the full list at load.
    data::Recordset rs(gConexao, "Select idBanco, Nome From Banco Where Nome Starting With ? Order By Nome",
                       {txtBusca->Text()});    // typed text: bound, never pasted in
    for (; !rs.EOF_(); rs.MoveNext())
        lstBancos->AddItem(rs("Nome").text(), qint32(rs("idBanco").toLong()));
}

void FrmCadBanco::cmdSalvar_Click()
{
    try {
        if (LmMisc::ConsisteCampos(this, Tipo))
            return;
        // Exactly "N" inserts; anything else updates. After a first save Tipo is "NS", so a second
        // click updates instead of inserting again.
        if (LmDAO::AutoSql(this, "Banco", Tipo == "N" ? "INC" : "ALT") > 0) {
            Tipo += "S";
            CarregaLista();
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, "", Caption() + "(cmdSalvar_Click)");
    }
}

void FrmCadBanco::cmdExcluir_Click()    // two statements, one transaction
{
    // Whatever happens below, no transaction of this procedure stays open.
    data::TransactionGuard guarda(gConexao);
    try {
        // Asked before BeginTrans, so this procedure holds no transaction while the box waits.
        if (forms::MsgBox(QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?"),
                          forms::vbYesNo + forms::vbQuestion) != forms::vbYes)
            return;
        const QString id = LmFMT::ConverteSQL(txtCodigo->Text(), "IN");
        gConexao.BeginTrans();
        // Agencia rows carry the bank's idBanco, so they go first.
        gConexao.Execute("Delete From Agencia Where idBanco = " + id);
        gConexao.Execute("Delete From Banco Where idBanco = " + id);
        // A refused commit returns with the transaction still open; guarda then rolls it back, and
        // the boxes keep their content.
        if (!LmDAO::ConfirmaTrans())
            return;
        LmFMT::LimpaCampos(this);
        Tipo = "N";
        CarregaLista();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, "", Caption() + "(cmdExcluir_Click)", "S");    // "S": rolls back
    }
}

void FrmCadBanco::lstBancos_DblClick()
{
    // Negative when no item is selected.
    if (lstBancos->ListIndex() < 0)
        return;
    CarregaDados(lstBancos->ItemData(lstBancos->ListIndex()));
}

void FrmCadBanco::txtBusca_Change() { CarregaLista(); }

/*
 * Loads the switches of one system type into a grid, lets the user tick them, and writes the ticks
 * back to Parametros in one transaction. The grid itself is the only store of unsaved ticks:
 * PreencheGrid fills it, linhaDoParametro and marcado look things up in it, and GravaParametros
 * walks it from row 1 down to the first row without a code. Questions about renaming product
 * groups are settled before the transaction begins, and the answer decides whether
 * CriaItensReservados runs inside it. The helpers that look into the grid move its current cell,
 * so code that calls them has to set row and column again before touching a cell.
 */
#include "main/admin/FrmParametros.h"

#include "common/Globals.h"
#include "common/Grandezas.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "main/lookup/FormCadastroSimples.h"
#include "common/LmMisc.h"
#include "main/admin/FrmParametros2.h"
#include "main/lookup/FrmCons.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/os/Services.h"
#include "platform/vb/Error.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QGridLayout>

namespace {

// Red sits in the lowest byte and blue in the highest: in 0xFFFFB9 the B9 is red 185, followed by
// green 255 and blue 255. Writing a colour here in the usual web order would swap red and blue.
constexpr qint64 kCorGrid = 0xFFFFB9;   // RGB(185, 255, 255)
constexpr qint64 kCorAtivo = 0x80FF80;  // RGB(128, 255, 128)

QString numero(qint64 n) { return QString::number(n); }

// The number of the product of that description, created when missing.
QString produtoReservado(const QString &descricao)
{
    // The lookup is by description, not by a fixed number, so a second call with the same name
    // finds the product made by the first and adds nothing.
    data::Recordset rs(gConexao, " Select idProduto from Produto where descricao = '" + descricao + "'");
    if (!rs.EOF_())
        return rs("idProduto").text();
    data::Recordset max(gConexao, " Select Max(idProduto) as ProxCod From Produto ");
    // Max over an empty table still gives one row, holding Null, so the new number is 1 then.
    // Otherwise it is the largest plus one: with 57 as the highest idProduto the product gets 58.
    const vb::Variant maior = max("ProxCod");
    const QString p = numero(maior.isNull() ? 1 : maior.toLong() + 1);
    gConexao.Execute(" INSERT INTO Produto (IDPRODUTO,DESCRICAO) VALUES (" + p + ",'" + descricao + "') ");
    return p;
}

// The product groups the half-and-half items go in, by their reserved names.
struct GrupoReservado {
    int id;
    const char *descricao;
};
// CriaItensReservados writes these group numbers as literals, 1 for item 999 and 2 for item 1000,
// and the question in ConfirmaGruposReservados spells out both names. A change here has to be made
// in those places too.
constexpr GrupoReservado kGruposReservados[] = {{1, "PIZZA"}, {2, "INGREDIENTE"}};

// Ends with the group present under its reserved name: a missing row is inserted, a differing name
// is overwritten, and a matching one causes no write. It asks nothing, so the user's consent must
// have been obtained before it is called.
void grupoReservado(const GrupoReservado &g)
{
    const QString descricao = QString::fromLatin1(g.descricao);
    data::Recordset rs(gConexao, "Select idProdGrupo, Descricao from ProdutoGrupo Where idProdGrupo = " + numero(g.id));
    if (rs.EOF_())
        gConexao.Execute("Insert into ProdutoGrupo (idProdGrupo,Descricao) Values(" + numero(g.id) + ", '" + descricao +
                         "')");
    else if (rs("Descricao").text() != descricao)
        gConexao.Execute("Update ProdutoGrupo set Descricao = '" + descricao + "' Where idProdGrupo = " + numero(g.id));
}

// The shop's own groups that the reserved rows would rename, one line each.
QStringList gruposARenomear()
{
    // The test for a different name is the same as in grupoReservado, so the user is asked about
    // exactly the groups that would be updated. A missing group is not listed, since creating it
    // renames nothing. With group 1 called BEBIDAS the line reads: Grupo 1 "BEBIDAS" passa a ser
    // "PIZZA". The two names go in through a single arg call, so a percent sign inside a shop's
    // name is not taken for a placeholder.
    QStringList linhas;
    for (const GrupoReservado &g : kGruposReservados) {
        data::Recordset rs(gConexao, "Select Descricao from ProdutoGrupo Where idProdGrupo = " + numero(g.id));
        if (!rs.EOF_() && rs("Descricao").text() != QLatin1String(g.descricao))
            linhas << QStringLiteral("Grupo %1 \"%2\" passa a ser \"%3\"")
                          .arg(g.id)
                          .arg(rs("Descricao").text().trimmed(), QString::fromLatin1(g.descricao));
    }
    return linhas;
}

// True when an item holds the reserved number. The screen's own item (of
// the reserved product it made, as an earlier save left it) is there as it
// should be; a shop's own product on that number is told, to be moved.
bool itemExiste(int id, const QString &reservado)
{
    data::Recordset rs(gConexao, " Select idProduto from ProdutoEstoque Where idItemProduto = " + numero(id));
    if (rs.EOF_())
        return false;
    // An item with no product, or with another product than the reserved one, brings the message,
    // but the result is still true. The caller then skips its insert, which would reuse a number
    // already taken.
    const vb::Variant produto = rs("idProduto");
    if (produto.isNull() || produto.toLong() != reservado.toLongLong())
        forms::MsgBox("Já Existe um Produto com o Código " + numero(id) + ", Recadastrar com outro número");
    return true;
}

} // namespace

void FrmParametros::createControls()
{
    setCaption(QStringLiteral("Manutenção Parametros do Sistema"));
    setTag(QStringLiteral("W11460H6540"));
    setMDIChild(true);
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    lblTipoEstoque.create(QStringLiteral("Tipo do Sistema"));
    cboSistema.create(forms::ComboBox::DropdownList);
    cmdParametros2.create(QStringLiteral("Outros Parametros"));
    cmdParametroCaixa.create(QStringLiteral("Parametro Caixa"));
    GrdPara.create();
    GrdPara->setMaxCols(5);
    GrdPara->setMaxRows(0);
    const char *cabecalhos[] = {"idCodigo", "Ativar (S/N)", "Descrição", "Utilização no Sistema", "Tipo Sistema"};
    // Row 0 is the heading row and data starts at row 1. The array counts from 0 and the columns
    // from 1, hence c - 1.
    GrdPara->setRow(0);
    for (int c = 1; c <= 5; ++c) {
        GrdPara->setCol(c);
        GrdPara->setText(QString::fromUtf8(cabecalhos[c - 1]));
    }
    GrdPara->setCol(2);
    // Row -1 stands for the whole column, which is needed because the grid has no data rows yet. A
    // ticked box reads as the text "1", the value that marcado and GravaParametros compare with.
    GrdPara->setRow(-1);
    GrdPara->setCellType(forms::Spread::CellTypeCheckBox);
    GrdPara->setColWidth(1, 8);
    GrdPara->setColWidth(2, 10);
    GrdPara->setColWidth(3, 50);
    GrdPara->setColWidth(4, 30);
    GrdPara->setColWidth(5, 15);
    GrdPara->setEditable(true);
    cmdSalvar.create(QStringLiteral("Salvar"));
    cmdSair.create(QStringLiteral("Sair"));
    grade->addWidget(lblTipoEstoque, 0, 0);
    grade->addWidget(cboSistema, 0, 1);
    grade->addWidget(cmdParametros2, 0, 2);
    grade->addWidget(cmdParametroCaixa, 0, 3);
    grade->addWidget(GrdPara, 1, 0, 1, 4);
    grade->addWidget(cmdSalvar, 2, 2);
    grade->addWidget(cmdSair, 2, 3);
    // No handler is attached to the grid, so ticking a box changes nothing in the database until
    // Salvar is confirmed.
    cboSistema->onClick(this, &FrmParametros::cboSistema_Click);
    cmdSalvar->onClick(this, &FrmParametros::cmdSalvar_Click);
    cmdSair->onClick(this, &FrmParametros::cmdSair_Click);
    cmdParametros2->onClick(this, &FrmParametros::cmdParametros2_Click);
    cmdParametroCaixa->onClick(this, &FrmParametros::cmdParametroCaixa_Click);
}

void FrmParametros::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // No type is chosen yet, so this first fill asks for the switches of CodProd 0. The argument
    // "A" below loads all types, because only "S" adds the filter on active ones.
    PreencheGrid();
    CarregaTipos(QStringLiteral("A"));
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmParametros::CarregaTipos(const QString &somenteAtivos)
{
    QString sql = "Select CodProd ,Produto, Ativo From ParaProd ";
    if (somenteAtivos == "S")
        sql += " Where Ativo = 'S'";
    sql += " order by Produto";
    data::Recordset rs(gConexao, sql);
    // Holds the code of the last active type in name order, so if several rows were marked "S" the
    // last one wins. The code, not the position, is remembered, and the loop below finds the entry
    // whose item data matches it. With no active type it stays 0, and nothing is selected unless
    // an entry has code 0.
    qint32 ativo = 0;
    for (; !rs.EOF_(); rs.MoveNext()) {
        cboSistema->AddItem(rs("Produto").text(), qint32(rs("CodProd").toLong()));
        if (rs("Ativo").text() == "S")
            ativo = qint32(rs("CodProd").toLong());
    }
    rs.Close();
    for (int i = 0; i < cboSistema->ListCount(); ++i)
        if (cboSistema->ItemData(i) == ativo) {
            cboSistema->setListIndex(i);
            break;
        }
}

void FrmParametros::cboSistema_Click()
{
    try {
        // An index of -1 means that no entry is chosen, and the grid is then left as it is.
        // PreencheGrid reports failures of its query itself, so this catch is for errors raised
        // outside its own try block.
        if (cboSistema->ListIndex() >= 0)
            PreencheGrid();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QStringLiteral("Buscar os Produtos do Grupo"), QStringLiteral("cboSistema"));
    }
}

void FrmParametros::LimpaGrid()
{
    // The block runs from cell 1,1 to the last column and row, which -1 stands for, so the
    // headings in row 0 survive. Resetting the colour matters as much as clearing the text:
    // PreencheGrid paints only the active rows and would otherwise leave green rows from the type
    // shown before.
    GrdPara->setBlockMode(true);
    GrdPara->setCol(1);
    GrdPara->setRow(1);
    GrdPara->setCol2(-1);
    GrdPara->setRow2(-1);
    GrdPara->setBackColor(kCorGrid);
    GrdPara->setAction(forms::Spread::ActionClearText);
    GrdPara->setAction(forms::Spread::ActionClearText);
    GrdPara->setBlockMode(false);
}

void FrmParametros::PreencheGrid()
{
    // Without a chosen type the code is 0, which keeps the query valid.
    const qint32 codigo = cboSistema->ListIndex() >= 0 ? cboSistema->ItemData(cboSistema->ListIndex()) : 0;
    LimpaGrid();
    try {
        data::Recordset rs(gConexao, "      SELECT P.idCodigo, P.Ativo, P.Descricao, P.Formulario, P.Campo "
                                     "  From Parametros P, "
                                     "       ParaGrupo  G    "
                                     " Where P.idcodigo = G.idCodigo "
                                     "   And P.Ocultar = 'N' "
                                     "   And G.CodProd = " +
                                         numero(codigo) + " Order by P.Descricao ");
        // The grid grows to the switches there are.
        if (GrdPara->MaxRows() < rs.RecordCount()) {
            // The grid only grows. Going from a type with 12 switches to one with 8 leaves rows 9
            // to 12 blank, and the blank code in row 9 is what ends the loops that read the grid.
            // The second LimpaGrid gives the added rows the base colour.
            GrdPara->setMaxRows(rs.RecordCount());
            LimpaGrid();
        }
        int linha = 1;
        for (; !rs.EOF_(); rs.MoveNext(), ++linha) {
            GrdPara->setRow(linha);
            GrdPara->setCol(1);
            if (GrdPara->Text().trimmed().isEmpty())
                GrdPara->setText(rs("idCodigo").text());
            GrdPara->setCol(2);
            if (rs("Ativo").text() == "S") {
                GrdPara->setText(QStringLiteral("1"));
                // Column -1 addresses the whole row, so the green covers all columns. The column
                // has to be set again before the next text is written.
                GrdPara->setCol(-1);
                GrdPara->setBackColor(kCorAtivo);
            } else {
                GrdPara->setText(QString());
            }
            GrdPara->setCol(3);
            GrdPara->setText(rs("Descricao").text());
            GrdPara->setCol(4);
            GrdPara->setText(rs("Formulario").text());
            GrdPara->setCol(5);
            GrdPara->setText(rs("Campo").text());
        }
    } catch (const std::exception &e) {
        forms::MsgBox("Erro ao Preecher o Grid de parametros" + vb::errorDescription(e), forms::vbExclamation);
    }
}

void FrmParametros::cmdSalvar_Click()
{
    // Answering No leaves both the table and the ticks as they are, so the user can go on editing.
    forms::Screen::setMousePointer(forms::vbHourglass);
    if (forms::MsgBox(QStringLiteral("Você deseja Salvar "), forms::vbYesNo + forms::vbQuestion, Caption()) ==
        forms::vbYes)
        GravaParametros();
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Gives the grid row, counted from 1, that holds the switch, or 0 when the chosen type does not
// show it. The rows are ordered by description, so a switch's number says nothing about its row.
// The search leaves the current cell on column 1 of the last row it looked at.
int FrmParametros::linhaDoParametro(int codigo)
{
    for (int linha = 1; linha <= GrdPara->MaxRows(); ++linha) {
        GrdPara->setRow(linha);
        GrdPara->setCol(1);
        const QString texto = GrdPara->Text();
        if (texto.trimmed().isEmpty())
            break;
        if (vb::Val(texto) == codigo)
            return linha;
    }
    return 0;
}

// Needs a real data row: 0, the not-found answer of linhaDoParametro, would read the heading
// instead. Callers check for it first.
bool FrmParametros::marcado(int linha)
{
    GrdPara->setRow(linha);
    GrdPara->setCol(2);
    return GrdPara->Text() == "1";
}

bool FrmParametros::SalvarCriaReservados()
{
    // Switch 3 stored on before switch 1's row is written keeps the rows away:
    // the save writes the rows in the grid's order after turning every switch off.
    const int um = linhaDoParametro(1);
    const int tres = linhaDoParametro(3);
    // With switch 1 ticked on row 5, a ticked switch 3 on row 2 gives false, while on row 9 it
    // gives true. The test depends on GravaParametros writing from the top down, so a different
    // save order would need a different test here.
    return um > 0 && marcado(um) && !(tres > 0 && tres < um && marcado(tres));
}

bool FrmParametros::ConfirmaGruposReservados()
{
    // When no group has to change its name the answer is yes without a question, so repeated saves
    // do not ask again.
    const QStringList grupos = gruposARenomear();
    if (grupos.isEmpty())
        return true;
    if (forms::MsgBox("O parâmetro 1 usa os grupos de produtos 1 PIZZA e 2 INGREDIENTE. Serão renomeados:\n\n" +
                          grupos.join('\n') + "\n\nDeseja renomear estes grupos?",
                      forms::vbYesNo + forms::vbQuestion, Caption()) == forms::vbYes)
        return true;
    // Switch 1 is known to be in the grid, because SalvarCriaReservados has to be true before this
    // method is called; otherwise the row would be 0 and the heading would be erased. The box must
    // be cleared as well as false returned, since the save reads the grid and would store the
    // switch as active. The save itself goes on with the other switches.
    GrdPara->setRow(linhaDoParametro(1));
    GrdPara->setCol(2);
    GrdPara->setText(QString());
    forms::MsgBox(QStringLiteral("Grupos não renomeados: o parâmetro 1 ficou desativado, pois precisa dos grupos "
                                 "1 PIZZA e 2 INGREDIENTE."),
                  forms::vbInformation, Caption());
    return false;
}

void FrmParametros::GravaParametros()
{
    // The shop's own group names change only when the user says so; the
    // question comes before the save's transaction.
    const bool reservados = SalvarCriaReservados() && ConfirmaGruposReservados();
    // One transaction: a failure part-way must not leave every switch off.
    data::TransactionGuard guarda(gConexao);
    try {
        gConexao.BeginTrans();
        // One round more than there are rows: when every row has a code, the extra round takes an
        // empty code and leaves the loop without reading past the grid's end.
        const int limite = GrdPara->MaxRows() + 1;
        for (int linha = 1; linha <= limite; ++linha) {
            GrdPara->setRow(linha);
            GrdPara->setCol(1);
            const QString codigo = linha <= GrdPara->MaxRows() ? GrdPara->Text() : QString();
            if (codigo.trimmed().isEmpty())
                break;
            // Everything is switched off once, before the first row is written, so the rows that
            // follow only have to state their own value. The update has no condition, which means
            // that switches absent from the grid, being hidden or of other types, end up off too.
            // Sitting inside the loop, it is not reached when the grid is empty, and the table is
            // then left untouched.
            if (linha == 1)
                gConexao.Execute(QStringLiteral("Update Parametros Set Ativo = 'N'"));
            GrdPara->setCol(2);
            const QString v = GrdPara->Text() == "1" ? QStringLiteral("S") : QStringLiteral("N");
            gConexao.Execute("Update Parametros Set Ativo = '" + v + "'" +
                             " Where idCodigo = " + LmFMT::ConverteSQL(vb::Variant(codigo), "FL"));
            // Switches 1 and 13 act at the moment their row is reached. If both are ticked, the
            // row order decides: with 1 on row 2 and 13 on row 7 the items are created and then
            // deleted, while the other way round they remain.
            const double n = vb::Val(codigo);
            if (v == "S" && n == 1 && reservados)
                CriaItensReservados();
            else if (v == "S" && n == 13)
                gConexao.Execute(
                    QStringLiteral(" Delete from ProdutoEstoque Where idItemProduto = 1000 or idItemProduto = 999  "));
        }
        // All types are cleared before the chosen one is set, so no earlier choice stays active
        // beside it. With nothing chosen, the stored type is kept.
        if (cboSistema->ListIndex() >= 0) {
            gConexao.Execute(QStringLiteral("Update paraProd Set Ativo = 'N'"));
            gConexao.Execute("Update ParaProd Set Ativo = 'S' Where CodProd = " +
                             numero(cboSistema->ItemData(cboSistema->ListIndex())));
        }
        gConexao.CommitTrans();
        // Reads the table again after the commit, so the green rows match what was stored and not
        // the state before the save.
        PreencheGrid();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Salvando)", QStringLiteral("S"));
        Unload();
    }
}

namespace {

// The reserved items' amounts: a pack of one unit, nothing else.
std::vector<Grandezas::Numero> reservados(std::initializer_list<const char *> colunas)
{
    // Gives the amounts in the order of the names passed in. The INSERT statements list their
    // columns in that same order, and a name added or moved in one place must be added or moved in
    // the other, or the values land in the wrong columns.
    std::vector<Grandezas::Numero> numeros;
    for (const char *c : colunas) {
        const QString coluna = QString::fromLatin1(c);
        const bool um = coluna == "CAPEMBALAGEM" || coluna == "UNIDEMBALAGEM";
        numeros.emplace_back(coluna, platform::vb::Decimal(um ? 1 : 0), QString());
    }
    return numeros;
}

} // namespace

// Can run at each save with switch 1 ticked: products, groups and items that already exist as
// wanted are not created again. Products and groups come first because the item rows carry their
// numbers. It opens no transaction of its own and relies on the one begun by GravaParametros.
void FrmParametros::CriaItensReservados()
{
    const QString d = vb::Format(vb::Variant(platform::os::clock().now().date()), gFormatoData);
    QString p = produtoReservado(QStringLiteral("PIZZA MEIO"));
    for (const GrupoReservado &g : kGruposReservados)
        grupoReservado(g);
    // When a product of the shop holds number 999, the user is told and the insert is skipped, but
    // the rest of the method still runs, so item 1000 can be created all the same.
    if (!itemExiste(999, p))
        gConexao.Execute("  INSERT INTO ProdutoEstoque (MARGEMVENDA,VENDACDESCONTO,DESCONTOVALOR,"
                         " VENDAATUAL,CUSTOLIQUIDO,IPIVALOR,PESOGR,CAPEMBALAGEM,"
                         " MARGEMVENDAPORC,UNIDEMBALAGEM,IPIPORCENTAGEM,DESCONTOPORC,CUSTOBRUTO,COMISSAOVEND,"
                         " ESTOQUEATUAL,ESTOQUEMINIMO,DATACADASTRO,CLASSEABC,TIPOESTOQUE,ATIVO,GERARETIQUETA,"
                         "IDITEMPRODUTO,MEIO, IDPRODGRUPO,IDPRODUTO) VALUES ( " +
                         Grandezas::literais(QStringLiteral("ProdutoEstoque"),
                                             reservados({"MARGEMVENDA", "VENDACDESCONTO", "DESCONTOVALOR",
                                                         "VENDAATUAL", "CUSTOLIQUIDO", "IPIVALOR", "PESOGR",
                                                         "CAPEMBALAGEM", "MARGEMVENDAPORC", "UNIDEMBALAGEM",
                                                         "IPIPORCENTAGEM", "DESCONTOPORC", "CUSTOBRUTO",
                                                         "COMISSAOVEND", "ESTOQUEATUAL", "ESTOQUEMINIMO"}))
                             .join(", ") +
                         ",'" + d + "' ,'0','1','S','N', 999,'S',1, " + p + ")");
    // The sales screen takes the half-and-half item by its bar code, which an
    // item the registry saves without one gets from its number.
    gConexao.Execute(QStringLiteral(
        " Update ProdutoEstoque Set Barra = '999' Where idItemProduto = 999 And Coalesce(Trim(Barra), '') = '' "
        " And Not Exists (Select 1 From ProdutoEstoque O Where O.Barra = '999' And O.idItemProduto <> 999) "));
    // The variable is reused: from here on it holds the number of the packaging product, so
    // anything that concerns item 999 has to stay above this line.
    p = produtoReservado(QStringLiteral("EMBALAGEM"));
    // Unlike 999, this item goes in group 2 with MEIO set to 'N'. The statement names no weight,
    // commission or stock columns, so those are left to the table's defaults.
    if (!itemExiste(1000, p))
        gConexao.Execute(" INSERT INTO ProdutoEstoque (MARGEMVENDA,VENDACDESCONTO,DESCONTOVALOR,VENDAATUAL,"
                         " CUSTOLIQUIDO,IPIVALOR,CAPEMBALAGEM,MARGEMVENDAPORC,"
                         " UNIDEMBALAGEM,IPIPORCENTAGEM,DESCONTOPORC,CUSTOBRUTO,DATACADASTRO,CLASSEABC,TIPOESTOQUE,"
                         "ATIVO,GERARETIQUETA,IDITEMPRODUTO,MEIO,IDPRODGRUPO,IDPRODUTO) VALUES ( " +
                         Grandezas::literais(QStringLiteral("ProdutoEstoque"),
                                             reservados({"MARGEMVENDA", "VENDACDESCONTO", "DESCONTOVALOR",
                                                         "VENDAATUAL", "CUSTOLIQUIDO", "IPIVALOR", "CAPEMBALAGEM",
                                                         "MARGEMVENDAPORC", "UNIDEMBALAGEM", "IPIPORCENTAGEM",
                                                         "DESCONTOPORC", "CUSTOBRUTO"}))
                             .join(", ") +
                         ",'" + d + "', '0','1','S','N', 1000,'N', 2, " + p + ")");
}

void FrmParametros::cmdParametros2_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    forms::Default<FrmParametros2>().Show();
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmParametros::cmdParametroCaixa_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // A new lookup window is made at each click, whereas the button above goes through the form's
    // Default instance.
    auto *consulta = new FrmCons;
    consulta->setConsultaQEL(QStringLiteral("PesqParametroCaixa"));
    forms::Screen::setMousePointer(forms::vbDefault);
}

// The form gets keys before the focused control does because createControls turns key preview on.
// KeyAscii is passed by reference, so the shared handler can change the key.
void FrmParametros::Form_KeyPress(int &KeyAscii) { FormCadastroSimples::TeclaCadastro(this, KeyAscii); }

// Closes without a question, and ticks that were not saved are lost.
void FrmParametros::cmdSair_Click() { Unload(); }

// The promotion and sub-product tabs: their grids, edit boxes and the hours mode.
#include "common/Globals.h"
#include "common/LmDate.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/products/Foco.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QRegularExpression>

using platform::vb::Decimal;

namespace {

// A column and row of -1 address the whole grid, so the single clear action empties the text of
// all its cells. The grid's current cell is moved by this, and callers that go on from a row must
// set it again.
void limpaGrade(forms::Spread *grade)
{
    grade->setCol(-1);
    grade->setRow(-1);
    grade->setAction(forms::Spread::ActionClearText);
}

// Writes through the grid's current cell and leaves it there, so each call moves Row and Col for
// the code that follows.
void celula(forms::Spread *grade, int col, int row, const QString &texto)
{
    grade->setCol(col);
    grade->setRow(row);
    grade->setText(texto);
}

// Reading moves the current cell just as writing does. AtualizaLinhaInsumo relies on Row, so a
// read placed before it changes where its scan starts.
QString celula(forms::Spread *grade, int col, int row)
{
    grade->setCol(col);
    grade->setRow(row);
    return grade->Text();
}

} // namespace

// A masked box shows its prompt characters when nothing was typed.
bool FrmCadProdutoVenda::semDigitos(forms::MaskEdBox *caixa)
{
    // Looks at the formatted text, where separators and prompt characters are present even in an
    // untouched box. One typed digit is enough to make the result false, so a half-filled date
    // does not count as blank.
    return !caixa->FormattedText().contains(QRegularExpression(QStringLiteral("[0-9]")));
}

using produtos::foca;

// ---- promotions -------------------------------------------------------------------------------

void FrmCadProdutoVenda::chkHoras_Click()
{
    aplicaModoHoras();
}

// Switches captions, mask and field tags of the two period boxes together, following chkHoras.
// Both boxes come out empty, so callers must apply the mode first and write the period afterwards.
void FrmCadProdutoVenda::aplicaModoHoras()
{
    const bool horas = chkHoras->Value() == 1;
    lblInicio->setCaption(horas ? QStringLiteral("Horas Inicio") : QStringLiteral("Data de Início"));
    lblFinal->setCaption(horas ? QStringLiteral("Horas Final") : QStringLiteral("Data Final"));
    const QString mascara = horas ? QStringLiteral("##:##:##") : QStringLiteral("##/##/####");
    for (forms::MaskEdBox *c : {txtDataInicio.get(), txtDataFinal.get()}) {
        c->setPromptInclude(false);
        // The old text goes before the mask changes, so a date such as 01/02/2024 is not held
        // against the hours mask.
        c->setText(QString());
        c->setMask(mascara);
        c->setPromptInclude(true);
    }
    const QString tipo = horas ? QStringLiteral("CH") : QStringLiteral("DT");
    // The tag carries the field type along with the column name: in hours mode it reads
    // A(CH0000DataInicio)B(ProdutoPromocao), in date mode A(DT0000DataInicio)B(ProdutoPromocao).
    // It must change with the mask.
    txtDataInicio->setTag("A(" + tipo + "0000DataInicio)B(ProdutoPromocao)");
    txtDataFinal->setTag("A(" + tipo + "0000DataFinal)B(ProdutoPromocao)");
}

// m_horasLinha is keyed by grid row number, so it has to be emptied together with the rows it
// describes.
void FrmCadProdutoVenda::LimpaGridPromocao()
{
    limpaGrade(GridPromo);
    m_horasLinha.clear();
}

// Resets the edit boxes to a new, active promotion registered today. The hours mode and
// cboOrdemHorario stay as they were. Emptying txtProcura9 also drops the code and name of the
// chosen description, through the handler set in ligaGrupos.
void FrmCadProdutoVenda::LimpaCamposPromocao()
{
    txtidPromo->setText(QString());
    txtProcura9->setText(QString());
    txtValor->setText(QString());
    chkAtivoPromo->setValue(1);
    for (forms::MaskEdBox *c : {txtDataInicio.get(), txtDataFinal.get()}) {
        c->setPromptInclude(false);
        c->setText(QString());
        c->setPromptInclude(true);
    }
    txtDataCadastroPro->setText(hoje());
}

// Uses the edit boxes as a staging area: each record is put into them and AdicionaLinhaPromocao
// copies them to the next free row. The result tells whether the query returned at least one
// record. The boxes keep the last record afterwards.
bool FrmCadProdutoVenda::PreencheGridPromocao()
{
    bool listou = false;
    LimpaGridPromocao();
    LimpaCamposPromocao();
    data::Recordset linhas(gConexao,
                             "Select P.idPromo, P.idPromoDesc, P.Valor, P.DataCadastro, P.DataInicio, P.DataFinal, "
                             "P.Ativo, M.Descricao, p.HorasEntrada, p.OrdemHorario  From ProdutoPromocao P, PromoDesc M "
                             " Where P.idPromoDesc = M.idPromoDesc And P.idItemProduto = " +
                                 LmFMT::ConverteSQL(CodigoId->Text(), "FL") + "  Order by P.Ativo desc, ORDEMHORARIO");
    for (; !linhas.EOF_(); linhas.MoveNext()) {
        if (!linhas("HorasEntrada").isNull()) {
            chkHoras->setValue(linhas("HorasEntrada").text() == "S" ? 1 : 0);
            // Applied before the period is written, because it empties both boxes and sets the
            // mask that the text must fit.
            aplicaModoHoras();
            // The format has to match the mask set just before: half past eight becomes 08:30:00
            // under ##:##:##, while a day is written as dd/mm/yyyy under ##/##/####.
            const QString formato = chkHoras->Value() == 1 ? QStringLiteral("hh:mm:ss") : QStringLiteral("dd/mm/yyyy");
            for (auto [caixa, coluna] : {std::pair{txtDataInicio.get(), "DataInicio"}, {txtDataFinal.get(), "DataFinal"}}) {
                const vb::Variant v = linhas(QString::fromLatin1(coluna));
                caixa->setPromptInclude(false);
                caixa->setText(v.isNull() ? QString() : vb::formatDate(v.toDateTime(), formato));
                caixa->setPromptInclude(true);
            }
        }
        txtCodigo9->setText(linhas("idPromoDesc").text());
        txtidPromo->setText(linhas("idPromo").text());
        // Setting the name also fills txtProcura9 through the handler in ligaGrupos, and
        // AdicionaLinhaPromocao takes the grid's third column from that box.
        txtNome9->setText(linhas("Descricao").text());
        txtValor->setText(linhas("Valor").isNull()
                              ? QString()
                              : vb::formatNumber(linhas("Valor").toDecimal(), QStringLiteral("#,###,###,##0.00")));
        chkAtivoPromo->setValue(linhas("Ativo").text() == "S" ? 1 : 0);
        txtDataCadastroPro->setText(linhas("DataCadastro").isNull()
                                        ? QString()
                                        : vb::formatDate(linhas("DataCadastro").toDateTime(), "dd/mm/yyyy"));
        if (!linhas("OrdemHorario").isNull())
            cboOrdemHorario->setListIndex(linhas("OrdemHorario").text().trimmed() == "1" ? 0 : 1);
        AdicionaLinhaPromocao();
        listou = true;
    }
    return listou;
}

// Copies the edit boxes to the first row whose column 1 is blank. The promotion id is therefore
// what marks a row as taken. With no blank row left, nothing is written and the focus stays.
void FrmCadProdutoVenda::AdicionaLinhaPromocao()
{
    int linha = 0;
    for (int r = 1; r <= GridPromo->MaxRows(); ++r)
        if (celula(GridPromo, 1, r).trimmed().isEmpty()) {
            linha = r;
            break;
        }
    if (linha == 0)
        return;
    celula(GridPromo, 1, linha, txtidPromo->Text());
    celula(GridPromo, 2, linha, txtCodigo9->Text());
    celula(GridPromo, 3, linha, txtProcura9->Text());
    celula(GridPromo, 4, linha, txtValor->Text());
    celula(GridPromo, 5, linha, chkAtivoPromo->Value() == 1 ? QStringLiteral("Sim") : QStringLiteral("Não"));
    // The formatted text keeps the separators, so the row shows the period as the box does and
    // GridPromo_Click can put it back under the same mask.
    celula(GridPromo, 6, linha, txtDataInicio->FormattedText());
    celula(GridPromo, 7, linha, txtDataFinal->FormattedText());
    celula(GridPromo, 8, linha, txtDataCadastroPro->Text());
    // The grid holds the list index, not the stored value: an OrdemHorario of "1" is loaded as
    // index 0, written here as "0", and selected again as index 0 when the row is clicked.
    celula(GridPromo, 9, linha, cboOrdemHorario->ListIndex() == 0 ? QStringLiteral("0") : QStringLiteral("1"));
    // The grid has no column for the mode, so it is kept beside it under the row number for
    // GridPromo_Click.
    m_horasLinha[linha] = chkHoras->Value() == 1 ? QStringLiteral("S") : QStringLiteral("N");
    foca(txtProcura9);
}

// Loads the clicked row for editing (mode "E"), or prepares a new entry (mode "N") when its column
// 1 is blank. Rows up to 0 are headers and are ignored.
void FrmCadProdutoVenda::GridPromo_Click(int, int row)
{
    if (row <= 0)
        return;
    LimpaCamposPromocao();
    GridPromo->setCol(1);
    GridPromo->setRow(row);
    if (celula(GridPromo, 1, row).trimmed().isEmpty()) {
        cmdNovo->setControlEnabled(false);
        foca(txtProcura9);
        mModoAba = "N";
        return;
    }
    // Decided: a row comes back in its own mode.
    if (const auto modo = m_horasLinha.find(row); modo != m_horasLinha.end()) {
        const int horas = modo->second == "S" ? 1 : 0;
        if (chkHoras->Value() != horas)
            chkHoras->setValue(horas);
    }
    txtidPromo->setText(celula(GridPromo, 1, row));
    // The search text goes in before the code. Its handler in ligaGrupos clears code and name
    // while the text differs from txtNome9, so in the opposite order the code just set would be
    // lost.
    txtProcura9->setText(celula(GridPromo, 3, row));
    txtCodigo9->setText(celula(GridPromo, 2, row));
    txtNome9->setText(celula(GridPromo, 3, row));
    txtValor->setText(celula(GridPromo, 4, row));
    chkAtivoPromo->setValue(celula(GridPromo, 5, row) == "Não" ? 0 : 1);
    txtDataInicio->setPromptInclude(false);
    txtDataInicio->setText(celula(GridPromo, 6, row));
    txtDataInicio->setPromptInclude(true);
    txtDataFinal->setPromptInclude(false);
    txtDataFinal->setText(celula(GridPromo, 7, row));
    txtDataFinal->setPromptInclude(true);
    txtDataCadastroPro->setText(celula(GridPromo, 8, row));
    const QString ordem = celula(GridPromo, 9, row);
    if (!ordem.isEmpty())
        cboOrdemHorario->setListIndex(ordem.toInt());
    mModoAba = "E";
    cmdNovo->setControlEnabled(true);
}

// A new promotion starts in hours mode, whatever the last row used. The button stays disabled
// until a filled row is clicked.
void FrmCadProdutoVenda::cmdNovo_Click()
{
    mModoAba = "N";
    LimpaCamposPromocao();
    if (chkHoras->Value() != 1)
        chkHoras->setValue(1);
    cmdNovo->setControlEnabled(false);
    foca(txtProcura9);
}

void FrmCadProdutoVenda::txtDataPromocao_Validate(forms::MaskEdBox *caixa, bool &Cancel)
{
    // Decided: in date mode the period is checked like the validity date.
    if (chkHoras->Value() == 1 || semDigitos(caixa))
        return;
    if (!LmDate::ConsisteData(caixa)) {
        // The whole formatted text is selected, separators included (10 characters for
        // ##/##/####), so that typing replaces the refused date. Cancel then keeps the focus in
        // the box.
        caixa->setSelStart(0);
        caixa->setSelLength(int(caixa->FormattedText().size()));
        Cancel = true;
    }
}

void FrmCadProdutoVenda::cmdSairPromo_Click()
{
    Unload();
}

// ---- sub-products ---------------------------------------------------------------------------

void FrmCadProdutoVenda::LimpaGridInsumo()
{
    limpaGrade(GridInsumo);
    txtProcura5->setText(QString());
    txtQuantInsumo->setText(QString());
}

// Passes each record through the edit boxes to AtualizaLinhaInsumo, which writes the row and
// clears the boxes for the next one.
void FrmCadProdutoVenda::PreencheGridInsumo()
{
    LimpaGridInsumo();
    data::Recordset rs(gConexao,
                       "Select A.idInsumo, A.idItemProduto, A.idItemInsumo, A.Quantidade, D.Descricao as NomeProduto, "
                       "C.Descricao as NomeGrupo, A.contacliente From Insumo A, ProdutoEstoque B, ProdutoGrupo C, "
                       "Produto D Where A.IdItemInsumo = B.idItemProduto And B.idProdGrupo = C.idProdGrupo And "
                       "B.idProduto = D.IdProduto And A.idItemProduto = " +
                           LmFMT::ConverteSQL(CodigoId->Text(), "FL") + " Order by A.contacliente, D.Descricao");
    // Row 0 is the starting point: AtualizaLinhaInsumo steps one row down before it writes, so the
    // first record lands on row 1 and the next on row 2.
    GridInsumo->setRow(0);
    for (; !rs.EOF_(); rs.MoveNext()) {
        txtCodigo5->setText(rs("IdItemInsumo").text());
        txtNome5->setText(rs("NomeProduto").text());
        lblGrupoInsumo1->setCaption(rs("NomeGrupo").text());
        txtQuantInsumo->setText(rs("Quantidade").isNull()
                                    ? QString()
                                    : vb::formatNumber(rs("Quantidade").toDecimal(), QStringLiteral("#########0.000")));
        txtChave->setText(rs("idInsumo").text());
        chkporconta->setValue(rs("ContaCliente").text() == "S" ? 1 : 0);
        AtualizaLinhaInsumo(QString());
    }
}

// Writes the edit boxes to a grid row. With tipo "A" the scan starts at the current row, otherwise
// one below it: from row 3 it starts at 3 or at 4. It stops at the first row with the same code or
// with none.
void FrmCadProdutoVenda::AtualizaLinhaInsumo(const QString &tipo)
{
    Decimal quantidade;
    // Text that is not a number, zero and negative amounts are all refused here, before the grid's
    // current row is moved.
    if (!vb::parseRegionalNumber(txtQuantInsumo->Text().trimmed(), quantidade) || quantidade.sign() <= 0) {
        forms::MsgBox(QStringLiteral("Campo quantidade obrigatório"), forms::vbInformation);
        foca(txtQuantInsumo);
        return;
    }
    GridInsumo->setCol(1);
    if (tipo != "A")
        GridInsumo->setRow(GridInsumo->Row() + 1);
    int linha = 0;
    // Header rows are never scanned: a current row below 1 is raised to 1.
    const int inicio = std::max(1, GridInsumo->Row());
    for (int r = inicio; r <= GridInsumo->MaxRows() && r < inicio + GridInsumo->MaxRows(); ++r) {
        const QString codigo = celula(GridInsumo, 1, r).trimmed();
        if (codigo == txtCodigo5->Text().trimmed() || codigo.isEmpty()) {
            linha = r;
            break;
        }
    }
    if (linha == 0)
        return;
    celula(GridInsumo, 1, linha, txtCodigo5->Text());
    celula(GridInsumo, 2, linha, txtNome5->Text());
    celula(GridInsumo, 3, linha, lblGrupoInsumo1->Caption());
    celula(GridInsumo, 4, linha, txtQuantInsumo->Text());
    celula(GridInsumo, 6, linha, txtChave->Text());
    celula(GridInsumo, 5, linha,
           chkporconta->Value() == 1 ? QStringLiteral("Não Baixa") : QStringLiteral("Bx.Estoque"));
    // The written row stays current, because the next call counts on from it while
    // PreencheGridInsumo loads.
    GridInsumo->setCol(1);
    GridInsumo->setRow(linha);
    // Must follow the cell writes: emptying the search box sets off the handler in ligaGrupos that
    // clears code, name, group and quantity.
    txtProcura5->setText(QString());
    txtChave->setText(QString());
    chkporconta->setValue(0);
    foca(txtProcura5);
}

void FrmCadProdutoVenda::GridInsumo_Click(int, int row)
{
    if (row <= 0)
        return;
    GridInsumo->setCol(1);
    GridInsumo->setRow(row);
    // Clears what the previous row left behind, including code, name, group and quantity through
    // the search box's handler, so a blank row starts with empty boxes.
    txtProcura5->setText(QString());
    txtChave->setText(QString());
    chkporconta->setValue(0);
    if (celula(GridInsumo, 1, row).trimmed().isEmpty()) {
        GridInsumo->setRow(row);
        cmdNovo1->setControlEnabled(false);
        foca(txtProcura5);
        mModoAba = "N";
        return;
    }
    txtCodigo5->setText(celula(GridInsumo, 1, row));
    txtNome5->setText(celula(GridInsumo, 2, row));
    lblGrupoInsumo1->setCaption(celula(GridInsumo, 3, row));
    Decimal quantidade;
    const QString texto = celula(GridInsumo, 4, row);
    // The display format is the C part of the box's tag without its first five characters. Text
    // that does not parse is shown as it stands in the grid.
    txtQuantInsumo->setText(vb::parseRegionalNumber(texto.trimmed(), quantidade)
                                ? vb::formatNumber(quantidade, LmMisc::LeTag("C", txtQuantInsumo->object()).mid(5))
                                : texto);
    txtChave->setText(celula(GridInsumo, 6, row));
    chkporconta->setValue(celula(GridInsumo, 5, row) == "Não Baixa" ? 1 : 0);
    // The clicked row must stay current, since AtualizaLinhaInsumo starts from it.
    GridInsumo->setRow(row);
    mModoAba = "E";
    cmdNovo1->setControlEnabled(true);
}

void FrmCadProdutoVenda::cmdNovo1_Click()
{
    txtProcura5->setText(QString());
    txtChave->setText(QString());
    txtQuantInsumo->setText(QString());
    chkporconta->setValue(0);
    mModoAba = "N";
    cmdNovo1->setControlEnabled(false);
    foca(txtProcura5);
}

void FrmCadProdutoVenda::cmdSair1_Click()
{
    Unload();
}

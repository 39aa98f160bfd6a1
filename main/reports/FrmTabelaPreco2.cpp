/*
 * Lists products with their prices for ticking and prints the ticked ones in one of eight layouts.
 * The index of cbRel, the kind, decides which options show, which filters the listing adds, which
 * columns the report query reads and which report opens. cmdExibir_Click and cmdAdiciona_Click
 * fill lstPreco; cmdImprimir_Click then gets the ticked items through PreencheRecordset and, for
 * some kinds, packs several products side by side into one record with DuasPorRegistro or
 * QuatroPorRegistro. m_carregado holds the listing back until Form_Load has filled the combos.
 */
#include "main/reports/FrmTabelaPreco2.h"

#include "common/Globals.h"
#include "common/ImprimeRelatorio.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmMisc.h"
#include "main/reports/ApoioConsulta.h"
#include "main/reports/SelecaoItens.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"

#include <QGridLayout>
#include <QHBoxLayout>

using namespace SelecaoItens;

namespace {

// The zero-based position here is the kind tested all through the form. Inserting an entry shifts
// the later kinds, so kArquivos, the constants, the two kind tests and the limit in
// ArquivoRelatorio must change with it.
const char *const kTipos[] = {
    "Panfleto Promocional Grande - 1 por folha",
    "Panfleto Promocional Grande - 2 por folha",
    "Lista de preço Tamanho (3,5 x 10cm) 8 por folha",
    "Lista de preço 2 Por linha 40 por folha",
    "Lista de preço 1 por linha ( Preço Venda - Compra e Atacado)",
    "Produto Venda com Desconto - 1 por linha (Preço Compra, Venda e Preco com Desconto",
    "Lista de preço Tamanho (3,5 x 10cm) 8 por folha Produto e Valor GRANDE",
    "Lista de preço Tamanho (4,4 x 10cm) 4 coluna com 20 linhas",
};

// Same order as kTipos: kind 5, the discount list, opens RelPrecoProdDesconto.rpt.
const char *const kArquivos[] = {
    "RelPrecoPromocional1Folha.rpt",  "RelPrecoPromocional.rpt",         "RelPrecoProduto 35 mm x 100mm.rpt",
    "RelPrecoProduto2PorLinha.rpt",   "RelPrecoProdPrecos3.rpt",         "RelPrecoProdDesconto.rpt",
    "RelPrecoProdutroValorGrande.rpt", "RptEtqProdutoQT.rpt",
};

constexpr int kPromocional2 = 1;
constexpr int kDesconto = 5;
constexpr int kEtiquetaQT = 7;

const QString kCaptionTabela = QStringLiteral("Tabela de Preço Produto");
const QString kCaptionQT =
    QStringLiteral("Etiqueta - Imprime a quantidade de produto em estoque ou marcar Quantidade por Produto");
const QString kQuantidadeInvalida = QStringLiteral("A Quantidade por Produto deve ser um número inteiro.");

// Two-colour lines: the lists of kinds 3, 4 and 5.
bool zebrado(int tipo) { return tipo >= 3 && tipo <= 5; }
// Kinds whose rows go through DuasPorRegistro. Kind 3 is also in zebrado, so it can be both packed
// and striped.
bool duasPorRegistro(int tipo) { return tipo == 2 || tipo == 3 || tipo == 6; }

// kCampos and kOrigens pair up by position: the source column Produto fills PRODUTO1 in slot 1 and
// PRODUTO2 in slot 2. Both need six entries, the number copia and the record sizes count on.
const char *const kCampos[] = {"IDITEMPRODUTO", "PRODUTO", "VENDAATUAL", "PROMOCAOX", "GRUPO", "UNIDADE"};
const char *const kOrigens[] = {"idItemProduto", "Produto", "VendaAtual", "Promocaox", "Grupo", "unidade"};

// The packed table: six fields per slot, slot 1 first.
platform::report::ReportData tabela(int vagas)
{
    platform::report::ReportData d;
    // The slot is the outer loop, so the fields of one slot stay together: tabela(2) gives
    // IDITEMPRODUTO1 to UNIDADE1, then IDITEMPRODUTO2 to UNIDADE2. copia computes its positions
    // from this order.
    for (int n = 1; n <= vagas; ++n)
        for (const char *campo : kCampos)
            d.fields << QString::fromLatin1(campo) + QString::number(n);
    return d;
}

// Copies a selection row into slot n (1 = first) of the record.
void copia(const platform::report::ReportData &origem, const std::vector<vb::Variant> &linha,
           std::vector<vb::Variant> &registro, int slot)
{
    for (int i = 0; i < 6; ++i) {
        // A column the query didn't return gives a negative index and is treated as null instead
        // of failing.
        const int f = origem.fieldIndex(QString::fromLatin1(kOrigens[i]));
        vb::Variant v = f >= 0 ? linha.at(size_t(f)) : vb::Variant::null();
        // Texts other than the barcode and the name arrive empty instead of null.
        if (i >= 3 && v.isNull())
            v = vb::Variant(QString());
        // Slot 2, field 3 (PROMOCAOX) lands at (2 - 1) * 6 + 3 = 9. The record must already hold
        // six values for each slot.
        registro[size_t((slot - 1) * 6 + i)] = v;
    }
}

bool inteiro(const QString &texto)
{
    // Blanks around the number are accepted, but empty text fails, so the caller tests for an
    // empty box first. Decimals and values beyond int fail too.
    bool ok = false;
    texto.trimmed().toInt(&ok);
    return ok;
}

} // namespace

FrmTabelaPreco2::FrmTabelaPreco2(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
}

QString FrmTabelaPreco2::ArquivoRelatorio(int tipo)
{
    // With nothing selected the index is -1, which falls back to the first report.
    return QString::fromLatin1(kArquivos[qBound(0, tipo, 7)]);
}

void FrmTabelaPreco2::createControls()
{
    setCaption(kCaptionTabela);
    setTag(QStringLiteral("W10635H6540"));
    auto *grade = new QGridLayout(this);
    // l is the running grid row; the last widget of a row moves it on with l++, so a new widget
    // has to go before that one.
    int l = 0;
    grade->addWidget(new forms::Label(this, "Label1", QStringLiteral("Tipo de Impressão")), l, 0);
    grade->addWidget(cbRel.create(forms::ComboBox::DropdownList), l++, 1, 1, 3);
    grade->addWidget(new forms::Label(this, "Label2", QStringLiteral("Código do Produto")), l, 0);
    // Named as the filter's refusals say them.
    grade->addWidget(txtCodDe.createTagged(QStringLiteral("D(00Código do Produto inicial)")), l, 1);
    grade->addWidget(new forms::Label(this, "Label3", QStringLiteral("até")), l, 2);
    grade->addWidget(txtCodate.createTagged(QStringLiteral("D(00Código do Produto final)")), l++, 3);
    grade->addWidget(new forms::Label(this, "Label4", QStringLiteral("Procura por Grupo :")), l, 0);
    grade->addWidget(CboGrupo.create(forms::ComboBox::DropdownCombo), l++, 1, 1, 3);
    grade->addWidget(new forms::Label(this, "Label5", QStringLiteral("Tipo Classificação")), l, 0);
    grade->addWidget(cboClas1.create(forms::ComboBox::DropdownList), l, 1);
    grade->addWidget(chkAtivo.create(QStringLiteral("Produto Ativos")), l, 2);
    grade->addWidget(ApoioConsulta::botaoFigura(cmdExibir, QStringLiteral("Exibir")), l++, 3);
    grade->addWidget(chkTodos.create(QStringLiteral("Marcar Todos")), l, 0);
    grade->addWidget(chkZebrado.create(QStringLiteral("Imprimir linhas com 2 cores")), l, 1);
    chkZebrado->setControlVisible(false);
    grade->addWidget(lblQT.create(QStringLiteral("Quantidade por Produto")), l, 2);
    grade->addWidget(txtQT.create(), l++, 3);
    lblQT->setControlVisible(false);
    txtQT->setControlVisible(false);
    grade->addWidget(new forms::Label(this, "Label6", QStringLiteral("Adicionar Produto com o código de Barras")), l, 0);
    grade->addWidget(txtBarra.create(), l, 1);
    grade->addWidget(cmdAdiciona.create(QStringLiteral("Adiciona")), l, 2);
    grade->addWidget(cmdLimpar.create(QStringLiteral("Limpar Lista")), l++, 3);
    grade->addWidget(lstPreco.create(forms::ListBox::CheckStyle), l++, 0, 1, 4);
    lstPreco->setFontName(QStringLiteral("Courier New"));
    lstPreco->setFontSize(9.75);
    Botoes(grade, l, cmdImprimir, cmdSair);

    cbRel->onClick(this, &FrmTabelaPreco2::cbRel_Click);
    // Choosing a group lists its products at once, through the same handler as the Exibir button.
    CboGrupo->onClick(this, &FrmTabelaPreco2::cmdExibir_Click);
    cmdExibir->onClick(this, &FrmTabelaPreco2::cmdExibir_Click);
    chkTodos->onClick([this] { MarcaTodos(*lstPreco, chkTodos->Value() == 1); });
    cmdAdiciona->onClick(this, &FrmTabelaPreco2::cmdAdiciona_Click);
    cmdLimpar->onClick([this] { lstPreco->Clear(); });
    cmdImprimir->onClick(this, &FrmTabelaPreco2::cmdImprimir_Click);
    cmdSair->onClick([this] { Unload(); });
}

void FrmTabelaPreco2::Form_Load()
{
    // Filling the combos may fire their click handlers; while this is false, cmdExibir_Click
    // returns before it queries.
    m_carregado = false;
    for (const char *tipo : kTipos)
        cbRel->AddItem(QString::fromUtf8(tipo));
    cbRel->setListIndex(0);
    try {
        PreencheGrupos(*CboGrupo);
    } catch (const std::exception &e) {
        // A failure to read the groups is reported, yet the form still opens and can list without
        // a group filter.
        LmError::MostraErro(e, QString(), Caption() + "(Form_Load)");
    }
    PreencheClassificacao(*cboClas1);
    m_carregado = true;
    LmMisc::CentraForm(this);
}

void FrmTabelaPreco2::cbRel_Click()
{
    const int tipo = cbRel->ListIndex();
    // Rows listed for one kind may not suit another, as kinds 1 and 5 add conditions of their own,
    // so a change of kind starts from an empty list.
    lstPreco->Clear();
    CboGrupo->setListIndex(-1);
    chkZebrado->setValue(0);
    chkZebrado->setControlVisible(zebrado(tipo));
    lblQT->setControlVisible(tipo == kEtiquetaQT);
    txtQT->setControlVisible(tipo == kEtiquetaQT);
    setCaption(tipo == kEtiquetaQT ? kCaptionQT : kCaptionTabela);
    // Resetting CboGrupo above can run its click handler, which is the listing itself; clearing
    // again removes rows it may have added.
    lstPreco->Clear();
}

void FrmTabelaPreco2::cmdExibir_Click()
{
    // Same meaning by position as the ordens in PreencheRecordset: 0 name, 1 group then name, 2
    // barcode. Keep both in step so that the print follows the order on screen.
    static const char *const ordens[] = {" B.Descricao ", " C.Descricao,B.Descricao ", " T.Barra "};
    const QString ordem = ordens[qBound(0, cboClas1->ListIndex(), 2)];
    // An empty final code takes the initial one, so entering just 120 lists that single code.
    if (txtCodate->Text().trimmed().isEmpty())
        txtCodate->setText(txtCodDe->Text());
    if (!m_carregado)
        return;
    forms::Screen::setMousePointer(forms::vbHourglass);
    const int tipo = cbRel->ListIndex();
    try {
        const qint32 grupo = GrupoEscolhido(*CboGrupo);
        QString sql = QStringLiteral(
            "        Select T.idItemProduto,          B.Descricao ,          B.DESCRICAOIMP ,          T.VendaAtual, "
            "         (Select pp.Promocao From TipoPromocao pp Where pp.idTipoPromo = T.idTipoPromo)  Promocaox "
            "    from ProdutoEstoque T ,           Produto        B ,           ProdutoGrupo   C ");
        // Joining TipoPromocao keeps just the products that have a promotion type. For the other
        // kinds the subquery gives a null Promocaox and the product stays listed.
        if (tipo == kPromocional2)
            sql += QStringLiteral(",          TipoPromocao   D ");
        sql += QStringLiteral("   Where T.idProduto   = B.idProduto      And T.idProdGrupo = C.idProdGrupo ");
        if (tipo == kPromocional2)
            sql += QStringLiteral("     And D.idTipoPromo = T.idTipoPromo ");
        QVariantList valores;
        if (grupo > 0) {
            sql += QStringLiteral("     and T.idProdGrupo = ? ");
            valores << grupo;
        }
        // The range is added after the group, so question marks and values keep the same order. A
        // final code without an initial one filters nothing.
        if (!txtCodDe->Text().trimmed().isEmpty())
            FaixaCodigo(sql, valores, txtCodDe.get(), txtCodate.get());
        if (chkAtivo->Value() == 1)
            sql += QStringLiteral("     And T.ativo ='S' ");
        // A null discount price fails this comparison too, so such products are left out.
        if (tipo == kDesconto)
            sql += QStringLiteral("     And T.VendacDesconto >0 ");
        sql += " Order by " + ordem;
        // Cleared once the filters are built but before the query runs: an exception while
        // building them keeps the previous rows, while a failing query leaves the list empty.
        lstPreco->Clear();
        chkTodos->setValue(0);
        data::Recordset rs(gConexao, sql, valores);
        for (; !rs.EOF_(); rs.MoveNext()) {
            // The name meant for printing wins; when it is null or just blanks, the ordinary
            // description is shown.
            const QString impressa = rs("DESCRICAOIMP").isNull() ? QString() : rs("DESCRICAOIMP").text();
            const QString nome = impressa.trimmed().isEmpty() ? rs("Descricao").text() : impressa;
            lstPreco->AddItem(Linha(nome, rs("VendaAtual")) + " - " + rs("Promocaox").text(),
                              vb::CLng(rs("idItemProduto")));
        }
    } catch (const LmDAO::FiltroRecusado &e) {
        // This handler has to stay ahead of the general one, which shows the fixed ErroListagem
        // text and drops the exception's own message.
        LmError::MostraErro(e);
    } catch (const std::exception &) {
        forms::MsgBox(ErroListagem, forms::vbInformation);
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmTabelaPreco2::cmdAdiciona_Click()
{
    try {
        data::Recordset rs(gConexao,
                           QStringLiteral("        Select T.idItemProduto,          B.Descricao ,          T.VendaAtual, "
                                          "         (Select pp.Promocao From TipoPromocao pp Where pp.idTipoPromo = "
                                          "T.idTipoPromo)  Promocaox     from ProdutoEstoque T ,  "
                                          "         Produto        B ,           ProdutoGrupo   C  "
                                          "   Where T.idProduto   = B.idProduto      And T.idProdGrupo = C.idProdGrupo "
                                          "     And T.Barra = ?"),
                           {txtBarra->Text().trimmed()});
        // The product is appended without clearing, so a list can be built code by code, whatever
        // the filters above say. An unknown barcode adds nothing and shows no message; reading the
        // same one twice adds two rows.
        if (!rs.EOF_())
            lstPreco->AddItem(Linha(rs("Descricao").text(), rs("VendaAtual")) + " - " + rs("Promocaox").text(),
                              vb::CLng(rs("idItemProduto")));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(cmdAdiciona_Click)");
    }
    // Done after a failure as well, so the box is ready for the next barcode.
    txtBarra->setText(QString());
    if (txtBarra->Visible())
        txtBarra->SetFocus();
}

std::optional<platform::report::ReportData> FrmTabelaPreco2::PreencheRecordset()
{
    // Positions in the select list below: 1 barcode, 2 product, 3 group. The extra columns by kind
    // are appended after these, so they don't disturb the sort.
    static const char *const ordens[] = {" 2 ", " 3, 2 ", " 1 "};
    const int tipo = cbRel->ListIndex();
    // The barcode travels under the alias idItemProduto, and that is the value the packed records
    // show as IDITEMPRODUTO.
    QString sql = QStringLiteral(
        "Select T.Barra idItemProduto, B.Descricao Produto, C.descricao Grupo, T.VendaAtual, "
        "(Select Pro.Promocao From TipoPromocao PRO Where Pro.idTipoPromo = T.idTipoPromo) Promocaox, "
        "(Select u.Descricao From Unidade u Where u.idUnidade = T.idUnidade) unidade");
    if (tipo == 4)
        sql += QStringLiteral(", T.CUSTOBRUTO, T.VENDAATACADO");
    else if (tipo == kDesconto)
        sql += QStringLiteral(", T.CUSTOBRUTO, T.MargemVendaPorc, T.DescontoPorc, "
                              "( T.VendaAtual - T.VendacDesconto ) ValorDesconto, T.VendacDesconto, T.MargemVenda");
    else if (tipo == kEtiquetaQT)
        sql += QStringLiteral(", T.EstoqueAtual");
    // The join with CodRelaciona limits the rows to the items recorded for one user. The user's
    // value is not bound here; LeSelecao receives the ticked items together with this text.
    sql += QStringLiteral(" From ProdutoEstoque T, Produto B, ProdutoGrupo C, CodRelaciona R"
                          " Where T.idProduto = B.idProduto And T.idProdGrupo = C.idProdGrupo"
                          " And R.CodRela = T.idItemProduto And R.usuario = ? Order by") +
           ordens[qBound(0, cboClas1->ListIndex(), 2)];
    try {
        return LeSelecao(Marcados(*lstPreco), sql);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("PreencheRecordset"));
        forms::Screen::setMousePointer(forms::vbDefault);
        return std::nullopt;
    }
}

platform::report::ReportData FrmTabelaPreco2::DuasPorRegistro(const platform::report::ReportData &linhas)
{
    platform::report::ReportData d = tabela(2);
    // Takes rows in pairs: five rows make three records, and slot 2 of the last one stays null.
    // Columns outside the six in kOrigens are not carried over.
    for (size_t i = 0; i < linhas.rows.size(); i += 2) {
        std::vector<vb::Variant> registro(12, vb::Variant::null());
        copia(linhas, linhas.rows[i], registro, 1);
        if (i + 1 < linhas.rows.size())
            copia(linhas, linhas.rows[i + 1], registro, 2);
        d.rows.push_back(std::move(registro));
    }
    return d;
}

platform::report::ReportData FrmTabelaPreco2::QuatroPorRegistro(const platform::report::ReportData &linhas,
                                                                const QString &quantidade)
{
    platform::report::ReportData d = tabela(4);
    // The loop writes into the last record, so one must exist before it starts.
    d.rows.emplace_back(24, vb::Variant::null());
    int slot = 1;
    const int estoque = linhas.fieldIndex(QStringLiteral("EstoqueAtual"));
    // An empty box or 0 means one label for each unit in stock; another number applies to every
    // product alike.
    const bool fixa = !quantidade.isEmpty() && quantidade != "0";
    for (const auto &linha : linhas.rows) {
        // Stays 0 when the stock is null or its column is absent, and the product then gets no
        // label. Fractional stock rounds half to even: 2.5 gives 2 labels, 3.5 gives 4.
        qint64 etiquetas = 0;
        if (fixa)
            etiquetas = quantidade.trimmed().toLongLong();
        else if (estoque >= 0 && !linha.at(size_t(estoque)).isNull())
            etiquetas = qint64(vb::roundHalfEven(linha.at(size_t(estoque)).toDouble()));
        for (qint64 n = 0; n < etiquetas; ++n) {
            copia(linhas, linha, d.rows.back(), slot);
            // slot carries on from one product to the next. With 3 labels of one and 3 of another,
            // the first record holds three and one, and the second holds the remaining two in
            // slots 1 and 2.
            if (++slot > 4) {
                d.rows.emplace_back(24, vb::Variant::null());
                slot = 1;
            }
        }
    }
    return d;
}

void FrmTabelaPreco2::cmdImprimir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    const int tipo = cbRel->ListIndex();
    // The report query selects by user, so printing stops here when gUsuario is empty.
    if (gUsuario.isEmpty()) {
        forms::MsgBox(SemUsuario, forms::vbInformation);
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    // Read once and captured by value, so the text checked here is the text QuatroPorRegistro
    // later converts.
    const QString quantidade = txtQT->Text();
    if (tipo == kEtiquetaQT && !quantidade.isEmpty() && !inteiro(quantidade)) {
        forms::MsgBox(kQuantidadeInvalida, forms::vbInformation);
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    Relatorio::Pedido pedido;
    pedido.arquivo = ArquivoRelatorio(tipo);
    pedido.dados = [this, tipo, quantidade]() -> Relatorio::Dados {
        const auto linhas = PreencheRecordset();
        // Failures, empty results and kinds 0, 1, 4 and 5 pass through unpacked; 4 and 5 need
        // their extra columns, which packing would drop. The empty test matters because
        // QuatroPorRegistro would turn no rows into one blank record.
        if (!linhas || linhas->rows.empty() || (!duasPorRegistro(tipo) && tipo != kEtiquetaQT))
            return linhas;
        return duasPorRegistro(tipo) ? DuasPorRegistro(*linhas) : QuatroPorRegistro(*linhas, quantidade);
    };
    pedido.formulas = [this, tipo] {
        std::vector<Relatorio::Formula> f;
        // The kind is tested as well as the box, so the formula goes out just for layouts 3 to 5.
        if (zebrado(tipo) && chkZebrado->Value() == 1)
            f.push_back({QStringLiteral("{@Zebrado}"), Relatorio::Literal(QStringLiteral("S"))});
        return f;
    };
    pedido.rotuloErro = QStringLiteral("FrmTabelaPreco2(Imprimindo)");
    Relatorio::Imprime(pedido);
    forms::Screen::setMousePointer(forms::vbDefault);
}

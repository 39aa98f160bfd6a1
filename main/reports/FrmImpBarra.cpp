/*
 * Lets the user gather products in a list, tick some and print a price and barcode label for each
 * label row read, either on sheets of three by ten or as one print job per label. List rows carry
 * the item number as their data; printing passes the ticked rows to LeSelecao, whose result both
 * print routines walk. The kind chosen in cbRel picks the routine. m_gondola is a one-shot filter
 * that cbRel_Click sets and the next listing clears, and m_carregado blocks listings until
 * Form_Load has filled the combos. Type sizes travel from CliDono2 through the boxes of fraTamFone
 * to the printer.
 */
#include "main/reports/FrmImpBarra.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "common/vENDAS.h"
#include "main/lookup/JanelaPrincipal.h"
#include "main/reports/ApoioConsulta.h"
#include "main/reports/Codigo39.h"
#include "main/reports/SelecaoItens.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Printer.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace SelecaoItens;

namespace {

// Positions in cbRel, so they must follow the order of the AddItem calls in Form_Load.
constexpr int kPimaco6280 = 0;
constexpr int kMetrologic = 1;
constexpr int kPimaco6180 = 2;

// Default type sizes, used one by one wherever the settings table or a size box gives no usable
// value. The tooltips of the boxes repeat these numbers as text and must be changed with them.
constexpr int kPadraoProduto = 16;
constexpr int kPadraoBarra = 13;
constexpr int kPadraoValor = 23;

// The 0 before the decimals keeps a leading digit, so half a unit prints with a zero in front of
// its 50.
const QString kFormatoPrecoBarra = QStringLiteral("#,###,###,##0.00");

// Labels across, rows down and the pitches of both sheets, in twips.
constexpr int kColunas = 3;
// Three columns by ten rows make 30 labels a page.
constexpr int kLinhas = 10;
constexpr double kPassoColuna = 4000;
// At 1440 twips to the inch this is about 2.56 cm, so ten rows take 14500 twips, some 25.6 cm.
constexpr double kPassoLinha = 1450;

// Blanks around the number are accepted. Empty text, decimals and values too large for an int set
// ok to false and return 0, so callers must look at ok to tell a typed 0 from a bad entry.
int inteiro(const QString &texto, bool &ok)
{
    return texto.trimmed().toInt(&ok);
}

// The price text of both kinds: formatted and padded to 10; "0" for Null.
QString textoPreco(const vb::Variant &venda)
{
    // This case returns before the padding, so the text is one character long.
    if (venda.isNull())
        return QStringLiteral("0");
    // Padding never cuts: a price of 8 characters gets two blanks, one of 12 stays whole and
    // pushes the text after it to the right.
    return vb::Format(venda, kFormatoPrecoBarra).leftJustified(10, ' ');
}

// Reads a column by name and turns Null into an empty text, so callers need just one test for a
// missing value. An index outside the row makes at() throw, which ends in the handler of
// cmdPrint_Click.
QString campo(const platform::report::ReportData &d, const std::vector<vb::Variant> &linha, const QString &nome)
{
    const vb::Variant &v = linha.at(size_t(d.fieldIndex(nome)));
    return v.isNull() ? QString() : v.text();
}

} // namespace

FrmImpBarra::FrmImpBarra(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
}

void FrmImpBarra::createControls()
{
    setCaption(QStringLiteral("ETIQUETA"));
    setTag(QStringLiteral("W10605H7560"));
    auto *grade = new QGridLayout(this);
    // The current grid row. The last widget of a row advances it with l++, so a control added to a
    // row must come before that one.
    int l = 0;
    grade->addWidget(new forms::Label(this, "Label1", QStringLiteral("Tipo de Impressão")), l, 0);
    grade->addWidget(cbRel.create(forms::ComboBox::DropdownList), l++, 1, 1, 3);
    grade->addWidget(new forms::Label(this, "Label2", QStringLiteral("Grupo de Produto")), l++, 0);
    grade->addWidget(new forms::Label(this, "Label3", QStringLiteral("Procura por Grupo :")), l, 0);
    grade->addWidget(CboGrupo.create(forms::ComboBox::DropdownCombo), l++, 1, 1, 3);
    grade->addWidget(new forms::Label(this, "Label4", QStringLiteral("Código do Produto")), l, 0);
    // Named as the filter's refusals say them.
    grade->addWidget(txtCodDe.createTagged(QStringLiteral("D(00Código do Produto inicial)")), l, 1);
    grade->addWidget(new forms::Label(this, "Label5", QStringLiteral("até")), l, 2);
    grade->addWidget(txtCodate.createTagged(QStringLiteral("D(00Código do Produto final)")), l++, 3);
    grade->addWidget(new forms::Label(this, "Label6", QStringLiteral("Tipo Classificação")), l, 0);
    grade->addWidget(cboClas1.create(forms::ComboBox::DropdownList), l, 1);
    grade->addWidget(ApoioConsulta::botaoFigura(cmdExibir, QStringLiteral("Exibir")), l, 2);
    grade->addWidget(chkTodos.create(QStringLiteral("Marcar Todos")), l++, 3);
    grade->addWidget(new forms::Label(this, "Label7", QStringLiteral("Adicionar Produto com o código de Barras")), l, 0);
    grade->addWidget(txtBarra.create(), l, 1);
    grade->addWidget(cmdAdiciona.create(QStringLiteral("Adiciona")), l, 2);
    auto *nomes = new QVBoxLayout;
    nomes->addWidget(OptProdN.create(QStringLiteral("Nome do Produto Grande")));
    nomes->addWidget(optProdI.create(QStringLiteral("Nome do Produto Impressão")));
    // With this default, cmdAdiciona_Click reads DescricaoImp until the user picks the other
    // option.
    optProdI->setValue(true);
    grade->addLayout(nomes, l++, 3);
    grade->addWidget(lstPreco.create(forms::ListBox::CheckStyle), l++, 0, 1, 4);
    // A fixed-width face keeps texts padded with blanks in straight columns.
    lstPreco->setFontName(QStringLiteral("Courier New"));
    lstPreco->setFontSize(9.75);

    grade->addWidget(lblMargemSup.create(QStringLiteral("Margem Superior")), l, 0);
    grade->addWidget(txtMargemSup.create(), l, 1);
    // ImprimeFolha multiplies this by 100 twips: 7 gives 700, about 1.2 cm above the first row.
    txtMargemSup->setText(QStringLiteral("7"));
    grade->addWidget(chkCodBarra.create(QStringLiteral("Código Barra")), l, 2);
    chkCodBarra->setValue(1);
    // Hidden but ticked, so the value read by ImprimeFolha is 1 unless the user unticks it.
    // cbRel_Click shows the box when the 6280 sheet is picked.
    chkCodBarra->setControlVisible(false);
    grade->addWidget(cmdMudarTamanho.create(QStringLiteral("Mudar Tamanho Fonte")), l++, 3);
    cmdMudarTamanho->setControlVisible(false);
    grade->addWidget(lblMsg.create(), l++, 0, 1, 4);
    lblMsg->setForeColor(0xFF0000);

    fraTamFone.create(QStringLiteral("Tamanho Fonte da Etiqueta"));
    auto *painel = new QGridLayout(fraTamFone);
    // Builds one line of the size panel: caption, entry box and a sample text that starts at the
    // given size. The later change handlers resize the sample as the entry is edited.
    const auto tamanho = [&](int linha, const char *nome, const QString &rotulo, forms::Ref<forms::TextBox> &caixa,
                             const QString &dica, forms::Ref<forms::Label> &previa, const QString &exemplo, double pontos) {
        painel->addWidget(new forms::Label(this, nome, rotulo), linha, 0);
        painel->addWidget(caixa.create(), linha, 1);
        caixa->setAlignment(Qt::AlignRight);
        caixa->setToolTipText(dica);
        painel->addWidget(previa.create(exemplo), linha, 2);
        previa->setFontBold(true);
        previa->setFontSize(pontos);
    };
    tamanho(0, "Label8", QStringLiteral("Produto"), txtEtqProd, QStringLiteral("Padrão 16"), lblProduto,
            QStringLiteral("Nome do Produto"), 13.5);
    lblProduto->setFontName(QStringLiteral("Times New Roman"));
    tamanho(1, "Label9", QStringLiteral("Cód. Barra"), txtEtqBarra, QStringLiteral("Padrão 13"), lblBarra,
            QStringLiteral("Cód. Barra: 7825798257523"), 12);
    tamanho(2, "Label10", QStringLiteral("Valor"), txtEtqValor, QStringLiteral("Padrão 23"), lblValor,
            QStringLiteral("R$ 16,52"), 24);
    painel->addWidget(cmdSalvar.create(QStringLiteral("Salvar")), 3, 1);
    painel->addWidget(cmdEscolheImp.create(QStringLiteral("Escolhe Impressora Padrão")), 3, 2);
    // Stays hidden until cmdMudarTamanho_Click opens it; saving or picking the 6280 sheet hides it
    // again.
    fraTamFone->setControlVisible(false);
    grade->addWidget(fraTamFone, l++, 0, 1, 4);

    Botoes(grade, l, cmdPrint, cmdSair);

    // Handlers are attached after the widgets exist and have their starting values, so none of
    // them runs while the form is half built.
    cbRel->onClick(this, &FrmImpBarra::cbRel_Click);
    // Picking a group lists at once, through the same handler as the button.
    CboGrupo->onClick(this, &FrmImpBarra::cmdExibir_Click);
    cmdExibir->onClick(this, &FrmImpBarra::cmdExibir_Click);
    chkTodos->onClick(this, &FrmImpBarra::chkTodos_Click);
    cmdAdiciona->onClick(this, &FrmImpBarra::cmdAdiciona_Click);
    // Return does the work of the button, so a barcode reader that ends its code with Return adds
    // the product without a click.
    txtBarra->onKeyPress([this](int &KeyAscii) {
        if (KeyAscii == forms::vbKeyReturn)
            cmdAdiciona_Click();
    });
    txtEtqProd->onChange([this] { tamanhoPrevia(*txtEtqProd, *lblProduto); });
    txtEtqBarra->onChange([this] { tamanhoPrevia(*txtEtqBarra, *lblBarra); });
    txtEtqValor->onChange([this] { tamanhoPrevia(*txtEtqValor, *lblValor); });
    cmdMudarTamanho->onClick(this, &FrmImpBarra::cmdMudarTamanho_Click);
    cmdSalvar->onClick(this, &FrmImpBarra::cmdSalvar_Click);
    cmdEscolheImp->onClick(this, &FrmImpBarra::cmdEscolheImp_Click);
    cmdPrint->onClick(this, &FrmImpBarra::cmdPrint_Click);
    cmdSair->onClick([this] { Unload(); });
}

void FrmImpBarra::Form_Load()
{
    cbRel->AddItem(QStringLiteral("Etiqueta Código Barra  - Pimaco Modelo 6280"));
    cbRel->AddItem(QStringLiteral("Etiqueta Meetle Metrologic - 11cm x 3 cm - (Cod.Barra,Produto,Preço,Unidade)"));
    cbRel->AddItem(QStringLiteral("Etiqueta Código Barra  - Pimaco Modelo 6180"));
    // CboGrupo shares the listing handler, so filling it could start a listing. While this is
    // false, cmdExibir_Click returns before it touches the database.
    m_carregado = false;
    try {
        PreencheGrupos(*CboGrupo);
        PreencheClassificacao(*cboClas1);
        m_carregado = true;
        CarregaTamanhoFonte();
    } catch (const std::exception &e) {
        // Set on failure too, otherwise one failed load would block listing for as long as the
        // form is open.
        m_carregado = true;
        LmError::MostraErro(e, QString(), Caption() + "(Form_Load)");
    }
    // Selected after m_carregado is true, because choosing the Metrologic kind can lead
    // cbRel_Click to a listing that the guard would drop. m_tipoRel has to be set before the form
    // loads to have an effect here.
    cbRel->setListIndex(m_tipoRel);
    LmMisc::CentraForm(this);
}

void FrmImpBarra::cbRel_Click()
{
    // Starts from no filter at each change of kind, so a mark filter left pending by an earlier
    // choice is not carried over.
    m_gondola = QStringLiteral("N");
    const int tipo = cbRel->ListIndex();
    if (tipo == kMetrologic) {
        lblMsg->setCaption(QStringLiteral("Impressora Padrão Meetle Metrologic - Propriedade Impressora Configuração 4 x 6 "));
        try {
            // Only the value S turns shelf labels on. The list is then filled at once with the
            // marked items; otherwise it stays as it is.
            if (vENDAS::LeFlagCliDono2(QStringLiteral("ParEtiqGondola")) == "S") {
                // Must come before the call, since cmdExibir_Click reads this value while building
                // its query and then clears it.
                m_gondola = QStringLiteral("S");
                cmdExibir_Click();
            }
        } catch (const std::exception &e) {
            LmError::MostraErro(e, QString(), Caption() + "(cbRel_Click)");
        }
        // Outside the try, so the size button appears even when reading the flag failed.
        cmdMudarTamanho->setControlVisible(true);
    } else if (tipo == kPimaco6280) {
        chkCodBarra->setControlVisible(true);
        fraTamFone->setControlVisible(false);
        lblMsg->setCaption(QString());
    }
    // The top margin is used by ImprimeFolha alone, so its controls show just for the two sheet
    // kinds.
    const bool folha = tipo == kPimaco6280 || tipo == kPimaco6180;
    txtMargemSup->setControlVisible(folha);
    lblMargemSup->setControlVisible(folha);
}

void FrmImpBarra::cmdExibir_Click()
{
    // Indexed by the position in cboClas1. With nothing selected the index is -1, which qBound
    // lifts to 0, so the list is ordered by description.
    static const char *const ordens[] = {" B.Descricao ", " C.Descricao,B.Descricao ", " T.idItemProduto "};
    const QString ordem = ordens[qBound(0, cboClas1->ListIndex(), 2)];
    // An empty end takes the start code: 15 with no end becomes 15 to 15. This happens before the
    // load guard and stays visible in the box.
    if (txtCodate->Text().trimmed().isEmpty())
        txtCodate->setText(txtCodDe->Text());
    if (!m_carregado)
        return;
    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        const qint32 grupo = GrupoEscolhido(*CboGrupo);
        QString sql = QStringLiteral("        Select T.idItemProduto,          B.Descricao ,          T.VendaAtual, "
                                     "         ' '  Promocaox     from ProdutoEstoque T ,           Produto        B ,  "
                                     "         ProdutoGrupo   C        Where T.idProduto   = B.idProduto "
                                     "     And T.idProdGrupo = C.idProdGrupo ");
        // Values are bound by position, so each one must be added in the same order as its
        // question mark enters the text: the group first, then the code range.
        QVariantList valores;
        if (grupo > 0) {
            sql += QStringLiteral("     and T.idProdGrupo = ?");
            valores << grupo;
        }
        // The range filter applies only when a start code is given; an end code alone does not
        // limit the list. FaixaCodigo extends both the text and the values.
        if (!txtCodDe->Text().isEmpty())
            FaixaCodigo(sql, valores, txtCodDe.get(), txtCodate.get());
        if (m_gondola == "S")
            sql += QStringLiteral("     and T.EtiqGondola ='S'");
        sql += " Order by " + ordem;
        // Used up here, so a later click on Exibir lists without the mark filter. The handlers
        // below clear it as well, so a failed listing does not leave it behind.
        m_gondola.clear();
        // Cleared after the filters are built: an exception raised while building them keeps the
        // old list, while a failing query leaves it empty.
        lstPreco->Clear();
        data::Recordset rs(gConexao, sql, valores);
        // The item number goes in as item data, apart from the text, so the row can be traced back
        // to its product when printing.
        for (; !rs.EOF_(); rs.MoveNext())
            lstPreco->AddItem(Linha(rs("Descricao").text(), rs("VendaAtual")), vb::CLng(rs("idItemProduto")));
    } catch (const LmDAO::FiltroRecusado &e) {
        // Caught apart from other exceptions so that the user sees the refusal's own message
        // instead of the fixed listing text.
        m_gondola.clear();
        LmError::MostraErro(e);
    } catch (const std::exception &) {
        m_gondola.clear();
        forms::MsgBox(ErroListagem, forms::vbInformation);
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmImpBarra::cmdAdiciona_Click()
{
    try {
        // The option chosen picks the column under one alias, so the rest of the method does not
        // need to know which name it got.
        const QString nome = OptProdN->Value() ? QStringLiteral("         B.Descricao Descricao , ")
                                               : QStringLiteral("         B.DescricaoImp Descricao , ");
        // The promotion comes from a subquery rather than a join, so an item without one is still
        // found, with Null in that column.
        data::Recordset rs(gConexao,
                           "        Select T.idItemProduto, " + nome +
                               "         T.VendaAtual, "
                               "         (Select pp.Promocao From TipoPromocao pp Where pp.idTipoPromo = T.idTipoPromo)"
                               "  Promocaox     from ProdutoEstoque T ,           Produto        B ,  "
                               "         ProdutoGrupo   C        Where T.idProduto   = B.idProduto "
                               "     And T.idProdGrupo = C.idProdGrupo      And T.Barra = ?",
                           {txtBarra->Text().trimmed()});
        // Takes just the first match and appends it to the current list. An unknown barcode adds
        // nothing and shows no message.
        if (!rs.EOF_())
            lstPreco->AddItem(Linha(rs("Descricao").text(), rs("VendaAtual")) + " - " + rs("Promocaox").text(),
                              vb::CLng(rs("idItemProduto")));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(cmdAdiciona_Click)");
    }
    // Emptied and focused again after failures too, so codes can be entered one after another.
    txtBarra->setText(QString());
    if (txtBarra->Visible())
        txtBarra->SetFocus();
}

void FrmImpBarra::chkTodos_Click()
{
    // Value 1 is ticked; any other value takes the marks off.
    MarcaTodos(*lstPreco, chkTodos->Value() == 1);
}

// ---- type sizes of the Metrologic label -------------------------------------------------------

void FrmImpBarra::CarregaTamanhoFonte()
{
    data::Recordset rs(gConexao, QStringLiteral(" Select EtqProd, EtqBarra, EtqValor  From CliDono2"));
    // The end-of-data test comes first, so no column is read without a row. Each column falls back
    // on its own: a Null EtqBarra gives 13 while the other two keep their stored sizes.
    const auto valor = [&](const char *coluna, int padrao) {
        return rs.EOF_() || rs(coluna).isNull() ? QString::number(padrao) : rs(coluna).text();
    };
    txtEtqProd->setText(valor("EtqProd", kPadraoProduto));
    txtEtqBarra->setText(valor("EtqBarra", kPadraoBarra));
    txtEtqValor->setText(valor("EtqValor", kPadraoValor));
}

void FrmImpBarra::tamanhoPrevia(forms::TextBox &caixa, forms::Label &previa)
{
    // Text that is empty or half typed is skipped, because converting it would fail; the sample
    // then keeps its last size.
    if (vb::IsNumeric(vb::Variant(caixa.Text())))
        previa.setFontSize(vb::CDbl(vb::Variant(caixa.Text())));
}

void FrmImpBarra::cmdMudarTamanho_Click()
{
    try {
        // Reads the stored sizes again, so edits that were not saved are dropped each time the
        // panel opens. If reading fails the panel still opens with the texts it had.
        CarregaTamanhoFonte();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(cmdMudarTamanho_Click)");
    }
    fraTamFone->setControlVisible(true);
}

int FrmImpBarra::tamanho(forms::TextBox &caixa, int padrao)
{
    // Only an empty box is rewritten. Empty gives 16 for the product and shows 16, while a word
    // also gives 16 but stays in the box.
    if (caixa.Text().isEmpty())
        caixa.setText(QString::number(padrao));
    bool ok = false;
    const int n = inteiro(caixa.Text(), ok);
    return ok ? n : padrao;
}

void FrmImpBarra::cmdSalvar_Click()
{
    fraTamFone->setControlVisible(false);
    // A box without a whole number saves its default.
    const auto normaliza = [](forms::TextBox &caixa, int padrao) {
        bool ok = false;
        inteiro(caixa.Text(), ok);
        if (!ok)
            caixa.setText(QString::number(padrao));
        // Parsed again because the line above may have replaced the text.
        return caixa.Text().trimmed().toInt();
    };
    const int produto = normaliza(*txtEtqProd, kPadraoProduto);
    const int barra = normaliza(*txtEtqBarra, kPadraoBarra);
    const int valor = normaliza(*txtEtqValor, kPadraoValor);
    try {
        // The three values are ints by now, so joining them into the statement cannot bring in
        // other text. There is no Where, so the sizes go to every row of CliDono2.
        gConexao.Execute("Update CliDono2 Set EtqProd  = " + QString::number(produto) +
                         ",              EtqBarra = " + QString::number(barra) +
                         ",              EtqValor = " + QString::number(valor));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(cmdSalvar_Click)");
    }
}

void FrmImpBarra::cmdEscolheImp_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    auto &impressora = forms::Printer();
    // Goes back to the system's default printer before the dialog opens.
    impressora.selectDevice(impressora.backend().defaultPrinter());
    janelaPrincipal().mostraDialogoImpressora();
    forms::Screen::setMousePointer(forms::vbDefault);
}

// ---- printing ----------------------------------------------------------------------------------

bool FrmImpBarra::PreencheRecordset(platform::report::ReportData &etiquetas)
{
    // Column positions in the query below: 2 is the product name, 3 the group, 1 the item number.
    // Moving a selected column changes the sort. The entries match the order used by
    // cmdExibir_Click, so labels come out sorted like the list.
    static const char *const ordens[] = {" 2 ", " 3,2 ", " 1 "};
    try {
        // The ticked numbers reach the query through CodRelaciona, limited to one user by the
        // single placeholder, whose value is left to LeSelecao.
        etiquetas = LeSelecao(Marcados(*lstPreco),
                              QStringLiteral("        Select T.idItemProduto,          B.Descricao Produto , "
                                             "         C.descricao Grupo ,          T.VendaAtual, "
                                             "         (Select u.Descricao From Unidade u Where u.idUnidade = "
                                             "T.idUnidade) as unidade,         t.Barra"
                                             "    from ProdutoEstoque T ,           Produto        B ,  "
                                             "         ProdutoGrupo   C ,           CodRelaciona   R  "
                                             "   Where T.idProduto   = B.idProduto "
                                             "     And T.idProdGrupo = C.idProdGrupo "
                                             "     And R.CodRela     = T.idItemProduto      And R.usuario     = ?"
                                             " Order by ") +
                                  ordens[qBound(0, cboClas1->ListIndex(), 2)]);
        return true;
    } catch (const std::exception &e) {
        // Reported here, so a caller that gets false has only to stop.
        LmError::MostraErro(e, QString(), QStringLiteral("PreencheRecordset"));
        forms::Screen::setMousePointer(forms::vbDefault);
        return false;
    }
}

bool FrmImpBarra::leEtiquetas(platform::report::ReportData &etiquetas)
{
    // The selection rows are kept per user, so without a user name the query could not tell whose
    // they are.
    if (gUsuario.isEmpty()) {
        forms::MsgBox(SemUsuario, forms::vbInformation);
        forms::Screen::setMousePointer(forms::vbDefault);
        return false;
    }
    if (!PreencheRecordset(etiquetas))
        return false;
    // Happens when nothing is ticked, or when the joins find no product or group for the ticked
    // items.
    if (etiquetas.rows.empty()) {
        forms::MsgBox(QStringLiteral("Não existem dados para visualização do relatório."), forms::vbInformation);
        forms::Screen::setMousePointer(forms::vbDefault);
        return false;
    }
    return true;
}

void FrmImpBarra::cmdPrint_Click()
{
    platform::report::ReportData etiquetas;
    const bool metrologic = cbRel->ListIndex() == kMetrologic;
    if (!metrologic)
        forms::Screen::setMousePointer(forms::vbHourglass);
    // Each false path has already shown its message and restored the pointer.
    if (!leEtiquetas(etiquetas))
        return;
    try {
        if (metrologic)
            ImprimeEtiquetaMetrologic(etiquetas);
        else
            ImprimeFolha(etiquetas);
    } catch (const std::exception &e) {
        // Discards the document begun before the failure, so its part does not come out with the
        // next print. Documents already ended are not recalled.
        forms::Printer().KillDoc();
        LmError::MostraErro(e, QString(), Caption() + "(Imprimindo)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmImpBarra::ImprimeFolha(const platform::report::ReportData &etiquetas)
{
    const bool modelo6180 = cbRel->ListIndex() == kPimaco6180;
    bool ok = false;
    // Negative or unreadable margins count as 0: 7 gives a top of 700 twips, -3 and a word both
    // give 0.
    const int margem = std::max(0, inteiro(txtMargemSup->Text(), ok));
    const double topo = 100.0 * (ok ? margem : 0);
    const double recuoTexto = modelo6180 ? 100 : 200;
    const double tamanhoProduto = modelo6180 ? 8 : 9;
    const double tamanhoPreco = modelo6180 ? 8 : 10;
    const bool barras = chkCodBarra->Value() == 1;
    auto &impressora = forms::Printer();

    // Column and row count from 1 and carry over from label to label; topoLinha moves with the
    // row, so the two must change together.
    int coluna = 1;
    int linha = 1;
    double topoLinha = topo;
    bool paginaAberta = false;
    for (const auto &r : etiquetas.rows) {
        const QString unidade = campo(etiquetas, r, "unidade");
        QString barra = campo(etiquetas, r, "Barra");
        // An item without a barcode still gets a label, with eight zeros as its code.
        if (barra.isEmpty())
            barra = QStringLiteral("00000000");
        // Exactly 30 characters: longer names are cut, shorter ones filled with blanks.
        const QString produto = campo(etiquetas, r, "Produto").left(30).leftJustified(30, ' ');
        const QString preco = textoPreco(r.at(size_t(etiquetas.fieldIndex("VendaAtual"))));
        // Columns start at 0, 4000 and 8000 twips.
        const double esquerda = 4000.0 * (coluna - 1);
        paginaAberta = true;

        impressora.setFontSize(tamanhoProduto);
        impressora.setCurrentX(recuoTexto + esquerda);
        impressora.setCurrentY(topoLinha + 100);
        impressora.Print(produto);
        Codigo39::DesenhaCodigo39(barra, 200 + esquerda, topoLinha + 350, barras);
        impressora.setFontSize(tamanhoPreco);
        impressora.setCurrentX(recuoTexto + esquerda);
        impressora.setCurrentY(topoLinha + 750);
        impressora.Print(barra + "  R$ " + preco + "   " + (unidade.isEmpty() ? QStringLiteral("UN") : unidade));

        // Fills across, then down: after the third label the fourth goes to column 1, one pitch
        // lower.
        if (++coluna <= kColunas)
            continue;
        coluna = 1;
        topoLinha += kPassoLinha;
        if (++linha <= kLinhas)
            continue;
        // Reached after 30 labels. The full page is sent as a document of its own and the
        // positions start again, so 31 labels give two documents.
        impressora.EndDoc();
        paginaAberta = false;
        linha = 1;
        topoLinha = topo;
    }
    // Sends the last, partly filled page. After exactly 30 labels the loop has closed it already,
    // and no empty sheet follows.
    if (paginaAberta)
        impressora.EndDoc();
}

void FrmImpBarra::ImprimeEtiquetaMetrologic(const platform::report::ReportData &etiquetas)
{
    auto &impressora = forms::Printer();
    impressora.setFontName(QStringLiteral("Arial"));
    impressora.setFontBold(true);
    impressora.setFontSize(16);
    for (const auto &r : etiquetas.rows) {
        const QString produto = campo(etiquetas, r, "Produto").left(30).trimmed();
        const QString barra = campo(etiquetas, r, "Barra");
        const QString preco = textoPreco(r.at(size_t(etiquetas.fieldIndex("VendaAtual"))));
        const QString unidade = campo(etiquetas, r, "unidade").left(2).leftJustified(2, ' ');
        // An empty size box is filled with its default on the first label, so the following ones
        // read the same number.
        const int tamProduto = tamanho(*txtEtqProd, kPadraoProduto);
        const int tamBarra = tamanho(*txtEtqBarra, kPadraoBarra);
        const int tamValor = tamanho(*txtEtqValor, kPadraoValor);
        // The empty line in small type leaves a narrow gap at the top of the label.
        impressora.setFontSize(6);
        impressora.Print(QString());
        impressora.setFontSize(tamProduto);
        impressora.Print(produto);
        impressora.setFontSize(tamBarra);
        impressora.Print("Cod Barra :" + barra);
        impressora.setFontSize(tamValor);
        impressora.Print("Valor R$ " + preco + "     " + unidade);
        // Ends the job for each label, so every label starts at the top of its own page.
        impressora.EndDoc();
    }
    impressora.Print(QStringLiteral("  "));
    impressora.EndDoc();
    // Comes after the last job, so an exception while printing skips it and the shelf marks remain
    // for another try.
    LimpaEtiquetaGondola();
    forms::MsgBox(QStringLiteral("Aguarde a Impressão "), forms::vbInformation, QStringLiteral("Etiqueta"));
}

void FrmImpBarra::LimpaEtiquetaGondola()
{
    if (vENDAS::LeFlagCliDono2(QStringLiteral("ParEtiqGondola")) == "N")
        return;
    gConexao.Execute(QStringLiteral("Update ProdutoEstoque set EtiqGondola = 'N' where EtiqGondola = 'S'"));
}

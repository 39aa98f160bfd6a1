/*
 * Shows the menus in a grid and lets the rights of one profile on them be seen and marked. Column
 * 1 holds the menu id, column 3 the access mark and column 4 the change mark; the marks exist only
 * as cell pictures, so the grid itself is the state being edited. Form_Load builds the rows from
 * the menu list with all marks red, choosing a profile loads its marks from CadAcessMenu, and
 * clicks or the buttons then change them. An id ending in "00" is a main menu, and the ids sharing
 * its first two digits are its branch. Outside edit mode the first activation loads the user's own
 * profile.
 */
#include "main/access/FrmAcessibilidade.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/access/LmAcesso.h"
#include "main/access/MenuPrincipal.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QString kRotulo = QStringLiteral("FrmAcessibilidade");
// Only the first half of the message: recusaConsulta appends the text of OndeDarAcessos after the
// blank line.
const QString kSoConsulta = QStringLiteral("A Acessibilidade do Usuário está aberta só para consulta: nada é "
                                           "alterado, gravado ou excluído nela.\r\n\r\n");

// The marks: 26 by 16 pixels, a yellow main-menu marker, a green and a red mark.
QPixmap figura(const QColor &cor, bool redonda)
{
    QPixmap p(26, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(cor);
    pintor.setPen(cor.darker(150));
    if (redonda)
        pintor.drawEllipse(QRect(7, 2, 12, 12));
    else
        pintor.drawRect(QRect(3, 3, 19, 10));
    return p;
}

} // namespace

// Widgets and layouts are given to the form or to a layout inside it, so Qt deletes them with the
// form and nothing here is freed by hand. The handlers are connected last, when the controls they
// use exist.
void FrmAcessibilidade::createControls()
{
    setTag(QStringLiteral("W7695H4440"));
    auto *coluna = new QVBoxLayout(this);

    // These three images are never shown. They hold the pictures that marca copies into the cells
    // and that verde and vermelho compare with, so a mark must come from here to be recognised
    // later.
    ImRotulo.create();
    ImRotulo->setPicture(forms::Picture(figura(QColor(255, 215, 0), false)));
    ImVerde.create();
    ImVerde->setPicture(forms::Picture(figura(QColor(0, 160, 0), true)));
    ImVermelho.create();
    ImVermelho->setPicture(forms::Picture(figura(QColor(210, 0, 0), true)));
    for (forms::Image *imagem : {ImRotulo.get(), ImVerde.get(), ImVermelho.get()})
        imagem->setControlVisible(false);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new forms::Label(this, "Label1", QStringLiteral("Perfil:")));
    CbUsuarios.create(forms::ComboBox::DropdownList);
    topo->addWidget(CbUsuarios, 1);
    BuAtualizaLista.createTagged(QStringLiteral("E(0)"), QStringLiteral("E&xibir"));
    topo->addWidget(BuAtualizaLista);
    CbMenu.create(forms::ComboBox::DropdownList);
    topo->addWidget(CbMenu, 1);
    coluna->addLayout(topo);

    auto *meio = new QHBoxLayout;
    coluna->addLayout(meio, 1);
    PnImpr.create();
    PnImpr->setFrameShape(QFrame::Panel);
    auto *impressao = new QVBoxLayout(PnImpr);
    auto *titulo = new forms::Label(this, "Label2", QStringLiteral("Impressão de acessibilidade por perfil"));
    titulo->setFontBold(true);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setBackColor(0x8000000D);   // the system's highlight colours
    titulo->setForeColor(0x8000000E);
    impressao->addWidget(titulo);
    impressao->addWidget(new forms::Label(this, "Label3", QStringLiteral("Perfil")));
    LsImpUsu.create(forms::ListBox::CheckStyle);
    impressao->addWidget(LsImpUsu, 1);
    ChTodosUsu.create(QStringLiteral("Selecionar todos os perfis"));
    impressao->addWidget(ChTodosUsu);
    auto *botoesImpressao = new QHBoxLayout;
    BuImp.createTagged(QStringLiteral("E(0)"), QStringLiteral("&Imprimir"));
    BuInter.createTagged(QStringLiteral("E(0)"), QStringLiteral("&Interromper"));
    BuExit.createTagged(QStringLiteral("E(0)"), QStringLiteral("&Cancelar"));
    botoesImpressao->addWidget(BuImp);
    botoesImpressao->addWidget(BuInter);
    botoesImpressao->addWidget(BuExit);
    impressao->addLayout(botoesImpressao);
    // A hidden widget takes no room in a Qt layout, so the grid has the full width until this
    // panel is shown.
    PnImpr->setControlVisible(false);
    meio->addWidget(PnImpr);

    GbGrid.create();
    GbGrid->setCursor(Qt::PointingHandCursor);
    meio->addWidget(GbGrid, 1);

    PnLegenda.create();
    PnLegenda->setFrameShape(QFrame::Panel);
    auto *legenda = new QGridLayout(PnLegenda);
    auto *tituloLegenda = new forms::Label(this, "Label4", QStringLiteral(" Legenda:"));
    // The colour is written blue, green, red: 80 is the blue part, and green and red are 00.
    tituloLegenda->setBackColor(0x800000);   // dark blue
    tituloLegenda->setForeColor(0xFFFFFF);
    tituloLegenda->setAutoFillBackground(true);
    legenda->addWidget(tituloLegenda, 0, 0, 1, 2);
    const struct {
        forms::Image *imagem;
        const char *texto;
    } marcas[] = {{ImRotulo, "Menu Principal"}, {ImVerde, "Acesso Permitido"}, {ImVermelho, "Acesso Negado"}};
    // The row number also names the controls: rows 1 to 3 give Image1 to Image3 and, with 4 added,
    // Label5 to Label7, which fit between Label4 above and Label8 below.
    int linha = 1;
    for (const auto &m : marcas) {
        auto *figuraLegenda = new forms::Image(this, "Image" + QString::number(linha));
        // The legend takes its pictures from the hidden images, so it cannot differ from the marks
        // in the grid.
        figuraLegenda->setPicture(m.imagem->Picture());
        legenda->addWidget(figuraLegenda, linha, 0);
        legenda->addWidget(new forms::Label(this, "Label" + QString::number(linha + 4), QString::fromUtf8(m.texto)), linha,
                           1);
        ++linha;
    }
    auto *acesso = new forms::Label(this, "Label8", QStringLiteral("Acesso:"));
    acesso->setFontBold(true);
    legenda->addWidget(acesso, 4, 0);
    legenda->addWidget(new forms::Label(this, "Label9", QStringLiteral("Habilita Tela")), 4, 1);
    auto *altera = new forms::Label(this, "Label10", QStringLiteral("Altera:"));
    altera->setFontBold(true);
    legenda->addWidget(altera, 5, 0);
    legenda->addWidget(new forms::Label(this, "Label11", QStringLiteral("Permite Salvar e  Excluir Informações")), 5, 1);
    BuFecharPnLegenda.createTagged(QStringLiteral("E(0)"), QStringLiteral("Ok"));
    legenda->addWidget(BuFecharPnLegenda, 6, 1);
    PnLegenda->setControlVisible(false);
    meio->addWidget(PnLegenda);

    auto *botoes = new QGridLayout;
    BuTudoVerde.createTagged(QStringLiteral("E(0)"), QStringLiteral("&Acessar Tudo"));
    BuTudoVermelho.createTagged(QStringLiteral("E(0)"), QStringLiteral("&Bloquear Tudo"));
    BuMudaSelecao.createTagged(QStringLiteral("E(0)"), QStringLiteral("&Modificar Seleção"));
    BuAlteraTudo.createTagged(QStringLiteral("E(0)"), QStringLiteral("A&lterar Tudo"));
    BuPnLegenda.createTagged(QStringLiteral("E(0)"), QStringLiteral("&Legenda"));
    BuSalvar.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Salvar"));
    BuExcluir.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Excluir"));
    BuImprimir.createTagged(QStringLiteral("E(0)"), QStringLiteral("&Imprimir"));
    BuImprimir->setToolTipText(QStringLiteral("Imprimir acesso"));
    BuFechar.createTagged(QStringLiteral("E(0)"), QStringLiteral("&Fechar"));
    botoes->addWidget(BuTudoVerde, 0, 0);
    botoes->addWidget(BuTudoVermelho, 0, 1);
    botoes->addWidget(BuMudaSelecao, 0, 2);
    botoes->addWidget(BuAlteraTudo, 0, 3);
    botoes->addWidget(BuPnLegenda, 1, 0);
    botoes->addWidget(BuSalvar, 1, 1);
    botoes->addWidget(BuExcluir, 1, 2);
    botoes->addWidget(BuImprimir, 1, 3);
    botoes->addWidget(BuFechar, 1, 4);
    coluna->addLayout(botoes);

    CbUsuarios->onClick(this, &FrmAcessibilidade::CbUsuarios_Click);
    CbUsuarios->onKeyPress(this, &FrmAcessibilidade::CbUsuarios_KeyPress);
    CbMenu->onClick(this, &FrmAcessibilidade::CbMenu_Click);
    GbGrid->onClick(this, &FrmAcessibilidade::DestacaLinha);
    GbGrid->onDblClick(this, &FrmAcessibilidade::GbGrid_DblClick);
    GbGrid->onMouseDown([this](int Button, int Shift, double X, double Y) { GbGrid_MouseDown(Button, Shift, X, Y); });
    BuAtualizaLista->onClick(this, &FrmAcessibilidade::BuAtualizaLista_Click);
    BuPnLegenda->onClick(this, &FrmAcessibilidade::BuPnLegenda_Click);
    BuFecharPnLegenda->onClick([this] { PnLegenda->setControlVisible(false); });
    BuTudoVerde->onClick(this, &FrmAcessibilidade::BuTudoVerde_Click);
    BuTudoVermelho->onClick(this, &FrmAcessibilidade::BuTudoVermelho_Click);
    BuAlteraTudo->onClick(this, &FrmAcessibilidade::BuAlteraTudo_Click);
    BuMudaSelecao->onClick(this, &FrmAcessibilidade::BuMudaSelecao_Click);
    BuSalvar->onClick(this, &FrmAcessibilidade::BuSalvar_Click);
    BuExcluir->onClick(this, &FrmAcessibilidade::BuExcluir_Click);
    BuImprimir->onClick(this, &FrmAcessibilidade::BuImprimir_Click);
    BuFechar->onClick([this] { Unload(); });
    ChTodosUsu->onClick(this, &FrmAcessibilidade::ChTodosUsu_Click);
    BuImp->onClick(this, &FrmAcessibilidade::BuImp_Click);
    // The button only raises a flag; it stops nothing by itself.
    BuInter->onClick([this] { m_interromper = true; });
    BuExit->onClick(this, &FrmAcessibilidade::BuExit_Click);

    m_codPerfil.clear();
    m_codPerfilImp.clear();
}

void FrmAcessibilidade::ocupado(bool sim)
{
    // The grid has a cursor of its own, set when it was created, so it is switched along with the
    // screen's pointer. Each way out of a handler that called this with true has to call it with
    // false, the error paths included.
    forms::Screen::setMousePointer(sim ? forms::vbHourglass : forms::vbDefault);
    GbGrid->setCursor(sim ? Qt::WaitCursor : Qt::PointingHandCursor);
}

void FrmAcessibilidade::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    LmMisc::CentraForm(this);
    // Filling the grid walks through CbMenu entry by entry. While this flag is set CbMenu_Click
    // returns at once, so those selections do not scroll the grid; Form_Activate clears it.
    m_carregando = true;
    LmAcesso::PermiteAlterar(this, MenuPrincipal::idDoMenu("mnuAdmUsuario"));
    const bool edicao = m_estiloAcesso == "E";
    for (forms::Control *botao : {static_cast<forms::Control *>(BuTudoVerde), static_cast<forms::Control *>(BuAlteraTudo),
                                  static_cast<forms::Control *>(BuTudoVermelho), static_cast<forms::Control *>(CbUsuarios)})
        botao->setControlEnabled(edicao);
    if (edicao)
        BuMudaSelecao->setControlEnabled(true);
    // Comes after the enabling above, so that in consult mode the buttons end up disabled.
    travaConsulta();
    setCaption(edicao ? QStringLiteral("Acessibilidade(EDIÇÃO)") : QStringLiteral("Acessibilidade(CONSULTA)"));
    // The order matters: the grid needs its columns before rows are added, and PreencheGbGrid
    // takes the main menus from CbMenu, which must be filled by then.
    ConfiguraGrid();
    PreencheCbUsuarios();
    PreencheCbMenu();
    // The grid's rows come before the first activation, which in consult mode
    // marks the user's own rights on them.
    if (CbMenu->ListCount() > 0) {
        PreencheGbGrid();
        CbMenu->setListIndex(0);
    }
    Show();
    // The first activation may have closed the window already.
    if (!isLoaded())
        return;
    repaint();
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmAcessibilidade::ConfiguraGrid()
{
    GbGrid->setCols(5);
    GbGrid->setRows(10);
    MontaCabecalho();
    GbGrid->setColAlignment(0, forms::SimpleGrid::AlignCenter);
    GbGrid->setColAlignment(1, forms::SimpleGrid::AlignCenter);
    GbGrid->setColAlignment(2, forms::SimpleGrid::AlignLeft);
    GbGrid->setColAlignment(3, forms::SimpleGrid::AlignCenter);
    GbGrid->setColAlignment(4, forms::SimpleGrid::AlignCenter);
    GbGrid->setFixedRows(1);
    GbGrid->setFixedCols(0);
}

void FrmAcessibilidade::MontaCabecalho()
{
    // The access heading wants a little more than the marks: taken from the names.
    const int larguras[] = {390, 610, 3130, 690, 600};
    for (int c = 0; c < 5; ++c)
        GbGrid->setColWidth(c, larguras[c]);
    GbGrid->setTextMatrix(0, 2, QStringLiteral("Nome do Menu"));
    GbGrid->setTextMatrix(0, 3, QStringLiteral("Acesso"));
    GbGrid->setTextMatrix(0, 4, QStringLiteral("Altera"));
    // Centres the headings on their own; the names below the third heading stay aligned to the
    // left.
    for (int c = 0; c < 5; ++c)
        GbGrid->setFixedAlignment(c, forms::SimpleGrid::AlignCenter);
}

void FrmAcessibilidade::PreencheCbUsuarios()
{
    try {
        data::Recordset rs(gConexao, "Select UsuPerfil, CodPerfil from CadPerfilUsu" + QStringLiteral(" Order By CodPerfil"));
        // The combo stays without even the NENHUM entry, and Form_Activate takes that as no
        // profiles and closes the window.
        if (rs.EOF_())
            return;
        // One slot more than there are profiles, because slot 0 belongs to NENHUM: three profiles
        // give four slots, and their codes stand in 1 to 3.
        m_codPerfil.assign(size_t(rs.RecordCount()) + 1, QString());
        m_codPerfilImp.assign(size_t(rs.RecordCount()) + 1, QString());
        CbUsuarios->AddItem(QStringLiteral("NENHUM"), 0);
        for (int i = 1; !rs.EOF_(); rs.MoveNext(), ++i) {
            CbUsuarios->AddItem(rs("UsuPerfil").text().trimmed());
            m_codPerfil[size_t(i)] = rs("CodPerfil").text().trimmed();
            m_codPerfilImp[size_t(i)] = m_codPerfil[size_t(i)];
            LsImpUsu->AddItem(rs("UsuPerfil").text().trimmed());
            // The item data is the slot in m_codPerfil. Going through NewIndex ties it to the
            // entry just added, wherever the list placed it; NENHUM gets none, and a 0 there is
            // read as no profile.
            CbUsuarios->setItemData(CbUsuarios->NewIndex(), i);
        }
        CbUsuarios->setListIndex(0);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), kRotulo + "(Form_Load->PreencheCbUsuarios)");
        ocupado(false);
    }
}

void FrmAcessibilidade::PreencheCbMenu()
{
    try {
        // Only main menus enter the combo. The id is kept as a number, so "0300" is stored as 300,
        // and readers format it with "0000" to get "0300" back.
        for (const MenuPrincipal::MenuComId &m : MenuPrincipal::menusComId())
            if (m.id.right(2).toInt() == 0)
                CbMenu->AddItem(RetiraEComercial(m.caption.trimmed()), (m.id.left(2) + m.id.right(2)).toInt());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), kRotulo + "(Form_Load->PreencheCbMenu)");
        ocupado(false);
    }
}

void FrmAcessibilidade::PreencheGbGrid()
{
    try {
        // Leaves the heading and one blank row. The menus are appended after that row, which is
        // removed once they are all in.
        GbGrid->setRows(2);
        GbGrid->setTextMatrix(1, 0, QString());
        GbGrid->setTextMatrix(1, 1, QString());
        for (int i = 0; i < CbMenu->ListCount(); ++i) {
            // PreencheSubMenus works on the selected entry and not on a parameter, so the
            // selection has to move before it is called.
            CbMenu->setListIndex(i);
            // The leading tab leaves column 0 without text; the main-menu marker goes there as a
            // picture.
            GbGrid->AddItem("\t" + vb::Format(vb::Variant(qint64(CbMenu->ItemData(i))), "0000") + "\t" +
                            RetiraEComercial(CbMenu->List(i).trimmed()));
            marca(GbGrid->Rows() - 1, 0, ImRotulo);
            MarcaLinhaVermelha();
            PreencheSubMenus();
        }
        // The blank row must go before the grid is used: ultimaLinha stops at the first row
        // without an id and would find no menus at all.
        if (GbGrid->Rows() > 1)
            GbGrid->RemoveItem(1);
        // Pads a short grid to ten rows with the heading. The added rows have no id, which is how
        // the other methods know that the menus have ended.
        if (GbGrid->Rows() < 10)
            GbGrid->setRows(10);
        GbGrid->setRow(1);
        DestacaLinha();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), kRotulo + "(Form_Load->PreencheGbGrid)");
        ocupado(false);
    }
}

void FrmAcessibilidade::PreencheSubMenus()
{
    const QString topo = vb::Format(vb::Variant(qint64(CbMenu->ItemData(CbMenu->ListIndex()))), "0000");
    for (const MenuPrincipal::MenuComId &m : MenuPrincipal::menusComId()) {
        // For "0300" this keeps "0301" and "0302", and skips "0401" as another branch and "0300"
        // itself, which already has its row.
        if (m.id.left(2) != topo.left(2) || m.id.right(2) == topo.right(2))
            continue;
        GbGrid->AddItem("\t" + m.id + "\t" + RetiraEComercial(m.caption.trimmed()));
        MarcaLinhaVermelha();
    }
}

void FrmAcessibilidade::MarcaLinhaVermelha()
{
    // Works on the last row, so it must follow directly on the AddItem that made it. A new row
    // starts with both rights denied.
    marca(GbGrid->Rows() - 1, 3, ImVermelho);
    marca(GbGrid->Rows() - 1, 4, ImVermelho);
}

void FrmAcessibilidade::DestacaLinha()
{
    try {
        // Column 1 tells a menu from a padding row, which is not highlighted. The current column
        // is moved here, to 1 for a padding row and to the last one otherwise; callers that need a
        // certain column must set it again.
        GbGrid->setCol(1);
        if (GbGrid->Text().trimmed().isEmpty()) {
            GbGrid->setHighLight(false);
            return;
        }
        GbGrid->setCol(GbGrid->Cols() - 1);
        GbGrid->setSelection(GbGrid->Row(), GbGrid->Row(), GbGrid->FixedCols(), GbGrid->Cols() - 1);
        GbGrid->setHighLight(true);
        GbGrid->setSelection(GbGrid->Row(), GbGrid->Row(), GbGrid->FixedCols(), GbGrid->Cols() - 1);
    } catch (const std::exception &) {
        // Highlighting is cosmetic: a grid that refuses it is left as it is.
    }
}

QString FrmAcessibilidade::codigoPerfil()
{
    // No selection and NENHUM both give "0", which the callers treat as no profile. Otherwise the
    // item data leads to the code: an entry with item data 2 gives m_codPerfil[2].
    const int indice = CbUsuarios->ListIndex();
    const qint32 item = indice < 0 ? 0 : CbUsuarios->ItemData(indice);
    return item != 0 ? m_codPerfil.at(size_t(item)) : QStringLiteral("0");
}

void FrmAcessibilidade::CbUsuarios_Click()
{
    const QString codigo = codigoPerfil().trimmed();
    if (codigo.isEmpty() || codigo == "0") {
        for (forms::CommandButton *b : {BuAtualizaLista.get(), BuTudoVerde.get(), BuAlteraTudo.get(),
                                        BuTudoVermelho.get(), BuMudaSelecao.get()})
            b->setControlEnabled(false);
        // Wipes the marks of the profile shown before, so they are not taken for those of no
        // profile.
        PintaTudo(QStringLiteral("Vermelho"));
    } else if (m_estiloAcesso == "E") {
        for (forms::CommandButton *b : {BuAtualizaLista.get(), BuTudoVerde.get(), BuAlteraTudo.get(),
                                        BuTudoVermelho.get(), BuMudaSelecao.get()})
            b->setControlEnabled(true);
        // Marks are loaded from here only in edit mode; in consult mode Form_Activate makes the
        // call itself.
        BuAtualizaLista_Click();
    }
    LmAcesso::PermiteAlterar(this, MenuPrincipal::idDoMenu("mnuadmAcesso"));
    if (gUsuario == "-1") {
        BuSalvar->setControlEnabled(true);
        BuExcluir->setControlEnabled(true);
    }
    // Must stay last: the lines above may enable Salvar and Excluir, and consult mode has to take
    // that back.
    travaConsulta();
}

void FrmAcessibilidade::travaConsulta()
{
    if (!consulta())
        return;
    for (forms::CommandButton *b : {BuSalvar.get(), BuExcluir.get(), BuTudoVerde.get(), BuTudoVermelho.get(),
                                    BuAlteraTudo.get(), BuMudaSelecao.get()})
        b->setControlEnabled(false);
}

bool FrmAcessibilidade::recusaConsulta()
{
    // True means that the handler must stop, and the user has been told why. It is the second
    // barrier behind the disabled buttons of travaConsulta, for a handler that is reached all the
    // same.
    if (!consulta())
        return false;
    forms::MsgBox(kSoConsulta + LmAcesso::OndeDarAcessos(), forms::vbExclamation);
    return true;
}

void FrmAcessibilidade::CbUsuarios_KeyPress(int &KeyAscii)
{
    // Return does the work of the button, so it is ignored while the button is disabled.
    if (KeyAscii == forms::vbKeyReturn && BuAtualizaLista->Enabled()) {
        BuAtualizaLista->SetFocus();
        repaint();
        BuAtualizaLista_Click();
    }
}

void FrmAcessibilidade::BuAtualizaLista_Click()
{
    const QString codigo = codigoPerfil();
    if (codigo.trimmed().isEmpty() || codigo.trimmed() == "0") {
        forms::MsgBox(QStringLiteral("Informe o Usuário!"), forms::vbExclamation);
        return;
    }
    ocupado(true);
    try {
        data::Recordset rs(gConexao, "Select * from CadAcessMenu Where CodPerfil = " + LmFMT::ConverteSQL(codigo, "FL"));
        // A profile without any stored row has no rights, so the whole grid turns red.
        if (rs.EOF_()) {
            PintaTudo(QStringLiteral("Vermelho"));
            ocupado(false);
            return;
        }
        // Fixes the number of menu rows first, so that the padding rows are never looked up or
        // marked.
        const int ultima = ultimaLinha();
        for (int r = 1; r <= ultima; ++r) {
            const QString id = GbGrid->TextMatrix(r, 1).trimmed();
            bool achou = false;
            // Each grid row searches the recordset from its start, because the search before left
            // it at a match or at the end. The stored order therefore does not matter, and with a
            // repeated AceId the first one counts.
            for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
                if (rs("AceId").text().trimmed() == id) {
                    achou = true;
                    break;
                }
            if (achou) {
                // Only "S" grants a right; an empty value or any other text is shown as denied.
                marca(r, 3, rs("AceSN").text().trimmed() == "S" ? ImVerde : ImVermelho);
                marca(r, 4, rs("AceAltera").text().trimmed() == "S" ? ImVerde : ImVermelho);
            } else {
                marca(r, 3, ImVermelho);
            }
            // Marking moves the grid's current cell, so the selection is brought back to the first
            // menu.
            GbGrid->setRow(1);
            DestacaLinha();
        }
        ocupado(false);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), kRotulo + "(BuAtualizaLista_Click)");
        ocupado(false);
    }
}

void FrmAcessibilidade::CbMenu_Click()
{
    if (m_carregando)
        return;
    ocupado(true);
    try {
        // Restores the four digits of the id from the number in the combo, 300 to "0300", because
        // the grid holds it as text.
        const QString alvo = vb::Format(vb::Variant(qint64(CbMenu->ItemData(CbMenu->ListIndex()))), "0000");
        const int ultima = ultimaLinha();
        for (int r = 1; r <= ultima; ++r) {
            if (GbGrid->TextMatrix(r, 1) != alvo)
                continue;
            GbGrid->setRow(r);
            DestacaLinha();
            // A row the grid cannot bring to the top: the nearest one above it that it can.
            for (int topo = r; topo >= 1; --topo) {
                try {
                    GbGrid->setTopRow(topo);
                    break;
                } catch (const vb::Error &erro) {
                    // Only error 30009 lets the loop try the row above: if 11 is refused, then 10,
                    // then 9. Any other error leaves for the handler below, which reports it and
                    // resets the pointer.
                    if (erro.Number != 30009)
                        throw;
                }
            }
            break;
        }
        ocupado(false);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("FrmAcessibilidade(CbMenu_Click)"));
        ocupado(false);
    }
}

int FrmAcessibilidade::ultimaLinha()
{
    // Counts from row 1, below the heading, to the last row with an id. With no menus it gives 0,
    // and the loops from 1 to this value do not run.
    int r = 1;
    while (r < GbGrid->Rows() && !GbGrid->TextMatrix(r, 1).trimmed().isEmpty())
        ++r;
    return r - 1;
}

void FrmAcessibilidade::marca(int linha, int coluna, const forms::Image *imagem)
{
    // The picture is set on the current cell, so the current row and column move and stay there. A
    // caller that still needs the old position has to save it first.
    GbGrid->setRow(linha);
    GbGrid->setCol(coluna);
    GbGrid->setCellPicture(imagem->Picture());
}

bool FrmAcessibilidade::verde(int linha, int coluna)
{
    // Asking also moves the current cell. A cell without a picture is neither green nor red, so
    // the answer False does not mean that the other one is True.
    GbGrid->setRow(linha);
    GbGrid->setCol(coluna);
    return GbGrid->CellPicture() == ImVerde->Picture();
}

bool FrmAcessibilidade::vermelho(int linha, int coluna)
{
    GbGrid->setRow(linha);
    GbGrid->setCol(coluna);
    return GbGrid->CellPicture() == ImVermelho->Picture();
}

void FrmAcessibilidade::PintaTudo(const QString &cor)
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    const int ultima = ultimaLinha();
    for (int r = 1; r <= ultima; ++r) {
        // "Verde" grants access only and leaves the Altera marks as they are; any other text turns
        // both columns red, so no row keeps Altera without Acesso.
        marca(r, 3, cor == "Verde" ? ImVerde : ImVermelho);
        if (cor != "Verde")
            marca(r, 4, ImVermelho);
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmAcessibilidade::LiberaAlteraTudo()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    const int ultima = ultimaLinha();
    for (int r = 1; r <= ultima; ++r)
        if (verde(r, 3))
            marca(r, 4, ImVerde);
    forms::Screen::setMousePointer(forms::vbDefault);
}

int FrmAcessibilidade::linhaDoRamo(int linha, const QString &ramo)
{
    // Searches upwards because a main menu stands above its branch: from "0302" it passes "0301"
    // and stops at "0300". Without a main menu the answer is -1.
    for (int r = linha; r >= 0; --r) {
        const QString id = GbGrid->TextMatrix(r, 1).trimmed();
        if (id.left(2) == ramo && id.right(2) == "00")
            return r;
    }
    return -1;
}

// Toggles one mark of a row: green to red (Acesso also takes Altera with it),
// red to green (Altera only where Acesso is green), neither to red. False
// when nothing could change.
bool FrmAcessibilidade::alternaMarca(int linha, int coluna)
{
    // With both marks green, toggling Acesso turns both red. Altera then refuses to change, and
    // toggling Acesso again brings back Acesso alone; Altera has to be granted anew.
    if (verde(linha, coluna)) {
        marca(linha, coluna, ImVermelho);
        if (coluna == 3)
            marca(linha, 4, ImVermelho);
    } else if (vermelho(linha, coluna)) {
        if (coluna == 4 && !verde(linha, 3))
            return false;
        marca(linha, coluna, ImVerde);
    } else {
        marca(linha, coluna, ImVermelho);
        if (coluna == 3)
            marca(linha, 4, ImVermelho);
    }
    return true;
}

void FrmAcessibilidade::alternaNaLinhaAtual(int coluna)
{
    // Kept because each test and each mark below moves the grid's current row; the last line goes
    // back to it.
    const int r = GbGrid->Row();
    const QString id = GbGrid->TextMatrix(r, 1).trimmed();
    const QString ramo = id.left(2);
    if (id.right(2) == "00") {
        // Only a denial spreads to the branch, in the same column; granting a main menu leaves its
        // submenus as they are. The loop ends at the first id of another branch, so it relies on
        // PreencheGbGrid keeping each branch together.
        if (alternaMarca(r, coluna) && vermelho(r, coluna))
            // A main menu denied takes its whole branch with it.
            for (int abaixo = r; abaixo < GbGrid->Rows() && GbGrid->TextMatrix(abaixo, 1).trimmed().left(2) == ramo;
                 ++abaixo)
                marca(abaixo, coluna, ImVermelho);
    } else {
        // A submenu can be toggled only while its main menu is green in the same column: Altera of
        // "0302" needs Altera of "0300". A padding row has no id, finds no main menu and stays
        // unchanged.
        const int principal = linhaDoRamo(r, ramo);
        if (principal >= 0 && verde(principal, coluna))
            alternaMarca(r, coluna);
    }
    GbGrid->setRow(r);
}

void FrmAcessibilidade::AlteraAcesso()
{
    alternaNaLinhaAtual(3);
}

void FrmAcessibilidade::AlteraAcesso2()
{
    alternaNaLinhaAtual(4);
}

void FrmAcessibilidade::GbGrid_MouseDown(int, int, double, double)
{
    if (m_estiloAcesso != "E")
        return;
    // The cell comes from the grid's current column, not from the mouse coordinates. A press on
    // the marker, id or name columns changes nothing.
    if (GbGrid->Col() == 3)
        AlteraAcesso();
    else if (GbGrid->Col() == 4)
        AlteraAcesso2();
}

void FrmAcessibilidade::GbGrid_DblClick()
{
    // Toggles Altera of the current row whichever column was double-clicked.
    if (m_estiloAcesso == "E")
        AlteraAcesso2();
}

void FrmAcessibilidade::BuMudaSelecao_Click()
{
    if (recusaConsulta())
        return;
    // The highlight moves the current column but not the row, and AlteraAcesso brings its own
    // column, so the highlighted row is the one that changes.
    DestacaLinha();
    AlteraAcesso();
}

bool FrmAcessibilidade::perfilEscolhido()
{
    const int indice = CbUsuarios->ListIndex();
    // The same test as in codigoPerfil: NENHUM carries 0, so choosing it counts as no choice.
    if (indice >= 0 && CbUsuarios->ItemData(indice) != 0)
        return true;
    forms::MsgBox(QStringLiteral("Informe o Funcionário!"), forms::vbExclamation);
    return false;
}

void FrmAcessibilidade::BuTudoVerde_Click()
{
    // Consult mode is asked first, so the user sees one message at most. The button only repaints
    // the marks in the grid; nothing is written to the database here.
    if (!recusaConsulta() && perfilEscolhido())
        PintaTudo(QStringLiteral("Verde"));
}

void FrmAcessibilidade::BuTudoVermelho_Click()
{
    if (!recusaConsulta() && perfilEscolhido())
        PintaTudo(QStringLiteral("Vermelho"));
}

void FrmAcessibilidade::BuAlteraTudo_Click()
{
    if (!recusaConsulta() && perfilEscolhido())
        LiberaAlteraTudo();
}

void FrmAcessibilidade::BuPnLegenda_Click()
{
    if (PnLegenda->Visible()) {
        PnLegenda->setControlVisible(false);
        return;
    }
    PnLegenda->setControlVisible(true);
    // The focus goes to the panel's Ok, so the keyboard can close it again.
    BuFecharPnLegenda->SetFocus();
}

void FrmAcessibilidade::Form_Activate()
{
    // The list is empty only when PreencheCbUsuarios added nothing, since NENHUM comes with the
    // first profile. Form_Load checks afterwards whether the window is still loaded.
    if (CbUsuarios->ListCount() == 0) {
        forms::MsgBox(QStringLiteral("Não existem Usuários cadastrados!"), forms::vbExclamation);
        Unload();
        return;
    }
    // The rows are in place now, so from here on a choice in CbMenu scrolls the grid.
    m_carregando = false;
    if (m_estiloAcesso == "E")
        return;
    forms::Screen::setMousePointer(forms::vbHourglass);
    repaint();
    GbGrid->repaint();
    // Starts at 1 to pass over NENHUM. Codes are compared trimmed and in capitals, so "adm " and
    // "ADM" match.
    for (int i = 1; i < CbUsuarios->ListCount(); ++i) {
        if (m_codPerfil.at(size_t(CbUsuarios->ItemData(i))).trimmed().toUpper() == gPerfil.trimmed().toUpper()) {
            CbUsuarios->setListIndex(i);
            // Called directly because CbUsuarios_Click loads the marks only in edit mode.
            BuAtualizaLista_Click();
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
    }
    // Without the user's own profile there is nothing to consult, so the window closes after the
    // message.
    forms::MsgBox(QStringLiteral("Não existem configuração de Acessibilidade para '") + gNomeUsuario + "'!",
                  forms::vbExclamation);
    forms::Screen::setMousePointer(forms::vbDefault);
    Unload();
}

QString FrmAcessibilidade::RetiraEComercial(const QString &texto)
{
    QString limpo;
    // Every "&" goes, not just the one marking the shortcut key: "&Cadastros" gives "Cadastros",
    // and a doubled "&&" leaves nothing.
    for (const QChar c : texto)
        if (c != '&')
            limpo += c;
    return limpo;
}

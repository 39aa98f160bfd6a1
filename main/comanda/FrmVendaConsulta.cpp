/*
 * Lists the orders that match the filter boxes and opens the chosen one on the sales screen. A
 * refresh, whether from the button, the timer or the form coming to the front, goes through
 * cmdExibir_Click, which empties the grid, checks the filters and lets CarregaComandas run the
 * statement MontaSql writes. Each listed row keeps its order key in a hidden column, which the
 * double-click and the follow-up button read back. m_atualizando holds off the double-click during
 * a refresh, m_linhaMarcada remembers the clicked row, and the settings read in Form_Load decide
 * which columns show.
 */
#include "main/comanda/FrmVendaConsulta.h"

#include "common/CaractereBanco.h"
#include "common/ComandaAberta.h"
#include "common/Globals.h"
#include "common/LmDate.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "common/vENDAS.h"
#include "main/customers/FrmCadCliente.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FormCadastro.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/lookup/TelaVenda.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QGridLayout>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QStyle>
#include <QTime>

namespace {
// Cell colours (RGB of the design, as the runtime writes them).
constexpr qint64 rgb(int r, int g, int b) { return r + g * 256 + qint64(b) * 65536; }
// Red is the lowest byte, then green, then blue: this one is 185 + 255 * 256 + 255 * 65536 =
// 16777145. It is the resting colour of the grid, put back by LimpaGrid and when the mark leaves a
// row.
constexpr qint64 kCiano = rgb(185, 255, 255);
constexpr qint64 kVerdeClaro = rgb(128, 255, 128);
constexpr qint64 kVerdePago = rgb(87, 172, 83);
constexpr qint64 kVermelho = rgb(255, 0, 0);
constexpr qint64 kAzul = rgb(0, 128, 255);
constexpr qint64 kAmarelo = rgb(255, 255, 128);
constexpr int kColunas = 15;
constexpr int kLinhas = 500;
constexpr int kColLocal = 9;
// The row's link to its order: CarregaComandas writes idChave here, and the double-click and the
// follow-up read it. A change of column order must move this number and kColLocal with it.
constexpr int kColChave = 14;
const QString kMoeda = QStringLiteral("#,###,###,##0.00");
// The longest phone the filter compares.
constexpr int kLarguraFone = 60;

// A database null becomes an empty cell, and padding around a stored text is cut.
QString texto(const vb::Variant &v) { return v.isNull() ? QString() : v.text().trimmed(); }

// Null gives an empty cell, so an amount that was not recorded looks different from a zero, which
// is written with its two decimals.
QString moeda(const vb::Variant &v) { return v.isNull() ? QString() : vb::Format(v, kMoeda); }

// The sale time is stored as text ("hh:mm:ss"); the list shows hours and minutes.
QString horas(const vb::Variant &v)
{
    if (v.isNull())
        return QString();
    // The formats are tried from the fullest down: "14:27:33" matches the first and gives "14:27",
    // and a time without seconds matches the second. A text that is neither is tried as a regional
    // date and time, and failing that it is shown as stored, so an odd value stays visible in the
    // list.
    const QString t = v.text().trimmed();
    for (const char *formato : {"h:m:s", "h:m"}) {
        const QTime hora = QTime::fromString(t, QString::fromLatin1(formato));
        if (hora.isValid())
            return hora.toString(QStringLiteral("hh:mm"));
    }
    QDateTime d;
    return vb::parseRegionalDate(t, d) ? vb::formatDate(d, QStringLiteral("hh:mm")) : t;
}
} // namespace

FrmVendaConsulta::FrmVendaConsulta()
{
    setMDIChild(true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void FrmVendaConsulta::createControls()
{
    setCaption(QStringLiteral("Venda por Terminal e Receber Vendas Caixa"));
    setTag(QStringLiteral("W13590H6420"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    const QString dica = QStringLiteral("Digitar o Código do Cliente ou o Nome");
    const auto figura = [](QStyle::StandardPixmap qual) {
        return QApplication::style()->standardIcon(qual).pixmap(32, 32);
    };

    auto *filtros = new QHBoxLayout;
    auto *pedido = new QGridLayout;
    pedido->addWidget(lblPedido.create(QStringLiteral("Pedido nº")), 0, 0);
    pedido->addWidget(txtPedido.create(), 1, 0);
    txtPedido->setToolTipText(dica);
    filtros->addLayout(pedido);

    auto *datas = new QGridLayout;
    datas->addWidget(lblData.create(QStringLiteral("Data da Venda")), 0, 0, 1, 4);
    // Both date boxes are built by the same steps, each beside its own spinner; the number is the
    // box's grid column and the spinner takes the next one.
    for (auto [caixa, barra, coluna] : {std::tuple{&txtDataDe, &VsDe, 0}, std::tuple{&txtDataAte, &VsAte, 2}}) {
        forms::TextBox *t = caixa->createTagged(QStringLiteral("C(DT008DD/MM/YYYY)"));
        t->setAlignment(Qt::AlignCenter);
        t->setMaxLength(11);
        // Room for the whole date.
        t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
        forms::VScrollBar *b = barra->create();
        // With the minimum above the maximum the bar has three positions, 1, 0 and -1. A click
        // therefore moves it one step off the 0 set below, and the change handler passes the bar
        // and its box to ConsisteDataCheck.
        b->setMin(1);
        b->setMax(-1);
        b->setValue(0); // at rest between the two steps
        datas->addWidget(t, 1, coluna);
        datas->addWidget(b, 1, coluna + 1);
        t->onGotFocus([t] {
            t->setSelStart(0);
            t->setSelLength(int(t->Text().size()));
        });
        // An empty box is left alone, because both dates empty is a valid filter that means any
        // date.
        t->onLostFocus([t] {
            if (!t->Text().trimmed().isEmpty())
                LmDate::ConsisteData(t);
        });
        b->onChange([b, t] { LmDate::ConsisteDataCheck(b, t); });
        LmDate::SetasDoSpinner(b, t);
    }
    filtros->addLayout(datas);

    fraPago.create(QStringLiteral("Status"));
    auto *pago = new QHBoxLayout(fraPago);
    const char *pagos[] = {"Todo&s", "Pag&o", "Não Pa&go", "No Terminal"};
    for (int i = 0; i < 4; ++i)
        pago->addWidget(optPago.create(i, QString::fromUtf8(pagos[i])));
    // The index is the meaning here: MontaSql reads 1 as paid, 2 as not paid and 3 as at the
    // terminal, and 0 adds no payment condition. The captions may change, the order may not.
    optPago[2]->setValue(true);
    filtros->addWidget(fraPago);

    auto *cliente = new QGridLayout;
    cliente->addWidget(lblCliente.create(QStringLiteral("Cliente")), 0, 0);
    cliente->addWidget(txtProcura5.create(), 1, 0);
    txtProcura5->setToolTipText(dica);
    txtProcura5->setWidestValue(QStringLiteral("Maria da Silva Souza"));
    cliente->addWidget(cmdBusca5.create(), 1, 1);
    cmdBusca5->setPicture(figura(QStyle::SP_FileDialogContentsView));
    // The picked customer lives in two hidden boxes, code and name, while the visible box holds
    // only the text to search. MontaSql filters by the hidden code, so a name typed but not looked
    // up does not narrow the list.
    txtCodigo5.createTagged(QStringLiteral("A(FL0000IDCLI)D(00O Codigo do Cliente) "));
    txtCodigo5->setControlVisible(false);
    txtNome5.create();
    txtNome5->setControlVisible(false);
    cliente->addWidget(lblFone.create(QStringLiteral("Fone")), 0, 2);
    cliente->addWidget(txtFone.create(), 1, 2);
    txtFone->setToolTipText(dica);
    txtFone->setWidestValue(QStringLiteral("999999999999"));
    filtros->addLayout(cliente);

    auto *tipo = new QVBoxLayout;
    tipo->addWidget(cboStatus.create(forms::ComboBox::DropdownList));
    tipo->addWidget(chkComandaVendadia.create(QStringLiteral("Fechamento Atual")));
    // Form_Load shows this box only when gPedidoDiario is "S".
    chkComandaVendadia->setControlVisible(false);
    filtros->addLayout(tipo);

    fraConsulta.create(QStringLiteral("Tipo de Conserto"));
    auto *conserto = new QHBoxLayout(fraConsulta);
    const char *consertos[] = {"&Todos", "&Consertado", "&Não Consertado"};
    for (int i = 0; i < 3; ++i)
        conserto->addWidget(optConsultar.create(i, QString::fromUtf8(consertos[i])));
    optConsultar[0]->setValue(true);
    filtros->addWidget(fraConsulta);

    for (auto [botao, qual] : {std::pair{&cmdNovo, QStyle::SP_FileIcon}, std::pair{&cmdExibir, QStyle::SP_BrowserReload},
                               std::pair{&cmdSair, QStyle::SP_DialogCloseButton}}) {
        filtros->addWidget(botao->create());
        (*botao)->setPicture(figura(qual));
    }
    grade->addLayout(filtros, 0, 0);
    auto *titulo = new QHBoxLayout;
    titulo->addWidget(lblComanda.create(QStringLiteral("Pedido")));
    titulo->addStretch();
    titulo->addWidget(cmdAcompanhamento.create(QStringLiteral("Abrir Acompanhamento")));
    grade->addLayout(titulo, 1, 0);

    GrdComanda.create();
    GrdComanda->setMaxCols(kColunas);
    GrdComanda->setMaxRows(kLinhas);
    struct Coluna {
        const char *cabecalho;
        double largura; // 0 hidden; -1 the grid's default
        int alinhamento;
    };
    using S = forms::Spread;
    // The array is in grid order and read with c - 1, as grid columns count from 1. A hidden
    // column keeps its place, so the fixed column numbers used elsewhere stay right.
    const Coluna colunas[kColunas] = {
        {"Número", 0, S::TypeHAlignCenter},         {"Data da Venda", 9.62, S::TypeHAlignCenter},
        {"Horas", 5.12, S::TypeHAlignCenter},       {"Total Comanda", 7.87, S::TypeHAlignRight},
        {"Total Recebido", 8.00, S::TypeHAlignRight}, {"Total Pendente", 7.62, S::TypeHAlignRight},
        {"Conserto", 7.12, S::TypeHAlignCenter},    {"Vendedor", -1, S::TypeHAlignCenter},
        {"Local Venda", 12.00, S::TypeHAlignLeft},  {"Cliente", 13.00, S::TypeHAlignLeft},
        {"Fone", 11.37, S::TypeHAlignLeft},         {"Endereço", -1, S::TypeHAlignLeft},
        {"Pago", 5.00, S::TypeHAlignLeft},          {"idChave", 0, S::TypeHAlignLeft},
        {"ComandaChave", 0, S::TypeHAlignLeft},
    };
    for (int c = 1; c <= kColunas; ++c) {
        const Coluna &k = colunas[c - 1];
        GrdComanda->setCol(c);
        GrdComanda->setRow(0);
        GrdComanda->setText(QString::fromUtf8(k.cabecalho));
        GrdComanda->setTypeHAlign(S::TypeHAlignCenter);
        // Row 0 is the heading and row -1 stands for all the rows of the column, so the heading
        // stays centred while the cells below take the alignment of the table.
        GrdComanda->setRow(-1);
        GrdComanda->setTypeHAlign(k.alinhamento);
        GrdComanda->setColWidth(c, k.largura < 0 ? 8.0 : k.largura);
    }
    // The hour as the list writes it, whole; and each word of "Pago".
    GrdComanda->setWidestValue(3, QStringLiteral("23:59"));
    GrdComanda->setWidestValue(13, QStringList{QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Term")});
    grade->addWidget(GrdComanda, 2, 0);
    // The interval is 10000 milliseconds, a refresh every ten seconds. The timer stays off until
    // Form_Load has read the setting that enables it.
    tmMostra.create(10000);
    tmMostra->setControlEnabled(false);

    cmdNovo->onClick(this, &FrmVendaConsulta::cmdNovo_Click);
    cmdExibir->onClick(this, &FrmVendaConsulta::cmdExibir_Click);
    cmdSair->onClick(this, &FrmVendaConsulta::cmdSair_Click);
    cmdBusca5->onClick(this, &FrmVendaConsulta::cmdBusca5_Click);
    cmdAcompanhamento->onClick(this, &FrmVendaConsulta::cmdAcompanhamento_Click);
    GrdComanda->onClick([this](int c, int r) { GrdComanda_Click(c, r); });
    GrdComanda->onDblClick([this](int c, int r) { GrdComanda_DblClick(c, r); });
    tmMostra->onTimer([this] { tmMostra_Timer(); });
    // The customer filter stays consistent with the search box.
    txtCodigo5->onChange([this] {
        if (txtCodigo5->Text().isEmpty())
            txtNome5->setText(QString());
    });
    // A customer picked in the lookup reaches the visible box through this copy. The search box's
    // own handler then finds both texts equal and keeps the code.
    txtNome5->onChange([this] { txtProcura5->setText(txtNome5->Text()); });
    txtProcura5->onChange([this] {
        // Once the text differs from the picked name, the hidden code no longer belongs to what is
        // shown and is dropped. Without this the list would stay filtered by the former customer.
        // Both sides are trimmed so that a trailing space does not count as a difference.
        if (txtProcura5->Text().trimmed() != txtNome5->Text().trimmed()) {
            txtCodigo5->setText(QString());
            txtNome5->setText(QString());
        }
    });
    // Form_Load fills both dates with today, which would hide an order of another day from a
    // search by number. Leaving the box with a number in it therefore clears the dates; erasing
    // the number later does not bring them back.
    txtPedido->onLostFocus([this] {
        if (!txtPedido->Text().trimmed().isEmpty()) {
            txtDataDe->setText(QString());
            txtDataAte->setText(QString());
        }
    });
    // The box selects orders by their ComandaVendadia mark instead of by day, so the dates are
    // cleared when it is ticked, or both conditions would apply together.
    chkComandaVendadia->onClick([this] {
        if (chkComandaVendadia->Value() == 1) {
            txtDataDe->setText(QString());
            txtDataAte->setText(QString());
        }
    });
    // A new choice only empties the grid, so rows of the former choice are not taken for the new
    // one. The list fills again at the next cmdExibir_Click.
    for (int i = 0; i < 3; ++i)
        optConsultar[i]->onClick([this] { LimpaGrid(); });
}

void FrmVendaConsulta::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Row 0 means that no order is marked, and cmdAcompanhamento_Click does nothing while it
    // stands.
    m_linhaMarcada = 0;
    m_atualizando.clear();
    const QString hoje = vb::formatDate(platform::os::clock().now(), QStringLiteral("dd/mm/yyyy"));
    txtDataDe->setText(hoje);
    txtDataAte->setText(hoje);
    if (gPedidoDiario == "S") {
        chkComandaVendadia->setControlVisible(true);
        chkComandaVendadia->setValue(1);
    }
    // With this setting at "S" the user cannot choose all orders or the paid ones. The not paid
    // option is selected again here, so the choice in force is not one of the disabled two.
    if (Tarvo::LeParametroAtivo(16).text() == "S") {
        optPago[0]->setControlEnabled(false);
        optPago[1]->setControlEnabled(false);
        optPago[2]->setValue(true);
    }
    // Anything but "S" is stored as "N". MontaSql and CarregaComandas both test this member and
    // must agree, because the StatusServico columns read for each row exist in the statement only
    // when it is "S".
    m_servico = Tarvo::LeParametroAtivo(15).text() == "S" ? "S" : "N";
    AjustaColunas();
    CarregaStatus();
    m_endereco = vENDAS::LeFlagCliDono2(QStringLiteral("MostraEndereco"));
    m_totalRestante = vENDAS::LeFlagCliDono2(QStringLiteral("TotalComandaRec"));
    // The other column adjustments.
    const auto largura = [this](int c) { return GrdComanda->ColWidth(c); };
    // Hiding a column means giving it width 0; the cells can still be written and read. Where its
    // room is passed on, the width must be read before this call.
    const auto esconde = [this](int c) { GrdComanda->setColWidth(c, 0); };
    esconde(12);
    // This setting decides whether the repair column and its filter are visible, while m_servico
    // decides whether they are queried. When hidden, column 7 hands its 7.12 plus 7 more to the
    // customer column, which goes from 13 to 27.12 if nothing else has widened it.
    if (Tarvo::LeParametroAtivo(14).text() != "S") {
        GrdComanda->setColWidth(10, largura(10) + largura(7) + 7);
        esconde(7);
        fraConsulta->setControlVisible(false);
    }
    if (m_endereco == "S") {
        GrdComanda->setColWidth(12, 40);
        setTag(QStringLiteral("W14955H6345"));
    }
    if (m_totalRestante == "S") {
        // With the address shown, the customer column stays as it is, since column 12 already
        // takes 40. Otherwise it receives the room of columns 4 and 5. If AjustaColunas has
        // already hidden those two, they count as 0 and only the two sevens are added.
        if (m_endereco != "S") {
            GrdComanda->setColWidth(10, largura(10) + largura(4) + 7);
            GrdComanda->setColWidth(10, largura(10) + largura(5) + 7);
        }
        esconde(4);
        esconde(5);
    }
    tmMostra->setControlEnabled(Tarvo::LeParametroAtivo(25).text() == "S");
    m_delivery = vENDAS::LeFlagCliDono2(QStringLiteral("ComandaDelivery"));
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmVendaConsulta::AjustaColunas()
{
    const auto largura = [this](int c) { return GrdComanda->ColWidth(c); };
    // Profiles other than "3" do not see the total, received and pending columns. Their room goes
    // to the customer column: 13 + 7.87 + 8 + 7.62 = 36.49. The sum must come before the loop that
    // sets the three widths to 0.
    if (gPerfil != "3") {
        GrdComanda->setColWidth(10, largura(10) + largura(4) + largura(5) + largura(6));
        for (int c : {4, 5, 6})
            GrdComanda->setColWidth(c, 0);
    }
    // Without the place of sale, its 12 also go to the customer column, on top of whatever the
    // step above added.
    if (Tarvo::LeParametroAtivo(1).text() == "N") {
        GrdComanda->setColWidth(10, largura(10) + largura(9));
        GrdComanda->setColWidth(9, 0);
    }
}

void FrmVendaConsulta::CarregaStatus()
{
    cboStatus->Clear();
    const std::pair<const char *, int> tipos[] = {{"Pedido", 1}, {"Orçamento", 2}, {"Cancelado", 3}};
    // The number stored with each item is what the other methods read, not the caption or the
    // position: MontaSql turns 1, 2 and 3 into the Cancelado values "N", "O" and "S", and
    // CarregaComandas knows the cancelled kind by its 3.
    for (const auto &[nome, numero] : tipos) {
        cboStatus->AddItem(QString::fromUtf8(nome));
        cboStatus->setItemData(cboStatus->NewIndex(), numero);
    }
    cboStatus->setListIndex(0);
}

// The list is current whenever it comes in front: at its opening, when an
// opener brings it forward, and back from the sales screen or another
// register's window, whatever was paid, opened or closed meanwhile.
void FrmVendaConsulta::Form_Activate()
{
    cmdExibir_Click();
}

void FrmVendaConsulta::Form_KeyPress(int &KeyAscii)
{
    // The active box may change or drop the key by its own format first; Enter is tested on what
    // comes back.
    if (forms::Control *ativo = ActiveControl())
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii != forms::vbKeyReturn)
        return;
    // Zero swallows the Enter. In the search box it starts the customer search, elsewhere it moves
    // on to the next control.
    KeyAscii = 0;
    if (ActiveControl() == txtProcura5.get())
        cmdBusca5_Click();
    else
        forms::SendKeys(QStringLiteral("{TAB}"));
}

void FrmVendaConsulta::Form_KeyUp(int &KeyCode, int)
{
    // Function key codes are consecutive, so F1 plus 2 is F3 and F1 plus 3 is F4.
    if (KeyCode == forms::vbKeyF1 + 2) {
        telaVenda().cadastro().setTipo(QStringLiteral("N"));
        abreTela();
    } else if (KeyCode == forms::vbKeyF1 + 3) {
        cmdNovo_Click();
    }
}

void FrmVendaConsulta::tmMostra_Timer()
{
    cmdExibir_Click();
}

void FrmVendaConsulta::LimpaGrid()
{
    GrdComanda->setBlockMode(false);
    // Column -1 with row -1 addresses all the cells at once. Besides the texts this wipes the
    // colours of the place, the payment and the marked row. Rows added by a long listing stay,
    // blank.
    GrdComanda->setCol(-1);
    GrdComanda->setRow(-1);
    GrdComanda->setText(QString());
    GrdComanda->setBackColor(kCiano);
}

void FrmVendaConsulta::cmdExibir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // GrdComanda_DblClick ignores clicks while this is "S", so no order is opened from a row still
    // being cleared or filled.
    m_atualizando = "S";
    LimpaGrid();
    // The two tests differ when exactly one date is empty. MontaSql looks only at the first box
    // and then converts both, so a single date must not get that far.
    if (txtDataDe->Text().isEmpty() != txtDataAte->Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Falta preencher um dos Campo Data"), forms::vbInformation);
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    // A date typed that is no date is told as such, before any statement runs.
    if (!LmDate::ConsisteData(txtDataDe.get()) || !LmDate::ConsisteData(txtDataAte.get())) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    // So is an order number or a phone no order can have.
    bool aceitos = false;
    // The character check may throw, and aceitos then keeps its false: an error ends the refresh
    // in the same way as a refused filter, after it has been shown.
    try {
        aceitos = filtrosAceitos();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(cmdExibir_Click)");
    }
    if (!aceitos) {
        m_atualizando = "N";
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    CarregaComandas();
    m_atualizando = "N";
    forms::Screen::setMousePointer(forms::vbDefault);
}

bool FrmVendaConsulta::recusaFiltro(forms::TextBox *caixa, const QString &texto)
{
    // The pointer goes back to normal before the message, so callers that leave at once need not
    // reset it. The constant false lets filtrosAceitos refuse and explain in a single return.
    forms::Screen::setMousePointer(forms::vbDefault);
    forms::MsgBox(texto, forms::vbExclamation);
    if (caixa->Enabled() && caixa->Visible())
        caixa->SetFocus();
    return false;
}

bool FrmVendaConsulta::recusaCaractere(forms::TextBox *caixa, const QString &nome, const QString &tabela,
                                       const QString &coluna)
{
    // The text is taken untrimmed, because the position found in it is used below to select the
    // character in the box. True means refused here, the reverse of what recusaFiltro returns.
    const QString texto = caixa->Text();
    const qsizetype posicao = CaractereBanco::recusadoNaColuna(texto, tabela, coluna);
    if (posicao < 0)
        return false;
    recusaFiltro(caixa, CaractereBanco::textoRecusa(nome, texto, posicao, QStringLiteral("para pesquisar")));
    if (caixa->Enabled() && caixa->Visible()) {
        caixa->setSelStart(int(posicao));
        // The length is measured instead of taken as 1, since a character outside the basic
        // Unicode plane fills two units of a QString.
        caixa->setSelLength(int(CaractereBanco::caractere(texto, posicao).size()));
    }
    return true;
}

bool FrmVendaConsulta::filtrosAceitos()
{
    const QString pedido = txtPedido->Text().trimmed();
    if (!pedido.isEmpty()) {
        // The daily number is a whole number the column holds: the first
        // character that is no digit is named.
        for (qsizetype i = 0; i < pedido.size(); ++i)
            if (pedido.at(i) < u'0' || pedido.at(i) > u'9')
                return recusaFiltro(txtPedido, "O Pedido nº tem o caractere " + CaractereBanco::nome(pedido, i) +
                                                   QStringLiteral(": digite só os algarismos do pedido."));
        // Leading zeros do not count towards the size, so "000000000012" passes as 12. A number
        // made only of zeros becomes empty here and converts to 0, which also passes.
        const QString semZeros = QString(pedido).remove(QRegularExpression(QStringLiteral("^0+")));
        // The length is tested first because toLongLong gives 0 when the digits overflow it, and
        // that 0 would pass. Ten digits can still be too many: 2147483647 is accepted, 2147483648
        // is refused by the second test.
        if (semZeros.size() > 10 || semZeros.toLongLong() > std::numeric_limits<qint32>::max())
            return recusaFiltro(txtPedido, QStringLiteral("O Pedido nº vai até ") +
                                               QString::number(std::numeric_limits<qint32>::max()) +
                                               QStringLiteral(": confira os algarismos do pedido."));
    }
    const QString fone = txtFone->Text().trimmed();
    if (!fone.isEmpty()) {
        if (recusaCaractere(txtFone, QStringLiteral("O Fone"), QStringLiteral("CLIENTE"), QStringLiteral("FONE")))
            return false;
        // MontaSql casts the phone to this same width, so both must use kLarguraFone. The length
        // counts the trimmed text, which is also what is bound.
        if (fone.size() > kLarguraFone)
            return recusaFiltro(txtFone, QStringLiteral("O Fone tem ") + QString::number(fone.size()) +
                                             QStringLiteral(" caracteres; um telefone tem no máximo ") +
                                             QString::number(kLarguraFone) + QStringLiteral("."));
    }
    return true;
}

QString FrmVendaConsulta::MontaSql()
{
    // The list must match the placeholders of the statement written in this call. A phone left
    // from the previous refresh would be bound to a statement that has no place for it.
    m_parametrosSql.clear();
    QString pago;
    if (optPago[1]->Value())
        pago = "F";
    else if (optPago[2]->Value())
        pago = "P";
    else if (optPago[3]->Value())
        pago = "T";
    QString conserto;
    if (optConsultar[1]->Value())
        conserto = "S";
    else if (optConsultar[2]->Value())
        conserto = "N";
    const int numero = cboStatus->ListIndex() < 0 ? 0 : cboStatus->ItemData(cboStatus->ListIndex());
    const QString tipo = numero == 1 ? "N" : numero == 2 ? "O" : numero == 3 ? "S" : QString();

    // A payment that is null counts as 0, so TotalDebito is null only when the total itself is.
    // The discount is not taken off here but in CarregaComandas.
    QString s = "       Select T.ComandaDia as idComanda, T.ComandaDiaAntes, T.DataInicio as DataVenda,ComandaFicha,"
                "        T.HoraInicio as Horario,"
                "        T.TotalPago,"
                "        T.Total,"
                "        T.Total - Coalesce(T.TotalPago, 0) as TotalDebito,"
                "        T.TotalDesconto,T.Status ,";
    if (m_servico == "S") {
        // Firebird writes the row limit as First, the other engine as Top. The limit is needed
        // because an order can have several finished services, and a subquery used as a column may
        // return one row at most.
        const QString primeiro = gTipoBanco == "FIRE" ? "First 1" : "Top 1";
        s += "        (Select " + primeiro + " S.FeitoTecnico  From ComandaMovimento M, Servico S ";
        s += "   Where M.idItemComanda = S.idItemComanda ";
        s += "     And M.idComanda     = T.idComanda  And S.FeitoTecnico ='S' ) as StatusServico, ";
        s += "        (Select " + primeiro + " S.FeitoTecnico  From ComandaMovimentoDia M, ServicoDia S ";
        s += "   Where M.idItemComanda = S.idItemComanda ";
        s += "     And M.idComanda     = T.idComanda  And S.FeitoTecnico ='S' ) as StatusServicoDia, ";
    }
    // The left join keeps orders that have no customer; their customer columns come back null, and
    // CarregaComandas relies on that to tell a counter sale from a delivery.
    s += "        T.idVendedor as CodigoVendedor,"
         "        T.IdMesa ,"
         "        C.Cliente ,"
         "        C.FONE ,"
         "        C.Endereco ,"
         "        C.Bairro, "
         "        T.idComanda as idChave, T.BaixaSN  "
         "   From Comanda T "
         "   Left Join Cliente C  On c.idCliente = t.idCliente";
    bool primeira = true;
    // The first condition opens the Where and later ones continue with And, so each filter can be
    // left out without the others knowing.
    const auto condicao = [&](const QString &c) {
        s += (primeira ? " Where " : " And ") + c;
        primeira = false;
    };
    if (m_servico == "S" && !conserto.isEmpty())
        condicao(" T.idComanda in  (Select M.idComanda     From ComandaMovimento M,          Servico          S "
                 "   Where M.idItemComanda = S.idItemComanda      And M.idComanda     = T.idComanda      And "
                 "S.FeitoTecnico = '" + conserto + "')");
    // The boxes reach the statement as literals of their own type: a text that
    // is no number or date fails here, before anything runs.
    if (!txtPedido->Text().trimmed().isEmpty())
        condicao(" T.ComandaDia = " + LmFMT::ConverteSQL(txtPedido->Text(), QStringLiteral("FL")));
    if (!txtCodigo5->Text().trimmed().isEmpty())
        condicao("  T.idCliente = " + LmFMT::ConverteSQL(txtCodigo5->Text(), QStringLiteral("FL")));
    // Testing the first box is enough, as cmdExibir_Click has already refused a single date. Both
    // limits are included: the same day in both boxes lists that whole day.
    if (!txtDataDe->Text().trimmed().isEmpty()) {
        // The sale date is a date column: the to-date alone covers its whole
        // day (a date and time there is refused by the engine).
        const QDateTime de = vb::CDate(txtDataDe->Text());
        const QDateTime ate = vb::CDate(txtDataAte->Text());
        condicao("      T.DataInicio >= '" + vb::formatDate(de, gFormatoData) + "'  And T.DataInicio <= '" +
                 vb::formatDate(ate, gFormatoData) + "'");
    }
    // The phone is compared as text, as the sales screen's customer search
    // does: a phone stored with signs, "(55)512-3456", is a phone like any other.
    if (!txtFone->Text().trimmed().isEmpty()) {
        condicao(" T.idCliente = (Select C.idCliente From Cliente C where c.idCliente = T.idCliente "
                 "                   And C.Fone = CAST(? AS VARCHAR(" +
                 QString::number(kLarguraFone) + ")))");
        // The phone is the one filter passed as a parameter, since it is free text; the code, the
        // number and the dates are converted to typed literals. It must be added in the same step
        // as its question mark.
        m_parametrosSql << txtFone->Text().trimmed();
    }
    // Not paid is every order the one condition of an open order takes
    // unpaid, whatever its status; "No Terminal" is those at the terminal.
    if (pago == "F")
        condicao(QStringLiteral("  T.Status = 'F'"));
    else if (pago == "P")
        condicao("  " + ComandaAberta::naoPaga(QStringLiteral("T")));
    // This condition is added on every path, so the statement has its Where by now and the
    // ComandaVendadia test below can start directly with And.
    condicao("  T.Cancelado = '" + tipo + "'");
    if (pago == "T")
        condicao("  T.Status = 'T'");
    if (chkComandaVendadia->Value() == 1)
        s += " And T.ComandaVendadia = 'S' ";
    s += " Order by  T.DataInicio Desc ,  T.HoraInicio Desc ";
    return s;
}

void FrmVendaConsulta::CarregaComandas()
{
    try {
        // The statement is built on a line of its own because MontaSql also fills m_parametrosSql.
        // Called inside the argument list, it could run after the parameters were taken, as C++
        // leaves that order open.
        const QString sql = MontaSql();
        data::Recordset rs(gConexao, sql, m_parametrosSql);
        // The cancelled orders (the kind "Cancelado") owe nothing.
        const bool cancelados = cboStatus->ListIndex() >= 0 && cboStatus->ItemData(cboStatus->ListIndex()) == 3;
        auto &g = *GrdComanda;
        const auto escreve = [&g](int c, int r, const QString &t) {
            g.setCol(c);
            g.setRow(r);
            g.setText(t);
        };
        const auto pinta = [&g](int c, int r, qint64 cor) {
            g.setCol(c);
            g.setRow(r);
            g.setBackColor(cor);
        };
        for (int r = 1; !rs.EOF_(); rs.MoveNext(), ++r) {
            // Every order found is listed.
            if (r > g.MaxRows()) {
                // The grid starts with 500 rows; order 501 adds one. LimpaGrid coloured only the
                // rows that existed then, so a new row gets its background here, column -1 meaning
                // the whole row.
                g.setMaxRows(r);
                pinta(-1, r, kCiano);
            }
            escreve(1, r, texto(rs("idComanda")));
            escreve(2, r, rs("DataVenda").isNull() ? QString()
                                                    : vb::formatDate(vb::CDate(rs("DataVenda")), "dd/mm/yyyy"));
            escreve(3, r, horas(rs("Horario")));
            escreve(5, r, moeda(rs("TotalPago")));
            escreve(4, r, moeda(rs("Total")));
            // TotalDebito still includes the discount. With a total of 100, 30 paid and a discount
            // of 10 it is 70, and the cell shows 60. A missing discount counts as 0, while a
            // missing debit leaves the cell empty.
            const vb::Variant debito = rs("TotalDebito");
            const vb::Variant desconto = rs("TotalDesconto");
            // A cancelled order, or one paid and closed, owes nothing.
            if (cancelados || rs("Status").text().trimmed() == "F")
                escreve(6, r, moeda(0.0));
            else
                escreve(6, r, debito.isNull() ? QString()
                                              : moeda(vb::CDbl(debito) - (desconto.isNull() ? 0 : vb::CDbl(desconto))));
            // StatusServico and StatusServicoDia may be read only under this test, the same one
            // that put them in the statement. A finished service in either pair of tables is
            // enough for "Sim".
            if (m_servico == "S")
                escreve(7, r, rs("StatusServico").text() == "S" || rs("StatusServicoDia").text() == "S"
                                  ? QStringLiteral("Sim")
                                  : QStringLiteral("Não"));
            escreve(8, r, texto(rs("CodigoVendedor")));
            // The first test that holds decides the place: an order with both a table and a card
            // is shown under its table. With neither, a customer phone makes it a delivery and its
            // absence a counter sale. The colour repeats the choice.
            if (!rs("IdMesa").isNull()) {
                escreve(kColLocal, r, "Mesa: " + texto(rs("IdMesa")));
                pinta(kColLocal, r, kVermelho);
            } else if (!rs("ComandaFicha").isNull()) {
                escreve(kColLocal, r, "Com: " + texto(rs("ComandaFicha")));
                pinta(kColLocal, r, kAzul);
            } else if (rs("FONE").isNull()) {
                escreve(kColLocal, r, "Balcão " + texto(rs("idComanda")));
                pinta(kColLocal, r, kVerdeClaro);
            } else {
                escreve(kColLocal, r, "Entrega " + texto(rs("idComanda")));
                pinta(kColLocal, r, kAmarelo);
            }
            escreve(10, r, texto(rs("Cliente")));
            escreve(11, r, texto(rs("FONE")));
            if (m_endereco == "S")
                escreve(12, r, texto(rs("Endereco")) +
                                   (rs("Bairro").isNull() ? QString() : " - " + texto(rs("Bairro"))));
            const QString status = rs("Status").text();
            if (status == "F") {
                escreve(13, r, QStringLiteral("Sim"));
                pinta(13, r, kVerdePago);
            } else {
                escreve(13, r, status == "T" ? QStringLiteral("Term") : QStringLiteral("Não"));
            }
            escreve(kColChave, r, texto(rs("idChave")));
        }
    } catch (const std::exception &e) {
        // An error ends the loop, but the rows already written stay in the grid.
        forms::MsgBox("Erro ao gravar a Comanda " + QString::number(vb::errorNumber(e)), forms::vbOKOnly);
    }
}

void FrmVendaConsulta::pintaLinha(int linha, qint64 cor)
{
    for (int c = 1; c <= kColunas; ++c) {
        // The colour of this column tells the place of sale, so marking a row must not paint over
        // it.
        if (c == kColLocal)
            continue;
        GrdComanda->setCol(c);
        GrdComanda->setRow(linha);
        GrdComanda->setBackColor(cor);
    }
}

void FrmVendaConsulta::GrdComanda_Click(int, int Row)
{
    // The old mark is removed before the new one is painted. In the reverse order a second click
    // on the same row would leave it unmarked.
    pintaLinha(m_linhaMarcada, kCiano);
    pintaLinha(Row, kVerdeClaro);
    m_linhaMarcada = Row;
}

void FrmVendaConsulta::abreTela()
{
    TelaVenda &tela = telaVenda();
    // A sales screen that is already loaded is told to take the new request before it comes
    // forward. Callers must therefore set the kind, and the key where there is one, before calling
    // this.
    if (tela.form().isLoaded())
        tela.carregaDaLista();
    tela.form().Show();
}

void FrmVendaConsulta::GrdComanda_DblClick(int, int Row)
{
    // Row 0 is the heading, which stands for no order.
    if (Row == 0 || m_atualizando == "S")
        return;
    forms::Screen::setMousePointer(forms::vbHourglass);
    GrdComanda->setCol(kColChave);
    GrdComanda->setRow(Row);
    const QString chave = GrdComanda->Text().trimmed();
    // Rows below the last order have an empty key, and a double-click there opens nothing.
    if (!chave.isEmpty()) {
        auto &tela = telaVenda();
        if (m_delivery == "S") {
            tela.Delivery21 = "S";
            tela.PedidoAutoManu = "A";
            tela.TrabalhaMesa = "S";
            tela.AcionaMesa = "N";
            tela.TipoVenda = "T";
        } else {
            // The screen keeps its members from one opening to the next: an
            // order of this list is no delivery because the last opening was.
            tela.Delivery21 = "N";
        }
        tela.TelaConsulta = "S";
        tela.cadastro().setTipo(QStringLiteral("EI"));
        tela.cadastro().setKeys(1);
        // Keys count from 0, so the single key announced above goes in position 0.
        tela.cadastro().setKey(0, chave);
        abreTela();
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmVendaConsulta::cmdNovo_Click()
{
    if (gCaixa == 0) {
        forms::MsgBox(QStringLiteral("Sistema Retarguarda não faz venda"), forms::vbInformation);
        return;
    }
    telaVenda().cadastro().setTipo(QStringLiteral("N"));
    abreTela();
}

void FrmVendaConsulta::cmdBusca5_Click()
{
    try {
        // The refusal below leaves without resetting the pointer, because recusaFiltro has already
        // done it.
        forms::Screen::setMousePointer(forms::vbHourglass);
        LimpaGrid();
        // A character no customer's name can hold is named; nothing is searched.
        if (recusaCaractere(txtProcura5, QStringLiteral("O Cliente"), QStringLiteral("CLIENTE"),
                            QStringLiteral("CLIENTE")))
            return;
        // The lookup opens when there is text to search, or when no customer is picked yet, even
        // with the box empty. Only an empty box beside a name already picked moves on to the next
        // control.
        if (!txtProcura5->Text().trimmed().isEmpty() || txtNome5->Text().trimmed().isEmpty()) {
            forms::Default<FrmCadCliente>().Convenio = "N";
            QString procura = txtProcura5->Text();
            // The lookup receives the two hidden boxes, code first and name second. Once the name
            // is set, its change handler shows it in the search box.
            gConsCliente->Procura({txtCodigo5.get(), txtNome5.get()}, procura);
        } else {
            forms::SendKeys(QStringLiteral("{TAB}"));
        }
        forms::Screen::setMousePointer(forms::vbDefault);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Cliente)");
        forms::Screen::setMousePointer(forms::vbDefault);
    }
}

void FrmVendaConsulta::cmdAcompanhamento_Click()
{
    // The follow-up works on the row last clicked; without one there is nothing to open.
    if (m_linhaMarcada <= 0)
        return;
    GrdComanda->setCol(kColChave);
    GrdComanda->setRow(m_linhaMarcada);
    const QString chave = GrdComanda->Text().trimmed();
    // The marked row may hold no order, for instance after a click below the last one.
    if (chave.isEmpty())
        return;
    // The order follow-up of the sales terminal, a folder above.
    AbreCadastroPorNome(QStringLiteral("FrmAcompPedido"), QStringLiteral("N"), chave);
}

void FrmVendaConsulta::cmdSair_Click()
{
    Unload();
}

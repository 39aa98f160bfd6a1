/*
 * Lists the registered terminals with a status worked out from the server's tables, and runs the
 * transfers for the ticked ones, one after another. CarregaTerminais fills the rows and
 * ChkMarcar_Click ticks them; the two action buttons then walk the same rows and hand each
 * register number to BancoCheckout, for the send, or to ImpressoraFiscal, for the sales. All the
 * loops share the grid's current cell, which linhaVazia moves, so column and row are set again
 * before each access. A blank register number marks the end of the list.
 */
#include "main/checkout/FrmCheckoutAtualiza.h"

#include "common/Globals.h"
#include "common/LmMisc.h"
#include "main/checkout/BancoCheckout.h"
#include "main/checkout/ImpressoraFiscal_Vendas.h"
#include "main/lookup/FormCadastroSimples.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Colours are held with red in the lowest byte and blue in the highest, the reverse of the usual
// web order: 0x0000FF is red, and the B9 (185) that ends kFundo is its red part.
constexpr qint64 kVerde = 0x00FF00;          // RGB(0, 255, 0)
constexpr qint64 kVermelho = 0x0000FF;       // RGB(255, 0, 0)
constexpr qint64 kFundo = 0xFFFFB9;          // RGB(185, 255, 255)
// The rows the grid has when created and after each clearing; CarregaTerminais adds more when
// there are more terminals.
constexpr int kLinhasProjeto = 20;

} // namespace

FrmCheckoutAtualiza::FrmCheckoutAtualiza(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void FrmCheckoutAtualiza::createControls()
{
    setCaption(QStringLiteral("Atualiza os Produtos e Clientes nos Terminais - Checout's"));
    setTag(QStringLiteral("W8070H6360"));
    setKeyPreview(true);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(GrdPara.create());
    GrdPara->setMaxCols(4);
    GrdPara->setMaxRows(kLinhasProjeto);
    GrdPara->setHorizontalHeaderLabels(
        {QStringLiteral("Atualizar (S/N)"), QStringLiteral("Checkout Caixa"), QStringLiteral(" Nome do Servidor ou IP  "),
         QStringLiteral("Status")});
    GrdPara->setCol(1);
    // Row -1 stands for the whole column, so the cell type set next applies to every row of column
    // 1.
    GrdPara->setRow(-1);
    GrdPara->setCellType(forms::Spread::CellTypeCheckBox);
    GrdPara->setEditable(false);
    coluna->addWidget(ChkMarcar.create(QStringLiteral("Marcar Todos")));
    // Hidden, yet still in use: Form_Load sets its value and ChkMarcar_Click reads it to tick the
    // rows.
    ChkMarcar->setControlVisible(false);
    coluna->addWidget(Trm.create());
    Trm->setMin(0);
    Trm->setMax(100);

    Frame1.create();
    Frame1->setFlat(true);
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { border: 0; }"));
    auto *botoes = new QHBoxLayout(Frame1);
    const auto figura = [](QStyle::StandardPixmap qual) {
        return QApplication::style()->standardIcon(qual).pixmap(32, 32);
    };
    botoes->addWidget(BuConciliar.create(QStringLiteral("Atualizar")));
    BuConciliar->setPicture(figura(QStyle::SP_BrowserReload));
    BuConciliar->setToolTipText(QStringLiteral("Envio de Mensagens"));
    botoes->addWidget(cmdAtualizarServidor.create(QStringLiteral("Atualizar Vendas Servidor")));
    cmdAtualizarServidor->setBackColor(kVermelho);
    botoes->addStretch();
    botoes->addWidget(cmdSair.create());
    cmdSair->setPicture(figura(QStyle::SP_DialogCloseButton));
    coluna->addWidget(Frame1);

    BuConciliar->onClick(this, &FrmCheckoutAtualiza::BuConciliar_Click);
    cmdAtualizarServidor->onClick(this, &FrmCheckoutAtualiza::cmdAtualizarServidor_Click);
    ChkMarcar->onClick(this, &FrmCheckoutAtualiza::ChkMarcar_Click);
    cmdSair->onClick(this, &FrmCheckoutAtualiza::cmdSair_Click);
}

void FrmCheckoutAtualiza::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Has to come before the ticking, which stops at the first row without a register number and
    // would find none in an empty grid.
    CarregaTerminais();
    ChkMarcar->setValue(1);
    ChkMarcar_Click();
    // Tipo is looked at only during the load, so a caller has to set it before the form loads; a
    // later change leaves the buttons as they are.
    if (Tipo.isEmpty())
        Tipo = QStringLiteral("N");
    if (Tipo == "B") {
        setCaption(QStringLiteral("Atualiza os Produto do Servidor Enviando para os Terminais de Venda"));
        cmdAtualizarServidor->setControlVisible(false);
    } else if (Tipo == "C") {
        setCaption(QStringLiteral("Recebe as Vendas do Terminal Fechada para o Servidor "));
        BuConciliar->setControlVisible(false);
        // The status tells what waits to be sent to a terminal, which has no bearing on a sales
        // pull; the column is still filled, at width 0.
        GrdPara->setColWidth(4, 0);
    }
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmCheckoutAtualiza::Form_KeyPress(int &KeyAscii)
{
    FormCadastroSimples::TeclaCadastro(this, KeyAscii);
}

// Ends the callers' loops, also when the grid is full: with 20 terminals in 20 rows, row 21 counts
// as empty. It leaves the current cell on column 2 of the row asked about.
bool FrmCheckoutAtualiza::linhaVazia(int linha)
{
    if (linha > GrdPara->MaxRows())
        return true;
    GrdPara->setCol(2);
    GrdPara->setRow(linha);
    return GrdPara->Text().trimmed().isEmpty();
}

void FrmCheckoutAtualiza::LimpaGrid()
{
    GrdPara->setMaxRows(kLinhasProjeto);
    // Column and row -1 together address the whole grid, so the colour and the clearing also wipe
    // the green and red of an earlier load.
    GrdPara->setCol(-1);
    GrdPara->setRow(-1);
    GrdPara->setBackColor(kFundo);
    GrdPara->setAction(forms::Spread::ActionClearText);
}

void FrmCheckoutAtualiza::CarregaTerminais()
{
    try {
        LimpaGrid();
        // One row is enough to know that something is pending; Firebird and the other database
        // write that limit differently.
        const QString limite = gTipoBanco == "FIRE" ? QStringLiteral(" First 1 ") : QStringLiteral(" Top 1 ");
        bool clienteMarcado = false;
        {
            // The customer mark carries no register number, so it is read once, before the loop,
            // and a single marked customer makes every terminal out of date.
            const data::Recordset rs(gConexao, "       Select " + limite +
                                                   " CHECKOUTATUALIZADO From CLIENTE Where CHECKOUTATUALIZADO = 'S'    ");
            clienteMarcado = !rs.EOF_();
        }
        data::Recordset rs(gConexao, "      SELECT  idCaixa,CaminhoBanco ,UltimaAtu From Checkout  Order by idCaixa ");
        int linha = 1;
        for (; !rs.EOF_(); rs.MoveNext(), ++linha) {
            // The grid grows with the list.
            if (linha > GrdPara->MaxRows())
                GrdPara->setMaxRows(linha);
            GrdPara->setRow(linha);
            GrdPara->setCol(2);
            GrdPara->setText(rs.value("idCaixa").text());
            GrdPara->setCol(3);
            GrdPara->setText(rs.value("CaminhoBanco").text());
            const data::Recordset fila(gConexao, "       Select " + limite + "  IDCAIXA From PRODUTOESTOQUECHECK " +
                                                     " Where IDCAIXA = " + QString::number(rs.value("idCaixa").toLong()));
            // Both conditions must hold: register 3 with an empty queue still shows Desatualizado,
            // in red, while one customer is marked.
            const bool atualizado = fila.EOF_() && !clienteMarcado;
            GrdPara->setCol(4);
            GrdPara->setText(atualizado ? QStringLiteral("Atualizado") : QStringLiteral("Desatualizado"));
            GrdPara->setBackColor(atualizado ? kVerde : kVermelho);
        }
    } catch (const std::exception &e) {
        forms::MsgBox("Erro ao Preecher o Grid de parametros" + QString::fromUtf8(e.what()), forms::vbExclamation);
    }
}

void FrmCheckoutAtualiza::ChkMarcar_Click()
{
    const QString valor = ChkMarcar->Value() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    for (int linha = 1; !linhaVazia(linha); ++linha) {
        // Needed on each pass, since linhaVazia has just moved to column 2: without it the tick
        // would overwrite the register number.
        GrdPara->setCol(1);
        GrdPara->setRow(linha);
        GrdPara->setText(valor);
    }
}

bool FrmCheckoutAtualiza::AtualizaTerminaisMarcados()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    bool todos = true;
    for (int linha = 1; !linhaVazia(linha); ++linha) {
        GrdPara->setCol(1);
        GrdPara->setRow(linha);
        if (GrdPara->Text() != "1")
            continue;
        GrdPara->setCol(2);
        // A named variable because AtualizaBanco takes the number by non-const reference.
        qint16 caixa = qint16(GrdPara->Text().trimmed().toInt());
        QString tipoAtu;
        BancoCheckout banco;
        banco.Progresso = [this](float valor) { Trm->setValue(qRound(valor)); };
        // The call stands before the && so that it runs even after an earlier terminal failed; the
        // other way round, the first failure would skip the rest.
        todos = banco.AtualizaBanco(caixa, tipoAtu) && todos;
    }
    forms::Screen::setMousePointer(forms::vbDefault);
    return todos;
}

void FrmCheckoutAtualiza::BuConciliar_Click()
{
    const bool todos = AtualizaTerminaisMarcados();
    // Loaded again so that the status column shows the queues as the refresh left them, whether or
    // not it succeeded.
    CarregaTerminais();
    // A failed terminal has told its own step already.
    if (todos)
        forms::MsgBox(QStringLiteral(" Checkout atualizado com sucesso"));
}

void FrmCheckoutAtualiza::cmdAtualizarServidor_Click()
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        bool todos = true;
        for (int linha = 1; !linhaVazia(linha); ++linha) {
            GrdPara->setCol(1);
            GrdPara->setRow(linha);
            if (GrdPara->Text().trimmed() != "1")
                continue;
            GrdPara->setCol(2);
            qint16 caixa = qint16(GrdPara->Text().trimmed().toInt());
            // A failed pull has been reported by the pull itself; the next terminal goes on.
            const auto barra = [this](float valor) { Trm->setValue(qRound(valor)); };
            // As in the send, the call comes first so that a failure does not stop the following
            // terminals. A false result only holds back the success message below.
            todos = ImpressoraFiscal::AtualizaVendasServidor(caixa, barra) && todos;
        }
        if (todos)
            forms::MsgBox(QStringLiteral("Servidor Principal Atualizado com Sucesso"), forms::vbInformation);
        // The hourglass is set inside the try, so both this path and the catch put the pointer
        // back. An exception, unlike a false result, ends the loop and leaves the remaining
        // terminals unpulled.
        forms::Screen::setMousePointer(forms::vbDefault);
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("Erro ao Atualizar o Servidor"), forms::vbInformation);
        forms::Screen::setMousePointer(forms::vbDefault);
    }
}

void FrmCheckoutAtualiza::cmdSair_Click()
{
    Unload();
}

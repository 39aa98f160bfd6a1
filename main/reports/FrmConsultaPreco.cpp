/*
 * Looks up one product by barcode or by part of its name and shows its description, price and
 * active state. A search first tries Pesquisa, a direct query that settles the matter when exactly
 * one item matches; otherwise PesquisaJanela opens the product list, which writes the choice into
 * the same controls. The search box is both input and result: a found item puts its barcode there.
 * Any change of that text clears the result, so the box has to be filled before the other fields.
 */
#include "main/reports/FrmConsultaPreco.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "main/lookup/FrmCons.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/forms/Events.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kFormatoPreco = QStringLiteral("#,###,###,##0.00");
// These colours hold blue in the high byte and red in the low one, the reverse of the usual web
// order: 0xFF0000 is blue and 0x0000FF red. 0x8000000F is no mixture but the system's button face
// colour.
constexpr qint64 kCinza = 0x808080;
constexpr qint64 kAmareloClaro = 0xC0FFFF;
constexpr qint64 kAzul = 0xFF0000;
constexpr qint64 kVermelho = 0x0000FF;
constexpr qint64 kVerde = 0x00FF00;
constexpr qint64 kBranco = 0xFFFFFF;
constexpr qint64 kCinzaClaro = 0xC0C0C0;
constexpr qint64 kFaceBotao = 0x8000000F;

const QString kSelect = QStringLiteral("        Select B.Descricao ,          T.VendaAtual,           T.Ativo  ,"
                                       "         T.Barra      from ProdutoEstoque T,          Produto        B  ");

void fonte(forms::Control &c, double pontos, bool negrito = true)
{
    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(pontos);
    c.setFontBold(negrito);
}

} // namespace

FrmConsultaPreco::FrmConsultaPreco(QWidget *parent) : Form(parent)
{
    // Without a frame there is no title bar to close the window by; the ways out are the SairF6
    // button, F6 and Esc.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
}

void FrmConsultaPreco::createControls()
{
    setCaption(QStringLiteral("FrmUsuario"));
    setKeyPreview(true);
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, forms::colorFromVb(kCinza));
    setPalette(fundo);
    Move(1995, 4305, 9495, 4815);
    auto *grade = new QVBoxLayout(this);
    grade->addWidget(Label2.create(QStringLiteral("CONSULTA DE PREÇO")));
    fonte(*Label2, 27.75);
    Label2->setForeColor(kAzul);
    Label2->setAlignment(Qt::AlignHCenter);
    grade->addWidget(lbProduto.create(QStringLiteral("Código de Barra ou Nome Produto")));
    fonte(*lbProduto, 21.75);
    lbProduto->setBackColor(kAmareloClaro);
    lbProduto->setAlignment(Qt::AlignHCenter);
    grade->addWidget(txtProcura4.create());
    fonte(*txtProcura4, 29.25);
    txtProcura4->setForeColor(kVermelho);
    txtProcura4->setBackColor(kBranco);
    txtProcura4->setAlignment(Qt::AlignHCenter);
    txtProcura4->setMaxLength(60);
    grade->addWidget(lblProduto4.create());
    fonte(*lblProduto4, 26.25);
    lblProduto4->setForeColor(kVermelho);
    lblProduto4->setBackColor(kAmareloClaro);
    lblProduto4->setAlignment(Qt::AlignHCenter);

    auto *valor = new QHBoxLayout;
    valor->addWidget(Label1.create(QStringLiteral("VALOR")));
    fonte(*Label1, 33);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valor->addWidget(lblValorVenda.create(), 1);
    fonte(*lblValorVenda, 33);
    lblValorVenda->setForeColor(kVermelho);
    lblValorVenda->setBackColor(kAmareloClaro);
    lblValorVenda->setFrameShape(QFrame::Box);   // Qt member: the label's border
    lblValorVenda->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *situacao = new QVBoxLayout;
    situacao->addWidget(optAtivo.create(QStringLiteral("Ativo")));
    situacao->addWidget(optInativo.create(QStringLiteral("Inativo")));
    fonte(*optAtivo, 12);
    fonte(*optInativo, 12);
    valor->addLayout(situacao);
    grade->addLayout(valor);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdPesquisarF5.create());
    cmdPesquisarF5->setToolTipText(QStringLiteral("Pesquisar (F5)"));
    cmdPesquisarF5->setBackColor(kCinzaClaro);
    botoes->addWidget(SairF6.create());
    SairF6->setToolTipText(QStringLiteral("Sair (F6)"));
    SairF6->setBackColor(kCinzaClaro);
    grade->addLayout(botoes);
    grade->addWidget(txtExtra.create());
    txtExtra->setControlVisible(false);

    txtProcura4->onChange(this, &FrmConsultaPreco::txtProcura4_Change);
    // The whole text is selected on entry, so the next code typed or scanned replaces the old one.
    txtProcura4->onGotFocus([this] {
        txtProcura4->setSelStart(0);
        txtProcura4->setSelLength(int(txtProcura4->Text().size()));
    });
    optAtivo->onClick([this] {
        optAtivo->setBackColor(kVerde);
        optInativo->setBackColor(kFaceBotao);
    });
    optInativo->onClick([this] {
        optInativo->setBackColor(kVermelho);
        optAtivo->setBackColor(kFaceBotao);
    });
    cmdPesquisarF5->onClick(this, &FrmConsultaPreco::cmdPesquisarF5_Click);
    SairF6->onClick([this] { Unload(); });
}

void FrmConsultaPreco::Form_KeyDown(int &KeyCode, int Shift)
{
    if (Shift != 0)
        return;
    // Function keys have consecutive codes, so F1 plus 4 is F5 and F1 plus 5 is F6. With Shift,
    // Ctrl or Alt held they do nothing here.
    if (KeyCode == forms::vbKeyF1 + 4)
        cmdPesquisarF5_Click();
    else if (KeyCode == forms::vbKeyF1 + 5)
        Unload();
}

// Esc closes the form. Return searches when the search box has the focus; anywhere else, or with
// no active control, it is swallowed and becomes a Tab.
void FrmConsultaPreco::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii == forms::vbKeyEscape) {
        KeyAscii = 0;
        Unload();
    } else if (KeyAscii == forms::vbKeyReturn) {
        if (ativo == txtProcura4.get()) {
            cmdPesquisarF5_Click();
        } else {
            KeyAscii = 0;
            forms::SendKeys(QStringLiteral("{TAB}"));
        }
    }
}

// Clears the result as soon as the search text changes, so a price never stands beside the text of
// another product.
void FrmConsultaPreco::txtProcura4_Change()
{
    lblProduto4->setCaption(QString());
    lblValorVenda->setCaption(QString());
    optAtivo->setValue(false);
    optInativo->setValue(false);
}

// Only the exact text "S" counts as active; null, an empty text or a lower-case "s" all mark the
// item inactive.
void FrmConsultaPreco::escolheAtivo(const vb::Variant &ativo)
{
    if (!ativo.isNull() && ativo.text() == "S")
        optAtivo->setValue(true);
    else
        optInativo->setValue(true);
}

void FrmConsultaPreco::cmdPesquisarF5_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        if (txtProcura4->Text().trimmed().isEmpty()) {
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        // When Pesquisa returns false the list window takes over and may leave an unformatted
        // price in lblValorVenda. A blank one becomes "0", a number other than zero gets two
        // decimals (12.5 ends as 12.50), and zero or text that is not numeric stays as it is.
        if (!Pesquisa()) {
            PesquisaJanela();
            const QString valor = lblValorVenda->Caption();
            if (valor.trimmed().isEmpty())
                lblValorVenda->setCaption(QStringLiteral("0"));
            else if (vb::IsNumeric(vb::Variant(valor)) && vb::CDbl(vb::Variant(valor)) != 0)
                lblValorVenda->setCaption(vb::Format(vb::Variant(vb::CDbl(vb::Variant(valor))), kFormatoPreco));
        }
        // The list runs its own modal loop, so the form may have been unloaded by now; its text is
        // selected only if it is still open.
        if (isLoaded()) {
            txtProcura4->setSelStart(0);
            txtProcura4->setSelLength(int(txtProcura4->Text().size()));
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("FrmUsuario(Pesquisando o Produto por Nome)"));
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

// True ends the search and false sends the caller to the list window. One match fills the screen;
// an unknown barcode or a refused text is told to the user, and both give true. An unknown name,
// several matches or another error give false, the error being shown first.
bool FrmConsultaPreco::Pesquisa()
{
    try {
        const QString texto = txtProcura4->Text().remove('\'');
        // Numeric text is compared for equality with the barcode, other text is sought anywhere in
        // the description: "789" finds only the item whose code is 789, while "caf" can find
        // several. A product named by digits alone is therefore not found by name.
        const bool numero = vb::IsNumeric(vb::Variant(txtProcura4->Text()));
        // A code is read again when empty: one read can miss an item whose
        // stock a register is writing. A name that no item has is not sought
        // through the whole table again.
        // The typed text compared as text, whatever its length; one the
        // database cannot hold is refused naming the box.
        QVariantList valores;
        const QString filtro = numero ? LmDAO::FiltroTexto(txtProcura4, "Barra", "ProdutoEstoque", "Barra", texto,
                                                           LmDAO::Comparacao::Igual, valores)
                                      : LmDAO::FiltroTexto(txtProcura4, "b.Descricao", "Produto", "Descricao", texto,
                                                           LmDAO::Comparacao::Contem, valores);
        const data::Recordset rs =
            numero
                ? data::Recordset(gConexao, kSelect + "  Where T.idProduto = B.idProduto     And " + filtro, valores,
                                  data::Reading::EmptyReadAgain)
                : data::Recordset(gConexao, kSelect + "   Where T.idProduto = B.idProduto     And " + filtro, valores);
        if (rs.EOF_()) {
            if (!numero)
                return false;
            forms::MsgBox(kCodigoNaoEncontrado);
            optAtivo->setBackColor(kFaceBotao);
            optInativo->setBackColor(kFaceBotao);
            return true;
        }
        if (rs.RecordCount() > 1)
            return false;
        // The box is filled first: when this changes its text, txtProcura4_Change blanks the
        // captions and options, which would wipe a result written earlier.
        txtProcura4->setText(rs("Barra").text());
        lblProduto4->setCaption(rs("Descricao").text());
        lblValorVenda->setCaption(rs("VendaAtual").isNull() ? QStringLiteral("0")
                                                              : vb::Format(rs("VendaAtual"), kFormatoPreco));
        escolheAtivo(rs("Ativo"));
        return true;
    } catch (const LmDAO::FiltroRecusado &e) {
        // Told; no list is opened on a text that cannot be sought.
        LmError::MostraErro(e, QString());
        return true;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QStringLiteral("Existe Produto"));
        return false;
    }
}

void FrmConsultaPreco::PesquisaJanela()
{
    // The product window's columns: barcode, description, cost, retail price,
    // then fifteen more that this screen does not show.
    std::vector<forms::Control *> caixas{txtProcura4.get(), lblProduto4.get(), txtExtra.get(), lblValorVenda.get()};
    // The places in this vector decide which column lands in which control. The fillers all point
    // to the hidden txtExtra, whose content nothing here reads.
    while (caixas.size() < 19)
        caixas.push_back(txtExtra.get());
    // The pointer turns null by itself if the window is destroyed while it runs, so the tests
    // below and the final delete hold in either case.
    QPointer<FrmCons> busca = new FrmCons;
    QString texto = txtProcura4->Text();
    busca->Procura(caixas, texto, QStringLiteral("ProdutoTerminal3"));
    if (busca && busca->isLoaded() && txtProcura4->Text().isEmpty()) {
        // This screen is modal: the list must be too, as a window of its own.
        busca->Hide();
        // The window is taken out of its MDI frame before the frame is deleted; left inside, it
        // would be destroyed along with it as its child.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(busca->parentWidget())) {
            sub->setWidget(nullptr);
            sub->deleteLater();
        }
        busca->setMDIChild(false);
        // Giving a widget a new parent hides it in Qt, so Show has to come after this.
        busca->setParent(this, Qt::Dialog);
        busca->Show(forms::vbModal);
    }
    if (busca && busca->isLoaded())
        busca->Unload();
    delete busca.data();
    // The chosen item's own active flag.
    if (!isLoaded() || txtProcura4->Text().isEmpty())
        return;
    const data::Recordset rs(gConexao, QStringLiteral("Select T.Ativo From ProdutoEstoque T Where T.Barra = ?"),
                             {txtProcura4->Text()}, data::Reading::EmptyReadAgain);
    // If no row has that barcode, an empty value goes in and the item is marked inactive.
    escolheAtivo(rs.EOF_() ? vb::Variant() : rs("Ativo"));
}

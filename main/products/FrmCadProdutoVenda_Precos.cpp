// Prices, margins and quantities: every step reads the texts the step before
// left, each already rounded to its field's mask, on exact decimals.
#include "common/LmDate.h"
#include "common/LmError.h"
#include "common/LmMisc.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "main/products/PrecoEmbalagem.h"
#include "main/products/ValoresProduto.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"

#include <QScopeGuard>

using platform::vb::Decimal;

namespace {

using ValoresProduto::textoSimples;

const Decimal kCemPrecos(100);

// The C section carries the display mask. formata and escreve drop its first five characters, so
// NU018#########0.00 leaves #########0.00, and a prefix of another length would cut the mask in
// the wrong place.
const QString kUnidEmbalagemDuas =
    QStringLiteral("A(FL0000UnidEmbalagem)B(ProdutoEstoque)C(NU018#########0.00)D(00A Unidade de Embalagem deve ser "
                   "pelo menos 0,01  )");
const QString kUnidEmbalagemTres =
    QStringLiteral("    A(FL0000UnidEmbalagem)B(ProdutoEstoque)C(NU018#########0.000)D(00A Unidade de Embalagem deve "
                   "ser pelo menos 0,001  )");
const QString kUnidEmbalagemSemMascara = QStringLiteral(
    "    A(FL0000UnidEmbalagem)B(ProdutoEstoque)D(00A Unidade de Embalagem deve ser pelo menos 0,001  )");

} // namespace

// ---- reading and writing a field ----------------------------------------------------------

Decimal FrmCadProdutoVenda::numero(forms::TextBox *caixa) const
{
    return ValoresProduto::numero(caixa->Text());
}

// Masks the text as it stands. Unlike normaliza, a blank text or one that is no number stays as it
// is instead of turning into 0.
void FrmCadProdutoVenda::formata(forms::TextBox *caixa)
{
    poe(caixa, ValoresProduto::formata(caixa->Text(), LmMisc::LeTag("C", caixa->object()).mid(5)));
}

void FrmCadProdutoVenda::escreve(forms::TextBox *caixa, const Decimal &valor)
{
    // Written once, as formatted: a box whose value stays as it was is not
    // changed.
    poe(caixa, ValoresProduto::formata(textoSimples(valor), LmMisc::LeTag("C", caixa->object()).mid(5)));
}

// Sets a computed text and notes in m_origem the box it was computed from. An equal text returns
// first, so a box whose value did not move keeps the origin it had. With m_digitada null the text
// changes but no origin is noted.
void FrmCadProdutoVenda::poe(forms::TextBox *caixa, const QString &texto)
{
    if (texto == caixa->Text())
        return;
    if (m_digitada && caixa != m_digitada)
        m_origem[caixa] = m_digitada;
    caixa->setText(texto);
}

// While a box's leaving computes the others, it is the box they follow; it
// follows none itself, its value is the user's.
class FrmCadProdutoVenda::Digitando {
public:
    // Keeps the previous m_digitada, so that a guard made while another is alive gives the outer
    // box back when it ends.
    Digitando(FrmCadProdutoVenda &f, forms::TextBox *caixa) : m_f(f), m_antes(f.m_digitada)
    {
        f.m_origem.erase(caixa);
        f.m_digitada = caixa;
    }
    ~Digitando() { m_f.m_digitada = m_antes; }

private:
    FrmCadProdutoVenda &m_f;
    forms::TextBox *m_antes;
};

// Blank or unreadable text becomes 0 and digits beyond the mask are lost, so a caller that needs
// the full typed value must read it first.
void FrmCadProdutoVenda::normaliza(forms::TextBox *caixa)
{
    escreve(caixa, numero(caixa));
}

void FrmCadProdutoVenda::seleciona(forms::TextBox *caixa)
{
    caixa->setSelStart(0);
    caixa->setSelLength(int(caixa->Text().size()));
}

// ---- the recalculation ------------------------------------------------------------------------

void FrmCadProdutoVenda::RecalculaPrecos()
{
    // With sizes the retail price is the sizes' own, never the cost's formula.
    const bool tamanhos = mUsa4Precos == "S";
    if (tamanhos)
        precoDosTamanhos();
    else
        escreve(txtValorMagem, PrecoEmbalagem::margemDaPorcentagem(numero(txtCustoBruto), numero(txtMargemVendaPorc)));
    escreve(txtMargemAtacado, PrecoEmbalagem::margemDaPorcentagem(numero(txtCustoBruto), numero(txtPorcAtacado)));
    // A blank or zero package size stops here, before the divisions. The margins above are already
    // written by then, while the wholesale price, the discount and the percentages' final masking
    // are not reached.
    const Decimal unidades = numero(txtUnidEmbalagem);
    if (unidades.sign() == 0) {
        forms::MsgBox(QStringLiteral("Unidade por Embalagem dever ser pelo menos ,001"), forms::vbInformation);
        if (txtUnidEmbalagem->Visible() && txtUnidEmbalagem->Enabled())
            txtUnidEmbalagem->SetFocus();
        return;
    }
    // Reads back the margin just written: with a two-decimal mask, a cost of 10 at 33,33% gives a
    // margin of 3,33 and, at one unit per package, a price of 13,33.
    escreve(txtvalorAtacado,
            PrecoEmbalagem::precoUnidade(numero(txtCustoBruto), numero(txtMargemAtacado), numero(txtUnidEmbalagem)));
    if (!tamanhos)
        escreve(txtVendaAtual,
                PrecoEmbalagem::precoUnidade(numero(txtCustoBruto), numero(txtValorMagem), numero(txtUnidEmbalagem)));
    descontoDoPreco();
    // The percentages are masked last because margemDigitada and precoDigitado leave them
    // unrounded for the margins above. A margin of 1000 on a cost of 3000 is 33,3333%, which gives
    // back 999,999, shown as 1000,00 in a two-decimal box; from 33,33% it would be 999,90.
    normaliza(txtDescontoPorc);
    normaliza(txtPorcAtacado);
    normaliza(txtIPIPorc);
    normaliza(txtMargemVendaPorc);
}

// A sale price of 15,00 at 10% gives a discount of 1,50 and a discounted price of 13,50. A
// percentage of zero or less writes 0 in both, not the full price in the second.
void FrmCadProdutoVenda::descontoDoPreco()
{
    if (numero(txtDescontoPorc).sign() > 0) {
        escreve(txtValorDesconto, PrecoEmbalagem::valorDesconto(numero(txtVendaAtual), numero(txtDescontoPorc)));
        poe(txtVendacDesconto, textoSimples(numero(txtVendaAtual) - numero(txtValorDesconto)));
    } else {
        poe(txtValorDesconto, QStringLiteral("0"));
        poe(txtVendacDesconto, QStringLiteral("0"));
    }
    formata(txtVendacDesconto);
}

Decimal FrmCadProdutoVenda::precoDeVarejoDosTamanhos() const
{
    // The first size with a price, the one a product of a single size sells at.
    for (int k = 1; k <= 4; ++k)
        if (numero(txtPRECO[k]).sign() > 0)
            return numero(txtPRECO[k]);
    return Decimal();
}

// Works backwards from a size's price to the margin and its percentage. A unit price of 15 on a
// package of 12 that cost 100 gives a margin of 180 - 100 = 80, and 80%.
void FrmCadProdutoVenda::precoDosTamanhos()
{
    const Decimal preco = precoDeVarejoDosTamanhos();
    // No size priced yet: the price stays as loaded or typed.
    if (preco.sign() == 0)
        return;
    // The retail price and its margins follow the size they are read from,
    // unless another box's leaving (the cost) computes them.
    forms::TextBox *tamanho = nullptr;
    // With no box being left, or a size being left, the results follow the size the price was read
    // from, which may be another one: leaving size 3 while size 1 has a price still marks size 1
    // as the origin.
    bool deUmTamanho = !m_digitada;
    for (int k = 1; k <= 4; ++k) {
        if (!tamanho && numero(txtPRECO[k]).sign() > 0)
            tamanho = txtPRECO[k];
        deUmTamanho = deUmTamanho || m_digitada == txtPRECO[k];
    }
    forms::TextBox *const antes = m_digitada;
    if (deUmTamanho)
        m_digitada = tamanho;
    // Puts m_digitada back on every way out, exceptions included, since the caller's later steps
    // still note their origin by it.
    const auto volta = qScopeGuard([&] { m_digitada = antes; });
    const Decimal custo = numero(txtCustoBruto);
    escreve(txtVendaAtual, preco);
    escreve(txtValorMagem, PrecoEmbalagem::margemEmbalagem(preco, custo, numero(txtUnidEmbalagem)));
    escreve(txtMargemVendaPorc, PrecoEmbalagem::porcentagem(numero(txtValorMagem), custo));
}

void FrmCadProdutoVenda::txtCustoBruto_LostFocus()
{
    // The guard comes first so that the boxes changed below, txtCustoLiquidoa included, are noted
    // as following the cost.
    const Digitando digitando(*this, txtCustoBruto);
    normaliza(txtCustoBruto);
    poe(txtCustoLiquidoa, txtCustoBruto->Text());
    RecalculaPrecos();
    if (mUsa4Precos == "S" && txtTAMANHO[1]->Visible() && txtTAMANHO[1]->Enabled())
        txtTAMANHO[1]->SetFocus();
}

void FrmCadProdutoVenda::txtMargemVendaPorc_LostFocus()
{
    const Digitando digitando(*this, txtMargemVendaPorc);
    // RecalculaPrecos computes this margin again from the masked percentage, except with sizes
    // when none has a price: there this line alone sets it. With a priced size, the typed
    // percentage itself gives way to the one that price yields.
    escreve(txtValorMagem, PrecoEmbalagem::margemDaPorcentagem(numero(txtCustoBruto), numero(txtMargemVendaPorc)));
    normaliza(txtMargemVendaPorc);
    RecalculaPrecos();
}

// The typed margin is turned into a percentage because RecalculaPrecos starts from percentages. It
// is masked only after that, so the percentage is taken from all its digits.
void FrmCadProdutoVenda::margemDigitada(forms::TextBox *valor, forms::TextBox *porcentagem)
{
    const Digitando digitando(*this, valor);
    const Decimal custo = numero(txtCustoBruto);
    if (custo.sign() != 0)
        poe(porcentagem, textoSimples(PrecoEmbalagem::porcentagem(numero(valor), custo)));
    else
        poe(porcentagem, textoSimples(numero(valor) * kCemPrecos));
    normaliza(valor);
    RecalculaPrecos();
}

// Turns a typed unit price into a margin and a percentage, from which RecalculaPrecos derives the
// price again. A price of 7 with 12 units and a cost of 60 gives 84 - 60 = 24, or 40%, and (60 +
// 24) / 12 returns to 7.
void FrmCadProdutoVenda::precoDigitado(forms::TextBox *preco, forms::TextBox *valor, forms::TextBox *porcentagem)
{
    const Digitando digitando(*this, preco);
    if (txtCustoBruto->Text().isEmpty())
        txtCustoBruto->setText(QStringLiteral("0"));
    normaliza(preco);
    // A typed price is the unit's: the margin is the package's, as the recalculation reads it.
    escreve(valor, PrecoEmbalagem::margemEmbalagem(numero(preco), numero(txtCustoBruto), numero(txtUnidEmbalagem)));
    if (numero(txtCustoBruto).sign() == 0)
        poe(porcentagem, textoSimples(numero(valor) * kCemPrecos));
    else
        poe(porcentagem, textoSimples(PrecoEmbalagem::porcentagem(numero(valor), numero(txtCustoBruto))));
    normaliza(valor);
    RecalculaPrecos();
}

// Takes the group's percentage only for a new record and only when txtAtualizaGrupo holds S. It
// sets the percentage alone and calls no recalculation.
void FrmCadProdutoVenda::margemGrupo(forms::TextBox *grupo, forms::TextBox *porcentagem)
{
    if (modo() == "N" && txtAtualizaGrupo->Text() == "S")
        porcentagem->setText(grupo->Text());
}

// ---- decimals by unit -----------------------------------------------------------------------

void FrmCadProdutoVenda::tagUnidEmbalagemPadrao()
{
    txtUnidEmbalagem->setTag(kUnidEmbalagemTres);
}

// Occasion 2 follows a unit lookup, 3 changes only the two stock tags, and 1 sets the package tag
// even where it is empty. For fractional unit 12 a stock of 12,5 becomes 12,50, but 12,500 on
// occasion 2.
void FrmCadProdutoVenda::decimaisPorUnidade(int ocasiao)
{
    const bool fracao = TXTMedidaFracao->Text() == "S";
    const QString unidade = txtUnidadeMed->Text();
    // The unit button gives a fractional unit three decimals whatever its id.
    const bool duas = ocasiao != 2 && fracao && (unidade == "11" || unidade == "12" || unidade == "13");
    QString embalagem, minimo, atual;
    if (!fracao) {
        embalagem = kUnidEmbalagemSemMascara;
        minimo = QStringLiteral("A(FL0000EstoqueMinimo)B(ProdutoEstoque)");
        atual = QStringLiteral("A(FL0000EstoqueAtual)B(ProdutoEstoque)");
    } else if (duas) {
        embalagem = kUnidEmbalagemDuas;
        minimo = QStringLiteral("A(FL0000EstoqueMinimo)B(ProdutoEstoque)C(NU018#########0.00)");
        atual = QStringLiteral("A(FL0000EstoqueAtual)B(ProdutoEstoque)C(NU018#########0.00)");
    } else {
        embalagem = kUnidEmbalagemTres;
        minimo = QStringLiteral("A(FL0000EstoqueMinimo)B(ProdutoEstoque)C(NU018#########0.000)");
        atual = QStringLiteral("A(FL0000EstoqueAtual)B(ProdutoEstoque)C(NU018#########0.000)");
    }
    txtEstoMinimo->setTag(minimo);
    txtEstoAtual->setTag(atual);
    // The search text is still changing on this occasion, so the quantities are not rewritten.
    if (ocasiao == 3)
        return;
    // The stock-kind boxes keep their binding only on the item tab.
    if (!txtUnidEmbalagem->Tag().isEmpty() || ocasiao == 1)
        txtUnidEmbalagem->setTag(embalagem);
    // The new tags must be in place first, because normaliza reads the mask from the tag.
    for (forms::TextBox *c : {txtUnidEmbalagem.get(), txtEstoMinimo.get(), txtEstoAtual.get()})
        normaliza(c);
}

// ---- unit lookup, validity, bar code ----------------------------------------------------------

void FrmCadProdutoVenda::cmdBusca3_Click() { procuraUnidade(true); }

// The button always searches; otherwise only a blank text, or one that differs from the chosen
// unit's name, does. The wait cursor is removed on both the normal and the error path, before the
// message shows.
void FrmCadProdutoVenda::procuraUnidade(bool sempre)
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        if (sempre) {
            QString texto = txtProcura3->Text();
            gConsUnidade->ProcuraPeloBotao({txtCodigo3, txtNome3, TXTMedidaFracao}, texto, txtNome3->Text());
        } else if (txtProcura3->Text().trimmed().isEmpty() ||
                   txtProcura3->Text().trimmed() != txtNome3->Text().trimmed()) {
            procura(gConsUnidade, {txtCodigo3, txtNome3, TXTMedidaFracao}, txtProcura3);
        }
        if (mCarregado && txtProcura4->Visible() && txtProcura4->Enabled())
            txtProcura4->SetFocus();
        if (!txtCodigo3->Text().trimmed().isEmpty())
            decimaisPorUnidade(2);
        forms::Screen::setMousePointer(forms::vbDefault);
    } catch (const std::exception &e) {
        forms::Screen::setMousePointer(forms::vbDefault);
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Unidade)");
    }
}

// Once the typed text departs from the chosen unit's name, its code, name and fraction flag are
// cleared together, so no old code stays behind a new text.
void FrmCadProdutoVenda::txtProcura3_Change()
{
    if (txtNome3->Text().trimmed() != txtProcura3->Text().trimmed()) {
        txtCodigo3->setText(QString());
        txtNome3->setText(QString());
        TXTMedidaFracao->setText(QString());
        return;
    }
    decimaisPorUnidade(3);
}

// A blank date passes. One that ConsisteData refuses is selected for retyping, and Cancel keeps
// the focus in the box.
void FrmCadProdutoVenda::txtValidadeProduto_Validate(bool &Cancel)
{
    if (txtValidadeProduto->Text().trimmed().isEmpty())
        return;
    if (!LmDate::ConsisteData(txtValidadeProduto.get())) {
        seleciona(txtValidadeProduto);
        Cancel = true;
    }
}

// The check is skipped only when the bar code equals a non-empty txtNom0; with txtNom0 blank it
// runs on each leaving.
void FrmCadProdutoVenda::txtBarra_LostFocus()
{
    if (txtBarra->Text() != txtNom0->Text() || txtNom0->Text().isEmpty())
        VerificaBarraDuplicada();
}

// ---- events -------------------------------------------------------------------------------------

void FrmCadProdutoVenda::ligaPrecos()
{
    for (forms::TextBox *c :
         {txtCapEmbalagem.get(), txtComissao.get(), txtCustoBruto.get(), txtDescontoPorc.get(), txtEstoAtual.get(),
          txtEstoMinimo.get(), txtIPIPorc.get(), txtMargemAtacado.get(), txtMargemVendaPorc.get(), txtPesoGR.get(),
          txtPorcAtacado.get(), txtProcura3.get(), txtQuantInsumo.get(), txtUnidEmbalagem.get(), txtvalorAtacado.get(),
          txtValor.get(), txtValorMagem.get(), txtVendaAtual.get()})
        c->onGotFocus([this, c] { seleciona(c); });
    // Decided: the ICMS rate, which no price follows, shows the value it
    // stores once left, as every other numeric box does.
    for (forms::TextBox *c : {txtCapEmbalagem.get(), txtComissao.get(), txtEstoAtual.get(), txtEstoMinimo.get(),
                              txtPesoGR.get(), txtQuantInsumo.get(), txtValor.get(), txtPorcICMS.get()})
        c->onLostFocus([this, c] { normaliza(c); });
    // Decided: the wholesale percentage recalculates too, as the retail one does.
    for (forms::TextBox *c : {txtUnidEmbalagem.get(), txtDescontoPorc.get(), txtIPIPorc.get(), txtPorcAtacado.get()})
        c->onLostFocus([this, c] {
            // Alive until the recalculation ends, so the boxes it changes are noted as following
            // this one.
            const Digitando digitando(*this, c);
            normaliza(c);
            RecalculaPrecos();
        });
    for (int k = 1; k <= 4; ++k) {
        forms::TextBox *preco = txtPRECO[k];
        preco->onGotFocus([this, preco] { seleciona(preco); });
        // A size price touches the retail price, its margin and the discount, not the wholesale
        // side, so the full recalculation is not run. The discount comes second because it reads
        // the sale price the first step writes.
        preco->onLostFocus([this, preco] {
            const Digitando digitando(*this, preco);
            normaliza(preco);
            precoDosTamanhos();
            descontoDoPreco();
        });
    }
    txtCustoBruto->onLostFocus(this, &FrmCadProdutoVenda::txtCustoBruto_LostFocus);
    txtMargemVendaPorc->onLostFocus(this, &FrmCadProdutoVenda::txtMargemVendaPorc_LostFocus);
    txtValorMagem->onLostFocus([this] { margemDigitada(txtValorMagem, txtMargemVendaPorc); });
    txtMargemAtacado->onLostFocus([this] { margemDigitada(txtMargemAtacado, txtPorcAtacado); });
    txtVendaAtual->onLostFocus([this] { precoDigitado(txtVendaAtual, txtValorMagem, txtMargemVendaPorc); });
    txtvalorAtacado->onLostFocus([this] { precoDigitado(txtvalorAtacado, txtMargemAtacado, txtPorcAtacado); });
    txtMargVendaGrupo->onChange([this] { margemGrupo(txtMargVendaGrupo, txtMargemVendaPorc); });
    txtMargAtacadoGrupo->onChange([this] { margemGrupo(txtMargAtacadoGrupo, txtPorcAtacado); });
    cmdBusca3->onClick(this, &FrmCadProdutoVenda::cmdBusca3_Click);
    txtValidadeProduto->onValidate(this, &FrmCadProdutoVenda::txtValidadeProduto_Validate);
    txtBarra->onLostFocus(this, &FrmCadProdutoVenda::txtBarra_LostFocus);
}

// Item entry of the sales screen: the scale and the quantity box.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/QelIni.h"
#include "main/lookup/JanelaPrincipal.h"
#include "main/terminal/Balanca.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "main/terminal/RegrasItem.h"
#include "platform/devices/Scale.h"
#include "platform/vb/App.h"

using namespace itens;

namespace {

Balanca::Configuracao configuracao(const FrmVendaTerminal &f)
{
    Balanca::Configuracao c;
    c.ModeloBalanca = f.ModeloBalanca;
    c.BalancaPorta = f.BalancaPorta.toInt();
    c.BalancaBaud = f.BalancaBaud.toInt();
    c.BalancaParidade = f.BalancaParidade.toInt();
    c.BalancaBitsDados = f.BalancaBitsDados.toInt();
    c.PosicaoKilo = f.PosicaoKilo;
    c.PosicaoGrama = f.PosicaoGrama;
    c.TamanhoCodigoEtiqueta = f.TamanhoCodigoEtiqueta;
    c.MascaraCodigoEtiqueta = f.MascaraCodigoEtiqueta;
    c.MascaraValorEtiqueta = f.MascaraValorEtiqueta;
    return c;
}

} // namespace

// ---- the scale ------------------------------------------------------------------------------

void FrmVendaTerminal::LeConfiguracaoBalanca()
{
    if (!QelIni::existe()) {
        forms::MsgBox(QStringLiteral("Arquivo qel.INI não encontrado "), forms::vbInformation);
        vb::End();
        return;
    }
    const Balanca::Configuracao c = Balanca::LeConfiguracao(QelIni::leLinhas());
    ModeloBalanca = c.ModeloBalanca;
    BalancaPorta = QString::number(c.BalancaPorta);
    BalancaBaud = QString::number(c.BalancaBaud);
    BalancaParidade = QString::number(c.BalancaParidade);
    BalancaBitsDados = QString::number(c.BalancaBitsDados);
    PosicaoKilo = c.PosicaoKilo;
    PosicaoGrama = c.PosicaoGrama;
    TamanhoCodigoEtiqueta = c.TamanhoCodigoEtiqueta;
    MascaraCodigoEtiqueta = c.MascaraCodigoEtiqueta;
    MascaraValorEtiqueta = c.MascaraValorEtiqueta;
    if (Balanca::AbrePortaNaCarga(ModeloBalanca) &&
        platform::devices::p05().AbrePorta(c.BalancaPorta, c.BalancaBaud, c.BalancaBitsDados, c.BalancaParidade) == 0)
        forms::MsgBox(QStringLiteral("Porta da Balança não está habilitada"), forms::vbOKOnly);
}

bool FrmVendaTerminal::BuscaPesoBalanca()
{
    try {
        if (txtBalanca->Text() != "S")
            return false;
        if (ModeloBalanca.isEmpty()) {
            forms::MsgBox(QStringLiteral("Produto Marcado: Balança Ligada no PC - Falta configurar o OSTRELVIN a "
                                         "Balança Toledo"),
                          forms::vbOKOnly);
            return false;
        }
        const Balanca::Configuracao c = configuracao(*this);
        Balanca::Pesagem p;
        p.le = [this, &c]() -> QString {
            if (ModeloBalanca == "DIRETO")
                return BuscaPesoDireto(c);
            QByteArray peso(7, ' ');
            platform::devices::p05().PegaPeso(0, peso, QStringLiteral("C:\\"));
            return QString::fromLatin1(peso);
        };
        p.tentaDeNovo = [] {
            return forms::MsgBox(QStringLiteral("Buscar peso na Balança"), forms::vbYesNo, QStringLiteral("Pesagem")) ==
                   forms::vbYes;
        };
        // With the search box empty the scale is not read and the quantity stays as it is.
        p.procurando = [this] { return !txtProcura4->Text().trimmed().isEmpty(); };
        QString quantidade;
        if (!Balanca::Pesa(c, p, quantidade)) {
            txtProcura4->setText(QString());
            return false;
        }
        if (!quantidade.isEmpty())
            txtQuantidade->setText(quantidade);
        lblValorVenda_LostFocus();
        return true;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QStringLiteral("Erro Função Busca Peso Balança"), Caption() + "(BuscaPesoBalanca)");
        return false;
    }
}

QString FrmVendaTerminal::BuscaPesoDireto(const Balanca::Configuracao &c)
{
    try {
        return Balanca::LePesoDireto(janelaPrincipal().portaSerial(), c);
    } catch (const std::exception &e) {
        forms::MsgBox("Busca Peso Direto " + vb::errorDescription(e), forms::vbOKOnly);
        return QString();
    }
}

// ---- the quantity box -----------------------------------------------------------------------

void FrmVendaTerminal::aplicaVinculoQuantidade()
{
    txtQuantidade->setTag(RegrasItem::TagQuantidade(txtUnidade->Text(), txtidUnidade->Text()));
}

void FrmVendaTerminal::txtidUnidade_Change() { aplicaVinculoQuantidade(); }

void FrmVendaTerminal::txtQuantidade_Change()
{
    const QString texto = txtQuantidade->Text().trimmed();
    if (texto == "+") {
        txtQuantidade->setText(QString());
        return;
    }
    if (!texto.isEmpty()) {
        if (lblValorVenda->Text().trimmed().isEmpty())
            lblValorVenda->setText(QStringLiteral("0"));
        double quantidade = 0;
        double preco = 0;
        // A text that is no number yet (a lone separator) shows no subtotal.
        if (vb::IsNumeric(txtQuantidade->Text()) && vb::IsNumeric(lblValorVenda->Text())) {
            quantidade = LmMisc::RetornaValor(txtQuantidade->Text());
            preco = LmMisc::RetornaValor(lblValorVenda->Text());
            lblSubTotal->setCaption(emReais(quantidade * preco));
        } else {
            lblSubTotal->setCaption(QString());
        }
    } else {
        lblSubTotal->setCaption(QString());
    }
}

void FrmVendaTerminal::txtQuantidade_GotFocus()
{
    // The item's price shown in reais; no item yet, no price to show.
    if (!lblValorVenda->Text().trimmed().isEmpty())
        lblValorVenda->setText(emReais(LmMisc::RetornaValor(lblValorVenda->Text())));
    txtQuantidade->setSelStart(0);
    txtQuantidade->setSelLength(txtQuantidade->Text().size());
}

void FrmVendaTerminal::txtQuantidade_LostFocus()
{
    // A load (or the reload after a refusal) moves the focus as it fills the
    // boxes line by line (a product in sizes puts it in the search box): that
    // is no cashier leaving the box, and no card or new sale is asked in the
    // middle of it.
    if (m_lendoPedido || m_recusandoComanda)
        return;
    if (linhaMantidaSemEnter())
        return;
    // F9 confirmed the line before opening the panel: the focus going into
    // the panel confirms nothing again.
    if (m_abrindoPainel)
        return;
    // The card is asked for a line or for a new order: a stored order whose
    // reload moves the focus, with nothing typed, needs none.
    const bool semLinha = txtCodigo4->Text().trimmed().isEmpty() && !txtIdComanda->Text().trimmed().isEmpty();
    if (DigitaValorVenda != "S") {
        if (PedidoAutoManu == "M" && txtComandaFicha->Caption().trimmed().isEmpty() && !semLinha) {
            forms::MsgBox(QStringLiteral("Digitação da comanda obrigatória Para mudar entrar em Administração: "
                                         "Configuração por Cliente"),
                          forms::vbOKOnly);
            PedeNumeroComanda();
            return;
        }
        lblValorVenda_LostFocus();
        if (txtComandaFicha->Caption().isEmpty() && PedidoAutoManu == "M" && !semLinha)
            PedeNumeroComanda();
        return;
    }
    if (PermiteMeioMeio == "S" && txtProdutoMeioMeio->Text().trimmed() == "S") {
        lblValorVenda_LostFocus();
        return;
    }
    lblValorVenda->setControlEnabled(true);
    lblValorVenda->SetFocus();
}

void FrmVendaTerminal::lblcxValorCobrado_GotFocus()
{
    lblcxValorCobrado->setSelStart(0);
    lblcxValorCobrado->setSelLength(lblcxValorCobrado->Text().size());
    lembraValorAoEntrar(lblcxValorCobrado);
}

void FrmVendaTerminal::lblcxValorCobrado_LostFocus()
{
    // The part charged is above 0,00 and up to what the order owes: "-", a
    // negative or empty amount, or one past the debt is refused and the box
    // holds again what it held; the payment lines are left as they were.
    if (pnlFechar->Visible()) {
        dinheiro::Decimal devido;
        try {
            devido = dinheiro::valor(lblDebito->Caption());
        } catch (const std::exception &) {
        }
        const Grandezas::Dominio dominio = Comanda::dominioCobrado(devido);
        if (!dominio.le(lblcxValorCobrado->Text())) {
            forms::MsgBox(dominio.mensagem(Comanda::naComanda(comandaNaTela(*this))), forms::vbInformation);
            lblcxValorCobrado->setText(valorAoEntrar(lblcxValorCobrado, dinheiro::moeda(devido)));
            m_caixaRecusou = true;
            return;
        }
    }
    txtcxMoedaRec[0]->setText(emReais(LmMisc::RetornaValor(lblcxValorCobrado->Text())));
    // The amount charged typed is the payment line's figure from now on.
    m_recebidoDigitado = false;
    SomaRecebido();
    CalculaTroco();
    lblcxValorCobrado->setText(emReais(LmMisc::RetornaValor(lblcxValorCobrado->Text())));
    // Tab (or Enter) out of the amount goes on to the cash line, where the
    // cash handed over is typed; a box the cashier clicked or went back to
    // keeps the focus, and the keys typed next go there. Not while the panel
    // is closing: a hidden box cannot take the focus.
    if (FocusLeftByTab() && pnlFechar->Visible() && txtcxMoedaRec[0]->Visible() && txtcxMoedaRec[0]->Enabled())
        txtcxMoedaRec[0]->SetFocus();
}

// The ways into selling: each prepares the sales screen's mode properties
// and shows the open-orders list and the sales screen, or a lookup of open
// orders, or the card dialog alone. The locked sales mode of CliDono2
// (CravarModoVenda) is read again at each click.
#include "main/shell/FrmMDI.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "main/comanda/FrmNumeroComanda.h"
#include "main/comanda/FrmVendaConsulta.h"
#include "main/lookup/Consultas.h"
#include "main/shell/Ampulheta.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "platform/data/Recordset.h"

namespace {

// The row of properties that a locked mode gives the sales screen.
struct ModoVenda {
    const char *Delivery21;
    const char *PedidoAutoManu;
    const char *TrabalhaMesa;
    const char *AcionaMesa;
};

void aplica(FrmVendaTerminal &tela, const ModoVenda &modo)
{
    tela.Delivery21 = modo.Delivery21;
    tela.PedidoAutoManu = modo.PedidoAutoManu;
    tela.TrabalhaMesa = modo.TrabalhaMesa;
    tela.AcionaMesa = modo.AcionaMesa;
}

const ModoVenda kDelivery{"S", "A", "S", "N"};   // D (and T)
const ModoVenda kRapida{"N", "A", "N", "N"};     // R and V
const ModoVenda kComanda{"N", "M", "N", "N"};    // C
const ModoVenda kMesa{"N", "A", "S", "S"};       // M

// The sales screen is up (not minimised): an entry into selling then shows
// the open-orders list in front of it and leaves the screen as it is behind
// the list, where an order is picked.
bool telaAberta(const FrmVendaTerminal &tela)
{
    return tela.isLoaded() && tela.Visible() && !tela.isMinimized();
}

// Shows the open-orders list, sets Tipo "N" and shows the sales screen (only
// the list when the screen is up).
void mostraListaETela(FrmVendaTerminal &tela)
{
    const bool aberta = telaAberta(tela);
    forms::Default<FrmVendaConsulta>().Show();
    if (aberta)
        return;
    tela.setTipo("N");
    tela.Show();
}

// The owner's settings forbid the comanda entries: where the option is
// (the menu entry, its button, the tab of the settings screen).
const QString kComandaDesligada = QStringLiteral(
    "para trabalhar com Comanda você deve alterar o parâmetro do sistema \r"
    " Entrar no Menu: Administração / Parâmetros do Sistema,  \r"
    " Escolher: Outros Parametros,  \r"
    " na aba Vendas 1,  \r"
    " Selecionar a opção (Por Código da Comanda)");

} // namespace

QString FrmMDI::leModoVenda()
{
    data::Recordset rs(gConexao, "Select CravarModoVenda From Clidono2 ");
    return rs.EOF_() ? QString() : rs("CravarModoVenda").text();
}

void FrmMDI::entradaVenda(EntradaVenda entrada)
{
    QString modo;
    try {
        modo = leModoVenda();
    } catch (const std::exception &e) {
        LmError::MostraErro(e);
        return;
    }
    if (modo.isEmpty())
        modo = "D";
    auto &tela = forms::Default<FrmVendaTerminal>();

    if (modo == "M" || modo == "T") {
        // The list comes up before the mode is set.
        const bool aberta = telaAberta(tela);
        tela.TipoVenda = "T";
        forms::Default<FrmVendaConsulta>().Show();
        if (aberta)
            return;
        aplica(tela, modo == "M" ? kMesa : kDelivery);
        if (entrada == EntradaVenda::Balcao)
            tela.CriaComandaBalcao = "N";
        tela.setTipo("N");
        tela.Show();
        return;
    }
    if (modo == "D" || modo == "R" || modo == "V") {
        tela.TipoVenda = entrada == EntradaVenda::Vendas ? "T" : "P";
        aplica(tela, modo == "D" ? kDelivery : kRapida);
        if (modo == "V")
            tela.DesabilitaCli = "S";
        if (entrada == EntradaVenda::Balcao && modo != "V")
            tela.CriaComandaBalcao = "N";
        mostraListaETela(tela);
        return;
    }
    if (modo != "C")
        return;
    switch (entrada) {
    case EntradaVenda::Vendas:
    case EntradaVenda::Terminal:
        tela.TipoVenda = entrada == EntradaVenda::Vendas ? "T" : "P";
        aplica(tela, kComanda);
        mostraListaETela(tela);
        break;
    case EntradaVenda::HomemMulher:
    case EntradaVenda::AbreComanda2:
        // The screen loads without showing; it asks for the card itself.
        tela.TipoVenda = entrada == EntradaVenda::HomemMulher ? "P" : "T";
        aplica(tela, kComanda);
        tela.AberturaHomemMulher = entrada == EntradaVenda::HomemMulher ? "S" : "";
        tela.SomenteComandaVazia = "S";
        tela.setTipo("N");
        tela.Hide();
        break;
    case EntradaVenda::Balcao:
        tela.TipoVenda = "P";
        aplica(tela, kComanda);
        tela.CriaComandaBalcao = "N";
        tela.setTipo("N");
        tela.Show();
        break;
    }
}

void FrmMDI::cmdVendas_Click() { entradaVenda(EntradaVenda::Vendas); }

void FrmMDI::mnuVenTermCaixa_Click() { cmdVendas_Click(); }

void FrmMDI::mnuVenTerminal_Click()
{
    Ampulheta ampulheta;
    entradaVenda(EntradaVenda::Terminal);
}

void FrmMDI::mnuVenAberturaHomemMulher_Click()
{
    Ampulheta ampulheta;
    entradaVenda(EntradaVenda::HomemMulher);
}

void FrmMDI::mnuVenAbreComanda2_Click()
{
    Ampulheta ampulheta;
    entradaVenda(EntradaVenda::AbreComanda2);
}

void FrmMDI::mnuVenBalcao_Click()
{
    Ampulheta ampulheta;
    entradaVenda(EntradaVenda::Balcao);
}

void FrmMDI::entradaComanda(const QString &comandaTipo)
{
    try {
        data::Recordset rs(gConexao, "Select CravarModoVenda, ComandaDelivery From Clidono2 ");
        QString modo;
        if (!rs.EOF_()) {
            modo = rs("CravarModoVenda").text();
            if (rs("ComandaDelivery").text() == "S")
                modo = "C";
        }
        rs.Close();
        if (modo != "C") {
            forms::MsgBox(kComandaDesligada, forms::vbOKOnly);
            return;
        }
        auto &tela = forms::Default<FrmVendaTerminal>();
        tela.TipoVenda = "T";
        if (!comandaTipo.isEmpty())
            tela.ComandaTipo = comandaTipo;
        aplica(tela, kComanda);
        mostraListaETela(tela);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, "ComandaCodBarra tela principal");
    }
}

void FrmMDI::mnuVenComandaCaixa_Click() { entradaComanda("R"); }

void FrmMDI::mnuVenComandaNaoRecebe_Click() { entradaComanda("T"); }

void FrmMDI::entradaDelivery()
{
    auto &tela = forms::Default<FrmVendaTerminal>();
    aplica(tela, kDelivery);
    tela.TipoVenda = "T";
    mostraListaETela(tela);
}

void FrmMDI::entradaMesa()
{
    auto &tela = forms::Default<FrmVendaTerminal>();
    const bool aberta = telaAberta(tela);
    tela.TipoVenda = "T";
    forms::Default<FrmVendaConsulta>().Show();
    if (aberta)
        return;
    tela.Delivery21 = "N";
    tela.PedidoAutoManu = "A";
    tela.setTipo("N");
    tela.AcionaMesa = "S";
    tela.TrabalhaMesa = "S";
    tela.Show();
}

void FrmMDI::mnuVendasCliente_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmVendaTerminal>().TipoVenda = "D";
    MostraConsulta(gConsReceberVendas);
}

void FrmMDI::mnuVenServicos_Click()
{
    Ampulheta ampulheta;
    TituloConsulta(gConsVendasServico, "Entrada de Serviços");
    forms::Default<FrmVendaTerminal>().TipoVenda = "S";
    MostraConsulta(gConsVendasServico);
}

void FrmMDI::mnuVenAberturaComanda_Click()
{
    auto &cartao = forms::Default<FrmNumeroComanda>();
    cartao.TipoVenda = "N";
    cartao.Show();
}

void FrmMDI::AbreVendasTerminalCaixa()
{
    Ampulheta ampulheta;
    TituloConsulta(gConsVendasAberto, "Venda por Terminal e Caixa");
    forms::Default<FrmVendaTerminal>().TipoVenda = "T";
    MostraConsulta(gConsVendasAberto);
}

// Loading an existing order into the screen: header, seller, customer, fee,
// table, debit, quote and cancellation marks, rider, consumption, the line
// tables of its period, its lines, service charge and card number.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QHash>
#include <QScopedValueRollback>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

const QString kMoedaDados = QStringLiteral("#,###,###,##0.00");

// Val(): the leading number of a text, 0 when it begins with none.
QString valorNumerico(const QString &texto)
{
    QString t = texto.trimmed();
    int fim = 0;
    if (fim < t.size() && (t[fim] == '-' || t[fim] == '+'))
        ++fim;
    while (fim < t.size() && (t[fim].isDigit() || t[fim] == '.'))
        ++fim;
    bool ok = false;
    const double v = t.left(fim).toDouble(&ok);
    return QString::number(ok ? v : 0.0, 'g', 15);
}

} // namespace

void FrmVendaTerminal::CarregaDados(const QString &ComandaSemRegistro)
{
    // The key kind set by "EI" serves this load only.
    const bool porChave = PedidoAutoManu == "A" || TipoChave == "I";
    TipoChave.clear();
    const QString chave = valorNumerico(Keys() >= 0 ? Key(0) : QString());
    QString condicao;
    if (porChave) {
        condicao = "    And  C.idComanda   = " + chave;
    } else {
        condicao = "    And  C.ComandaDia    = " + chave;
        if (gPedidoDiario == "S")
            condicao += " And C.ComandaVendadia='S'";
    }
    carregaComanda(condicao, ComandaSemRegistro);
}

void FrmVendaTerminal::carregaComanda(const QString &condicao, const QString &ComandaSemRegistro, bool recarga)
{
    m_lendoPedido = true;
    // However the load ends, the screen is as a screen just opened: the list
    // that asked for it marked it as reloading (no size asked of a line read
    // back), which no line typed afterwards keeps.
    struct Fim {
        bool &flag;
        QString &consulta;
        ~Fim()
        {
            flag = false;
            consulta = QStringLiteral("N");
        }
    } fim{m_lendoPedido, TelaConsulta};
    try {
        const QString sql =
            "Select C.idComanda, C.idVendedor, C.IdCliente, V.Vendedor, C.idMesa, C.ComandaFicha, "
            " (Select Cliente From Cliente Where IdCliente = C.IdCliente) Cliente, C.ComandaDia, C.idGrupoVenda,"
            " C.Cancelado, C.idMotoBoy, C.Bloqueada, C.VALORFRETE, C.idConsumo,"
            " C.ValorLiberarAte   From Comanda C, Vendedor V  Where C.idVendedor = V.idVendedor " +
            condicao;
        data::Recordset rs(gConexao, sql);
        if (rs.EOF_()) {
            if (!recarga)
                setKey(0, QString());
            return;
        }
        // Whatever the screen showed, of another order or of this one, goes:
        // every box below comes from the stored order.
        esvaziaComanda();
        // The register's own seller, kept for the sale after this order.
        if (!txtCodigo1->Text().trimmed().isEmpty())
            m_vendedorDaTela.emplace(txtCodigo1->Text(), txtNome1->Text());
        txtIdComanda->setText(rs("idComanda").text());
        chkTravada->setValue(rs("Bloqueada").text() == "S" ? 1 : 0);
        txtComandaDia->setCaption(rs("ComandaDia").text());
        txtCodigo1->setText(rs("idVendedor").text());
        txtNome1->setText(rs("Vendedor").text());
        cmdBusca1_Click();
        txtNome2->setText(rs("Cliente").text());
        txtCodigo2->setText(rs("IdCliente").text());
        // The order's own fee, none included: an order loaded over another
        // does not keep that one's.
        txtTaxaEntrega->setText(rs("VALORFRETE").isNull() ? QString() : vb::Format(rs("VALORFRETE"), kMoedaDados));
        {
            // The table shown is the stored one: nothing is moved by showing it.
            const QScopedValueRollback retirando(RetirandoMesa, true);
            m_idMesa = rs("idMesa").isNull() ? 0 : rs("idMesa").toDouble();
            txtMesa->setText(rs("idMesa").text());
            lblMesa->setCaption(rs("idMesa").text());
        }
        txtCancelado->setText(rs("Cancelado").text());
        txtOrcamento->setText(rs("Cancelado").text() == "O" ? QStringLiteral("S") : QString());
        if (!rs("idGrupoVenda").isNull()) {
            const qint64 grupo = rs("idGrupoVenda").toLong();
            for (int i = 0; i < cboGrupoVendas->ListCount(); ++i)
                if (cboGrupoVendas->ItemData(i) == grupo) {
                    cboGrupoVendas->setListIndex(i);
                    break;
                }
        }
        if (!rs("idMotoBoy").isNull()) {
            txtProcura10[0]->setText(rs("idMotoBoy").text());
            cmdBusca10_Click(0);
        }
        if (!rs("idConsumo").isNull()) {
            txtCodigo10[1]->setText(rs("idConsumo").text());
            data::Recordset consumo(gConexao, "Select ConsumoValor From Consumo Where idconsumo = " +
                                                  LmFMT::ConverteSQL(rs("idConsumo").text(), "FL"));
            if (!consumo.EOF_())
                lblValorConsumo->setCaption(vb::Format(consumo("ConsumoValor"), kMoedaDados));
        }
        const QString numero = itens::comandaNaTela(*this);
        EscolheTabelaMovimento();
        // The reload keeps the order whatever its lines: it only shows it.
        CarregaItens(QString(), QString(), recarga ? QStringLiteral("S") : ComandaSemRegistro);
        if (!isLoaded())
            return;
        if (recarga && m_linhasLidas == 0 && comandaGravada().value_or(DebitoPedido::Estado()).linhas.size() > 0) {
            // Its lines are stored but could not be read: the order stays as
            // it is stored, and the screen leaves it.
            forms::MsgBox("Não foi possível ler os itens da Comanda " + numero +
                              ". Ela continua como está gravada; a tela começa uma nova venda.",
                          forms::vbInformation);
            cmdNovo_Click();
            return;
        }
        // Number, marks, money and commands as the reader reads the stored
        // order; the lines were read with their items' stock.
        mostraComanda(true);
        // A table's order is worked with the customer search, not the phone frame.
        if (!lblMesa->Caption().trimmed().isEmpty())
            mostraBuscaCliente();
        setNova("E");
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        if (isLoaded())
            Unload();
    }
}

const DebitoPedido::Estado *FrmVendaTerminal::comandaVistaOuLida()
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return nullptr;
    if (!m_comandaVista)
        lembraComandaGravada();
    return vistaDaTela();
}

void FrmVendaTerminal::mostraComanda(bool estoqueLido)
{
    // A read a lost connection cut leaves no half-shown order: the money
    // shows as stored once the connection is back.
    LmError::LeDeNovoSeCaiu([&] {
        const DebitoPedido::Estado *vista = comandaVistaOuLida();
        if (!vista)
            return;
        mostraMarcasDaComanda(*vista);
        if (!estoqueLido)
            mostraEstoqueDasLinhas();
        mostraUltimosPedidos();
        // An open payment panel shows what is being received: its own
        // figures stay until it closes.
        if (!pnlFechar->Visible())
            mostraDinheiroGravado();
    });
}

void FrmVendaTerminal::mostraMarcasDaComanda(const DebitoPedido::Estado &e)
{
    // An order opened by its card shows the card; one on a table is named by
    // the table; any other by its number of the day.
    const bool ficha = !e.ficha.trimmed().isEmpty();
    const bool naMesa = !e.mesa.isEmpty();
    // Its customer as stored: a table move took it off, another register
    // picked one, a reload emptied the delivery frame.
    mostraClienteDaComanda(e.cliente);
    txtComandaDia->setCaption(e.comandaDia);
    txtComandaFicha->setCaption(e.ficha);
    txtComandaFicha->setControlVisible(ficha);
    txtComandaDia->setControlVisible(!ficha && !naMesa);
    lblPedido->setCaption(ficha ? QStringLiteral("Comanda") : QStringLiteral("Pedido"));
    lblPedido->setControlVisible(ficha || !naMesa);
    txtCancelado->setText(e.marcaCancelado);
    txtOrcamento->setText(e.marcaCancelado == "O" ? QStringLiteral("S") : QString());
    lblValorLiberarAte->setCaption(e.valorLiberarAte.isEmpty() ? QStringLiteral("0") : e.valorLiberarAte);
    // Its fee as stored, in reais (none is 0,00).
    txtTaxaEntrega->setText(dinheiro::moeda(e.taxaEntrega));
    // Its table as stored: nothing is moved by showing it.
    if (e.mesa != txtMesa->Text().trimmed() || e.mesa != lblMesa->Caption().trimmed()) {
        const QScopedValueRollback retirando(RetirandoMesa, true);
        m_idMesa = e.mesa.isEmpty() ? 0 : e.mesa.toDouble();
        txtMesa->setText(e.mesa);
        lblMesa->setCaption(e.mesa);
    }
    // The customer's registry status served the pick that looked it up.
    txtStatus->setText(QString());
    // An order on the screen may be put on a table where the shop works with them.
    cmdMesa->setControlVisible(TrabalhaMesa != "N" || MostraMesa == "S");
}

// The customer's last items as they stand after the command: the lines just
// sold, changed or deleted are among them, as the load lists them.
void FrmVendaTerminal::mostraUltimosPedidos()
{
    if (txtCodigo2->Text().trimmed().isEmpty())
        cboUltimoPedido->Clear();
    else
        CarregaUltimosPedidos();
}

// Each line shows its item's stock as it stands after the command, as the
// load reads it with the lines: the line's own sale, and another
// register's, moved it.
void FrmVendaTerminal::mostraEstoqueDasLinhas()
{
    forms::Spread *g = GridVenda.get();
    std::map<QString, std::vector<int>> linhas;
    for (int linha = 1; linha <= g->MaxRows(); ++linha) {
        g->setRow(linha);
        g->setCol(30);
        const QString item = g->Text().trimmed();
        if (item.isEmpty())
            continue;
        // The grid writes the item's key as a whole number: it is taken as
        // it is, any other figure as Val reads it.
        bool inteiro = false;
        const qint64 chave = item.toLongLong(&inteiro);
        if (inteiro)
            linhas[QString::number(chave)].push_back(linha);
        else if (vb::IsNumeric(vb::Variant(item)))
            linhas[QString::number(qint64(vb::Val(item)))].push_back(linha);
    }
    if (linhas.empty())
        return;
    std::set<QString> lidos;
    const auto mostra = [&](const QString &item, const vb::Variant &estoque) {
        lidos.insert(item);
        const auto achou = linhas.find(item);
        if (achou == linhas.end())
            return;
        for (int linha : achou->second) {
            g->setRow(linha);
            g->setCol(11);
            if (g->Text() != estoque.text())
                g->setText(estoque.text());
        }
    };
    // The grid's lines are the order's: its items' stock is read through its
    // stored lines (a list of the items' keys costs the engine far more to
    // prepare, the longer the order). An item no longer registered has none.
    // The line's write read them with their stock as it left them: that read
    // serves this once, a later showing reads them again.
    if (m_comandaVista && std::exchange(m_comandaVista->estoqueLido, false)) {
        for (const auto &[item, estoque] : m_comandaVista->estoque) {
            if (estoque)
                mostra(item, vb::Variant(*estoque));
            else
                lidos.insert(item);
        }
    } else {
        data::Recordset rs(gConexao, "Select M.idItemProduto, T.idItemProduto as Cadastrado, T.EstoqueAtual From " +
                                         TabelaMovimento +
                                         " M Left Join ProdutoEstoque T On T.idItemProduto = M.idItemProduto"
                                         " Where M.idComanda = " +
                                         LmFMT::ConverteSQL(txtIdComanda->Text(), "FL"));
        for (; !rs.EOF_(); rs.MoveNext()) {
            const QString item = QString::number(rs("idItemProduto").toLong());
            if (rs("Cadastrado").isNull())
                lidos.insert(item);
            else
                mostra(item, rs("EstoqueAtual"));
        }
    }
    // A line the grid kept that is not among the order's stored lines: its
    // item is read by its key.
    QStringList outros;
    for (const auto &[item, _] : linhas)
        if (!lidos.count(item))
            outros << item;
    if (outros.isEmpty())
        return;
    data::Recordset rs(gConexao, "Select idItemProduto, EstoqueAtual From ProdutoEstoque Where idItemProduto In (" +
                                     outros.join(',') + ")");
    for (; !rs.EOF_(); rs.MoveNext())
        mostra(QString::number(rs("idItemProduto").toLong()), rs("EstoqueAtual"));
}

void FrmVendaTerminal::mostraDinheiroGravado()
{
    // As the lines' load read it, before the lines: a change made meanwhile
    // shows as one the screen has not seen.
    const DebitoPedido::Estado *vista = comandaVistaOuLida();
    if (!vista)
        return;
    const DebitoPedido::Estado &e = *vista;
    ComandaPaga = e.fechada ? QStringLiteral("S") : QStringLiteral("N");
    lblTotal2->setCaption(e.fechada ? QStringLiteral("PAGO") : kLegendaTotal);
    lblTotal->setCaption(dinheiro::moeda(e.total()));
    txtcxValorDesconto->setText(dinheiro::moeda(e.desconto));
    TotalPago->setCaption(dinheiro::moeda(e.pago));
    lblDebito->setCaption(dinheiro::moeda(e.devido()));
    txtDebito->setText(lblDebito->Caption());
    lblDeb->setControlVisible(e.devido() > platform::vb::Decimal());
    // An order given the service keeps it, however it is opened again; the
    // charge itself is computed when the panel opens.
    lblGarcom->setCaption(e.valorGarcom > platform::vb::Decimal() ? dinheiro::moeda(e.valorGarcom) : QString());
    cmdGarcom->setValue(e.valorGarcom > platform::vb::Decimal() ? 1 : 0);
    // What closing the panel puts back in the total while the service is ticked.
    txtTotalBk->setText(e.valorGarcom > platform::vb::Decimal() ? dinheiro::moeda(e.total()) : QString());
    // The commands the order offers: a line of an order paid in part or in
    // whole, or settled (its payments given back since), is reversed (giving
    // back what it paid and its share of the service charged), not deleted; a
    // cancelled order or a quote is not received; a quote may become an order.
    cmdExcluiReg->setControlEnabled(e.pago <= platform::vb::Decimal() && !e.fechada);
    cmdExtornar->setControlVisible(e.fechada);
    const bool orcamento = txtOrcamento->Text() == "S";
    cmdConvPedido->setControlVisible(orcamento);
    CmdReceber->setControlEnabled(!orcamento && !e.cancelada);
}

void FrmVendaTerminal::EscolheTabelaMovimento()
{
    const QString chave = chaveComanda();
    const auto temLinhas = [&](const QString &tabela) {
        data::Recordset rs(gConexao, "Select First 1 C.idComanda From Comanda C, " + tabela +
                                         " M Where C.idComanda = M.idComanda And C.idComanda = " + chave);
        return !rs.EOF_();
    };
    if (temLinhas("ComandaMovimentoDia")) {
        TabelaMovimento = QStringLiteral("ComandaMovimentoDia");
        TabelaServico = QStringLiteral("ServicoDia");
    } else if (temLinhas("ComandaMovimento")) {
        TabelaMovimento = QStringLiteral("ComandaMovimento");
        TabelaServico = QStringLiteral("Servico");
    } else {
        TabelaMovimento = QStringLiteral("ComandaMovimentoDia");
        TabelaServico = QStringLiteral("ServicoDia");
    }
    acompanhaLinhasMovidas();
}

// The order's lines are in the history: the screen read them there, or its
// register's closing has moved them there since (the screen then takes them
// where they are). A command a closed period refuses asks it before acting.
bool FrmVendaTerminal::linhasNoHistorico()
{
    if (TabelaMovimento == "ComandaMovimento")
        return true;
    if (txtIdComanda->Text().trimmed().isEmpty())
        return false;
    EscolheTabelaMovimento();
    return TabelaMovimento == "ComandaMovimento";
}

// A closing moved the order's lines to the history since the screen read
// them, each under a new key and nothing else changed: the screen takes the
// new keys (the grid's lines, their links and the picked line), so that the
// move is no change by another terminal and the next command acts on the
// lines where they are. Lines changed besides are left for the command's
// check to tell.
void FrmVendaTerminal::acompanhaLinhasMovidas()
{
    if (!m_comandaVista || txtIdComanda->Text().trimmed().isEmpty() ||
        m_comandaVista->tabela.compare(TabelaMovimento, Qt::CaseInsensitive) == 0)
        return;
    const DebitoPedido::Estado agora = DebitoPedido::LeEstado(gConexao, TabelaMovimento, txtIdComanda->Text());
    if (!agora.existe || agora.conteudo != m_comandaVista->conteudo ||
        agora.chaves.size() != m_comandaVista->chaves.size())
        return;
    QHash<QString, QString> nova;
    for (qsizetype i = 0; i < agora.chaves.size(); ++i)
        nova.insert(m_comandaVista->chaves[i], agora.chaves[i]);
    const auto troca = [&](const QString &chave) { return nova.value(chave.trimmed(), chave); };
    forms::Spread *g = GridVenda.get();
    const int coluna = g->Col(), linha = g->Row();
    for (int r = 1; r <= g->MaxRows(); ++r)
        for (const int c : {1, 10})
            if (const QString antes = itens::celula(g, c, r); !antes.trimmed().isEmpty())
                itens::escreve(g, c, r, troca(antes));
    g->setCol(coluna);
    g->setRow(linha);
    if (!txtidItemComanda->Text().trimmed().isEmpty())
        txtidItemComanda->setText(troca(txtidItemComanda->Text()));
    if (!txtLink->Text().trimmed().isEmpty())
        txtLink->setText(troca(txtLink->Text()));
    m_comandaVista->linhas = agora.linhas;
    m_comandaVista->tabela = agora.tabela;
    m_comandaVista->chaves = agora.chaves;
}

// Loading an existing order into the screen: header, seller, customer, fee,
// table, debit, quote and cancellation marks, rider, consumption, the line
// tables of its period, its lines, service charge and card number.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Format.h"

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
    // Whatever the previous order showed as service charge is not this one's.
    lblGarcom->setCaption(QString());
    // The key kind set by "EI" serves this load only.
    const bool porChave = PedidoAutoManu == "A" || TipoChave == "I";
    TipoChave.clear();
    m_lendoPedido = true;
    struct Fim {
        bool &flag;
        ~Fim() { flag = false; }
    } fim{m_lendoPedido};
    try {
        QString sql = "Select C.idComanda, C.idVendedor, C.IdCliente, V.Vendedor, C.idMesa, C.ComandaFicha, "
                      " (Select Cliente From Cliente Where IdCliente = C.IdCliente) Cliente, C.TotalDesconto,"
                      " C.ComandaDia, (C.Total - C.TotalPago) TotalDebito, C.TotalPago, C.idGrupoVenda, C.Status,"
                      " C.Cancelado, C.ValorGarcom, C.idMotoBoy, C.Bloqueada, C.VALORFRETE, C.idConsumo,"
                      " C.ValorLiberarAte   From Comanda C, Vendedor V  Where C.idVendedor = V.idVendedor ";
        const QString chave = valorNumerico(Keys() >= 0 ? Key(0) : QString());
        if (porChave) {
            sql += "    And  C.idComanda   = " + chave;
        } else {
            sql += "    And  C.ComandaDia    = " + chave;
            if (gPedidoDiario == "S")
                sql += " And C.ComandaVendadia='S'";
        }
        data::Recordset rs(gConexao, sql);
        if (rs.EOF_()) {
            setKey(0, QString());
            return;
        }
        // The register's own seller, kept for the sale after this order.
        if (!m_vendedorDaTela && !txtCodigo1->Text().trimmed().isEmpty())
            m_vendedorDaTela.emplace(txtCodigo1->Text(), txtNome1->Text());
        txtIdComanda->setText(rs("idComanda").text());
        if (rs("Status").text() == "F") {
            ComandaPaga = "S";
            lblTotal2->setCaption(QStringLiteral("PAGO"));
        } else {
            ComandaPaga = "N";
            lblTotal2->setCaption(kLegendaTotal);
        }
        chkTravada->setValue(rs("Bloqueada").text() == "S" ? 1 : 0);
        txtComandaDia->setCaption(rs("ComandaDia").text());
        txtCodigo1->setText(rs("idVendedor").text());
        txtNome1->setText(rs("Vendedor").text());
        cmdBusca1_Click();
        txtNome2->setText(rs("Cliente").text());
        txtCodigo2->setText(rs("IdCliente").text());
        // The order's own fee, none included: an order loaded over another
        // does not keep that one's.
        txtTaxaEntrega->setText(rs("VALORFRETE").isNull() ? QString() : rs("VALORFRETE").text());
        txtMesa->setText(rs("idMesa").text());
        lblMesa->setCaption(rs("idMesa").text());
        const auto valor = [&](const char *coluna) {
            return rs(coluna).isNull() ? 0.0 : rs(coluna).toDouble();
        };
        lblDebito->setCaption(vb::Format(valor("TotalDebito") - valor("TotalDesconto"), kMoedaDados));
        txtDebito->setText(lblDebito->Caption());
        txtcxValorDesconto->setText(vb::Format(valor("TotalDesconto"), kMoedaDados));
        TotalPago->setCaption(vb::Format(valor("TotalPago"), kMoedaDados));
        lblValorLiberarAte->setCaption(QStringLiteral("0"));
        if (!rs("ValorLiberarAte").isNull())
            lblValorLiberarAte->setCaption(rs("ValorLiberarAte").text());
        txtCancelado->setText(rs("Cancelado").text());
        if (LmMisc::RetornaValor(lblDebito->Caption()) > 0)
            lblDeb->setControlVisible(true);
        if (!rs("idGrupoVenda").isNull()) {
            const qint64 grupo = rs("idGrupoVenda").toLong();
            for (int i = 0; i < cboGrupoVendas->ListCount(); ++i)
                if (cboGrupoVendas->ItemData(i) == grupo) {
                    cboGrupoVendas->setListIndex(i);
                    break;
                }
        }
        if (rs("Cancelado").text() == "O") {
            cmdConvPedido->setControlVisible(true);
            CmdReceber->setControlEnabled(false);
            txtOrcamento->setText(QStringLiteral("S"));
        } else {
            cmdConvPedido->setControlVisible(false);
            txtOrcamento->setText(QString());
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
        EscolheTabelaMovimento();
        CarregaItens(QString(), QString(), ComandaSemRegistro);
        if (!isLoaded())
            return;
        if (!rs("ValorGarcom").isNull() && rs("ValorGarcom").toDouble() > 0)
            lblGarcom->setCaption(vb::Format(rs("ValorGarcom"), kMoedaDados));
        // An order given the service keeps it, however it is opened again; the
        // charge itself is computed when the panel opens.
        cmdGarcom->setValue(LmMisc::RetornaValor(lblGarcom->Caption()) > 0 ? 1 : 0);
        if (!rs("ComandaFicha").isNull()) {
            txtComandaFicha->setCaption(rs("ComandaFicha").text());
            txtComandaFicha->setControlVisible(true);
            txtComandaDia->setControlVisible(false);
            lblPedido->setCaption(QStringLiteral("Comanda"));
        }
        setNova("E");
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        if (isLoaded())
            Unload();
    }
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
}

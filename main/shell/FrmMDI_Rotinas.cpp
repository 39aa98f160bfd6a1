// Routines of the main window that no menu or button calls: kept for the
// support staff, who run them by hand.
#include "main/shell/FrmMDI.h"

#include "common/Globals.h"
#include "main/lookup/Consultas.h"
#include "main/shell/Ampulheta.h"
#include "main/shell/vENDAS.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/os/Services.h"
#include "platform/vb/Format.h"

void FrmMDI::AssociaFornecedoresProdutos()
{
    forms::MsgBox("Associando os Fornecedores com os Produtos - Aguarde Associação sendo Executada ", forms::vbOKOnly);
    Ampulheta ampulheta;
    data::Recordset rs(gConexao, QStringLiteral("       Select E.idItemProduto  ") + "   From ProdutoEstoque  E ");
    for (; !rs.EOF_(); rs.MoveNext())
        vENDAS::AssociaFornecedorProduto(rs("idItemProduto").toLong(), "P");
    rs.Close();
    forms::MsgBox("Associação Executada com Sucesso", forms::vbOKOnly);
}

void FrmMDI::AbreCadastroProdutos()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsProduto);
}

void FrmMDI::AvisaContasPagarHoje()
{
    // The due date is a DATE: Firebird refuses a time in its literal, so
    // midnight is written as the date alone.
    const QString hoje = vb::formatDate(platform::os::clock().now(), "mm/dd/yyyy");
    const QString sql = QString(gTipoBanco == "SQL" ? " Select top 1 1 TemConta" : " Select first 1 1 TemConta") +
                        "  From Conta      C," + "       ContaDet   D" + " Where C.CodConta        = D.CodConta" +
                        "   And C.PR              = 'P'" + "   And D.Paga            = 'N'" +
                        "   AND d.CANCELADA       = 'N'" + "   And D.DataVcto = '" + hoje + "'";
    data::Recordset rs(gConexao, sql);
    if (!rs.EOF_())
        forms::MsgBox("Hoje tem conta para Pagar", forms::vbInformation);
}

#pragma once
// The fiscal command facade: the one way the program gives a command to the
// fiscal printer. A caller sets what the command needs, calls one method and
// drops the object. Each method runs one operation on a fresh BemaFiscal and
// answers its status so: 0 or below unchanged (the printer object has shown
// the printer's messages), above 0 as 1; VendeItem passes 50 through.
// A failure raised inside (a library that cannot be loaded, a database
// error of the customer lookup) reaches the caller.
#include "platform/vb/Decimal.h"

#include <QString>

class ComandoFiscal {
public:
    // ---- properties (set only) ----
    void setItem(const QString &valor) { m_Item = valor; }
    void setMensagem(const QString &valor) { m_Mensagem = valor; }
    void setFormaPagto(const QString &valor) { m_FormaPagto = valor; }
    void setValorPago(const platform::vb::Decimal &valor) { m_ValorPago = valor; }
    void setTipoDescontoTotal(const QString &valor) { m_TipoDescontoTotal = valor; }
    void setTipoAcrescimoDescontoTotal(const QString &valor) { m_TipoAcrescimoDescontoTotal = valor; }
    // A text read as a number under the regional settings; error 13 when it is none.
    void setValorDescontoTotal(const QString &valor);
    // The customer's CPF (11 characters) or CNPJ as stored in the registry.
    void setCPFCNPJ(const QString &valor) { m_CPFCNPJ = valor; }
    void setNomeCliente(const QString &valor) { m_NomeCliente = valor; }
    void setidComanda(qint32 valor) { m_idComanda = valor; }
    void setQuantidade(const QString &valor) { m_Quantidade = valor; }
    void setValorUnitario(const QString &valor) { m_ValorUnitario = valor; }
    void setAliquota(const QString &valor) { m_Aliquota = valor; }
    void setTipoQuantidade(const QString &valor) { m_TipoQuantidade = valor; }
    void setCasasDecimais(qint16 valor) { m_CasasDecimais = valor; }
    void setTipoDesconto(const QString &valor) { m_TipoDesconto = valor; }
    void setValorDesconto(const QString &valor) { m_ValorDesconto = valor; }
    void setValorAcrescimo(const QString &valor) { m_ValorAcrescimo = valor; }
    void setCodBarra(const QString &valor) { m_CodBarra = valor; }
    void setDescricaoPrd(const QString &valor) { m_DescricaoPrd = valor; }
    void setUnidade(const QString &valor) { m_Unidade = valor; }

    // ---- coupon ----
    // Opens the coupon first when idComanda is 0, with the customer found by
    // CPFCNPJ (name and address) when one is set.
    qint16 VendeItem();
    qint16 EfetuaFormaPgto();
    qint16 IniciaFechamento();
    qint16 FechaCupom();
    qint16 CancelaCupom();
    qint16 CancelaItem();

    // ---- reports and non-fiscal operations ----
    qint16 LeituraX();
    qint16 ReducaoZ();
    // The printer object may rewrite the arguments (Epson: the amount
    // without separators); the caller's variables see it.
    qint16 SangriaFiscal(QString &ValorSangria, QString &Descricao, QString &idforma);
    qint16 EntradaCaixa(QString &ValorEntrada, QString &FormaPagto, QString &idforma);
    qint16 AbrirGaveta();
    qint16 CortapapelFiscal();
    qint16 SegundaVida(QString &ValorEntrada, QString &FormaPagto, QString &idforma, QString &EMPRESA,
                       QString &CLIENTE);
    // Has no effect.
    void ModeloImpressora(QString &ModImpressora);
    // Feeds gLinhasAposImprim + 1 empty lines through the line printer and
    // releases the Windows printer's page when printing there.
    void FinalImpressao();

private:
    QString m_Item, m_Mensagem, m_FormaPagto;
    platform::vb::Decimal m_ValorPago;
    QString m_TipoDescontoTotal, m_TipoAcrescimoDescontoTotal;
    platform::vb::Decimal m_ValorDescontoTotal;
    QString m_CPFCNPJ, m_NomeCliente;
    qint32 m_idComanda = 0;
    QString m_Quantidade, m_ValorUnitario, m_Aliquota, m_TipoQuantidade;
    qint16 m_CasasDecimais = 0;
    QString m_TipoDesconto, m_ValorDesconto, m_ValorAcrescimo, m_CodBarra, m_DescricaoPrd, m_Unidade;
};

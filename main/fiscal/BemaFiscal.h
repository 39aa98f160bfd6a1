#pragma once
// The fiscal printer object: each operation runs on the printer model of
// qel.ini (gModeloImpressora), on the family's library, and answers a 16-bit
// status (above 0 done). The printer's messages are shown by the return-code
// routines of ImpressoraFiscal. A model of no family does nothing and
// answers 0. The paper cut follows the cut model instead (gModeloCortaPapel).
//
// One object serves one command. Every argument is taken by reference: what
// an operation rewrites (formatted amounts, substituted codes) reaches the
// caller's variables. A library that cannot be loaded raises to the caller.
#include <QString>

class BemaFiscal {
public:
    // The coupon's customer, set before VendeItem opens a coupon.
    QString CPFCNPJ;
    QString NomeCliente; // cut to 30 characters at the opening, emptied after it
    QString Endereco;
    qint32 idComanda = 0; // 0: VendeItem opens the coupon first

    // ---- coupon ----
    qint16 VendeItem(QString &CodBarra, QString &DescricaoPrd, QString &Aliquota, QString &TipoQuantidade,
                     QString &Quantidade, qint16 &CasasDecimais, QString &ValorUnitario, QString &TipoDesconto,
                     QString &ValorDesconto, QString &Unidade);
    qint16 IniciaFechamento(QString &TipoAcrescimoDescontoTotal, QString &TipoDescontoTotal,
                            QString &ValorDescontoTotal, QString &ValorAcrescimo);
    qint16 EfetuaFormaPgto(QString &FormaPagamento, QString &ValorPago, qint16 &CasasDecimais);
    qint16 FechaCupom(QString &Mensagem);
    qint16 CancelaCupom();
    qint16 CancelaItem(QString &Item);

    // ---- reports and non-fiscal operations ----
    qint16 LeituraX();
    // Also stores the reduction's counters in ECFREDUCAOZ (Bematech always,
    // Daruma when done). DataRed is not used.
    qint16 ReducaoZ(QString &DataRed);
    qint16 SangriaFiscal(QString &ValorSangria, QString &Descricao, QString &idforma);
    qint16 EntradaCaixa(QString &ValorEntra, QString &FormaPagto, QString &idforma);
    qint16 AbrirGaveta();
    qint16 SegundaViaRecibo(QString &ValorEntra, QString &FormaPagto, QString &idforma, QString &EMPRESA,
                            QString &CLIENTE);

    // Cuts the paper in the cut model of qel.ini; nothing without one. A
    // "Generic" code that is missing or outside 0 to 255 raises before the
    // port opens.
    qint16 CortaPapel();

private:
    qint16 AbreCupom();
};

#pragma once
// What the payment tests share: four payment types (CARTAO, CHEQUE, DINHEIRO
// and FIADO, which keeps the order open), the printing routines replaced by
// a recorder, a simulated clock, and helpers to sell and open the panel.
#include "common/Globals.h"
#include "common/Tarvo.h"
#include "main/terminal/ImpressaoVenda.h"
#include "main/terminal/tests/Parte3.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/App.h"

#include <QDir>
#include <QFile>

namespace pagamento {

class Tela : public parte3::Tela {
protected:
    // Entries of the payment combos: 0 empty, then by name.
    static constexpr int kCartao = 1, kCheque = 2, kDinheiro = 3, kFiado = 4;

    void SetUp() override
    {
        parte3::Tela::SetUp();
        servicos = &platform::os::useSimulatedServices();
        servicos->current = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 30));
        executa("Update TipoPagamento Set Ativo = 'N'");
        // The period opened at 08:30: cash rows carry that instant.
        executa("Update Geral Set DataAbertura = DateAdd(510 Minute To Cast(Current_Date As Timestamp))");
        tipo(901, "CARTAO", "N");
        tipo(902, "CHEQUE", "N");
        tipo(903, "DINHEIRO", "N");
        tipo(904, "FIADO", "S");
        QDir(platform::vb::App::Path()).mkdir("reci");
        gViasImpressao = 1;
        gImpressoraRecibo.clear();
        auto &r = impressao_venda::rotinas();
        r.reciboNaoFiscal = [this](double, double, const QString &, const QString &, const QString &, double,
                                   const std::array<Tarvo::PagamentoRecibo, 5> &p, qint16 n, const QString &previsao,
                                   QString &, const QString &, const QString &ultima, const QString &cozinha) {
            QString linha = "recibo " + ultima + "/" + cozinha + " " + previsao + " " + QString::number(n);
            for (int i = 0; i < n; ++i)
                linha += " " + p[size_t(i)].sForma + "=" + QString::number(p[size_t(i)].dValor);
            chamadas << linha;
            escreveArquivo("RECIBO");
            return escreve;
        };
        r.reciboCompleto = [this](double, double, const QString &, const QString &, const QString &, double, double,
                                  const QString &materiais) {
            chamadas << "completo " + materiais;
            escreveArquivo("COMPLETO");
            return escreve;
        };
        r.reciboEntrega = [this](double, const QString &tabela) {
            chamadas << "entrega " + tabela;
            escreveArquivo("ENTREGA");
            return escreve;
        };
        r.vale = [this](double, const QString &, const QString &, const QString &) {
            chamadas << QStringLiteral("vale");
            escreveArquivo("VALE");
            return platform::vb::Variant(escreve);
        };
        r.imprimeArquivo = [this](QString &formata) {
            chamadas << "imprime " + formata;
            return platform::vb::Variant(++impressoes == falhaNaImpressao ? QStringLiteral("ErroN") : QString());
        };
        r.imprimeEntrega = [this] {
            chamadas << QStringLiteral("imprime entrega");
            return platform::vb::Variant(true);
        };
        r.pedidoCopa = [this](double, const QString &, const QString &, const QString &reimpressao,
                              const QString &mesa) {
            chamadas << "cozinha " + reimpressao + " " + mesa;
            return viaCozinha;
        };
        r.abreGaveta = [this] { chamadas << QStringLiteral("gaveta"); };
        boxes.acknowledgeOkBoxes();
    }
    void TearDown() override
    {
        impressao_venda::restaura();
        platform::os::useRealServices();
        parte3::Tela::TearDown();
    }

    static void tipo(int codigo, const char *nome, const char *naoFecha)
    {
        executa(QString("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo, NaoFechaVenda) Values "
                        "(%1, '%2', 'S', '%3') Matching (TipoPagamento)")
                    .arg(codigo)
                    .arg(nome)
                    .arg(naoFecha));
    }
    // Register 2's working date, as register 1's, and the payment type a
    // reversal pays out with: for the tests of two registers on one order.
    static void segundoCaixa()
    {
        executa("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (2, 2, current_date, "
                "DateAdd(510 Minute To Cast(Current_Date As Timestamp)))");
        executa("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (100, 'EXTORNO', "
                "'N') Matching (TipoPagamento)");
    }
    // The server's next day at midnight: the working date a register opens
    // after its closing, whatever the hour the test runs.
    static QDateTime amanhaNoServidor()
    {
        return QDateTime(platform::data::Recordset(gConexao, "Select Current_Date + 1 From rdb$database")
                             .value(0)
                             .toDateTime()
                             .date(),
                         QTime(0, 0));
    }
    // The register started on that day, as its login moves the register's
    // working date (a register whose period still holds cash rows of an
    // earlier day stays on it).
    static void entraNoDia(const QDateTime &dia)
    {
        gDataMovimento = dia;
        Tarvo::AjustaDataAbertura();
    }
    static QString recibo() { return platform::vb::App::resolve("reci\\Recibo.txt"); }
    static void escreveArquivo(const QByteArray &texto)
    {
        QFile f(recibo());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(texto);
    }
    // A new sale of n units of PO DE CAFE (10,00 each).
    FrmVendaTerminal &vendaDe(int unidades, const std::function<void(FrmVendaTerminal &)> &modo = {})
    {
        FrmVendaTerminal &t = abreVenda(modo);
        vende(t, "790", QString::number(unidades));
        return t;
    }
    static void linha(FrmVendaTerminal &t, int i, int entrada, const QString &quantia)
    {
        t.cboFormaPagto[i]->setListIndex(entrada);
        t.txtcxMoedaRec[i]->setText(quantia);
    }
    // A key pressed on the screen, in front.
    static void tecla(FrmVendaTerminal &t, Qt::Key k)
    {
        forms::activate(&t);
        forms::press(k);
        forms::processPosted();
    }
    // Part of the amount asked, in cash, the order left open: F9, the amount
    // typed as charged and handed over, F8.
    void pagaParte(FrmVendaTerminal &t, const QString &quantia)
    {
        tecla(t, Qt::Key_F9);
        ASSERT_TRUE(t.pnlFechar->Visible());
        t.lblcxValorCobrado->setText(quantia);
        t.lblcxValorCobrado_LostFocus();
        linha(t, 0, kDinheiro, quantia);
        tecla(t, Qt::Key_F8);
    }
    // The panel open: what it charges handed over in cash, F8.
    static void pagaComF8(FrmVendaTerminal &t)
    {
        ASSERT_TRUE(t.pnlFechar->Visible());
        linha(t, 0, kDinheiro, t.lblcxValorCobrado->Text());
        tecla(t, Qt::Key_F8);
    }
    // The whole order paid in cash: F9, what the panel charges, F8.
    static void pagaTudo(FrmVendaTerminal &t)
    {
        tecla(t, Qt::Key_F9);
        pagaComF8(t);
    }
    QStringList mensagens() const
    {
        QStringList m;
        for (const auto &b : boxes.boxes())
            if (b.kind == platform::forms::BoxRecord::Kind::Message)
                m << b.text;
        return m;
    }

    platform::os::SimulatedServices *servicos = nullptr;
    QStringList chamadas;
    bool escreve = true;
    int impressoes = 0;
    int falhaNaImpressao = 0;   // the print call that answers "ErroN"
    Tarvo::ViaCozinha viaCozinha = Tarvo::ViaCozinha::Impressa;   // what the kitchen ticket comes to
};

} // namespace pagamento

// The main window's device ports: the barcode reader (scanner library or
// serial port) and the serial line settings of the printer port.
#include "main/shell/FrmMDI.h"

#include "common/Globals.h"
#include "common/QelIni.h"
#include "platform/devices/Devices.h"
#include "platform/vb/Error.h"

void FrmMDI::AbreParametrosINI()
{
    const QStringList linhas = qelini::lines();
    try {
        for (int i = 1; i < linhas.size(); ++i) {
            const QString &linha = linhas.at(i);
            const QString chave = linha.left(17).trimmed();
            if (chave == "LeitorPorta")
                mPortaLeitor = qelini::inteiro(linha, i + 1, 19, 20);
            else if (chave == "ParLeitorBaud   :")
                mLeitorBaud = QelIni::valor(linha, 18, 20);
            else if (chave == "ParLeitorParid  :")
                mLeitorParidade = QelIni::valor(linha, 18, 20);
            else if (chave == "ParLeitorDataBit:")
                mLeitorDataBits = QelIni::valor(linha, 18, 20);
            else if (chave == "ParLeitorStopBit:")
                mLeitorStopBits = QelIni::valor(linha, 18, 20);
            else if (chave == "MarcaLeitorBarra")
                mMarcaLeitor = qelini::inteiro(linha, i + 1, 19, 20);
        }
        // Opening waits for the end of the loop, so the order of the keys does not matter. A
        // failed conversion jumps to the handlers below instead: values already read stay, and no
        // port is opened.
        if (mMarcaLeitor == 1 || mMarcaLeitor == 2)
            AbrePortaLeitor();
    } catch (const qelini::LinhaInvalida &e) {
        forms::MsgBox(e.texto, forms::vbOKOnly);
    } catch (const std::exception &) {
        forms::MsgBox("erro ao configurar o INI", forms::vbOKOnly);
    }
}

void FrmMDI::AbrePortaLeitor()
{
    try {
        // Disabling and closing first lets this run again while the scanner is already open; the
        // port opens before the scanner is enabled.
        if (mMarcaLeitor == 1) {
            DesabilitaScanner();
            FechaPortaScanner();
            AbrePortaScanner();
            HabilitaScanner();
        } else if (mMarcaLeitor == 2) {
            MSComm1.setCommPort(mPortaLeitor);
            MSComm1.setSettings(mLeitorBaud + "," + mLeitorParidade + "," + mLeitorDataBits + "," + mLeitorStopBits);
            // Stays open until the program ends.
            MSComm1.setPortOpen(true);
        }
    } catch (const std::exception &) {
        forms::MsgBox("Erro ao Abrir Porta Leitor", forms::vbOKOnly);
    }
}

void FrmMDI::FechaPortaLeitor()
{
    try {
        // Reverse order of opening; type 2 is left alone, since its serial port stays open.
        if (mMarcaLeitor == 1) {
            DesabilitaScanner();
            FechaPortaScanner();
        }
    } catch (const std::exception &) {
        forms::MsgBox("Erro ao Fechar Porta Leitor", forms::vbOKOnly);
    }
}

void FrmMDI::AbrePortaScanner()
{
    platform::devices::scSweda().SW_AbrePortaScanner(mPortaLeitor);
}

void FrmMDI::HabilitaScanner()
{
    qint32 habilita = 1;
    platform::devices::scSweda().SW_HabilitaScanner(habilita);
}

void FrmMDI::DesabilitaScanner()
{
    qint32 habilita = 0;
    platform::devices::scSweda().SW_HabilitaScanner(habilita);
}

void FrmMDI::FechaPortaScanner()
{
    platform::devices::scSweda().SW_FechaPortaScanner();
}

void FrmMDI::ConfiguraPortaImpressora()
{
    // Names the step in progress for the error message: a failure to open the port reports " 7 "
    // with the settings text.
    QString passo;
    QString configuracao;
    try {
        if (gHabilitaPorta != "S")
            return;
        passo = " 1 ";
        configuracao = gPortaSerialBaud + "," + gPortaSerialParidade + "," + gPortaSerialDataBits + "," +
                       gPortaSerialStopBits;
        passo = " 2 ";
        // The four fields are tested joined without commas, because configuracao would be ",,,"
        // even when all are empty. One filled field is enough to keep the settings as given.
        if ((gPortaSerialBaud + gPortaSerialParidade + gPortaSerialDataBits + gPortaSerialStopBits).isEmpty())
            configuracao = "9600,N,8,1";
        passo = " 3 ";
        if (gSemImpressora != "S")
            return;
        passo = " 4 ";
        // "COM1" goes on, "LPT1" ends here without touching MSComm1.
        if (gPortaImpressora.left(3) != "COM")
            return;
        passo = " 5 ";
        // One digit only: "COM12" is port 1.
        MSComm1.setCommPort(qelini::integer(gPortaImpressora.mid(3, 1)));
        passo = " 6 ";
        MSComm1.setSettings(configuracao);
        passo = " 7 ";
        // Opening and closing applies the settings to the port, which the
        // line printer opens later by its name.
        MSComm1.setPortOpen(true);
        passo = " 8 ";
        MSComm1.setPortOpen(false);
    } catch (const std::exception &e) {
        forms::MsgBox("Erro ao definir a impressora " + passo + " Configuração: " + configuracao +
                          vb::errorDescription(e),
                      forms::vbOKOnly);
    }
}

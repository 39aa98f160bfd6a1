// The device tests of the window: the scale through its library or straight
// over the serial port, the barcode reader's port, the paper-cut codes sent
// to a port, and the help of the weight positions.
#include "config/frmConfiguraINI.h"

#include "platform/devices/Scale.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

using namespace platform;

namespace {

const QString kUsarPegaPeso = QStringLiteral("Usar o Pega Peso");
const QString kTituloP05 = QStringLiteral("P05 - VB");

// A paper-cut code that is no byte: its message says which and what to type.
class CodigoInvalido : public std::runtime_error {
public:
    // Only texto is meant for the user, while what() just returns "codigo". The typed code is
    // trimmed and cut to 20 characters, so a long paste cannot swell the message box.
    explicit CodigoInvalido(const QString &codigo)
        : std::runtime_error("codigo"),
          texto(QStringLiteral("Código de corte \"") + codigo.trimmed().left(20) +
                QStringLiteral("\" inválido: digite em cada código um número de 0 a 255."))
    {
    }
    QString texto;
};

// The byte of a code box: a whole number from 0 to 255.
char caractere(const QString &codigo)
{
    // Starting at -1 makes a failed conversion end in the same range check as a number such as
    // 300, so both leave as CodigoInvalido and the caller has one case to handle.
    qint16 n = -1;
    try {
        n = vb::CInt(codigo);
    } catch (const vb::Error &) {
    }
    if (n < 0 || n > 255)
        throw CodigoInvalido(codigo);
    // Where char is signed, values above 127 turn negative here, but the byte is unchanged: 200
    // still goes out as 0xC8.
    return char(n);
}

// The index of the chosen option of an array, or -1.
int escolhida(const forms::ControlArray<forms::OptionButton> &opcoes)
{
    // Walks the array's own bounds and skips null entries, so the indexes need not be contiguous.
    // The first selected option wins, and callers must handle -1 before using the result as an
    // index.
    for (int i = opcoes.LBound(); i <= opcoes.UBound(); ++i)
        if (opcoes[i] && opcoes[i]->Value())
            return i;
    return -1;
}

} // namespace

// Index 1 only shows the library version and opens nothing. Other indexes save the settings,
// reload them and open the port with the reloaded values; if GeraArquivoIni returns false, the
// test stops before the port is touched.
void frmConfiguraINI::btnAbrir_Click(int Index)
{
    try {
        if (Index == 1) {
            // The buffer must already have its 4 bytes, because VersaoDLL hands back the version
            // through it.
            QByteArray versao(4, ' ');
            devices::p05().VersaoDLL(versao);
            Label4[1]->setCaption(QStringLiteral("P05_P05A: V. ") + QString::fromLatin1(versao));
            return;
        }
        if (cboModeloBalanca->Text() == "DIRETO") {
            forms::MsgBox(kUsarPegaPeso, forms::vbInformation);
            return;
        }
        // The test keeps the window's settings: the file is written and read back.
        if (!GeraArquivoIni(QStringLiteral("1")))
            return;
        LeArquivoIni(QStringLiteral("1"));
        forms::MsgBox(QStringLiteral("PortaBalanca ") + vb::Str(PortaBalanca) + QStringLiteral(" BalancaBaud ") +
                      vb::Str(BalancaBaud) + QStringLiteral(" BalancaBDad2 ") + QString::number(BalancaBDad2) +
                      QStringLiteral(" BalancaPari ") + QString::number(BalancaPari));
        // A return of 1 means the port opened. Other values show "Erro!", while exceptions go to
        // the handler below.
        Retorno = devices::p05().AbrePorta(PortaBalanca, BalancaBaud, BalancaBDad2, BalancaPari);
        forms::MsgBox(Retorno == 1 ? QStringLiteral("Abriu!") : QStringLiteral("Erro!"), forms::vbOKOnly, kTituloP05);
    } catch (const std::exception &e) {
        forms::MsgBox(QStringLiteral("Erro ao abrir descrição: ") + vb::errorDescription(e) + " " +
                          (Index == 1 ? QStringLiteral("DLL Antiga") : QString()),
                      forms::vbInformation);
    }
}

void frmConfiguraINI::btnFechar_Click()
{
    if (cboModeloBalanca->Text() == "DIRETO") {
        forms::MsgBox(kUsarPegaPeso, forms::vbInformation);
        return;
    }
    try {
        Retorno = devices::p05().FechaPorta();
    } catch (const std::exception &e) {
        forms::MsgBox(QStringLiteral("Erro ao fechar descrição: ") + vb::errorDescription(e), forms::vbInformation);
        return;
    }
    if (Retorno == 1) {
        forms::MsgBox(QStringLiteral("Fechou!"), forms::vbOKOnly, kTituloP05);
        // The weight on screen is cleared only once the port has really closed; after an error the
        // last reading stays.
        lbPeso->setCaption(QString());
    } else {
        forms::MsgBox(QStringLiteral("Erro!"), forms::vbOKOnly, kTituloP05);
    }
}

// The two direct models are read over the serial port by LePesoBalanca; the others go through the
// library.
void frmConfiguraINI::btnPeso_Click()
{
    const QString modelo = cboModeloBalanca->Text();
    if (modelo == "DIRETO ELGIN" || modelo == "DIRETO") {
        LePesoBalanca();
        return;
    }
    try {
        // The library gets a buffer of exactly 5 bytes, built from the previous reading: "12" is
        // padded to "12   " and "1234567" is cut to "12345".
        QByteArray peso = PesoLido.toLatin1().leftJustified(5, ' ', true);
        Retorno = devices::p05().PegaPeso(0, peso, QStringLiteral("C:\\"));
        PesoLido = QString::fromLatin1(peso);
        lbPeso->setCaption(Retorno == 1 ? PesoLido : QStringLiteral("Erro"));
    } catch (const std::exception &e) {
        forms::MsgBox(QStringLiteral("Erro ao buscar peso descrição: ") + vb::errorDescription(e),
                      forms::vbInformation);
    }
}

// Runs one full exchange with the scale: configure, open, send the request, wait for input, read,
// close. The wait depends on the clock: at 250 ms past the second it is at most 750 ms.
void frmConfiguraINI::LePesoBalanca()
{
    try {
        const char *const bauds[] = {"2400", "4800", "9600"};
        const char *const paridades[] = {"N", "E", "O", "S"};
        const int baud = escolhida(optBalancaBaud);
        const int paridade = escolhida(optParidade);
        // With no option chosen, the speed falls back to 9600 and the parity to N. For example,
        // speed index 1, no parity and the second data-bits option selected give "4800,N,8,1".
        MSComm1.setSettings(QString::fromLatin1(bauds[baud < 0 ? 2 : baud]) + "," +
                            QString::fromLatin1(paridades[paridade < 0 ? 0 : paridade]) + "," +
                            (BalancaBDad[1]->Value() ? "8" : "7") + ",1");
        // The port of the file, not the option on the screen.
        MSComm1.setCommPort(qint16(PortaBalanca));
        MSComm1.setPortOpen(true);
        const QString envio = txtCaractOutput->Text();
        // The box only selects the request: empty or "n" sends the single byte 5, and any other
        // text sends the letter "P", not the text itself.
        MSComm1.setOutput(envio.isEmpty() || envio == "n" ? QString(QChar(5)) : QStringLiteral("P"));
        // Up to the clock's next whole second.
        MSComm1.waitForInput(1000 - os::clock().now().time().msec());
        const QString recebido = MSComm1.Input();
        MSComm1.setPortOpen(false);
        // Framing and control characters around the reading are dropped, so " 01.250" followed by
        // a carriage return becomes "01.250". With no reply the weight is empty.
        QString peso;
        for (const QChar c : recebido)
            if ((c >= '0' && c <= '9') || c == '.')
                peso += c;
        forms::MsgBox(QStringLiteral("Peso Balança ") + peso);
        lbPeso->setCaption(peso.trimmed());
    } catch (const std::exception &e) {
        forms::MsgBox(QStringLiteral("Erro ao Buscar o Peso da Balança") + vb::errorDescription(e));
    }
}

// Uses the same MSComm1 as LePesoBalanca, so the reader and the direct scale test share one port
// object. The four boxes are joined by commas in the order the settings string expects. The port
// stays open until cmdFechaPorta_Click.
void frmConfiguraINI::cmdAbrePorta_Click()
{
    try {
        MSComm1.setCommPort(vb::CInt(txtLeitorBarra[0]->Text()));
        MSComm1.setSettings(txtLeitoOutro[0]->Text() + "," + txtLeitoOutro[1]->Text() + "," + txtLeitoOutro[2]->Text() +
                            "," + txtLeitoOutro[3]->Text());
        MSComm1.setPortOpen(true);
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("Erro ao Abrir a Porta do Leitor"));
    }
}

void frmConfiguraINI::cmdFechaPorta_Click()
{
    try {
        MSComm1.setPortOpen(false);
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("Erro ao Fechar Porta Leitor"));
    }
}

// Sends one to three cut codes followed by CR LF. The first box is required; with 27 and 105 typed
// and the third box empty, the bytes sent are 27, 105, 13, 10.
void frmConfiguraINI::cmdTestar_Click()
{
    try {
        devices::PortFile porta(txtPortaTeste->Text() + ":");
        QByteArray codigos;
        codigos += caractere(txtCorta1->Text());
        if (!txtCorta2->Text().isEmpty() || !txtCorta3->Text().isEmpty()) {
            // A filled third box brings the second one in too, even when it is empty, so a gap
            // between codes is checked instead of silently closed up.
            codigos += caractere(txtCorta2->Text());
            if (!txtCorta3->Text().isEmpty() || txtCorta2->Text().isEmpty())
                codigos += caractere(txtCorta3->Text());
        }
        // Writing happens only after every code has been converted, so an invalid third code does
        // not leave the first two already sent.
        porta.write(codigos + "\r\n");
        porta.close();
    } catch (const CodigoInvalido &e) {
        // This handler must stay ahead of the general one: CodigoInvalido is also a
        // std::exception, and would otherwise be reported as a port failure.
        forms::MsgBox(e.texto);
    } catch (const std::exception &e) {
        forms::MsgBox(QStringLiteral("Não foi possível enviar os códigos à porta ") + txtPortaTeste->Text() + ": " +
                      vb::errorDescription(e) + QStringLiteral(". Confira a porta do teste."));
    }
}

void frmConfiguraINI::cmdPosInicial_Click()
{
    // The positions count digits and skip the dots: 000000.0000000.000 is 6 + 7 + 3 = 16, and
    // 2080.000.00000000000000 is 4 + 3 + 14 = 21.
    const char *const linhas[] = {
        "Exemplo: 000000.0000000.0002.2080.000.00000000000000",
        "Tamanho do Kilo da Esquerda para Direita   :  2   ( 02  )",
        "Posição Inicial para Retornar o Kilo       : 16   ( 000000.0000000.000 ) ",
        "Tamanho da Grama da Direita par a Esquerda : 21   ( 2080.000.00000000000000 ) ",
        "",
        "Exemplo: 000000 0000000 0002208000000000000000000",
    };
    QString texto;
    // The accented letters in these literals take several bytes each, so they must be decoded as
    // UTF-8; Latin-1 would garble them.
    for (const char *linha : linhas)
        texto += QString::fromUtf8(linha) + "\r\n";
    forms::MsgBox(texto);
}

// Printing the receipt file, choosing the Windows printer, and the accent
// removal of printed texts.
#include "main/receipts/Recibos.h"
#include "platform/Aliases.h"

#include "common/Globals.h"
#include "common/Tarvo.h"
#include "main/fiscal/BemaFiscal.h"
#include "main/receipts/ArquivoRecibo.h"
#include "platform/devices/PortWriter.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Printer.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace devices = platform::devices;

namespace Tarvo {

// Sends the receipt file to the printer line by line, and holds two helpers used around printing:
// one selects the printer by name, the other reduces accented text to plain letters.
// ImprimeArquivoRecibo reads the lines, checks the printer, passes each line to ImprimeLinha with
// its emphasis, and closes the job after the paper cut. An error on the way goes to
// Recibo::perguntaFalhaImpressao, whose answer becomes the return value; success returns an empty
// Variant.
QString CaminhoArquivoRecibo()
{
    return vb::App::resolve("reci\\Recibo.txt");
}

vb::Variant ImprimeArquivoRecibo(QString &sFormata)
{
    // A receipt reaches a CUPS queue or a network printer as one job.
    devices::PrintJob trabalho;
    try {
        const QStringList linhas = Recibo::linhasDoArquivo(vb::App::resolve("reci\\RECIBO.TXT"));
        // A printer that is not there fails the print once, before its first line.
        VerificaPortaImpressora();
        // Both conditions must hold, or the emphasis strings stay empty. With them, the
        // establishment's name is emphasised and expanded, a line starting with "Data:" is
        // neither, and the others are expanded.
        const bool formata = sFormata == "S" && gModeloImpBema == "4000-TH";
        for (const QString &texto : linhas) {
            QString linha = texto, pula, descricao, fiscal, enfatizado, expandido;
            qint16 tamanho = 0;
            if (formata) {
                if (texto == gNomeEstabelecimento) {
                    enfatizado = "S";
                    expandido = "S";
                } else if (texto.startsWith("Data:")) {
                    enfatizado = "N";
                    expandido = "N";
                } else {
                    enfatizado = "N";
                    expandido = "S";
                }
            }
            ImprimeLinha(linha, pula, descricao, fiscal, sFormata, enfatizado, expandido, tamanho);
        }
        if (gImprWindows == "S")
            forms::Printer().EndDoc();
        BemaFiscal().CortaPapel();
        // Finished last, so an exception in a line or in the cut leaves the job unfinished.
        trabalho.finish();
        return vb::Variant();
    } catch (const std::exception &e) {
        return Recibo::perguntaFalhaImpressao(e);
    }
}

void SetImpressoraLocalSistema(const QString &sImpressora)
{
    try {
        // The pause comes before each selection, so a caller that selects twice, as
        // ImprimePedidoCopa can, waits twice.
        AguardaSegundos(3);
        forms::setPrinterByName(sImpressora);
    } catch (const std::exception &e) {
        // The error stops here: the caller is not told that the selection failed.
        forms::MsgBox("Erro ao Selecionar a Impressora Função : SetImpressoraLocalSistema : " + sImpressora + " " +
                          vb::errorDescription(e),
                      forms::vbOKOnly);
    }
}

QString RemoveAcentos(QString sTexto)
{
    struct Linha {
        const char *caracteres;
        const char *troca;
    };
    static const Linha tabela[] = {
        {"áäàãâ", "a"}, {"éëèê", "e"}, {"íïìî", "i"}, {"óöòõô", "o"},      {"úüùû", "u"},
        {"ç¢", "c"},    {"º", "o"},    {"ª", "a"},    {"§¬&£@#$%¨*", " "}, {"\"", " "},
        {"'", " "},     {"²", "2"},    {"³", "3"},    {"°", "o"},          {"€", "C"},
    };
    // Blanks only: the CRs that break a note into lines stay.
    sTexto = Recibo::semBrancos(sTexto);
    // Two passes, since the table holds lower case: "É" is left by the first and becomes "E" in
    // the second. One character replaces one character, so the length no longer changes here.
    for (bool maiusculas : {false, true})
        for (const Linha &linha : tabela) {
            // Decoded from UTF-8 first, because an accented letter takes more than one byte and
            // the loop below needs whole characters.
            QString caracteres = QString::fromUtf8(linha.caracteres);
            QString troca = QString::fromUtf8(linha.troca);
            if (maiusculas) {
                caracteres = caracteres.toUpper();
                troca = troca.toUpper();
            }
            for (const QChar c : caracteres)
                sTexto.replace(c, troca);
        }
    return sTexto;
}

} // namespace Tarvo

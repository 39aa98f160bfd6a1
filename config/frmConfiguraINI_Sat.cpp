// The SAT tab: the three values of the SAT settings file, the SAT component's
// two queries, the owner company's tax data from the database (shared with
// the NFC-e tab), the AC-key lookup, the SAT on another computer, and the
// buttons of the eight-button array.
#include "config/frmConfiguraINI.h"

#include "common/Globals.h"
#include "config/MDL.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Printer.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cmath>

using namespace platform;

namespace {

// Loads and saves the SAT settings file, runs the component's queries and fills in the taxpayer
// data the SAT needs. The model table ties the combo's entries to library names in both
// directions: loading turns a name into an entry, saving turns the entry's number back into a
// name. Button presses enter through cmdImprimir_Click, which marks a button's Tag so that
// CarregaDadosNfce knows which tab to fill. The AC-key lookup ends later, in the browser's events.
// ComponenteSat is replaced before each configuration, so settings given to an earlier object do
// not carry over.
struct ModeloSat {
    const char *texto;
    qint32 dado;
    const char *biblioteca;
};
// Each number is the row's position plus one, and GravaConfigSat relies on that when it indexes
// with dado - 1. CarregaModelosSat also uses the row position as the list index, so rows must keep
// this order and a new one needs the next number, with kOutraBiblioteca and the range test in
// GravaConfigSat moved along.
const ModeloSat kModelosSat[] = {
    {"Dimep e Elgin Linker II (dllsat.dll)", 1, "dllsat.dll"},
    {"Tanca (SAT.DLL)", 2, "SAT.DLL"},
    {"Sweda (SATDLL.dll)", 3, "SATDLL.dll"},
    {"Elgin (zlib.dll)", 4, "zlib.dll"},
    {"Bematech (BemaSAT.dll)", 5, "BemaSAT.dll"},
    {"Gertec (GERSAT.dll)", 6, "GERSAT.dll"},
};
// A library that the user or the settings file named.
constexpr qint32 kOutraBiblioteca = 7;

// Compared with the whole text of the box, so the same number typed with dots, slash or dash does
// not match.
const QString kCnpjTeste = QStringLiteral("61099008000141");
const QString kAssinaturaTeste = QStringLiteral("IDP-WDA GVCJGHV FM CUYIRN J JAYTEKVGXE UI SAT");
// The "=" is part of each key: the same constant finds the line on loading and starts the rebuilt
// line on saving. The match is case-sensitive and may lie anywhere in the line.
const QString kChaveCnpj = QStringLiteral("CnpjContribuinte=");
const QString kChaveAtivacao = QStringLiteral("CodigoAtivacao=");
const QString kChaveDll = QStringLiteral("NomeDllSat=");

// A path below the program folder as this computer has it ("\SAT\Log\").
QString noPrograma(const QString &relativo)
{
    QString caminho = vb::App::resolve(relativo);
    // Puts back a closing separator that the resolved path may have lost, so that a file name can
    // be appended directly, as consultaSat does with the templates folder.
    if (relativo.endsWith('\\') && !caminho.endsWith('/'))
        caminho += '/';
    return caminho;
}

QString arquivoSat()
{
    return noPrograma(QStringLiteral("\\SAT\\cfesatConfig.ini"));
}

// The web page that gives the AC signature of a taxpayer.
QString enderecoChaveAC()
{
    // Worked out anew on each call. The browser events compare their address with this result, so
    // the variable must keep its value between the request and the answer.
    QString servidor = qEnvironmentVariable("QEL_AC_SERVER");
    if (servidor.isEmpty())
        servidor = QStringLiteral("localhost");
    return QStringLiteral("https://") + servidor + QStringLiteral("/ListarChaveAC/pesquisar.php");
}

// The value of a settings line: what follows its first "=", at most 100 characters.
QString valorDaLinha(const QString &linha)
{
    // "NomeDllSat=SAT.DLL" gives "SAT.DLL", and "A=B=C" gives "B=C". With no "=" indexOf returns
    // -1, so the text is taken from the start of the line.
    return linha.mid(linha.indexOf('=') + 1, 100);
}

// The mouse pointer shows the hourglass while a button's row runs.
struct Ampulheta {
    // The destructor puts the pointer back on every way out of the scope, an exception included.
    // It sets the default pointer, not the one shown before.
    Ampulheta() { forms::Screen::setMousePointer(forms::vbHourglass); }
    ~Ampulheta() { forms::Screen::setMousePointer(forms::vbDefault); }
};

} // namespace

// ---- the SAT settings file ---------------------------------------------------------

void frmConfiguraINI::CarregaModelosSat()
{
    arqini = arquivoSat();
    for (const ModeloSat &m : kModelosSat)
        cboSATModeloSAT->AddItem(QString::fromUtf8(m.texto), m.dado);
    // The first model is the default when there is no file or the file has no library line.
    cboSATModeloSAT->setListIndex(0);
    if (!QFileInfo(arqini).isFile())
        return;
    for (const QString &linha : vb::readLines(arqini)) {
        const QString valor = valorDaLinha(linha);
        if (linha.contains(kChaveCnpj)) {
            cnpjContri->setText(valor);
        } else if (linha.contains(kChaveAtivacao)) {
            txtCodAtivacao->setText(valor);
        } else if (linha.contains(kChaveDll)) {
            // A text of its own leaves no entry chosen.
            cboSATModeloSAT->setListIndex(-1);
            cboSATModeloSAT->setText(valor);
            const QString nome = valor.trimmed();
            // Choosing an entry replaces the combo's text with the entry's own: "SAT.DLL" matches
            // row 1 and the text becomes "Tanca (SAT.DLL)". The row number serves as list index,
            // which needs a list that was empty on entry and keeps its order.
            for (int i = 0; i < int(std::size(kModelosSat)); ++i)
                if (nome == QString::fromUtf8(kModelosSat[i].biblioteca))
                    cboSATModeloSAT->setListIndex(i);
            // The text still equals the bare name only if no row matched. The name then becomes an
            // entry of its own, numbered 7, so that GravaConfigSat finds it in the list and writes
            // it back unchanged.
            if (cboSATModeloSAT->Text() == nome) {
                cboSATModeloSAT->AddItem(nome, kOutraBiblioteca);
                cboSATModeloSAT->setListIndex(cboSATModeloSAT->NewIndex());
                cmdIncluirDLLSAT->setControlVisible(false);
            }
        }
    }
}

// Returns the first refusal in the order taxpayer number, activation code, model, or an empty
// string if all three fit on a line.
QString frmConfiguraINI::RecusaConfigSat()
{
    const QString arquivo = QStringLiteral("cfesatConfig.ini");
    QString recusa = RecusaValor(cnpjContri, cnpjContri->Text(), arquivo);
    if (recusa.isEmpty())
        recusa = RecusaValor(txtCodAtivacao, txtCodAtivacao->Text(), arquivo);
    if (recusa.isEmpty())
        recusa = RecusaValor(cboSATModeloSAT, cboSATModeloSAT->Text(), arquivo);
    return recusa;
}

void frmConfiguraINI::GravaConfigSat()
{
    arqini = arquivoSat();
    const QString arqini2 = noPrograma(QStringLiteral("\\SAT\\cfesatConfig.txt"));
    // Holds the number of the step under way, which the error message shows. A typed model that is
    // not in the list reports step 4, a work copy that cannot be reopened step 7.
    QString marcador = QStringLiteral("1");
    if (!QFileInfo(arqini).isFile()) {
        forms::MsgBox(QStringLiteral("Configuração SAT não encontrada, entrar em contato com Suporte, ou Instalar o "
                                     "Rezer do Sat nesta máquina"),
                      forms::vbInformation);
        return;
    }
    // A value a line cannot hold is refused before either file is written.
    if (const QString recusa = RecusaConfigSat(); !recusa.isEmpty()) {
        forms::MsgBox(recusa, forms::vbExclamation);
        return;
    }
    try {
        marcador = QStringLiteral("2");
        const QStringList linhas = vb::readLines(arqini);
        QByteArray copia;
        marcador = QStringLiteral("3");
        // Only the three known lines are rebuilt; the rest pass through with their text unchanged,
        // so other settings in the file survive. Each line is written in code page 1252 and ends
        // in CR LF.
        for (const QString &linha : linhas) {
            marcador = QStringLiteral("4");
            QString saida = linha;
            if (linha.contains(kChaveCnpj)) {
                saida = kChaveCnpj + cnpjContri->Text();
            } else if (linha.contains(kChaveAtivacao)) {
                saida = kChaveAtivacao + txtCodAtivacao->Text();
            } else if (linha.contains(kChaveDll)) {
                // The throw comes while the text is still being built in memory, so neither the
                // work copy nor the settings file has been touched.
                const int i = cboSATModeloSAT->ListIndex();
                // A typed text is no entry of the list.
                if (i < 0 || cboSATModeloSAT->Text() != cboSATModeloSAT->List(i))
                    throw vb::Error(381, QStringLiteral("Índice de matriz de propriedade inválido"));
                // A number from 1 to 6 picks the library from the table: 6 reads row 5 and writes
                // "GERSAT.dll". An added library has 7 and its entry text is already the file
                // name.
                const qint32 dado = cboSATModeloSAT->ItemData(i);
                saida = kChaveDll + (dado >= 1 && dado <= 6 ? QString::fromUtf8(kModelosSat[dado - 1].biblioteca)
                                                            : cboSATModeloSAT->Text());
            }
            copia += vb::toCp1252(saida) + "\r\n";
        }
        marcador = QStringLiteral("5");
        // The work copy holds the activation code: readable by its user only,
        // from the moment it is made.
        vb::writePrivateFile(arqini2, copia);
        marcador = QStringLiteral("6");
        marcador = QStringLiteral("7");
        Aguarda(3);
        // The settings file is replaced whole, or not at all, and as private.
        QFile lida(arqini2);
        // The new contents are read back from the work copy, not taken from memory, so a copy that
        // cannot be opened stops the save before the settings file is replaced.
        if (!lida.open(QIODevice::ReadOnly))
            throw vb::Error(75, QStringLiteral("Erro de acesso ao caminho/arquivo"));
        vb::writePrivateFile(arqini, lida.readAll());
        marcador = QStringLiteral("8");
    } catch (const std::exception &e) {
        forms::MsgBox(vb::errorDescription(e) + " Erro " + marcador + "  arqini2" + arqini2 + "  arqini " + arqini);
    }
}

// Blocks the caller until the clock has passed the end time. For 3 seconds the first sleep is
// about 3001 ms, the extra millisecond taking it beyond the end; if the sleep returns early, the
// loop sleeps for what is left.
void frmConfiguraINI::Aguarda(qint16 segundos)
{
    const QDateTime fim = os::clock().now().addSecs(segundos);
    for (QDateTime agora = os::clock().now(); agora <= fim; agora = os::clock().now())
        os::sleeper().sleep(agora.msecsTo(fim) + 1);
}

// ---- the SAT component --------------------------------------------------------------

void frmConfiguraINI::ConfiguraComponenteSat()
{
    // Without the file the service box is unticked and the component members stay as they were.
    if (!QFileInfo(noPrograma(QStringLiteral("\\sat\\cfesatConfig.ini"))).isFile()) {
        forms::MsgBox(QStringLiteral("Arquivo de Configuração do SAT cfesatConfig.ini não encontrado verifique a "
                                     "instalação do componente SAT. "),
                      forms::vbInformation);
        chkServicoHP[16]->setValue(0);
        return;
    }
    try {
        // The setters below go through ComponenteSat, so the object has to exist first. If one of
        // them throws, the later ones are skipped and the new component stays in place partly
        // configured.
        novosComponentesSat();
        ComponenteSat->setSettingsFile(noPrograma(QStringLiteral("\\sat\\cfesatConfig.ini")));
        ComponenteSat->setTemplatesFolder(noPrograma(QStringLiteral("\\SAT\\Templates\\")));
        ComponenteSat->setLogFolder(noPrograma(QStringLiteral("\\SAT\\Log\\")));
        ComponenteSat->setLogFolder2(noPrograma(QStringLiteral("\\SAT\\Log\\")));
        ComponenteSat->setSchemasFolder(noPrograma(QStringLiteral("\\SAT\\Esquemas\\")));
        ComponenteSat->setBackupFolder(noPrograma(QStringLiteral("\\SAT\\SatTempRobo\\CopiaSeguranca\\")));
        ComponenteSat->setPrintTemplate(noPrograma(QStringLiteral("\\SAT\\Templates\\Impressao\\retrato.rtm")));
    } catch (const std::exception &e) {
        forms::MsgBox(vb::errorDescription(e));
    }
}

// Replaces both members and lets errors through; each of its callers catches them and shows the
// message.
void frmConfiguraINI::novosComponentesSat()
{
    ComponenteSat = devices::createSatComponent();
    ComponenteSat2 = devices::createSatCompanion();
}

// Creates the pair without giving it files or folders; ConfiguraComponenteSat and consultaSat do
// that on fresh objects of their own.
void frmConfiguraINI::CriaComponentesSat()
{
    try {
        novosComponentesSat();
    } catch (const std::exception &e) {
        forms::MsgBox(vb::errorDescription(e));
    }
}

// Gives a whole number from 100000 to 999998, so it has six digits and fits a qint32. The random
// factor is at least 0 and below 1: 0.5 gives 549999.5, cut to 549999. The seed is the current
// millisecond, so two calls within the same one return the same number.
double frmConfiguraINI::NumeroSessao()
{
    QRandomGenerator gerador(quint32(QDateTime::currentMSecsSinceEpoch()));
    return std::floor(gerador.generateDouble() * 899999 + 100000);
}

void frmConfiguraINI::cmdConsultarSAT_Click()
{
    consultaSat(false);
}

void frmConfiguraINI::cmdConsultarStatusOp_Click()
{
    consultaSat(true);
}

// Both query buttons end here; the flag selects the folder set and the call. The component's
// answer goes into mmRetorno as it comes.
void frmConfiguraINI::consultaSat(bool statusOperacional)
{
    if (!QFileInfo(arquivoSat()).isFile()) {
        forms::MsgBox(QStringLiteral("Arquivo de Configuração do SAT cfesatConfig.ini não encontrado "),
                      forms::vbInformation);
        // A missing file ends the program here, where ConfiguraComponenteSat only unticks a box
        // and returns.
        vb::End();
    }
    try {
        novosComponentesSat();
        // Taken after the components are renewed; a reference from before would point to the
        // object just replaced.
        devices::SatComponent &sat = *ComponenteSat;
        if (statusOperacional) {
            sat.setSettingsFile(noPrograma(QStringLiteral("\\sat\\cfesatConfig.ini")));
            sat.setTemplatesFolder(noPrograma(QStringLiteral("\\Templates\\")));
            sat.setLogFolder(noPrograma(QStringLiteral("\\Log\\")));
            sat.setLogFolder2(noPrograma(QStringLiteral("\\Log\\")));
            sat.setSchemasFolder(noPrograma(QStringLiteral("\\Esquemas\\")));
            sat.setBackupFolder(noPrograma(QStringLiteral("\\SAT\\SatTempRobo\\CopiaSeguranca\\")));
            // Reads the templates folder back from the component, so that folder must be set
            // first, and with its closing separator.
            sat.setPrintTemplate(sat.templatesFolder() + QStringLiteral("Impressao/retrato.rtm"));
        } else {
            sat.setSettingsFile(arquivoSat());
            sat.setTemplatesFolder(noPrograma(QStringLiteral("\\SAT\\Templates\\")));
            sat.setLogFolder(noPrograma(QStringLiteral("\\SAT\\Log\\")));
            sat.setLogFolder2(noPrograma(QStringLiteral("\\SAT\\Log\\")));
            sat.setSchemasFolder(noPrograma(QStringLiteral("\\SAT\\Esquemas\\")));
            sat.setBackupFolder(noPrograma(QStringLiteral("\\SAT\\SatTempRobo\\CopiaSeguranca\\")));
            sat.setPrintTemplate(noPrograma(QStringLiteral("\\SAT\\Templates\\Impressao\\retrato.rtm")));
        }
        const qint32 sessao = qint32(NumeroSessao());
        mmRetorno->setText(statusOperacional ? sat.ConsultarStatusOperacional(sessao) : sat.ConsultarSAT(sessao));
    } catch (const std::exception &e) {
        forms::MsgBox(vb::errorDescription(e));
    }
}

// ---- the owner company's tax data ---------------------------------------------------

void frmConfiguraINI::CarregaDadosNfce()
{
    // Only the Tag of button 2 is tested: "NFCE" sends the data to the NFC-e labels, anything else
    // to the SAT box. It is read before the Tags are cleared at the end.
    const bool nfce = cmdImprimir[2]->Tag() == "NFCE";
    data::Recordset rs;
    try {
        MDL::AbreBanco(txtbanco->Text());
        // If the database did not open, nothing is filled in, but the cleanup below still runs.
        if (gConexao.isOpen()) {
            rs.Open(gConexao, QStringLiteral("Select CGC, Estado, IE From clidono Where Idcliente = 1"));
            if (!rs.EOF_()) {
                const QString cnpj = rs("CGC").text();
                const QString estado = rs("Estado").text();
                const QString ie = rs("IE").text();
                auto vazio = [](const char *campo) {
                    forms::MsgBox(QStringLiteral("O campo ") + QString::fromUtf8(campo) +
                                      QStringLiteral(" está vazio na identificação do cliente por favor ajustar."),
                                  forms::vbInformation);
                };
                // Reports only the first empty field and then fills in nothing. The state
                // registration is required for the SAT alone: with IE empty, the NFC-e labels are
                // still filled.
                if (cnpj.isEmpty())
                    vazio("CNPJ");
                else if (estado.isEmpty())
                    vazio("Estado");
                else if (nfce) {
                    lblDados[0]->setCaption(cnpj);
                    lblDados[1]->setCaption(estado);
                } else if (ie.isEmpty())
                    vazio("Inscrição Estadual");
                else
                    cnpjContri->setText(cnpj);
            }
        }
    } catch (const std::exception &e) {
        MDL::MostraErro(e, QString(), Caption() + QStringLiteral("(CarregaDadosNfce)"));
    }
    rs.Close();
    // Runs after an error too. A Tag left at "NFCE" would make the next SAT request fill the NFC-e
    // labels instead.
    cmdImprimir[2]->setTag(QString());
    cmdImprimir[3]->setTag(QString());
    // Closes the shared connection, so a caller that needs the database afterwards has to open it
    // again.
    if (gConexao.isOpen())
        gConexao.Close();
}

void frmConfiguraINI::PreencheAssinaturaHomologacao()
{
    // Any other number leaves the signature box as it is, including a signature put there earlier.
    if (cnpjContri->Text() == kCnpjTeste)
        txtCaminhoBackup[2]->setText(kAssinaturaTeste);
}

void frmConfiguraINI::cnpjContri_LostFocus()
{
    PreencheAssinaturaHomologacao();
}

// ---- the AC-key lookup ---------------------------------------------------------------

void frmConfiguraINI::PesquisaChaveAC()
{
    QString digitos = cnpjContri->Text();
    // "12.345.678/0001-90" becomes "12345678000190". Plain digits also need no escaping in the
    // form body.
    digitos.remove('.').remove('/').remove('-');
    WebBrowser1.Navigate(enderecoChaveAC(), 0, QString(), vb::toCp1252(QStringLiteral("pesquisar=") + digitos),
                         QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\n"));
}

void frmConfiguraINI::WebBrowser1_DocumentComplete(const QString &)
{
    // The event can come for other pages as well; only the lookup's own answer may fill the
    // signature box.
    if (WebBrowser1.LocationURL() != enderecoChaveAC())
        return;
    // An answer without the element makes elementValue throw, which is shown as a key not found,
    // and the box keeps its text.
    try {
        txtCaminhoBackup[2]->setText(WebBrowser1.elementValue(QStringLiteral("1")));
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("Chave Ac não está no site!"), forms::vbInformation);
    }
}

void frmConfiguraINI::WebBrowser1_NavigateError(const QString &URL, const QString &motivo)
{
    if (URL != enderecoChaveAC())
        return;
    forms::MsgBox(QStringLiteral("Não foi possível consultar a Chave AC no site: ") + motivo, forms::vbInformation);
}

// ---- the SAT on another computer, libraries, help -----------------------------------

void frmConfiguraINI::chkSATRede_Click()
{
    // The load ticks the box itself; that is no request of the user's.
    if (!SatPronto)
        return;
    // An empty or cancelled answer keeps the computer name already in the box, while the folder
    // name is filled in regardless. Unticking clears both.
    if (chkSATRede->Value() == 1) {
        txtPastaRobo->setText(QStringLiteral("SatTempRobo"));
        const QString computador =
            forms::InputBox(QStringLiteral("Digitar o Nome do Computador que esta o Aparelho SAT Instalado"));
        if (!computador.isEmpty())
            txtCAMINHOIMPRESSORA->setText(computador);
    } else {
        txtCAMINHOIMPRESSORA->setText(QString());
        txtPastaRobo->setText(QString());
    }
}

void frmConfiguraINI::cmdsat5_Click()
{
    forms::MsgBox(QStringLiteral("Para o SAT( Um único PC onde o SAT é Instalado na mesma máquina que tem ") + "\r" +
                  QStringLiteral("o QEL  -Deixar este campo em Branco )  - ( Se o SAT tiver em outro PC na rede  ") +
                  "\r" +
                  QStringLiteral(" Então Compartilhar a pasta C:\\QEL\\SAT\\SatTempRobo com o Nome SatTempRobo - E "
                                 "Digitar o compartilhamento neste campo: SatTempRobo"));
}

void frmConfiguraINI::cmdIncluirDLLSAT_Click()
{
    const QString nome = forms::InputBox(QStringLiteral("Digite o nome da DLL"), QStringLiteral("Inserir DLL"));
    if (nome.isEmpty())
        return;
    // The number marks the entry as outside the table, so saving writes its text as the library
    // name. Selecting it by NewIndex makes it the current entry, which GravaConfigSat insists on.
    cboSATModeloSAT->AddItem(nome, kOutraBiblioteca);
    cboSATModeloSAT->setListIndex(cboSATModeloSAT->NewIndex());
}

// ---- the eight buttons ---------------------------------------------------------------

void frmConfiguraINI::abreNoBlocoDeNotas(const QString &arquivo)
{
    // The name is joined directly to the program path, so it must begin with a backslash, as both
    // callers' names do.
    const os::RunResult r = os::processStarter().startDetached(
        QStringLiteral("C:\\Windows\\System32\\notepad.exe ") + vb::App::Path() + arquivo, os::WindowStyle::Normal);
    if (!r.started)
        forms::MsgBox(r.message, forms::vbInformation);
}

void frmConfiguraINI::cmdImprimir_Click(int Index)
{
    // Needs a name: an unnamed object would be destroyed at the end of this statement and the
    // hourglass with it.
    Ampulheta ampulheta;
    switch (Index) {
    case 0:
    case 1:
        comd->ShowPrinter();
        // Cancelled, the box still takes the program's current printer.
        txtGertec[Index == 0 ? 3 : 4]->setText(forms::Printer().DeviceName());
        break;
    case 2:
        // Set before the call, which reads the Tag to choose its target and clears it before
        // returning.
        cmdImprimir[2]->setTag(QStringLiteral("NFCE"));
        CarregaDadosNfce();
        PreencheAssinaturaHomologacao();
        break;
    case 3:
        cmdImprimir[3]->setTag(QStringLiteral("SAT"));
        CarregaDadosNfce();
        // Called here because the number was set by code, without the user leaving the box, which
        // is the other moment this check runs.
        PreencheAssinaturaHomologacao();
        break;
    case 4:
        configuraIbgeEFuso();
        break;
    case 5:
        cmdImprimir[3]->setTag(QStringLiteral("SAT"));
        chkServicoHP[16]->setValue(1);
        CarregaDadosNfce();
        // Tests the box, not the outcome of the load: if the database gave nothing, a number
        // already there is still looked up. The key arrives later, through
        // WebBrowser1_DocumentComplete.
        if (!cnpjContri->Text().isEmpty())
            PesquisaChaveAC();
        break;
    case 6:
        abreNoBlocoDeNotas(QStringLiteral("\\SAT\\cfesatConfig.ini"));
        break;
    case 7:
        abreNoBlocoDeNotas(QStringLiteral("\\NFCE\\nfceConfig.ini"));
        break;
    default:
        break;
    }
}

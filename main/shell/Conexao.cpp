/*
 * Opens the program's database connection from what qel.ini says, and turns the errors of opening
 * into text for the user. AbreConexao has the file read first: that fills the global settings and
 * yields the database location, from which the connection text is built. If the first opening
 * fails, a second is tried with another Firebird provider, and its failure is left to the caller.
 * Errors before the first opening are shown and end the program. MotivoFalha and
 * DescricaoSemCodigos work only on the texts they are given.
 */
#include "platform/Aliases.h"
#include "main/shell/Conexao.h"

#include "common/Globals.h"
#include "common/Secrets.h"
#include "common/QelIni.h"
#include "platform/data/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

namespace {

// One option line of qel.ini: its key, how many leading characters are
// compared (trimmed or not) and what the line sets.
struct Opcao {
    int tamanho;
    // Needed for keys shorter than the compared length: ParCortaPapel has 13 characters but 17 are
    // read, and the padding must go before the comparison. Without trimming, the key has to fill
    // the length exactly.
    bool apara;
    QString chave;
    std::function<void(const QString &linha, int numero)> aplica;
};

// The presence of the line is enough: what follows the key is not looked at. The setting is
// captured by reference, so it must outlive the static table, as the global settings do.
std::function<void(const QString &, int)> liga(QString &ajuste)
{
    return [&ajuste](const QString &, int) { ajuste = "S"; };
}

std::function<void(const QString &, int)> texto(QString &ajuste, int coluna, int tamanho)
{
    return [&ajuste, coluna, tamanho](const QString &linha, int) { ajuste = QelIni::valor(linha, coluna, tamanho); };
}

// The range is also kept by reference and not copied, so a temporary Faixa must not be passed. The
// line number is handed on with the value for the check.
std::function<void(const QString &, int)> inteiro(qint16 &ajuste, int coluna, int tamanho, const QelIni::Faixa &faixa)
{
    return [&ajuste, coluna, tamanho, &faixa](const QString &linha, int numero) {
        ajuste = qelini::inteiro(linha, numero, coluna, tamanho, faixa);
    };
}

// In the order they are tried: the first that matches decides the line.
const std::vector<Opcao> &opcoes()
{
    // Built on the first call and shared from then on. Comparison is case-sensitive, and a key
    // must be as long as its count unless it is trimmed, so a new entry needs both numbers worked
    // out together.
    static const std::vector<Opcao> tabela = {
        {11, false, "IMPRIMENADA", liga(gImprimeNada)},
        {14, false, "mSemImpressora", liga(gSemImpressora)},
        {17, false, "ParImprBematech28", liga(gImprBematech28)},
        {14, false, "ParImprWindows", liga(gImprWindows)},
        {17, false, "parTempoImprLinha", inteiro(gTempoImprLinha, 19, 10, QelIni::kTempoImprLinha)},
        {14, false, "PMargemEsqImpr", inteiro(gMargemEsqImpr, 18, 50, QelIni::kMargemEsqImpr)},
        {17, false, "PulaLinhaImpressa", liga(gPulaLinhaImpressa)},
        {17, true, "ParModoAbrirGavet", texto(gModoAbrirGaveta, 20, 40)},
        {17, true, "TabelaCodigo1   :", texto(gTabelaCodigo1, 18, 40)},
        {17, true, "TabelaCodigo2   :", texto(gTabelaCodigo2, 18, 40)},
        {17, true, "TabelaCodigo3   :", texto(gTabelaCodigo3, 18, 40)},
        {17, true, "ParCortaPapel", texto(gModeloCortaPapel, 19, 40)},
        {17, true, "ParProdutoLinha :", texto(gProdutoLinha, 18, 40)},
        {17, true, "ModeloImpressora:",
         [](const QString &linha, int) {
             // Naming a printer model also switches the fiscal printer on; no other line sets that
             // flag.
             gUsaImpressoraFiscal = "S";
             gModeloImpressora = QelIni::valor(linha, 18, 40);
         }},
        {15, false, "PortaImpressora", texto(gPortaImpressora, 18, 40)},
        {16, false, "LinhasAposImprim", inteiro(gLinhasAposImprim, 18, 40, QelIni::kLinhasAposImprim)},
        {10, false, "ModImpBema", texto(gModeloImpBema, 18, 40)},
        {14, false, "parViaImpressa", inteiro(gViasImpressao, 19, 40, QelIni::kViasImpressao)},
        {17, false, "ParHabilitaPorta:", texto(gHabilitaPorta, 18, 20)},
        {17, false, "ParLeitorBaud_I :", texto(gPortaSerialBaud, 18, 20)},
        {17, false, "ParLeitorParid_I:", texto(gPortaSerialParidade, 18, 20)},
        {17, false, "ParLeitorDataB_I:", texto(gPortaSerialDataBits, 18, 20)},
        {17, false, "ParLeitorStopB_I:", texto(gPortaSerialStopBits, 18, 20)},
        {17, false, "CortaCodigo1    :", texto(gCortaCodigo1, 18, 40)},
        {17, false, "CortaCodigo2    :", texto(gCortaCodigo2, 18, 40)},
        {17, false, "CortaCodigo3    :", texto(gCortaCodigo3, 18, 40)},
        {15, false, "ImprCopade    :", texto(gImpressoraCopa, 16, 200)},
        {15, false, "ImprRecibo    :", texto(gImpressoraRecibo, 16, 200)},
    };
    return tabela;
}

void valoresIniciais()
{
    // Every setting an option line can change has to be given its start value here, or a value
    // from an earlier reading would survive when its line is gone from the file.
    gCaixa = 0;
    gTipoBanco.clear();
    gImprimeNada = gSemImpressora = gImprBematech28 = gImprWindows = gPulaLinhaImpressa = "N";
    gUsaImpressoraFiscal = "N";
    gTempoImprLinha = gMargemEsqImpr = 0;
    gPortaImpressora = "LPT1";
    gLinhasAposImprim = 8;
    gViasImpressao = 1;
    for (QString *vazio : {&gModoAbrirGaveta, &gTabelaCodigo1, &gTabelaCodigo2, &gTabelaCodigo3, &gModeloCortaPapel,
                           &gCortaCodigo1, &gCortaCodigo2, &gCortaCodigo3, &gProdutoLinha, &gModeloImpressora,
                           &gModeloImpBema, &gHabilitaPorta, &gPortaSerialBaud, &gPortaSerialParidade,
                           &gPortaSerialDataBits, &gPortaSerialStopBits, &gImpressoraCopa, &gImpressoraRecibo})
        vazio->clear();
}

// Line 2 names no register: the program does not start on a register that
// does not exist.
qelini::LinhaInvalida linhaCaixaInvalida(const QString &linha)
{
    return qelini::LinhaInvalida("Arquivo qel.ini, linha 2 (\"" + QelIni::mostraLinha(linha) +
                                 "\"): esperado " + QelIni::regraDoCaixa());
}

qint16 numeroDoCaixa(const QString &linha)
{
    const std::optional<qint16> caixa = QelIni::caixaDaLinha(linha);
    if (!caixa)
        throw linhaCaixaInvalida(linha);
    return *caixa;
}

// Reads the file into the settings; returns the database location of line 1.
QString LeArquivo()
{
    const QStringList linhas = qelini::lines();
    if (linhas.isEmpty())
        throw qelini::LinhaInvalida(
            QStringLiteral("Arquivo qel.ini vazio: a linha 1 deve ter o Caminho do Banco de Dados (a pasta do "
                           "VENDAS.FDB, ou servidor:pasta) e a linha 2 o caixa (\"Caixa:1\" ou \"Caixa:Retaguarda\"). "
                           "Configure-o no OSTRELVIN."));
    const QString local = linhas.at(0).trimmed();
    if (const QString problema = QelIni::problemaDoLocal(local); !problema.isEmpty())
        throw qelini::LinhaInvalida(problema);
    // A missing second line gives the same error as an unreadable one, with an empty text quoted.
    if (linhas.size() < 2)
        throw linhaCaixaInvalida(QString());
    // Comes after the location has been accepted and before the register is stored, since it sets
    // gCaixa to 0. A bad first line thus leaves the settings as they were.
    valoresIniciais();
    gCaixa = numeroDoCaixa(linhas.at(1));
    for (int i = 2; i < linhas.size(); ++i) {
        const QString &linha = linhas.at(i);
        if (linha.left(5) == "Banco") {
            const QString tipo = QelIni::valor(linha, 7, 12).toUpper();
            // Any type other than SQL or ACESS, even an empty one, means Firebird. The value is
            // compared in capitals but stored as "Acess", the spelling that the later comparisons
            // expect. If several such lines exist, the last one counts.
            gTipoBanco = tipo == "SQL" ? "SQL" : tipo == "ACESS" ? "Acess" : "FIRE";
        }
        for (const Opcao &opcao : opcoes()) {
            QString inicio = linha.left(opcao.tamanho);
            if (opcao.apara)
                inicio = inicio.trimmed();
            if (inicio == opcao.chave) {
                opcao.aplica(linha, i + 1);
                break;
            }
        }
    }
    if (gTipoBanco.isEmpty())
        gTipoBanco = "FIRE";
    if (gTipoBanco == "Acess") {
        gFormatoData = "dd/mm/yyyy";
        gFormatoDataHora = "dd/mm/yyyy hh:mm:ss";
    } else {
        gFormatoData = "mm/dd/yyyy";
        gFormatoDataHora = "mm/dd/yyyy hh:mm:ss";
    }
    return local;
}

// The connection text as a message may show it: without the password.
} // namespace

namespace Conexao {

// The location is used for Access and Firebird only; for SQL the result is a fixed name. Any type
// not recognised falls through to Firebird.
QString TextoConexao(const QString &tipoBanco, const QString &local)
{
    if (tipoBanco == "SQL")
        return QStringLiteral("SQLVendas");
    if (tipoBanco == "Acess")
        return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + data::quoteConnectionValue(local + "\\Dados\\Vendas.mdb") +
               ";Persist Security Info=False";
    return data::firebirdConnectionText(local + "/VENDAS.FDB", QStringLiteral("sysdba"), qel::databasePassword());
}

QString TextoConexaoAlternativa(const QString &local)
{
    return data::firebirdConnectionText(local + "/VENDAS.FDB", QStringLiteral("SYSDBA"), qel::databasePassword(),
                                        data::FirebirdProvider::Second);
}

void AbreConexao()
{
    QString conexao;
    // Declared outside the try block because the second attempt needs the location again after the
    // first has failed.
    QString local;
    bool primeiraTentativa = false;
    try {
        local = LeArquivo();
        conexao = TextoConexao(gTipoBanco, local);
        gConexao.Close();
        gConexao.CursorLocation = 3;
        gConexao.CommandTimeout = 60;
        gConexao.IsolationLevel = data::adXactReadCommitted;
        // Set just before opening, so the handler below can tell a failed opening, which deserves
        // a second attempt, from a failure while preparing, which ends the program.
        primeiraTentativa = true;
        gConexao.Open(conexao);
        return;
    } catch (const qelini::LinhaInvalida &e) {
        forms::MsgBox(e.texto, forms::vbCritical, "Mercavio");
        vb::End();
    } catch (const std::exception &e) {
        if (!primeiraTentativa) {
            forms::MsgBox(QString(43, ' ') + "Erro ao Abrir o Banco de Dados " + data::maskedConnectionText(conexao) +
                              "\r\n" + " Contate o Desenvolvedor/Analista de Sistemas!  Descrição : " +
                              DescricaoSemCodigos(vb::errorDescription(e)),
                          forms::vbCritical, "Mercavio");
            vb::End();
        }
    }
    // The second attempt, whatever the kind; its failure goes to the caller.
    if (QFileInfo::exists(vb::App::resolve("GDS32.dll")))
        forms::MsgBox("Excluir o Arquivo GDS32.dll que está dentro da pasta " + vb::App::Path(), forms::vbOKOnly);
    conexao = TextoConexaoAlternativa(local);
    // The second attempt runs with a different isolation level from the first, so it has to be set
    // again before opening.
    gConexao.IsolationLevel = data::adXactRepeatableRead;
    gConexao.Open(conexao);
}

QString MotivoFalha(const QString &descricao, const QString &local)
{
    // Line 1 names the folder; the programs add /VENDAS.FDB to it.
    const QString ultima = local.section(QRegularExpression(QStringLiteral("[/\\\\:]")), -1);
    // A last part with a point in it is taken for a file name: "servidor:dados/VENDAS.FDB" ends in
    // "VENDAS.FDB" and gets the message about files, while "servidor:dados" goes on to the checks
    // of the error text.
    if (ultima.contains('.') || QFileInfo(local).isFile())
        return QelIni::localEhArquivo(local);
    const auto tem = [&descricao](const char *texto) { return descricao.contains(QLatin1String(texto), Qt::CaseInsensitive); };
    // The order matters when a description carries several codes: network first, then login, then
    // file. One that mentions both the network and an I/O error is reported as a network failure.
    if (tem("isc_network_error") || tem("isc_net_connect_err") || tem("isc_unavailable") || tem("isc_shutdown") ||
        tem("Unable to complete network request") || tem("Failed to establish a connection"))
        return QStringLiteral("Servidor do Banco de Dados fora do ar ou fora de rede: verifique a rede e o servidor "
                              "do Banco de Dados");
    if (tem("isc_login") || tem("user name and password are not defined")) {
        // The password this installation could not read is said as such, naming its file.
        if (const QString segredos = qel::secretsProblem(descricao); !segredos.isEmpty())
            return segredos;
        return QStringLiteral("Senha do Banco de Dados inválida: verifique a senha desta instalação");
    }
    if (tem("isc_io_error") || tem("I/O error") || tem("No such file or directory"))
        return QStringLiteral("Arquivo do Banco de Dados não encontrado: ") +
               QelIni::mostraLinha(local + QStringLiteral("/VENDAS.FDB")) + ". " + QelIni::corrijaCaminho();
    // An empty text means that the cause was not recognised; the caller has to fall back on the
    // description itself.
    return QString();
}

// Drops a line only if it consists of codes alone: "SQLCODE=-902" goes, "isc_login: access denied"
// stays. MotivoFalha looks for those very codes, so it must be given the description before this
// has been applied.
QString DescricaoSemCodigos(const QString &descricao)
{
    static const QRegularExpression codigos(QStringLiteral("^(SQLCODE=-?\\d+|(isc_\\w+ ?)+)$"));
    QStringList linhas;
    for (const QString &linha : descricao.split('\n'))
        if (!codigos.match(linha.trimmed()).hasMatch())
            linhas << linha;
    return linhas.join('\n').trimmed();
}

} // namespace Conexao

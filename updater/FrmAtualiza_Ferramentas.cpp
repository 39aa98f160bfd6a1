// The tools of the people who install and support the system, the generator
// resynchronisation button, the terminals' stored procedures and the import
// of the official NCM list.
#include "updater/FrmAtualiza.h"

#include "common/LmError.h"
#include "common/LmMisc.h"
#include "database/StepRunner.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/os/Desktop.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFileInfo>

// Carries out support actions on the database and on this computer's settings: fixed statements
// for single structural changes, rows of a print layout, stored procedures, and the import of a
// list of codes. Statements go straight to ConexaoGlobal, so a connection must be open before
// these routines run; only cmdTodasVersoesQEL_Click opens its own, once for each template folder.
// As each statement commits by itself, a routine that stops halfway leaves its earlier work in the
// database. The helpers at the top only build or convert text; the copy buttons read nothing but
// the change list in the window.
const QString FrmAtualiza::ArquivoNCMOficial = QStringLiteral("NCMOficial.csv");

namespace {

const QString AppConfiguracoes = QStringLiteral("QEL");
const QString SecaoConfiguracoes = QStringLiteral("Todos");

// The hosted server written by cmdGravaCaminhoNuvem: QEL_HOSTED_SERVER, or
// this computer when unset.
QString servidorHospedado()
{
    // A variable that is set but empty counts as unset here, so both cases give localhost.
    const QString env = qEnvironmentVariable("QEL_HOSTED_SERVER");
    return env.isEmpty() ? QStringLiteral("localhost") : env;
}

// One row of the invoice print layout; -1 and nullptr stand for the columns
// a row does not give.
struct LinhaLayout {
    // LayoutA1 fills these fields by position, so a field added or moved here shifts the meaning
    // of its rows. Zero is a real value and gets written: row 2 gives linhaApos 0, while row 5
    // gives -1 and leaves LINHAAPOS out of its insert. Only row 33 gives detInicio and detFim (0
    // and 22); the others rely on the defaults of -1.
    const char *tipo;
    int id, ordem, coluna, linhaApos, microLinha;
    const char *idComanda, *campo, *texto, *juntaProxima;
    int detInicio = -1, detFim = -1;
};

// The sample texts of one invoice are neutral texts of the same fields.
const LinhaLayout LayoutA1[] = {
    {"H", 2, 200, 64, 0, 1, "1", "X", "X", nullptr},
    {"H", 5, 240, -1, -1, -1, "1", nullptr, nullptr, nullptr},
    {"H", 6, 250, -1, -1, 1, nullptr, nullptr, nullptr, nullptr},
    {"H", 7, 260, 0, -1, -1, "1", "NatOperacao", "VENDAS", "S"},
    {"H", 8, 270, 33, -1, -1, nullptr, "mCFOP", nullptr, "S"},
    {"H", 9, 280, 43, -1, 2, nullptr, "InsEstSubs", nullptr, nullptr},
    {"H", 11, 290, -1, -1, -1, nullptr, nullptr, nullptr, nullptr},
    {"H", 12, 300, 0, -1, -1, nullptr, "cliente", "CLIENTE EXEMPLO LTDA", "S"},
    {"H", 13, 310, 64, -1, -1, nullptr, "CPFCGC", "00.000.000/0001-00", "S"},
    {"H", 70, 315, 86, 1, -1, nullptr, "DataEmissao", "21/09/2011", nullptr},
    {"H", 14, 320, 0, -1, -1, nullptr, "eEndereco", "RUA EXEMPLO, 100", "S"},
    {"H", 15, 340, 52, -1, -1, nullptr, "eBairro", "CENTRO", "S"},
    {"H", 16, 350, 73, -1, -1, nullptr, "eCEP", "00000-000", "S"},
    {"H", 71, 355, 86, -1, 1, nullptr, "DATASAIDAENTREGA", nullptr, nullptr},
    {"H", 18, 360, 0, -1, -1, nullptr, "eCidade", "CIDADE EXEMPLO", "S"},
    {"H", 19, 370, 41, -1, -1, nullptr, "eFone", "(00) 0000-0000", "S"},
    {"H", 20, 380, 60, -1, -1, nullptr, "eEstado", "SP", "S"},
    {"H", 21, 390, 64, -1, -1, nullptr, "eIE", nullptr, "S"},
    {"H", 72, 395, 86, -1, 1, nullptr, "HORASAIDA", nullptr, nullptr},
    {"H", 25, 490, -1, -1, -1, nullptr, nullptr, nullptr, nullptr},
    {"H", 31, 550, -1, 0, 1, nullptr, nullptr, nullptr, nullptr},
    {"P", 33, 590, 3, -1, -1, "1", "pDescricao", "PRODUTO EXEMPLO", "S", 0, 22},
    {"P", 34, 600, 50, -1, -1, nullptr, "pSitTribu", nullptr, "S"},
    {"P", 35, 610, 54, -1, -1, nullptr, "pUnidade", "UN", "S"},
    {"P", 36, 620, 59, -1, -1, nullptr, "PQuantidade", "1,00", "S"},
    {"P", 37, 630, 70, -1, -1, nullptr, "PValorUnitario", "16,90", "S"},
    {"P", 38, 640, 82, -1, -1, nullptr, "PSubTotal", "16,90", "S"},
    {"P", 39, 650, 94, -1, 1, nullptr, "pALIQICMS", "00", nullptr},
    {"T", 62, 700, 1, -1, -1, nullptr, "UltimaLinhaProduto", nullptr, nullptr},
    {"T", 42, 710, 1, -1, -1, nullptr, "BaseCalculoICMS", "0,00", "S"},
    {"T", 43, 720, 20, -1, -1, nullptr, "ValorICMS", "0,00", "S"},
    {"T", 53, 730, 76, -1, 2, nullptr, "ValorTotalProdutos", "16,90", nullptr},
    {"T", 54, 740, 76, -1, 1, nullptr, "ValorTotalNota", "16,90", nullptr},
    {"T", 44, 750, 1, -1, -1, nullptr, "tRazao", nullptr, "S"},
    {"T", 45, 760, 61, -1, -1, nullptr, "tFrete", nullptr, "S"},
    {"T", 46, 770, 66, -1, -1, nullptr, "tPlaca", nullptr, "S"},
    {"T", 47, 780, 75, -1, -1, nullptr, "tEstadoPlaca", nullptr, "S"},
    {"T", 48, 790, 80, 2, -1, nullptr, "tCNPJCPF", nullptr, nullptr},
    {"T", 49, 800, 2, -1, -1, nullptr, "tEndereco", nullptr, "S"},
    {"T", 50, 810, 61, -1, -1, nullptr, "tCidade", nullptr, "S"},
    {"T", 51, 820, 75, -1, -1, nullptr, "tEstado", nullptr, "S"},
    {"T", 52, 830, 80, 1, -1, nullptr, "tIE", nullptr, nullptr},
    {"T", 57, 840, 1, 4, -1, nullptr, "OBS1", nullptr, nullptr},
    {"T", 58, 850, 1, -1, -1, nullptr, "OBS2", nullptr, nullptr},
    {"T", 59, 860, 1, -1, -1, nullptr, "OBS3", nullptr, nullptr},
    {"T", 60, 870, 1, -1, -1, nullptr, "OBS4", nullptr, nullptr},
    {"T", 61, 880, 1, -1, -1, nullptr, "OBS5", nullptr, nullptr},
    {"T", 56, 890, 85, 9, -1, nullptr, "IDNFFIM", "4", nullptr},
    {"T", 63, 900, 1, 5, 0, nullptr, "RodapeBranco", nullptr, nullptr},
};

// The insert of one layout row: the columns it gives, numbers after one
// blank, texts between apostrophes.
QString insereLayout(const LinhaLayout &l)
{
    // Both lists grow together, one entry in each for a given column, which keeps the nth value
    // under the nth column name. Row 5 gives type H, command 1, id 5 and order 240 and nothing
    // else, so its statement ends in (TIPO,IDCOMANDA,IDNFCONFIGURACAO,ORDEM) VALUES ('H','1', 5,
    // 240). A column left out gets whatever the table supplies for it.
    QStringList colunas;
    QStringList valores;
    auto numero = [&](const char *coluna, int valor) {
        if (valor < 0)
            return;
        colunas << coluna;
        valores << " " + QString::number(valor);
    };
    // The text is placed between the apostrophes as it stands, so the texts in LayoutA1 must not
    // contain an apostrophe themselves. A null pointer leaves the column out, whereas an empty
    // text would still be written as ''.
    auto texto = [&](const char *coluna, const char *valor) {
        if (!valor)
            return;
        colunas << coluna;
        valores << "'" + QString::fromUtf8(valor) + "'";
    };
    numero("DETINICIO", l.detInicio);
    texto("TIPO", l.tipo);
    numero("DETFIM", l.detFim);
    numero("LINHAAPOS", l.linhaApos);
    numero("MICROLINHA", l.microLinha);
    texto("IDCOMANDA", l.idComanda);
    texto("CAMPO", l.campo);
    texto("TEXTO", l.texto);
    numero("IDNFCONFIGURACAO", l.id);
    numero("ORDEM", l.ordem);
    numero("COLUNA", l.coluna);
    texto("JUNTAPROXIMA", l.juntaProxima);
    return " INSERT INTO NFConfiguracao (" + colunas.join(',') + ") VALUES (" + valores.join(',') + ")";
}

// A stored procedure's text, one piece a line ended by a carriage return.
QString procedimento(const QStringList &pedacos) { return pedacos.join('\r') + '\r'; }

// Upper case letter by letter, as the runtime does: no letter becomes two.
QString maiusculas(const QString &texto)
{
    // Converting one QChar at a time keeps the length unchanged. QString::toUpper would turn ß
    // into SS, and RetiraAcentos would then no longer find the ß that its table replaces with a
    // blank.
    QString s = texto;
    for (QChar &c : s)
        c = c.toUpper();
    return s;
}

} // namespace

// ---- Copies of the change list -------------------------------------------------------

void FrmAtualiza::cmdCopiar_Click()
{
    // Each entry ends in a carriage return alone, the last one included: entries A and B give A,
    // return, B, return. An empty list still replaces the clipboard, with an empty text.
    QString texto;
    for (int i = 0; i < lst1->ListCount(); ++i)
        texto += lst1->List(i) + '\r';
    platform::os::setClipboardText(texto);
}

void FrmAtualiza::cmdCopiaSite_Click()
{
    // The items follow one another without line breaks and without an enclosing list element, so
    // the page that receives them has to supply it.
    QString texto;
    for (int i = 0; i < lst1->ListCount(); ++i)
        texto += "<li> <h2>" + lst1->List(i) + "</h2> </li>";
    platform::os::setClipboardText(texto);
}

// ---- Single structural fixes ---------------------------------------------------------

// A statement the database refuses (the generator, column or row is there
// already) is reported and the window stays.
void FrmAtualiza::cmdEntrega1_Click()
{
    // The message about the procedure comes only after the generator was created; a refused
    // statement jumps to the handler and skips it.
    try {
        ConexaoGlobal.Execute(" CREATE GENERATOR GEN_ID_IDENTREGA ");
        forms::MsgBox(QStringLiteral("Excluir a Procedure e  Rodar a Procedure Novamente"), forms::vbOKOnly);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, "", "(cmdEntrega1_Click)");
    }
}

void FrmAtualiza::cmdEntrega2_Click()
{
    try {
        ConexaoGlobal.Execute("    alter table EntregaDet add IDITEMCOMANDA   Integer ");
    } catch (const std::exception &e) {
        LmError::MostraErro(e, "", "(cmdEntrega2_Click)");
    }
}

void FrmAtualiza::cmdScriptA1_Click()
{
    // The first row refused ends the loop. Rows inserted before it stay, because each insert has
    // already been committed, and the rows after it are not tried.
    try {
        for (const LinhaLayout &linha : LayoutA1)
            ConexaoGlobal.Execute(insereLayout(linha));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, "", "(cmdScriptA1_Click)");
    }
}

// ---- The hosted server ---------------------------------------------------------------

void FrmAtualiza::cmdGravaCaminhoNuvem_Click()
{
    // The question belongs to the button and not to GravaCaminhoNuvem, so that step 992 can write
    // the settings without stopping for an answer. Any answer other than Yes leaves the settings
    // untouched.
    if (forms::MsgBox(QStringLiteral("Deseja regravar o caminho do icloud"), forms::vbQuestion + forms::vbYesNo,
                      QStringLiteral("Atualizar Versão 150")) != forms::vbYes)
        return;
    GravaCaminhoNuvem();
}

void FrmAtualiza::GravaCaminhoNuvem()
{
    // Both values are overwritten on each call, whatever was stored before. The folder value
    // carries its own leading colon: put directly after a server of localhost, it reads
    // localhost:/home/cloud/Empresa.
    platform::os::SaveSetting(AppConfiguracoes, SecaoConfiguracoes, QStringLiteral("CaminhoDominio"),
                              servidorHospedado());
    platform::os::SaveSetting(AppConfiguracoes, SecaoConfiguracoes, QStringLiteral("CaminhoDominioLocalPasta"),
                              QStringLiteral(":/home/cloud/Empresa"));
}

// ---- Every template database in one go -----------------------------------------------

QStringList FrmAtualiza::pastasModelo()
{
    // Empty parts are dropped, so "a;;b;" gives the two folders a and b. Blanks around a name are
    // kept and become part of the folder.
    return qEnvironmentVariable("QEL_TEMPLATE_FOLDERS").split(';', Qt::SkipEmptyParts);
}

void FrmAtualiza::cmdTodasVersoesQEL_Click()
{
    // With no folders configured the loop does not run, and the connection that is open now is
    // left alone.
    const QStringList pastas = pastasModelo();
    for (int i = 0; i < pastas.size(); ++i) {
        // The order matters: cmdAtualizar_Click works on whatever ConexaoGlobal points to, so the
        // template must be connected first, and closed before the next one is opened. With three
        // folders, the connection is closed after the first and the second.
        ConectaBanco(pastas[i]);
        cmdAtualizar_Click();
        // The last template's connection stays open.
        if (i + 1 < pastas.size())
            ConexaoGlobal.Close();
    }
}

// ---- Generators ----------------------------------------------------------------------

void FrmAtualiza::cmdPrima_Click()
{
    // The generators are put right before the message claims completion, and the program ends only
    // after the message. The window cannot be used for further work after this button.
    AcertaGeradores();
    forms::MsgBox(QStringLiteral("Atualização Finalizada"), forms::vbInformation);
    Unload();
    vb::End();
}

// ---- Stored procedures of the busy terminals -----------------------------------------

void FrmAtualiza::IniciaProcessoPerformance()
{
    // Inside the bodies, the colon tells a parameter from a column of the same name. Without it,
    // idItemProduto = idItemProduto would compare the column with itself and the stock of every
    // product with an id would change. Zero stands for "none" in IdComandaDia and IDTIPOMOV and is
    // stored as null. The suspend hands one row back, which lets a caller run the procedure
    // through a select.
    const QStringList procedimentos = {
        procedimento({" create procedure PRCATUALIZAESTOQUE (IDITEMPRODUTO integer, ESTOQUE numeric(15,4))",
                      "returns (Retorno integer)", "as", "begin",
                      "  Update ProdutoEstoque Set EstoqueAtual = EstoqueAtual - :Estoque",
                      "   Where idItemProduto = :idItemProduto;", "  suspend;", " End"}),
        procedimento({" create procedure PrcAtualizaTotalComanda (IdComanda Integer, IdComandaDia Integer, Total "
                      "Numeric(13,2), CPFCNPJNfce Varchar(14), idEmpresa Integer)",
                      "returns (RetRetorno Integer)", "as", "begin", "  Update Comanda Set Total = :Total,",
                      "         ComandaDia = Case When :IdComandaDia = 0 Then Null Else :IdComandaDia End,",
                      "         Cancelado = 'N', NFImp = 'P', ServAtualizado = 'N', TravaUso = 1,",
                      "         TravaUsoIdVendedor = Null, CPFCNPJNfce = :CPFCNPJNfce, IdEmpresa = :idEmpresa",
                      "   Where idComanda = :IdComanda;", "  suspend;", " End"}),
        procedimento({" create procedure PrcNovoProduto (idComanda Integer, CodProduto Integer, Sequencia Integer, "
                      "Quantidade Numeric(15,3), ValorVenda Numeric(15,2), SubTotal Numeric(15,2), meia Varchar(1), "
                      "Normal Varchar(1), IPI Numeric(15,2), ICMS Numeric(15,2), ValorICMS Numeric(15,2), ValorIPI "
                      "Numeric(15,2), CustoBruto Numeric(15,2), CustobrutoTotal Numeric(15,2), Extorno Varchar(1), "
                      "AliqNac Numeric(15,2), AliqImp Numeric(15,2), CODIGONCM Varchar(10), CODIGOCEST Varchar(7), "
                      "PisCSTSai Varchar(2), CofinsCSTSai Varchar(2), PISPorcentagemSai Numeric(15,2), "
                      "CofinsPorcentagemSai Numeric(15,2), IDTRIBCFOP Integer, LetraImpressao Varchar(4))",
                      "returns (ProxIDItemComanda Integer)", "as", "begin",
                      "  Insert Into ComandaMovimento (IdComanda, idItemProduto, idSequencia, Quantidade, "
                      "ValorUnitario, SubTotal, Meia, Normal, IPIPORCENTAGEM, ALIQICMS, ValorICMS, ValorIPI, "
                      "Custobruto, CustobrutoTotal, Extorno, AliqNac, AliqImp, CODIGONCM, CODIGOCEST, PisCSTSai, "
                      "CofinsCSTSai, PISPorcentagemSai, CofinsPorcentagemSai, IDTRIBCFOP, LetraImpressao)",
                      "  Values (:idComanda, :CodProduto, :Sequencia, :Quantidade, :ValorVenda, :SubTotal, :meia, "
                      ":Normal, :IPI, :ICMS, :ValorICMS, :ValorIPI, :CustoBruto, :CustobrutoTotal, :Extorno, "
                      ":AliqNac, :AliqImp, :CODIGONCM, :CODIGOCEST, :PisCSTSai, :CofinsCSTSai, :PISPorcentagemSai, "
                      ":CofinsPorcentagemSai, :IDTRIBCFOP, :LetraImpressao);",
                      "  suspend;", " End"}),
        database::terminalCashRowProcedure(QStringLiteral("create")),
        procedimento({" create procedure PdvPrcCaixaPagDet (IDCAIXA INTEGER, VALORPAGTO NUMERIC(15,2), "
                      "TIPOPAGAMENTO SMALLINT, IDTIPOMOV INTEGER, VALORRECEBIDO NUMERIC(15,3), VALORTROCO "
                      "NUMERIC(15,3), DOCUMENTOOPERACAOTEF VARCHAR(15), DATAHORASTEF DATE, BANDEIRATEF VarChar(15), "
                      "STATUSQELMOBILE VarChar(15))",
                      "returns (Retorno Integer)", "as", "begin",
                      "  Insert Into CAIXAPAGDET (IDCAIXA, VALORPAGTO, TIPOPAGAMENTO, IDTIPOMOV, VALORRECEBIDO, "
                      "VALORTROCO, DOCUMENTOOPERACAOTEF, DATAHORASTEF, BANDEIRATEF, STATUSQELMOBILE)",
                      "  Values (:IDCAIXA, :VALORPAGTO, :TIPOPAGAMENTO, Case When :IDTIPOMOV = 0 Then Null Else "
                      ":IDTIPOMOV End, :VALORRECEBIDO, :VALORTROCO, :DOCUMENTOOPERACAOTEF, :DATAHORASTEF, "
                      ":BANDEIRATEF, :STATUSQELMOBILE);",
                      "  suspend;", " End"}),
    };
    // The texts say create, so a procedure that already exists is refused. The first refusal ends
    // the loop: procedures created before it remain and those after it are not attempted, which
    // makes the order of the list count on a second run.
    try {
        for (const QString &texto : procedimentos)
            ConexaoGlobal.Execute(texto);
    } catch (const std::exception &e) {
        forms::MsgBox("erro ao Executar a Função IniciaProcessoPerformance - Código Erro : " +
                          QString::number(vb::errorNumber(e)) + " " + vb::errorDescription(e),
                      forms::vbOKOnly);
    }
}

// ---- The official NCM list -----------------------------------------------------------

QString FrmAtualiza::RetiraAcentos(QString &Texto)
{
    // The table lists capitals only, because the text is put in upper case before the lookup. No
    // replacement is itself a key, so the order of the pairs does not affect the result. Each
    // character gives at most one, so the text can shrink but not grow. Characters outside the
    // table pass unchanged.
    static const std::pair<QChar, const char *> trocas[] = {
        {u'\'', " "},   {u'\u00A1', " "}, {u'\u00BF', " "}, {u'\u00CF', ""},  {u'\u00D6', "0"}, {u'\u00D8', "0"},
        {u'\u00D4', "O"}, {u'\u00AA', " "}, {u'\u00CB', "E"}, {u'\u00C7', "C"}, {u'\u00C1', "A"}, {u'\u00D3', "O"},
        {u'\u00BE', ""},  {u'\u00C9', "E"}, {u'\u00DB', "U"}, {u'\u00DD', "I"}, {u'\u00DE', " "}, {u'\u00D2', "O"},
        {u'\u00C3', "A"}, {u'\u00C0', "A"}, {u'\u00CD', "I"}, {u'\u00DA', "U"}, {u'\u00BA', "."}, {u'\u00C2', "A"},
        {u'\u00D5', "O"}, {u'\u00CA', "A"}, {u'\u00A8', " "}, {u'\u00B4', ""},  {u'\u00C8', ""},  {u'\u00DF', " "},
    };
    // For example, "Ações" becomes "AÇÕES" here and "ACOES" after the replacements, and "nº"
    // becomes "N.".
    QString s = maiusculas(Texto);
    for (const auto &[de, para] : trocas)
        s.replace(de, QString::fromLatin1(para));
    // The caller's own variable is changed as well as returned, so a caller that needs the
    // original text must keep a copy.
    Texto = s;
    return s;
}

void FrmAtualiza::ImportaNCMOficial()
{
    const QString arquivo = vb::App::resolve(ArquivoNCMOficial);
    // The file is checked before the table is emptied, so a missing file does not cost the list
    // already stored.
    if (!QFileInfo::exists(arquivo)) {
        forms::MsgBox(QStringLiteral("Arquivo não encontrado}"), forms::vbInformation);
        // No return follows, so this call has to end the run: the statements below would otherwise
        // go on to empty NCMOficial.
        vb::End();
    }
    forms::Screen::setMousePointer(forms::vbHourglass);
    // The import replaces the whole list. Starting from an empty table also means that the
    // duplicate check further down finds only codes from this same file.
    ConexaoGlobal.Execute("Delete From NCMOficial ");
    const QStringList linhas = vb::readLines(arquivo);
    // Counting starts at 1, so the first line of the file is passed over whatever it holds. A file
    // with one line or none leaves the table empty.
    for (int i = 1; i < linhas.size(); ++i) {
        const QString &linha = linhas[i];
        const int separador = linha.indexOf(';');
        if (separador < 0)
            continue;   // a line without a code
        const QString codigo = linha.left(separador);
        // The code must have exactly 8 characters as written in the file: 01012100 is taken, while
        // a chapter heading such as 0101 and the dotted 0101.21.00, with 10 characters, are
        // skipped without a message.
        if (codigo.size() != 8 || !vb::IsNumeric(vb::Variant(codigo)))
            continue;
        // At most 99 characters after the first semicolon are taken, and further semicolons stay
        // in the description. The later steps only shorten the text or keep its length, so 99 is
        // the real limit. A line "01012100;-- Raça pura" ends up as "RACA PURA".
        QString descricao = maiusculas(linha.mid(separador + 1, 99));
        descricao.remove("--");
        // Trimming comes after the double hyphens are removed, so the blank that follows a leading
        // "--" goes too.
        descricao = descricao.trimmed();
        // The description is placed between apostrophes in the insert below, where an apostrophe
        // of its own would end the text early.
        descricao.replace('\'', ' ');
        descricao = descricao.left(300);
        // Hyphens inside words go as well and leave no gap: SEMI-REBOQUE becomes SEMIREBOQUE.
        descricao.remove('-');
        descricao = descricao.left(100);
        // The returned text can be ignored because the routine changes descricao itself.
        RetiraAcentos(descricao);
        data::Recordset existe(ConexaoGlobal, "Select idNCM From NCMOficial Where CodigoNCM = '" + codigo + "'");
        if (!existe.EOF_())
            continue;   // the first description of a code wins
        // The key is fetched only for a row that will be inserted, after the checks on the code
        // and on duplicates, so skipped lines ask for none. It goes into the statement without
        // apostrophes and must therefore be a plain number.
        const QString chave = LmMisc::BuscaUltimoID("NCMOficial", "idNCM", true).text();
        ConexaoGlobal.Execute("Insert Into NCMOficial (idNCM, CodigoNCM,Descricao) values ( " + chave + ",'" + codigo +
                              "','" + descricao + "')");
    }
    // The pointer going back to normal is the only sign that the import has finished; neither the
    // rows inserted nor the lines skipped are reported.
    forms::Screen::setMousePointer(forms::vbDefault);
}

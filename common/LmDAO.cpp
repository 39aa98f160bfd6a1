/*
 * Moves data between a form's controls and a table, guided by the sections of each control's Tag:
 * A names the column and how to treat it, B the group, C the display mask. To write, the controls
 * are read into Campo parts, checked against the columns, joined into one INSERT, UPDATE or
 * DELETE, and run on gConexao; failures meet in one path that reports and rolls back. To load, the
 * same A layouts are read the other way, from a recordset into the controls. The commit and
 * rollback helpers turn database errors into results or boxes, and the last functions refresh the
 * index statistics of a connection.
 */
#include "common/LmDAO.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <exception>
#include <functional>
#include <optional>

using namespace platform;

namespace LmDAO {

// Gives true when the commit went through or its error lists 3902 without 3903. Error 3903 gives
// false with no box, any other error gives false after a box. The writers below turn false into
// CommitRecusado, so the error is not reported a second time.
bool ConfirmaTrans()
{
    try {
        gConexao.CommitTrans();
        return true;
    } catch (const std::exception &e) {
        // 3903 first: a list holding both numbers is a failure.
        if (LmError::ExisteErroDAO(e, 3903))
            return false;
        if (LmError::ExisteErroDAO(e, 3902))
            return true;
        LmError::MostraErro(e, "", "Lumetra(ConfirmaTrans)");
        return false;
    }
}

// The name is accepted but takes no part: the rollback is of the connection's current transaction.
// Errors 3903 and 3902 pass in silence and others are shown, so a failure path can call this
// without handling the rollback's own database error.
void DesfazTrans(QString &nome)
{
    Q_UNUSED(nome);
    try {
        gConexao.RollbackTrans();
    } catch (const std::exception &e) {
        if (!LmError::ExisteErroDAO(e, 3903) && !LmError::ExisteErroDAO(e, 3902))
            LmError::MostraErro(e, "", "Lumetra(DesfazTrans)");
    }
}

void DesfazTrans()
{
    QString nome;
    DesfazTrans(nome);
}

} // namespace LmDAO

// ---- Writing a form ---------------------------------------------------------------

namespace {

const QString kAvisoPrimeiraLinha = QStringLiteral("Você acionou a função AutoSql para gravar dados no SQL");
const QString kAvisoTagVazia = kAvisoPrimeiraLinha + "\r" + " mas todos os controles estão com a propriedade Tag vazia!";
const QString kAvisoSemWhere = kAvisoPrimeiraLinha + "\r" + " mas o não foi passado o parametro p/ clausura WHERE!";

// A commit that ConfirmaTrans refused (and reported, when it had to).
struct CommitRecusado {};

// One control's part in the statement.
struct Campo {
    QString coluna;
    // Two-letter type code, such as "CH"; it steers both the unformatting of the typed text and
    // the SQL literal.
    QString tipo;
    QString chave;   // "0" ordinary column; "1".."9" key position
    // Unformatted text, not yet an SQL literal. Empty has a meaning on insert: a key gets numbered
    // and an ordinary column is left out.
    QString valor;
};

// Reads the value of a control by its kind and A section. False when the
// control takes no part (an option that is not the selected one).
bool leCampo(forms::Control *controle, const QString &a, Campo &campo)
{
    // Layout for text and mask boxes: type in positions 0 and 1, key digit in 2, column from 6 on.
    // With "CH1", three more characters and "COD", the type is "CH", the key position 1 and the
    // column COD. The other kinds use layouts of their own below.
    campo.tipo = a.left(2);
    campo.chave = a.mid(2, 1);
    switch (controle->kind()) {
    case forms::ControlKind::TextBox:
        campo.coluna = a.mid(6);
        campo.valor = LmFMT::DesformataDado(forms::textControlOf(controle->object())->Text().trimmed(), campo.tipo);
        return true;
    case forms::ControlKind::MaskEdBox: {
        auto *caixa = dynamic_cast<forms::MaskEdBox *>(controle);
        const QString texto = caixa->PromptInclude() ? caixa->FormattedText() : caixa->Text();
        campo.coluna = a.mid(6);
        campo.valor = LmFMT::DesformataDado(texto.trimmed(), campo.tipo);
        return true;
    }
    case forms::ControlKind::ComboBox: {
        auto *combo = dynamic_cast<forms::ComboBox *>(controle);
        // Position 3 is the lowest list index that counts as a choice, 4 the mode, 5 to 7 the
        // width, and the column starts at 8. With "CH01X003COD", index 0 is below 1 and gives an
        // empty value, while a chosen item whose ItemData is 7 is written as "007". Mode "L"
        // writes the shown text instead.
        const int minimo = int(vb::Val(a.mid(3, 1)));
        const int largura = int(vb::Val(a.mid(5, 3)));
        campo.coluna = a.mid(8);
        if (a.mid(4, 1) == "L")
            campo.valor = combo->Text();
        else if (combo->ListIndex() < minimo)
            campo.valor.clear();
        else
            campo.valor = vb::Format(vb::Variant(qint64(combo->ItemData(combo->ListIndex()))), QString(largura, '0'));
        return true;
    }
    case forms::ControlKind::OptionButton:
    case forms::ControlKind::OptionButton3D:
        if (!dynamic_cast<forms::OptionButton *>(controle)->Value())
            return false;
        // An option's A section starts with its code, not with a type and key, so what was read at
        // the top is replaced. "S FLAG" writes "S" to the column FLAG. Since unselected options
        // take no part, a set of options on one column gives a single value.
        campo.tipo = "CH";
        campo.chave = "0";
        campo.coluna = a.mid(2);
        campo.valor = a.left(2).trimmed();
        return true;
    case forms::ControlKind::CheckBox:
        campo.tipo = "CH";
        campo.chave = "0";
        // The whole A section is the column name. A value other than 1 is written as "N".
        campo.coluna = a;
        campo.valor = dynamic_cast<forms::CheckBox *>(controle)->Value() == 1 ? "S" : "N";
        return true;
    case forms::ControlKind::CheckBox3D:
        campo.tipo = "CH";
        campo.chave = "0";
        campo.coluna = a;
        campo.valor = dynamic_cast<forms::CheckBox3D *>(controle)->Value() ? "S" : "N";
        return true;
    default: return false;
    }
}

// The key slot of a key character: its digit, or 0 (never read) for any other.
int posicaoChave(const QString &chave)
{
    if (chave.size() == 1 && chave.at(0) >= '1' && chave.at(0) <= '9')
        return chave.at(0).digitValue();
    return 0;
}

// A control's part in a call: a bound control (of the group, when one is
// given) with an A section, read into campo. False when it takes no part.
bool campoDaChamada(forms::Control *controle, const QString *grupo, Campo &campo)
{
    if (!forms::isBoundKind(controle->kind()))
        return false;
    // The group is raised to upper case here and the B section is compared as LeTag returns it. A
    // null grupo lets every bound control through.
    if (grupo && LmMisc::LeTag("B", controle->object()) != grupo->toUpper())
        return false;
    const QString a = LmMisc::LeTag("A", controle->object());
    return !a.isEmpty() && leCampo(controle, a, campo);
}

using Numeracao = std::function<QString(const QString &coluna)>;

// A value the call would write that its column cannot hold.
struct Recusa {
    forms::Control *controle = nullptr;
    QString mensagem;
    // Where the part at fault starts in the control's text; -1 when it cannot be pointed at, and
    // then only the message counts.
    qsizetype inicio = -1;
    qsizetype tamanho = 0;
};

// The first value typed for the call (grupo as in montaComando) that its
// column of tabela cannot hold, or the first extra column's; none when all can.
// A delete writes only its keys.
std::optional<Recusa> confereValores(forms::Form *form, const QString &tabela, const QString &codigo,
                                     const LmDAO::OpcoesAutoSql &op, const QString *grupo)
{
    // Ordinary columns and extra columns are not written by a delete, so a bad value in one of
    // them must not stop it.
    const bool soChaves = codigo == "EXC";
    for (forms::Control *controle : form->Controls()) {
        const forms::ControlKind tipo = controle->kind();
        // Options and check boxes write codes of their Tags, never a typed text.
        if (tipo != forms::ControlKind::TextBox && tipo != forms::ControlKind::MaskEdBox &&
            tipo != forms::ControlKind::ComboBox)
            continue;
        Campo campo;
        if (!campoDaChamada(controle, grupo, campo) || (soChaves && campo.chave == "0"))
            continue;
        Recusa r;
        r.controle = controle;
        // An amount box left or not: what it shows is what is written, or its refusal.
        r.mensagem = controle->checkLeaveRule();
        if (!r.mensagem.isEmpty())
            return r;
        // Read again after the leave rule has run, so that the value checked is the one the box
        // holds now.
        if (!campoDaChamada(controle, grupo, campo))
            continue;
        r.mensagem = LmDAO::RecusaTexto(LmDAO::NomeDoCampo(controle, campo.coluna), campo.valor, tabela, campo.coluna,
                                        campo.tipo, &r.inicio, &r.tamanho);
        if (r.mensagem.isEmpty())
            continue;
        // The box's text is written trimmed: the part at fault in the box.
        const QString escrito = forms::textControlOf(controle->object())->Text();
        qsizetype antes = 0;
        while (antes < escrito.size() && escrito.at(antes).isSpace())
            ++antes;
        // The fault's position refers to the trimmed value. With two leading spaces in the box, a
        // fault at 1 is moved to 3. When the value differs from the trimmed text, because
        // unformatting changed it, positions no longer match and none is given.
        if (r.inicio >= 0 && escrito.trimmed() == campo.valor)
            r.inicio += antes;
        else
            r.inicio = -1;
        return r;
    }
    // Extra columns have no control, so their refusal carries only the message. A null value has
    // no text to check and is passed over.
    for (const auto &[nome, valor] : op.CamposExtras) {
        if (soChaves || nome.isEmpty() || valor.isNull())
            continue;
        const QString coluna = nome.mid(2);
        Recusa r;
        r.mensagem = LmDAO::RecusaTexto(LmDAO::NomeDoCampo(nullptr, coluna), valor.text().trimmed(), tabela, coluna,
                                        nome.left(2));
        if (!r.mensagem.isEmpty())
            return r;
    }
    return std::nullopt;
}

// The statement of one call, built from the form's controls; "" when the call
// is incomplete, with the warning to show in aviso. grupo: only the controls
// whose B section names it (nullptr: every control).
QString montaComando(forms::Form *form, const QString &tabela, const QString &codigo, const LmDAO::OpcoesAutoSql &op,
                     const QString *grupo, const Numeracao &numera, QString &aviso)
{
    QString cabecalho, cabecalhoValores;
    // The code must arrive already cut to three letters in upper case, as both writers do; any
    // other code raises an error before a control is read.
    if (codigo == "INC") {
        cabecalho = " INSERT INTO " + tabela + " (";
        cabecalhoValores = " VALUES (";
    } else if (codigo == "ALT") {
        cabecalho = " UPDATE " + tabela + " SET ";
    } else if (codigo == "EXC") {
        cabecalho = " DELETE FROM " + tabela;
    } else {
        throw vb::Error(vb::err::InvalidCall, QStringLiteral("Chamada de procedimento ou argumento inválido"));
    }
    const bool inclui = codigo == "INC";

    QString colunas, valores, atribuicoes;
    // Indexed by key digit, so the WHERE follows the key positions and not the order of the
    // controls on the form. Each position holds one condition: a second control with the same
    // digit replaces the first.
    QString chaves[10];
    for (forms::Control *controle : form->Controls()) {
        Campo campo;
        if (!campoDaChamada(controle, grupo, campo))
            continue;
        if (!inclui) {
            const QString literal = LmFMT::ConverteSQL(campo.valor, campo.tipo);
            // An empty value still takes part in an update, unlike in an insert, so clearing a box
            // reaches the column. For a delete the assignments are gathered but not used.
            if (campo.chave == "0")
                atribuicoes += campo.coluna + "=" + literal + ",";
            else
                chaves[posicaoChave(campo.chave)] = campo.coluna + "=" + literal;
        } else if (campo.chave != "0" && campo.valor.isEmpty()) {
            // An empty key on insert asks for a number. The callback reads the database while the
            // statement is still being built, so the caller decides in which transaction that
            // happens.
            colunas += campo.coluna + ",";
            valores += numera(campo.coluna) + ",";
        } else if (!campo.valor.isEmpty()) {
            colunas += campo.coluna + ",";
            valores += LmFMT::ConverteSQL(campo.valor, campo.tipo) + ",";
        }
        // An empty ordinary column is left out of an insert: it takes the default.
    }

    for (const auto &[nome, valor] : op.CamposExtras) {
        if (nome.isEmpty())
            continue;
        // The extra's name carries its type in the first two characters: "CHNOME" is the column
        // NOME written as type "CH".
        const QString coluna = nome.mid(2);
        const QString literal = LmFMT::ConverteSQL(valor, nome.left(2));
        if (inclui) {
            colunas += coluna + ",";
            valores += literal + ",";
        } else {
            atribuicoes += coluna + "=" + literal + ",";
        }
    }

    if (inclui) {
        if (colunas.isEmpty() || valores.isEmpty()) {
            aviso = kAvisoTagVazia;
            return QString();
        }
        // Each list ends in a comma that has to go: "COD,NOME," becomes "COD,NOME". Columns and
        // values are always appended in pairs, which keeps the two lists in step.
        return cabecalho + colunas.chopped(1) + ")" + cabecalhoValores + valores.chopped(1) + ")";
    }

    if (codigo == "ALT" && !atribuicoes.isEmpty())
        cabecalho += atribuicoes.chopped(1);
    // Key 1 opens the condition and later keys are joined with " and "; empty positions after it
    // are skipped. "COD=5" in 1 and "ITEM=2" in 3 give "COD=5 and ITEM=2".
    QString condicao = chaves[1];
    for (int i = 2; i <= 9; ++i)
        if (!chaves[i].isEmpty())
            condicao += " and " + chaves[i];
    // Both sides of these pairs go into the statement as given, without ConverteSQL: the caller
    // passes the right side as a finished SQL literal or expression.
    if (!op.CondicoesExtras.empty()) {
        if (!condicao.isEmpty())
            condicao += " and ";
        condicao += op.CondicoesExtras[0].first + " = " + op.CondicoesExtras[0].second;
        for (size_t i = 1; i < op.CondicoesExtras.size(); ++i)
            condicao += " AND " + op.CondicoesExtras[i].first + " = " + op.CondicoesExtras[i].second;
    }
    // An update or delete without a condition would reach every row of the table, so no statement
    // is returned.
    if (condicao.isEmpty()) {
        aviso = kAvisoSemWhere;
        return QString();
    }
    return cabecalho + " Where " + condicao;
}

// The next free number of a column, as the statement writes it.
QString proximoNumero(const QString &tabela, const QString &coluna)
{
    // Str leaves room for the sign in front of a positive number, as in " 42"; the trim leaves
    // "42".
    return vb::Str(vb::CDbl(data::nextKey(gConexao, tabela, coluna))).trimmed();
}

// One observer for the whole program, built on first use. It starts empty, which means nobody is
// told.
std::function<void(const QString &)> &observador()
{
    static std::function<void(const QString &)> o;
    return o;
}

// The observer hears of the command before it runs, so also of one that then fails. Numbering
// reads and the extra statements of AutoSql do not pass through here.
void executa(const QString &comando)
{
    if (observador())
        observador()(comando);
    gConexao.Execute(comando);
}

void avisa(const QString &texto) { forms::MsgBox(texto, forms::vbExclamation + forms::vbOKOnly); }

// A code other than the three shows no box; montaComando's error for it has been reported by then.
void avisoDaOperacao(const QString &codigo)
{
    if (codigo == "INC")
        avisa(QStringLiteral("Inclusão no SQL não foi procedida!"));
    else if (codigo == "ALT")
        avisa(QStringLiteral("Alteração no SQL não foi procedida!"));
    else if (codigo == "EXC")
        avisa(QStringLiteral("Exclusão no SQL não foi procedida!"));
}

// The failure path of both writers: the error's report (a refused commit was
// reported by ConfirmaTrans already), the rollback, the operation's box.
void falha(const std::exception *erro, const QString &origem, const QString &codigo)
{
    // No exception object means a refused commit.
    if (erro)
        LmError::MostraErro(*erro, "", origem);
    // The rollback acts on the connection's transaction whoever began it. When InsereAutoSQL runs
    // inside its caller's transaction, the caller's earlier writes are undone too.
    LmDAO::DesfazTrans();
    // A save that holds a lost connection tells whether it is stored.
    if (!LmError::PerdaDeConexao::aContar())
        avisoDaOperacao(codigo);
}

} // namespace

namespace LmDAO {

// Returns 1 when committed, 0 when a database step failed and was rolled back, and -1 when no
// statement was run, because a value was refused or the call was incomplete. The caller's operacao
// is rewritten to its short code: "Incluir" comes back as "INC".
qint16 AutoSql(forms::Form *form, const QString &tabela, QString &operacao, const OpcoesAutoSql &opcoes)
{
    const QString origem = QStringLiteral("QEL (InsereAutoSQL)");
    QString codigo;
    try {
        operacao = operacao.left(3).toUpper();
        codigo = operacao;
        // Checked before a number is read or a transaction begun, so a refusal has nothing to
        // undo.
        if (const std::optional<Recusa> r = confereValores(form, tabela, codigo, opcoes, nullptr)) {
            LmDAO::MostraRecusa(r->controle, r->mensagem, r->inicio, r->tamanho);
            return -1;
        }

        // Each numbering reads the maximum in a transaction of its own.
        const Numeracao numera = [&tabela](const QString &coluna) {
            // Begun and committed while the statement is being built, before the transaction of
            // the write itself starts; the two never overlap.
            gConexao.BeginTrans();
            const QString numero = proximoNumero(tabela, coluna);
            if (!ConfirmaTrans())
                throw CommitRecusado{};
            return numero;
        };
        QString aviso;
        const QString comando = montaComando(form, tabela, codigo, opcoes, nullptr, numera, aviso);
        // Any text in SemAviso silences the warning; the result is -1 all the same.
        if (comando.isEmpty()) {
            if (opcoes.SemAviso.isEmpty())
                avisa(aviso);
            return -1;
        }

        // The form's statement and the extra ones share this transaction: if one fails, none is
        // stored.
        gConexao.BeginTrans();
        executa(comando);
        if (opcoes.ExecutaSqls == "S")
            for (const QString &sql : opcoes.Sqls)
                gConexao.Execute(sql);
        if (!ConfirmaTrans())
            throw CommitRecusado{};
        return 1;
    } catch (const CommitRecusado &) {
        falha(nullptr, origem, codigo);
    } catch (const std::exception &e) {
        falha(&e, origem, codigo);
    }
    return 0;
}

qint16 AutoSql(forms::Form *form, const QString &tabela, const QString &operacao, const OpcoesAutoSql &opcoes)
{
    // Works on a copy, so this form of the call leaves the caller's text as it was.
    QString codigo = operacao;
    return AutoSql(form, tabela, codigo, opcoes);
}

RetornoInsere InsereAutoSQL(forms::Form *form, const QString &tabela, QString &operacao, const QString &transacao,
                            const OpcoesAutoSql &opcoes)
{
    // Only whether transacao is empty matters. Empty: this function begins and commits its own
    // transactions. Otherwise it works in the one the caller has open and leaves the commit to the
    // caller.
    const bool propria = transacao.isEmpty();
    QString codigo;
    try {
        operacao = operacao.left(3).toUpper();
        codigo = operacao;
        // The table name doubles as the group: only controls whose B section names this table are
        // checked and written, so one form can feed several tables.
        if (const std::optional<Recusa> r = confereValores(form, tabela, codigo, opcoes, &tabela)) {
            // Inside the caller's transaction: what it wrote before goes too.
            if (!propria)
                LmDAO::DesfazTrans();
            LmDAO::MostraRecusa(r->controle, r->mensagem, r->inicio, r->tamanho);
            RetornoInsere recusado{false, QString()};
            // Sets a refused value apart from the other failures. The caller's transaction is
            // already rolled back at this point, so the caller must not go on writing as part of
            // it.
            recusado.Recusado = true;
            return recusado;
        }

        QString numerada;   // the last column numbered, read again after the insert
        bool numerou = false;
        const Numeracao numera = [&](const QString &coluna) {
            if (propria)
                gConexao.BeginTrans();
            // When several empty keys are numbered, the last one in the order of the form's
            // controls is the one whose value is returned.
            numerada = coluna;
            const QString numero = proximoNumero(tabela, coluna);
            if (propria && !ConfirmaTrans())
                throw CommitRecusado{};
            numerou = true;
            return numero;
        };
        QString aviso;
        const QString comando = montaComando(form, tabela, codigo, opcoes, &tabela, numera, aviso);
        if (comando.isEmpty()) {
            if (opcoes.SemAviso.isEmpty())
                avisa(aviso);
            // Nothing was executed and no rollback is done here: a transaction of the caller stays
            // open, and ending it is up to the caller.
            return {false, QString()};
        }

        if (propria)
            gConexao.BeginTrans();
        executa(comando);
        QString chave;
        // Read after the insert and before the commit, in the same transaction, so the new row is
        // among those counted.
        if (!numerada.isEmpty())
            chave = data::highestKey(gConexao, tabela, numerada).text().trimmed();
        if (propria && !ConfirmaTrans())
            throw CommitRecusado{};
        // Only an insert that numbered a key returns that key. An insert with its keys typed, an
        // update and a delete return -1 as the key, with success still true.
        if (numerou)
            return {true, chave};
        return {true, qint64(-1)};
    } catch (const CommitRecusado &) {
        falha(nullptr, QString(), codigo);
    } catch (const std::exception &e) {
        QString origem = QStringLiteral("Lumetra(InsereAutoSQL) ");
        // The connection's first error is copied into the label before falha runs the rollback on
        // that same connection.
        if (!gConexao.Errors().empty())
            origem += gConexao.Errors().front().Description;
        falha(&e, origem, codigo);
    }
    return {false, QString()};
}

RetornoInsere InsereAutoSQL(forms::Form *form, const QString &tabela, const QString &operacao, const QString &transacao,
                            const OpcoesAutoSql &opcoes)
{
    QString codigo = operacao;
    return InsereAutoSQL(form, tabela, codigo, transacao, opcoes);
}

} // namespace LmDAO

// ---- Loading a form ---------------------------------------------------------------

namespace {

// Loads one control from the current row; coluna tells which column it reads.
void carregaControle(forms::Control *controle, const QString &a, const data::Recordset &rs, QString &coluna)
{
    switch (controle->kind()) {
    case forms::ControlKind::TextBox: {
        // Set before the column is read, here and in the other kinds, so that the caller can name
        // the column when the read raises.
        coluna = a.mid(6);
        forms::TextControl *caixa = forms::textControlOf(controle->object());
        const vb::Variant valor = rs.value(coluna);
        if (valor.isNull()) {
            caixa->setText(QString());
            return;
        }
        // The C section has a type in its first two characters and the display mask from position
        // 5 on.
        const QString c = LmMisc::LeTag("C", controle->object());
        const QString mascara = c.mid(5);
        const QString tipo = c.left(2);
        const QString texto = valor.text().trimmed();
        // Date boxes show the regional short date, not their mask.
        if (tipo == "DT" || tipo == "SD" || texto.isEmpty() || mascara.isEmpty())
            caixa->setText(texto);
        else
            caixa->setText(vb::Format(vb::Variant(texto), mascara));
        return;
    }
    case forms::ControlKind::MaskEdBox: {
        coluna = a.mid(6);
        auto *caixa = dynamic_cast<forms::MaskEdBox *>(controle);
        const bool incluiPrompt = caixa->PromptInclude();
        caixa->setPromptInclude(false);
        // Puts PromptInclude back on every way out, the early return for null and an exception
        // included. It is off meanwhile so that the plain text can be set without prompt
        // characters.
        struct Restaura {
            forms::MaskEdBox *caixa;
            bool valor;
            ~Restaura() { caixa->setPromptInclude(valor); }
        } restaura{caixa, incluiPrompt};
        const vb::Variant valor = rs.value(coluna);
        if (valor.isNull()) {
            caixa->setText(QString());
            return;
        }
        const QString mascara = LmMisc::LeTag("C", controle->object()).mid(5);
        const QString texto = valor.text().trimmed();
        caixa->setText(texto.isEmpty() || mascara.isEmpty() ? texto : vb::Format(vb::Variant(texto), mascara));
        return;
    }
    case forms::ControlKind::ComboBox: {
        coluna = a.mid(8);
        auto *combo = dynamic_cast<forms::ComboBox *>(controle);
        const QString m = a.mid(3, 1);
        const vb::Variant valor = rs.value(coluna);
        const QString v = valor.isNull() || valor.text().trimmed().isEmpty() ? QString() : valor.text();
        if (a.mid(4, 1) == "L") {
            if (!v.isEmpty())
                combo->setText(v);
            else
                combo->setListIndex(-1);
            return;
        }
        // The item is searched by its ItemData as a number, so a stored "007" finds the item 7. A
        // blank column searches for the minimum less one: 0 when position 3 holds "1".
        const double procurado = v.isEmpty() ? vb::Val(m) - 1
                                             : vb::Val(vb::Format(vb::Variant(v), "#########################"));
        // The fallback when no item matches. With minimum 1 it selects index 0, which leCampo
        // writes back as empty; with minimum 0, or an empty list, nothing is selected.
        combo->setListIndex(combo->ListCount() > 0 ? int(vb::Val(m)) - 1 : -1);
        for (int i = 0; i < combo->ListCount(); ++i) {
            if (combo->ItemData(i) == procurado) {
                combo->setListIndex(i);
                break;
            }
        }
        return;
    }
    case forms::ControlKind::OptionButton:
    case forms::ControlKind::OptionButton3D: {
        coluna = a.mid(2);
        const vb::Variant valor = rs.value(coluna);
        const QString w = valor.isNull() ? QString() : valor.text().trimmed().toUpper();
        // The column's text is raised to upper case but the option's code is not, so codes in the
        // Tag must be in upper case to match. Options are set off as well as on.
        dynamic_cast<forms::OptionButton *>(controle)->setValue(a.left(2).trimmed() == w);
        return;
    }
    case forms::ControlKind::CheckBox:
    case forms::ControlKind::CheckBox3D: {
        coluna = a;
        const vb::Variant valor = rs.value(coluna);
        // Only an upper-case "S" ticks the box; null, blank and any other text clear it.
        const QString w = valor.isNull() ? QString() : valor.text().trimmed();
        if (auto *caixa = dynamic_cast<forms::CheckBox *>(controle))
            caixa->setValue(w == "S" ? 1 : 0);
        else
            dynamic_cast<forms::CheckBox3D *>(controle)->setValue(w == "S");
        return;
    }
    default: return;
    }
}

} // namespace

namespace LmDAO {

// Loads every bound control with an A section, whatever its group, so the recordset must have all
// their columns. Errors go to the caller.
void CarregaCampos(forms::Form *form, const data::Recordset &rs)
{
    for (forms::Control *controle : form->Controls()) {
        if (!forms::isBoundKind(controle->kind()))
            continue;
        const QString a = LmMisc::LeTag("A", controle->object());
        if (a.isEmpty())
            continue;
        QString coluna;
        carregaControle(controle, a, rs, coluna);
    }
}

void CarregaCamposConsulta(forms::Form *form, const data::Recordset &rs, const QString &tabela)
{
    // Declared outside the try so that the error box can name the group and column reached.
    QString grupo, coluna;
    try {
        for (forms::Control *controle : form->Controls()) {
            if (!forms::isBoundKind(controle->kind()))
                continue;
            grupo = LmMisc::LeTag("B", controle->object());
            if (grupo != tabela.toUpper())
                continue;
            const QString a = LmMisc::LeTag("A", controle->object());
            if (a.isEmpty())
                continue;
            // Cleared for each control, so that a failure never names the column of the one
            // before.
            coluna.clear();
            carregaControle(controle, a, rs, coluna);
        }
    } catch (const std::exception &) {
        // The load stops at the first failure. Controls already loaded keep their new values and
        // the caller gets no result to test, only the user a box.
        forms::MsgBox("Erro ao consultar a tabela " + grupo + " e o campo " + coluna, forms::vbCritical,
                      vb::App::Title());
    }
}

} // namespace LmDAO

namespace LmDAO::testing {
// Replaces the observer in place; an empty function turns the observing off.
void observaComandos(std::function<void(const QString &)> o) { observador() = std::move(o); }
} // namespace LmDAO::testing

namespace LmDAO {

// Returns how many indexes were refreshed. One that fails does not stop the others, but its error
// is raised at the end in place of the count.
int AtualizaEstatisticasIndices(data::Connection &conexao, const std::function<void(int, int)> &progresso)
{
    // Inside a transaction already open, the work joins it and the commit is left to whoever began
    // it.
    const bool propria = !conexao.inTransaction();
    data::TransactionGuard guarda(conexao);
    if (propria)
        conexao.BeginTrans();
    QStringList indices;
    {
        // The names are copied to a list and the recordset is closed before the first SET
        // STATISTICS runs. Trim is needed because Firebird pads the names in its system tables
        // with spaces.
        const data::Recordset rs(conexao, QStringLiteral("Select Trim(RDB$INDEX_NAME) From RDB$INDICES"
                                                         " Where Coalesce(RDB$SYSTEM_FLAG, 0) <> 1"
                                                         "   And Coalesce(RDB$INDEX_INACTIVE, 0) = 0"
                                                         " Order By RDB$RELATION_NAME, RDB$INDEX_NAME"));
        for (const auto &linha : rs.rows())
            indices << linha.at(0).text();
    }
    int feitos = 0;
    std::exception_ptr primeiraFalha;
    for (int i = 0; i < indices.size(); ++i) {
        try {
            // The name as stored, quoted: an index made with a quoted name keeps its case.
            conexao.Execute("SET STATISTICS INDEX \"" + QString(indices.at(i)).replace('"', "\"\"") + '"');
            ++feitos;
        } catch (const std::exception &e) {
            // A lost connection takes every index after it: the loop stops
            // at it (and the connection has told it once).
            if (vb::errorNumber(e) == vb::err::ConnectionLost)
                throw;
            // Only the first failure is kept; it is raised once the loop is over.
            if (!primeiraFalha)
                primeiraFalha = std::current_exception();
        }
        // Told after each index, failed ones included, so the progress reaches the total: (1, 3),
        // (2, 3), (3, 3) for three indexes.
        if (progresso)
            progresso(i + 1, int(indices.size()));
    }
    // Committed before the kept failure is raised: with ten indexes and one failing, the other
    // nine stay refreshed.
    if (propria)
        conexao.CommitTrans();
    if (primeiraFalha)
        std::rethrow_exception(primeiraFalha);
    return feitos;
}

// For callers that must not be stopped by this upkeep. False does not mean that nothing was done:
// a single failed index gives false although the others may have been refreshed.
bool TentaAtualizarEstatisticasIndices(data::Connection &conexao) noexcept
{
    try {
        AtualizaEstatisticasIndices(conexao);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace LmDAO

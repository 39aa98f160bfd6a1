// The writes of the promotion and sub-product tabs: each row write runs in
// one transaction with the item's checkout queue.
#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmDate.h"
#include "common/LmError.h"
#include "common/LmMisc.h"
#include "main/products/Foco.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "platform/data/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Convert.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// The transaction check lets every failure path call this, whether the transaction never began, is
// still open or has already been rolled back.
void desfazLinhas()
{
    if (gConexao.inTransaction())
        LmDAO::DesfazTrans();
}

using produtos::foca;

// Expects the first three letters of the operation in upper case: "Inclui" arrives as "INC" and
// "Altera" as "ALT". Any other code gets the deletion text.
QString falhaDe(const QString &operacao)
{
    if (operacao == "INC")
        return QStringLiteral("Inclusão no SQL não foi procedida!");
    if (operacao == "ALT")
        return QStringLiteral("Alteração no SQL não foi procedida!");
    return QStringLiteral("Exclusão no SQL não foi procedida!");
}

} // namespace

// Inserts or updates one row of the table mTabela names at the time of the call, so the tab's
// table must be set there first. True means the row and the checkout queue were committed
// together. On false nothing is kept and the user has already been told, so callers only refresh
// the screen on true.
bool FrmCadProdutoVenda::gravaLinha(const QString &operacao, const LmDAO::OpcoesAutoSql &opcoes)
{
    try {
        gConexao.BeginTrans();
        const LmDAO::RetornoInsere r = LmDAO::InsereAutoSQL(this, mTabela, operacao, "S", opcoes);
        if (!r.Gravou)
            return false; // reported and rolled back by the binding
        MarcaProdutoCheckouts();
        // The rollback comes before the message box, so the transaction is not held open while the
        // box waits for an answer.
        if (!LmDAO::ConfirmaTrans()) {
            desfazLinhas();
            forms::MsgBox(falhaDe(operacao.left(3).toUpper()), forms::vbExclamation);
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Gravando)");
        desfazLinhas();
        forms::MsgBox(falhaDe(operacao.left(3).toUpper()), forms::vbExclamation);
        return false;
    }
}

// The statement must have exactly one placeholder, which chave fills; rotulo only completes the
// caption of the error box. The number of rows deleted is not looked at, so true means the commit
// went through.
bool FrmCadProdutoVenda::excluiLinha(const QString &sql, const QVariant &chave, const QString &rotulo)
{
    try {
        gConexao.BeginTrans();
        gConexao.Execute(sql, {chave});
        MarcaProdutoCheckouts();
        if (!LmDAO::ConfirmaTrans()) {
            desfazLinhas();
            forms::MsgBox(falhaDe("EXC"), forms::vbExclamation);
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + rotulo);
        desfazLinhas();
        forms::MsgBox(falhaDe("EXC"), forms::vbExclamation);
        return false;
    }
}

// ---- sub-products ---------------------------------------------------------------------------

void FrmCadProdutoVenda::cmdSalvar1_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    const auto fim = [] { forms::Screen::setMousePointer(forms::vbDefault); };
    if (LmMisc::ConsisteCampos(this, Tipo(), QStringLiteral("Insumo")))
        return fim();
    // A quantity of 0 or less is refused before anything is written.
    Decimal quantidade;
    // Empty or unreadable text fails the parse, and the sign is tested only after a successful
    // one. So "0" and "-2" are both refused with the same message.
    if (!vb::parseRegionalNumber(txtQuantInsumo->Text().trimmed(), quantidade) || quantidade.sign() <= 0) {
        fim();
        forms::MsgBox(QStringLiteral("Campo quantidade obrigatório"), forms::vbInformation);
        foca(txtQuantInsumo);
        return;
    }
    // Mode "N" inserts without asking, while any other mode changes the current row after a
    // confirmation. The boxes are cleared only after a successful insert, so a failed one can be
    // retried as typed.
    if (mModoAba == "N") {
        if (gravaLinha(QStringLiteral("Inclui"))) {
            PreencheGridInsumo();
            txtProcura5->setText(QString());
            txtChave->setText(QString());
            chkporconta->setValue(0);
        }
    } else if (forms::MsgBox(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"),
                             forms::vbQuestion | forms::vbYesNo, Caption()) == forms::vbYes) {
        if (gravaLinha(QStringLiteral("Altera")))
            AtualizaLinhaInsumo(QStringLiteral("A"));
    }
    fim();
}

void FrmCadProdutoVenda::cmdExcluir1_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    const QString chave = txtChave->Text().trimmed();
    // With no key loaded the question is not even asked.
    if (!chave.isEmpty() && forms::MsgBox(QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?"),
                                          forms::vbQuestion | forms::vbYesNo, Caption()) == forms::vbYes) {
        if (excluiLinha(QStringLiteral("Delete From Insumo Where idInsumo = ?"), chave.toLongLong(),
                        QStringLiteral("(Excluindo Insumo)"))) {
            // The grid is emptied and reloaded from the table, then the mode goes back to "N" so
            // the next save inserts instead of updating the row just deleted.
            LimpaGridInsumo();
            PreencheGridInsumo();
            mModoAba = "N";
        }
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

// ---- promotions -----------------------------------------------------------------------------

void FrmCadProdutoVenda::cmdSalvarPromo_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    const auto fim = [] { forms::Screen::setMousePointer(forms::vbDefault); };
    if (LmMisc::ConsisteCampos(this, Tipo(), QStringLiteral("ProdutoPromocao")))
        return fim();
    // Stays empty for date promotions; only the hour mode adds columns to it.
    LmDAO::OpcoesAutoSql opcoes;
    const bool horas = chkHoras->Value() == 1;
    if (horas) {
        // The timestamps on the window's reference day are composed for the
        // write; the boxes keep the typed times, so a retry writes them again.
        const QDate dia = cboOrdemHorario->ListIndex() == 1 ? QDate(2000, 1, 21) : QDate(2000, 1, 20);
        // Each box is paired with the column it fills. With list index 1, "08:30:00" becomes
        // 2000-01-21 08:30:00; with any other index the day is the 20th.
        for (auto [caixa, coluna] : {std::pair{txtDataInicio.get(), "DHDataInicio"}, {txtDataFinal.get(), "DHDataFinal"}}) {
            const QString texto = caixa->FormattedText().trimmed();
            vb::Variant valor = vb::Variant::null();
            // Only the digits tell whether something was typed, since the formatted text may still
            // hold separators and prompt characters.
            QString digitos = texto;
            digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            if (!digitos.isEmpty()) {
                // A half-typed time or one such as "25:00:00" does not parse, and the save stops
                // before any transaction begins.
                const QTime hora = QTime::fromString(texto, QStringLiteral("HH:mm:ss"));
                if (!hora.isValid()) {
                    fim();
                    forms::MsgBox(QStringLiteral("Hora inválida."), forms::vbCritical);
                    foca(caixa);
                    return;
                }
                valor = QDateTime(dia, hora);
            }
            // An empty box is added too, with Null, so its column is written as Null rather than
            // left out.
            opcoes.CamposExtras.push_back({QString::fromLatin1(coluna), valor});
        }
    } else {
        // Dates are optional: a box without digits skips the check.
        for (forms::MaskEdBox *caixa : {txtDataInicio.get(), txtDataFinal.get()})
            if (!semDigitos(caixa) && !LmDate::ConsisteData(caixa)) {
                fim();
                foca(caixa);
                return;
            }
    }
    const QString tagInicio = txtDataInicio->Tag(), tagFinal = txtDataFinal->Tag();
    // In hour mode the tags are blanked so the binding does not also write the boxes' bare times
    // over the composed timestamps. They are put back whether or not the write worked, because
    // later saves and loads depend on them; gravaLinha turns exceptions into false, so the
    // restoring lines are reached.
    const auto grava = [&](const QString &operacao) {
        if (horas) {
            txtDataInicio->setTag(QString());
            txtDataFinal->setTag(QString());
        }
        const bool ok = gravaLinha(operacao, opcoes);
        txtDataInicio->setTag(tagInicio);
        txtDataFinal->setTag(tagFinal);
        return ok;
    };
    if (mModoAba == "N") {
        if (grava(QStringLiteral("Inclui"))) {
            PreencheGridPromocao();
            txtProcura9->setText(QString());
            txtidPromo->setText(QString());
            txtValor->setText(QString());
            for (forms::MaskEdBox *c : {txtDataInicio.get(), txtDataFinal.get()}) {
                // A masked box that includes its prompt expects text fitting the mask, so the
                // prompt is switched off while the text is emptied.
                c->setPromptInclude(false);
                c->setText(QString());
                c->setPromptInclude(true);
            }
            // The next promotion starts active and dated today.
            chkAtivoPromo->setValue(1);
            txtDataCadastroPro->setText(hoje());
            cmdNovo->setControlEnabled(false);
        }
    } else if (forms::MsgBox(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"),
                             forms::vbQuestion | forms::vbYesNo, Caption()) == forms::vbYes) {
        if (grava(QStringLiteral("Altera")))
            PreencheGridPromocao();
    }
    fim();
}

void FrmCadProdutoVenda::cmdExcluirPromo_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    const QString chave = txtidPromo->Text().trimmed();
    if (!chave.isEmpty() && forms::MsgBox(QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?"),
                                          forms::vbQuestion | forms::vbYesNo, Caption()) == forms::vbYes) {
        if (excluiLinha(QStringLiteral("Delete From ProdutoPromocao Where idPromo = ?"), chave.toLongLong(),
                        QStringLiteral("(Excluindo Promoção)"))) {
            LimpaGridPromocao();
            // When the reload returns false the focus goes to txtProcura9. Mode "N" then makes the
            // next save an insert, as the deleted row can no longer be updated.
            if (!PreencheGridPromocao())
                foca(txtProcura9);
            mModoAba = "N";
        }
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Index 0 is the empty kind and a negative index means no choice, so neither writes anything. A
// real choice updates every row of Geral at once, without waiting for the item to be saved; a
// failure is shown and the choice stays on the screen.
void FrmCadProdutoVenda::cboPromocao_Click()
{
    if (cboPromocao->ListIndex() <= 0)
        return;
    try {
        gConexao.Execute(QStringLiteral("Update Geral set ProtecaoTela = 'S' "));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Promoção)");
    }
}

/*
 * Reads five numeric settings from UsParametros into text boxes and writes them back with an
 * insert or an update. The index 0 to 4 ties the parts together: box, label, column name and place
 * in the SQL value list all follow it. Form_Load fills the boxes through CarregaDados, which also
 * publishes the first two values as globals. BuSalvar_Click checks all five, picks the statement
 * and closes the window. A failed load closes the window, while a failed save leaves it open for
 * another try.
 */
#include "main/access/FrmAdmParametros.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/access/LmAcesso.h"
#include "main/access/MenuPrincipal.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Error.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>

namespace {

// Column shown in each box. The order must match rotulo and also the statements in BuSalvar_Click,
// which spell the names out again: swapping two entries here alone would load a setting into one
// box and save it under another column.
const char *const kColunas[] = {"ParMinDigLogin", "ParMinDigSenha", "ParMaxTenta", "ParDiasSenha", "ParDiasInativos"};

// i must be 0 to 4, since the array is indexed without a check. The text is both the label beside
// the box and the name BuSalvar_Click gives the box when it refuses its content.
QString rotulo(int i)
{
    static const QString rotulos[] = {
        QStringLiteral("Número Mínimo de caracteres para cadastrar LOGIN"),
        QStringLiteral("Número Mínimo de caracteres para cadastrar SENHA"),
        QStringLiteral("Número Máximo de Tentativas para Bloqueio do Usuário"),
        QStringLiteral("Validade da senha"),
        QStringLiteral("Quantidade de dias inativos para expirar a senha"),
    };
    return rotulos[i];
}

} // namespace

void FrmAdmParametros::createControls()
{
    setCaption(QStringLiteral("Parâmetros"));
    setTag(QStringLiteral("W5985H3975"));
    setKeyPreview(true);

    auto *coluna = new QVBoxLayout(this);
    auto *Frame1 = new forms::Frame(this, "Frame1", QStringLiteral("Informe os Dados"));
    auto *grade = new QGridLayout(Frame1);
    for (int i = 0; i < 5; ++i) {
        grade->addWidget(new forms::Label(this, "Label" + QString::number(i + 1), rotulo(i)), i, 0);
        forms::TextBox *caixa = TbAdm.createTagged(i, QStringLiteral("C(N+003)"));
        caixa->setAlignment(Qt::AlignRight);
        grade->addWidget(caixa, i, 1);
    }
    coluna->addWidget(Frame1);
    auto *botoes = new QHBoxLayout;
    BuSalvar.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Salvar"));
    BuSair.createTagged(QStringLiteral("E(0)"), QStringLiteral("&Fechar"));
    botoes->addStretch();
    botoes->addWidget(BuSalvar);
    botoes->addWidget(BuSair);
    coluna->addLayout(botoes);

    BuSalvar->onClick(this, &FrmAdmParametros::BuSalvar_Click);
    BuSair->onClick(this, &FrmAdmParametros::BuSair_Click);
}

void FrmAdmParametros::Form_Load()
{
    LmAcesso::PermiteAlterar(this, MenuPrincipal::idDoMenu("mnuAdmParametrosSenha"));
    forms::Screen::setMousePointer(forms::vbHourglass);
    setCaption(QStringLiteral("Edita Parâmetros"));
    CarregaDados();
    // On failure CarregaDados has already restored the pointer and unloaded the form, so the
    // window must not be touched again.
    if (!isLoaded())
        return;
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

// An empty table is not an error: every box then shows 3, and so do both globals, because they are
// taken from the boxes rather than from the recordset.
void FrmAdmParametros::CarregaDados()
{
    try {
        data::Recordset rs(gConexao, QStringLiteral("Select * From UsParametros "));
        for (int i = 0; i < 5; ++i)
            TbAdm[i]->setText(rs.EOF_() ? QStringLiteral("3") : rs(kColunas[i]).text());
        gParMinDigLogin = qint16(TbAdm[0]->Text().toInt());
        gParMinDigSenha = qint16(TbAdm[1]->Text().toInt());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        forms::Screen::setMousePointer(forms::vbDefault);
        Unload();
    }
}

void FrmAdmParametros::Form_KeyPress(int &KeyAscii)
{
    KeyAscii = LmFMT::FormataKeyPress(ActiveControl(), KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        // Zero swallows the Enter, which is replaced by a Tab that moves to the next control.
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

void FrmAdmParametros::BuSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    if (forms::MsgBox(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"), forms::vbYesNo + forms::vbQuestion) !=
        forms::vbYes) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    try {
        // The boxes go into the statement as they are: anything but a whole
        // number of the boxes' three digits (an empty box, a pasted text) is
        // refused here instead, saying which box and what it takes.
        QStringList valores;
        static const QRegularExpression numero(QStringLiteral("^\\d{1,3}$"));
        for (int i = 0; i < 5; ++i) {
            // The trimmed text is what gets tested and stored: " 12 " passes as 12, while "", "-5"
            // and "1000" throw to the catch below before any SQL is built.
            const QString texto = TbAdm[i]->Text().trimmed();
            if (!numero.match(texto).hasMatch())
                throw vb::Error(vb::err::TypeMismatch,
                                rotulo(i) + ": \"" + texto.left(20) +
                                    QStringLiteral("\" não é um número de 0 a 999. Digite nessa caixa um número de até 3 "
                                                   "algarismos."));
            valores << texto;
        }
        data::Recordset rs(gConexao, QStringLiteral("Select ParMaxTenta From UsParametros "));
        QString sql;
        // The recordset only tells whether a row exists. With none, values 4, 6, 3, 30 and 90 end
        // up as Values(4,6,3,30,90).
        if (rs.EOF_()) {
            sql = "   Insert Into UsParametros " +
                  QStringLiteral("         (ParMinDigLogin, ParMinDigSenha,ParMaxTenta,ParDiasSenha,ParDiasInativos) ") +
                  "   Values(" + valores.join(",") + ")";
        } else {
            // There is no Where clause, so the update relies on the table holding a single row.
            sql = "   UpDate UsParametros" + QStringLiteral("      Set ParMinDigLogin = ") + valores[0] + "," +
                  "          ParMinDigSenha = " + valores[1] + "," + "          ParMaxTenta = " + valores[2] + "," +
                  "          ParDiasSenha = " + valores[3] + "," + "          ParDiasInativos = " + valores[4];
        }
        rs.Close();
        gConexao.Execute(sql);
        forms::Screen::setMousePointer(forms::vbDefault);
        Unload();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Salvar)");
        TbAdm[0]->SetFocus();
        forms::Screen::setMousePointer(forms::vbDefault);
    }
}

void FrmAdmParametros::BuSair_Click()
{
    Unload();
}

/*
 * Edits the note of one order line in a frameless dialog and shows the line's two percentages
 * beside it. Form_Load fills the boxes through CarregaDados, so the two keys, TipoAlteracao and
 * TabelaMovimento must be set before the dialog loads. Saving replaces the line's rows in
 * MovimentoObs within one transaction and closes the dialog; deleting also nulls the percentages
 * in TabelaMovimento and leaves the dialog open with empty boxes. The buttons and the function
 * keys end in the same click handlers.
 */
#include "main/terminal/FrmProdutoPorc.h"

#include "common/CaractereBanco.h"
#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/vENDAS.h"
#include "main/receipts/ArquivoRecibo.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Convert.h"

#include <QGridLayout>
#include <QRegularExpression>

namespace {

// Counted in code points, not UTF-16 units. It must not exceed what the itemObs column holds,
// since each piece is inserted whole as one row.
constexpr int kTamanhoParte = 70;

// Commits; a refused commit (reported already) is rolled back.
bool confirma()
{
    if (LmDAO::ConfirmaTrans())
        return true;
    // A refused commit may or may not leave the transaction open; only an open one is rolled back,
    // so that the next BeginTrans does not start inside it.
    if (gConexao.inTransaction())
        LmDAO::DesfazTrans();
    return false;
}

const QString kInfoPorcentagem =
    QStringLiteral("Porcentagem Cobrada Sobre o Valor de Venda do produto e Custo conforme tabela de preço");

} // namespace

FrmProdutoPorc::FrmProdutoPorc(QWidget *parent) : Form(parent)
{
    // No border, no title bar, not in the task bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
}

void FrmProdutoPorc::createControls()
{
    setCaption(QStringLiteral("Adição no Produto"));
    setKeyPreview(true);
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, forms::colorFromVb(0x00FFFF00));
    setPalette(fundo);

    auto *grade = new QGridLayout(this);
    Obs11.create(0, QStringLiteral("Observação por Produto"));
    txtObs1.createTagged(QStringLiteral("A(CH0000Obs1)"));
    txtObs1->setForeColor(0xFF0000);
    txtObs1->setFontName(QStringLiteral("Arial"));
    txtObs1->setFontSize(11.25);
    txtObs1->setFontBold(true);
    Label1.create(QStringLiteral("Serviço"));
    txtPorcServico.createTagged(QStringLiteral("C(NU018#########0.00)"))->setMaxLength(30);
    cmdInf.create(QStringLiteral("?"));
    lblAparelhado.create(QStringLiteral("Aparelhado"));
    txtPorcAparelhado.createTagged(QStringLiteral("C(NU018#########0.00)"))->setMaxLength(30);
    cmdInf2.create(QStringLiteral("?"));
    // Out of sight until Form_Load finds the flag AparelhadoVenda at "S". CarregaDados fills the
    // percentage box either way, so it can hold a value while hidden.
    for (forms::Control *c :
         {static_cast<forms::Control *>(lblAparelhado.get()), static_cast<forms::Control *>(txtPorcAparelhado.get()),
          static_cast<forms::Control *>(cmdInf2.get())})
        c->setControlVisible(false);
    cmdSalvarF6.create(QStringLiteral("Salvar (F6)"));
    cmdExcluirF7.create(QStringLiteral("Excluir (F7)"));
    cmdSair12.create(QStringLiteral("Sair (F10)"));

    grade->addWidget(Obs11[0], 0, 0, 1, 4);
    grade->addWidget(txtObs1, 1, 0, 1, 4);
    grade->addWidget(Label1, 2, 0);
    grade->addWidget(txtPorcServico, 2, 1);
    grade->addWidget(cmdInf, 2, 2);
    grade->addWidget(lblAparelhado, 3, 0);
    grade->addWidget(txtPorcAparelhado, 3, 1);
    grade->addWidget(cmdInf2, 3, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdSalvarF6);
    botoes->addWidget(cmdExcluirF7);
    botoes->addWidget(cmdSair12);
    grade->addLayout(botoes, 4, 0, 1, 4);

    cmdSalvarF6->onClick(this, &FrmProdutoPorc::cmdSalvarF6_Click);
    cmdExcluirF7->onClick(this, &FrmProdutoPorc::cmdExcluirF7_Click);
    cmdSair12->onClick(this, &FrmProdutoPorc::cmdSair12_Click);
    cmdInf->onClick(this, &FrmProdutoPorc::cmdInf_Click);
    cmdInf2->onClick(this, &FrmProdutoPorc::cmdInf_Click);
    // Connected before Form_Load fills the boxes, so a stored service percentage put there by
    // CarregaDados runs this handler too.
    txtPorcServico->onChange(this, &FrmProdutoPorc::txtPorcServico_Change);
}

void FrmProdutoPorc::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    mTabela = QStringLiteral("MovimentoObs");
    txtObs1->setText(QString());
    // In this mode the note alone takes input; both percentages can be read but not typed over.
    if (TipoAlteracao == "O") {
        txtObs1->setControlEnabled(true);
        txtPorcServico->setControlEnabled(false);
        txtPorcAparelhado->setControlEnabled(false);
    }
    CarregaDados();
    // CarregaDados unloads the dialog when reading fails. Nothing more may be shown or centred
    // then, but the hourglass must still be taken off on this path.
    if (!isLoaded()) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    if (vENDAS::LeFlagCliDono2(QStringLiteral("AparelhadoVenda")) == "S") {
        lblAparelhado->setControlVisible(true);
        txtPorcAparelhado->setControlVisible(true);
        cmdInf2->setControlVisible(true);
    }
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

QString FrmProdutoPorc::chave(int indice) const
{
    // Keys are the screen's own numbers; written as number literals.
    return LmFMT::ConverteSQL(Key(indice), "FL");
}

QStringList FrmProdutoPorc::PartesObservacao(const QString &texto)
{
    // Counted in characters, as the column counts them: a character written
    // with two UTF-16 units (an emoji) is never cut in two.
    QStringList partes;
    // Start of the piece being gathered, in UTF-16 units, while caracteres is its length in code
    // points. A note of 150 plain letters gives pieces of 70, 70 and 10.
    qsizetype inicio = 0;
    int caracteres = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // Steps onto the low half of a surrogate pair, so the pair counts once and the cut at i +
        // 1 falls behind it: 69 letters and an emoji make one piece of 71 units. A lone surrogate
        // counts as a character by itself.
        if (texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            ++i;
        if (++caracteres == kTamanhoParte) {
            partes << texto.mid(inicio, i + 1 - inicio);
            inicio = i + 1;
            caracteres = 0;
        }
    }
    // Only a remainder makes a last piece: 140 letters give two pieces and no empty third. An
    // empty note gives none, so saving it just deletes the stored rows.
    if (inicio < texto.size())
        partes << texto.mid(inicio);
    return partes;
}

qsizetype FrmProdutoPorc::CaractereRecusado(const QString &texto)
{
    return CaractereBanco::recusadoNaColuna(texto, QStringLiteral("MOVIMENTOOBS"), QStringLiteral("ITEMOBS"));
}

void FrmProdutoPorc::CarregaDados()
{
    try {
        txtObs1->setText(Recibo::observacaoDaLinha(Key(0), Key(1)));

        data::Recordset porc(gConexao, " Select PorcServico, PorcAparelhado From " + TabelaMovimento +
                                           "   Where IDITEMCOMANDA  = " + chave(1));
        if (!porc.EOF_()) {
            // A null percentage leaves its box empty rather than showing 0.
            if (!porc("PorcServico").isNull())
                txtPorcServico->setText(vb::CStr(porc("PorcServico").toDouble()));
            if (!porc("PorcAparelhado").isNull())
                txtPorcAparelhado->setText(vb::CStr(porc("PorcAparelhado").toDouble()));
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        Unload();
    }
}

QString FrmProdutoPorc::sqlApagaObservacao() const
{
    // Text only: the caller runs it inside its own transaction. Both keys are needed to keep the
    // delete to one line of one order.
    return "  Delete From MovimentoObs "
           " Where IDCOMANDA     = " +
           chave(0) + "   And IDITEMCOMANDA = " + chave(1);
}

void FrmProdutoPorc::cmdSalvarF6_Click()
{
    // A character the database cannot keep is named; the note stays as typed.
    const QString nota = txtObs1->Text();
    try {
        // Checked before the transaction opens, so a refusal has nothing to undo.
        if (const qsizetype posicao = CaractereRecusado(nota); posicao >= 0) {
            const QString caractere = CaractereBanco::caractere(nota, posicao);
            forms::MsgBox(CaractereBanco::textoRecusa(QStringLiteral("A observação"), nota, posicao,
                                                      QStringLiteral("para salvar")),
                          forms::vbExclamation);
            if (txtObs1->Enabled()) {
                txtObs1->SetFocus();
                // Position and length are both in UTF-16 units; a character outside the basic
                // plane has length 2 and is selected whole.
                txtObs1->setSelStart(int(posicao));
                txtObs1->setSelLength(int(caractere.size()));
            }
            return;
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QStringLiteral("Erro ao Salvar o Produto Obs"), Caption() + "(cmdSalvarF6_Click)",
                            QStringLiteral("S"));
        return;
    }
    // Delete and inserts in one transaction: a failure keeps the stored note.
    try {
        gConexao.BeginTrans();
        gConexao.Execute(sqlApagaObservacao());
        // Each piece as typed: a blank at its edge is part of the note.
        for (const QString &parte : PartesObservacao(nota))
            gConexao.Execute("  Insert Into MovimentoObs ( itemObs,IDCOMANDA,IDITEMCOMANDA)  Values (?," + chave(0) +
                                 "," + chave(1) + ")",
                             {parte});
        // When the commit is refused the dialog stays open with the typed note, ready for another
        // try.
        if (!confirma())
            return;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QStringLiteral("Erro ao Salvar o Produto Obs"), Caption() + "(cmdSalvarF6_Click)",
                            QStringLiteral("S"));
        return;
    }
    Unload();
}

void FrmProdutoPorc::cmdExcluirF7_Click()
{
    try {
        gConexao.BeginTrans();
        gConexao.Execute(sqlApagaObservacao());
        gConexao.Execute("         Update  " + TabelaMovimento + " Set " + "               PorcServico    = Null ," +
                         "               PorcAparelhado = Null " + "    Where IDCOMANDA     = " + chave(0) +
                         "      And IDITEMCOMANDA = " + chave(1));
        if (!confirma())
            return;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QStringLiteral("Erro ao Excluir a Observação, Serviço, Aparelhamento"),
                            Caption() + "(cmdExcluirF7_Click)", QStringLiteral("S"));
        return;
    }
    // Emptied only after the commit, so a failed delete leaves the boxes as they were.
    txtObs1->setText(QString());
    txtPorcAparelhado->setText(QString());
    txtPorcServico->setText(QString());
    forms::MsgBox(QStringLiteral("Lançamento Excluído: Observação, Serviço e Aparelhamento "), forms::vbInformation);
}

void FrmProdutoPorc::cmdSair12_Click()
{
    Unload();
}

void FrmProdutoPorc::cmdInf_Click()
{
    forms::MsgBox(kInfoPorcentagem, forms::vbOKOnly);
}

void FrmProdutoPorc::txtPorcServico_Change()
{
    txtObs1->setControlEnabled(!txtPorcServico->Text().isEmpty());
}

void FrmProdutoPorc::Form_KeyDown(int &KeyCode, int Shift)
{
    // Only the bare function keys act; with Shift, Ctrl or Alt held the key goes on unchanged.
    if (Shift != 0)
        return;
    // The key codes run in sequence from F1: plus 5 is F6, plus 6 is F7 and plus 9 is F10, as the
    // captions say. Zeroing KeyCode keeps the key from being handled again.
    if (KeyCode == forms::vbKeyF1 + 5) {
        KeyCode = 0;
        cmdSalvarF6_Click();
    } else if (KeyCode == forms::vbKeyF1 + 6) {
        KeyCode = 0;
        cmdExcluirF7_Click();
    } else if (KeyCode == forms::vbKeyF1 + 9) {
        KeyCode = 0;
        cmdSair12_Click();
    }
}

void FrmProdutoPorc::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    // Enter makes a new line in the note and moves on everywhere else.
    if (KeyAscii == forms::vbKeyReturn && ativo != static_cast<forms::Control *>(txtObs1.get())) {
        // Swallowed before the Tab is sent, so the box does not get the Enter as well.
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

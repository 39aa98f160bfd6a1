/*
 * Changes two columns of the stored orders by card number: ValorLiberarAte, the limit, and
 * ComandaFicha, the card itself. The three commands each build one UPDATE and send it straight to
 * gConexao, and none of them depends on CarregaDados having run. Setting a limit goes through
 * Grandezas, which turns the typed amount into the column's value or refuses it; m_recusado
 * carries that refusal to Form_KeyPress, which then leaves the window open. Freeing cards asks for
 * confirmation first and only sets the card column to Null.
 */
#include "main/comanda/FrmLiberaValorcomanda.h"

#include "common/CaixaValor.h"
#include "common/Globals.h"
#include "common/Grandezas.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"

#include <QApplication>
#include <QGridLayout>
#include <QStyle>

namespace {
// The box of the amount, as a refusal names it.
const QString kCampoValor = QStringLiteral("o Novo Valor de Liberação");

// A card number as the statements take it: a number literal. An empty text
// or one that is no number is refused here, before any statement.
QString numeroCartao(const QString &texto)
{
    // The text ends up inside a statement, not in a parameter, so it must be a number before
    // ConverteSQL sees it. Error 13 is Visual Basic's type mismatch; it is thrown while the caller
    // is still building its SQL, so Execute is not reached.
    if (texto.trimmed().isEmpty() || !vb::IsNumeric(texto))
        throw vb::Error(13, QStringLiteral("Tipo incompatível"));
    return LmFMT::ConverteSQL(texto, QStringLiteral("FL"));
}
} // namespace

FrmLiberaValorcomanda::FrmLiberaValorcomanda()
{
    setMDIChild(true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void FrmLiberaValorcomanda::createControls()
{
    setCaption(QStringLiteral("Liberação de Valor por Comanda ou Zerar Comandas"));
    setTag(QStringLiteral("W7455H7395"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);

    Frame1.create(QStringLiteral("Liberação de Comanda por Limite"));
    auto *limite = new QGridLayout(Frame1);
    limite->addWidget(lblComandaDia.create(QStringLiteral("Número Comanda")), 0, 0);
    txtComandaDia.createTagged(QStringLiteral("A(FL0000COMANDADIA)"));
    txtComandaDia->setAlignment(Qt::AlignCenter);
    txtComandaDia->setMaxLength(11);
    limite->addWidget(txtComandaDia, 0, 1);
    limite->addWidget(lblValorLiberarAte.create(QStringLiteral("Novo Valor de Liberação")), 1, 0);
    txtValorLiberarAte.createTagged(QStringLiteral(" A(FL0000ValorLiberarAte)B(Comanda)C(NU018#########0.00)"));
    txtValorLiberarAte->setAlignment(Qt::AlignRight);
    limite->addWidget(txtValorLiberarAte, 1, 1);
    limite->addWidget(cmdSalvar.create(QStringLiteral("Confirmar")), 2, 1);
    grade->addWidget(Frame1, 0, 0);

    Frame2.create(QStringLiteral("Liberação de Comandas Convertendo para Balcão"));
    auto *libera = new QGridLayout(Frame2);
    libera->addWidget(lblComandaLibera.create(QStringLiteral("Número Comanda")), 0, 0);
    txtComandaLibera.create();
    txtComandaLibera->setAlignment(Qt::AlignCenter);
    txtComandaLibera->setMaxLength(11);
    libera->addWidget(txtComandaLibera, 0, 1);
    libera->addWidget(cmdLiberar.create(QStringLiteral("Confirmar")), 1, 1);
    grade->addWidget(Frame2, 1, 0);

    Frame3.create(QStringLiteral("Liberar todas as Comandas, Convertendo para Balcão"));
    auto *todas = new QGridLayout(Frame3);
    todas->addWidget(cmdZerarComandas.create(QStringLiteral("Zerar Todas Comandas")), 0, 0);
    grade->addWidget(Frame3, 2, 0);

    Frame4.create();
    auto *sair = new QGridLayout(Frame4);
    sair->addWidget(cmdSair.create(), 0, 0, Qt::AlignRight);
    cmdSair->setPicture(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(32, 32));
    grade->addWidget(Frame4, 3, 0);
    // Present only as a tagged control for the key column: it is hidden, and no command here reads
    // it.
    txtidcomanda.createTagged(QStringLiteral("A(FL1001IDCOMANDADIA)"));
    txtidcomanda->setControlVisible(false);

    cmdSalvar->onClick(this, &FrmLiberaValorcomanda::cmdSalvar_Click);
    cmdLiberar->onClick(this, &FrmLiberaValorcomanda::cmdLiberar_Click);
    cmdZerarComandas->onClick(this, &FrmLiberaValorcomanda::cmdZerarComandas_Click);
    cmdSair->onClick(this, &FrmLiberaValorcomanda::cmdSair_Click);
}

void FrmLiberaValorcomanda::Form_Load()
{
    // The column's definition is looked up when the lambda is called, not once at load. The result
    // is dereferenced unchecked, so Grandezas must know the column ValorLiberarAte of Comanda.
    CaixaValor::LigaComoOForm(txtValorLiberarAte, [] {
        return *Grandezas::daColuna(QStringLiteral("Comanda"), QStringLiteral("ValorLiberarAte"), kCampoValor);
    });
    forms::Screen::setMousePointer(forms::vbHourglass);
    // CarregaDados builds its SELECT from this name, so it can only run after Form_Load.
    m_tabela = QStringLiteral("cOMANDA");
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmLiberaValorcomanda::CarregaDados()
{
    try {
        data::Recordset rs(gConexao, "Select * from  " + m_tabela + " Where  idComandaDia = " +
                                         LmFMT::ConverteSQL(txtComandaDia->Text(), QStringLiteral("FL")));
        LmDAO::CarregaCampos(this, rs);
    } catch (const std::exception &e) {
        // A failed read shows the error and closes the window, so the user is not left with boxes
        // that were only partly filled.
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        Unload();
    }
}

void FrmLiberaValorcomanda::Form_KeyPress(int &KeyAscii)
{
    if (forms::Control *ativo = ActiveControl())
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    // From here only Enter matters; other keys go on with whatever FormataKeyPress made of them.
    // Enter moves from the card to the amount, and in the amount it saves and closes unless the
    // amount was refused. Clicking the button runs the same save but leaves the window open.
    // Setting KeyAscii to zero swallows the key.
    if (KeyAscii != forms::vbKeyReturn)
        return;
    if (ActiveControl() == txtComandaDia.get()) {
        KeyAscii = 0;
        txtValorLiberarAte->SetFocus();
    } else if (ActiveControl() == txtValorLiberarAte.get()) {
        KeyAscii = 0;
        cmdSalvar_Click();
        if (!m_recusado)
            Unload();
    }
}

void FrmLiberaValorcomanda::cmdSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Cleared at each attempt; otherwise one refusal would keep the window open even after a later
    // Enter that saved.
    m_recusado = false;
    try {
        // The amount typed as the order's column takes it; a blank box
        // takes the limit away.
        const QString texto = txtValorLiberarAte->Text();
        // The whole text is built before Execute runs, so a refused amount or a bad card number
        // stops the command with nothing written. The card number is the only condition: if two
        // orders carry card 45, both get the new limit. A blank amount writes Null, which is
        // different from a limit of zero.
        gConexao.Execute(
            "      Update     Comanda  Set " +
            (texto.trimmed().isEmpty()
                 ? QStringLiteral("ValorLiberarAte = Null")
                 : Grandezas::atribuicoes(QStringLiteral("Comanda"),
                                          {{QStringLiteral("ValorLiberarAte"),
                                            Grandezas::daColuna(QStringLiteral("Comanda"),
                                                                QStringLiteral("ValorLiberarAte"), kCampoValor)
                                                ->valor(texto),
                                            kCampoValor}})) +
            "  Where  ComandaFicha    = " + numeroCartao(txtComandaDia->Text()));
        forms::MsgBox(QStringLiteral("Alterado"), forms::vbInformation);
    } catch (const Grandezas::Recusa &r) {
        // Caught ahead of the general handler, because a refusal is shown on the amount box, over
        // its whole text from 0 to its length, and not as a program error.
        m_recusado = true;
        LmDAO::MostraRecusa(txtValorLiberarAte, r.texto, 0, txtValorLiberarAte->Text().size());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QStringLiteral("ERRO AO SALVAR LiberaValorComanda"));
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmLiberaValorcomanda::cmdLiberar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    const QString texto = txtComandaLibera->Text();
    // Checked before the question, so that nobody confirms a command that could not run. This
    // early return has to restore the pointer itself.
    if (texto.isEmpty() || !vb::IsNumeric(texto)) {
        forms::MsgBox(QStringLiteral("Número da comanda inválido ou nulo"), forms::vbInformation);
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    try {
        // Any answer but Yes sends nothing. On Yes the order's row stays and just loses its card:
        // a Null ComandaFicha equals no number in SQL, so searches by card no longer find the
        // order and the number is free for another one.
        if (forms::MsgBox(QStringLiteral("Liberar a Comanda, Convertendo para Venda Balcão "),
                          forms::vbExclamation + forms::vbYesNo, QStringLiteral("Zera Comanda")) == forms::vbYes)
            gConexao.Execute("Update Comanda set ComandaFicha =Null  where ComandaFicha  = " + numeroCartao(texto));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(cmdLiberar_Click)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmLiberaValorcomanda::cmdZerarComandas_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        // Same effect as cmdLiberar_Click for every row that has a card, in a single statement.
        // The condition leaves out rows whose card is already Null, and no typed value takes part.
        if (forms::MsgBox(QStringLiteral("Deseja Zerar a Numerações das Comandas em aberta, Convertendo para Venda "
                                         "Balcão "),
                          forms::vbExclamation + forms::vbYesNo, QStringLiteral("Zerar Todas")) == forms::vbYes)
            gConexao.Execute("Update Comanda set ComandaFicha =Null  where ComandaFicha  is not Null ");
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(cmdZerarComandas_Click)");
    }
    // Placed after the catch so that a Yes, a No and an error all restore the pointer here.
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmLiberaValorcomanda::cmdSair_Click()
{
    Unload();
}

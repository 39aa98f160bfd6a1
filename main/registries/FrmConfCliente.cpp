/*
 * Edits the printing settings and the number of registers kept in the table CliDono. Form_Load
 * calls CarregaDados, which fills the controls from the row through their tags, and
 * cmdSalvar_Click checks them, asks for confirmation and writes them back with AutoSql. The hidden
 * txtCodigo links the two halves: if it is blank at saving time, no row was loaded and nothing is
 * written. After a successful save, Gravado describes the stored values and the window closes.
 */
#include "main/registries/FrmConfCliente.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmMisc.h"
#include "main/lookup/FormCadastroSimples.h"
#include "platform/data/Recordset.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

FrmConfCliente::FrmConfCliente(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
    LmDAO::DefineTabelaDoForm(this, QStringLiteral("CliDono"));
    // Done before the window is shown, since Qt hides a visible widget when its window flags
    // change.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void FrmConfCliente::createControls()
{
    setCaption(QStringLiteral("Configuração por Cliente"));
    setTag(QStringLiteral("W7830H5235"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    Frame1.create(QStringLiteral("Parâmetro para Impressão o Padrão é Imprimir o  Recibo Normal"));
    grade->addWidget(Frame1, 0, 0, 1, 2);
    auto *impressao = new QGridLayout(Frame1);
    impressao->addWidget(Check12.createTagged(QStringLiteral("A(ImprimeRecibo)"),
                                              QStringLiteral("Imprime Recibo Normal - Cupom Padrão")),
                         0, 0, 1, 2);
    impressao->addWidget(
        Check13.createTagged(QStringLiteral("A(ImprimeVale)"),
                             QStringLiteral("Imprime Vale por cada Produto Vendido - Exemplo Venda com 5 Produto ( "
                                            "Imprime 5 vales)")),
        1, 0, 1, 2);
    impressao->addWidget(Label1.create(QStringLiteral("Número Entre Vale")), 2, 0);
    impressao->addWidget(txtNrEntreVale.createTagged(QStringLiteral("A(FL0000NrEntreVale)")), 2, 1);
    txtNrEntreVale->setAlignment(Qt::AlignCenter);
    txtNrEntreVale->setMaxLength(11);
    // The registers the cash screens list, 1 to this number.
    grade->addWidget(lblQuantCaixa.create(QStringLiteral("Quantidade de Caixas")), 1, 0);
    // cmdSalvar_Click insists on at least 1 here.
    grade->addWidget(txtQuantCaixa.createTagged(QStringLiteral("A(IN0000QuantCaixa)C(I+003)")), 1, 1);
    txtQuantCaixa->setAlignment(Qt::AlignCenter);
    // Three characters make 999 the highest number that can be typed.
    txtQuantCaixa->setMaxLength(3);
    // Loaded and saved like the other boxes, though never shown.
    FraRestricao.create(QStringLiteral("Tela de Vendas"));
    // The two options share one control array, and each has its own column in its tag.
    auto *vendas = new QVBoxLayout(FraRestricao);
    vendas->addWidget(
        opConfCliente.createTagged(0, QStringLiteral("A( SPedidoAutoManu)B(CliDono)"),
                                   QStringLiteral("Tela de Vendas com Número do Pedido automático e Mesa")));
    vendas->addWidget(opConfCliente.createTagged(
        1, QStringLiteral("A( NPedidoAutoManu)B(CliDono)"),
        QStringLiteral("Tela de Vendas Digitar o Número do Pedido - Não trabalha com código da mesa")));
    // Selects the first option as a starting state; the stored row is loaded later, in Form_Load.
    opConfCliente[0]->setValue(true);
    FraRestricao->setControlVisible(false);
    grade->addWidget(FraRestricao, 2, 0, 1, 2);
    // Carries the key of the loaded row. It is hidden and disabled because the user has no use for
    // it, but the save reads it to tell whether a row exists.
    grade->addWidget(txtCodigo.createTagged(QStringLiteral("A(FL1000IDCLIENTE)B(Cliente)")), 3, 0);
    txtCodigo->setMaxLength(11);
    txtCodigo->setControlEnabled(false);
    txtCodigo->setControlVisible(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    // Takes the button pictures from the current Qt style at 32 by 32 pixels, so no image files
    // are needed.
    const auto figura = [](QStyle::StandardPixmap qual) {
        return QApplication::style()->standardIcon(qual).pixmap(32, 32);
    };
    botoes->addWidget(cmdSalvar.create());
    cmdSalvar->setPicture(figura(QStyle::SP_DialogSaveButton));
    botoes->addWidget(cmdSair.create());
    cmdSair->setPicture(figura(QStyle::SP_DialogCloseButton));
    grade->addLayout(botoes, 4, 0, 1, 2);
    cmdSalvar->onClick(this, &FrmConfCliente::cmdSalvar_Click);
    cmdSair->onClick(this, &FrmConfCliente::cmdSair_Click);
    // Each call places its second widget after its first, so the chain has to be built in this
    // order. It starts at the save button, which also gets the focus in Form_Load.
    QWidget::setTabOrder(cmdSalvar, Check12);
    QWidget::setTabOrder(Check12, Check13);
    QWidget::setTabOrder(Check13, cmdSair);
    QWidget::setTabOrder(cmdSair, txtNrEntreVale);
    QWidget::setTabOrder(txtNrEntreVale, txtQuantCaixa);
}

void FrmConfCliente::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    CarregaDados();
    // CarregaDados unloads the form when reading fails. Stop here in that case, but restore the
    // pointer first, or the hourglass would stay on.
    if (!isLoaded()) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    cmdSalvar->setFocus(); // Qt member: the save button is the design's first tab stop
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmConfCliente::CarregaDados()
{
    try {
        // No filter is needed because the table holds just the owner company's row. With an empty
        // table the controls keep their initial values and txtCodigo stays blank, which the save
        // checks for.
        const data::Recordset rs(gConexao, QStringLiteral("Select * from  CliDono"));
        if (!rs.EOF_())
            LmDAO::CarregaCampos(this, rs);
    } catch (const std::exception &e) {
        // The error is shown before the form is unloaded, while its caption can still be read for
        // the message.
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        Unload();
    }
}

void FrmConfCliente::Form_KeyPress(int &KeyAscii)
{
    FormCadastroSimples::TeclaCadastro(this, KeyAscii);
}

void FrmConfCliente::cmdSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    QString tipo = Tipo();
    // A true result means that a field was rejected, so the save ends here.
    if (LmMisc::ConsisteCampos(this, tipo)) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    // Without the company's row the update would change nothing.
    if (txtCodigo->Text().trimmed().isEmpty()) {
        // The pointer goes back to normal before the message, so the user does not answer a box
        // under an hourglass.
        forms::Screen::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("O cadastro da empresa não existe: nada foi gravado."), forms::vbExclamation);
        return;
    }
    // Without a register no cash screen can work.
    if (txtQuantCaixa->Text().trimmed().toInt() < 1) {
        // toInt gives 0 for blank or non-numeric text, so those land here together with 0 and
        // negative numbers.
        forms::Screen::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("A Quantidade de Caixas deve ser 1 ou mais."), forms::vbExclamation);
        txtQuantCaixa->SetFocus();
        return;
    }
    if (forms::MsgBox(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"), forms::vbYesNo + forms::vbQuestion,
                      Caption()) == forms::vbYes) {
        QString operacao = QStringLiteral("Altera");
        // A result of zero or less leaves the window open with the typed values, as does answering
        // No; both go on to the pointer reset at the end.
        if (LmDAO::AutoSql(this, QStringLiteral("CliDono"), operacao) > 0) {
            setTipo(QStringLiteral("ES"));
            forms::Screen::setMousePointer(forms::vbDefault);
            // Gravado reads the live controls, so it has to run before Unload.
            forms::MsgBox(Gravado(), forms::vbOKOnly);
            Unload();
            return;
        }
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

QString FrmConfCliente::Gravado() const
{
    // The settings this window shows, as saved; the sales-screen option it
    // also saves is hidden, and read by nothing.
    const auto simNao = [](forms::CheckBox *c) { return c->Value() == 1 ? QStringLiteral("Sim") : QStringLiteral("Não"); };
    // The save has already refused anything below 1, so the range in the text starts and ends
    // sensibly.
    const int caixas = txtQuantCaixa->Text().trimmed().toInt();
    const QString entreVale = txtNrEntreVale->Text().trimmed().isEmpty() ? QStringLiteral("em branco")
                                                                         : txtNrEntreVale->Text().trimmed();
    // 1 gives "o caixa 1", while 3 gives "os caixas 1 a 3".
    const QString quais = caixas == 1 ? QStringLiteral("o caixa 1")
                                      : QStringLiteral("os caixas 1 a %1").arg(caixas);
    // Each arg call applies just to the literal right before it, not to the whole sum. With 3
    // registers the line reads "3 (os caixas 1 a 3; ... Caixa:3)".
    return QStringLiteral("Configuração gravada.\r\n\r\n") + lblQuantCaixa->Caption() + ": " +
           QString::number(caixas) + " (" + quais +
           QStringLiteral("; cada computador que vende usa o seu número na linha 2 do qel.ini, como Caixa:%1)\r\n")
               .arg(caixas) +
           Check12->Caption() + ": " + simNao(Check12) + "\r\n" + QStringLiteral("Imprime Vale por cada Produto Vendido: ") +
           simNao(Check13) + "\r\n" + Label1->Caption() + ": " + entreVale;
}

void FrmConfCliente::cmdSair_Click()
{
    Unload();
}

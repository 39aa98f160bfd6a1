#include "main/comanda/FrmNumeroComanda.h"

#include "common/Globals.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/App.h"

#include <QGridLayout>

FrmNumeroComanda::FrmNumeroComanda() = default;

void FrmNumeroComanda::createControls()
{
    setCaption(QStringLiteral("Digita o Número da Comanada ou Código de Barra"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    lblJuntar.create(QStringLiteral("Adicionar Comanda no Pedido"));
    lblValor.create(QStringLiteral("Código Comanda ou Código de Barra"));
    txtComandaFicha.create();
    txtComandaFicha->setMaxLength(15);
    txtComandaFicha->setToolTipText(QStringLiteral("O recebimento de comanda é total"));
    fraCliente.create(QStringLiteral("Dados Cliente"));
    lblCliente.create(QStringLiteral("Nome"));
    txtCliente.createTagged(QStringLiteral("A(CH0000Cliente)C(CH040)B(Cliente)"));
    txtCliente->setMaxLength(40);
    OptSexo_0.create(QStringLiteral("&Masc."));
    OptSexo_1.create(QStringLiteral("&Fem."));
    cmdSalvar.create(QStringLiteral("Salvar(F2)"));
    cmdTransferir.create(QStringLiteral("Transferir"));
    cmdTransferir->setToolTipText(QStringLiteral("Juntar uma Comanda com outra transferindo produtos e valores"));
    cmdSairF6.create(QStringLiteral("Sair(F6)"));
    auto *cliente = new QGridLayout(fraCliente);
    cliente->addWidget(lblCliente, 0, 0);
    cliente->addWidget(txtCliente, 0, 1, 1, 2);
    cliente->addWidget(OptSexo_0, 1, 1);
    cliente->addWidget(OptSexo_1, 1, 2);
    grade->addWidget(lblJuntar, 0, 0, 1, 3);
    grade->addWidget(lblValor, 1, 0, 1, 3);
    grade->addWidget(txtComandaFicha, 2, 0, 1, 3);
    grade->addWidget(fraCliente, 3, 0, 1, 3);
    grade->addWidget(cmdSalvar, 4, 0);
    grade->addWidget(cmdTransferir, 4, 1);
    grade->addWidget(cmdSairF6, 4, 2);
    txtComandaFicha->onKeyPress(this, &FrmNumeroComanda::txtComandaFicha_KeyPress);
    cmdSalvar->onClick(this, &FrmNumeroComanda::cmdSalvar_Click);
    cmdSairF6->onClick(this, &FrmNumeroComanda::cmdSairF6_Click);
}

void FrmNumeroComanda::Form_Load()
{
    ComandaFicha.clear();
    NomeCliente.clear();
    lblJuntar->setControlVisible(JuntarComanda == "S");
    JuntarComanda = "N";
    cmdTransferir->setControlVisible(SomenteComandaVazia != "S");
}

void FrmNumeroComanda::Form_KeyDown(int &KeyCode, int Shift)
{
    if (Shift != 0)
        return;
    if (KeyCode == forms::vbKeyReturn && ActiveControl() == txtComandaFicha.get()) {
        KeyCode = 0;
        Aceita();
    } else if (KeyCode == forms::vbKeyF1 + 1) {
        KeyCode = 0;
        cmdSalvar_Click();
    } else if (KeyCode == forms::vbKeyF1 + 5 || KeyCode == forms::vbKeyEscape) {
        KeyCode = 0;
        cmdSairF6_Click();
    }
}

void FrmNumeroComanda::txtComandaFicha_KeyPress(int &KeyAscii)
{
    if (KeyAscii >= 32 && (KeyAscii < '0' || KeyAscii > '9'))
        KeyAscii = 0;
}

bool FrmNumeroComanda::aceitaCartao()
{
    const QString numero = txtComandaFicha->Text().trimmed();
    if (numero.isEmpty())
        return false;
    for (const QChar c : numero)
        if (!c.isDigit())
            return false;
    if (CriaComandaBalcao == "N") {
        data::Recordset rs(gConexao, "Select idComanda From Comanda Where ComandaFicha = " + numero);
        if (rs.EOF_()) {
            forms::MsgBox(QStringLiteral("Comanda não cadastrada, verificar com o administrador"), forms::vbInformation);
            txtComandaFicha->setText(QString());
            return false;
        }
    }
    ComandaFicha = numero;
    NomeCliente = txtCliente->Text().trimmed();
    forms::Default<FrmVendaTerminal>().SairTelaTerminal.clear();
    return true;
}

void FrmNumeroComanda::Aceita()
{
    if (aceitaCartao())
        Unload();
}

void FrmNumeroComanda::cmdSalvar_Click()
{
    if (!aceitaCartao())
        return;
    if (OptSexo_0->Value())
        forms::Default<FrmVendaTerminal>().TipoSexoProduto = "M";
    else if (OptSexo_1->Value())
        forms::Default<FrmVendaTerminal>().TipoSexoProduto = "F";
    Unload();
}

void FrmNumeroComanda::cmdSairF6_Click()
{
    if (CriaComandaBalcao == "N" || AberturaHomemMulher == "S" || SomenteComandaVazia == "S")
        vb::End();
    auto &tela = forms::Default<FrmVendaTerminal>();
    tela.DigitacaoSequencialComanda = false;
    // Only read the screen's daily number when the screen is up: touching
    // its controls would load it.
    const bool comPedido = tela.isLoaded() && !tela.txtComandaDia->Caption().isEmpty();
    tela.SairTelaTerminal = comPedido ? "V" : "R";
    ComandaFicha.clear();
    Unload();
}

// Item entry of the sales screen: the handlers of the line being entered and
// the sale and detail grids.
#include "main/terminal/FrmVendaTerminal.h"

namespace {

constexpr qint64 kCorGrade = 0xFFFFB9;    // RGB(185, 255, 255)
constexpr qint64 kCorDetalhe = 0xFFEC00;  // RGB(0, 236, 255)

void limpa(forms::Spread *grade, qint64 cor)
{
    grade->setCol(-1);
    grade->setRow(-1);
    grade->setBackColor(cor);
    grade->setAction(forms::Spread::ActionClearText);
}

} // namespace

void FrmVendaTerminal::criaControlesItens() {}

void FrmVendaTerminal::LimpaGrid() { limpa(GridVenda, kCorGrade); }

void FrmVendaTerminal::LimpaGridGosto() { limpa(GridGosto, kCorDetalhe); }

void FrmVendaTerminal::LimpaCamposItem()
{
    setTamanhoProduto(QString());
    txtPreco4->setText(QString());
    txtTamanhoProduto->setText(QString());
    RetirandoMesa = false;
    for (forms::TextBox *t : {txtidUnidade.get(), txtUnidade.get(), txtProcura4.get(), txtSequencia.get(),
                              txtidItemComanda.get(), txtMeia.get()})
        t->setText(QString());
    lblVlNormal->setCaption(QStringLiteral("0"));
    lblVlNormal->setControlVisible(false);
    txtDataLigCli->setText(QString());
    txtgarantiaAte->setText(QString());
    chkEntregouCli->setValue(0);
    txtDataEntregaCli->setText(QString());
    txtDiagnostico->setText(QString());
    chkPes->setValue(0);
    chkFeitoTecnico->setValue(0);
    txtIdServico->setText(QString());
    cmdVendedor->setTag(QString());
    cmdContato->setTag(QString());
    fraServico->setControlVisible(false);
    txtQuantidadeAnte->setText(QStringLiteral("0"));
    txtExtornada->setText(QString());
    MetrAltura = 0;
    MetrLargura = 0;
}

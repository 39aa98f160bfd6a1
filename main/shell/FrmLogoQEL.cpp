/*
 * Lays out six shortcut buttons and a logo in a child window of the main window and passes each
 * click on. createControls makes the buttons and ties them to their handlers; Form_Load then hides
 * those that the user's rights deny, judged by FrmMDI's menu items, so the main window must have
 * built its menus first. The handlers open a lookup themselves or call an entry method of the
 * shared FrmMDI.
 */
#include "main/shell/FrmLogoQEL.h"

#include "common/LmError.h"
#include "main/access/LmAcesso.h"
#include "main/customers/FrmCadCliente.h"
#include "main/lookup/Consultas.h"
#include "main/shell/Ampulheta.h"
#include "main/shell/FrmMDI.h"

#include <QGridLayout>

FrmLogoQEL::FrmLogoQEL() { setMDIChild(true); }

void FrmLogoQEL::createControls()
{
    setCaption(QStringLiteral("QEL"));
    auto *grade = new QGridLayout(this);
    cmdcadclientes.create(QStringLiteral("Cadastro de Clientes"));
    cmdMontarProduto.create(QStringLiteral("Montar Produtos para Venda"));
    cmdmesaResta.create(QStringLiteral("Cadastrar Mesas"));
    cmdComandaCodBarra.create(QStringLiteral("Comanda ou Código de Barra"));
    cmdDiskPizza.create(QStringLiteral("Delivery Vendas por Telefone"));
    cmdMesa.create(QStringLiteral("Abrir Mesa"));
    imgLogo.create();
    const std::vector<forms::CommandButton *> botoes = {cmdcadclientes,     cmdMontarProduto, cmdmesaResta,
                                                        cmdComandaCodBarra, cmdDiskPizza,     cmdMesa};
    // The index gives the cell: button 4, cmdDiskPizza, goes to row 4 / 3 = 1 and column 4 % 3 =
    // 1. Six buttons fill rows 0 and 1; a seventh would land in row 2, where the logo spans the
    // three columns.
    for (int i = 0; i < int(botoes.size()); ++i) {
        grade->addWidget(botoes[i], i / 3, i % 3);
    }
    grade->addWidget(imgLogo, 2, 0, 1, 3);

    cmdcadclientes->onClick(this, &FrmLogoQEL::cmdcadclientes_Click);
    cmdMontarProduto->onClick(this, &FrmLogoQEL::cmdMontarProduto_Click);
    cmdmesaResta->onClick(this, &FrmLogoQEL::cmdmesaResta_Click);
    cmdComandaCodBarra->onClick(this, &FrmLogoQEL::cmdComandaCodBarra_Click);
    cmdDiskPizza->onClick(this, &FrmLogoQEL::cmdDiskPizza_Click);
    cmdMesa->onClick(this, &FrmLogoQEL::cmdMesa_Click);
}

void FrmLogoQEL::Form_Load() { AjustaBotoes(); }

void FrmLogoQEL::AjustaBotoes()
{
    auto &mdi = forms::Default<FrmMDI>();
    // Each button with its menu item and the menu holding it. The three ways
    // into selling open the sales screen as the toolbar's "Vendas" does, the
    // item "Venda por Terminal e Receber Vendas Caixa".
    LmAcesso::EscondeBotoesNegados({{mdi.mnuCadCliente, cmdcadclientes},
                                    {mdi.mnuMesa, cmdmesaResta},
                                    {mdi.mnuEstFormacaoProd, cmdMontarProduto},
                                    {mdi.mnuCadastro, cmdcadclientes},
                                    {mdi.mnuCadastro, cmdmesaResta},
                                    {mdi.mnuEstoque, cmdMontarProduto},
                                    {mdi.mnuVenTermCaixa, cmdComandaCodBarra},
                                    {mdi.mnuVenTermCaixa, cmdDiskPizza},
                                    {mdi.mnuVenTermCaixa, cmdMesa},
                                    {mdi.mnuVendas, cmdComandaCodBarra},
                                    {mdi.mnuVendas, cmdDiskPizza},
                                    {mdi.mnuVendas, cmdMesa}});
}

void FrmLogoQEL::cmdcadclientes_Click()
{
    // Lives until the handler returns, so it is released after the lookup call, also when an
    // exception leaves.
    Ampulheta ampulheta;
    // Set on the shared default form before the lookup opens, so a value left by another way in
    // does not carry over.
    forms::Default<FrmCadCliente>().Convenio = "N";
    MostraConsulta(gConsCliente);
}

void FrmLogoQEL::cmdMontarProduto_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmMDI>().montaProdutos();
}

void FrmLogoQEL::cmdmesaResta_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsMesa);
}

void FrmLogoQEL::cmdComandaCodBarra_Click() { forms::Default<FrmMDI>().entradaComanda(QString()); }

void FrmLogoQEL::cmdDiskPizza_Click()
{
    // An error while opening the sales screen ends here in a message and does not travel on into
    // the event handling.
    try {
        forms::Default<FrmMDI>().entradaDelivery();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, "Erro clicando em disk Pizza");
    }
}

void FrmLogoQEL::cmdMesa_Click() { forms::Default<FrmMDI>().entradaMesa(); }

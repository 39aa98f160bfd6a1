#include "main/admin/FrmSobre.h"

#include "common/Globals.h"
#include "platform/vb/App.h"

#include <QVBoxLayout>

void FrmSobre::createControls()
{
    setCaption(QStringLiteral("Sobre"));
    auto *layout = new QVBoxLayout(this);
    imgLogo.create();
    lblProduto.create(vb::App::Title() + " - Sistema de Vendas QEL");
    lblEmpresa.create(QStringLiteral("Licenciado para: "));
    layout->addWidget(imgLogo);
    layout->addWidget(lblProduto);
    layout->addWidget(lblEmpresa);
    imgLogo->onClick(this, &FrmSobre::imgLogo_Click);
    lblEmpresa->onClick(this, &FrmSobre::lblEmpresa_Click);
}

void FrmSobre::Form_Load()
{
    lblEmpresa->setCaption(lblEmpresa->Caption() + gNomeEstabelecimento);
}

void FrmSobre::imgLogo_Click() { Unload(); }

void FrmSobre::lblEmpresa_Click() { Unload(); }

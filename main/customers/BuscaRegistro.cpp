#include "main/customers/BuscaRegistro.h"

#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "platform/forms/MsgBox.h"

#include <QBoxLayout>

void criaBusca(forms::Form *janela, forms::Ref<forms::TextBox> &procura, forms::Ref<forms::CommandButton> &botao,
               forms::Ref<forms::TextBox> &codigo, forms::Ref<forms::TextBox> &nome)
{
    auto *linha = new QHBoxLayout;
    linha->addWidget(procura.create());
    linha->addWidget(botao.create(QStringLiteral("?")));
    linha->addWidget(codigo.create());
    linha->addWidget(nome.create());
    if (auto *caixa = qobject_cast<QBoxLayout *>(janela->layout()))
        caixa->addLayout(linha);
}

void procuraEm(FrmConsulta1 *consulta, forms::TextBox *codigo, forms::TextBox *nome, forms::TextBox *procura)
{
    if (!consulta) {
        forms::MsgBox(AvisoConsultaPendente(), forms::vbInformation);
        return;
    }
    QString texto = procura->Text();
    consulta->Procura({codigo, nome}, texto);
}

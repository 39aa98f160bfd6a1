/*
 * Connects a search box to a catalogue lookup and keeps the code, name and search text in step.
 * The Change handlers call one another through setText, so a value set in one box runs on into the
 * next. The controls are captured as plain pointers and must outlive the handlers.
 */
#include "main/customers/BuscaRegistro.h"

#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QStyle>

void procuraEm(FrmConsulta1 *consulta, const std::vector<forms::Control *> &alvos, forms::TextBox *procura)
{
    if (!consulta) {
        forms::MsgBox(AvisoConsultaPendente(), forms::vbInformation);
        return;
    }
    QString texto = procura->Text();
    consulta->Procura(alvos, texto);
}

void procuraEm(FrmConsulta1 *consulta, forms::TextBox *codigo, forms::TextBox *nome, forms::TextBox *procura)
{
    procuraEm(consulta, std::vector<forms::Control *>{codigo, nome}, procura);
}

void ligaBusca(forms::TextBox *codigo, forms::TextBox *nome, forms::TextBox *procura, std::function<void()> codigoVazio)
{
    codigo->onChange([codigo, nome, codigoVazio] {
        if (!codigo->Text().isEmpty())
            return;
        nome->setText(QString());
        if (codigoVazio)
            codigoVazio();
    });
    nome->onChange([nome, procura] { procura->setText(nome->Text()); });
    // This comparison ends the chain when a lookup fills the name: the copy in the search box
    // equals it, so the code just found is kept.
    procura->onChange([codigo, nome, procura] {
        if (procura->Text().trimmed() == nome->Text().trimmed())
            return;
        codigo->setText(QString());
        nome->setText(QString());
    });
}

forms::CommandButton *botaoBusca(forms::Ref<forms::CommandButton> &botao)
{
    forms::CommandButton *b = botao.create();
    b->setPicture(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16));
    return b;
}

// The boxes of BORVANTE's forms, over every form the program's own lists
// give: a registry's "Novo" starts every box as the form first opened.
#include "screens/MainScreens.h"

#include "main/lookup/FormCadastro.h"
#include "main/lookup/FrmConsulta1.h"
#include "platform/forms/Controls.h"

#include <QApplication>
#include <map>
#include <set>

namespace forms = platform::forms;
using CaixasDoBorvante = screens::ProgramaBorvante;

namespace {

// Answers quietly, and "Sim" to closing a form with typed boxes not saved:
// "Novo" over a typed form is to start it again.
class FechaSemGravar : public screens::QuietBoxes {
public:
    int message(const forms::BoxRecord &box) override
    {
        if (box.buttons == forms::vbYesNo && box.text.contains(QStringLiteral("sem gravar")))
            return forms::vbYes;
        return QuietBoxes::message(box);
    }
};

// What every box, list, mark and choice of the form holds, by its name and
// index, as a person reads them.
std::map<QString, QString> leitura(forms::Form &form)
{
    std::map<QString, QString> valores;
    for (forms::Control *c : form.Controls()) {
        const QString nome = c->Name() + "[" + QString::number(c->Index()) + "]";
        if (auto *t = dynamic_cast<forms::TextBox *>(c))
            valores[nome] = t->Text();
        else if (auto *m = dynamic_cast<forms::MaskEdBox *>(c))
            valores[nome] = m->Text();
        else if (auto *l = dynamic_cast<forms::ComboBox *>(c))
            valores[nome] = QString::number(l->ListIndex()) + " " + l->Text();
        else if (auto *o = dynamic_cast<forms::OptionButton *>(c))
            valores[nome] = o->Value() ? "1" : "0";
        else if (auto *k = dynamic_cast<forms::CheckBox *>(c))
            valores[nome] = QString::number(k->Value());
        else if (auto *k3 = dynamic_cast<forms::CheckBox3D *>(c))
            valores[nome] = k3->Value() ? "1" : "0";
    }
    return valores;
}

// Changes every box a person can reach: a text typed, another item of a
// list, a mark toggled, another choice.
void mudaTudo(forms::Form &form)
{
    for (forms::Control *c : form.Controls()) {
        if (!c->Enabled() || !c->Visible())
            continue;
        if (auto *t = dynamic_cast<forms::TextBox *>(c)) {
            if (!t->Locked())
                t->setText(t->Text() + "7");
        } else if (auto *l = dynamic_cast<forms::ComboBox *>(c)) {
            if (l->ListCount() > 0)
                l->setListIndex((l->ListIndex() + 1) % l->ListCount());
        } else if (auto *o = dynamic_cast<forms::OptionButton *>(c)) {
            if (!o->Value())
                o->setValue(true);
        } else if (auto *k = dynamic_cast<forms::CheckBox *>(c)) {
            k->setValue(k->Value() == 1 ? 0 : 1);
        } else if (auto *k3 = dynamic_cast<forms::CheckBox3D *>(c)) {
            k3->setValue(!k3->Value());
        }
    }
}

} // namespace

// Every registry form a lookup of the program opens (the lookups' own
// catalogue), opened for a new row, every box changed, then "Novo" of its
// lookup: every box, list, mark and choice as the form first opened.
TEST_F(CaixasDoBorvante, EveryRegistrysNovoStartsEveryBoxAsTheFormFirstOpened)
{
    const FechaSemGravar respostas;
    platform::vb::setEndHandler([] { throw std::runtime_error("the program ended"); });
    std::set<FormCadastro *> vistos;
    QStringList falhas;
    for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas()) {
        FrmConsulta1 *consulta = *i.global;
        FormCadastro *cadastro = consulta ? consulta->FrmCadastro() : nullptr;
        if (!cadastro || !vistos.insert(cadastro).second)
            continue;
        forms::Form &form = *cadastro->Janela();
        const QString nome = forms::classNameOf(&form);
        try {
            cadastro->Novo();
            if (!form.isLoaded()) {
                falhas << nome + ": did not open";
                continue;
            }
            const std::map<QString, QString> aberto = leitura(form);
            mudaTudo(form);
            if (leitura(form) == aberto) {
                falhas << nome + ": nothing to change";
                continue;
            }
            cadastro->Novo();
            EXPECT_EQ(cadastro->Tipo(), "N") << nome.toStdString();
            const std::map<QString, QString> depois = leitura(form);
            for (const auto &[caixa, valor] : aberto) {
                const auto d = depois.find(caixa);
                const QString agora = d == depois.end() ? QStringLiteral("(none)") : d->second;
                if (agora != valor)
                    falhas << nome + "." + caixa + ": \"" + agora + "\", opened \"" + valor + "\"";
            }
            form.Unload();
        } catch (const std::exception &e) {
            falhas << nome + ": " + QString::fromUtf8(e.what());
        }
    }
    EXPECT_GE(vistos.size(), 15u);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
    platform::vb::setEndHandler({});
}

// The boxes of BORVANTE's forms, over every form the program's own lists
// give: a registry's "Novo" starts every box as the form first opened; an
// amount box shows what will be stored and refuses what is no number of it.
#include "screens/MainScreens.h"

#include "common/CaixaValor.h"
#include "common/LmMisc.h"
#include "main/lookup/FormCadastro.h"
#include "main/lookup/FrmConsulta1.h"
#include "platform/forms/Controls.h"

#include "common/LmDAO.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"

#include <QApplication>
#include <map>
#include <set>

namespace forms = platform::forms;
using platform::vb::Decimal;
using CaixasDoBorvante = screens::ProgramaBorvante;

namespace {

// Answers quietly, and "Sim" to closing a form with typed boxes not saved:
// "Novo" over a typed form is to start it again.
class FechaSemGravar : public screens::QuietBoxes {
public:
    int message(const forms::BoxRecord &box) override
    {
        textos << box.text;
        if (box.buttons == forms::vbYesNo && box.text.contains(QStringLiteral("sem gravar")))
            return forms::vbYes;
        return QuietBoxes::message(box);
    }
    mutable QStringList textos;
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

namespace {

// The decimals each numeric column of the delivered database keeps, read
// from the engine's catalogue: table -> column -> decimals.
std::map<QString, std::map<QString, int>> casasDasColunas()
{
    std::map<QString, std::map<QString, int>> casas;
    const platform::data::Recordset rs(
        gConexao, "Select Trim(RF.RDB$RELATION_NAME), Trim(RF.RDB$FIELD_NAME), -F.RDB$FIELD_SCALE"
                  " From RDB$RELATION_FIELDS RF Join RDB$FIELDS F On F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                  " Where Coalesce(RF.RDB$SYSTEM_FLAG, 0) = 0 And F.RDB$FIELD_TYPE In (7, 8, 16, 27)");
    for (const auto &linha : rs.rows())
        casas[linha.at(0).text()][linha.at(1).text()] = int(linha.at(2).toLong());
    return casas;
}

// The amount column a box's Tag binds it to: "TABLE.COLUMN" of its A
// section, in the table of its B section or else its form's, in a form that
// writes its boxes by their Tags; "" for none.
QString colunaDaCaixa(forms::Form &form, forms::Control *c, const std::map<QString, std::map<QString, int>> &casas)
{
    QString a, b;
    try {
        a = LmMisc::LeTag("A", c->object());
        b = LmMisc::LeTag("B", c->object());
    } catch (const std::exception &) {
        return QString();
    }
    static const QStringList numeros = {"MO", "SM", "IN", "SI", "TI", "FL", "RE"};
    // A form that names no table writes nothing by its Tags.
    if (!numeros.contains(a.left(2)) || LmDAO::TabelaDoForm(&form).isEmpty())
        return QString();
    const QString tabela = (b.isEmpty() ? LmDAO::TabelaDoForm(&form) : b).trimmed().toUpper();
    const QString coluna = a.mid(6).trimmed().toUpper();
    const auto t = casas.find(tabela);
    if (t == casas.end() || !t->second.count(coluna) || !Grandezas::daColuna(tabela, coluna))
        return QString();
    return tabela + "." + coluna;
}

// The amount boxes of the forms that write their amounts themselves, bound
// by their forms, each with its refusal of "abc" as the screen labels the box:
// in the form's own words where it tells them so, else naming the text typed.
struct CaixaDoForm {
    QString coluna; // TABLE.COLUMN the form writes the box to
    QString recusa;
};
const std::map<QString, CaixaDoForm> &caixasDosForms()
{
    static const QString ate = QStringLiteral(" deve ser um número de 0,00 até 9.999.999.999,99. Nada foi gravado.");
    static const std::map<QString, CaixaDoForm> caixas = {
        {"FrmCadMovCaixa.txtValor",
         {"MOVIMENTOCAIXA.VALOR",
          "Valor inválido: o Valor deve ser um número maior que 0 e até 9.999.999.999,99. Nada foi gravado."}},
        {"FrmLiberaValorcomanda.txtValorLiberarAte",
         {"COMANDA.VALORLIBERARATE", "Novo Valor de Liberação inválido: o Novo Valor de Liberação "
                                     "deve ser um número de 0,00 até 9.999.999,99. Nada foi gravado."}},
        {"FrmContasPagRec.txtValorTotal", {"CONTA.VALORTOTAL", "O campo Valor Total" + ate}},
        {"FrmContasPagRec.txtValorParcela", {"CONTADET.VALORPARCELA", "O VALOR DA PARCELA" + ate}},
        {"FrmContasPagRec.txtValorJuros", {"CONTADET.VALORJUROS", "O campo Vl.Juros" + ate}},
        {"FrmContasPagRec.txtValorDesc", {"CONTADET.VALORDESC", "O campo Vl.Desconto" + ate}},
        {"FrmContasPagRec.txtValorPago", {"CONTADET.VALORPAGO", "O campo Vl.Pago" + ate}},
        {"FrmParametros2.txtPorcGarcom",
         {"CLIDONO.PORCGARCOM", "\"abc\" não serve. O campo Porcentagem Garçom deve ser um número de "
                                "0,00 até 100,00. Nada foi gravado."}},
        {"FrmParametros2.txtLiberarVenda",
         {"CLIDONO2.VALORLIBERARATE", "\"abc\" não serve. O campo Venda Liberada Até o Valor de R$ deve ser "
                                      "um número de 0,00 até 9.999.999,99. Nada foi gravado."}},
    };
    return caixas;
}

} // namespace

// Every screen of the program (the list the layout test opens), every box of
// it: a box whose Tag binds it to an amount column is an amount box of that
// column's domain; every amount box, bound by its Tag or by its form, once
// left shows what will be stored, "1,005" as the column keeps it (its
// decimals from the engine's catalogue, half up), and refuses letters in
// words naming the text, which stays in the box: never 0,00.
TEST_F(CaixasDoBorvante, EveryAmountBoxShowsWhatIsStoredAndRefusesWhatIsNoNumber)
{
    const FechaSemGravar respostas;
    platform::vb::setEndHandler([] { throw std::runtime_error("the program ended"); });
    const auto casas = casasDasColunas();
    const Decimal digitado = Decimal::fromUnits(1005, 3);
    QStringList falhas;
    std::set<QString> vistas, deFormsVistas;
    for (const screens::Screen &tela : screens::telasDoBorvante()) {
        try {
            tela.open();
        } catch (const std::exception &) {
        }
        for (QWidget *w : QApplication::allWidgets()) {
            auto *form = qobject_cast<forms::Form *>(w);
            if (!form || !form->isLoaded())
                continue;
            for (forms::Control *c : form->Controls()) {
                auto *caixa = dynamic_cast<forms::TextControl *>(c);
                const QString nome = forms::classNameOf(form) + "." + c->Name() +
                                     (c->Index() < 0 ? QString() : "(" + QString::number(c->Index()) + ")");
                if (!caixa || dynamic_cast<forms::ComboBox *>(c) || !vistas.insert(nome).second)
                    continue;
                const auto doForm = caixasDosForms().find(nome);
                const QString coluna =
                    doForm == caixasDosForms().end() ? colunaDaCaixa(*form, c, casas) : doForm->second.coluna;
                const std::optional<Grandezas::Dominio> dominio = CaixaValor::DominioDe(c);
                if (!dominio) {
                    if (!coluna.isEmpty() || doForm != caixasDosForms().end())
                        falhas << nome + ": bound to " + (coluna.isEmpty() ? QStringLiteral("its form") : coluna) +
                                      ", no amount box";
                    continue;
                }
                if (doForm != caixasDosForms().end())
                    deFormsVistas.insert(nome);
                int guardadas = dominio->casas();
                if (!coluna.isEmpty()) {
                    const auto t = casas.find(coluna.section('.', 0, 0));
                    if (t == casas.end() || !t->second.count(coluna.section('.', 1))) {
                        falhas << nome + ": no column " + coluna;
                        continue;
                    }
                    guardadas = t->second.at(coluna.section('.', 1));
                }
                if (!dominio->contem(digitado.rounded(dominio->casas())))
                    continue;
                const QString antes = caixa->Text();
                try {
                    caixa->setText(QStringLiteral("1,005"));
                    const bool recusou = c->raiseValidate();
                    // Shown: the typed value rounded half up to the decimals
                    // it shows, which the column keeps as shown.
                    const QString mostrado = caixa->Text();
                    const int mostradas = int(mostrado.section(',', 1).size());
                    Decimal lido;
                    if (recusou || !platform::vb::parseRegionalNumber(mostrado, lido) ||
                        !(lido == digitado.rounded(mostradas)) || mostradas > guardadas)
                        falhas << nome + ": \"1,005\" left shows \"" + mostrado + "\", stored as " +
                                      lido.rounded(guardadas).withScale(guardadas).toString() +
                                      (coluna.isEmpty() ? QString() : " in " + coluna);
                    // "0,005": the cent the box shows is the one the save reads.
                    caixa->setText(QStringLiteral("0,005"));
                    const std::optional<Decimal> lidoAoGravar =
                        c->raiseValidate() ? std::nullopt : CaixaValor::Valor(c);
                    if (guardadas == 2 && dominio->contem(Decimal::fromUnits(1, 2)) &&
                        (caixa->Text().section(',', 1) != "01" || !lidoAoGravar ||
                         !(*lidoAoGravar == Decimal::fromUnits(1, 2))))
                        falhas << nome + ": \"0,005\" left shows \"" + caixa->Text() + "\", the save reads " +
                                      (lidoAoGravar ? lidoAoGravar->toString() : QStringLiteral("nothing"));
                    const qsizetype ditos = respostas.textos.size();
                    caixa->setText(QStringLiteral("abc"));
                    const bool recusado = c->raiseValidate();
                    const QString dito = respostas.textos.size() == ditos + 1 ? respostas.textos.back() : QString();
                    const bool nasPalavras = doForm == caixasDosForms().end() ? dito.contains(QStringLiteral("\"abc\""))
                                                                              : dito == doForm->second.recusa;
                    if (!recusado || caixa->Text() != "abc" || !nasPalavras)
                        falhas << nome + ": \"abc\" not refused in words, the box shows \"" + caixa->Text() +
                                      "\", said \"" + dito + "\"";
                } catch (const std::exception &e) {
                    falhas << nome + ": " + QString::fromUtf8(e.what());
                }
                caixa->setText(antes);
            }
        }
    }
    EXPECT_GE(vistas.size(), 200u);
    for (const auto &[caixa, palavras] : caixasDosForms())
        if (!deFormsVistas.count(caixa))
            falhas << caixa + ": not seen on any screen";
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
    platform::vb::setEndHandler({});
}

#include "common/CaixaValor.h"

#include "common/LmDAO.h"
#include "common/LmMisc.h"
#include "platform/forms/Form.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Format.h"

#include <functional>
#include <map>

namespace forms = platform::forms;
using platform::vb::Decimal;

namespace {

struct Ligacao {
    // The domain as the save reads the box at this moment (a form may name
    // the box as its label says now).
    std::function<Grandezas::Dominio()> dominio;
    bool pelaTag;
    // The form tells the refusal in its own words (its domain's message).
    bool palavrasDoForm = false;
};

std::map<const QObject *, Ligacao> &ligadas()
{
    static std::map<const QObject *, Ligacao> mapa;
    return mapa;
}

// A box that shows a number as typed: a text box, or a masked box without a mask.
forms::TextControl *caixaDeNumero(forms::Control *c)
{
    if (auto *t = dynamic_cast<forms::TextBox *>(c))
        return t;
    if (auto *m = dynamic_cast<forms::MaskEdBox *>(c); m && m->Mask().isEmpty())
        return m;
    return nullptr;
}

QString regra(forms::Control *caixa)
{
    const auto l = ligadas().find(caixa->object());
    if (l == ligadas().end())
        return QString();
    forms::TextControl *texto = caixaDeNumero(caixa);
    const QString digitado = texto->Text();
    if (digitado.trimmed().isEmpty())
        return QString();
    const std::optional<Decimal> v = l->second.dominio().le(digitado);
    if (!v)
        return CaixaValor::Recusa(caixa, digitado);
    const QString mostrado = CaixaValor::Texto(caixa, *v);
    if (mostrado != digitado)
        texto->setText(mostrado);
    return QString();
}

void liga(forms::Control *caixa, std::function<Grandezas::Dominio()> dominio, bool pelaTag, bool palavrasDoForm = false)
{
    if (!caixaDeNumero(caixa))
        return;
    const QObject *objeto = caixa->object();
    if (!ligadas().count(objeto))
        QObject::connect(objeto, &QObject::destroyed, [objeto] { ligadas().erase(objeto); });
    ligadas().insert_or_assign(objeto, Ligacao{std::move(dominio), pelaTag, palavrasDoForm});
    caixa->setLeaveRule([caixa] { return regra(caixa); });
}

} // namespace

namespace CaixaValor {

void Liga(forms::Control *caixa, const Grandezas::Dominio &dominio)
{
    liga(caixa, [dominio] { return dominio; }, false);
}

void LigaComoOForm(forms::Control *caixa, std::function<Grandezas::Dominio()> dominio)
{
    liga(caixa, std::move(dominio), false, true);
}

std::optional<Grandezas::Dominio> DominioDe(forms::Control *caixa)
{
    const auto l = ligadas().find(caixa->object());
    if (l == ligadas().end())
        return std::nullopt;
    return l->second.dominio();
}

std::optional<Decimal> Valor(forms::Control *caixa)
{
    const auto l = ligadas().find(caixa->object());
    if (l == ligadas().end())
        return std::nullopt;
    return l->second.dominio().le(caixaDeNumero(caixa)->Text());
}

QString Texto(forms::Control *caixa, const Decimal &valor)
{
    const auto l = ligadas().find(caixa->object());
    const int casas = l == ligadas().end() ? valor.scale() : l->second.dominio().casas();
    // The box's own format, its decimals those the column keeps.
    QString mascara = LmMisc::LeTag("C", caixa->object()).mid(5);
    if (!mascara.contains('0') && !mascara.contains('#'))
        mascara = QStringLiteral("###0.00");
    const qsizetype ponto = mascara.indexOf('.');
    mascara = (ponto < 0 ? mascara : mascara.left(ponto)) + (casas > 0 ? "." + QString(casas, '0') : QString());
    return platform::vb::formatNumber(valor.withScale(casas), mascara);
}

QString Recusa(forms::Control *caixa, const QString &texto)
{
    const auto l = ligadas().find(caixa->object());
    if (l == ligadas().end())
        return QString();
    const Grandezas::Dominio dominio = l->second.dominio();
    if (dominio.le(texto))
        return QString();
    if (l->second.palavrasDoForm)
        return dominio.mensagem();
    return "\"" + texto.trimmed() + "\" não serve. " + dominio.mensagem();
}

} // namespace CaixaValor

namespace {

// The amount column a box's Tag names (its A section, in the table of its B
// section or else of its form's), as its domain naming the box as labelled.
std::optional<Grandezas::Dominio> dominioDaTag(forms::Form &form, forms::Control *controle)
{
    QString a, grupo;
    try {
        a = LmMisc::LeTag("A", controle->object());
        grupo = LmMisc::LeTag("B", controle->object());
    } catch (const std::exception &) {
        // A Tag left open binds nothing: the save reports it where it reads it.
        return std::nullopt;
    }
    const QString tipo = a.left(2);
    const bool numero = tipo == "MO" || tipo == "SM" || tipo == "IN" || tipo == "SI" || tipo == "TI" ||
                        tipo == "FL" || tipo == "RE";
    const QString coluna = a.mid(6).trimmed();
    const QString tabela = grupo.trimmed().isEmpty() ? LmDAO::TabelaDoForm(&form) : grupo.trimmed();
    if (!numero || tabela.isEmpty() || coluna.isEmpty())
        return std::nullopt;
    return Grandezas::daColuna(tabela, coluna, LmDAO::NomeDoCampo(controle, coluna));
}

} // namespace

namespace CaixaValor {

void LigaColunas(forms::Form &form)
{
    for (forms::Control *c : form.Controls())
        if (caixaDeNumero(c))
            if (const std::optional<Grandezas::Dominio> dominio = dominioDaTag(form, c))
                liga(c, [d = *dominio] { return d; }, false);
}

void LigaPelaTag(forms::Form &form, forms::Control *controle)
{
    if (!controle) {
        for (forms::Control *c : form.Controls())
            LigaPelaTag(form, c);
        return;
    }
    // Only a form that writes its boxes by their Tags (it names its table)
    // binds them so; another form's Tags only format what it computes.
    if (!caixaDeNumero(controle) || LmDAO::TabelaDoForm(&form).isEmpty())
        return;
    const std::optional<Grandezas::Dominio> dominio = dominioDaTag(form, controle);
    const auto l = ligadas().find(controle->object());
    if (dominio) {
        if (l == ligadas().end() || l->second.pelaTag)
            liga(controle, [d = *dominio] { return d; }, true);
    } else if (l != ligadas().end() && l->second.pelaTag) {
        ligadas().erase(l);
        controle->setLeaveRule({});
    }
}

} // namespace CaixaValor

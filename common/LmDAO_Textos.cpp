// The texts a column cannot hold: refused before any statement is built,
// in words naming the field, never left to the engine.
#include "common/CaractereBanco.h"
#include "common/Grandezas.h"
#include "common/LmDAO.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Convert.h"

#include <QGridLayout>
#include <QLabel>

using namespace platform;

namespace {

// The layout of parent that holds w, directly or in a layout nested in it,
// with the cell of parent's grid it stands in.
bool celulaDe(QLayout *layout, QWidget *w, QGridLayout *&grade, int &linha, int &coluna)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        const bool aqui = item->widget() == w;
        QGridLayout *interna = nullptr;
        int l = -1, c = -1;
        const bool dentro = !aqui && item->layout() && celulaDe(item->layout(), w, interna, l, c);
        if (!aqui && !dentro)
            continue;
        if (dentro && interna) {
            grade = interna;
            linha = l;
            coluna = c;
            return true;
        }
        if (auto *g = qobject_cast<QGridLayout *>(layout)) {
            int linhas = 0, colunas = 0;
            g->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
            grade = g;
        }
        return true;
    }
    return false;
}

QString textoDoRotulo(const QLabel *rotulo)
{
    QString t = rotulo->text();
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    while (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

// The label a box stands beside: the one that names it as its buddy, or the
// nearest one to its left on its row of the grid.
QString rotuloDe(QWidget *w)
{
    QWidget *pai = w->parentWidget();
    if (!pai)
        return QString();
    for (const QLabel *rotulo : pai->findChildren<QLabel *>())
        if (rotulo->buddy() == w && !textoDoRotulo(rotulo).isEmpty())
            return textoDoRotulo(rotulo);
    // A box in a row of boxes of its own (a plain container) stands where
    // its container stands.
    QWidget *alvo = w;
    for (QWidget *p = pai; p; alvo = p, p = p->parentWidget()) {
        QGridLayout *grade = nullptr;
        int linha = -1, coluna = -1;
        if (!p->layout() || !celulaDe(p->layout(), alvo, grade, linha, coluna) || !grade)
            continue;
        for (int c = coluna - 1; c >= 0; --c) {
            QLayoutItem *item = grade->itemAtPosition(linha, c);
            if (const auto *rotulo = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
                rotulo && !textoDoRotulo(rotulo).isEmpty())
                return textoDoRotulo(rotulo);
        }
        return QString();
    }
    return QString();
}

bool numeroNaColuna(const QString &tipo)
{
    static const QStringList numeros = {"MO", "SM", "IN", "SI", "TI", "FL", "RE"};
    return numeros.contains(tipo);
}

bool textoNaColuna(const QString &tipo)
{
    return tipo == "CH" || tipo == "VC" || tipo == "CM";
}

forms::TextControl *caixaDeTexto(forms::Control *controle)
{
    return controle ? forms::textControlOf(controle->object()) : nullptr;
}

QString textoDe(forms::Control *controle)
{
    if (auto *combo = dynamic_cast<forms::ComboBox *>(controle))
        return combo->Text();
    if (auto *caixa = caixaDeTexto(controle))
        return caixa->Text();
    return QString();
}

} // namespace

namespace LmDAO {

QString NomeDoCampo(forms::Control *controle, const QString &coluna)
{
    if (controle) {
        const QString d = LmMisc::LeTag("D", controle->object());
        const QString rotulo = (controle->kind() == forms::ControlKind::ComboBox ? d.mid(3) : d.mid(2)).trimmed();
        if (!rotulo.isEmpty())
            return rotulo;
        if (auto *w = qobject_cast<QWidget *>(controle->object()))
            if (const QString junto = rotuloDe(w); !junto.isEmpty())
                return "O campo " + junto;
    }
    return "O campo " + coluna.trimmed().toUpper();
}

QString RecusaTexto(const QString &campo, const QString &texto, const QString &tabela, const QString &coluna,
                    const QString &tipo, qsizetype *inicio, qsizetype *tamanho)
{
    const auto marca = [&](qsizetype i, qsizetype n) {
        if (inicio)
            *inicio = i;
        if (tamanho)
            *tamanho = n;
    };
    marca(-1, 0);
    if (texto.isEmpty())
        return QString();
    if (numeroNaColuna(tipo)) {
        bool numero = true;
        try {
            vb::CDbl(vb::Variant(texto));
        } catch (const std::exception &) {
            numero = false;
        }
        // A number of the stock or its money keeps its column's range too.
        const std::optional<Grandezas::Dominio> dominio = Grandezas::daColuna(tabela, coluna, campo);
        if (numero && (!dominio || dominio->le(texto)))
            return QString();
        marca(0, texto.size());
        if (dominio)
            return dominio->mensagem();
        return campo + QStringLiteral(" aceita somente números.");
    }
    if (!textoNaColuna(tipo))
        return QString();
    // Without the database's catalogue (another kind of database) only what
    // no column holds is refused.
    const std::optional<ColunaCatalogo> descrita = DescreveColuna(tabela, coluna);
    const QString conjunto = descrita ? CaractereBanco::conjuntoDaColuna(tabela, coluna) : QString();
    if (const qsizetype posicao = CaractereBanco::recusado(texto, conjunto); posicao >= 0) {
        marca(posicao, CaractereBanco::caractere(texto, posicao).size());
        return CaractereBanco::textoRecusa(campo, texto, posicao, QStringLiteral("para salvar"));
    }
    const int maximo = descrita ? descrita->texto : 0;
    const qsizetype caracteres = texto.toUcs4().size();
    if (maximo > 0 && caracteres > maximo) {
        marca(maximo, texto.size() - maximo);
        return campo + " tem " + QString::number(caracteres) + " caracteres, e o banco de dados guarda no máximo " +
               QString::number(maximo) + QStringLiteral(". Encurte-o para salvar.");
    }
    return QString();
}

void MostraRecusa(forms::Control *controle, const QString &mensagem, qsizetype inicio, qsizetype tamanho)
{
    if (controle && controle->Enabled() && controle->Visible()) {
        try {
            controle->SetFocus();
        } catch (const std::exception &) {
            // A form not shown yet: the box alone tells it.
        }
        if (auto *caixa = caixaDeTexto(controle); caixa && inicio >= 0) {
            caixa->setSelStart(int(inicio));
            caixa->setSelLength(int(tamanho));
        }
    }
    forms::MsgBox(mensagem, forms::vbExclamation + forms::vbOKOnly);
}

bool RecusaCampo(forms::Control *controle, const QString &tabela, const QString &coluna, const QString &tipo)
{
    // An amount box: what it shows is what is written, or its own refusal.
    if (const QString propria = controle ? controle->checkLeaveRule() : QString(); !propria.isEmpty()) {
        MostraRecusa(controle, propria, 0, textoDe(controle).size());
        return true;
    }
    const QString escrito = textoDe(controle);
    // Written trimmed, as the literal routine writes it.
    const QString texto = escrito.trimmed();
    qsizetype antes = 0;
    while (antes < escrito.size() && escrito.at(antes).isSpace())
        ++antes;
    qsizetype inicio = -1, tamanho = 0;
    const QString mensagem = RecusaTexto(NomeDoCampo(controle, coluna), texto, tabela, coluna, tipo, &inicio, &tamanho);
    if (mensagem.isEmpty())
        return false;
    MostraRecusa(controle, mensagem, inicio < 0 ? -1 : antes + inicio, tamanho);
    return true;
}

} // namespace LmDAO

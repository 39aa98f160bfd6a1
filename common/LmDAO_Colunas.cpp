// The column lengths of the database and the maximum they give the text boxes
// bound to them.
#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmMisc.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/TextBox.h"

#include <QHash>

using namespace platform;

namespace {

// What the catalogue said, for the database it was read from.
struct Catalogo {
    QString conexao;
    QHash<QString, QHash<QString, int>> tabelas; // table -> column -> text length (0: not text)
};

Catalogo &catalogo()
{
    static Catalogo c;
    if (c.conexao != gConexao.ConnectionString()) {
        c = Catalogo();
        c.conexao = gConexao.ConnectionString();
    }
    return c;
}

// Every column of a table; empty when there is no such table.
const QHash<QString, int> &colunasDe(const QString &tabela)
{
    Catalogo &c = catalogo();
    const QString nome = tabela.trimmed().toUpper();
    auto it = c.tabelas.find(nome);
    if (it != c.tabelas.end())
        return it.value();
    QHash<QString, int> colunas;
    const data::Recordset rs(gConexao,
                             QStringLiteral("Select Trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH"
                                            " From RDB$RELATION_FIELDS RF"
                                            " Join RDB$FIELDS F On F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                                            " Where RF.RDB$RELATION_NAME = ?"),
                             {nome});
    for (const auto &linha : rs.rows()) {
        const qint64 tipo = linha.at(1).toLong();
        // 14 CHAR, 37 VARCHAR.
        const bool texto = (tipo == 14 || tipo == 37) && !linha.at(2).isNull();
        colunas.insert(linha.at(0).text(), texto ? int(linha.at(2).toLong()) : 0);
    }
    return c.tabelas.insert(nome, colunas).value();
}

// The table a control's B section names, "" when it names none (a group).
QString tabelaDoGrupo(forms::Control *controle)
{
    const QString b = LmMisc::LeTag("B", controle->object()).trimmed();
    return !b.isEmpty() && !colunasDe(b).isEmpty() ? b : QString();
}

// A box written as typed (a text box, or a masked box without a mask) bound to a text column.
bool caixaDeTexto(forms::Control *controle, const QString &a)
{
    const QString tipo = a.left(2);
    if (tipo != "CH" && tipo != "VC")
        return false;
    if (controle->kind() == forms::ControlKind::TextBox)
        return true;
    auto *mascara = dynamic_cast<forms::MaskEdBox *>(controle);
    return mascara && mascara->Mask().isEmpty();
}

int maximoDe(forms::Control *controle)
{
    if (auto *caixa = dynamic_cast<forms::TextBox *>(controle))
        return caixa->MaxLength();
    if (auto *caixa = dynamic_cast<forms::MultiLineTextBox *>(controle))
        return caixa->MaxLength();
    if (auto *caixa = dynamic_cast<forms::MaskEdBox *>(controle))
        return caixa->MaxLength();
    return 0;
}

void defineMaximo(forms::Control *controle, int tamanho)
{
    if (auto *caixa = dynamic_cast<forms::TextBox *>(controle))
        caixa->setMaxLength(tamanho);
    else if (auto *caixa = dynamic_cast<forms::MultiLineTextBox *>(controle))
        caixa->setMaxLength(tamanho);
    else if (auto *caixa = dynamic_cast<forms::MaskEdBox *>(controle))
        caixa->setMaxLength(tamanho);
}

// The form's own: the table its plain writer writes; the box's maximum
// before a column's was applied.
constexpr const char *kTabelaDoForm = "qelTabelaGravada";
constexpr const char *kMaximoProprio = "qelMaximoProprio";

// The shortest column the box's value can go to: the B section's table
// (the writer by table) and the form's table (the plain writer writes every
// bound control there, whatever its B section); 0 when neither holds it as text.
int tamanhoDaCaixa(forms::Form *form, forms::Control *controle, const QString &coluna)
{
    QStringList tabelas{tabelaDoGrupo(controle), form->property(kTabelaDoForm).toString()};
    int menor = 0;
    for (const QString &tabela : tabelas) {
        if (tabela.isEmpty())
            continue;
        const int tamanho = LmDAO::TamanhoColuna(tabela, coluna);
        if (tamanho > 0 && (menor == 0 || tamanho < menor))
            menor = tamanho;
    }
    return menor;
}

void limita(forms::Form *form, forms::Control *controle)
{
    QObject *objeto = controle->object();
    const QString a = LmMisc::LeTag("A", objeto);
    const bool texto = !a.isEmpty() && caixaDeTexto(controle, a);
    const QVariant guardado = objeto->property(kMaximoProprio);
    // A box that never had a column's maximum has nothing to give back.
    if (!texto && !guardado.isValid())
        return;
    const int proprio = guardado.isValid() ? guardado.toInt() : maximoDe(controle);
    int tamanho = texto ? tamanhoDaCaixa(form, controle, a.mid(6)) : 0;
    if (proprio > 0 && (tamanho == 0 || proprio < tamanho))
        tamanho = proprio;
    objeto->setProperty(kMaximoProprio, proprio);
    if (maximoDe(controle) != tamanho)
        defineMaximo(controle, tamanho);
}

} // namespace

namespace LmDAO {

int TamanhoColuna(const QString &tabela, const QString &coluna)
{
    return colunasDe(tabela).value(coluna.trimmed().toUpper());
}

void DefineTabelaDoForm(forms::Form *form, const QString &tabela)
{
    form->setProperty(kTabelaDoForm, tabela);
}

void LimitaCampos(forms::Form *form, forms::Control *controle)
{
    if (!gConexao.isOpen() || gTipoBanco != "FIRE" || gConexao.driverName() != "FIREBIRD")
        return;
    // A box whose column could not be read keeps the limits it has: the
    // database refuses a text it cannot hold all the same, and a window
    // must open whatever the catalogue answered.
    try {
        if (controle) {
            limita(form, controle);
            return;
        }
        for (forms::Control *c : form->Controls())
            if (c->kind() == forms::ControlKind::TextBox || c->kind() == forms::ControlKind::MaskEdBox)
                limita(form, c);
    } catch (const std::exception &) {
    }
}

} // namespace LmDAO

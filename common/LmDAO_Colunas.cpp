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
#include "platform/vb/Decimal.h"
#include "platform/vb/Format.h"

#include <QHash>
#include <optional>

using namespace platform;

namespace {

using Coluna = LmDAO::ColunaCatalogo;

struct Catalogo {
    QString conexao;
    QHash<QString, QHash<QString, Coluna>> tabelas; // table -> column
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
const QHash<QString, Coluna> &colunasDe(const QString &tabela)
{
    Catalogo &c = catalogo();
    const QString nome = tabela.trimmed().toUpper();
    auto it = c.tabelas.find(nome);
    if (it != c.tabelas.end())
        return it.value();
    QHash<QString, Coluna> colunas;
    const data::Recordset rs(gConexao,
                             QStringLiteral("Select Trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH,"
                                            " Coalesce(F.RDB$FIELD_PRECISION, 0), Coalesce(F.RDB$FIELD_SCALE, 0)"
                                            " From RDB$RELATION_FIELDS RF"
                                            " Join RDB$FIELDS F On F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                                            " Where RF.RDB$RELATION_NAME = ?"),
                             {nome});
    for (const auto &linha : rs.rows()) {
        Coluna coluna;
        coluna.tipo = int(linha.at(1).toLong());
        // 14 CHAR, 37 VARCHAR.
        if ((coluna.tipo == 14 || coluna.tipo == 37) && !linha.at(2).isNull())
            coluna.texto = int(linha.at(2).toLong());
        coluna.precisao = int(linha.at(3).toLong());
        coluna.escala = -int(linha.at(4).toLong());
        colunas.insert(linha.at(0).text(), coluna);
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

// deColuna: the column's length, a maximum of what is typed only (a text
// pasted longer is kept whole, and the writers refuse it naming the field).
void defineMaximo(forms::Control *controle, int tamanho, bool deColuna)
{
    if (auto *caixa = dynamic_cast<forms::TextBox *>(controle)) {
        if (deColuna && tamanho > 0)
            caixa->setTypedMaxLength(tamanho);
        else
            caixa->setMaxLength(tamanho);
    } else if (auto *caixa = dynamic_cast<forms::MultiLineTextBox *>(controle))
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
    const int coluna = texto ? tamanhoDaCaixa(form, controle, a.mid(6)) : 0;
    int tamanho = coluna;
    if (proprio > 0 && (tamanho == 0 || proprio < tamanho))
        tamanho = proprio;
    objeto->setProperty(kMaximoProprio, proprio);
    // The column's length, where it is what limits the box, limits what is
    // typed only: the writers refuse in words what the column cannot hold.
    // The box's own maximum cuts as its design says.
    const bool daColuna = coluna > 0 && tamanho == coluna && (proprio == 0 || coluna < proprio);
    const auto *caixa = dynamic_cast<forms::TextBox *>(controle);
    if (maximoDe(controle) != tamanho || (caixa && caixa->typedMaxLengthOnly() != daColuna))
        defineMaximo(controle, tamanho, daColuna);
}

bool bancoLegivel()
{
    return gConexao.isOpen() && gTipoBanco == "FIRE" && gConexao.driverName() == "FIREBIRD";
}

// The column a box is bound to (its A section's), in the table of its B
// section or its form's; none without a database to read.
std::optional<Coluna> colunaDaCaixa(forms::Form *form, forms::Control *controle, const QString &a)
{
    if (a.size() <= 6 || !bancoLegivel())
        return std::nullopt;
    const QString nome = a.mid(6).trimmed().toUpper();
    try {
        for (const QString &tabela : {LmMisc::LeTag("B", controle->object()), form->property(kTabelaDoForm).toString()}) {
            if (tabela.trimmed().isEmpty())
                continue;
            const QHash<QString, Coluna> &colunas = colunasDe(tabela);
            if (const auto c = colunas.find(nome); c != colunas.end())
                return c.value();
        }
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

// Nines in every digit place of a mask, its separators as the box shows them.
QString noveNaMascara(const QString &mascara)
{
    QString valor;
    for (const QChar ch : mascara)
        valor += ch == '#' || ch == '0' || ch == '@' ? QChar('9') : ch == ',' ? QChar('.') : ch == '.' ? QChar(',') : ch;
    return valor;
}

// The widest value a box bound by its Tag shows, "" when its kind has none:
// a date; a number's column at its largest, written with the box's mask
// (LmDAO::MaiorValor), negative when the box takes a sign (NU, IN) or, with
// no kind of its own, when its column may hold one; a formatted code's mask;
// a text at its length, at most 20 characters (a longer one, a name, scrolls
// in its box).
QString maiorValor(forms::Form *form, forms::Control *controle)
{
    QObject *objeto = controle->object();
    const QString a = LmMisc::LeTag("A", objeto);
    const QString c = LmMisc::LeTag("C", objeto);
    const QString tipo = c.left(2).toUpper();
    const QString mascara = c.mid(5);
    const int tamanho = c.mid(2, 3).toInt();
    const std::optional<Coluna> coluna = colunaDaCaixa(form, controle, a);
    if (tipo == "DT" || tipo == "SD" || (tipo.isEmpty() && (a.left(2).toUpper() == "DT" || (coluna && coluna->deData()))))
        return mascara.size() == 8 ? QStringLiteral("99/99/99") : QStringLiteral("99/99/9999");
    const bool numero = tipo == "NU" || tipo == "N+" || tipo == "N-" || tipo == "IN" || tipo == "I+" || tipo == "I-";
    if (numero || (tipo.isEmpty() && coluna && coluna->numerica())) {
        // A mask of zeros alone (I+0040000) gives a width, not a format.
        const bool formato = mascara.contains('#') || mascara.contains('.') || mascara.contains(',');
        const bool sinal = tipo == "NU" || tipo == "IN";
        if (coluna && coluna->numerica())
            return LmDAO::MaiorValor(*coluna, mascara,
                                     !numero ? LmDAO::Sinal::DaColuna
                                     : sinal ? LmDAO::Sinal::Com
                                             : LmDAO::Sinal::Sem);
        return (sinal ? QStringLiteral("-") : QString()) + (formato ? noveNaMascara(mascara) : QString(tamanho, '9'));
    }
    // A document's mask is written as it shows: its points and dashes stay.
    if (tipo == "CM") {
        QString valor = mascara;
        valor.replace('@', '9').replace('#', '9').replace('0', '9');
        return valor;
    }
    // Of a text, as much as a box shows before it scrolls: a code whole, at
    // the smaller of the box's limit and its Tag's length.
    int maximo = maximoDe(controle);
    if (tamanho > 0 && (maximo <= 0 || tamanho < maximo))
        maximo = tamanho;
    if (maximo > 0 && ((coluna && coluna->texto > 0) || tipo == "CH" || tipo == "VC"))
        return QString(std::min(maximo, 20), '9');
    return QString();
}

// A box whose Tag gives no kind keeps the widest value its form gave it,
// and so does one whose Tag cannot be read (a section left open): the
// window opens, and the Tag's fault is told where the Tag is read for the
// box's value (the writers, the keystroke filter).
void dimensiona(forms::Form *form, forms::Control *controle)
{
    auto *texto = dynamic_cast<forms::TextBox *>(controle);
    auto *mascarada = dynamic_cast<forms::MaskEdBox *>(controle);
    if (!texto && !(mascarada && mascarada->Mask().isEmpty()))
        return;
    QString valor;
    try {
        valor = maiorValor(form, controle);
    } catch (const std::exception &) {
        return;
    }
    if (valor.isEmpty())
        return;
    if (texto)
        texto->setWidestValue(valor);
    else
        mascarada->setWidestValue(valor);
}

} // namespace

namespace LmDAO {

std::optional<ColunaCatalogo> DescreveColuna(const QString &tabela, const QString &coluna)
{
    if (!bancoLegivel())
        return std::nullopt;
    const QHash<QString, Coluna> &colunas = colunasDe(tabela);
    const auto c = colunas.find(coluna.trimmed().toUpper());
    return c == colunas.end() ? std::nullopt : std::optional<ColunaCatalogo>(c.value());
}

vb::Decimal MaiorNumero(const ColunaCatalogo &coluna, const QString &mascara)
{
    const int digitos = coluna.precisao > 0 ? coluna.precisao : coluna.tipo == 7 ? 5 : coluna.tipo == 8 ? 10 : 18;
    const int ponto = int(mascara.indexOf('.'));
    const bool formato = mascara.contains('#') || mascara.contains('.') || mascara.contains(',');
    const int decimais = !formato ? coluna.escala : ponto < 0 ? 0 : int(mascara.size()) - ponto - 1;
    qint64 unidades = 0;
    for (int i = 0; i < std::min(digitos - coluna.escala + decimais, 18); ++i)
        unidades = unidades * 10 + 9;
    return vb::Decimal::fromUnits(unidades, decimais);
}

QString MaiorValor(const ColunaCatalogo &coluna, const QString &formato, Sinal sinal)
{
    if (coluna.deData()) {
        // The date whose text is longest in the format: digits all take
        // one width, the names of months and days do not.
        const QTime hora = coluna.tipo == 35 ? QTime(23, 59, 59) : QTime(0, 0);
        std::vector<QDate> dias{QDate(2026, 12, 30)};
        for (int mes = 1; mes <= 12; ++mes)
            dias.emplace_back(2026, mes, 28);
        for (int dia = 21; dia <= 27; ++dia)
            dias.emplace_back(2026, 12, dia);
        QString maior;
        for (const QDate &dia : dias) {
            const vb::Variant valor = coluna.tipo == 35 ? vb::Variant(QDateTime(dia, hora)) : vb::Variant(dia);
            const QString texto = formato.isEmpty() ? valor.text() : vb::Format(valor, formato);
            if (texto.size() > maior.size())
                maior = texto;
        }
        return maior;
    }
    if (coluna.numerica()) {
        // A mask of zeros alone (I+0040000) gives a width, not a format.
        const bool mascara = formato.contains('#') || formato.contains('.') || formato.contains(',');
        vb::Decimal maior = MaiorNumero(coluna, mascara ? formato : QString());
        const bool decimais = coluna.escala > 0 || coluna.tipo == 10 || coluna.tipo == 27;
        if (sinal == Sinal::Com || (sinal == Sinal::DaColuna && decimais))
            maior = -maior;
        return vb::formatNumber(maior, mascara         ? formato
                                       : maior.scale() ? "0." + QString(maior.scale(), '0')
                                                       : QStringLiteral("0"));
    }
    if (coluna.texto > 0)
        return QString(std::min(coluna.texto, 20), '9');
    return QString();
}

int TamanhoColuna(const QString &tabela, const QString &coluna)
{
    return colunasDe(tabela).value(coluna.trimmed().toUpper()).texto;
}

void DefineTabelaDoForm(forms::Form *form, const QString &tabela)
{
    form->setProperty(kTabelaDoForm, tabela);
}

QString TabelaDoForm(forms::Form *form)
{
    return form->property(kTabelaDoForm).toString();
}

void LimitaCampos(forms::Form *form, forms::Control *controle)
{
    if (!gConexao.isOpen() || gTipoBanco != "FIRE" || gConexao.driverName() != "FIREBIRD")
        return;
    // A box whose column could not be read (or whose Tag cannot be) keeps
    // the limits it has: the database refuses a text it cannot hold all the
    // same, and a window must open whatever the catalogue answered. The
    // other boxes are limited all the same.
    const auto limitaSePuder = [form](forms::Control *c) {
        try {
            limita(form, c);
        } catch (const std::exception &) {
        }
    };
    if (controle) {
        limitaSePuder(controle);
        return;
    }
    for (forms::Control *c : form->Controls())
        if (c->kind() == forms::ControlKind::TextBox || c->kind() == forms::ControlKind::MaskEdBox)
            limitaSePuder(c);
}

} // namespace LmDAO

namespace LmDAO {

void DimensionaCampos(forms::Form *form, forms::Control *controle)
{
    if (controle) {
        dimensiona(form, controle);
        return;
    }
    for (forms::Control *c : form->Controls())
        dimensiona(form, c);
}

} // namespace LmDAO

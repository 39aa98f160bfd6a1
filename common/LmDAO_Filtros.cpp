// The typed texts of searches and filters: compared as text, whatever they
// hold, or refused in words naming the box, never left to the engine.
#include "common/CaractereBanco.h"
#include "common/LmDAO.h"
#include "common/LmFMT.h"

#include "platform/data/Sql.h"
#include "platform/vb/Convert.h"

#include <algorithm>

using namespace platform;

namespace {

// The longest text a filter compares: longer than any text column.
constexpr qsizetype kMaisLongo = 8000;

} // namespace

namespace LmDAO {

// Carries the range to mark beside the message, so that LmError::MostraErro can hand both to
// MostraRecusa, which selects the refused characters in the box.
FiltroRecusado::FiltroRecusado(forms::Control *caixa, const QString &mensagem, qsizetype inicio, qsizetype tamanho)
    : std::runtime_error(mensagem.toStdString()), caixa(caixa), mensagem(mensagem), inicio(inicio), tamanho(tamanho)
{
}

// Returns one condition holding a single ? and appends its value to valores. The placeholders are
// positional, so conditions must stand in the statement in the order of the calls. A refusal
// throws before valores is touched.
QString FiltroTexto(forms::Control *caixa, const QString &campo, const QString &tabela, const QString &coluna,
                    const QString &texto, Comparacao comparacao, QVariantList &valores)
{
    const QString conjunto = CaractereBanco::conjuntoDaColuna(tabela, coluna);
    if (const qsizetype posicao = CaractereBanco::recusado(texto, conjunto); posicao >= 0)
        throw FiltroRecusado(
            caixa,
            CaractereBanco::textoRecusa(NomeDoCampo(caixa, coluna), texto, posicao, QStringLiteral("para pesquisar")),
            posicao, CaractereBanco::caractere(texto, posicao).size());
    // Marks just the excess: a text of 8010 characters is selected from 8000 for 10, so deleting
    // the selection makes it fit.
    if (texto.size() > kMaisLongo)
        throw FiltroRecusado(caixa,
                             NomeDoCampo(caixa, coluna) + " tem " + QString::number(texto.size()) +
                                 " caracteres, e a pesquisa aceita no máximo " + QString::number(kMaisLongo) +
                                 QStringLiteral(". Encurte-o para pesquisar."),
                             kMaisLongo, texto.size() - kMaisLongo);
    QString valor = texto;
    QString operador = QStringLiteral(" = ");
    QString escape;
    if (comparacao == Comparacao::Desde) {
        operador = QStringLiteral(" >= ");
    } else if (comparacao == Comparacao::Ate) {
        operador = QStringLiteral(" <= ");
    } else if (comparacao != Comparacao::Igual) {
        // Escaped before the wildcards are added, so that a typed % is compared as a plain
        // character; the escape clause below must go with it. Contem turns abc into %abc%, the
        // remaining modes into abc%, a match at the start.
        valor = (comparacao == Comparacao::Contem ? QStringLiteral("%") : QString()) + data::escapeLike(texto) + "%";
        operador = QStringLiteral(" Like ");
        escape = data::likeEscapeClause();
    }
    valores << valor;
    // The value's own length: a bare placeholder would take the column's, and
    // a pattern one character short of the column would be refused.
    return campo + operador + "CAST(? AS VARCHAR(" + QString::number(std::max<qsizetype>(valor.size(), 1)) + "))" +
           escape;
}

QString FiltroNumero(forms::Control *caixa, const QString &texto)
{
    try {
        // Run for its exception alone; the literal returned comes from ConverteSQL.
        vb::CDbl(vb::Variant(texto));
    } catch (const std::exception &) {
        throw FiltroRecusado(caixa, NomeDoCampo(caixa, QString()) + QStringLiteral(" aceita somente números."), 0,
                             texto.size());
    }
    return LmFMT::ConverteSQL(vb::Variant(texto), QStringLiteral("FL"));
}

QVariant FiltroCodigo(forms::Control *caixa, const QString &texto)
{
    // Called to refuse what is no number; its literal is dropped. Whole numbers in plain digits
    // then stay exact 64-bit integers, and other numbers go through CDbl.
    FiltroNumero(caixa, texto);
    bool inteiro = false;
    const qlonglong n = texto.trimmed().toLongLong(&inteiro);
    return inteiro ? QVariant(n) : QVariant(vb::CDbl(vb::Variant(texto)));
}

QDateTime FiltroData(forms::Control *caixa, const QString &texto)
{
    if (!vb::IsDate(vb::Variant(texto)))
        throw FiltroRecusado(caixa, NomeDoCampo(caixa, QString()) + QStringLiteral(": data inválida."), 0,
                             texto.size());
    return vb::CDate(vb::Variant(texto));
}

} // namespace LmDAO

// FrmConsulta1: the query built from the search text, and the searches that run it.
#include "main/lookup/FrmConsulta1.h"

#include "common/LmError.h"
#include "main/lookup/FormCadastro.h"
#include "main/lookup/FrmConsulta1_Comum.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QRegularExpression>
#include <algorithm>

using namespace consulta1;

namespace {

QString semApelido(const QString &campo)
{
    static const QRegularExpression apelido("^(.*?)(?:\\s+|(?<=\\)))as\\s+[A-Za-z_][A-Za-z0-9_$]*\\s*$",
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = apelido.match(campo);
    return m.hasMatch() ? m.captured(1) : campo;
}

bool numericoPesquisa(const QString &texto) { return vb::IsNumeric(vb::Variant(texto)); }

} // namespace

// ---- the condition -------------------------------------------------------------------------

bool FrmConsulta1::colunaDeTexto(int k)
{
    if (m_tiposColunas.empty()) {
        QStringList itens;
        for (const Coluna &c : m_colunas)
            itens << c.sql + c.nom;
        for (bool texto : colunasDeTexto(itens.join(", "), m_sqlTabela))
            m_tiposColunas.push_back(texto ? 1 : 0);
    }
    return k >= 0 && k < int(m_tiposColunas.size()) && m_tiposColunas[size_t(k)] == 1;
}

void FrmConsulta1::comparaNumero(Condicao &c, const QString &campo, int k, const QString &valor)
{
    // A text column compared with a bare number would make the database turn
    // every stored value into a number: compare it as text.
    if (colunaDeTexto(k)) {
        comparaTexto(c, campo, " = ", valor);
        return;
    }
    c.texto += comparacaoNumero(campo, valor, c.valores);
    c.porIndice = true;
}

void FrmConsulta1::comparaTexto(Condicao &c, const QString &campo, const QString &operador, const QString &valor)
{
    c.texto += comparacaoTexto(campo, operador, valor, c.valores, &c.retirados);
    c.porIndice = true;
}

void FrmConsulta1::comparaPadrao(Condicao &c, const QString &campo, const QString &operador, const QString &texto,
                                 bool contem)
{
    // A name is found whatever its case and accents; no index of the column
    // serves that comparison, not even for the start of a name.
    const QString comparado = semCaixaNemAcento(campo, m_sqlTabela);
    c.texto += comparacaoPadrao(comparado, operador, texto, contem, c.valores, &c.retirados);
    c.porIndice = c.porIndice || (!contem && comparado == campo);
}

bool FrmConsulta1::colunaPorCabecalho(const QString &texto, int &achada) const
{
    const int p = int(texto.indexOf('=')) + 1;
    if (p == 0)
        return false;
    const QString maiusculo = texto.toUpper();
    for (int i = 0; i < Cols(); ++i) {
        const QString cabecalho = m_colunas[size_t(i)].cabSemAtalho;
        const QString prefixo = p == 1 ? cabecalho : cabecalho.left(p - 1);
        if (maiusculo.contains(prefixo.toUpper() + "=")) {
            achada = i;
            return true;
        }
    }
    return false;
}

FrmConsulta1::Condicao FrmConsulta1::montaCondicao(const QString &t, int a, const QString &w)
{
    // One comparison follows.
    Condicao c;
    c.texto = w;
    const auto campo = [&](int k) { return semApelido(NomCampo(k)); };
    const auto mascara = [&](int k, const QString &v) {
        return MasCampo(k).isEmpty() ? v : vb::Format(vb::Variant(v), MasCampo(k));
    };

    // "<header>=<value>" searches the column of that header.
    if (int i = 0; colunaPorCabecalho(t, i)) {
        const QString v = mascara(i, t.mid(t.indexOf('=') + 1));
        if (numericoPesquisa(v) && !TipCampo(a)) {
            if (NumCampo(i))
                comparaNumero(c, campo(i), i, v);
            else
                comparaTexto(c, campo(i), " = ", v);
        } else if (i == 0) {
            comparaPadrao(c, campo(1), "  like ", v, false);
        } else {
            comparaPadrao(c, campo(i), "  like ", v, true);
        }
        c.rotulo = CabecalhoSemAtalho(i) + "=" + v;
        return c;
    }

    if (a == 0) {
        if (NomCampo(0) == "T.Barra") {
            // Digits look up the bar code; a name typed into a bar-code search looks up the
            // description, in whatever case it was typed (the box keeps it as typed there).
            const bool nome = std::any_of(t.begin(), t.end(), [](QChar ch) { return ch.isLetter(); });
            if (nome)
                comparaPadrao(c, campo(PesqLike(0) ? 0 : 1), " like ", t, true);
            else if (!PesqLike(0))
                comparaTexto(c, campo(0), " =", t);
            else
                comparaPadrao(c, campo(0), " like ", t, true);
        } else if (numericoPesquisa(t) && !TipCampo(0)) {
            comparaNumero(c, campo(0), 0, t);
        } else {
            comparaPadrao(c, campo(1), " like ", t, true);
        }
        c.rotulo = CabecalhoSemAtalho(0) + "=" + t;
        return c;
    }

    if (!numericoPesquisa(t)) {
        if (!MasCampo(a).isEmpty())
            comparaTexto(c, campo(a), " = ", t);   // written bare in a masked column: refused unless it converts
        else
            comparaPadrao(c, campo(a), " like ", t, true);
        c.rotulo = CabecalhoSemAtalho(1) + "=" + t;
        return c;
    }
    const QString v = mascara(0, t);
    if (a == 1)
        comparaPadrao(c, campo(1), " like ", v, true);
    else if (NumCampo(a))
        comparaNumero(c, campo(a), a, v);
    else
        comparaPadrao(c, campo(a), " like ", v, true);
    c.rotulo = CabecalhoSemAtalho(0) + "=" + v;
    return c;
}

// ---- the query -----------------------------------------------------------------------------

void FrmConsulta1::AtualizaSnsDados() { abreConsulta(paginaL()); }

bool FrmConsulta1::abreConsulta(int primeiras)
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    m_conexaoCaiu = false;
    try {
        m_rs.fecha();
        m_caracteresRetirados = false;
        int a = 0;
        if (m_janelaCarregada == "S") {
            const int escolhida = cbCampo->ListIndex();
            a = escolhida >= 1 ? int(cbCampo->ItemData(escolhida)) : 0;
        } else if (numericoPesquisa(m_textoProcura)) {
            setTipCampo(0, false);
        } else {
            a = 1;
            setTipCampo(1, true);
        }
        if (listaTudo(m_textoProcura))
            m_textoProcura.clear();

        QStringList itens;
        for (const Coluna &c : m_colunas)
            itens << c.sql + c.nom;
        QString origem = " from " + m_sqlTabela + " ";
        QString w = "Where ";
        if (!m_sqlWhere.isEmpty()) {
            origem += " Where " + m_sqlWhere + " ";
            w = "And ";
        }
        QVariantList valores;
        bool porIndice = false;
        if (!m_textoProcura.isEmpty()) {
            const Condicao c = montaCondicao(m_textoProcura, a, w);
            porIndice = c.porIndice;
            origem += c.texto;
            valores = c.valores;
            m_textoProcura = c.rotulo;
            m_caracteresRetirados = c.retirados;
        }
        if (m_textoProcura.isEmpty())
            m_textoProcura = Todos;
        if (m_nome == DetalheProduto) {
            // The options start on "Ativo" at every load.
            if (m_janelaCarregada != "S" || optAtivo->Value())
                origem += " AND T.ativo = 'S' ";
            else if (optInativo->Value())
                origem += " AND T.ativo = 'N' ";
        }

        const QString ordem = m_ordemCampo.isEmpty() ? semApelido(NomCampo(m_colunaOrdem)) : m_ordemCampo;
        const QString textoOrdem =
            m_ordemCampo.isEmpty() ? ordem + " " + m_sufixoOrdem : " " + m_ordemCampo;
        if (!m_desempateConhecido || m_desempateDe != ordem) {
            // A distinct list cannot be ordered by what it does not select.
            const bool distinto = !m_colunas.empty() &&
                                  m_colunas.front().sql.trimmed().startsWith(QLatin1String("distinct"), Qt::CaseInsensitive);
            m_desempate = distinto ? QString() : desempateUnico(m_sqlTabela, m_sqlWhere, ordem).join('\n');
            m_planos = distinto ? PlanosOrdenados() : planosOrdenados(m_sqlTabela, m_sqlWhere, ordem);
            m_desempateDe = ordem;
            m_desempateConhecido = true;
        }
        const bool desc = m_ordemCampo.isEmpty() && m_sufixoOrdem.trimmed().compare("Desc", Qt::CaseInsensitive) == 0;
        QString desempate;
        if (!m_desempate.isEmpty())
            for (const QString &chave : m_desempate.split('\n'))
                desempate += ", " + chave + (desc ? " Desc" : "");

        // A search no index serves reads the page along the order's index and
        // counts reading the ordered table through: left to itself, the
        // optimiser may start from a small joined table and reach the large
        // one through an index of few distinct values, reading it all at
        // random before the sort.
        const bool planeja = !porIndice && !desc && !m_planos.pagina.isEmpty();
        m_rs.abre(itens.join(", "), origem, textoOrdem, desempate, valores, primeiras,
                  planeja ? m_planos.pagina : QString(), planeja ? m_planos.contagem : QString(), true);
        forms::Screen::setMousePointer(forms::vbDefault);
        return true;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), legenda() + "(AtualizaSNSDados)");
        m_conexaoCaiu = vb::errorNumber(e) == vb::err::ConnectionLost;
        m_rs.fecha();
        forms::Screen::setMousePointer(forms::vbDefault);
        return false;
    }
}

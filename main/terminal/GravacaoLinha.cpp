#include "main/terminal/GravacaoLinha.h"

#include "common/Grandezas.h"
#include "common/LmFMT.h"
#include "main/comanda/Comanda.h"
#include "main/comanda/DebitoPedido.h"
#include "main/products/PrecoEmbalagem.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Format.h"

#include <array>
#include <exception>
#include <optional>

using platform::data::Connection;
using platform::data::DbError;
using platform::data::Recordset;
namespace vb = platform::vb;
namespace engine = platform::data::engine;

namespace GravacaoLinha {

namespace {

std::function<void(const QString &)> &observador()
{
    static std::function<void(const QString &)> o;
    return o;
}

void executa(Connection &cn, const QString &sql)
{
    if (observador())
        observador()(sql);
    cn.Execute(sql);
}

Recordset abre(Connection &cn, const QString &sql, platform::data::Reading leitura = platform::data::Reading::Once)
{
    if (observador())
        observador()(sql);
    return Recordset(cn, sql, {}, leitura);
}

// An exact amount as an SQL number literal, as the literal routine writes numbers.
QString fl(const vb::Decimal &valor)
{
    return (valor.sign() < 0 ? QString() : QStringLiteral(" ")) + valor.toString();
}
QString fl(const QString &texto) { return LmFMT::ConverteSQL(texto, "FL"); }

// A failure that another terminal's write at the same moment explains: the write
// runs again.
bool concorrencia(const vb::Error &e)
{
    const auto *db = dynamic_cast<const DbError *>(&e);
    if (!db)
        return false;
    for (const qint32 codigo : {engine::update_conflict, engine::deadlock, engine::lock_conflict,
                                engine::unique_key_violation, engine::no_dup})
        if (db->hasEngineCode(codigo))
            return true;
    return false;
}

// The cause of a failure in the cashier's words: the engine's first line, or
// what a few engine codes mean at the counter.
QString causa(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const DbError *>(&e)) {
        if (db->hasEngineCode(engine::foreign_key))
            return QStringLiteral("o produto ou a Comanda foi excluído em outro terminal");
        if (db->hasEngineCode(engine::arith_except) || db->hasEngineCode(engine::convert_error))
            return QStringLiteral("a quantidade ou o valor passa do limite do cadastro");
    }
    QString texto = vb::errorDescription(e).section('\n', 0, 0).trimmed();
    while (texto.endsWith('.'))
        texto.chop(1);
    return texto.isEmpty() ? QStringLiteral("erro inesperado") : texto;
}

// Empty when the connection has told the loss already; its text otherwise.
std::optional<QString> conexaoPerdida(const std::exception &e)
{
    if (const auto *perdida = dynamic_cast<const platform::data::ConnectionLost *>(&e))
        return perdida->Reported ? QString() : perdida->Description;
    return std::nullopt;
}

// A row another terminal holds or changed: the failures above, and a row held
// past the whole wait.
bool emOutroTerminal(const vb::Error &e)
{
    const auto *db = dynamic_cast<const DbError *>(&e);
    return concorrencia(e) || (db && db->hasEngineCode(engine::lock_timeout));
}

// Between two slices of a wait the notice is waited on this long: it paints,
// and its Cancelar gives the wait up.
constexpr int kEsperaNoAvisoMs = 100;

// While the write lasts the connection waits for a held row in slices, and
// the cashier sees what it waits for from the end of the first one until the
// write ends.
class AvisoEspera {
public:
    AvisoEspera(Connection &cn, const Linha &l) : m_cn(cn), m_anterior(cn.waitObserver())
    {
        cn.setWaitObserver([this, produto = l.produto, comanda = l.comanda](const QString &sql, qint64) {
            const QString texto = TextoEspera(sql, produto, comanda);
            if (texto != m_texto) {
                platform::forms::showNotice(texto);
                m_texto = texto;
            }
            return platform::forms::waitOnNotice(kEsperaNoAvisoMs);
        });
    }
    ~AvisoEspera()
    {
        m_cn.setWaitObserver(m_anterior);
        // Keys typed during the wait go on to the screen after a line written;
        // after one not written (the item stays in the fields) they are dropped.
        if (!m_texto.isEmpty())
            platform::forms::closeNotice(std::uncaught_exceptions() > m_excecoes ? platform::forms::NoticeEnd::Failed
                                                                                 : platform::forms::NoticeEnd::Done);
    }
    AvisoEspera(const AvisoEspera &) = delete;
    AvisoEspera &operator=(const AvisoEspera &) = delete;

private:
    Connection &m_cn;
    Connection::WaitObserver m_anterior;
    QString m_texto; // shown
    const int m_excecoes = std::uncaught_exceptions();
};

qint64 maximo(Connection &cn, const QString &sql)
{
    Recordset rs = abre(cn, sql);
    return rs.EOF_() || rs.value(0).isNull() ? 0 : rs.value(0).toLong();
}

// What one line's insert gave.
struct Insercao {
    qint64 idItemComanda = 0;
    qint64 idSequencia = 0;
    qint64 idServico = 0;
};

// The line's row, its main line's adjustment and its service row; a detail
// line hangs on idLink at position idSequencia.
Insercao insere(Connection &cn, const Linha &l, const QString &idComanda, const QString &idLink,
                const QString &idSequencia)
{
    Insercao x;
    if (l.detalhe) {
        x.idSequencia = qint64(idSequencia.toDouble());
    } else {
        x.idSequencia = maximo(cn, "       Select max(idSequencia) as idSequencia1 from " + l.tabelaMovimento +
                                       " Where IdComanda  = " + fl(idComanda)) +
                        1;
    }

    const vb::Decimal custoTotal = l.custoBruto * l.quantidade.rounded(3);
    const vb::Decimal subTotal = SubTotal(l.valorUnitario, l.quantidadeDoPrincipal.value_or(l.quantidade));
    QString colunas = " ( IdComanda, "
                      "   idItemProduto, "
                      "   idSequencia, "
                      "   Quantidade, "
                      "   MetrLargura, "
                      "   MetrAltura, "
                      "   ValorUnitario, "
                      "   SubTotal, "
                      "   Meia,";
    QString valores = fl(idComanda) + "," + QString::number(qint64(l.idItemProduto.toDouble())) + "," +
                      QString::number(x.idSequencia) + "," + fl(l.quantidade.rounded(3)) + "," + fl(l.metrLargura) +
                      "," + fl(l.metrAltura) + "," + fl(l.valorUnitario.rounded(2)) + "," + fl(subTotal) + ",'N',";
    if (l.detalhe) {
        colunas += "   idLink,   idTipo,";
        valores += QString::number(qint64(idLink.toDouble())) + "," + fl(l.idTipo) + ",";
    }
    colunas += "   Normal,Extorno,   CustoBruto ,    CustoBrutoTotal,   Tamanho)";
    valores += "'" + l.normal + "','N'," + fl(l.custoBruto) + "," + fl(custoTotal) + "," +
               LmFMT::ConverteSQL(l.tamanho, "CH");
    // The key comes from the insert itself: the line table's trigger gives it.
    Recordset chave = abre(cn, "Insert Into " + l.tabelaMovimento + colunas + " Values (          " + valores +
                                   ") Returning idItemComanda");
    x.idItemComanda = chave.value(0).toLong();

    const QString pai = fl(idLink);
    switch (l.ajuste) {
    case AjustePai::Com:
    case AjustePai::Sem:
        executa(cn, " Update " + l.tabelaMovimento + " Set ValorUnitario =  " + fl(l.valorUnitarioPai.rounded(2)) +
                        "," + "     SubTotal      = " +
                        fl(SubTotal(l.valorUnitarioPai, l.quantidadeDoPrincipal.value_or(l.quantidade))) +
                        " Where idItemComanda = " + pai);
        break;
    case AjustePai::Meia:
        // Each detail line keeps its unit cost; its total cost follows the new quantity.
        executa(cn, " Update " + l.tabelaMovimento + " Set Quantidade =  " + fl(l.quantidadeMeia) + "," +
                        "     CUSTOBRUTOTOTAL = (CustoBruto *  " + fl(l.quantidadeMeia) + ")" +
                        " Where idLink = " + pai);
        break;
    case AjustePai::Nenhum:
        break;
    }

    if (l.servico.cria) {
        const qint64 a = maximo(cn, "Select Max(idServico) From Servico") + 1;
        const qint64 b = maximo(cn, "Select Max(idServico) From " + l.tabelaServico) + 1;
        x.idServico = a > b ? a : b;
        const Servico &s = l.servico;
        QString cols = "   Insert Into  " + l.tabelaServico + " (  idServico,     idItemComanda  ";
        QString vals = " )   Values (" + QString::number(x.idServico) + "," + QString::number(x.idItemComanda);
        auto texto = [&](const QString &coluna, const QString &valor) {
            cols += coluna;
            vals += "," + LmFMT::ConverteSQL(valor, "CH");
        };
        if (!s.diagnostico.trimmed().isEmpty())
            texto(" ,  Diagnostico", s.diagnostico.trimmed());
        if (!s.dataEntregaCli.trimmed().isEmpty())
            texto("   ,DataEntregaCli", s.dataEntregaCli);
        texto("  , EntregouCli", s.entregouCli ? "S" : "N");
        texto("   ,Pes", s.pes ? "S" : "N");
        if (!s.dataLigCli.trimmed().isEmpty())
            texto(" ,  DataLigCli", s.dataLigCli);
        texto("  , FeitoTecnico", s.feitoTecnico ? "S" : "N");
        if (!s.garantiaAte.trimmed().isEmpty())
            texto("  , garantiaAte ", s.garantiaAte);
        executa(cn, cols + vals + ")");
    }

    return x;
}

Resultado gravaUmaVez(Connection &cn, const Linha &l)
{
    Resultado r;
    r.idComanda = l.idComanda;
    if (l.criacao) {
        const Comanda::Criada criada = Comanda::cria(cn, *l.criacao, false, observador());
        r.idComanda = criada.idComanda;
        r.comandaDia = criada.comandaDia;
        if (l.aposCriarPedido)
            l.aposCriarPedido(criada);
    } else {
        // Holds the order row first, so that writers of one order take turns and
        // each total below counts every line committed before it.
        const DebitoPedido::Conferencia c = SeguraComandaAberta(cn, l.tabelaMovimento, r.idComanda, l.vista);
        if (l.aoSegurarPedido)
            l.aoSegurarPedido(c);
    }

    // A flavour of a pizza not stored yet: the pizza's line first, then the
    // flavour hangs on it.
    QString idLink = l.idLink;
    QString idSequencia = l.idSequencia;
    if (l.detalhe && l.principal) {
        Insercao p = insere(cn, *l.principal, r.idComanda, QString(), QString());
        r.idItemComandaPrincipal = p.idItemComanda;
        r.idSequenciaPrincipal = p.idSequencia;
        if (p.idServico > 0)
            r.idServico = p.idServico;
        idLink = QString::number(p.idItemComanda);
        idSequencia = QString::number(p.idSequencia);
        if (l.aposPrincipal)
            l.aposPrincipal(p.idItemComanda, p.idSequencia);
    }
    const Insercao feita = insere(cn, l, r.idComanda, idLink, idSequencia);
    // The price typed becomes the item's sale price only with its line.
    for (const Linha *p : {l.detalhe ? l.principal.get() : nullptr, &l})
        if (p && p->precoDoProduto)
            GravaPrecoProduto(cn, *p->precoDoProduto, l.comanda);
    r.idItemComanda = feita.idItemComanda;
    r.idSequencia = feita.idSequencia;
    if (feita.idServico > 0)
        r.idServico = feita.idServico;

    if (l.totalDoPedido) {
        l.totalDoPedido(r.idComanda);
    } else {
        // An order created here takes the fee its total counts; another keeps its own.
        executa(cn,
                Comanda::sqlTotalDaVenda(l.tabelaMovimento, r.idComanda, l.criacao ? fl(l.criacao->taxa) : QString()));
    }

    // The stock rows last, right before the commit: an item every register
    // sells is held by each write as briefly as can be.
    if (l.moveEstoque) {
        try {
            if (l.detalhe && l.principal)
                MovimentoEstoque::Movimenta(cn, l.principal->estoque, observador());
            if (l.detalhe)
                MovimentoEstoque::MovimentaDetalhe(cn, l.tabelaMovimento, idLink, QString::number(r.idItemComanda),
                                                   true, observador());
            else
                MovimentoEstoque::Movimenta(cn, l.estoque, observador());
        } catch (const ErroEstoque &) {
            throw;
        } catch (const vb::Error &e) {
            if (emOutroTerminal(e) || e.Number == vb::err::ConnectionLost)
                throw;
            throw ErroEstoque(e, causa(e));
        }
    }
    if (l.releitura)
        l.releitura(r.idComanda);
    if (l.antesDoCommit)
        l.antesDoCommit(r);
    if (observador())
        observador()(QStringLiteral("-- commit"));
    cn.CommitTrans();
    return r;
}

} // namespace

DebitoPedido::Conferencia SeguraComandaAberta(Connection &cn, const QString &tabelaMovimento, const QString &idComanda,
                                              const DebitoPedido::Estado *vista)
{
    const DebitoPedido::Conferencia c =
        DebitoPedido::Confere(cn, tabelaMovimento, idComanda, vista, QStringLiteral("ServAtualizado = 'N'"),
                              observador());
    // Held, the row says whether a register closed, cancelled or merged the
    // order meanwhile (a merged order's row is gone).
    if (!c.agora.existe)
        throw ComandaFechada(ComandaFechada::Como::Transferida);
    if (c.agora.cancelada)
        throw ComandaFechada(ComandaFechada::Como::Cancelada);
    if (c.agora.fechada)
        throw ComandaFechada(ComandaFechada::Como::Fechada);
    return c;
}

namespace {

QString textoFechada(ComandaFechada::Como como)
{
    switch (como) {
    case ComandaFechada::Como::Cancelada:
        return QStringLiteral("Comanda foi cancelada, não pode receber novos itens");
    case ComandaFechada::Como::Transferida:
        return QStringLiteral("Comanda foi transferida, não pode receber novos itens");
    case ComandaFechada::Como::Fechada:
        break;
    }
    return QStringLiteral("Comanda já está Fechada, não pode receber novos itens");
}

} // namespace

ComandaFechada::ComandaFechada(Como como)
    : Error(0, textoFechada(como)), Motivo(como), Cancelada(como == Como::Cancelada)
{
}

QString ComandaFechada::motivo() const
{
    switch (Motivo) {
    case Como::Cancelada:
        return QStringLiteral("cancelada");
    case Como::Transferida:
        return QStringLiteral("transferida");
    case Como::Fechada:
        break;
    }
    return QStringLiteral("fechada");
}

QString MensagemFalha(const std::exception &e, const QString &comanda)
{
    if (const auto perdida = conexaoPerdida(e))
        return *perdida;
    // A refusal of the order's command says what it refused, in its own words.
    if (const auto *recusa = dynamic_cast<const Comanda::Recusa *>(&e))
        return recusa->texto;
    if (const auto *fechada = dynamic_cast<const ComandaFechada *>(&e))
        return "O item não foi gravado: a Comanda " + comanda.trimmed() + " foi " + fechada->motivo() +
               " em outro terminal e não recebe novos itens.";
    const bool nova = comanda.trimmed().isEmpty();
    const QString naComanda = nova ? QStringLiteral(" e a Comanda não foi aberta") : " na Comanda " + comanda.trimmed();
    if (const auto *erro = dynamic_cast<const vb::Error *>(&e); erro && emOutroTerminal(*erro))
        return "O item não foi gravado" + naComanda + ": outro terminal estava gravando " +
               (nova ? QStringLiteral("o mesmo produto") : QStringLiteral("a mesma Comanda ou o mesmo produto")) +
               ". Lance o item novamente.";
    if (const auto *estoque = dynamic_cast<const ErroEstoque *>(&e))
        return "Erro ao Atualizar o Estoque: " + estoque->Causa + ". O item não foi gravado" + naComanda +
               "; confira a quantidade e o cadastro do produto.";
    return "Erro ao gravar a Comanda" + (nova ? QString() : " " + comanda.trimmed()) + ": " + causa(e) +
           ". O item não foi gravado" + (nova ? QStringLiteral(" e a Comanda não foi aberta") : QString()) +
           "; confira o item e lance-o novamente.";
}

QString MensagemFalhaEstoque(const std::exception &e, const QString &comanda)
{
    if (const auto perdida = conexaoPerdida(e))
        return *perdida;
    const QString naComanda = comanda.trimmed().isEmpty() ? QString() : " na Comanda " + comanda.trimmed();
    if (const auto *erro = dynamic_cast<const vb::Error *>(&e); erro && emOutroTerminal(*erro))
        return "Nada foi gravado" + naComanda +
               ": outro terminal estava gravando o estoque do mesmo produto. Faça a operação novamente.";
    return "Erro ao Atualizar o Estoque: " + causa(e) + ". Nada foi gravado" + naComanda +
           "; confira a quantidade e o cadastro do produto.";
}

QString TextoEspera(const QString &sql, const QString &produto, const QString &comanda)
{
    const QString item = produto.trimmed();
    const QString pedido = comanda.trimmed();
    // A new order on a table or a card waits for the register opening one there.
    if (sql.contains(QStringLiteral("TravaComanda"), Qt::CaseInsensitive))
        return QStringLiteral("Aguardando outro terminal que está abrindo uma Comanda na mesma Mesa ou Comanda...");
    if (!pedido.isEmpty() && !sql.contains(QStringLiteral("ProdutoEstoque"), Qt::CaseInsensitive))
        return "Aguardando outro terminal liberar a Comanda " + pedido +
               (item.isEmpty() ? QString() : " para gravar o produto " + item) + "...";
    return "Aguardando outro terminal liberar o estoque do produto " + item +
           (pedido.isEmpty() ? QString() : " (Comanda " + pedido + ")") + "...";
}

Resultado Grava(Connection &cn, const Linha &linha, int tentativas)
{
    // The quantity sold is one of its range, whatever box or dialog it came
    // from: one outside is refused before anything is begun. A detail line
    // takes its main line's (a "with" or "without" not charged takes none).
    for (const Linha *l : {linha.principal.get(), linha.detalhe ? nullptr : &linha})
        if (l && !Comanda::dominioQuantidade().le(l->quantidade))
            throw Comanda::Recusa(Comanda::dominioQuantidade().mensagem(Comanda::naComanda(linha.comanda)));
    // Each price and subtotal in its range, and the item's new sale price too,
    // whatever screen built them: nothing is begun for one outside.
    for (const Linha *l : {linha.detalhe ? linha.principal.get() : nullptr, &linha}) {
        if (!l)
            continue;
        const vb::Decimal vezes = l->quantidadeDoPrincipal.value_or(l->quantidade);
        ConfereValores(l->valorUnitario, SubTotal(l->valorUnitario, vezes), l->detalhe, linha.comanda);
        if (l->ajuste == AjustePai::Com || l->ajuste == AjustePai::Sem)
            ConfereValores(l->valorUnitarioPai, SubTotal(l->valorUnitarioPai, vezes), false, linha.comanda);
        if (l->precoDoProduto && !Comanda::dominioPreco().le(l->precoDoProduto->preco))
            throw Comanda::Recusa(Comanda::dominioPreco().mensagem(Comanda::naComanda(linha.comanda)));
    }
    const AvisoEspera aviso(cn, linha);
    const auto desfaz = [&cn] {
        if (cn.inTransaction()) {
            try {
                cn.RollbackTrans();
            } catch (const vb::Error &) {
                // The write's own error is the one to report.
            }
        }
    };
    for (int vez = 1;; ++vez) {
        try {
            cn.BeginTrans();
            Resultado r = gravaUmaVez(cn, linha);
            r.tentativas = vez;
            return r;
        } catch (const vb::Error &e) {
            desfaz();
            // A row held past the whole wait is not waited for again: the
            // cashier is told after one wait, not after one a try.
            const auto *db = dynamic_cast<const DbError *>(&e);
            if (vez >= tentativas || !concorrencia(e) || (db && db->hasEngineCode(engine::lock_timeout)))
                throw;
        } catch (...) {
            // A refusal of the order's command (its creation's fee) leaves nothing either.
            desfaz();
            throw;
        }
    }
}

vb::Decimal SubTotal(const vb::Decimal &preco, const vb::Decimal &quantidade)
{
    return (preco.rounded(2) * quantidade.rounded(3)).rounded(2);
}

void ConfereValores(const vb::Decimal &preco, const vb::Decimal &subTotal, bool detalhe, const QString &comanda)
{
    const Grandezas::Dominio f = detalhe ? Comanda::dominioPrecoDetalhe() : Comanda::dominioPreco();
    if (!f.le(preco))
        throw Comanda::Recusa(f.mensagem(Comanda::naComanda(comanda)));
    if (!Comanda::dominioSubTotal().le(subTotal))
        throw SubTotalRecusado(Comanda::dominioSubTotal().mensagem(Comanda::naComanda(comanda)));
}

namespace {

// What the price typed writes into one item: its size's price, and the
// item's retail price with its margins when that size is the item's first
// on sale (or the item sells at its own price). Grandezas::Recusa when an
// amount falls outside its column.
struct PrecoDoItem {
    vb::Decimal custo;
    std::array<vb::Decimal, 4> tamanhos;

    std::vector<Grandezas::Numero> numeros(const vb::Decimal &preco, int tamanho) const
    {
        std::vector<Grandezas::Numero> numeros;
        bool varejo = true;
        if (tamanho >= 1 && tamanho <= 4) {
            const QString coluna = "PRECO_" + QString::number(tamanho);
            numeros.emplace_back(coluna, preco, "O campo " + coluna);
            // The retail price is the first size on sale, as the registry keeps it.
            int primeiro = 0;
            for (int k = 1; k <= 4 && primeiro == 0; ++k)
                if ((k == tamanho ? preco : tamanhos[size_t(k - 1)]).sign() > 0)
                    primeiro = k;
            varejo = primeiro == tamanho;
        }
        if (varejo) {
            const vb::Decimal margem = preco - custo;
            numeros.emplace_back(QStringLiteral("VendaAtual"), preco, QStringLiteral("O campo Venda Atual"));
            numeros.emplace_back(QStringLiteral("MargemVenda"), margem, QStringLiteral("O campo Valor Margem Venda"));
            numeros.emplace_back(QStringLiteral("MargemVendaPorc"), PrecoEmbalagem::porcentagem(margem, custo),
                                 QStringLiteral("O campo % Margem Venda"));
        }
        return numeros;
    }
    bool aceita(const vb::Decimal &preco, int tamanho) const
    {
        try {
            Grandezas::atribuicoes(QStringLiteral("ProdutoEstoque"), numeros(preco, tamanho));
            return true;
        } catch (const Grandezas::Recusa &) {
            return false;
        }
    }
    // The most the item takes, to the cent (its margins grow with the
    // price); none when it takes no price at all.
    std::optional<vb::Decimal> maximo(int tamanho) const
    {
        if (!aceita(vb::Decimal(), tamanho))
            return std::nullopt;
        qint64 de = 0, ate = Comanda::dinheiroMaximo().withScale(2).units();
        while (de < ate) {
            const qint64 meio = de + (ate - de + 1) / 2;
            if (aceita(vb::Decimal::fromUnits(meio, 2), tamanho))
                de = meio;
            else
                ate = meio - 1;
        }
        return vb::Decimal::fromUnits(de, 2);
    }
};

vb::Decimal decimalDe(const vb::Variant &v)
{
    return v.isNull() ? vb::Decimal() : v.toDecimal();
}

} // namespace

void GravaPrecoProduto(Connection &cn, const PrecoProduto &p, const QString &comanda)
{
    const std::optional<vb::Decimal> preco = Comanda::dominioPreco().le(p.preco);
    if (!preco)
        throw Comanda::Recusa(Comanda::dominioPreco().mensagem(Comanda::naComanda(comanda)));
    // A size at 0,00 is no size on sale: a line given away does not take the
    // size off sale, its price stays.
    if (p.tamanho >= 1 && p.tamanho <= 4 && preco->sign() == 0)
        return;
    // The item held: its margins come from the cost as stored when written.
    Recordset rs = abre(cn,
                        "Select idItemProduto, Custobruto, PRECO_1, PRECO_2, PRECO_3, PRECO_4 From "
                        "ProdutoEstoque Where Barra = " +
                            LmFMT::ConverteSQL(p.barra, "CH") + " With Lock",
                        platform::data::Reading::EmptyReadAgain);
    for (; !rs.EOF_(); rs.MoveNext()) {
        PrecoDoItem item;
        item.custo = decimalDe(rs("Custobruto"));
        for (int k = 1; k <= 4; ++k)
            item.tamanhos[size_t(k - 1)] = decimalDe(rs("PRECO_" + QString::number(k)));
        try {
            // The amounts through their columns' domains: a refusal comes
            // before the statement is sent.
            executa(cn, " Update ProdutoEstoque Set " +
                            Grandezas::atribuicoes(QStringLiteral("ProdutoEstoque"), item.numeros(*preco, p.tamanho)) +
                            " Where idItemProduto = " + rs("idItemProduto").text());
        } catch (const Grandezas::Recusa &recusa) {
            const QString naComanda = comanda.trimmed().isEmpty() ? QString() : " na Comanda " + comanda.trimmed();
            const std::optional<vb::Decimal> maximo = item.maximo(p.tamanho);
            if (!maximo)
                throw PrecoRecusado("Valor Unitário inválido" + naComanda +
                                    ": o Valor Unitário passa a ser o preço do produto. " + recusa.texto);
            const QString porque =
                "pois ele passa a ser o preço do produto, e acima disso a % Margem Venda sobre o Preço Compra "
                "de R$ " +
                vb::formatNumber(item.custo, QStringLiteral("#,###,###,##0.00")) + " passa de " +
                // the most a margin keeps
                vb::formatNumber(Grandezas::precoMaximo(), QStringLiteral("#,###,###,##0.00"));
            throw PrecoRecusado(
                Comanda::dominioPreco().ate(*maximo, porque).mensagem(Comanda::naComanda(comanda)));
        }
    }
}

void observaComandos(std::function<void(const QString &)> o) { observador() = std::move(o); }

} // namespace GravacaoLinha

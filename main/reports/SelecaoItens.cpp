/*
 * Fills the choice lists of the label and price-list screens, builds the range filter and the text
 * of listed lines, and fetches the rows of the ticked items for printing. Marcados turns the ticks
 * into item keys; LeSelecao stores those keys in a helper table, runs the caller's statement
 * against them and returns the rows. Preco and the text form of Numero throw vb::Error on bad
 * input, which the caller must expect.
 */
#include "main/reports/SelecaoItens.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/Tarvo.h"
#include "main/reports/ApoioConsulta.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace SelecaoItens {

const QString SemUsuario = QStringLiteral("Usuário não autorizado para este relatório");
const QString ErroListagem = QStringLiteral("Erro ao preencher o Produto");

void PreencheGrupos(forms::ComboBox &cbo)
{
    cbo.Clear();
    cbo.AddItem(QStringLiteral("TODOS"), 0);
    data::Recordset rs(gConexao, QStringLiteral("Select idProdGrupo, Descricao From ProdutoGrupo  Order by Descricao"));
    for (; !rs.EOF_(); rs.MoveNext())
        cbo.AddItem(rs("Descricao").text(), vb::CLng(rs("idProdGrupo")));
    cbo.setListIndex(-1);
}

void PreencheClassificacao(forms::ComboBox &cbo)
{
    cbo.Clear();
    cbo.AddItem(QStringLiteral("Produto"));
    cbo.AddItem(QStringLiteral("Grupo, Produto"));
    cbo.AddItem(QStringLiteral("Código Produto"));
    cbo.setListIndex(0);
}

qint32 GrupoEscolhido(const forms::ComboBox &cbo)
{
    return cbo.ListIndex() > 0 ? cbo.ItemData(cbo.ListIndex()) : 0;
}

QVariant Numero(const QString &texto)
{
    const vb::Variant v(texto.trimmed());
    if (!vb::IsNumeric(v))
        throw vb::Error(13, QStringLiteral("Tipo incompatível"));
    return vb::CDbl(v);
}

QVariant Numero(forms::Control *caixa)
{
    forms::TextControl *caixaTexto = forms::textControlOf(caixa->object());
    return LmDAO::FiltroCodigo(caixa, caixaTexto ? caixaTexto->Text() : QString());
}

void Botoes(QGridLayout *grade, int linha, forms::Ref<forms::CommandButton> &imprimir,
            forms::Ref<forms::CommandButton> &sair)
{
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ApoioConsulta::botaoFigura(imprimir, QStringLiteral("Imprimir")));
    botoes->addWidget(ApoioConsulta::botaoFigura(sair, QStringLiteral("Sair")));
    grade->addLayout(botoes, linha, 0, 1, 4);
}

void FaixaCodigo(QString &sql, QVariantList &valores, forms::TextBox *de, forms::TextBox *ate)
{
    // The text starts with "and", so sql must already hold a Where clause and a table aliased T.
    // The values are added in placeholder order, start before end.
    sql += QStringLiteral("     and T.idItemProduto >= ?     and T.idItemProduto <= ? ");
    valores << Numero(de) << Numero(ate);
}

QString Preco(const vb::Variant &valor)
{
    if (valor.isNull())
        throw vb::Error(94, QStringLiteral("Uso inválido de Null"));
    // Str keeps a place for the sign, so 12.5 becomes " 12.5" and Linha shows two blanks after
    // "R$".
    return vb::Str(valor.toDouble());
}

QString Linha(const QString &nome, const vb::Variant &preco)
{
    return nome + " - R$ " + Preco(preco);
}

void MarcaTodos(forms::ListBox &lista, bool marca)
{
    for (int i = 0; i < lista.ListCount(); ++i)
        lista.setSelected(i, marca);
}

QList<qint32> Marcados(const forms::ListBox &lista)
{
    QList<qint32> itens;
    for (int i = 0; i < lista.ListCount(); ++i)
        if (lista.Selected(i))
            itens << lista.ItemData(i);
    return itens;
}

platform::report::ReportData LeSelecao(const QList<qint32> &itens, const QString &sql, QVariantList valores)
{
    // The guard stands before BeginTrans so that an exception from a later step undoes the
    // selection rows.
    data::TransactionGuard guarda(gConexao);
    gConexao.BeginTrans();
    Tarvo::LimpaCodRelaciona();
    for (const qint32 item : itens)
        Tarvo::GravaCodRelaciona(item);
    valores << gUsuario;
    platform::report::ReportData dados;
    {
        // The inner block ends the recordset's life before the selection rows are deleted and the
        // transaction is committed.
        data::Recordset rs(gConexao, sql, valores);
        dados = platform::report::ReportData::fromRecordset(std::move(rs));
    }
    Tarvo::LimpaCodRelaciona();
    gConexao.CommitTrans();
    return dados;
}

} // namespace SelecaoItens

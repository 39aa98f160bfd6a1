// The lookup groups of the screen (search box, button, hidden code and name)
// and the base product's name.
#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/Tarvo.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/products/Foco.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/forms/Screen.h"

namespace {

using produtos::foca;

} // namespace

// The text is passed in a local variable and nothing is copied from it back to the box; what the
// lookup fills in goes through the controls of grupo.
void FrmCadProdutoVenda::procura(FrmConsulta1 *consulta, const std::vector<forms::Control *> &grupo,
                                 forms::TextBox *caixa)
{
    QString texto = caixa->Text();
    consulta->Procura(grupo, texto);
}

// One group's search: when it searches, where the focus goes, how errors are labelled.
void FrmCadProdutoVenda::procuraGrupo(int n, bool sempre)
{
    // Decides when the box counts as already chosen. With box and name both blank, Usual still
    // searches, while NomeComTrim and NomeSemTrim do not. With "Lar " in both, NomeComTrim finds
    // them equal, but NomeSemTrim compares "Lar " with the trimmed "Lar" and searches. Sempre
    // searches each time.
    enum Busca { Usual, NomeSemTrim, NomeComTrim, Sempre };
    // One row per lookup group. The order inside grupo matters to the lookup form: code first,
    // then name, then whatever else that group shows. rotulo is appended to the form's caption
    // when an error is reported.
    struct Regra {
        int n;
        FrmConsulta1 *consulta;
        forms::TextBox *caixa, *nome;
        std::vector<forms::Control *> grupo;
        forms::Control *foco;
        const char *rotulo;
        Busca busca;
    };
    // These two focus targets depend on the state of the screen, so they are worked out on each
    // call along with the table.
    forms::Control *focoGrupo2 = mUsaDescricaoImp == "S" ? static_cast<forms::Control *>(txtImp) : txtProcura7;
    forms::Control *focoGrupo4 = modo() == "E" ? static_cast<forms::Control *>(txtCustoBruto) : txtProcura2;
    const Regra regras[] = {
        {2, gConsGrupoProduto, txtProcura2, txtNome2,
         {txtCodigo2, txtNome2, txtAtualizaGrupo, txtMargVendaGrupo, txtMargAtacadoGrupo}, focoGrupo2,
         "(Pesquisando Produto)", Usual},
        {4, gConsFabricante, txtProcura4, txtNome4, {txtCodigo4, txtNome4}, focoGrupo4, "(Pesquisando Fabricante)",
         NomeComTrim},
        {5, gConsProdutoVendaItem, txtProcura5, txtNome5, {txtCodigo5, txtNome5, lblGrupoInsumo1}, txtQuantInsumo,
         "(Pesquisando Produto para Insumo)", Usual},
        {7, gConsSubGrupo, txtProcura7, txtNome7, {txtCodigo7, txtNome7}, txtBarra, "(Pesquisando Produto)",
         NomeSemTrim},
        {8, gConsLocal, txtProcura8, txtNome8, {txtCodigo8, txtNome8}, cboTipoEstoque, "(Pesquisando Localização)",
         NomeComTrim},
        {9, gConsPromoDesc, txtProcura9, txtNome9, {txtCodigo9, txtNome9}, txtValor,
         "(Pesquisando Descrição da Promoção)", Usual},
        {10, gConsConsumo, txtProcura10, txtNome10, {txtCodigo10, txtNome10, lblValorConsumo}, nullptr,
         "(Pesquisando)", Sempre},
        {20, gConsGrupoProduto, txtProcura20, txtNome20, {txtCodigo20, txtNome20}, nullptr, "(Pesquisando Produto)",
         Usual},
    };
    const Regra *r = nullptr;
    for (const Regra &k : regras)
        if (k.n == n)
            r = &k;
    // A number without a rule does nothing, not even a focus change.
    if (!r)
        return;
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        const QString busca = r->caixa->Text().trimmed();
        // The box holds the name chosen from the list already.
        const auto escolhido = [&] {
            switch (r->busca) {
            case NomeComTrim: return r->nome->Text().trimmed() == busca;
            case NomeSemTrim: return r->nome->Text() == busca;
            case Usual: return r->nome->Text() == busca && !busca.isEmpty();
            default: return false;
            }
        };
        // The button searches even when the box already holds the chosen name, and hands that name
        // over as well. Leaving the box searches only if the text is not yet settled.
        if (sempre) {
            QString texto = r->caixa->Text();
            r->consulta->ProcuraPeloBotao(r->grupo, texto, r->nome->Text());
        } else if (!escolhido()) {
            procura(r->consulta, r->grupo, r->caixa);
        }
        // Reached without a search too, so an already chosen name simply moves the user on to the
        // next field.
        foca(r->foco);
        forms::Screen::setMousePointer(forms::vbDefault);
    } catch (const std::exception &e) {
        // The pointer is restored before the message appears, so the user does not answer it under
        // an hourglass.
        forms::Screen::setMousePointer(forms::vbDefault);
        LmError::MostraErro(e, QString(), Caption() + QString::fromUtf8(r->rotulo));
    }
}

void FrmCadProdutoVenda::cmdBusca2_Click() { procuraGrupo(2, true); }
void FrmCadProdutoVenda::cmdBusca4_Click() { procuraGrupo(4, true); }
void FrmCadProdutoVenda::cmdBusca5_Click() { procuraGrupo(5, true); }
void FrmCadProdutoVenda::cmdBusca7_Click() { procuraGrupo(7, true); }
void FrmCadProdutoVenda::cmdBusca8_Click() { procuraGrupo(8, true); }
void FrmCadProdutoVenda::cmdBusca9_Click() { procuraGrupo(9, true); }
void FrmCadProdutoVenda::cmdBusca10_Click() { procuraGrupo(10, true); }
void FrmCadProdutoVenda::cmdBusca20_Click() { procuraGrupo(20, true); }

// Ties code, name and search box of each group together through change handlers. An emptied code
// clears the name, a new name is mirrored into the search box, and search text that no longer
// matches the name drops both. Code elsewhere that fills these boxes sets off the same chain, so
// the order of its assignments matters.
void FrmCadProdutoVenda::ligaGrupos()
{
    struct Grupo {
        int n;
        forms::TextBox *codigo, *nome, *procura;
    };
    const Grupo grupos[] = {
        {1, txtCodigo1, txtNome1, txtProcura1},   {2, txtCodigo2, txtNome2, txtProcura2},
        {3, txtCodigo3, txtNome3, txtProcura3},   {4, txtCodigo4, txtNome4, txtProcura4},
        {5, txtCodigo5, txtNome5, txtProcura5},   {7, txtCodigo7, txtNome7, txtProcura7},
        {8, txtCodigo8, txtNome8, txtProcura8},   {9, txtCodigo9, txtNome9, txtProcura9},
        {10, txtCodigo10, txtNome10, txtProcura10}, {20, txtCodigo20, txtNome20, txtProcura20},
    };
    for (const Grupo &g : grupos) {
        // The handlers capture these copies by value, because the table and its loop variable are
        // gone by the time they run.
        forms::TextBox *codigo = g.codigo, *nome = g.nome, *caixa = g.procura;
        const int n = g.n;
        codigo->onChange([this, codigo, nome, n] {
            if (!codigo->Text().isEmpty())
                return;
            nome->setText(QString());
            // The group's margins and its update flag belong to the chosen group, so they go with
            // its code.
            if (n == 2) {
                txtMargVendaGrupo->setText(QString());
                txtMargAtacadoGrupo->setText(QString());
                txtAtualizaGrupo->setText(QString());
            }
        });
        nome->onChange([this, nome, caixa, n] {
            // The mirrored text equals the name, which the search box handler below recognises; a
            // name set by a lookup or a grid click therefore keeps its code.
            caixa->setText(nome->Text());
            if (nome->Text().isEmpty())
                caixa->setText(QString());
            if (n == 3) {
                TXTMedidaFracao->setText(QString());
                txtUnidadeMed->setText(QString());
            }
        });
        // Typing over the base product's name must not drop its code: gravaProduto needs that code
        // to rename the existing row.
        if (n == 1)
            continue;
        if (n == 3) {
            caixa->onChange(this, &FrmCadProdutoVenda::txtProcura3_Change);
            continue;
        }
        // Keeps a code from standing under another product's or group's name. Equal texts, two
        // blank ones included, end the chain of handlers here.
        caixa->onChange([this, codigo, nome, caixa, n] {
            if (caixa->Text().trimmed() == nome->Text().trimmed())
                return;
            codigo->setText(QString());
            nome->setText(QString());
            // The sub-product's group and quantity describe the dropped item, so they are cleared
            // with it.
            if (n == 5) {
                lblGrupoInsumo1->setCaption(QString());
                txtQuantInsumo->setText(QString());
            } else if (n == 10) {
                lblValorConsumo->setCaption(QString());
            }
        });
    }
    // Unlike the numbered buttons, this one saves the base product and opens no lookup.
    cmdBusca->onClick(this, &FrmCadProdutoVenda::cmdBusca_Click);
    cmdBusca2->onClick(this, &FrmCadProdutoVenda::cmdBusca2_Click);
    cmdBusca4->onClick(this, &FrmCadProdutoVenda::cmdBusca4_Click);
    cmdBusca5->onClick(this, &FrmCadProdutoVenda::cmdBusca5_Click);
    cmdBusca7->onClick(this, &FrmCadProdutoVenda::cmdBusca7_Click);
    cmdBusca8->onClick(this, &FrmCadProdutoVenda::cmdBusca8_Click);
    cmdBusca9->onClick(this, &FrmCadProdutoVenda::cmdBusca9_Click);
    cmdBusca10->onClick(this, &FrmCadProdutoVenda::cmdBusca10_Click);
    cmdBusca20->onClick(this, &FrmCadProdutoVenda::cmdBusca20_Click);
}

// ---- the base product -------------------------------------------------------------------------

bool FrmCadProdutoVenda::produtoRecusado()
{
    // The second field is checked only if the first one passes. A true result stops cmdBusca_Click
    // before its transaction begins.
    return LmDAO::RecusaCampo(txtProcura1, QStringLiteral("Produto"), QStringLiteral("Descricao")) ||
           LmDAO::RecusaCampo(txtImp, QStringLiteral("Produto"), QStringLiteral("DescricaoImp"));
}

bool FrmCadProdutoVenda::barraRecusada()
{
    return LmDAO::RecusaCampo(txtBarra, QStringLiteral("ProdutoEstoque"), QStringLiteral("Barra"));
}

// Updates or inserts the base product and returns its code, or an empty string when the name is
// blank and nothing was written. It opens no transaction of its own and may change txtProcura1 and
// m_produtoInserido, so a caller has to commit, and on failure roll back and restore both, as
// cmdBusca_Click does.
QString FrmCadProdutoVenda::gravaProduto()
{
    if (txtProcura1->Text().trimmed().isEmpty())
        return QString();
    // A name that starts with SERV is left alone, so saving twice does not add the prefix twice.
    if (Tarvo::LeParametroAtivo(14).text() == "S" && chkMeio->Value() == 1 && !txtProcura1->Text().startsWith("SERV")) {
        // The prefix goes before a name its column holds: what no longer fits is cut.
        const int coluna = LmDAO::TamanhoColuna(QStringLiteral("Produto"), QStringLiteral("Descricao"));
        const QString servico = "SERV " + txtProcura1->Text().trimmed();
        // In a column of 10 characters, "Montagem" becomes "SERV Montagem" (13) and is stored as
        // "SERV Monta". A width of 0 or less means no cut.
        txtProcura1->setText(coluna > 0 ? servico.left(coluna) : servico);
    }
    const QString nomeProduto = txtProcura1->Text();
    const bool comImpressao = mUsaDescricaoImp == "S";
    // A blank print description falls back to the first 24 characters of the name.
    const QString impressao = txtImp->Text().trimmed().isEmpty() ? nomeProduto.left(24) : txtImp->Text();

    // Mode "N" renames the row it inserted for this item; any other mode renames
    // the item's row. A row that is not there is inserted again.
    const QString codigo = txtCodigo1->Text().trimmed();
    bool existe = false;
    // In mode "N" with 57 in the code box, the row is renamed only if m_produtoInserido is also
    // 57. Any other code there leads to an insert and leaves that product's name untouched.
    const bool nosso = modo() != "N" || (!m_produtoInserido.isEmpty() && m_produtoInserido == codigo);
    if (nosso && !codigo.isEmpty()) {
        bool ok = false;
        const qint64 id = codigo.toLongLong(&ok);
        // A code that is not a whole number matches no row, so the name is inserted as a new
        // product.
        if (ok) {
            const data::Recordset rs(gConexao,
                                     QStringLiteral("Select idProduto, Descricao, DescricaoImp from Produto Where "
                                                    "idProduto = ?"),
                                     {id});
            existe = !rs.empty();
        }
    }
    if (existe) {
        // The values are bound by position, so each one must be appended in the same order as its
        // placeholder.
        QString sql = QStringLiteral("Update Produto set Descricao = ?");
        QVariantList valores{nomeProduto};
        if (comImpressao) {
            sql += QStringLiteral(" , DescricaoImp  = ?");
            valores << impressao;
        }
        sql += QStringLiteral(" Where idProduto = ?");
        valores << codigo.toLongLong();
        gConexao.Execute(sql, valores);
        return codigo;
    }
    const data::Recordset maximo(gConexao, QStringLiteral("Select Max(idProduto) as ProxCod From Produto"));
    // The next code is the highest one plus one: 58 after 57, and 1 when the table is empty and
    // Max returns null.
    const qint64 novo = maximo("ProxCod").isNull() ? 1 : maximo("ProxCod").toLong() + 1;
    QString sql = QStringLiteral("Insert Into Produto (idProduto,Descricao ");
    QVariantList valores{novo, nomeProduto};
    if (comImpressao) {
        sql += QStringLiteral(" , DescricaoImp ");
        valores << nomeProduto.left(24);
    }
    // The number of placeholders must equal the number of values: three with the print
    // description, two without.
    sql += comImpressao ? QStringLiteral(" ) Values(?,?,?)") : QStringLiteral(" ) Values(?,?)");
    gConexao.Execute(sql, valores);
    // Remembered so that a second save in mode "N" renames this row. Without it, each press of the
    // button would insert another product.
    if (modo() == "N")
        m_produtoInserido = QString::number(novo);
    return QString::number(novo);
}

void FrmCadProdutoVenda::cmdBusca_Click()
{
    if (produtoRecusado())
        return;
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Both values are kept because gravaProduto may change them before the database work has
    // succeeded.
    const QString nome = txtProcura1->Text();
    const QString produtoInserido = m_produtoInserido;
    try {
        gConexao.BeginTrans();
        const QString codigo = gravaProduto();
        gConexao.CommitTrans();
        // The code is shown only after the commit, so the box does not name a row that was rolled
        // back.
        if (!codigo.isEmpty())
            txtCodigo1->setText(codigo);
        // Moves the focus on as the Tab key would, also when the name was blank and nothing was
        // saved.
        forms::SendKeys(QStringLiteral("{TAB}"));
    } catch (const std::exception &e) {
        // The failure may come from BeginTrans itself, in which case there is nothing to roll
        // back. An error from the rollback is swallowed so that the original one is reported.
        if (gConexao.inTransaction()) {
            try {
                gConexao.RollbackTrans();
            } catch (const std::exception &) {
            }
        }
        // Takes back the SERV prefix and the remembered code: after the rollback,
        // m_produtoInserido would otherwise name a row that does not exist.
        txtProcura1->setText(nome);
        m_produtoInserido = produtoInserido;
        LmError::MostraErro(e, QString(), Caption() + "(Gravando Produto)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

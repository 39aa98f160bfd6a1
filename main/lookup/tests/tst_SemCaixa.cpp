// Names are found whatever their case and accents: the product searches of
// the sales screen (through the index of description pieces, and the
// window's own), the catalogue's product and customer lookups, typed as a
// user types them.
#include "CenarioConsulta.h"

#include "main/lookup/Consultas.h"
#include "main/lookup/FrmCons.h"
#include "platform/forms/FormRegistry.h"

namespace {

class SemCaixa : public CenarioConsulta {
protected:
    void SetUp() override
    {
        CenarioConsulta::SetUp();
        gCaixa = 0; // the back office: the catalogue leaves the working dates alone
        gUsuario = "ADM";
        executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'PADARIA')");
        const QStringList produtos = {"Pão de Queijo", "PAO FRANCES", "pao doce", "PANELA", "QUEIJO"};
        for (int i = 0; i < produtos.size(); ++i) {
            gConexao.Execute("Insert Into Produto (idProduto, Descricao) Values (?, ?)", {i + 1, produtos[i]});
            gConexao.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, TipoEstoque, "
                             "Ativo) Values (?, ?, ?, 1, '1', 'S')",
                             {i + 10, i + 1, QString::number(7891000 + i)});
        }
        const QStringList clientes = {"José da Silva", "JOSE SANTOS", "jose maria", "JOANA", "Zé José"};
        for (int i = 0; i < clientes.size(); ++i)
            gConexao.Execute("Insert Into Cliente (IdCliente, Cliente, TipoCliente) Values (?, ?, '1')",
                             {i + 1, clientes[i]});
        vENDAS::ConfiguraConsultas();
    }
    void TearDown() override
    {
        for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas()) {
            delete *i.global;
            *i.global = nullptr;
        }
        CenarioConsulta::TearDown();
    }

    // The names a search lists, in its order.
    static QStringList nomes(const ConsultaPaginada &rs, int coluna)
    {
        QStringList t;
        if (rs.isOpen())
            for (platform::data::Recordset r = rs.tudo(); !r.EOF_(); r.MoveNext())
                t << r.value(coluna).text();
        return t;
    }
    // The sales screen's product search, as Enter on a typed name starts it.
    static QStringList vendaProcura(const QString &texto, bool &porPedacos)
    {
        FrmCons c;
        QString t = texto;
        const std::vector<forms::Control *> controles(19, nullptr);
        c.Procura(controles, t, "ProdutoTerminal3");
        porPedacos = c.rsConsulta().Sql().contains("ProdutoTrigrama");
        const QStringList achados = nomes(c.rsConsulta(), 1);
        c.Unload();
        return achados;
    }
    // The product search window's own box.
    static QStringList vendaJanela(const QString &texto)
    {
        FrmCons c;
        c.setConsultaQEL("ProdutoTerminal3");
        forms::activate(&c);
        c.TbSql->setText(QString());
        c.TbSql->SetFocus();
        forms::type(texto);
        forms::press(Qt::Key_Return);
        const QStringList achados = nomes(c.rsConsulta(), 1);
        c.Unload();
        return achados;
    }
    // A catalogue lookup searched from its box with the chooser on escolha (the
    // window stays open for the next search); the names of the column of that
    // header, sorted.
    static QStringList lookup(FrmConsulta1 *c, const QString &escolha, const QString &cabecalho, const QString &texto)
    {
        forms::showActive(*c);
        for (int i = 0; i < c->cbCampo->ListCount(); ++i)
            if (c->cbCampo->List(i) == escolha)
                c->cbCampo->setListIndex(i);
        procura(*c, texto);
        int coluna = 0;
        while (coluna < c->Cols() && c->CabecalhoSemAtalho(coluna) != cabecalho)
            ++coluna;
        QStringList achados = nomes(c->rsConsulta(), coluna);
        achados.sort();
        return achados;
    }
};

struct BuscaPorNome {
    const char *texto;
    QStringList achados;
};

} // namespace

TEST_F(SemCaixa, ProductNamesAreFoundWhateverTheirCaseAndAccents)
{
    // In the lists' order: the descriptions as stored (upper case first).
    const QStringList pao = {"PAO FRANCES", "Pão de Queijo", "pao doce"};
    const BuscaPorNome casos[] = {
        {"pao", pao},
        {"PAO", pao},
        {"pão", pao},
        {"Pão", pao},
        {"PÃO DE", {"Pão de Queijo"}},
        {"queijo", {"Pão de Queijo", "QUEIJO"}},
        // Shorter than a piece: the plain search, alike.
        {"pã", {"PANELA", "PAO FRANCES", "Pão de Queijo", "pao doce"}},
        {"xyz", {}},
    };
    for (const BuscaPorNome &c : casos) {
        SCOPED_TRACE(c.texto);
        const QString texto = QString::fromUtf8(c.texto);
        bool porPedacos = false;
        EXPECT_EQ(vendaProcura(texto, porPedacos), c.achados);
        EXPECT_EQ(porPedacos, texto.size() >= 3);
        EXPECT_EQ(vendaJanela(texto), c.achados);
        QStringList esperado = c.achados;
        esperado.sort();
        // The product registry's lookup, on its name column and as it opens (on the bar code).
        EXPECT_EQ(lookup(gConsProdutoDetalhe, "Produto", "Produto", texto), esperado);
        EXPECT_EQ(lookup(gConsProdutoDetalhe, "CodBarra", "Produto", texto), esperado);
    }
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(SemCaixa, CustomerNamesAreFoundWhateverTheirCaseAndAccents)
{
    const QStringList jose = {"JOSE SANTOS", "José da Silva", "Zé José", "jose maria"};
    const BuscaPorNome casos[] = {
        {"jose", jose}, {"JOSE", jose}, {"josé", jose}, {"José", jose}, {"ze", {"Zé José"}}, {"JOANA", {"JOANA"}},
    };
    for (const BuscaPorNome &c : casos) {
        SCOPED_TRACE(c.texto);
        const QString texto = QString::fromUtf8(c.texto);
        for (FrmConsulta1 *consulta : {gConsCliente, gConsClienteNormal}) {
            QStringList esperado = c.achados;
            esperado.sort();
            EXPECT_EQ(lookup(consulta, "Nome", "Nome", texto), esperado) << consulta->Nome().toStdString();
        }
    }
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join('\n').toStdString();
}

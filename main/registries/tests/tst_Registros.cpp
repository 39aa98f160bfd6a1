// Every simple registry through its lookup window, as the menus show them:
// edit, change, search again, new (required field, numbered, typed code),
// delete; one table of cases.
#include "CenarioCadastro.h"

#include "main/registries/FrmCadAgencia.h"
#include "main/registries/FrmCadAtividade.h"
#include "main/registries/FrmCadBanco.h"
#include "main/registries/FrmCadConvenio.h"
#include "main/registries/FrmCadFabricante.h"
#include "main/registries/FrmCadVendedor.h"
#include "main/registries/FrmClienteClass.h"
#include "main/registries/FrmCondPagto.h"
#include "main/registries/FrmContaGrupo.h"
#include "main/registries/FrmGrupoProduto.h"
#include "main/registries/FrmGrupoVendas.h"
#include "main/registries/FrmLocal.h"
#include "main/registries/FrmMotivoSaida.h"
#include "main/registries/FrmPlanoConta.h"
#include "main/registries/FrmProduto.h"
#include "main/registries/FrmSubGrupoProduto.h"
#include "main/registries/FrmTipoConta.h"
#include "main/registries/FrmTipoContaCorrente.h"
#include "main/registries/FrmTipoMovimento.h"
#include "main/registries/FrmTipoPagamento.h"
#include "main/registries/FrmUnidade.h"

#include <functional>

namespace {

// Both questions are spelt out once and expected of every registry in the table, so a form that
// words its own differently fails.
const QString kAlteracao = QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO");
const QString kExclusao = QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?");

// One registry's case, filled by position in casos(): a field added or moved here shifts the
// values of all entries. The pointers refer to string literals, so copies of a case are cheap and
// stay valid. Texts with accents are UTF-8 and go through QString::fromUtf8 before they are
// compared.
struct Caso {
    // Also the suffix of the test's name, so it must be unique and hold just letters, digits or
    // underscores. The lists of masked and untrimmed forms in the test look it up too.
    const char *nome;
    // A function and not a reference, because the table is built while tests are being registered;
    // the form is first asked for when its own test runs.
    std::function<FormCadastroSimples &()> form;
    // The lookup that opens it: title, tables, condition, columns (key first).
    const char *titulo, *deTabelas, *filtro;
    // Must not be empty: consulta() marks the first column as the numeric key, and editaChave()
    // looks for the key in that column of the list.
    std::vector<const char *> colunas;
    // The table it writes, its key and name columns.
    const char *tabela, *chave, *colunaNome;
    // Run in the order given, so a parent row or a table comes before what needs it: FrmCadAgencia
    // stores bank 1 before agency 700, and FrmCondPagto creates its table before filling it.
    std::vector<const char *> sementes; // the row with key 700 and name 'SETE'
    const char *legendaNovo, *legendaEdita;
    // When it is empty, the test skips the typed code and the mask, but still expects a disabled
    // TbCodigo.
    const char *caixaCodigo; // empty: the code is only shown
    const char *caixaNome;
    const char *primeiroFoco;                                    // of a new row
    const char *obrigatorio;                                     // the first required field's message on an empty save
    // Applied in order. For FrmCadAgencia, "#0" picks the first entry of CbBanco and "@" becomes
    // NOVO UM in the one save that form gets.
    std::vector<std::pair<const char *, const char *>> preenche; // "#n": list entry n; "@": the name
    // Can differ from primeiroFoco: FrmCadBanco starts a new row on TbCodigo but returns to TbNome
    // after an insert, while FrmCadAgencia goes to cmdSalvar.
    const char *focoAposIncluir;
    // Compared character by character, double spaces and letter case included.
    const char *carga; // the load statement of key 700
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Caso. Without it a
// failure would print the raw bytes of the struct instead of the form's name.
void PrintTo(const Caso &k, std::ostream *os)
{
    *os << k.nome;
}

// Wraps the default instance of one form as a function returning the common base, so that forms of
// different classes fit one table. The lambda spells out its return type because a deduced one
// would drop the reference and return a form by value.
template <class F> std::function<FormCadastroSimples &()> de()
{
    return []() -> FormCadastroSimples & { return forms::Default<F>(); };
}

// Builds the whole table anew on each call. A new registry is covered by adding an entry here and
// its include above; it also goes into the lists of masked or untrimmed forms in the test if its
// boxes behave that way.
std::vector<Caso> casos()
{
    // The literals repeat each form's own spelling, because most are compared exactly: "Edita
    // Plano de Conta " ends in a space, the name box is TbNome in some forms and TBNome in others,
    // and the load statement of FrmUnidade has three spaces after "from". Tidying an entry without
    // changing its form makes the test fail.
    return {
        {"FrmCadBanco",
         de<FrmCadBanco>(),
         "Cadastro de Banco ",
         "Banco",
         "",
         {"idBanco", "Numero", "Nome"},
         "Banco",
         "idBanco",
         "Nome",
         {"Insert Into Banco (idBanco, Numero, Nome) Values (700, '007', 'SETE')"},
         "Novo Cadastro de Banco",
         "Edita Cadastro de Banco",
         "TbCodigo",
         "TbNome",
         "TbCodigo",
         "O NÚMERO DO BANCO é de preenchimento obrigatório!!!",
         {{"TbNumero", "341"}, {"TbNome", "@"}},
         "TbNome",
         "Select * from  Banco Where idBanco = 700"},
        {"FrmCadAgencia",
         de<FrmCadAgencia>(),
         "Cadastro de Agências ",
         " Banco C, Agencia B ",
         "B.idBanco = C.idBanco ",
         {"idAgencia", "C.idBanco", "C.Numero", "c.Nome", "B.AgeNumero", "B.AgeNome"},
         "Agencia",
         "idAgencia",
         "AgeNome",
         {"Insert Into Banco (idBanco, Numero, Nome) Values (1, '001', 'BRASIL')",
          "Insert Into Agencia (idAgencia, idBanco, AgeNumero, AgeNome) Values (700, 1, '0700', 'SETE')"},
         "Novo Agência",
         "Edita Agência",
         "",
         "TbNomAgencia",
         "TbNumero",
         "O NÚMERO DA AGENCIA é de preenchimento obrigatório!!!",
         {{"TbNumero", "1234"}, {"CbBanco", "#0"}, {"TbNomAgencia", "@"}},
         "cmdSalvar",
         "Select * from  Agencia Where idAgencia = 700"},
        {"FrmTipoContaCorrente",
         de<FrmTipoContaCorrente>(),
         "Tipo de Conta Corrente",
         "TipoContaCorrente",
         "",
         {"idTipoConta", "Descricao"},
         "TipoContaCorrente",
         "idTipoConta",
         "Descricao",
         {"Insert Into TipoContaCorrente (idTipoConta, Descricao) Values (700, 'SETE')"},
         "Novo Tipo de Conta Corrente",
         "Edita Tipo de Conta Corrente",
         "TbCodigo",
         "TbNome",
         "TbCodigo",
         "O TIPO DE CONTA é de preenchimento obrigatório!!!",
         {{"TbNome", "@"}},
         "TbNome",
         "Select * from  TipoContaCorrente Where idTipoConta = 700"},
        {"FrmContaGrupo",
         de<FrmContaGrupo>(),
         "Cadastro de Grupo para Contas a Pagar",
         "ContaGrupo",
         "",
         {"idContaGrupo", "Grupo"},
         "ContaGrupo",
         "idContaGrupo",
         "Grupo",
         {"Insert Into ContaGrupo (idContaGrupo, Grupo) Values (700, 'SETE')"},
         "Novo Cadastro de Grupo para Contas a Pagar",
         "Edita Cadastro de Grupo para Contas a Pagar",
         "TbCodigo",
         "TBNome",
         "TBNome",
         "O GRUPO é de preenchimento obrigatório!!!",
         {{"TBNome", "@"}},
         "TBNome",
         "Select * from  ContaGrupo Where  idContaGrupo = 700"},
        {"FrmPlanoConta",
         de<FrmPlanoConta>(),
         "Cadastro de Plano de Contas",
         "PlanoConta",
         "",
         {"idConta", "Conta"},
         "PlanoConta",
         "idConta",
         "Conta",
         {"Insert Into PlanoConta (idConta, Conta) Values (700, 'SETE')"},
         "Novo Plano de Conta",
         "Edita Plano de Conta ",
         "TbCodigo",
         "TBNome",
         "TBNome",
         "O PLANO DE CONTA é de preenchimento obrigatório!!!",
         {{"TBNome", "@"}},
         "TBNome",
         "Select * from  PlanoConta Where  idConta = 700"},
        {"FrmTipoConta",
         de<FrmTipoConta>(),
         "Cadastro de Tipo de Contas a Pagar",
         "ContaTipo",
         "",
         {"idContaTipo", "Tipo"},
         "ContaTipo",
         "idContaTipo",
         "Tipo",
         {"Insert Into ContaTipo (idContaTipo, Tipo) Values (700, 'SETE')"},
         "Novo Cadastro de Tipo de Contas a Pagar",
         "Edita Cadastro de Tipo de Contas a Pagar",
         "TbCodigo",
         "TBNome",
         "TBNome",
         "O TIPO é de preenchimento obrigatório!!!",
         {{"TBNome", "@"}},
         "TBNome",
         "Select * from  ContaTipo Where  idContaTipo = 700"},
        {"FrmSubGrupoProduto",
         de<FrmSubGrupoProduto>(),
         "Cadastro Sub Grupo por Produto",
         "SubGrupo",
         "",
         {"idSubGrupo", "Descricao"},
         "SubGrupo",
         "idSubGrupo",
         "Descricao",
         {"Insert Into SubGrupo (idSubGrupo, Descricao) Values (700, 'SETE')"},
         "Novo Sub Grupo de Produto",
         "Edita Sub Grupo de Produto",
         "TbCodigo",
         "TBNome",
         "TBNome",
         "A DESCRIÇÃO DO SUB GRUPO DE PRODUTO é de preenchimento obrigatório!!!",
         {{"TBNome", "@"}},
         "TBNome",
         "Select * from  SubGrupo Where  idSubGrupo = 700"},
        {"FrmProduto",
         de<FrmProduto>(),
         "Cadastro de Produtos",
         "Produto",
         "",
         {"idProduto", "Descricao"},
         "Produto",
         "idProduto",
         "Descricao",
         {"Insert Into Produto (idProduto, Descricao) Values (700, 'SETE')"},
         "Novo Produto",
         "Edita Produto",
         "TbCodigo",
         "TBNome",
         "TBNome",
         "O PRODUTO é de preenchimento obrigatório!!!",
         {{"TBNome", "@"}},
         "TBNome",
         "Select * from  Produto Where  idProduto = 700"},
        {"FrmGrupoProduto",
         de<FrmGrupoProduto>(),
         "Cadastro Grupo por Produto",
         "ProdutoGrupo",
         "",
         {"idProdGrupo", "Descricao", "PorcAuto", "PorcMargemVenda", "PorcMargemAtacado"},
         "ProdutoGrupo",
         "idProdGrupo",
         "Descricao",
         {"Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (700, 'SETE')"},
         "Novo Grupo de Produto",
         "Edita Grupo de Produto",
         "TbCodigo",
         "TBNome",
         "TBNome",
         "A DESCRIÇÃO DO GRUPO DE PRODUTO é de preenchimento obrigatório!!!",
         {{"TBNome", "@"}},
         "TBNome",
         "Select * from  ProdutoGrupo Where  idProdGrupo = 700"},
        {"FrmUnidade",
         de<FrmUnidade>(),
         "Cadastro de Unidade de Medida",
         "Unidade",
         "",
         {"idUnidade", "Descricao", "MedidaFracao"},
         "Unidade",
         "idUnidade",
         "Descricao",
         {"Insert Into Unidade (idUnidade, Descricao) Values (700, 'SETE')"},
         "Novo Unidade de Medida",
         "Edita Unidade de Medida",
         "txtCodigo",
         "txtNome",
         "txtCodigo",
         "A UNIDADE DE MEDIDA é de preenchimento obrigatório!!!",
         {{"txtNome", "@"}},
         "txtNome",
         "Select * from   Unidade Where  IDUNIDADE = 700"},
        {"FrmCadFabricante",
         de<FrmCadFabricante>(),
         "Cadastro de Fabricante",
         "Fabricante",
         "",
         {"idFabricante", "NomeRazao"},
         "Fabricante",
         "idFabricante",
         "NomeRazao",
         {"Insert Into Fabricante (idFabricante, NomeRazao, Apelido) Values (700, 'SETE', 'S')"},
         "Novo Fabricante",
         "Edita Fabricante",
         "txtCodigo",
         "txtVendedor",
         "txtVendedor",
         "RAZAO SOCIAL é de preenchimento obrigatório!!!",
         {{"txtVendedor", "@"}, {"Text2", "CURTO"}},
         "txtVendedor",
         "Select * from  Fabricante Where  idFabricante= 700"},
        {"FrmTipoPagamento",
         de<FrmTipoPagamento>(),
         "Tipo de Pagamento",
         "TipoPagamento",
         "",
         {"TipoPagamento", "Descricao"},
         "TipoPagamento",
         "TipoPagamento",
         "Descricao",
         {"Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (700, 'SETE', 'S')"},
         "Novo Tipo de Pagamento",
         "Edita Tipo de Pagamento",
         "TbCodigo",
         "TBNome",
         "TBNome",
         "A DESCRIÇÃO DO TIPO DE PAGAMENTO é de preenchimento obrigatório!!!",
         {{"TBNome", "@"}},
         "TBNome",
         "Select * from  TipoPagamento Where  TipoPagamento = 700"},
        {"FrmTipoMovimento",
         de<FrmTipoMovimento>(),
         "Cadastro de Tipo de Movimento",
         "TipoMovimento",
         "",
         {"idTipoMov", "Movimento"},
         "TipoMovimento",
         "idTipoMov",
         "Movimento",
         {"Insert Into TipoMovimento (idTipoMov, Movimento) Values (700, 'SETE')"},
         "Novo Tipo de Movimento",
         "Edita Tipo de Movimento",
         "TbCodigo",
         "TBNome",
         "TBNome",
         "O TIPO DE MOVIMENTO é de preenchimento obrigatório!!!",
         {{"TBNome", "@"}},
         "TBNome",
         "Select * from  TipoMovimento Where  idTipoMov = 700"},
        {"FrmMotivoSaida",
         de<FrmMotivoSaida>(),
         "Cadastro Motivo da Saída em Estoque",
         "MotivoSaida",
         "",
         {"CodMotivo", "Motivo"},
         "MotivoSaida",
         "CodMotivo",
         "Motivo",
         {"Insert Into MotivoSaida (CodMotivo, Motivo) Values (700, 'SETE')"},
         "Novo Motivo de Saída em Estoque",
         "Edita Motivo de Saída em Estoque",
         "TbCodigo",
         "TBNome",
         "TBNome",
         "O MOTIVO é de preenchimento obrigatório!!!",
         {{"TBNome", "@"}},
         "TBNome",
         "Select * from  MotivoSaida Where  CodMotivo = 700"},
        {"FrmLocal",
         de<FrmLocal>(),
         "Cadastro Localização",
         "LocalProduto",
         "",
         {"idLocal", "Localizacao"},
         "LocalProduto",
         "idLocal",
         "Localizacao",
         {"Insert Into LocalProduto (idLocal, Localizacao) Values (700, 'SETE')"},
         "Novo Localização",
         "Edita Localização ",
         "TbCodigo",
         "TBNome",
         "TBNome",
         "A LOCALIZAÇÃO DA DO PRODUTO é de preenchimento obrigatório!!!",
         {{"TBNome", "@"}},
         "TBNome",
         "Select * from  LocalProduto Where  idLocal = 700"},
        {"FrmCondPagto",
         de<FrmCondPagto>(),
         "Cadastro Condição de Pagamento",
         "CondPagto",
         "",
         {"idCondPagto", "Condicao"},
         "CondPagto",
         "idCondPagto",
         "Condicao",
         // The schema steps drop the table; the form is kept for a base that has it.
         {"Create Table CondPagto (idCondPagto Integer Not Null Primary Key, Condicao Varchar(20))",
          "Insert Into CondPagto (idCondPagto, Condicao) Values (700, 'SETE')"},
         "Nova Condição de Pagamento",
         "Edita Condição de Pagamento",
         "txtCodigo",
         "txtNome",
         "txtCodigo",
         "O NOME DA CONDIÇÃO DE PAGAMENTO é de preenchimento obrigatório!!!",
         {{"txtNome", "@"}},
         "txtNome",
         "Select * from   CondPagto Where  IDCONDPAGTO = 700"},
        {"FrmCadConvenio",
         de<FrmCadConvenio>(),
         "Cadastro de Convênio",
         "Convenio",
         "",
         {"IDConvenio", "ConvenioNome", "Endereco", "cgc"},
         "Convenio",
         "IDConvenio",
         "ConvenioNome",
         {"Insert Into Convenio (IDConvenio, ConvenioNome, Razao) Values (700, 'SETE', 'R')"},
         "Novo Convênio",
         "Edita Convênio",
         "txtCodigo",
         "txtProcura5",
         "txtProcura5",
         "O CONVÊNIO NOME é de preenchimento obrigatório!!!",
         {{"txtProcura5", "@"}, {"txtReferencia", "RAZAO"}},
         "cmdSalvar",
         "Select * from  Convenio Where  IDConvenio= 700"},
        {"FrmCadVendedor",
         de<FrmCadVendedor>(),
         "Cadastro de Vendedor",
         "Vendedor",
         "",
         {"idVendedor", "Vendedor", "Endereco", "RG"},
         "Vendedor",
         "idVendedor",
         "Vendedor",
         {"Insert Into Vendedor (idVendedor, Vendedor) Values (700, 'SETE')"},
         "Novo Vendedor",
         "Edita Vendedor",
         "txtCodigo",
         "txtVendedor",
         "txtVendedor",
         "O VENDEDOR é de preenchimento obrigatório!!!",
         {{"txtVendedor", "@"}},
         "txtVendedor",
         "Select * from  Vendedor Where  idVendedor= 700"},
        {"FrmClienteClass",
         de<FrmClienteClass>(),
         "Classificação do Cliente",
         "CliClass",
         "",
         {"idClass", "Classificacao"},
         "CliClass",
         "idClass",
         "Classificacao",
         {"Insert Into CliClass (idClass, Classificacao) Values (700, 'SETE')"},
         "Novo Classificação Cliente",
         "Edita Classificação ",
         "TbCodigo",
         "TBNome",
         "TBNome",
         "A CLASSIFICAÇÃO é de preenchimento obrigatório!!!",
         {{"TBNome", "@"}},
         "TBNome",
         "Select * from  CliClass Where  idClass = 700"},
        {"FrmCadAtividade",
         de<FrmCadAtividade>(),
         "Cadastro de Atividade ",
         "AtividadePed",
         "",
         {"idAtividade", "Atividade", "Seq"},
         "AtividadePed",
         "idAtividade",
         "Atividade",
         {"Insert Into AtividadePed (idAtividade, Atividade) Values (700, 'SETE')"},
         "Novo Cadastro de Atividade",
         "Edita Cadastro de Atividade",
         "TbCodigo",
         "TBNome",
         "TBNome",
         "A DESCRIÇÃO DA ATIVIDADE é de preenchimento obrigatório!!!",
         {{"TBNome", "@"}, {"Text1", "3"}},
         "TBNome",
         "Select * from  AtividadePed Where  idAtividade = 700"},
        {"FrmGrupoVendas",
         de<FrmGrupoVendas>(),
         "Categoria de Grupo de Vendas ",
         "GrupoVendas",
         "",
         {"idGrupoVenda", "Descricao"},
         "GrupoVendas",
         "idGrupoVenda",
         "Descricao",
         {"Insert Into GrupoVendas (idGrupoVenda, Descricao) Values (700, 'SETE')"},
         "Nova Categoria de Vendas",
         "Edita Categoria de Vendas",
         "TbCodigo",
         "TBNome",
         "TBNome",
         "A DESCRIÇÃO DO COMÉRCIO é de preenchimento obrigatório!!!",
         {{"TBNome", "@"}},
         "TBNome",
         "Select * from  GrupoVendas Where  idGrupoVenda = 700"},
    };
}

// Adds the lookup to the scenario and turns the fields of a case into actions and queries. The
// helpers take the case and the form as arguments and keep no state of their own, so the test
// decides the order in which they run.
class Registros : public CenarioCadastro, public ::testing::WithParamInterface<Caso> {
protected:
    // Builds the lookup as the case describes it, ties it to the form and runs a first search. The
    // seed rows must be stored by then, or the list comes up without key 700.
    FrmConsulta1 &consulta(const Caso &k, FormCadastroSimples &f)
    {
        std::vector<Coluna> colunas;
        // The field name serves as the column's heading too, since no check here reads the
        // headings.
        for (const char *campo : k.colunas)
            colunas.emplace_back(campo, campo);
        // Relies on the key standing first in colunas, as it does in every entry of the table.
        colunas.front().chave = true;
        colunas.front().numerica = true;
        FrmConsulta1 &c = nova(QString::fromUtf8(k.titulo), k.deTabelas, k.filtro, colunas);
        // Ties the registry form to the lookup before it is shown, so that its new and edit
        // buttons have a form to open.
        c.setFrmCadastro(&f);
        forms::showActive(c);
        // An empty search text, so the list isn't narrowed to some name and the seeded row can
        // appear in it.
        procura(c, "");
        return c;
    }
    // Edit on the list's row of that key.
    static void editaChave(FrmConsulta1 &c, int chave)
    {
        // Looks at rows 1 to 16 of the list and does not scroll: a key further down counts as
        // missing, so the seeds have to keep the table short.
        for (int linha = 1; linha <= 16; ++linha) {
            // Compared as numbers, so a key shown with leading zeros would match as well.
            if (vb::Val(celula(c, linha, 0)) == chave) {
                // The row has to be selected first, because the edit button acts on the current
                // row.
                clicaLinha(c, linha);
                botao(c, 3);
                return;
            }
        }
        // Records the failure without stopping the test. In the edit step, the assertion that the
        // form is visible stops it right after.
        ADD_FAILURE() << "no row of key " << chave;
    }
    // Types a case's values into the open form as a user would fill it, putting nome wherever the
    // entry says "@". The code box is not among the entries, so the caller decides whether the row
    // is numbered or typed.
    void preenche(const Caso &k, FormCadastroSimples &f, const QString &nome)
    {
        for (const auto &[controleNome, texto] : k.preenche) {
            forms::Control *c = controle(f, controleNome);
            const QString t = QString::fromUtf8(texto);
            // An entry with "#" must name a combo box and any other a text box, as the casts
            // depend on it. "#0" loses its first character and selects index 0; "341" is set as it
            // stands.
            if (t.startsWith('#'))
                dynamic_cast<forms::ComboBox *>(c)->setListIndex(t.mid(1).toInt());
            else
                dynamic_cast<forms::TextBox *>(c)->setText(t == "@" ? nome : t);
        }
    }
    // Reads the name stored under a key straight from the table, past the form, so a check does
    // not depend on what the window shows.
    QString nomeDe(const Caso &k, int chave)
    {
        // The first arg call fills the three names together and the second the key, giving for
        // instance "Select Nome From Banco Where idBanco = 700". It uses tabela because deTabelas
        // may be a join with aliases.
        return valor(QString("Select %1 From %2 Where %3 = %4").arg(k.colunaNome, k.tabela, k.chave).arg(chave)).text();
    }
    qint64 maior(const Caso &k)
    {
        // Coalesce turns the null maximum of an empty table into 0, which would make the next key
        // 1.
        return valor(QString("Select Coalesce(Max(%1), 0) From %2").arg(k.chave, k.tabela)).toLong();
    }
};

// Takes one form and one lookup through edit, new and delete in a single run. The steps build on
// each other: the edit needs the seeded row, the new rows are numbered after it, and the delete
// finds it again through the same list. The form object is the same throughout, so its mode can be
// read even after its window has closed.
TEST_P(Registros, EditNewAndDeleteThroughTheLookup)
{
    const Caso &k = GetParam();
    // Has to come before consulta(), which already searches the table.
    for (const char *s : k.sementes)
        executa(s);
    FormCadastroSimples &f = k.form();
    FrmConsulta1 &c = consulta(k, f);

    // Edit: the row loaded, its code locked, a change saved after the question.
    editaChave(c, 700);
    // Stops here if the lookup opened nothing, since the checks that follow read the loaded form.
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.Tipo(), "E");
    EXPECT_EQ(f.Caption(), QString::fromUtf8(k.legendaEdita));
    EXPECT_TRUE(f.cmdExcluir->Enabled());
    // The key must not change during an edit. FrmCadAgencia names no code box in its entry, so its
    // TbCodigo is checked instead.
    EXPECT_FALSE(controle(f, k.caixaCodigo[0] ? k.caixaCodigo : "TbCodigo")->Enabled());
    EXPECT_EQ(caixa(f, k.caixaNome)->Text(), "SETE");
    EXPECT_EQ(f.ConsultaCarga(), QString::fromUtf8(k.carga));
    // The window was opened by the lookup's button; activating it makes it the current one before
    // it is used.
    forms::activate(&f);
    caixa(f, k.caixaNome)->setText("SETE MUDADO");
    boxes.answer(forms::vbYes, kAlteracao);
    forms::click(f.cmdSalvar);
    // The question carries the form's caption as its title, so the user can tell which registry is
    // asking.
    EXPECT_EQ(boxes.boxes().back().title, QString::fromUtf8(k.legendaEdita));
    // Saving an edit made through the lookup closes the form, while saving a new row leaves it
    // open for the next one.
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.Tipo(), "ES");
    EXPECT_EQ(nomeDe(k, 700), "SETE MUDADO");
    // Coming back to the lookup resets the form's mode from ES to N, so a finished edit does not
    // leak into the next opening.
    forms::activate(&c);
    EXPECT_EQ(f.Tipo(), "N");

    // New: an empty save names the first required field; then numbered, then typed.
    botao(c, 1);
    // Button 1 of the lookup starts a new row, where button 3 edits the selected one.
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(f.Caption(), QString::fromUtf8(k.legendaNovo));
    EXPECT_FALSE(f.cmdExcluir->Enabled());
    forms::activate(&f);
    EXPECT_EQ(focado(), k.primeiroFoco);
    // Compared with itself after the refused save and not with a fixed number, so rows that were
    // already in the table do no harm.
    const qint64 antes = conta(QString("Select Count(*) From %1").arg(k.tabela));
    boxes.answer(forms::vbOK, QString::fromUtf8(k.obrigatorio));
    forms::click(f.cmdSalvar);
    EXPECT_EQ(conta(QString("Select Count(*) From %1").arg(k.tabela)), antes);
    // Still N and not NS: the refused save inserted nothing, and the same window goes on to the
    // next attempt.
    EXPECT_EQ(f.Tipo(), "N");

    // Worked out before the save. With key 700 as the highest, the row saved without a code must
    // become 701.
    const qint64 proxima = maior(k) + 1;
    preenche(k, f, "NOVO UM");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(nomeDe(k, int(proxima)), "NOVO UM");
    EXPECT_EQ(f.Tipo(), "NS");
    // The form stays open, in new mode and with an empty name box, ready for another row.
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Caption(), QString::fromUtf8(k.legendaNovo));
    EXPECT_EQ(caixa(f, k.caixaNome)->Text(), "");
    EXPECT_EQ(focado(), k.focoAposIncluir);
    if (k.caixaCodigo[0]) {
        // 900 lies well clear of 700 and 701, so finding the name there shows that the typed code
        // was used and not the next number.
        caixa(f, k.caixaCodigo)->setText("900");
        preenche(k, f, "NOVO DOIS");
        forms::click(f.cmdSalvar);
        EXPECT_EQ(nomeDe(k, 900), "NOVO DOIS");
        EXPECT_EQ(f.Tipo(), "NS");
    }
    // Leaving the boxes: a code shown through its mask, a name trimmed where the form does it.
    static const QStringList comMascara{"FrmCadBanco", "FrmTipoContaCorrente"};
    // Both lists work in two directions: a form named here must keep the spaces and one left out
    // must trim them, so a form that changes its behaviour fails until its entry is moved.
    static const QStringList semAparar{"FrmContaGrupo",    "FrmPlanoConta",  "FrmTipoConta",   "FrmTipoMovimento",
                                       "FrmMotivoSaida",   "FrmCadAgencia",  "FrmCadConvenio", "FrmCadVendedor",
                                       "FrmCadFabricante"};
    if (k.caixaCodigo[0]) {
        // Emptied so that the typed 5 is the whole code: masked forms then show 0005, the others
        // 5.
        caixa(f, k.caixaCodigo)->setText("");
        digitaESai(caixa(f, k.caixaCodigo), "5");
        EXPECT_EQ(caixa(f, k.caixaCodigo)->Text(), comMascara.contains(k.nome) ? "0005" : "5");
    }
    caixa(f, k.caixaNome)->setText("");
    // Typed and left through the focus, because the trimming under test belongs to leaving the
    // box.
    digitaESai(caixa(f, k.caixaNome), " X ");
    EXPECT_EQ(caixa(f, k.caixaNome)->Text(), semAparar.contains(k.nome) ? " X " : "X");
    // Closes without a question: no answer is queued, and the " X " just typed is dropped with the
    // window.
    forms::click(f.cmdSair);
    EXPECT_FALSE(f.isLoaded());

    // Delete, after its question.
    forms::activate(&c);
    // Searches the list again for 700, which now shares the table with the rows inserted above.
    editaChave(c, 700);
    forms::activate(&f);
    boxes.answer(forms::vbYes, kExclusao);
    forms::click(f.cmdExcluir);
    EXPECT_FALSE(f.isLoaded());
    // A delete ends in the same ES mode as a saved edit.
    EXPECT_EQ(f.Tipo(), "ES");
    // Counts key 700 alone, since the new rows stay in the table.
    EXPECT_EQ(conta(QString("Select Count(*) From %1 Where %2 = 700").arg(k.tabela, k.chave)), 0);
}

// Makes one test of each entry and names it after the form, as in
// Formularios/Registros.EditNewAndDeleteThroughTheLookup/FrmCadBanco, so a single registry can be
// run with a filter.
INSTANTIATE_TEST_SUITE_P(Formularios, Registros, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso> &info) { return std::string(info.param.nome); });

} // namespace

namespace {

// Covers the refusal that the table of cases leaves out: there the deleted row is free, here an
// item refers to it.
class CodigosDoProduto : public CenarioCadastro {
protected:
    // Deleting a row an item still uses: refused in the registry's words, the row kept.
    template <class F> void recusaExclusao(const char *tabela, const char *chave)
    {
        // The same code runs for five tables, so a failure needs the table's name to be placed.
        SCOPED_TRACE(tabela);
        F &f = abre<F>("E", "800");
        // The list of shown boxes grows over the whole test. The third call starts at 6 and must
        // end at 9, so the difference is checked and not the size.
        const qsizetype antes = boxes.texts().size();
        // Answered in the order they appear: the question, the reason for the refusal, then the
        // notice that nothing was deleted.
        boxes.answer(forms::vbYes, kExclusao)
            .answer(forms::vbOK, "O Registro não pode ser excluído, porque existe operação cadastrada no sistema!")
            .answer(forms::vbOK, "Exclusão no SQL não foi procedida!");
        forms::click(f.cmdExcluir);
        // A refused delete keeps the form open, where a successful one closes it.
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(boxes.texts().size() - antes, 3);
        EXPECT_EQ(conta(QString("Select Count(*) From %1 Where %2 = 800").arg(tabela, chave)), 1);
        // Closes the window that the refusal left open before the next registry is tried.
        f.Unload();
    }
};

} // namespace

// One item refers to a row in each of five registries, and each delete is tried in turn. The
// closing count joins the item to all five with inner joins, so it gives 1 only if every one of
// those rows is still there.
TEST_F(CodigosDoProduto, ARowAnItemStillUsesIsNotDeleted)
{
    // Every row takes key 800, so recusaExclusao can open and count that key in any of the tables.
    // These rows come before the item that refers to them.
    executa("Insert Into Produto (idProduto, Descricao) Values (800, 'CAFE')");
    executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (800, 'BEBIDAS')");
    executa("Insert Into SubGrupo (idSubGrupo, Descricao) Values (800, 'QUENTES')");
    executa("Insert Into Fabricante (idFabricante, NomeRazao, Apelido) Values (800, 'TORREFACAO', 'TORRE')");
    executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao) Values (800, 'PACOTE', 'N')");
    // This single row is what blocks all five deletes.
    executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, idProdGrupo, idSubGrupo, IdFabricante, IdUnidade, "
            "Barra, Ativo) Values (800, 800, 800, 800, 800, 800, '800', 'S')");
    // As none of the deletes may succeed, the order of these calls does not matter.
    recusaExclusao<FrmProduto>("Produto", "idProduto");
    recusaExclusao<FrmGrupoProduto>("ProdutoGrupo", "idProdGrupo");
    recusaExclusao<FrmSubGrupoProduto>("SubGrupo", "idSubGrupo");
    recusaExclusao<FrmCadFabricante>("Fabricante", "idFabricante");
    recusaExclusao<FrmUnidade>("Unidade", "idUnidade");
    // The item still opens with every one of them.
    EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque E Join Produto P On P.idProduto = E.idProduto Join "
                    "ProdutoGrupo G On G.idProdGrupo = E.idProdGrupo Join SubGrupo S On S.idSubGrupo = E.idSubGrupo "
                    "Join Fabricante F On F.idFabricante = E.IdFabricante Join Unidade U On U.idUnidade = E.IdUnidade"),
              1);
}

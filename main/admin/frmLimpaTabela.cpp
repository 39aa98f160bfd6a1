/*
 * Runs fixed maintenance statements against the program's database, one button for each job. Most
 * buttons come from the table in acoes: createControls makes a button for each row and ties it to
 * Executa, which asks the row's question, runs its statements in order and reports the outcome.
 * The remaining buttons have handlers of their own, because they compute a value, follow progress
 * or fit no row. All of them share gConexao, whose error list mostraFalha reads when a statement
 * fails. A new table action needs its row, its control in the class, and an entry in both maps of
 * createControls.
 */
#include "main/admin/frmLimpaTabela.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmMisc.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/os/Services.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QGridLayout>

namespace {

// Asked by two rows, cmdZeraProdutos and cmdProdMercado, so a change of wording reaches both.
const char *const kZeraValores =
    "Você tem certeza  Cadastro Produto - Zera os Valores do Estoque, Estoque Mínimo, Venda Atual, Bruto Todos Valores ";

} // namespace

// The statements of a row run in the order written, and some rows depend on it: cmdClassificacao
// and cmdLimpaCaixa empty their table first and then insert the fixed rows, which a later delete
// would wipe out. In SQL a comparison with Null is not true, so cmdProdVenda needs a second delete
// for products whose VendaAtual is Null, and cmdEstoZerado keeps those whose EstoqueAtual is Null.
// Each row with more than one statement sets transacao; a row without it holds a single statement.
const std::vector<frmLimpaTabela::Acao> &frmLimpaTabela::acoes()
{
    // Built on the first call and kept for the life of the program, which the button handlers rely
    // on. The fields are filled by position: after the statements come fechamento, falha,
    // falhaCalada and ampulhetaAntes, and those left out take the defaults of Acao. So the
    // "nullptr, nullptr, true" of Command1 makes its failure silent, while the "nullptr, nullptr,
    // false, true" of cmdNota shows the hourglass before the question. A value one place off
    // compiles and changes the behaviour.
    static const std::vector<Acao> tabela = {
        {"cmdZeraEstoque", "1 - Cadastro Produto - Zera o Estoque: Atual e Mínimo",
         "Você tem certeza  que quer Zerar o Estoque ", false,
         {" UPDATE ProdutoEstoque SET EstoqueAtual = 0, EstoqueMinimo = 0 "}},
        {"Command1", "2 - Cadastro Produto - Zera o Estoque Atual", "Você tem certeza  que quer Zerar o Estoque atual ",
         false, {" UPDATE ProdutoEstoque SET EstoqueAtual = 0 "}, nullptr, nullptr, true},
        {"cmdEstoqueMinimo", "3 - Cadastro Produto - Zera o Estoque Mínimo",
         "Você tem certeza  que quer Zerar o Estoque Mínimo dos produtos ", false,
         {" UPDATE ProdutoEstoque SET EstoqueMinimo= 0"}},
        {"cmdZeraProdutos",
         "4 - Cadastro Produto - Zera os Valores do Estoque, Estoque Mínimo, Venda Atual, Bruto Todos Valores",
         kZeraValores, true,
         {" UPDATE ProdutoEstoque SET EstoqueAtual=0, EstoqueMinimo=0,MARGEMATACADO= 0,PORCATACADO= 0,VENDAATUAL= "
          "0,COMISSAOVEND= 0,CUSTOBRUTO= 0,DESCONTOPORC= 0,IPIPORCENTAGEM= 0,MARGEMVENDAPORC= 0,CUSTOLIQUIDO= "
          "0,DESCONTOVALOR=0,VENDACDESCONTO= 0,MARGEMVENDA= 0  where IdItemProduto <>1 "}},
        {"cmdProdMercado",
         "4 - Cadastro Produto - Zera os Valores do Estoque, Estoque Mínimo, Venda Atual, Bruto Todos Valores - "
         "Grupo=MERCADO",
         kZeraValores, true,
         {" UPDATE ProdutoEstoque SET EstoqueAtual=0,EstoqueMinimo=0,MARGEMATACADO= 0,PORCATACADO= 0,VENDAATUAL= "
          "0,COMISSAOVEND= 0,CUSTOBRUTO= 0,DESCONTOPORC= 0,IPIPORCENTAGEM= 0,MARGEMVENDAPORC= 0,CUSTOLIQUIDO= "
          "0,DESCONTOVALOR=0,VENDACDESCONTO= 0,MARGEMVENDA= 0 Where     IdItemProduto <>1",
          " UPDATE ProdutoEstoque SET ALIQICMS= 0 Where  ALIQICMS is Null",
          " UPDATE ProdutoEstoque SET VALORICMS= 0 Where  VALORICMS is Null"}},
        {"cmdEstoZerado", "5 - Cadastro Produto - Exclui os Produtos com Estoque =0 ou Negativo",
         "Você tem certeza Excluir Exclui os Produtos com Estoque =0 ou Negativo ", true,
         {" Delete From ProdutoEstoque Where  EstoqueAtual <= 0 "}},
        // Several statements: one transaction, so a failure leaves the table whole.
        {"cmdProdVenda", "6 - Cadastro Produto - Exclui os Produtos com Valor de Venda = 0",
         "Você tem certeza Excluir Exclui os Produtos com Valor de Venda =0 ", true,
         {" Delete From ProdutoEstoque Where  VendaAtual = 0 ", " Delete From ProdutoEstoque Where  VendaAtual is Null "}},
        {"cmdExcluiProduto", "7 - Exclui Todos os Produtos da tabela, exceto o código de Barra =  1 que é o Diversos",
         "Você tem certeza Exclui Todos os Produtos da tabela, exceto o código de Barra =  1 que é o Diversos ", true,
         {" Delete From INSUMO ", " Delete From ProdutoEstoque Where  idItemProduto  < 900 "}},
        {"CMDgRUPO", "7.1 - Exclui Cadastro de Grupo de Produtos", "Você tem certeza Exclui Todos os Grupo de Produtos ",
         false, {" Delete From ProdutoGrupo "}},
        {"Command2", "7.2 -Cadastro de Fabricante", "Você tem certeza Exclui Todos os Fabricantes ", false,
         {" Delete From Fabricante "}},
        {"Command3", "7.3 - Cadastro de Sub Produto", "Você tem certeza Exclui Todos os Sub Grupo de Produtos ", false,
         {" Delete From SubGrupo "}},
        {"cmdExcluiCli", "8 - Clientes - Excluir todo o Cadastro", "Você tem certeza  Clientes - Excluir todo o Cadastro ",
         true, {"Delete From ClienteCobranca", "Delete From ClienteEntrega", "Delete From Cliente"}},
        {"cmdNota", "9 - Notas de Entrada - Excluir Todas as Notas", "Notas de Entrada - Excluir Todas as Notas", true,
         {" Delete from estoqueMov", " Delete from EstoqueMovDetalhe"}, nullptr, nullptr, false, true},
        {"Command5", "10 - Financeiro - Excluir Contas a Pagar Receber",
         "Você tem certeza, Financeiro - Excluir Contas a Pagar Receber ", true,
         {" Delete from Contadet", " Delete from ContaCLIENTE", " Delete from Conta"}},
        {"cmdClassificacao", "11 - Limpa Tabela de Classificação de Clientes",
         "Você tem certeza  que quer excluir todos as Classificação de Clientes, Tipo Cliente Especial, Inativo etc.. ",
         true,
         {"Delete From CliClass", "Insert Into CliClass (idClass,Classificacao) Values (1,'ESPECIAL')",
          "Insert Into CliClass (idClass,Classificacao) Values (2,'NÃO VENDER')",
          "Insert Into CliClass (idClass,Classificacao) Values (3,'VOLTOU CHEQUE')",
          "Insert Into CliClass (idClass,Classificacao) Values (4,'LISTA NEGRA')",
          "Insert Into CliClass (idClass,Classificacao) Values (5,'LISTA BRANCA')"}},
        {"cmdFornecedor", "12 - Fornecedor - Excluir todo o Cadastro", "Você tem certeza  Fornecedor - Excluir todo o Cadastro",
         true, {"Delete From Fornecedor"}},
        {"PedidoCompra", "13 - Pedido de Compra e Notas Entrada e Saída -Excluir",
         "Você tem certeza - Pedido de Compra e Notas Entrada / Saída -  Excluir todos", true,
         {"Delete From EstoqueMovDetalhe ", "Delete From EstoqueMov ", "Delete From PedidoCompraForn ",
          "Delete From PedidoCompra  "}},
        {"Command4", "14 - Vendas - Exclui Todas as Comanda de Vendas, Entrada e Saída no Caixa",
         "Tem Certeza - Vendas - Exclui Todas as Comanda de Vendas, Entrada e Saída no Caixa", true,
         {" Delete from MovimentoCaixa", " Delete from Caixa", " Delete from CAIXAPAGDET", " Delete from VendaCancelada",
          " Delete from comandaMOVIMENTODIA", " Delete from comandaMOVIMENTO", " Delete from comanda2",
          " Delete from NFSAIDA", " Delete from contadet", " Delete from conta", " Delete from comanda",
          " Delete from caixaFechamento", " Delete from MovimentoCaixa", " Update  Geral set ZerarComandaDia ='S'  "},
         "FINAL"},
        {"cmdLimpaCaixa", "15 - Limpa Lista de Entrada e Saída no Caixa",
         "Você tem certeza  Tipo de Conta Caixa - Excluir todo o Cadastro ", true,
         {"Delete From TipoMovimento", " INSERT INTO TipoMovimento (IDTIPOMOV,MOVIMENTO) VALUES (5,'PAGAMENTO CONTA')",
          " INSERT INTO TipoMovimento (IDTIPOMOV,MOVIMENTO) VALUES (2,'ENTRADA')",
          " INSERT INTO TipoMovimento (IDTIPOMOV,MOVIMENTO) VALUES (1,'SAIDA')",
          " INSERT INTO TipoMovimento (IDTIPOMOV,MOVIMENTO) VALUES (4,'FECHAMENTO CAIXA')",
          " INSERT INTO TipoMovimento (IDTIPOMOV,MOVIMENTO) VALUES (3,'ABERTURA DE CAIXA')"}},
        {"cmdVenda4", "16 - Trabalha com 4 Preço - Atualiza Valor Atual para o Preço 1",
         "Tem certeza, atualizar o Preço de venda no campo Preço 1 quanto trabalha com 4 Produtos ", false,
         {" UPDATE ProdutoEstoque SET PRECO_1 = VendaAtual , TAMANHO_1 = ' '"}, nullptr, "Processo não foi finalizado"},
    };
    return tabela;
}

void frmLimpaTabela::createControls()
{
    setCaption(QString());
    setTag(QStringLiteral("W10770H6975"));
    setMDIChild(true);
    auto *grade = new QGridLayout(this);
    // Leads from the control name in a table row to the member that holds the button. Addresses
    // are stored because the buttons do not exist yet; the loop below creates them through these
    // pointers.
    const std::map<QString, forms::Ref<forms::CommandButton> *> botoes = {
        {"cmdZeraEstoque", &cmdZeraEstoque}, {"Command1", &Command1},
        {"cmdEstoqueMinimo", &cmdEstoqueMinimo}, {"cmdZeraProdutos", &cmdZeraProdutos},
        {"cmdEstoZerado", &cmdEstoZerado}, {"cmdProdVenda", &cmdProdVenda},
        {"cmdExcluiProduto", &cmdExcluiProduto}, {"CMDgRUPO", &CMDgRUPO},
        {"Command2", &Command2}, {"Command3", &Command3},
        {"cmdExcluiCli", &cmdExcluiCli}, {"cmdNota", &cmdNota},
        {"Command5", &Command5}, {"cmdClassificacao", &cmdClassificacao},
        {"cmdFornecedor", &cmdFornecedor}, {"PedidoCompra", &PedidoCompra},
        {"Command4", &Command4}, {"cmdProdMercado", &cmdProdMercado},
        {"cmdLimpaCaixa", &cmdLimpaCaixa}, {"cmdVenda4", &cmdVenda4},
    };
    // Where each stands: left column the products (4 of the market group
    // and 14 too), right 8 to 13 and the rest: two columns of these long
    // captions fit the screen.
    const std::map<QString, std::pair<int, int>> lugar = {
        {"cmdZeraEstoque", {1, 0}}, {"Command1", {2, 0}}, {"cmdEstoqueMinimo", {3, 0}}, {"cmdZeraProdutos", {4, 0}},
        {"cmdEstoZerado", {5, 0}}, {"cmdProdVenda", {6, 0}}, {"cmdExcluiProduto", {7, 0}}, {"CMDgRUPO", {8, 0}},
        {"Command2", {9, 0}}, {"Command3", {10, 0}}, {"cmdExcluiCli", {1, 1}}, {"cmdNota", {2, 1}},
        {"Command5", {3, 1}}, {"cmdClassificacao", {4, 1}}, {"cmdFornecedor", {5, 1}}, {"PedidoCompra", {6, 1}},
        {"Command4", {11, 0}}, {"cmdProdMercado", {12, 0}}, {"cmdLimpaCaixa", {9, 1}}, {"cmdVenda4", {10, 1}},
    };
    for (const Acao &acao : acoes()) {
        // at() throws when a name is missing from the map, so a row without its entry, or with a
        // name spelt differently, stops the form from being built. Case counts too, as in
        // CMDgRUPO.
        auto &ref = *botoes.at(QString::fromLatin1(acao.controle));
        ref.create(QString::fromUtf8(acao.caption));
        // The pair is row, then column: cmdNota has {2, 1}, the third row of the right-hand
        // column, counting from zero.
        const auto [linha, coluna] = lugar.at(QString::fromLatin1(acao.controle));
        grade->addWidget(ref, linha, coluna);
        // Capturing acao by reference holds the element of the static table, not the loop
        // variable, so it is still valid when the click comes. A table built afresh on each call
        // would leave it dangling.
        ref->onClick([this, &acao] { Executa(acao); });
    }
    cmdLimpaComandas.create(QStringLiteral("Limpa a Numeração de Comandas"));
    cmdVendaCancelada.create(QStringLiteral("trigger Venda Cancelada"));
    Command9.create(QStringLiteral("Update Geral -Hoje"));
    // These buttons have no row in the table and take right-hand cells that lugar leaves free: 0,
    // 8, 11 and 12. The grid does not refuse a cell already in use, it lays one widget over the
    // other, so check both places before moving a button.
    grade->addWidget(cmdLimpaComandas, 8, 1);
    grade->addWidget(cmdVendaCancelada, 11, 1);
    grade->addWidget(Command9, 0, 1);
    cmdEstatisticas.create(QStringLiteral("17 - Banco de Dados - Atualiza as Estatísticas dos Índices"));
    grade->addWidget(cmdEstatisticas, 12, 1);
    prbEstatisticas.create();
    grade->addWidget(prbEstatisticas, 14, 0, 1, 2);
    // Stays hidden until cmdEstatisticas_Click shows it for the length of its run.
    prbEstatisticas->setControlVisible(false);
    cmdLimpaComandas->onClick(this, &frmLimpaTabela::cmdLimpaComandas_Click);
    cmdEstatisticas->onClick(this, &frmLimpaTabela::cmdEstatisticas_Click);
    cmdVendaCancelada->onClick(this, &frmLimpaTabela::cmdVendaCancelada_Click);
    Command9->onClick(this, &frmLimpaTabela::Command9_Click);
}

void frmLimpaTabela::Form_Load() { LmMisc::CentraForm(this); }

void frmLimpaTabela::mostraFalha(const std::exception &e)
{
    // The first entry in the connection's error list is preferred; the exception's own text serves
    // when the list is empty, as for an error that did not come from the database.
    const QString descricao = gConexao.Errors().empty() ? vb::errorDescription(e) : gConexao.Errors().front().Description;
    forms::MsgBox("Erro ao executar a operação Ligar para Suporte : " + descricao);
}

void frmLimpaTabela::Executa(const Acao &acao)
{
    if (acao.ampulhetaAntes)
        forms::Screen::setMousePointer(forms::vbHourglass);
    // Any answer but Yes leaves before the database is touched.
    if (forms::MsgBox(QString::fromUtf8(acao.confirmacao), forms::vbYesNo + forms::vbQuestion, Caption()) !=
        forms::vbYes) {
        // Only a row that set the hourglass before the question has a pointer to put back here.
        if (acao.ampulhetaAntes)
            forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Declared outside the try block so that the catch can still reach it.
    data::TransactionGuard guarda(gConexao);
    try {
        if (acao.transacao)
            gConexao.BeginTrans();
        // The first statement that throws skips the rest and the commit. If the second insert of
        // cmdLimpaCaixa fails, the three inserts after it are not sent.
        for (const QString &comando : acao.comandos)
            gConexao.Execute(comando);
        if (acao.transacao)
            gConexao.CommitTrans();
        // Comes after the commit, so the closing text of Command4 appears only once its whole list
        // has been accepted.
        if (acao.fechamento)
            forms::MsgBox(QString::fromUtf8(acao.fechamento), forms::vbInformation);
    } catch (const std::exception &e) {
        // A row's own text wins, then silence, then the general message: cmdVenda4 shows its fixed
        // sentence, Command1 shows nothing, and the other rows show the database's description.
        if (acao.falha)
            forms::MsgBox(QString::fromUtf8(acao.falha));
        else if (!acao.falhaCalada)
            mostraFalha(e);
        guarda.release();
    }
    // Reached after success and failure alike, since the catch does not rethrow.
    forms::Screen::setMousePointer(forms::vbDefault);
}

void frmLimpaTabela::cmdLimpaComandas_Click()
{
    try {
        // There is no where clause, so ComandaFicha is emptied in every row of Comanda. The click
        // runs it at once, without a question, and the OK box appears only if the statement did
        // not throw.
        gConexao.Execute(QStringLiteral(" UPDATE Comanda SET ComandaFicha=Null"));
        forms::MsgBox(QStringLiteral("OK"));
    } catch (const std::exception &e) {
        mostraFalha(e);
    }
}

void frmLimpaTabela::Command9_Click()
{
    if (forms::MsgBox(QStringLiteral("Você tem certeza, Atualizar a data geral do sistema "),
                      forms::vbYesNo + forms::vbQuestion, Caption()) != forms::vbYes)
        return;
    // The computer's own date, month first, in every register's row.
    const vb::Variant hoje(platform::os::clock().now().date());
    // The fifth of March is sent as 03/05 and the year, not 05/03. The quote that closes the
    // second date sits inside its format string, so that string cannot simply be replaced by the
    // first one. Success shows no message.
    try {
        gConexao.Execute(" Update Geral Set DataAtual ='" + vb::Format(hoje, "mm/dd/yyyy") + "' , DataAbertura ='" +
                         vb::Format(hoje, "mm/dd/yyyy'"));
    } catch (const std::exception &e) {
        mostraFalha(e);
    }
}

void frmLimpaTabela::cmdVendaCancelada_Click()
{
    // The creation fails when the objects exist already: the generator is
    // brought level with the highest key all the same.
    try {
        // The generator comes before the trigger because the trigger's body names it.
        gConexao.Execute(QStringLiteral(" CREATE GENERATOR GEN_ID_VendaCance "));
        gConexao.Execute(QStringLiteral(" CREATE TRIGGER TGEN_ID_VENDACANCELADA FOR VENDACANCELADA"
                                        " BEFORE INSERT POSITION 1"
                                        " AS BEGIN"
                                        " NEW.idVendaCance = GEN_ID(GEN_ID_VendaCance, 1);"
                                        " End;"));
    } catch (const std::exception &) {
    }
    // A try block of its own, so that a failure above does not keep the generator from being set,
    // and a failure here is reported.
    try {
        data::Recordset rs(gConexao, QStringLiteral("Select Max(idVendaCance) MaxCodigo From VENDACANCELADA"));
        if (!rs.EOF_()) {
            const vb::Variant maior = rs("MaxCodigo");
            // Max over an empty table still returns one row, holding Null, hence the test for Null
            // besides the one for the end of the recordset. GEN_ID adds 1 before it returns, so
            // the generator is set to the highest key itself: with 57 in the table the next insert
            // gets 58, and after 0 the first gets 1.
            if (maior.isNull())
                gConexao.Execute(QStringLiteral("set GENERATOR GEN_ID_VendaCance TO 0"));
            else
                gConexao.Execute("set GENERATOR GEN_ID_VendaCance TO " + QString::number(maior.toLong()));
        }
        rs.Close();
    } catch (const std::exception &e) {
        mostraFalha(e);
    }
}

void frmLimpaTabela::cmdEstatisticas_Click()
{
    // Changes no data: runs at once, the bar showing the indexes done.
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Clears the value the previous run left, before the bar becomes visible.
    prbEstatisticas->setValue(0);
    prbEstatisticas->setControlVisible(true);
    // The handler keeps the event loop busy until it ends, so the bar is repainted by hand here
    // and after each step.
    prbEstatisticas->Refresh();
    try {
        LmDAO::AtualizaEstatisticasIndices(gConexao, [this](int feitos, int total) {
            // Multiplies before dividing because both are integers: 7 of 40 gives 700 / 40 = 17,
            // where 7 / 40 first would give 0. The total must be above zero.
            prbEstatisticas->setValue(feitos * 100 / total);
            prbEstatisticas->Refresh();
        });
        forms::MsgBox(QStringLiteral("Estatísticas dos índices atualizadas"), forms::vbInformation);
    } catch (const std::exception &e) {
        mostraFalha(e);
    }
    // Stands after the catch, so the bar is hidden and the pointer restored after a failure too.
    prbEstatisticas->setControlVisible(false);
    forms::Screen::setMousePointer(forms::vbDefault);
}

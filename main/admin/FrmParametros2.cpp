/*
 * Builds a tabbed settings window in which the tag of an input control names the table and column
 * it edits, then loads and saves through helpers that work on the whole form. createControls must
 * have built the controls before Form_Load fills them, first from CliDono and then from CliDono2.
 * Click handlers keep dependent controls in step while the user edits. cmdSalvar_Click confirms,
 * writes both rows in one transaction, then either ends the program or closes the window. The
 * sales mode and the daily order box decide which of the two happens.
 */
#include "main/admin/FrmParametros2.h"

#include "common/CaixaValor.h"
#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "main/access/EntradaUsuario.h"
#include "main/lookup/FormCadastroSimples.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/vb/App.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Replaces the caption set in createControls once Form_Load runs, and titles most of the message
// boxes of a save.
const QString kCaption = QStringLiteral("Configuração do Sistema");

// Builds the tag of a yes/no setting, with the column in A and the table in B: marca("CaixaA4",
// "CliDono") gives "A(CaixaA4)B(CliDono)". A misspelt column still compiles, because the names are
// plain text here.
QString marca(const char *coluna, const char *tabela)
{
    return QStringLiteral("A(%1)B(%2)").arg(QLatin1String(coluna), QLatin1String(tabela));
}

// Same shape as marca with FL0000 set directly before the column: numero("PorcGarcom", "CliDono")
// gives "A(FL0000PorcGarcom)B(CliDono)". Boxes that need another prefix, such as the printer name
// with CH0000, write their tag out by hand.
QString numero(const char *coluna, const char *tabela)
{
    return QStringLiteral("A(FL0000%1)B(%2)").arg(QLatin1String(coluna), QLatin1String(tabela));
}

// Builds the tags of the sales mode buttons, which differ only in the two characters in front:
// modo(" D") gives "A( DCravarModoVenda)B(CliDono2)". Callers pass exactly two characters, the
// main menu choice passing two blanks, so a new mode needs a pair that is not yet taken.
QString modo(const char *letras)
{
    return QStringLiteral("A(%1CravarModoVenda)B(CliDono2)").arg(QLatin1String(letras));
}

} // namespace

// Creates the controls page by page, and connects the click handlers last. The tag given to a
// control here is what ties it to the database, so moving a control to another page changes
// nothing in what is saved, while changing its tag does.
void FrmParametros2::createControls()
{
    setCaption(QStringLiteral("Tela de Cadastro de Parametros 2"));
    setTag(QStringLiteral("W9600H9375"));
    setMDIChild(true);
    // Key preview lets the form see a key before the control that has the focus, which is what
    // makes Form_KeyPress work from inside the boxes.
    setKeyPreview(true);
    auto *janela = new QVBoxLayout(this);
    // Layout of the page being filled. It is null until the first call of tab, so poe and linha
    // may only be used after that; from then on they add to the page opened last.
    QVBoxLayout *pagina = nullptr;
    auto tab = [&](const QString &caption) { pagina = new QVBoxLayout(aba->addTab(caption)); };
    auto poe = [&](QWidget *w) { pagina->addWidget(w); };
    // A label and its box: the box named as the label reads, in its refusals too.
    auto linha = [&](QWidget *a, QWidget *b) {
        // The cast is needed because linha takes plain widgets. A first widget that is not a label
        // still gets its row, only without the buddy link.
        if (auto *rotulo = qobject_cast<QLabel *>(a))
            rotulo->setBuddy(b);
        auto *h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b);
        pagina->addLayout(h);
    };

    // These two boxes carry the id columns of the two rows. They stay hidden, but they are tagged
    // like the visible controls and so take part in the loading and saving by tag.
    txtCodigo.createTagged(QStringLiteral("A(FL1000IDCLIENTE)B(CliDono)"));
    txtclidono2.createTagged(QStringLiteral("B(CliDono2)A(FL1000IDCLIDONO2)"));
    txtCodigo->setControlVisible(false);
    txtclidono2->setControlVisible(false);
    // Must come before the first call of tab, which adds its page to this control.
    aba.create();

    tab(QStringLiteral("Geral"));
    poe(chkGrupoVendas.createTagged(marca("GrupoVendasSeg", "CliDono"),
                                    QStringLiteral("Mostrar o Grupo de Vendas na Tela de Vendas (segmentar o tipo de venda)")));
    poe(chkEstManu.createTagged(marca("EstoqueManual", "CliDono"),
                                QStringLiteral("Baixa de Estoque Automática - Menu Estoque Entrada de Produtos - (Padrão "
                                               "alteração Manual Tela Produtos)")));
    poe(chkMostrarAviso.createTagged(marca("AvisoSair", "CliDono"),
                                     QStringLiteral("Mostrar o aviso (FecharTela de Vendas) no Botão Sair(F6) na tela de "
                                                    "Vendas Sistema QEL")));
    poe(Check1.createTagged(marca("ImprimeTerminal", "CliDono"),
                            QStringLiteral("Imprimir na Impressora Vendas por Terminal, assim o cliente leva o recibo no "
                                           "caixa pra pagar")));
    poe(Check3.createTagged(marca("IntegraBalanca", "CliDono"),
                            QStringLiteral("Integração com a Balança Toledo, e na Venda buscar o Valor e Peso")));
    poe(Check4.createTagged(marca("Produto2Desc", "CliDono"),
                            QStringLiteral("Cadastro de Produtos com duas Descrições (Longa e Reduzida)")));
    poe(Check5.createTagged(marca("CheckoutProdAtualiza", "CliDono"),
                            QStringLiteral("Atualizar os Checout - Terminal quando sair da tela de Cadatro de Produtos")));
    poe(Check7.createTagged(marca("CaixaA4", "CliDono"),
                            QStringLiteral("Impressão do Caixa em Folha A4, se não for marcado imprime em bobina")));
    poe(Check8.createTagged(marca("TelaCompacta", "CliDono"),
                            QStringLiteral("Usar Tela de Venda é um monitor de 14 Antigo")));
    poe(Check9.createTagged(marca("EnviaCaixa", "CliDono"),
                            QStringLiteral("Enviar as vendas do terminal para o Caixa ou Checkout")));
    poe(Check10.createTagged(marca("BalancaIntegra", "CliDono"),
                             QStringLiteral("Usa produto com código - Integração na Balanca")));
    poe(Check12.createTagged(marca("IrClientevenda", "CliDono"),
                             QStringLiteral("Ir para venda após digitar o telefone do cliente")));
    // The page does not tell the table: this box belongs to CliDono2 while its neighbours on the
    // page belong to CliDono. The second argument of marca decides.
    poe(Check19.createTagged(marca("ValorDeliveryZero", "CliDono2"),
                             QStringLiteral("Para Delivery Zerar o Valor Receber quando o Motoboy Voltar")));
    Label1.create(QStringLiteral("Número de Linhas após a impressão do Recibo"));
    linha(Label1, txtPorcAtacado.createTagged(numero("LinhasAposImprimir", "CliDono")));
    Label2.create(QStringLiteral("Porcentagem Garçom"));
    linha(Label2, txtPorcGarcom.createTagged(numero("PorcGarcom", "CliDono")));
    pagina->addStretch();

    tab(QStringLiteral("Terminal Fit Básic"));
    // Check13 is a control array whose elements sit on different pages: element 0 is here and
    // element 1 is in the frame of "Casa de Show". The index identifies the setting, not its place
    // on the screen.
    poe(Check13.createTagged(0, marca("ProdutoIrComanda", "CliDono"),
                             QStringLiteral("Quando terminar de digitar a quantidade do produto Limpar para digitar um "
                                            "novo número de comanda")));
    poe(Check17.createTagged(marca("TerminalFIT", "CliDono"),
                             QStringLiteral("Trabalha com Bloqueio de Comanda Terminal FIT")));
    poe(Check22.createTagged(0, marca("BloqueiaLimite", "CliDono2"),
                             QStringLiteral("No Teclado Gertec Bloqueia Quando tentar vender um produto que for Maior "
                                            "que o Limite para o Cliente Gastar, Obrigando a Pagar a Comanda Primeiro "
                                            "Para Continuar com Outra Comando")));
    poe(Check22.createTagged(1, marca("ComandaLanc", "CliDono2"),
                             QStringLiteral("Mensagem Comanda Lançada após finalizar a venda para um Produto")));
    poe(Check22.createTagged(2, marca("CriaComandaFit", "CliDono2"),
                             QStringLiteral("Cria a Comanda quando não existir Usado em padaria")));
    pagina->addStretch();

    tab(QStringLiteral("Vendas 1"));
    poe(Check14.createTagged(marca("RestaComCli", "CliDono2"),
                             QStringLiteral("Ao Digitar o Número da Comanda Digitar o Número do Cliente, embaixo do "
                                            "Número da Comanda")));
    poe(Check15.createTagged(marca("CriaComanda", "CliDono"),
                             QStringLiteral("Após a Digitação do Número da Comanda - Criar a Comanda Automático ( sem "
                                            "produtos) - Venda Por Comanda")));
    fraModoVenda.create(QStringLiteral("Cravar o Modo de Venda na Tela de Entrada"));
    // The layout is installed on the frame, so Qt makes the frame the parent of the widgets added
    // to it. The mode buttons are thereby grouped together, apart from the rest of the page.
    auto *quadro = new QVBoxLayout(fraModoVenda);
    quadro->addWidget(optMenuPrincipal.createTagged(modo("  "), QStringLiteral("Mostra o Menu Principal")));
    quadro->addWidget(optTipoConta.createTagged(modo(" D"), QStringLiteral("Delivery")));
    quadro->addWidget(optPorCodcomanda.createTagged(modo(" C"), QStringLiteral("Por Código da Comanda")));
    quadro->addWidget(SSOption2.createTagged(modo(" M"), QStringLiteral("Controle de por Mesa")));
    // The indexes 0 to 2 of optPorTodos are the ones the loop at the end of createControls
    // connects. A further element needs that loop's limit raised, or choosing it would not run
    // AjustaModoVenda.
    quadro->addWidget(optPorTodos.createTagged(0, modo(" T"),
                                               QStringLiteral("Delivery, Mesa e Venda Balcão - ( Antiga versão )")));
    quadro->addWidget(optPorTodos.createTagged(
        1, modo(" R"), QStringLiteral("Venda Rápida Digita Código Barra ou Produto Sem Delivery")));
    quadro->addWidget(optPorTodos.createTagged(
        2, modo(" V"), QStringLiteral("Venda Rápida Digita Código Barra ou Produto  ( Sem Delivery e Cliente )")));
    quadro->addWidget(Check11.createTagged(
        1, marca("ZerarComandaReceber", "CliDono"),
        QStringLiteral("Zerar a Comanda após receber uma Comanda (Vendas por Comanda)")));
    // Element 2 is the one AjustaModoVenda clears and hides in every mode but the main menu.
    // Element 1 above it and element 0 below the frame are left alone by the mode.
    quadro->addWidget(Check11.createTagged(
        2, marca("ComandaDelivery", "CliDono2"),
        QStringLiteral("Trabalha com várias opções ( Delivery, por Código de Comanda e Mesa)")));
    poe(fraModoVenda);
    poe(Check11.createTagged(0, marca("Produto4Preco", "CliDono"),
                             QStringLiteral("Cadastro de Produtos trabalha com 4 Preços")));
    poe(Check16.createTagged(marca("TrocarClienteMesa", "CliDono"),
                             QStringLiteral("Troca Venda  Balcão ou Venda quando tiver uma venda e for Cliado no "
                                            "botão MESA")));
    poe(Check18.createTagged(marca("NaoImprimeCodBarra", "CliDono"),
                             QStringLiteral("Não Imprime o Código do Produto na Comanda")));
    Label4.create(QStringLiteral("Tamanho do Campo Descrição do Produto"));
    linha(Label4, Text1.createTagged(numero("TamanhoProduto", "CliDono2")));
    Label5.create(QStringLiteral("Tamanho do Campo Descrição do Produto Impressão"));
    // Text2 has the elements 0, 1 and 4 only, spread over three pages, so it cannot be walked with
    // a simple counting loop.
    linha(Label5, Text2.createTagged(0, numero("TamanhoProdutoImp", "CliDono2")));
    poe(Check20.createTagged(marca("ImprimeVendedor", "CliDono2"),
                             QStringLiteral("Imprime o Nome do Vendedor no Final da Comanda")));
    poe(Check21.createTagged(0, marca("CalcularPorcGarcom", "CliDono2"),
                             QStringLiteral("Calcula a Porcentagem do Garçom Automática ( Mostra no Receber com a "
                                            "Porcentagem )")));
    pagina->addStretch();

    tab(QStringLiteral("Vendas 2"));
    poe(Check21.createTagged(1, marca("MostraEndereco", "CliDono2"),
                             QStringLiteral("Mostrar o Endereço do Cliente na Tela de Consulta de Vendas")));
    poe(Check21.createTagged(2, marca("TotalComandaRec", "CliDono2"),
                             QStringLiteral("Desativar na Tela de Consulta de Venda Total Comanda e Total Recebido")));
    poe(Check21.createTagged(3, marca("HabilitaContaRec", "CliDono2"),
                             QStringLiteral("Habilitar o Botão Contas a Receber na Tela de Receber Vendas")));
    poe(Check21.createTagged(4, marca("HabilitaImprCompleta", "CliDono2"),
                             QStringLiteral("Habilitar Segunda Via Aviso Venda Completa Quando Receber Venda ")));
    // This tag is written by hand with B before A. Both orders occur among the tags of this form,
    // so code that reads them cannot count on A coming first.
    poe(Check40.createTagged(0, QStringLiteral("B(CliDono) A(Paf)"),
                             QStringLiteral("Trabalha com PAF - Ativa os Relatórios Gerenciais e Checkout fora da r/ede")));
    poe(Check40.createTagged(1, marca("SexoProduto", "CliDono2"),
                             QStringLiteral("Mostrar no Cadastro de Produto o Sexo Quando for Entrada Homem ou Mulher ")));
    poe(Check40.createTagged(2, marca("ExcetoNewcomanda", "CliDono2"),
                             QStringLiteral("Abrir Somente Comanda Nova na Tela de Terminal não permitir editar uma "
                                            "comanda existente")));
    poe(Check40.createTagged(3, marca("CliObrigaComanda", "CliDono2"),
                             QStringLiteral("Opção Cliente obrigatório na tela de Digitação de comanda")));
    // The elements of Check24 are split over three pages: 2 is on "Casa de Show", 3 and 5 are on
    // "Fechamento", and the others up to 11 are here. Look through all three before giving a new
    // box an index.
    poe(Check24.createTagged(0, marca("AlteraProduto", "CliDono2"),
                             QStringLiteral("Alterar o Produto na Venda - Apenas Excluir com Senha")));
    poe(Check24.createTagged(1, marca("PesquisaClienteComanda", "CliDono2"),
                             QStringLiteral("Não Executar nenhuma pesquisa de Cliente na Tela de Digitação de Comanda  "
                                            "- O Famoso Cagueta ")));
    poe(Check24.createTagged(4, marca("TeclaInvetDireita", "CliDono2"),
                             QStringLiteral("Habilita a Tecla Sinal Invertido para Direita ' / ' Chamar o F4 (Nova "
                                            "Venda)")));
    poe(Check24.createTagged(6, marca("NaoAtualizaEstoque", "CliDono2"),
                             QStringLiteral("Não atualiza Estoque é feita na atualização dos Checkouts pelo Servidor - "
                                            "De acordo com as vendas feitas (PAF)")));
    poe(Check24.createTagged(7, marca("VendedorEscolha", "CliDono2"),
                             QStringLiteral("Prenchimento do Vendedor somente por escolha (Campo Vendedor vem sem "
                                            "preencher)")));
    poe(Check24.createTagged(8, marca("EscondeSaldoGaveta", "CliDono2"),
                             QStringLiteral("Esconde o Valor do Saldo da Gaveta na tela de Saída de Caixa")));
    {
        auto *h = new QHBoxLayout;
        // Label3 is shared by several pages too: 3 is used here, 1 on "Casa de Show", 0, 4 and 5
        // on "Segurança de Sistema" and 2 on "Impressora".
        h->addWidget(Label3.create(3, QStringLiteral("Impressão no Recibo")));
        h->addWidget(Check24.createTagged(9, marca("ImprimeCPF", "CliDono2"), QStringLiteral("CPF")));
        h->addWidget(Check24.createTagged(10, marca("ImprimeRG", "CliDono2"), QStringLiteral("RG")));
        h->addWidget(Check24.createTagged(11, marca("ImprimeAssinatura", "CliDono2"), QStringLiteral("Assinatura")));
        pagina->addLayout(h);
    }
    pagina->addStretch();

    tab(QStringLiteral("Casa de Show"));
    poe(Check24.createTagged(2, marca("AgruparProduto", "CliDono2"),
                             QStringLiteral("Imprime os Produtos Agrupado no recibo - Não usar para cliente que usam "
                                            "Pizza Meio a Meio ou Gosto no Produto")));
    fraCasaShow.create(QStringLiteral("Casa de Show - Restaurante"));
    {
        auto *casa = new QVBoxLayout(fraCasaShow);
        casa->addWidget(Check13.createTagged(1, QStringLiteral("A(ImprimeVale)B(CliDono) "),
                                             QStringLiteral("Imprime Vale por cada Produto Vendido - Exemplo Venda com "
                                                            "5 Produto ( Imprime 5 vales) - Usado em Balada - "
                                                            "Restaurante")));
        auto *h = new QHBoxLayout;
        h->addWidget(Label3.create(1, QStringLiteral("Número de Linhas entre os vales")));
        h->addWidget(Text2.createTagged(4, QStringLiteral("B(CliDono) A(CH0000NrEntreVale)")));
        casa->addLayout(h);
    }
    poe(fraCasaShow);
    pagina->addStretch();

    tab(QStringLiteral("Segurança de Sistema"));
    // PedeSupervisor reads both elements of Check2 and the elements 0 and 2 of chkItem. A new
    // switch that asks for a supervisor has to be added there as well, or a save would not warn
    // when no such user exists.
    poe(Check2.createTagged(0, marca("LoginUsuario", "CliDono"),
                            QStringLiteral("Confirmar o Usuário Administrador ou Supervisor para Excluir ou Cancelar "
                                           "Venda Tela Terminal")));
    poe(chkItem.createTagged(0, marca("ExcluiItem", "CliDono"),
                             QStringLiteral("Confirmar o Usuário Administrador ou Supervisor para Excluir um Produto")));
    poe(Check2.createTagged(1, marca("BaixaLoginUsuario", "CliDono"),
                            QStringLiteral("Após Receber a Venda: Confirmar o Usuário Administrador ou Supervisor para "
                                           "Excluir ou Cancelar Venda Tela Terminal")));
    poe(chkItem.createTagged(2, marca("BaixaExcluiItem", "CliDono"),
                             QStringLiteral("Após Receber a Venda:  Confirmar o Usuário Administrador ou Supervisor "
                                            "para Extornar um Produto")));
    poe(chkItem.createTagged(1, marca("ImprimePrevisao", "CliDono2"),
                             QStringLiteral("Usa a Previsão de Impressão na tela de vendas (F5)")));
    // Governs the amount box that follows: chkLimiteVendaComanda_Click empties and disables it
    // when this is unticked.
    poe(chkLimiteVendaComanda.createTagged(marca("ControleValorVendaComanda", "CliDono2"),
                                           QStringLiteral("Controle de Limite de Valor de Venda por comanda")));
    linha(Label3.create(0, QStringLiteral("Venda Liberada Até o Valor de R$")),
          txtLiberarVenda.createTagged(numero("ValorLiberarAte", "CliDono2")));
    linha(Label3.create(4, QStringLiteral("Na Venda Confirmar a Quantidade acima de")),
          txtQuantidadeConfirma.createTagged(numero("QuantidadeConfirma", "CliDono2")));
    linha(
        Label3.create(5, QStringLiteral("Na Venda Confirmar o Valor Recebido acima de quantas vezes o Valor Cobrado")),
        txtVezesValorRecebido.createTagged(numero("VezesValorRecebido", "CliDono2")));
    pagina->addStretch();

    tab(QStringLiteral("Fechamento"));
    poe(Check6.createTagged(marca("CaixaDiario", "CliDono"),
                            QStringLiteral("Fechamento de Caixa é Diário - So faz venda quando o caixa for fechado no "
                                           "dia anterior")));
    // While this is ticked, a save also sets the restart flag and ends the program. Choosing the
    // mode by card number ticks it as well.
    poe(chkPedidoDiario.createTagged(marca("PedidoDiario", "CliDono"),
                                     QStringLiteral("Mostra na Tela de consulta de Venda Fechamento Atual - Trabalha "
                                                    "com Pedido diário - Zerar Pedido na Tela de Fechamento de Caixa "
                                                    "(Zerar Contador Comanda Dia)")));
    poe(Check24.createTagged(5, marca("EsconderZerar", "CliDono2"),
                             QStringLiteral("Esconder o botão Zerar Contador Comanda dia na tela de fechar caixa")));
    poe(Check24.createTagged(3, marca("CaixaVendasFechada", "CliDono2"),
                             QStringLiteral("Somente Fechar o Caixa quando todas as vendas estiverem fechadas")));
    poe(Check23.createTagged(marca("ReiniciaComanda", "CliDono2"),
                             QStringLiteral("Reiniciar os Números das Comandas diária quando Fechar o Caixa automático")));
    pagina->addStretch();

    tab(QStringLiteral("Impressora"));
    // The one setting whose old and new values are compared on saving, so that the user is told
    // when the change takes effect.
    poe(Check25.createTagged(marca("ImprimeViaCozinha", "CliDono"),
                             QStringLiteral("Imprime Via Cozinha ( Configurar a Impressora no Cadastro de Produtos)")));
    linha(Label3.create(2, QStringLiteral("Nome da Impressora Padrão, Onde é Impresso o Recibo Principal  Caixa")),
          Text2.createTagged(1, QStringLiteral("B(CliDono) A(CH0000ImpressoraPadrao)")));
    pagina->addStretch();

    cmdSalvar.create(QStringLiteral("Salvar"));
    cmdSair.create(QStringLiteral("Sair"));
    janela->addWidget(aba);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    // The hidden boxes go into the button row so that the window owns them like the rest. Qt gives
    // a hidden widget no space in a layout, so the row looks as if it held the two buttons only.
    botoes->addWidget(txtCodigo);
    botoes->addWidget(txtclidono2);
    botoes->addWidget(cmdSalvar);
    botoes->addWidget(cmdSair);
    janela->addLayout(botoes);

    // Connected only now because the handlers reach across pages: optPorCodcomanda_Click sets
    // chkPedidoDiario, which is created several pages after the button itself. No handler can run
    // while a control it needs is still missing.
    chkLimiteVendaComanda->onClick(this, &FrmParametros2::chkLimiteVendaComanda_Click);
    // The only mode button with a handler of its own, since it also switches on daily orders. It
    // calls AjustaModoVenda itself, so the modes all end in the same adjustment.
    optPorCodcomanda->onClick(this, &FrmParametros2::optPorCodcomanda_Click);
    optMenuPrincipal->onClick(this, &FrmParametros2::AjustaModoVenda);
    optTipoConta->onClick(this, &FrmParametros2::AjustaModoVenda);
    SSOption2->onClick(this, &FrmParametros2::AjustaModoVenda);
    for (int i = 0; i <= 2; ++i)
        optPorTodos[i]->onClick(this, &FrmParametros2::AjustaModoVenda);
    cmdSalvar->onClick(this, &FrmParametros2::cmdSalvar_Click);
    cmdSair->onClick(this, &FrmParametros2::cmdSair_Click);
}

// Prepares the form's state and loads both rows. The hourglass is taken back on both ways out, and
// on failure before the error is shown, so the message does not appear under a busy pointer.
void FrmParametros2::Form_Load()
{
    CaixaValor::LigaColunas(*this);
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Has to be set before CarregaDados, which builds its query from it; an empty name would leave
    // a SELECT without a table.
    m_tabela = QStringLiteral("CliDono");
    m_tipo = QStringLiteral("E");
    setCaption(kCaption);
    try {
        CarregaDados();
        CarregaDados2();
    } catch (const std::exception &e) {
        forms::Screen::setMousePointer(forms::vbDefault);
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados - 1 )");
        // A window that could not be filled is closed at once. Left open, it would offer partly
        // loaded fields to a save that writes them over the stored rows.
        Unload();
        return;
    }
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

// The query takes its table from m_tabela, but the controls are matched under the fixed name
// CliDono, so the two must stay the same. There is no WHERE clause: the code counts on the table
// holding a single row.
void FrmParametros2::CarregaDados()
{
    data::Recordset rs(gConexao, "Select * from  " + m_tabela);
    LmDAO::CarregaCamposConsulta(this, rs, QStringLiteral("CliDono"));
}

// Second half of the load, for the controls tagged B(CliDono2). It works on its own recordset,
// again without a WHERE clause because one row is expected.
void FrmParametros2::CarregaDados2()
{
    data::Recordset rs(gConexao, QStringLiteral("Select * from  CliDono2"));
    LmDAO::CarregaCamposConsulta(this, rs, QStringLiteral("CliDono2"));
    rs.Close();
}

// Unticking discards the amount instead of only locking it. With 50 typed, unticking and ticking
// again leaves an enabled but empty box, and the value must be typed once more.
void FrmParametros2::chkLimiteVendaComanda_Click()
{
    if (chkLimiteVendaComanda->Value() == 0) {
        txtLiberarVenda->setText(QString());
        txtLiberarVenda->setControlEnabled(false);
    } else {
        txtLiberarVenda->setControlEnabled(true);
    }
}

// Working by card number brings daily orders with it, so that box is ticked too. Nothing unticks
// it again: choosing this mode and then Delivery leaves it at 1, and the save still ends the
// program.
void FrmParametros2::optPorCodcomanda_Click()
{
    chkPedidoDiario->setValue(1);
    AjustaModoVenda();
}

// Keeps the box for working with several options available only with the main menu mode. In any
// other mode it is set to 0 before it is hidden, so that a save does not store a choice the user
// can no longer see.
void FrmParametros2::AjustaModoVenda()
{
    if (optMenuPrincipal->Value()) {
        Check11[2]->setControlVisible(true);
    } else {
        Check11[2]->setValue(0);
        Check11[2]->setControlVisible(false);
    }
}

// Checks the fields, asks for confirmation, saves in one transaction, then deals with what the new
// values mean for the running program. Each early return restores the pointer and leaves the
// window open with what was typed, so the user can correct it and save again.
void FrmParametros2::cmdSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // A local copy goes to the field check, so m_tipo stays as it is until the save has succeeded.
    QString tipo = Tipo();
    LmMisc::ConsisteCampos(this, tipo);
    // No keeps the window and saves nothing.
    if (forms::MsgBox(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"), forms::vbYesNo + forms::vbQuestion,
                      kCaption) != forms::vbYes) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    // Worked out once, so that the flag written inside the transaction and the shutdown after it
    // cannot disagree. It looks at the current values and not at what changed: with daily orders
    // already ticked, saving any other setting ends the program too.
    const bool reinicia = optPorCodcomanda->Value() || chkPedidoDiario->Value() == 1;
    // The restart flags and both rows in one transaction: a failed save
    // changes nothing and the program goes on.
    data::TransactionGuard guarda(gConexao);
    try {
        gConexao.BeginTrans();
        // Written in the same transaction as the settings, so the flag cannot be set for a mode
        // that was not saved. The statement has no WHERE clause and marks every row of Geral.
        if (reinicia)
            gConexao.Execute(QStringLiteral("Update Geral set ZerarComandaDia = 'S' "));
        // The second write is tried only if the first one succeeded, and the commit is reached
        // only when both did.
        if (!LmDAO::InsereAutoSQL(this, QStringLiteral("Clidono"), QStringLiteral("Altera"), QStringLiteral("S")).Gravou ||
            !LmDAO::InsereAutoSQL(this, QStringLiteral("CliDono2"), QStringLiteral("Altera"), QStringLiteral("S")).Gravou) {
            guarda.release();
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        // Committed before any of the messages below, so that no transaction stays open while a
        // message box waits for the user.
        gConexao.CommitTrans();
    } catch (const std::exception &e) {
        forms::Screen::setMousePointer(forms::vbDefault);
        LmError::MostraErro(e, QString(), Caption() + "(cmdSalvar_Click)", QStringLiteral("S"));
        return;
    }
    // Whether the kitchen ticket prints is read when BORVANTE starts: this
    // computer takes the saved value at once, the others when they start again.
    // A switch that asks for a supervisor, with nobody who could be one, would
    // stop every cancellation it guards: the screen says what is missing.
    try {
        // The search for a supervisor runs only when one of the switches needs it. It has its own
        // try because the settings are already stored: an error here is shown, and the rest of the
        // procedure still runs.
        if (PedeSupervisor() && !EntradaUsuario::haSupervisor())
            forms::MsgBox(SemSupervisor(), forms::vbExclamation, kCaption);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(cmdSalvar_Click)");
    }
    const QString cozinha = Tarvo::LeFlagCliDono(QStringLiteral("ImprimeViaCozinha"));
    // Both sides are reduced to "is it S" before comparing, so going from empty to "N" is no
    // change while going from "N" to "S" is. It must come before the global is overwritten, or the
    // old value would be lost.
    const bool cozinhaMudou = (cozinha == "S") != (gImprimeViaCozinha == "S");
    gImprimeViaCozinha = cozinha;
    // The connection is closed before the program ends. The kitchen ticket message further down
    // belongs to the other path, where the program goes on running.
    if (reinicia) {
        forms::MsgBox(QStringLiteral("Abrir o Sistema Novamente"), forms::vbOKOnly);
        gConexao.Close();
        vb::End();
    }
    if (cozinhaMudou)
        forms::MsgBox(ViaCozinhaGravada(), forms::vbInformation, kCaption);
    // Set before the window closes, so that whoever opened it can tell a save from a plain exit
    // through Tipo().
    m_tipo = QStringLiteral("ES");
    forms::Screen::setMousePointer(forms::vbDefault);
    Unload();
}

QString FrmParametros2::ViaCozinhaGravada()
{
    return QStringLiteral("\"Imprime Via Cozinha\" gravado: neste computador vale ao abrir a Tela de Vendas; "
                          "nos outros computadores, depois de abrir o BORVANTE novamente.");
}

// Reads the boxes on the screen and not the database, which is why cmdSalvar_Click calls it while
// the window still shows what was just saved. Element 1 of chkItem is left out because it concerns
// the print preview and asks for nobody's confirmation.
bool FrmParametros2::PedeSupervisor() const
{
    return Check2[0]->Value() == 1 || chkItem[0]->Value() == 1 || Check2[1]->Value() == 1 || chkItem[2]->Value() == 1;
}

QString FrmParametros2::SemSupervisor()
{
    return QStringLiteral("Gravado. A confirmação do Administrador ou Supervisor pede um usuário com o perfil "
                          "SUPERVISOR ou ADMINISTRADOR, e ainda não há nenhum (o login ADM não confirma na Tela de "
                          "Vendas): até que exista, o que pede a confirmação não pode ser feito.\r\nO Administrador "
                          "(login ADM) cadastra esse usuário em Administração > Cadastro  de Usuários.");
}

// The key is passed on by reference, so the shared handler of the registry forms can change or
// cancel it.
void FrmParametros2::Form_KeyPress(int &KeyAscii) { FormCadastroSimples::TeclaCadastro(this, KeyAscii); }

// Leaves without asking and without saving; m_tipo does not become "ES", so the caller sees that
// nothing was stored.
void FrmParametros2::cmdSair_Click() { Unload(); }

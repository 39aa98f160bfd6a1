// The configuration window's controls, tab by tab, in design order. A control
// that stands for a line of qel.ini carries the line (a text box: its key) in
// its Tag; the writer and the reader take the lines from there.
#include "config/frmConfiguraINI.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// One choice of an option or check-box array. Its position in the table is the control's index in
// the array (kA4 starts at index 2), so inserting or moving an entry moves the line to another
// control. Both members are raw UTF-8 bytes and go through u() before a control gets them.
struct Opcao {
    const char *legenda;
    // Blanks inside the string belong to the Tag and must be kept: "ParReciboA4 :A4  " has one
    // before the colon and two after the value.
    const char *linha; // "" when the control has no line
};

// Decodes the literal as UTF-8, so that accented captions such as "Balança" come out right.
// Control names, which are plain ASCII, go through fromLatin1 in elemento instead.
QString u(const char *texto)
{
    return QString::fromUtf8(texto);
}

// A tab page laid out as rows: a caption and its field, or one control
// across the row.
class Grade {
public:
    // Giving the page to the QGridLayout installs the layout on it, so the page must not have one
    // yet. A page takes one Grade or one emColunas, not both.
    explicit Grade(QWidget *pagina) : m_grade(new QGridLayout(pagina)) {}
    // Adds one row of three columns: the legend in 0, the field in 1, the optional extra control
    // in 2. An empty legend is allowed and is how rows led by a button are made; the field's
    // legend property is then empty too.
    void campo(const QString &legenda, QWidget *campo, QWidget *extra = nullptr)
    {
        // The field is named by its legend where a check refuses its text.
        campo->setProperty(frmConfiguraINI::kLegenda, legenda.trimmed());
        // The label is made without a parent; adding it to the layout hands it to the page, which
        // deletes it later. The same happens to the plain QWidget containers the tab builders
        // create.
        m_grade->addWidget(new QLabel(legenda), m_linha, 0);
        // Without an extra control the field spans columns 1 and 2, so its right edge lines up
        // with that of the rows that have one.
        m_grade->addWidget(campo, m_linha, 1, 1, extra ? 1 : 2);
        if (extra)
            m_grade->addWidget(extra, m_linha, 2);
        // One step for the whole row, after its two or three cells have used the same number.
        // Stepping between the cells would put the legend and its field on different rows.
        ++m_linha;
    }
    // Spans all three columns and moves to the next row in the same expression, so rows made here
    // and by campo can be mixed freely and keep the order of the calls.
    void linha(QWidget *w) { m_grade->addWidget(w, m_linha++, 0, 1, 3); }
    void legenda(const QString &texto) { linha(new QLabel(texto)); }
    // Closes the page and belongs after its last row. Small grids nested in a frame or beside
    // other widgets go without it.
    void fim()
    {
        // By now m_linha is the first row without a widget. Giving it the stretch lets it take the
        // spare height, so the real rows stay packed at the top; a row added afterwards would land
        // in this stretched one.
        m_grade->setRowStretch(m_linha, 1);
        // Column 1 takes the spare width, so the fields grow with the window while legends and
        // extra buttons keep their natural size.
        m_grade->setColumnStretch(1, 1);
    }

private:
    // Owned by the page, not by this object. That is why a Grade can be a local variable of a tab
    // builder: the layout lives on when it goes out of scope.
    QGridLayout *m_grade;
    // The next free row, which is also the number of rows added so far.
    int m_linha = 0;
};

// Puts the widgets into the container in columns, top to bottom first.
void emColunas(QWidget *container, const std::vector<QWidget *> &itens, int colunas = 1)
{
    // The container must come without a layout, as with Grade. Adding the items also moves them
    // into the container, and that makes the option buttons of one frame a group of their own.
    auto *grade = new QGridLayout(container);
    // Rounds up so that no item is left without a column: the 14 printer models in 2 columns give
    // (14 + 1) / 2 = 7 rows, and 4 items in 4 columns give 7 / 4 = 1, a single row.
    const int porColuna = int((itens.size() + colunas - 1) / colunas);
    // The remainder is the row and the quotient the column: with 7 per column, item 9 lands in row
    // 2 of column 1. An empty list gives 0 per column, but then the loop body and its division do
    // not run.
    for (int i = 0; i < int(itens.size()); ++i)
        grade->addWidget(itens[i], i % porColuna, i / porColuna);
}

// Makes one member of a control array: builds it, tags it and files it under its index. Indexes
// need not be consecutive or come in order, since one array is spread over several tabs, but each
// index is created on one tab only. An empty tag marks a control without a line. The control is
// returned so that the caller can place it in a layout.
template <class T, class... Args>
T *elemento(forms::Form *form, forms::ControlArray<T> &arranjo, const char *nome, int indice, const QString &tag,
            Args &&...args)
{
    // The extra arguments go to the control's constructor after form and name: a caption for
    // buttons and check boxes, a style for a combo box. The name is the array's, without the
    // index, so the members share it.
    auto *c = new T(form, QString::fromLatin1(nome), std::forward<Args>(args)...);
    c->setTag(tag);
    // From here on the control can be reached as arranjo[indice], which builders use at once to
    // set a starting value, as criaAbaImpressora does with txtLeitoOutro[10].
    arranjo.add(indice, c);
    return c;
}

// The printer models and the receipt formats (optModImpressora), by index;
// 14 and 15 are the NFC-e environments.
const Opcao kModImpressora[] = {
    {"NÃO IMPRIME NADA - Operações somente na tela", "IMPRIMENADA:S"},
    {"Imprime direto na LPT1, Com ou USB (Impressora não instalada Painel Controle)", "mSemImpressora:S"},
    {"Marca Bematech não fiscal", "ParImprBematech28:S"},
    {"Usa a Impressora Instalada no Painel de Controle", "ParImprWindows:S"},
    {"Bematech Fiscal - Matricial", "ModeloImpressora:BemaFiscal1"},
    {"Bematech Fiscal - MDF", "ModeloImpressora:BemaFiscal1MDF"},
    {"Epson Fiscal", "ModeloImpressora:epson1"},
    {"Daruma Fiscal", "ModeloImpressora:daruma1"},
    {"Elgin Fiscal - Matricial", "ModeloImpressora:ElgiFiscal1"},
    {"ElginFiscal - MDF", "ModeloImpressora:ElgiFiscal1MDF"},
    {"Daruma não fiscal -  DR600 e DR700 e outros modelos da Daruma", "ParImprWindows:D2"},
    {"Elgin Não Fiscal - Wind TP 3000 - Serial", "ModeloImpressora:ElginTP3000S"},
    {"Elgin Não Fiscal - Wind TP 3000 - Paralela", "ModeloImpressora:ElginTP3000P"},
    {"Sweda Fiscal", "ModeloImpressora:sweda1"},
    {"Homologação Teste", "AmbienteNfce      :2"},
    {"Produção", "AmbienteNfce      :1"},
    {"Imprime Folha Grande A4  Padrão Sem Destaque ", "ParReciboA4 :A4  "},
    {"Deixa o Padrão do Parametros Geral do Sistema", ""},
    {"Imprime Bobina 80 Colunas", "ParReciboA4 :BO  "},
};

const char *const kModelosBema[] = {"MP-20 CI",   "MP-20 MI",      "MP-20 TH",           "MP-2000 CI",
                                    "MP-2100 TH", "BLOCO TÉRMICO", "80mm KIOSK PRINTER", "112mm KIOSK PRINTER",
                                    "4000-TH",    "MP-2500TH",     "MP-4200TH",          "ElginK",
                                    "Daruma"};

// chkServicoHP, by index.
const Opcao kServicoHP[] = {
    {"Imprime Format A4 com Destaque", "ParServicoHP    :S"},
    {"Não Imprime Cabeçalho (Nome e Endereço)", "ParNaoImprimeCab :N"},
    {"Imprimir uma Via da Venda para Patio - Com o Nome Via Patio e sem Valor", "Via Patio:S"},
    {"Formatar Id Token Padrão", ""},
    {"Peso fora do Padrão", "PesoForaPadrao  :S"},
    {"Usa o Net Send - Imprime porta virtual lpt1", "NetSend         :S"},
    {"Não Imprime Segunda Via (Ignora todas outras configuraão)", "NaoImpriveVIA   :S"},
    {"Imprime Segunda Via de Acordo com a marcação do OSTRELVIN  (Ignora as vias da forma de pagamento)",
     "SimImpriveVIA   :S"},
    {"Imprime Expedição Retidada (Também Marcar Parametro Expedição)", "Via Exped:S"},
    {"Não Imprime o Rodapé da QEL no final da folha A4 HP", "NaoImpriveQel   :S"},
    {"Não Imprimi o Total Pago", "NaoImprimeTot    :S"},
    {"Não Imprimi o Troco", "NaoImprimeTro    :S"},
    {"Não Imprimi Parcela Valor Data Vencimento ", "NaoImprimePar    :S"},
    {"Não Imprimi Assinatura", "NaoImprimeAss    :S"},
    {"Não Imprimi o Cliente quando for CONSUMIDOR", "NaoImprimeCon    :S"},
    {"Não Imprimi o Titulo dos Produtos ( COD PRODUTO QUANTIDADE TOTAL )", "NaoImprimeTit    :S"},
    {"Trabalha com SAT", "ModeloSAT       :S"},
    {"Trabalha com Nfce", "AtivaNfce       :S"},
    {"Esconder a Tela do QELRobo", "EscondeSaT      :S"},
    {"O DOVUZI Abre o SAT, desta forma não precisa por no Inicializador do Win", "AberturaSaT     :S"},
    {"Backup Obrigatório ao Sair do QEL", "BackupObrig     :S"},
    {"Abre, Vende e Fecha Porta", "AbreFechaPortaBalanca:S"},
    {"Aguardar 1 segundo antes de Pegar o Peso", "PesoAguardarsg  :N"},
    {"Preenche com Zero a Esquerda", "PesoPreencheZero:S"},
    {"Verifica Sat Aberto 1 Vez", "VerfSaTAbertoUn      :S"},
    {"Banco de dados iCloud", "iCloud          :S"},
};

// chkA4, by index from 2.
const Opcao kA4[] = {
    {"Balança Arredonda Preço para Cima ", "ParArredondaPreco:S"},
    {"Não Imprimir Comanda  no Checkout - Usada quando tem que imprimir vale tipo Restaurante ou Casa da Show",
     "ParNaoImprimeRecibo:S"},
    {"Esconder os botões de Comanda, Delivery, Mesa Somente para Restaurante", "EsconderBotaoResta:S"},
    {"Checkout trabalha com PAF", "ParCheckoutPaf:S"},
    {"Terminal utiliza TEF", "ParTEF          :S"},
    {"Fechamento Retaguarda ( Nº Caixa ficar fixo)", "ParFixaCaixaNu:S"},
    {"Controla Entrega - Impressão da Quantidade para Entregar no Terminal de Venda", "EntregaImprimeQt:S"},
    {"No Checkout ativa a opção Busca Comanda com a Tecla F6", "EnviaVendaFIT:S"},
    {"Permitir a Abertura do PDV por mais de uma vez no Mesmo PC", ""},
    {"Usar Acesso de Usuário com Biometria ( FingerTech)", "LeitorFingerTe:S"},
    {"Trabalha com Terminal Gertec ou Fit Bematech", "TerminalFIT     :Gertec44"},
    {"Inicia a Configuração da Impressora Usando os Drives Original para Abrir Gaveta e Cortar Papel ( Configurar o "
     "Modelo de Impressora )",
     "AbrePortaImp    :S"},
    {"Abre Versão Touch - Venda por Terminal", "EnviaVendaTOT:S"},
    {"Touch Usado Como Terminal de Venda ( Imprimindo Direto na Impressora Sem Copa )", "TOTTerminalVe:S"},
};

// optAbrirGaveta, by index; 14 is a paper-cut model.
const Opcao kAbrirGaveta[] = {
    {"Não abre Gaveta Automático", ""},
    {"Abrir Gaveta Impressora Bematech - Cabo serial feito manual - Não usa software Bematech",
     "ParModoAbrirGaveta:MAB"},
    {"Abrir Gaveta Impressora Elgin - Cabo serial feito manual - Não usa software Elgin", "ParModoAbrirGaveta:MAE"},
    {"Abrir Gaveta Impressora DARUMA - Cabo serial feito manual - Não usa software DARUMA", "ParModoAbrirGaveta:MAD"},
    {"Impressora Bematech - Cabo Original Com Software Bematech", "ParModoAbrirGaveta:ORB"},
    {"Impressora Mecafe - Cabo Serial", "ParModoAbrirGaveta:MEC"},
    {"Impressora Epson - Cabo Serial", "ParModoAbrirGaveta:MEC"},
    {"Outro Modelo de Impressora Ligado Na Gaveta Não Fiscal- Exemplos de Códigos: Bematech 27,118,140 - Elgin "
     "27,112,0,100,200 - Daruma 27,112",
     "ParModoAbrirGaveta:OUT"},
    {"Impressora Bematech - Cabo Serial", "ParModoAbrirGaveta:BE2"},
    {"Impressora Bematech, Epson, Daruma e Elgin, Sweda", "ParModoAbrirGaveta:FIS"},
    {"Impressora Elgin - Modelo TP3000", "ParModoAbrirGaveta:TP3"},
    {"Impressora Daruma - Não Fiscal - DR600 - DR700 e outros modelos", "ParModoAbrirGaveta:DAN"},
    {"Impressora Delboni Térmica  ", "ParModoAbrirGaveta:DEB"},
    {"Impressora Bematech - Modelo 4000 TH", ""},
    {"Outro Modelo de Impressora (Diebold EM402 Codigo1 = 0   Codigo2 = 16 ou 17)", "ParCortaPapel    :Generic"},
    {"Impressora Instalada no Painel de Controle (Para não pular linha na impressão preencha abaixo)",
     "ParModoAbrirGaveta:PAI"},
};

// optCortaPapel, by index: the paper-cut models, the SAT layouts and the
// NFC-e manual versions.
const Opcao kCortaPapel[] = {
    {"Nenhuma", ""},
    {"Elgin TP 3000", "ParCortaPapel    :ElginTP3000"},
    {"Bematech MP-2000 TH FI versão 01.00.02 ou 01.01.01 e MP-2100 TH FI", "ParCortaPapel    :Bema2000"},
    {"Elgin Fiscal MDF", "ParCortaPapel    :ElginFis"},
    {"Bematech MP-4000 TH nâo fiscal ou 2500", "ParCortaPapel    :Bema4000"},
    {"Daruma Fiscal", "ParCortaPapel    :daruma1"},
    {"Sweda Fiscal", "ParCortaPapel    :sweda1"},
    {"Layout 0.07", "Layoutsat       :0.07"},
    {"Layout 0.08", "Layoutsat       :0.08"},
    {"5.0", ""},
    {"5.0a", ""},
    {"5.0b", ""},
    {"6.0", ""},
};

// Entry 0 has no line and is the one selected at the start. Entries 2 and 3 carry the same line,
// so the line alone does not say which of them was chosen.
const Opcao kCodBalanca[] = {
    {"Não uso este recurso", ""},
    {"2001740002320  - Exemplo código 174 com 200 a esqueda", "ParEtiquetaBalanca   :5"},
    {"2017400002320  - Exemplo código 174 com 20 a esqueda", "ParEtiquetaBalanca   :4"},
    {"Etiqueta personalizada Digitar o exemplo impresso na Balança", "ParEtiquetaBalanca   :4"},
};

// The number in the line equals the index: option 2 carries "MarcaLeitorBarra :2". Option 0 has no
// line, so choosing no reader is not a value of its own.
const Opcao kModeloLeitor[] = {
    {"Não usa este recurso", ""},
    {"Modelo Leitor Sweda VS1100 ou VS1200", "MarcaLeitorBarra :1"},
    {"Outro Modelo de Leitor", "MarcaLeitorBarra :2"},
};

// The scale's serial settings: index i writes code i.
const char *const kBauds[] = {"2400", "4800", "9600"};
// The position is the stored code, so "Par" is 2. Reordering would change the meaning of files
// already written. criaAbaBalanca loops over fixed counts, 3 speeds and 4 parities, which have to
// grow with the tables.
const char *const kParidades[] = {"Nenhuma", "Ímpar", "Par", "Espaço"};

} // namespace

// Builds the whole window once: the tab control, its seventeen pages, then the footer. A member
// control is created before it is used through its Ref, and array members before they are indexed,
// so moving statements between builders can reach a control that does not exist yet.
void frmConfiguraINI::createControls()
{
    setCaption(u("QEL Tessalino  - Versao 2.2.6"));
    setTag("W14025H9360");
    // Key preview lets the form's Form_KeyDown see keys pressed while a control has the focus; the
    // caption of cmdGerar announces f2 as such a shortcut.
    setKeyPreview(true);

    auto *janela = new QVBoxLayout(this);
    SSTab1.create();
    janela->addWidget(SSTab1);
    // addTab returns the empty page that the builder then fills. The order of these calls fixes
    // the tab numbers, from 0 for Geral to 16 for the last one; a tab inserted in the middle
    // renumbers those after it.
    criaAbaGeral(SSTab1->addTab(u("Geral")));
    criaAbaImpressora(SSTab1->addTab(u("Impressora")));
    criaAbaBalanca(SSTab1->addTab(u("Balança Envia Peso - Sacolão")));
    criaAbaLeitor(SSTab1->addTab(u("Leitor de código de Barra")));
    criaAbaTelaVendas(SSTab1->addTab(u("Tela Vendas/Retaguarda/SatRede")));
    criaAbaCheckout(SSTab1->addTab(u("Frente de Caixa - Checkout")));
    criaAbaGaveta(SSTab1->addTab(u("Gaveta Automática")));
    criaAbaEtiqueta(SSTab1->addTab(u("Etiqueta de Cód.Barra Balança")));
    criaAbaCortaPapel(SSTab1->addTab(u("Corta Papel Impressora")));
    criaAbaImpressaoA4(SSTab1->addTab(u("Impressão A4 LX300 / Expedição")));
    criaAbaReciboSimples(SSTab1->addTab(u("Impressora HP - Recibo Simples")));
    criaAbaLogotipo(SSTab1->addTab(u("Logotipo - Cliente")));
    criaAbaGertec(SSTab1->addTab(u("Gertec ou Fit / BORVANTE / Touch")));
    // This is tab 13, so SAT is 14 and Nfce 15. It consists of check boxes of the chkServicoHP
    // array and has no member control of its own.
    criaAbaBobina(SSTab1->addTab(u("Impressão em Bobina")));
    criaAbaSat(SSTab1->addTab(u("SAT")));
    criaAbaNfce(SSTab1->addTab(u("Nfce")));
    criaAbaRetaguarda(SSTab1->addTab(u("BORVANTE / RAZAZI")));

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(u("Informação")));
    lblInformacao.create();
    // The number is read as blue, green, red: 00, FF, FF gives yellow. Read in the usual red,
    // green, blue order the same value would be cyan, so colours copied from elsewhere need their
    // first and last bytes swapped.
    lblInformacao->setBackColor(0x00FFFF); // yellow
    lblInformacao->setWordWrap(true);
    // The stretch of 1 gives the message label the spare width and keeps the two buttons at the
    // right edge; together with word wrap, a long message breaks into lines instead of widening
    // the window.
    rodape->addWidget(lblInformacao, 1);
    cmdSair.create(u("&Sair"));
    cmdGerar.create(u("&Gerar Arquivo de Configuração f2"));
    rodape->addWidget(cmdSair);
    rodape->addWidget(cmdGerar);
    janela->addLayout(rodape);

    // Runs last, when all tabs and the footer exist. The starting values the builders set with
    // setValue and setText are therefore already in place when it is called.
    ligaEventos();
}

// Machine-wide basics: database, till number, backup folders. Only elements 0 and 1 of
// txtCaminhoBackup are made here; criaAbaSat adds 2, criaAbaNfce 3 and 4.
void frmConfiguraINI::criaAbaGeral(QWidget *aba)
{
    Grade g(aba);
    g.legenda(u("OSTRELVIN - Gera na Pasta C:\\QEL o arquivo QEL.NI"));
    // Created without a Tag, unlike the two boxes below it, so the key of its line cannot be taken
    // from the control.
    txtbanco.create();
    g.campo(u("Caminho do Banco de Dados"), txtbanco);
    g.legenda(
        u("Exemplos: SERVIDOR:C:\\QEL\\DADOS   -   192.168.0.10:C:\\QEL\\DADOS   -   192.168.0.10:/opt/qel/dados"));
    // The Tag is the key up to and including the colon; what the user types is the part that
    // follows it. Blanks before the colon, as in "REPRESENTANTE   :", are part of the key.
    txtCaixa.createTagged(u("Caixa:"));
    g.campo(u("Número do Caixa (PDV)"), txtCaixa);
    txtRepresentante.createTagged(u("REPRESENTANTE   :"));
    g.campo(u("Telefone do Representante"), txtRepresentante);
    g.campo(u("Pasta do Backup"), elemento(this, txtCaminhoBackup, "txtCaminhoBackup", 0, u("CaminhoBackup:")));
    g.campo(u("Pasta do Google Drive"), elemento(this, txtCaminhoBackup, "txtCaminhoBackup", 1, u("CaminhoGoogle:")));
    // The same number picks the table entry and the array slot. Keep the two equal when moving a
    // check box to another tab: only its place in the window may change, not its index.
    g.linha(elemento(this, chkServicoHP, "chkServicoHP", 20, u(kServicoHP[20].linha), u(kServicoHP[20].legenda)));
    g.linha(elemento(this, chkServicoHP, "chkServicoHP", 25, u(kServicoHP[25].linha), u(kServicoHP[25].legenda)));
    // The descriptions are ticked; the lines beside them only show what is written.
    auto *listas = new QWidget;
    auto *h = new QHBoxLayout(listas);
    // Without the margins the two lists would be indented against the other rows of the page,
    // since a nested layout brings margins of its own.
    h->setContentsMargins(0, 0, 0, 0);
    lst2.create(forms::ListBox::CheckStyle);
    lst.create();
    lst->setControlEnabled(false);
    // Stretch 3 against 1: the descriptions get about three quarters of the width, the short lines
    // the rest.
    h->addWidget(lst2, 3);
    h->addWidget(lst, 1);
    g.linha(listas);
    g.fim();
}

// Lays its blocks on a three-column grid of its own instead of a Grade, because frames stand side
// by side here. It fills three ranges of shared arrays: optModImpressora 0 to 13 and 16 to 18, and
// txtLeitoOutro 10 to 13.
void frmConfiguraINI::criaAbaImpressora(QWidget *aba)
{
    auto *grade = new QGridLayout(aba);

    fraModImpressora.create(u("Modelo de Impressora"));
    std::vector<QWidget *> modelos;
    // Stops at 13 because 14 and 15 of the same array are the NFC-e environments, built by
    // criaAbaNfce, and 16 to 18 are the receipt formats below. Each range sits in its own frame,
    // so one option of each can be selected at the same time.
    for (int i = 0; i <= 13; ++i)
        modelos.push_back(elemento(this, optModImpressora, "optModImpressora", i, u(kModImpressora[i].linha),
                                   u(kModImpressora[i].legenda)));
    // Seven rows by two columns: models 0 to 6 on the left, 7 to 13 on the right.
    emColunas(fraModImpressora, modelos, 2);
    grade->addWidget(fraModImpressora, 0, 0, 1, 3);

    auto *porta = new forms::Frame(this, "fraPortaImpt", u("Porta de Comunicação"));
    // No entries are added here, unlike the printer model list beside it, which is filled from
    // kModelosBema straight after its creation.
    cboPortaImpt.createTagged(u("PortaImpressora :"), forms::ComboBox::DropdownCombo);
    emColunas(porta, {cboPortaImpt});
    grade->addWidget(porta, 1, 0);

    fraModImpBema.create(u("Modelo da Impressora"));
    cboModImpBema.createTagged(u("ModImpBema      :"), forms::ComboBox::DropdownList);
    for (const char *modelo : kModelosBema)
        cboModImpBema->AddItem(u(modelo));
    emColunas(fraModImpBema, {cboModImpBema});
    grade->addWidget(fraModImpBema, 1, 1);

    chkHabPortaImp.createTagged(u("ParHabilitaPorta:S"), u("Habilitar Abertura de Porta"));
    grade->addWidget(chkHabPortaImp, 1, 2);

    auto *formato = new forms::Frame(this, "fraFormatoRecibo", u("Formato do Recibo"));
    std::vector<QWidget *> formatos;
    for (int i = 16; i <= 18; ++i)
        formatos.push_back(elemento(this, optModImpressora, "optModImpressora", i, u(kModImpressora[i].linha),
                                    u(kModImpressora[i].legenda)));
    // A check box among the option buttons of this frame: it adds to the A4 choice and does not
    // take part in their mutual exclusion.
    formatos.push_back(
        elemento(this, chkServicoHP, "chkServicoHP", 0, u(kServicoHP[0].linha), u(kServicoHP[0].legenda)));
    chkServicoHP[0]->setControlEnabled(false); // until the A4 format is clicked
    // The starting format is the one whose Tag is empty, so the default choice stands for no line,
    // leaving the format to the system's own parameters, as its legend says.
    optModImpressora[17]->setValue(true);
    emColunas(formato, formatos);
    grade->addWidget(formato, 2, 0);

    auto *serial = new forms::Frame(this, "fraSerialImpressora", u("Porta Serial da Impressora"));
    Grade gs(serial);
    // Elements 10 to 13 are the printer's serial port. The reader's are 0 to 3 of the same array,
    // with nearly the same keys; the "_I" in the key is what keeps the two sets apart in the file.
    gs.campo(u("Velocidade"), elemento(this, txtLeitoOutro, "txtLeitoOutro", 10, u("ParLeitorBaud_I :")));
    gs.campo(u("Paridade"), elemento(this, txtLeitoOutro, "txtLeitoOutro", 11, u("ParLeitorParid_I:")));
    gs.campo(u("Bits de Dados"), elemento(this, txtLeitoOutro, "txtLeitoOutro", 12, u("ParLeitorDataB_I:")));
    gs.campo(u("Stop Bits"), elemento(this, txtLeitoOutro, "txtLeitoOutro", 13, u("ParLeitorStopB_I:")));
    // Starting values 9600, N, 8, 1. The reader's port in criaAbaLeitor starts with 7 data bits
    // instead, so the two blocks are not interchangeable.
    txtLeitoOutro[10]->setText(u("9600"));
    txtLeitoOutro[11]->setText(u("N"));
    txtLeitoOutro[12]->setText(u("8"));
    txtLeitoOutro[13]->setText(u("1"));
    grade->addWidget(serial, 2, 1);

    auto *numeros = new QWidget;
    Grade gn(numeros);
    txtMargemEsqImpr.createTagged(u("PMargemEsqImpr  :"));
    gn.campo(u("Margem Esquerda"), txtMargemEsqImpr);
    txtLinhasAposImprimir.createTagged(u("LinhasAposImprim:"));
    gn.campo(u("Linhas Após Imprimir"), txtLinhasAposImprimir);
    txtTempoImpressaoLinha.createTagged(u("parTempoImprLinha:"));
    txtTempoImpressaoLinha->setText(u("0"));
    gn.campo(u("Tempo entre Linhas (200 ou mais)"), txtTempoImpressaoLinha);
    txtViaImpressao.createTagged(u("parViaImpressao  :"));
    gn.campo(u("Vias de Impressão"), txtViaImpressao);
    txtparLinhaEntrePro.createTagged(u("parLinhaEntrePro :"));
    gn.campo(u("Linhas entre Produtos"), txtparLinhaEntrePro);
    grade->addWidget(numeros, 2, 2);

    // Works as the pair on the Geral tab does: lst3 can be ticked, lst4 is disabled and only
    // displays.
    lst3.create(forms::ListBox::CheckStyle);
    lst4.create();
    lst4->setControlEnabled(false);
    grade->addWidget(lst3, 3, 0, 1, 2);
    grade->addWidget(lst4, 3, 2);

    auto *rede = new QWidget;
    auto *h = new QHBoxLayout(rede);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(elemento(this, chkServicoHP, "chkServicoHP", 5, u(kServicoHP[5].linha), u(kServicoHP[5].legenda)));
    txtCaminhoNetSend.createTagged(u("CaminhoNetSend  :"));
    h->addWidget(txtCaminhoNetSend, 1);
    cmdNet.create(u("?"));
    cmdNet->setToolTipText(u("Como usar este recurso"));
    h->addWidget(cmdNet);
    grade->addWidget(rede, 4, 0, 1, 3);
    // Row 5 holds nothing and takes the spare height, the job Grade::fim does on the other pages.
    grade->setRowStretch(5, 1);
}

// Uses a grid of four columns, one for each serial-setting frame. Below them the weight positions
// and the test buttons take two columns each. The starting selection is Com1, 9600, no parity and
// 8 data bits.
void frmConfiguraINI::criaAbaBalanca(QWidget *aba)
{
    auto *grade = new QGridLayout(aba);
    auto *topo = new QWidget;
    Grade gt(topo);
    cboModeloBalanca.createTagged(u("BalancaModelPeso:"), forms::ComboBox::DropdownList);
    gt.campo(u("Modelo da Balança"), cboModeloBalanca);
    grade->addWidget(topo, 0, 0, 1, 4);

    auto *porta = new forms::Frame(this, "fraPortaBalanca", u("Porta"));
    std::vector<QWidget *> portas;
    // Port numbers start at 1 and indexes at 0: option 0 is "Com1" with "BalancaPort     :1",
    // option 7 is "Com8" with "BalancaPort     :8".
    for (int i = 0; i < 8; ++i)
        portas.push_back(elemento(this, optPortaBalanca, "optPortaBalanca", i,
                                  u("BalancaPort     :") + QString::number(i + 1), u("Com") + QString::number(i + 1)));
    emColunas(porta, portas, 2);
    optPortaBalanca[0]->setValue(true);
    grade->addWidget(porta, 1, 0);

    auto *baud = new forms::Frame(this, "fraBalancaBaud", u("Velocidade"));
    std::vector<QWidget *> bauds;
    // The line holds the code, not the speed: option 2 is shown as 9600 and carries "BalancaBaud
    // :2".
    for (int i = 0; i < 3; ++i)
        bauds.push_back(elemento(this, optBalancaBaud, "optBalancaBaud", i, u("BalancaBaud     :") + QString::number(i),
                                 u(kBauds[i])));
    emColunas(baud, bauds);
    optBalancaBaud[2]->setValue(true);
    grade->addWidget(baud, 1, 1);

    auto *paridade = new forms::Frame(this, "fraParidade", u("Paridade"));
    std::vector<QWidget *> paridades;
    for (int i = 0; i < 4; ++i)
        paridades.push_back(elemento(this, optParidade, "optParidade", i, u("BalancaParidade :") + QString::number(i),
                                     u(kParidades[i])));
    emColunas(paridade, paridades);
    optParidade[0]->setValue(true);
    grade->addWidget(paridade, 1, 2);

    auto *bits = new forms::Frame(this, "fraBalancaBDad", u("Bits de Dados"));
    // Here too the line carries a code, 0 for 7 bits and 1 for 8, not the number of bits itself.
    elemento(this, BalancaBDad, "BalancaBDad", 0, u("BalancaBDad     :0"), u("7 Bits de Dados"));
    elemento(this, BalancaBDad, "BalancaBDad", 1, u("BalancaBDad     :1"), u("8 Bits de Dados"));
    emColunas(bits, {BalancaBDad[0], BalancaBDad[1]});
    // The default lives in the button only. The member BalancaBDad2 starts at 0, the code for 7
    // bits, so the two agree only after the settings have been read.
    BalancaBDad[1]->setValue(true);
    grade->addWidget(bits, 1, 3);

    auto *posicoes = new QWidget;
    Grade gp(posicoes);
    txtBalaEnviaPesoToledo.createTagged(u("PosicaoKilo     :"));
    gp.campo(u("Tamanho do Kilo da Esquerda para Direita"), txtBalaEnviaPesoToledo);
    txtBalaEnviaPesoPosicao.createTagged(u("PosicaoGrama    :"));
    gp.campo(u("Tamanho da Grama da Direita para Esquerda"), txtBalaEnviaPesoPosicao);
    txtPosPesoInicio.createTagged(u("PosPesoInicio   :"));
    cmdPosInicial.create(u("?"));
    gp.campo(u("Posição Inicial para Retornar o Kilo"), txtPosPesoInicio, cmdPosInicial);
    txtCaractOutput.createTagged(u("CaractOutput    :"));
    txtCaractOutput->setText(u("n"));
    gp.campo(u("Caracter de Envio ( OutPut )"), txtCaractOutput);
    // The list gives the order on the screen, not a range; each number still selects its own table
    // entry and array slot.
    for (int i : {4, 23, 21, 22})
        gp.linha(elemento(this, chkServicoHP, "chkServicoHP", i, u(kServicoHP[i].linha), u(kServicoHP[i].legenda)));
    grade->addWidget(posicoes, 2, 0, 1, 2);

    auto *testes = new QWidget;
    auto *v = new QVBoxLayout(testes);
    // The test buttons have an empty Tag because they stand for no setting. Element 1 of this
    // array, further down, asks for the DLL version, and both reach btnAbrir_Click, which tells
    // them apart by index.
    v->addWidget(elemento(this, btnAbrir, "btnAbrir", 0, QString(), u("Abrir Porta Serial")));
    btnFechar.create(u("Fechar Porta Serial"));
    v->addWidget(btnFechar);
    btnPeso.create(u("Pega Peso"));
    v->addWidget(btnPeso);
    lbPeso.create();
    lbPeso->setFrameShape(QFrame::Box);
    lbPeso->setAlignment(Qt::AlignCenter);
    lbPeso->setFontSize(18);
    lbPeso->setFontBold(true);
    v->addWidget(lbPeso);
    v->addWidget(elemento(this, btnAbrir, "btnAbrir", 1, QString(), u("Ver Versão DLL")));
    // The only element of Label4 is number 1; there is no element 0 to index.
    v->addWidget(elemento(this, Label4, "Label4", 1, QString(), u("Versão da P05.dll")));
    v->addStretch(1);
    grade->addWidget(testes, 2, 2, 1, 2);
    grade->setRowStretch(3, 1);
}

void frmConfiguraINI::criaAbaLeitor(QWidget *aba)
{
    Grade g(aba);
    auto *modelo = new forms::Frame(this, "fraModeloLeitor", u("Modelo do Leitor"));
    std::vector<QWidget *> modelos;
    for (int i = 0; i < 3; ++i)
        modelos.push_back(elemento(this, optModeloLeitor, "optModeloLeitor", i, u(kModeloLeitor[i].linha),
                                   u(kModeloLeitor[i].legenda)));
    emColunas(modelo, modelos);
    optModeloLeitor[0]->setValue(true);
    g.linha(modelo);
    g.campo(u("Porta ( Número 1,2,3...)"),
            elemento(this, txtLeitorBarra, "txtLeitorBarra", 0, u("LeitorPorta      :")));
    // Three parallel lists read with one index: i = 2 gives "Bits de Dados", the key
    // "ParLeitorDataBit:" and the starting value 7. An entry added to one needs its partners in
    // the others and a higher loop limit.
    const char *const legendas[] = {"Velocidade", "Paridade", "Bits de Dados", "Stop Bits"};
    const char *const chaves[] = {"ParLeitorBaud   :", "ParLeitorParid  :", "ParLeitorDataBit:", "ParLeitorStopBit:"};
    const char *const iniciais[] = {"9600", "N", "7", "1"};
    for (int i = 0; i < 4; ++i) {
        g.campo(u(legendas[i]), elemento(this, txtLeitoOutro, "txtLeitoOutro", i, u(chaves[i])));
        // Has to follow the campo call, since the elemento inside it is what creates
        // txtLeitoOutro[i].
        txtLeitoOutro[i]->setText(u(iniciais[i]));
    }
    cmdAbrePorta.create(u("AbrePorta"));
    cmdFechaPorta.create(u("FechaPorta"));
    g.campo(QString(), cmdAbrePorta, cmdFechaPorta);
    // A scratch box for trying the reader. It has no Tag, so its text belongs to no line.
    txtLeitor.create();
    txtLeitor->setText(u("teste Leitor Aqui..."));
    g.campo(u("Teste do Leitor"), txtLeitor);
    g.fim();
}

// The frame for SAT over the network has a Grade of its own inside the page's, so its columns are
// sized independently of the rows below.
void frmConfiguraINI::criaAbaTelaVendas(QWidget *aba)
{
    Grade g(aba);
    auto *rede = new forms::Frame(this, "fraSatRede", u("Sat em Rede"));
    Grade gr(rede);
    // Has no Tag, unlike the check boxes of the arrays; its state has to be handled by code that
    // knows this control by name.
    chkSATRede.create(u("Sat em outro PC"));
    cmdsat5.create(u("?"));
    gr.campo(QString(), chkSATRede, cmdsat5);
    txtPastaRobo.createTagged(u("PastaGravaRobo  :"));
    txtPastaRobo->setText(u("C:\\TEMP"));
    gr.campo(u("Pasta Compartilhada"), txtPastaRobo);
    txtCAMINHOIMPRESSORA.createTagged(u("CAMINHOIMPRESSORA:"));
    gr.campo(u("Nome do Servidor com o Aparelho SAT"), txtCAMINHOIMPRESSORA);
    btnAbrirPastaRede.create(u("Testar Abertura da Pasta SatTempRobo"));
    gr.linha(btnAbrirPastaRede);
    g.linha(rede);
    // chkA4 starts at 2 while its table starts at 0, hence the i - 2: check box 3 uses kA4[1].
    // Using i directly would shift the captions and lines by two and run past the table at 14 and
    // 15.
    for (int i : {3, 4})
        g.linha(elemento(this, chkA4, "chkA4", i, u(kA4[i - 2].linha), u(kA4[i - 2].legenda)));
    g.campo(u("Tempo para Procurar Nova Impressão"),
            elemento(this, txtPCCaminho, "txtPCCaminho", 1, u("TempoImprimirRobo:")));
    g.fim();
}

// Gathers till options, TEF settings and screen pictures. Elements 2 and 3 of txtGav3 are made
// here for TEF, while 0 and 1 come later, as drawer codes, in criaAbaGaveta; the array is complete
// only after both builders have run.
void frmConfiguraINI::criaAbaCheckout(QWidget *aba)
{
    Grade g(aba);
    auto *listas = new QWidget;
    auto *h = new QHBoxLayout(listas);
    h->setContentsMargins(0, 0, 0, 0);
    Lst5.create(forms::ListBox::CheckStyle);
    Lst6.create();
    Lst6->setControlEnabled(false);
    h->addWidget(Lst5, 3);
    h->addWidget(Lst6, 1);
    g.linha(listas);
    // The indexes left out are built elsewhere: 2 on the label tab, 3 and 4 on the sales tab, 12,
    // 14 and 15 on the Gertec tab. Together they cover 2 to 15 without repeats.
    for (int i : {5, 6, 7, 8, 9, 10, 11, 13})
        g.linha(elemento(this, chkA4, "chkA4", i, u(kA4[i - 2].linha), u(kA4[i - 2].legenda)));

    auto *tef = new forms::Frame(this, "fraTef", u("TEF"));
    Grade gt(tef);
    gt.campo(u("IP do Servidor TEF"), elemento(this, txtGav3, "txtGav3", 2, u("IPServidorTEF   :")));
    // The loopback address: until another is entered, the TEF server is taken to run on this same
    // computer.
    txtGav3[2]->setText(u("127.0.0.1"));
    gt.campo(u("Código da Loja no TEF"), elemento(this, txtGav3, "txtGav3", 3, u("EmpresaLoja     :")));
    txtParIPLOJA.createTagged(u("ParPDVTEF       :"));
    gt.campo(u("Código do PDV no TEF"), txtParIPLOJA);
    txtIPTef.createTagged(u("ParCHAVE        :"));
    // Hidden but still created with its key, so the line has a control to carry it although the
    // user can neither see nor edit the value here.
    txtIPTef->setControlVisible(false);
    gt.linha(txtIPTef);
    g.linha(tef);

    auto *fotos = new forms::Frame(this, "fraFotos", u("Fotos das Telas"));
    Grade gf(fotos);
    cmdFotoentrada.create(u("Trocar Foto Tela de Entrada"));
    // In these rows the label in the third column is the setting: its Tag is the key and its
    // caption the picture's path. The button beside it only opens the chooser.
    lblLogoPrincipal.createTagged(u("LogoFotoPrincipa:"));
    gf.campo(QString(), cmdFotoentrada, lblLogoPrincipal);
    cmdTelaVendas.create(u("Trocar Foto Tela de Vendas"));
    lblLogoEntrada.createTagged(u("LogoEntrada     :"));
    gf.campo(QString(), cmdTelaVendas, lblLogoEntrada);
    cmdFotoCaixa.create(u("Trocar Foto Tela de Receber"));
    lblLogoCaixa.createTagged(u("FotoCaixa       :"));
    gf.campo(QString(), cmdFotoCaixa, lblLogoCaixa);
    cmdFotoRAZAZI.create(u("Foto Frente QEL ADM"));
    lblLogoRAZAzi.createTagged(u("FotoRAZAZI      :"));
    gf.campo(QString(), cmdFotoRAZAZI, lblLogoRAZAzi);
    const char *const chaves[] = {"LogoCracha      :", "LogoRelatorio   :"};
    const char *const iniciais[] = {"C:\\QEL\\Figura\\LongoCracha.gif", "C:\\QEL\\Figura\\LogoRelatorio.gif"};
    // Button and label share the index, which is how a click on cmdProcesso finds its picture: 0
    // is the badge, 1 the report logo. The labels start with the default paths as captions.
    for (int i = 0; i < 2; ++i) {
        auto *botao = elemento(this, cmdProcesso, "cmdProcesso", i, QString(), u("Trocar Foto Cracha Usuario"));
        gf.campo(QString(), botao, elemento(this, lblCracha, "lblCracha", i, u(chaves[i]), u(iniciais[i])));
    }
    g.linha(fotos);
    CMDialog.create();
    g.fim();
}

// Offers the ways to open the drawer and the codes some of them need. The four codes are split
// over three members: txtGav1 and txtGav2 hold codes 1 and 2, txtGav3[0] and txtGav3[1] codes 3
// and 4.
void frmConfiguraINI::criaAbaGaveta(QWidget *aba)
{
    Grade g(aba);
    auto *modos = new forms::Frame(this, "fraAbrirGaveta", u("Modo de Abrir a Gaveta"));
    std::vector<QWidget *> opcoes;
    // Index 14 is skipped because that option chooses a paper cut; criaAbaCortaPapel creates it
    // inside its own frame. Code that walks this array meets an option belonging to another group.
    for (int i = 0; i <= 15; ++i)
        if (i != 14)
            opcoes.push_back(elemento(this, optAbrirGaveta, "optAbrirGaveta", i, u(kAbrirGaveta[i].linha),
                                      u(kAbrirGaveta[i].legenda)));
    // One column: two of these long captions side by side are wider than the screen.
    emColunas(modos, opcoes);
    optAbrirGaveta[0]->setValue(true);
    g.linha(modos);
    txtGav1.createTagged(u("TabelaCodigo1   :"));
    g.campo(u("Código 1"), txtGav1);
    txtGav2.createTagged(u("TabelaCodigo2   :"));
    g.campo(u("Código 2"), txtGav2);
    g.campo(u("Código 3"), elemento(this, txtGav3, "txtGav3", 0, u("TabelaCodigo3   :")));
    g.campo(u("Código 4"), elemento(this, txtGav3, "txtGav3", 1, u("TabelaCodigo4   :")));
    auto *prontos = new forms::Frame(this, "fraOpcao", u("Códigos Prontos"));
    // These two presets carry no line. They act through optOpcao_Click, and neither is selected at
    // the start.
    elemento(this, optOpcao, "optOpcao", 0, QString(), u("Bematech 2500 TH"));
    elemento(this, optOpcao, "optOpcao", 1, QString(), u("Elgin I9"));
    emColunas(prontos, {optOpcao[0], optOpcao[1]}, 2);
    g.linha(prontos);
    g.fim();
}

// Describes how the scale's bar code is cut into product code and value. Several fields start
// disabled, in step with the starting choices: option 0 (resource not used) and the value read
// directly from the code.
void frmConfiguraINI::criaAbaEtiqueta(QWidget *aba)
{
    Grade g(aba);
    auto *layouts = new forms::Frame(this, "fraCodBalanca", u("Código de Barra da Etiqueta"));
    std::vector<QWidget *> opcoes;
    for (int i = 0; i < 4; ++i)
        opcoes.push_back(
            elemento(this, optCodBalanca, "optCodBalanca", i, u(kCodBalanca[i].linha), u(kCodBalanca[i].legenda)));
    emColunas(layouts, opcoes);
    optCodBalanca[0]->setValue(true);
    g.linha(layouts);

    auto *exemplo = new QWidget;
    auto *h = new QHBoxLayout(exemplo);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(u("2")));
    h->addWidget(new QLabel(u("Código Inicial da Etiqueta - Padrão")));
    txtEtqBalaCodigo.createTagged(u("ParEtqBalaCodigo:"));
    txtEtqBalaValor.createTagged(u("ParEtqBalaValor :"));
    lbletq.create(u("2000174002320"));
    // The array mixes two Refs, so get() is used to turn both into plain pointers of one type for
    // the loop.
    for (forms::TextBox *caixa : {txtEtqBalaCodigo.get(), txtEtqBalaValor.get()}) {
        caixa->setMaxLength(13);
        caixa->setControlEnabled(false); // until the custom label is chosen
        h->addWidget(caixa);
    }
    // The parts make up the sample shown in lbletq: the fixed 2, then 000174, then 002320 give
    // 2000174002320, the 13 digits of the bar code. Change one starting text and the caption of
    // lbletq has to follow.
    txtEtqBalaCodigo->setText(u("000174"));
    txtEtqBalaValor->setText(u("002320"));
    h->addWidget(lbletq, 1);
    g.linha(exemplo);

    auto *leitura = new forms::Frame(this, "fraLeitorBalanca", u("Valor do Produto"));
    // Three separate members rather than an array; they share one key, and the last letter, S, C
    // or T, is the value.
    optLeitorBalancaDireto.createTagged(u("LeitorBuscaDireto:S"), u("Busca o Valor direto do código de Barra"));
    optLeitorBalancaCalcula.createTagged(
        u("LeitorBuscaDireto:C"),
        u("Calcula o Valor Total a partir da Quantidade Impressa na balança e valor do Produto"));
    optLeitorBalancaTodos.createTagged(
        u("LeitorBuscaDireto:T"),
        u("Trabalha com os 2 recursos acima - Determinando no produto o local que será impresso a etiqueta"));
    emColunas(leitura, {optLeitorBalancaDireto, optLeitorBalancaCalcula, optLeitorBalancaTodos});
    optLeitorBalancaDireto->setValue(true);
    g.linha(leitura);
    txtPesoPosicao.createTagged(u("ParPesoPosicao  :"));
    txtPesoPosicao->setMaxLength(13);
    txtPesoPosicao->setControlEnabled(false);
    g.campo(u("Peso Impresso na Etiqueta (Exemplo 002,320)"), txtPesoPosicao);
    g.campo(u("Desprezar as Casas Decimais Final"),
            elemento(this, txtPCCaminho, "txtPCCaminho", 2, u("ParPesoDesprezaG:")));
    txtPCCaminho[2]->setControlEnabled(false);
    g.linha(elemento(this, chkA4, "chkA4", 2, u(kA4[0].linha), u(kA4[0].legenda)));
    g.fim();
}

// Holds the paper-cut choice, its codes and a test. The options come from two arrays, so finding
// the selected cut means looking at optCortaPapel 0 to 6 and at optAbrirGaveta[14].
void frmConfiguraINI::criaAbaCortaPapel(QWidget *aba)
{
    Grade g(aba);
    auto *modelos = new forms::Frame(this, "fraCortaPapel", u("Modelo da Impressora para Cortar o Papel"));
    std::vector<QWidget *> opcoes;
    for (int i = 0; i <= 6; ++i)
        opcoes.push_back(
            elemento(this, optCortaPapel, "optCortaPapel", i, u(kCortaPapel[i].linha), u(kCortaPapel[i].legenda)));
    // The other-model cut belongs to the drawer options' array but to this group.
    opcoes.push_back(
        elemento(this, optAbrirGaveta, "optAbrirGaveta", 14, u(kAbrirGaveta[14].linha), u(kAbrirGaveta[14].legenda)));
    emColunas(modelos, opcoes);
    optCortaPapel[0]->setValue(true);
    g.linha(modelos);
    txtCorta1.createTagged(u("CortaCodigo1    :"));
    g.campo(u("Codigo 1"), txtCorta1);
    txtCorta2.createTagged(u("CortaCodigo2    :"));
    g.campo(u("Codigo 2"), txtCorta2);
    txtCorta3.createTagged(u("CortaCodigo3    :"));
    g.campo(u("Codigo 3"), txtCorta3);
    // The port typed here is for the test button only; without a Tag it stands for no line.
    txtPortaTeste.create();
    cmdTestar.create(u("Testar"));
    g.campo(u("Porta para Teste"), txtPortaTeste, cmdTestar);
    g.fim();
}

void frmConfiguraINI::criaAbaImpressaoA4(QWidget *aba)
{
    Grade g(aba);
    const char *const legendas[] = {"Linha Inicial do Título", "Linhas por Página", "Linha Final da Página",
                                    "Margem Superior da Primeira Folha", "Linhas Não Contadas na Primeira Folha"};
    const char *const chaves[] = {
        "mLinhaIniTitulo  :", "mNumeroPagina    :", "mLinhafimPagina  :", "mMargemImpr      :", "mLinhaNaoConta   :"};
    // Caption and key are paired by position, and the index becomes the element's number, so both
    // lists must keep the same order.
    for (int i = 0; i < 5; ++i)
        g.campo(u(legendas[i]), elemento(this, txtConfiguraLinhaImpr, "txtConfiguraLinhaImpr", i, u(chaves[i])));
    for (int i : {2, 8, 6, 7})
        g.linha(elemento(this, chkServicoHP, "chkServicoHP", i, u(kServicoHP[i].linha), u(kServicoHP[i].legenda)));
    g.fim();
}

// Keeps two sets of font settings apart: the company title (name, style, size) and the receipt
// body (style and size). Element 0 of the label arrays is the title; lblEstilo[1] is the body.
void frmConfiguraINI::criaAbaReciboSimples(QWidget *aba)
{
    Grade g(aba);
    auto *fontes = new forms::Frame(this, "fraFonteRecibo", u("Tamanho Fonte Recibo Impresso Folha HP"));
    Grade gf(fontes);
    cmdFonteRecibo.create(u("Alterar"));
    gf.campo(u("Fonte Titulo Nome Empresa"), cmdFonteRecibo);
    gf.campo(u("Fonte"), elemento(this, lblFonte, "lblFonte", 0, u("Rec_NomeFonE    :")));
    gf.campo(u("Estilo"), elemento(this, lblEstilo, "lblEstilo", 0, u("Rec_EstiloFonE  :")));
    gf.campo(u("Tamanho"), elemento(this, lblTamanho, "lblTamanho", 0, u("Rec_TamanhoE    :")));
    Command1.create(u("Alterar"));
    gf.campo(u("Fonte do Corpo do Recibo"), Command1);
    gf.campo(u("Estilo"), elemento(this, lblEstilo, "lblEstilo", 1, u("Rec_EstiloFon   :")));
    // A text box in spite of its name: the body size can be typed, while the title's font, style
    // and size are labels and cannot be edited in place.
    lblTamanho2.createTagged(u("Rec_Tamanho     :"));
    gf.campo(u("Tamanho"), lblTamanho2);
    g.linha(fontes);
    // Element 1 is the only one in txtEmp1.
    g.campo(u("Margem Esquerda do Nome da Empresa"), elemento(this, txtEmp1, "txtEmp1", 1, u("EmpresaMarg    :")));
    for (int i : {1, 9})
        g.linha(elemento(this, chkServicoHP, "chkServicoHP", i, u(kServicoHP[i].linha), u(kServicoHP[i].legenda)));
    comd.create();
    g.fim();
}

void frmConfiguraINI::criaAbaLogotipo(QWidget *aba)
{
    Grade g(aba);
    cmdLogoCli.create(u("Pesquisar Logo"));
    // Starts with an empty Tag. This label later holds the whole line, key and path, so a Tag
    // consisting of the key alone, as elsewhere, would not be equivalent.
    lblLogoCli.create();
    g.campo(QString(), cmdLogoCli, lblLogoCli);
    imgLogo.create();
    // With stretch on, the picture is scaled to the fixed 240 by 120 box, so a large logo cannot
    // push the page apart; a logo that is not twice as wide as high may look distorted in this
    // preview.
    imgLogo->setStretch(true);
    imgLogo->setFixedSize(240, 120);
    g.linha(imgLogo);
    g.linha(elemento(this, Check, "Check", 0, u("LogoImprime     :S"), u("Imprime Logo Impressora HP ou Laser")));
    g.linha(elemento(this, Check, "Check", 1, u("LogoExcluiLinha1:S"),
                     u("Excluir a Primeira Linha Mostrando uma Linha Pontilhada Embaixo do Endereço")));
    const char *const legendas[] = {"Linhas Usadas para Telefone e Endereço",
                                    "Espaço à Esquerda do Logo",
                                    "Linhas antes do Logo",
                                    "Largura do Logo",
                                    "Altura do Logo",
                                    "Espaço entre o Logo e o Endereço"};
    const char *const chaves[] = {"LogoLinhausada  :", "LogoEspacoEsq   :", "LogoAlturaInicio:",
                                  "LogoLargura     :", "LogoAltura      :", "EspacoFotoEntre :"};
    // Element i joins caption i and key i: number 3 is the logo's width under "LogoLargura     :",
    // number 4 its height.
    for (int i = 0; i < 6; ++i)
        g.campo(u(legendas[i]), elemento(this, Text15, "Text15", i, u(chaves[i])));
    g.fim();
}

void frmConfiguraINI::criaAbaGertec(QWidget *aba)
{
    Grade g(aba);
    // As on the other tabs, the table entry is i - 2, so check box 15 uses kA4[13], the last one.
    for (int i : {12, 14, 15})
        g.linha(elemento(this, chkA4, "chkA4", i, u(kA4[i - 2].linha), u(kA4[i - 2].legenda)));
    g.campo(u("IP do Terminal"), elemento(this, txtGertec, "txtGertec", 0, u("IPCliente1    :")));
    g.campo(u("IP do Servidor"), elemento(this, txtGertec, "txtGertec", 1, u("IPServidor    :")));
    cmdBuscaImpressora.create(u("Busca Impressora"));
    // The browse button is the extra control of the row, placed beside the box for the shared
    // printer's name.
    g.campo(u("Nome da Impressora Cozinha Compartilhada ou SAT"),
            elemento(this, txtGertec, "txtGertec", 2, u("ImpressoraCozinha:")), cmdBuscaImpressora);
    g.fim();
}

void frmConfiguraINI::criaAbaBobina(QWidget *aba)
{
    Grade g(aba);
    // These six are negative switches: ticking one leaves its part off the printed receipt, so
    // unticked means the part is printed.
    for (int i = 10; i <= 15; ++i)
        g.linha(elemento(this, chkServicoHP, "chkServicoHP", i, u(kServicoHP[i].linha), u(kServicoHP[i].legenda)));
    g.fim();
}

// Mixes two kinds of field: some carry a qel.ini line in the Tag, while the taxpayer number, the
// activation code and the device model have none. Giving one of these a Tag would make it look
// like a line of qel.ini.
void frmConfiguraINI::criaAbaSat(QWidget *aba)
{
    Grade g(aba);
    for (int i : {16, 18, 19, 24})
        g.linha(elemento(this, chkServicoHP, "chkServicoHP", i, u(kServicoHP[i].linha), u(kServicoHP[i].legenda)));
    cnpjContri.create();
    g.campo(u("CNPJ Contribuinte:"), cnpjContri);
    txtCodAtivacao.create();
    g.campo(u("Código Ativação:"), txtCodAtivacao);
    cboSATModeloSAT.create(forms::ComboBox::DropdownCombo);
    cmdIncluirDLLSAT.create(u("Incluir DLL"));
    g.campo(u("Modelo Aparelho Sat"), cboSATModeloSAT, cmdIncluirDLLSAT);
    g.campo(u("Assinatura AC "), elemento(this, txtCaminhoBackup, "txtCaminhoBackup", 2, u("AssociacaoACSAT :")));
    txtTempoAguarde.createTagged(u("ParTempoAguarde :"));
    txtTempoAguarde->setText(u("2"));
    g.campo(u("Tempo Mínimo para Imprimir o Cupom"), txtTempoAguarde);
    auto *layout = new forms::Frame(this, "fraLayoutSat", u("Layout Sat"));
    // Elements 7 and 8 belong to the paper-cut array but form a group of their own in this frame,
    // so choosing a layout leaves the chosen cut alone. Neither is selected at the start.
    elemento(this, optCortaPapel, "optCortaPapel", 7, u(kCortaPapel[7].linha), u(kCortaPapel[7].legenda));
    elemento(this, optCortaPapel, "optCortaPapel", 8, u(kCortaPapel[8].linha), u(kCortaPapel[8].legenda));
    emColunas(layout, {optCortaPapel[7], optCortaPapel[8]}, 2);
    g.linha(layout);
    auto *botoes = new QWidget;
    auto *h = new QHBoxLayout(botoes);
    h->setContentsMargins(0, 0, 0, 0);
    cmdConsultarSAT.create(u("Consultar SAT"));
    cmdConsultarStatusOp.create(u("Consultar Status Operacional"));
    h->addWidget(cmdConsultarSAT);
    h->addWidget(cmdConsultarStatusOp);
    // The numbers of cmdImprimir run across three tabs: 3, 5 and 6 here, 2, 4 and 7 on the Nfce
    // tab, 0 and 1 on the last. One handler receives the number, so it must stay with its action
    // wherever the button stands.
    h->addWidget(elemento(this, cmdImprimir, "cmdImprimir", 3, QString(), u("Carrega CNPJ Base QEL")));
    h->addWidget(elemento(this, cmdImprimir, "cmdImprimir", 5, QString(), u("Carrega AC Site")));
    h->addWidget(elemento(this, cmdImprimir, "cmdImprimir", 6, QString(), u("Abrir cfesatConfig")));
    g.linha(botoes);
    mmRetorno.create();
    mmRetorno->setText(u("Aguardando Retorno Sat ...."));
    g.linha(mmRetorno);
    g.fim();
}

// Like the SAT tab, it borrows elements from arrays begun on earlier tabs: the environment from
// optModImpressora, the manual's version from optCortaPapel, the token boxes from
// txtCaminhoBackup.
void frmConfiguraINI::criaAbaNfce(QWidget *aba)
{
    Grade g(aba);
    for (int i : {17, 3})
        g.linha(elemento(this, chkServicoHP, "chkServicoHP", i, u(kServicoHP[i].linha), u(kServicoHP[i].legenda)));
    auto *ambiente = new forms::Frame(this, "fraAmbienteNfce", u("Ambiente Nfce"));
    // Index and code run in opposite directions here: element 14 is the test environment with code
    // 2, element 15 production with code 1. The builder selects neither.
    elemento(this, optModImpressora, "optModImpressora", 14, u(kModImpressora[14].linha),
             u(kModImpressora[14].legenda));
    elemento(this, optModImpressora, "optModImpressora", 15, u(kModImpressora[15].linha),
             u(kModImpressora[15].legenda));
    emColunas(ambiente, {optModImpressora[14], optModImpressora[15]}, 2);
    g.linha(ambiente);
    auto *versao = new forms::Frame(this, "fraVersaoNfce", u("Versão Manual Nfce"));
    std::vector<QWidget *> versoes;
    // None of the four versions has a line in kCortaPapel, so the Tag cannot tell which one is
    // selected; the index has to.
    for (int i = 9; i <= 12; ++i)
        versoes.push_back(
            elemento(this, optCortaPapel, "optCortaPapel", i, u(kCortaPapel[i].linha), u(kCortaPapel[i].legenda)));
    emColunas(versao, versoes, 4);
    // Version 6.0 is the starting choice. It sits in its own frame, so the paper-cut option
    // selected by criaAbaCortaPapel in the same array stays selected.
    optCortaPapel[12]->setValue(true);
    g.linha(versao);
    cbbCertificado.create(forms::ComboBox::DropdownCombo);
    g.campo(u("Certificado Digital"), cbbCertificado);
    // Only elements 0, 1 and 5 of lblDados are created; 2 to 4 do not exist, so a loop from 0 to 5
    // over this array would be wrong.
    g.campo(u("CNPJ Contribuinte:"), elemento(this, lblDados, "lblDados", 0, QString()));
    g.campo(u("UF"), elemento(this, lblDados, "lblDados", 1, QString()));
    // The token's id and the token itself are elements 3 and 4 of the backup-path array, without a
    // Tag. Code that treats the whole array as folders or as qel.ini lines must leave them out.
    g.campo(u("id Token"), elemento(this, txtCaminhoBackup, "txtCaminhoBackup", 3, QString()));
    g.campo(u("Token Nfce"), elemento(this, txtCaminhoBackup, "txtCaminhoBackup", 4, QString()));
    g.campo(u("Serie (Se não preencher pega o número do Caixa / PDV)"),
            elemento(this, cboTempoEspera, "cboTempoEspera", 2, u("SerieNfce       :"), forms::ComboBox::DropdownList));
    g.campo(u("Versão Nfce"), elemento(this, lblDados, "lblDados", 5, QString()));
    auto *botoes = new QWidget;
    auto *h = new QHBoxLayout(botoes);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(elemento(this, cmdImprimir, "cmdImprimir", 2, QString(), u("Carrega CNPJ Base QEL")));
    h->addWidget(elemento(this, cmdImprimir, "cmdImprimir", 4, QString(), u("Configurar Código IBGE e Fuso Horário")));
    h->addWidget(elemento(this, cmdImprimir, "cmdImprimir", 7, QString(), u("Abrir nfceConfig")));
    g.linha(botoes);
    g.fim();
}

// Button and box are numbered differently: cmdImprimir 0 fills the row of txtGertec 3, cmdImprimir
// 1 that of txtGertec 4, an offset of 3. The two are created inside one call, in an order C++
// leaves open, which is harmless because neither needs the other.
void frmConfiguraINI::criaAbaRetaguarda(QWidget *aba)
{
    Grade g(aba);
    g.campo(u("Nome da Impressora para Imprimir o Recibo"),
            elemento(this, txtGertec, "txtGertec", 3, u("ImprRecibo    :")),
            elemento(this, cmdImprimir, "cmdImprimir", 0, QString(), u("...")));
    g.campo(u("Nome da Impressora para Imprimir na Copa"),
            elemento(this, txtGertec, "txtGertec", 4, u("ImprCopade    :")),
            elemento(this, cmdImprimir, "cmdImprimir", 1, QString(), u("...")));
    g.fim();
}

#pragma once
// The registry of sellable items (one ProdutoEstoque row each, with its base
// product in Produto). Opened by the item lookup and the stock-entry screen:
// Tipo "N" a new item, "E" the item whose bar code is Key(0); "ES" after a
// save. Four tabs: the item, its promotions, its sub-products and the
// kitchen flag; each tab binds the controls of its own table.
//
// One global instance, modeless, a window of the main window. The file is
// split by concern: _Carga (opening, loading, tabs, keys), _Grava (save,
// deactivation, checkout queue), _Precos (prices and quantities), _Busca
// (lookups and the base product), _Abas (promotion and sub-product tabs).
#include "common/LmDAO.h"
#include "common/LmFMT.h"
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Decimal.h"

#include <map>
#include <vector>

class FrmConsulta1;

class FrmCadProdutoVenda : public forms::Form, public FormCadastro {
public:
    using Decimal = platform::vb::Decimal;
    FrmCadProdutoVenda();

    // Stored and never read by the screen.
    void setBarra(const QString &valor) { m_barra = valor; }
    void setNotaEntrada(const QString &valor) { m_notaEntrada = valor; }
    void setchamada(const QString &valor) { m_chamada = valor; }

    void CarregaDados() override;
    // A saved mark ("ES") also takes what the screen shows as saved.
    void setTipo(const QString &tipo) override;
    // Nothing typed and not saved, or the user says to close without it.
    bool podeFechar() override;

    // ---- header panel ---------------------------------------------------------------
    forms::Ref<forms::Frame> PnTitle{this, "PnTitle"};
    forms::Ref<forms::TextBox> txtBarra{this, "txtBarra"};
    forms::Ref<forms::TextBox> txtProcura1{this, "txtProcura1"};
    forms::Ref<forms::CommandButton> cmdBusca{this, "cmdBusca"};
    forms::Ref<forms::TextBox> txtCodigo1{this, "txtCodigo1"};
    forms::Ref<forms::TextBox> txtNome1{this, "txtNome1"};
    forms::Ref<forms::TextBox> txtProcura2{this, "txtProcura2"};
    forms::Ref<forms::CommandButton> cmdBusca2{this, "cmdBusca2"};
    forms::Ref<forms::TextBox> txtCodigo2{this, "txtCodigo2"};
    forms::Ref<forms::TextBox> txtNome2{this, "txtNome2"};
    forms::Ref<forms::TextBox> txtProcura7{this, "txtProcura7"};
    forms::Ref<forms::CommandButton> cmdBusca7{this, "cmdBusca7"};
    forms::Ref<forms::TextBox> txtCodigo7{this, "txtCodigo7"};
    forms::Ref<forms::TextBox> txtNome7{this, "txtNome7"};
    forms::Ref<forms::TextBox> txtProcura4{this, "txtProcura4"};
    forms::Ref<forms::CommandButton> cmdBusca4{this, "cmdBusca4"};
    forms::Ref<forms::TextBox> txtCodigo4{this, "txtCodigo4"};
    forms::Ref<forms::TextBox> txtNome4{this, "txtNome4"};
    forms::Ref<forms::TextBox> txtProcura3{this, "txtProcura3"};
    forms::Ref<forms::CommandButton> cmdBusca3{this, "cmdBusca3"};
    forms::Ref<forms::TextBox> txtCodigo3{this, "txtCodigo3"};
    forms::Ref<forms::TextBox> txtNome3{this, "txtNome3"};
    forms::Ref<forms::TextBox> TXTMedidaFracao{this, "TXTMedidaFracao"};
    forms::Ref<forms::Label> lblProd2{this, "lblProd2"};
    forms::Ref<forms::TextBox> txtImp{this, "txtImp"};
    forms::Ref<forms::CheckBox> chkMeio{this, "chkMeio"};
    forms::Ref<forms::CheckBox> chkConserto{this, "chkConserto"};
    forms::Ref<forms::TextBox> CodigoId{this, "CodigoId"};
    forms::Ref<forms::TextBox> txtNom0{this, "txtNom0"};
    forms::Ref<forms::TextBox> txtProduto2{this, "txtProduto2"};
    forms::Ref<forms::TextBox> txtAtualizaGrupo{this, "txtAtualizaGrupo"};
    forms::Ref<forms::TextBox> txtMargVendaGrupo{this, "txtMargVendaGrupo"};
    forms::Ref<forms::TextBox> txtMargAtacadoGrupo{this, "txtMargAtacadoGrupo"};
    forms::Ref<forms::Frame> fraGrade{this, "fraGrade"};
    forms::Ref<forms::ComboBox> cboGrade{this, "cboGrade"};
    forms::Ref<forms::TextBox> txtIdGrade{this, "txtIdGrade"};

    forms::Ref<forms::TabControl> Aba{this, "Aba"};

    // ---- tab 0: the item ----------------------------------------------------------------
    forms::Ref<forms::Frame> frmPrincipal{this, "frmPrincipal"};
    forms::Ref<forms::TextBox> txtUnidadeMed{this, "txtUnidadeMed"};
    forms::Ref<forms::TextBox> txtCustoBruto{this, "txtCustoBruto"};
    forms::Ref<forms::Label> lblMargemVendaPorc{this, "lblMargemVendaPorc"};
    forms::Ref<forms::TextBox> txtMargemVendaPorc{this, "txtMargemVendaPorc"};
    forms::Ref<forms::Label> lblValorMagem{this, "lblValorMagem"};
    forms::Ref<forms::TextBox> txtValorMagem{this, "txtValorMagem"};
    forms::Ref<forms::Label> lblVendaAtual{this, "lblVendaAtual"};
    forms::Ref<forms::TextBox> txtVendaAtual{this, "txtVendaAtual"};
    forms::Ref<forms::TextBox> txtComissao{this, "txtComissao"};
    forms::Ref<forms::Label> lblPorcAtacado{this, "lblPorcAtacado"};
    forms::Ref<forms::TextBox> txtPorcAtacado{this, "txtPorcAtacado"};
    forms::Ref<forms::Label> lblMargemAtacado{this, "lblMargemAtacado"};
    forms::Ref<forms::TextBox> txtMargemAtacado{this, "txtMargemAtacado"};
    forms::Ref<forms::Label> lblvalorAtacado{this, "lblvalorAtacado"};
    forms::Ref<forms::TextBox> txtvalorAtacado{this, "txtvalorAtacado"};
    forms::Ref<forms::TextBox> txtDescontoPorc{this, "txtDescontoPorc"};
    forms::Ref<forms::TextBox> txtValorDesconto{this, "txtValorDesconto"};
    forms::Ref<forms::TextBox> txtVendacDesconto{this, "txtVendacDesconto"};
    forms::Ref<forms::Label> lblVendacDesconto{this, "lblVendacDesconto"};
    forms::Ref<forms::TextBox> txtCustoLiquidoa{this, "txtCustoLiquidoa"};
    forms::Ref<forms::TextBox> txtIPIPorc{this, "txtIPIPorc"};
    forms::Ref<forms::TextBox> txtPorcICMS{this, "txtPorcICMS"};
    forms::Ref<forms::TextBox> txtEstoMinimo{this, "txtEstoMinimo"};
    forms::Ref<forms::TextBox> txtEstoAtual{this, "txtEstoAtual"};
    forms::Ref<forms::TextBox> txtEstoqueComprado{this, "txtEstoqueComprado"};
    forms::Ref<forms::Label> lblEstoqueComprado{this, "lblEstoqueComprado"};
    forms::Ref<forms::TextBox> txtUnidEmbalagem{this, "txtUnidEmbalagem"};
    forms::Ref<forms::TextBox> txtCapEmbalagem{this, "txtCapEmbalagem"};
    forms::Ref<forms::TextBox> txtPesoGR{this, "txtPesoGR"};
    forms::Ref<forms::ComboBox> cboTipoEstoque{this, "cboTipoEstoque"};
    forms::Ref<forms::ComboBox> cboClasseABC{this, "cboClasseABC"};
    forms::Ref<forms::ComboBox> cboPromocao{this, "cboPromocao"};
    forms::Ref<forms::TextBox> txtDataCadastro{this, "txtDataCadastro"};
    forms::Ref<forms::TextBox> txtDataAlterado{this, "txtDataAlterado"};
    forms::Ref<forms::TextBox> txtValidadeProduto{this, "txtValidadeProduto"};
    forms::Ref<forms::TextBox> txtQTDiaValido{this, "txtQTDiaValido"};
    forms::Ref<forms::TextBox> txtProcura8{this, "txtProcura8"};
    forms::Ref<forms::CommandButton> cmdBusca8{this, "cmdBusca8"};
    forms::Ref<forms::TextBox> txtCodigo8{this, "txtCodigo8"};
    forms::Ref<forms::TextBox> txtNome8{this, "txtNome8"};
    forms::Ref<forms::TextBox> txtProcura10{this, "txtProcura10"};
    forms::Ref<forms::CommandButton> cmdBusca10{this, "cmdBusca10"};
    forms::Ref<forms::TextBox> txtCodigo10{this, "txtCodigo10"};
    forms::Ref<forms::TextBox> txtNome10{this, "txtNome10"};
    forms::Ref<forms::Label> lblValorConsumo{this, "lblValorConsumo"};
    forms::Ref<forms::TextBox> txtCheckoutAtualizado{this, "txtCheckoutAtualizado"};
    forms::Ref<forms::Frame> fraVenda{this, "fraVenda"};
    forms::Ref<forms::OptionButton> Option1{this, "Option1"};
    forms::Ref<forms::OptionButton> optInativo{this, "optInativo"};
    forms::Ref<forms::CheckBox> chkBalanca{this, "chkBalanca"};
    forms::Ref<forms::CheckBox> chkRepetir{this, "chkRepetir"};
    forms::Ref<forms::CheckBox> chkGerarEtiqueta{this, "chkGerarEtiqueta"};
    forms::Ref<forms::Frame> fraSexo{this, "fraSexo"};
    forms::Ref<forms::OptionButton> OptSexo_0{this, "OptSexo_0"};
    forms::Ref<forms::OptionButton> optRestricao_3{this, "optRestricao_3"};
    forms::Ref<forms::OptionButton> OptSexo_2{this, "OptSexo_2"};
    forms::Ref<forms::Frame> fra4Preco{this, "fra4Preco"};
    forms::ControlArray<forms::TextBox> txtTAMANHO{this, "txtTAMANHO"};
    forms::ControlArray<forms::TextBox> txtPRECO{this, "txtPRECO"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdExcluir{this, "cmdExcluir"};
    forms::Ref<forms::CommandButton> cmdNovoProd{this, "cmdNovoProd"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    // ---- tab 1: promotions ----------------------------------------------------------------
    forms::Ref<forms::Spread> GridPromo{this, "GridPromo"};
    forms::Ref<forms::TextBox> txtProcura9{this, "txtProcura9"};
    forms::Ref<forms::CommandButton> cmdBusca9{this, "cmdBusca9"};
    forms::Ref<forms::TextBox> txtCodigo9{this, "txtCodigo9"};
    forms::Ref<forms::TextBox> txtNome9{this, "txtNome9"};
    forms::Ref<forms::TextBox> txtidPromo{this, "txtidPromo"};
    forms::Ref<forms::TextBox> txtValor{this, "txtValor"};
    forms::Ref<forms::CheckBox> chkAtivoPromo{this, "chkAtivoPromo"};
    forms::Ref<forms::TextBox> txtDataCadastroPro{this, "txtDataCadastroPro"};
    forms::Ref<forms::CheckBox> chkHoras{this, "chkHoras"};
    forms::Ref<forms::Label> lblInicio{this, "lblInicio"};
    forms::Ref<forms::MaskEdBox> txtDataInicio{this, "txtDataInicio"};
    forms::Ref<forms::Label> lblFinal{this, "lblFinal"};
    forms::Ref<forms::MaskEdBox> txtDataFinal{this, "txtDataFinal"};
    forms::Ref<forms::ComboBox> cboOrdemHorario{this, "cboOrdemHorario"};
    forms::Ref<forms::CommandButton> cmdNovo{this, "cmdNovo"};
    forms::Ref<forms::CommandButton> cmdSalvarPromo{this, "cmdSalvarPromo"};
    forms::Ref<forms::CommandButton> cmdExcluirPromo{this, "cmdExcluirPromo"};
    forms::Ref<forms::CommandButton> cmdSairPromo{this, "cmdSairPromo"};

    // ---- tab 2: sub-products ----------------------------------------------------------------
    forms::Ref<forms::Spread> GridInsumo{this, "GridInsumo"};
    forms::Ref<forms::TextBox> txtProcura5{this, "txtProcura5"};
    forms::Ref<forms::CommandButton> cmdBusca5{this, "cmdBusca5"};
    forms::Ref<forms::TextBox> txtCodigo5{this, "txtCodigo5"};
    forms::Ref<forms::TextBox> txtNome5{this, "txtNome5"};
    forms::Ref<forms::Label> lblGrupoInsumo1{this, "lblGrupoInsumo1"};
    forms::Ref<forms::TextBox> txtQuantInsumo{this, "txtQuantInsumo"};
    forms::Ref<forms::CheckBox> chkporconta{this, "chkporconta"};
    forms::Ref<forms::Label> lblporconta{this, "lblporconta"};
    forms::Ref<forms::TextBox> txtChave{this, "txtChave"};
    forms::Ref<forms::CommandButton> cmdNovo1{this, "cmdNovo1"};
    forms::Ref<forms::CommandButton> cmdSalvar1{this, "cmdSalvar1"};
    forms::Ref<forms::CommandButton> cmdExcluir1{this, "cmdExcluir1"};
    forms::Ref<forms::CommandButton> cmdSair1{this, "cmdSair1"};

    // ---- tab 3: other features ----------------------------------------------------------------
    forms::Ref<forms::CheckBox> chkCopa{this, "chkCopa"};
    forms::Ref<forms::TextBox> txtProcura20{this, "txtProcura20"};
    forms::Ref<forms::CommandButton> cmdBusca20{this, "cmdBusca20"};
    forms::Ref<forms::TextBox> txtCodigo20{this, "txtCodigo20"};
    forms::Ref<forms::TextBox> txtNome20{this, "txtNome20"};
    forms::Ref<forms::CommandButton> cmdTodosProdutos{this, "cmdTodosProdutos"};
    forms::Ref<forms::CommandButton> cmdSalvarOutros{this, "cmdSalvarOutros"};

    // ---- handlers the screen's buttons and keys run ---------------------------------------
    void cmdSalvar_Click();
    void cmdExcluir_Click();
    void cmdNovoProd_Click();
    void cmdSair_Click();
    void cmdBusca_Click();
    void cmdBusca2_Click();
    void cmdBusca3_Click();
    // The unit's search: from its button (sempre) whatever the box holds; from the box when it holds no unit chosen.
    void procuraUnidade(bool sempre);
    void cmdBusca4_Click();
    void cmdBusca5_Click();
    void cmdBusca7_Click();
    void cmdBusca8_Click();
    void cmdBusca9_Click();
    void cmdBusca10_Click();
    void cmdBusca20_Click();
    void cmdSalvarOutros_Click();
    void cmdTodosProdutos_Click();
    void chkHoras_Click();
    // True when another item has the typed bar code; the screen then shows it.
    bool VerificaBarraDuplicada();
    // Queues the item of CodigoId for every checkout when CliDono.PAF is 'S'.
    // Runs on gConexao as it stands (inside the caller's transaction when one is open).
    void MarcaProdutoCheckouts();
    void RecalculaPrecos();
    // With four sizes: the retail price (VendaAtual) is the first size's price
    // that is not zero, its margin and percentage follow from it; with no size
    // priced the price stays as it is.
    platform::vb::Decimal precoDeVarejoDosTamanhos() const;
    void precoDosTamanhos();

    // Form state the tabs share.
    QString mTabela, mModoAba, mParametro1, mUsaDescricaoImp, mUsa4Precos;
    bool mCarregado = false;

    // Promotion and sub-product tabs.
    void LimpaGridPromocao();
    void LimpaCamposPromocao();
    bool PreencheGridPromocao();
    void AdicionaLinhaPromocao();
    void LimpaGridInsumo();
    void PreencheGridInsumo();
    void AtualizaLinhaInsumo(const QString &tipo);
    void cmdNovo1_Click();
    void cmdSair1_Click();
    void GridInsumo_Click(int col, int row);
    void GridPromo_Click(int col, int row);
    void cmdNovo_Click();
    void cmdSairPromo_Click();
    void cmdSalvar1_Click();
    void cmdExcluir1_Click();
    void cmdSalvarPromo_Click();
    void cmdExcluirPromo_Click();
    void cboPromocao_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;
    void Form_KeyUp(int &KeyCode, int Shift) override;
    // The close box asks first when something typed is not saved.
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;

private:
    void criaCabecalho(QWidget *pai);
    void criaAbaProduto(QWidget *pai);
    void criaAbaPromocao(QWidget *pai);
    void criaAbaInsumo(QWidget *pai);
    void criaAbaOutros(QWidget *pai);
    void ligaEventos();
    void ligaGrupos();
    void ligaPrecos();

    static QString hoje();
    // The mode the save and the lookups act on; never stores anything.
    QString modo() const;
    void Aba_Click(int abaAnterior);
    void LimpaTags(int tipo);
    void LimpaTagsInsumo();
    void PreencheTipoEstoque();
    void PreencheClasseABC();
    void PreencheTipoPromocao();
    void CarregaParametrosProduto();
    void aplicaModoHoras();

    // Prices and quantities (_Precos).
    platform::vb::Decimal numero(forms::TextBox *caixa) const;
    void escreve(forms::TextBox *caixa, const platform::vb::Decimal &valor);
    void normaliza(forms::TextBox *caixa);
    void formata(forms::TextBox *caixa);
    void seleciona(forms::TextBox *caixa);
    // A computed box given its text: the box typed whose leaving computes it
    // is what the box now follows (escreve does the same).
    void poe(forms::TextBox *caixa, const QString &texto);
    // The box being left while its handler computes the others.
    forms::TextBox *m_digitada = nullptr;
    // Each computed box and the box typed that last changed it; a box typed
    // itself follows none.
    std::map<forms::TextBox *, forms::TextBox *> m_origem;
    class Digitando;
    // Before the save: a computed box its column cannot hold is told naming
    // the box typed that made it (its own refusal when it is itself outside
    // its column), the focus in it; true when told. Every numeric box shows
    // first the value it stores, rounded to its mask.
    bool precoRecusado();
    // The discount's value and the discounted price from the retail price.
    void descontoDoPreco();
    void txtCustoBruto_LostFocus();
    void txtMargemVendaPorc_LostFocus();
    void margemDigitada(forms::TextBox *valor, forms::TextBox *porcentagem);
    void precoDigitado(forms::TextBox *preco, forms::TextBox *valor, forms::TextBox *porcentagem);
    void margemGrupo(forms::TextBox *grupo, forms::TextBox *porcentagem);
    void txtProcura3_Change();
    void txtValidadeProduto_Validate(bool &Cancel);
    void txtBarra_LostFocus();
    // Decimals of the package-units and stock boxes by the unit: ocasiao 1
    // load, 2 unit button, 3 search text; see the tags in _Precos.
    void decimaisPorUnidade(int ocasiao);
    void tagUnidEmbalagemPadrao();

    // Lookups (_Busca).
    void procura(FrmConsulta1 *consulta, const std::vector<forms::Control *> &grupo, forms::TextBox *procura);
    // sempre: the group's button was pressed: its list opens whatever the box
    // holds, with the box's text as its filter; from the box (Enter) only when
    // the box holds no name chosen.
    void procuraGrupo(int n, bool sempre);

    // The base product: the row's id after the write; an empty text writes nothing.
    QString gravaProduto();
    // The base product's names checked for their columns: true when one was refused (told).
    bool produtoRecusado();
    // The same for the bar code, which the save searches for first.
    bool barraRecusada();

    // Save (_Grava).
    bool gravaItem(bool insere);
    // A promotion or sub-product row written with the item's checkout queue, in one transaction.
    bool gravaLinha(const QString &operacao, const LmDAO::OpcoesAutoSql &opcoes = {});
    bool excluiLinha(const QString &sql, const QVariant &chave, const QString &rotulo);
    void txtDataPromocao_Validate(forms::MaskEdBox *caixa, bool &Cancel);
    static bool semDigitos(forms::MaskEdBox *caixa);

    QString m_barra, m_notaEntrada, m_chamada;
    // The id of the item this screen loaded or saved and still shows ("" none).
    QString m_idNaTela;
    // The base product this screen inserted for the new item being entered.
    QString m_produtoInserido;
    // Every box, mark and choice of the screen as a new item started (opening
    // in mode "N" or "Novo"), by control name and index: one that differs was typed.
    LmFMT::RetratoCampos m_novoInicial;
    // "Novo" with "Repetir": the new item is made of the last one's boxes,
    // marks and choices, as if typed.
    bool m_novoRepetido = false;
    void guardaNovoInicial();
    bool novoDigitado();
    // Every box, mark and choice of the item as last loaded or saved, by
    // control name and index (an edited item); a new item compares with how it started.
    LmFMT::RetratoCampos m_gravado;
    void guardaGravado();
    // Something typed on the screen would be lost by closing it.
    bool naoGravado();
    // The hours flag of each promotion row of the grid, by row.
    std::map<int, QString> m_horasLinha;
};

#pragma once
// The search window of the whole program. An instance knows nothing of any
// table: it is told, through its properties, which SELECT to build (FROM list,
// fixed filter and columns with headers, widths, alignment, masks and search
// flags), which registry form it opens for New and Edit and which of those
// buttons it offers. Menus show an instance as a browse list; screens hand it
// their controls (Procura, Acha) and get the chosen row back in them.
//
// Configuration order: Nome, FrmCadastro, SqlTabela, SqlWhere, Cols, then the
// column properties (setting Cols empties them all):
//
//   gConsBanco.setNome("Cadastro de Banco ");
//   gConsBanco.setFrmCadastro(&forms::Default<FrmCadBanco>());
//   gConsBanco.setSqlTabela("Banco");
//   gConsBanco.setCols(3);
//   gConsBanco.setNomCampo(0, "idBanco");
//   gConsBanco.setCabCampo(0, "&Código");
//   ...
//   gConsBanco.Procura({txtCodigo1, txtNome1}, texto);
//
// Searches read only what they show: the grid's page, two rows to tell a
// single match, and a count up to the scroll bar's cap; only printing reads
// the whole result. Typed text always travels as bound values.
#include "main/lookup/ConsultaPaginada.h"
#include "platform/forms/Controls.h"

#include <QPointer>
#include <vector>

class FormCadastro;

class FrmConsulta1 : public forms::Form {
public:
    explicit FrmConsulta1(QWidget *parent = nullptr);
    ~FrmConsulta1() override;

    // ---- public operations ------------------------------------------------------------
    // Prints the whole result of the last search (the list layout).
    void ImprimeDados();
    // Hands a row back into the caller's controls, column k into control k:
    // at once when exactly one row matches, else when the user chooses one in
    // the window. The caller's text is upper-cased and loses its apostrophes.
    void Procura(const std::vector<forms::Control *> &resposta, QString &procura,
                 const QString &situacao = QString());
    // The same with the window opened whatever the rows (a search button
    // pressed on the name already chosen: the list to choose another).
    void ProcuraNaLista(const std::vector<forms::Control *> &resposta, QString &procura);
    // A search button pressed: the list opens whatever its box holds, the
    // box's text its filter. One row found fills the controls, unless the box
    // holds the name already chosen (escolhido): then the window opens, to
    // choose another.
    void ProcuraPeloBotao(const std::vector<forms::Control *> &resposta, QString &procura, const QString &escolhido);
    // Hands the columns named in retorno ("0", "12" ...) back into one control
    // as "<column>(<value>)" pieces.
    void Acha(forms::Control *resposta, const QString &retorno, const QString &procura);
    void SelecionaItem();
    // Searches with the text of the search box and shows the first page.
    void AtualizaDados();
    // Builds and opens the SELECT from TextoProcura and the column model.
    void AtualizaSnsDados();
    // Prints the whole result of the last search (the titled layout).
    void ImprimeDados1();
    void AtualizaGrid();
    void LimpaGrid();

    // ---- properties ---------------------------------------------------------------------
    FormCadastro *FrmCadastro() const;
    void setFrmCadastro(FormCadastro *cadastro);
    QString SqlTabela() const { return m_sqlTabela; }
    void setSqlTabela(const QString &texto);
    QString SqlWhere() const { return m_sqlWhere; }
    void setSqlWhere(const QString &texto);
    QString OrdemCampo() const { return m_ordemCampo; }
    void setOrdemCampo(const QString &texto) { m_ordemCampo = texto; }
    // Re-creates every column list with n empty entries (indices 0 to n-1).
    int Cols() const { return int(m_colunas.size()); }
    void setCols(int n);
    // Column properties; an index outside 0..Cols-1 is run-time error 9.
    QString NomCampo(int i) const { return coluna(i).nom; }
    void setNomCampo(int i, const QString &texto);
    bool NumCampo(int i) const { return coluna(i).num; }
    void setNumCampo(int i, bool valor) { coluna(i).num = valor; }
    void setNumCampo(int i, const QString &texto);   // as the runtime converts a text to a Boolean
    bool PesqLike(int i) const { return coluna(i).like; }
    void setPesqLike(int i, bool valor) { coluna(i).like = valor; }
    void setPesqLike(int i, const QString &texto);
    QString MasCampo(int i) const { return coluna(i).mas; }
    void setMasCampo(int i, const QString &texto) { coluna(i).mas = texto; }
    bool KeyCampo(int i) const { return coluna(i).key; }
    void setKeyCampo(int i, bool valor) { coluna(i).key = valor; }
    QString CabCampo(int i) const { return coluna(i).cab; }
    void setCabCampo(int i, const QString &texto);
    bool TipCampo(int i) const { return coluna(i).tip; }
    void setTipCampo(int i, bool valor) { coluna(i).tip = valor; }
    int TamCampo(int i) const { return coluna(i).tam; }
    void setTamCampo(int i, int twips) { coluna(i).tam = twips; }
    int AliCampo(int i) const { return coluna(i).ali; }
    void setAliCampo(int i, int alinhamento) { coluna(i).ali = alinhamento; }
    qint16 ImpCampo(int i) const { return coluna(i).imp; }
    void setImpCampo(int i, qint16 posicao) { coluna(i).imp = posicao; }
    QString Nome() const { return m_nome; }
    void setNome(const QString &texto) { m_nome = texto; }
    int Rows() const { return m_rows; }
    void setRows(int linhas) { m_rows = linhas; }
    double RowHeight() const { return m_rowHeight; }
    void setRowHeight(double altura) { m_rowHeight = altura; }
    QString CadBottons() const { return m_cadBottons; }
    void setCadBottons(const QString &texto) { m_cadBottons = texto; }
    // The mode Edit hands the registry form: "E", or a mode of the form's own
    // that also says what the key is (the sales screen's "EI": an order key).
    QString TipoEdicao() const { return m_tipoEdicao; }
    void setTipoEdicao(const QString &tipo) { m_tipoEdicao = tipo; }
    QString SqlCampo(int i) const { return coluna(i).sql; }
    void setSqlCampo(int i, const QString &texto);
    // The header without its first "&".
    QString CabecalhoSemAtalho(int i) const { return coluna(i).cabSemAtalho; }

    // Shows the window as a browse list: opened anew, it lists every row at once.
    void MostraLista();

    // ---- state of the window (read by screens and tests) --------------------------------
    QString TextoProcura() const { return m_textoProcura; }
    // 0 browse, 1 hand-back into controls (Procura), 2 into one control (Acha).
    int ModoConsulta() const { return m_modoConsulta; }
    int ColunaOrdem() const { return m_colunaOrdem; }
    QString SufixoOrdem() const { return m_sufixoOrdem; }
    QString JanelaCarregada() const { return m_janelaCarregada; }
    int QtdChaves() const { return m_qtdChaves; }
    bool SetaPendente() const { return m_setaPendente; }
    // The last search left out characters that the database cannot hold.
    bool CaracteresRetirados() const { return m_caracteresRetirados; }
    // The result of the last search.
    const ConsultaPaginada &rsConsulta() const { return m_rs; }

    // ---- controls -----------------------------------------------------------------------
    forms::Ref<forms::Panel> SSPanel1{this, "SSPanel1"};
    forms::Ref<forms::Toolbar> Toolbar1{this, "Toolbar1"};
    forms::Ref<forms::Frame> fraProdutoConsulta{this, "fraProdutoConsulta"};
    forms::Ref<forms::OptionButton> optTodos{this, "optTodos"};
    forms::Ref<forms::OptionButton> optAtivo{this, "optAtivo"};
    forms::Ref<forms::OptionButton> optInativo{this, "optInativo"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};
    forms::Ref<forms::Label> lblMostra{this, "lblMostra"};
    forms::Ref<forms::Frame> Frame1{this, "Frame1"};
    forms::Ref<forms::Label> Label12{this, "Label12"};
    forms::Ref<forms::ComboBox> cbCampo{this, "cbCampo"};
    forms::Ref<forms::TextBox> TbSql{this, "TbSql"};
    forms::Ref<forms::Toolbar> Toolbar2{this, "Toolbar2"};
    forms::Ref<forms::Frame> SSFrame1{this, "SSFrame1"};
    forms::Ref<forms::SimpleGrid> GrdGrid{this, "GrdGrid"};
    forms::ControlArray<forms::CommandButton> BuCell{this, "BuCell"};
    forms::Ref<forms::VScrollBar> VSGrid{this, "VSGrid"};
    forms::Ref<forms::PictureBox> LogoTipo{this, "LogoTipo"};
    forms::Ref<forms::StatusBar> StatusBar1{this, "StatusBar1"};

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &Cancel) override;

private:
    struct Coluna {
        QString nom, sql, cab, cabSemAtalho, mas;
        int tam = 0;
        int ali = 0;
        qint16 imp = 0;
        bool key = false, num = false, tip = false, like = false;
    };
    Coluna &coluna(int i);
    const Coluna &coluna(int i) const;
    void esqueceAnalise();

    // Handlers.
    void Toolbar1_ButtonClick(forms::ToolbarButton &Button);
    void Toolbar2_ButtonClick(forms::ToolbarButton &Button);
    void cmdSair_Click();
    void cbCampo_Click();
    void cbCampo_KeyPress(int &KeyAscii);
    void TbSql_KeyDown(int &KeyCode, int Shift);
    void TbSql_KeyPress(int &KeyAscii);
    void BuCell_GotFocus(int Index);
    void GrdGrid_Click();
    void GrdGrid_DblClick();
    void GrdGrid_KeyDown(int &KeyCode, int Shift);
    void GrdGrid_KeyPress(int &KeyAscii);
    void GrdGrid_KeyUp(int &KeyCode, int Shift);
    void GrdGrid_MouseUp(int Button, int Shift, double X, double Y);
    void VSGrid_Change();
    void VSGrid_GotFocus();

    // The toolbar's actions.
    void novoCadastro();
    void editaCadastro();
    void retornaDados();
    void procuraDados();
    void escolheLinha();

    // The query: the condition for TextoProcura and the search column, its label.
    struct Condicao {
        QString texto;          // " Where ..." / " And ..." with placeholders
        QVariantList valores;
        QString rotulo;
        bool retirados = false; // characters the database cannot hold were left out
        bool porIndice = false; // an equality or a prefix an index of the column may serve
    };
    Condicao montaCondicao(const QString &texto, int a, const QString &w);
    // Writes "campo = valor" as the search writes a number without quotes.
    void comparaNumero(Condicao &c, const QString &campo, int coluna, const QString &valor);
    // The same, quoted, and the like patterns: the value as text.
    void comparaTexto(Condicao &c, const QString &campo, const QString &operador, const QString &valor);
    // A Like pattern that finds the text as typed: contained, or at the start.
    void comparaPadrao(Condicao &c, const QString &campo, const QString &operador, const QString &texto, bool contem);
    bool colunaDeTexto(int coluna);
    bool colunaPorCabecalho(const QString &texto, int &coluna) const;
    // Runs the query and shows its first page; false when it failed (already
    // reported; m_conexaoCaiu when a lost connection, which the connection told).
    bool abreConsulta(int primeiras);
    // Shows the result from its first record, the scroll range capped at limite.
    void mostraResultado(int limite);
    // The status bar tells when the last search left out characters of its text.
    void mostraNotaPesquisa();
    void preencheControles(const ConsultaPaginada::Linha &linha);
    // Procura; sempre: the window opens on one row too.
    void procuraComJanela(const std::vector<forms::Control *> &resposta, QString &procura, bool sempre);
    QString textoCelula(int coluna, const vb::Variant &valor) const;
    void trazParaFrente();
    // The caption, without loading the window to read it.
    QString legenda();
    int paginaL() const;
    int linhaAtual(int v) const;

    // Printing.
    void imprimeCabecalhoColunas(int ocorrencias, double &x0);

    // Properties.
    QPointer<forms::Form> m_janelaCadastro;
    FormCadastro *m_cadastro = nullptr;
    QString m_sqlTabela, m_sqlWhere, m_ordemCampo, m_nome, m_cadBottons;
    QString m_tipoEdicao = QStringLiteral("E");
    std::vector<Coluna> m_colunas;
    std::vector<int> m_larguras;   // the widths in twips the grid's columns opened with
    int m_rows = 0;
    double m_rowHeight = 0;

    // State of the window.
    QString m_textoProcura;
    int m_modoConsulta = 0;
    int m_colunaOrdem = 0;
    QString m_sufixoOrdem;
    QString m_janelaCarregada;
    int m_qtdChaves = 0;
    bool m_setaPendente = false;
    std::vector<QPointer<QObject>> m_controlesRetorno;
    QPointer<QObject> m_controleRetorno;
    QString m_colunasRetorno;
    ConsultaPaginada m_rs;
    int m_posicao = 0;   // the record that the grid's first row shows
    int m_limite = 0;    // the scroll bar's cap of the list shown
    bool m_caracteresRetirados = false; // the last search left out characters of its text

    // Learnt from the database once per configuration.
    std::vector<int> m_tiposColunas;   // 1 text, 0 other, -1 not known yet
    QString m_desempateDe, m_desempate;
    PlanosOrdenados m_planos; // for the order m_desempateDe
    bool m_desempateConhecido = false;
    bool m_conexaoCaiu = false;
};

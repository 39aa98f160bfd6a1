#pragma once
// The product and parameter search window: one of five built-in queries,
// chosen by name (Pesquisa), on a spreadsheet grid. Each use creates a new
// instance and either browses a query (ConsultaQEL), opening its registry
// form for New and Edit, or hands a row back into the caller's controls
// (Procura), at once when exactly one record matches:
//
//   auto *cons = new FrmCons;
//   cons->Procura({txtBarra, lblProduto4, ...}, texto, "ProdutoTerminal3");
//
// Like the lookup window, it reads only what it shows: the first rows of the
// result, further rows as the user moves down the grid, two rows to tell a
// single match, and the record count after the first rows are shown. A
// header click runs the query again ordered by that column.
#include "main/lookup/ConsultaPaginada.h"
#include "platform/forms/Controls.h"

#include <QPointer>
#include <vector>

class FormCadastro;

// What a search for a code (a barcode read or typed) says when no item has it.
inline const QString kCodigoNaoEncontrado = QStringLiteral("Código de barra não encontrado");

class FrmCons : public forms::Form {
public:
    explicit FrmCons(QWidget *parent = nullptr);
    ~FrmCons() override;

    // ---- public members -------------------------------------------------------------------
    // Configures the named query and shows it as a browse list.
    void setConsultaQEL(const QString &nome);
    // The bound registry form; setting it also leaves hand-back mode.
    void setFormCadastro(FormCadastro *cadastro);
    void setSql(const QString &texto) { m_sql = texto; }
    void setWhere(const QString &texto) { m_where = texto; }
    void setNomeFom(const QString &texto) { m_nomeFom = texto; }
    void setTBProcura(const QString &texto) { m_tbProcura = texto; }
    void setOrderBy(const QString &texto) { m_orderBy = texto; }
    // The whole list, unfiltered and in the query's own order, walked along
    // an index: the access plan, the order it gives and the indexes it names
    // (used only while the database holds them); planoTexto, the plan of a
    // search by text (Like) and of the whole list's count, which read every row.
    void setPlanoTudo(const QString &plano, const QString &ordem, const QStringList &indices,
                      const QString &planoTexto = QString());
    // A word search of this column (in the query's own order) walks the products
    // that hold the rarest three-character piece of the word, in the order the
    // query gives (description, then product), when the database keeps
    // those pieces; the Like stays the filter. "" for queries without it.
    void setColunaTrigrama(const QString &coluna) { m_colunaTrigrama = coluna; }
    // Recreates the column model with indices 0 to n, all empty.
    void setTotCol(int n);
    void setCabQEL(int i, const QString &texto) { coluna(i).cab = texto; }
    void setTamQEL(int i, const QString &texto);
    void setAliQEL(int i, const QString &texto) { coluna(i).ali = texto; }
    void setChaQEL(int i, const QString &texto) { coluna(i).cha = texto; }
    void setMasQEL(int i, const QString &texto) { coluna(i).mas = texto; }
    void setPesQEL(int i, const QString &texto) { coluna(i).pes = texto; }
    void settipQEL(int i, const QString &texto) { coluna(i).tip = texto; }
    // Stores the name and configures the query of that name (one of the five).
    void setPesquisa(const QString &nome);
    void LimpaGrid();
    // Hands a row of the named query back into Resposta, column i into
    // control i. Procura comes back upper-cased and without apostrophes. A
    // code (a number) that no row holds opens no list (CodigoNaoEncontrado):
    // the caller says so (kCodigoNaoEncontrado).
    void Procura(const std::vector<forms::Control *> &Resposta, QString &Procura, const QString &mPesqVirtual,
                 const QString &Situacao = QString());

    // The names of the five queries.
    static bool ConsultaConhecida(const QString &nome);

    // ---- state (read by tests) --------------------------------------------------------------
    QString Pesquisa() const { return m_pesquisa; }
    QString NomeFom() const { return m_nomeFom; }
    QString sql() const { return m_sql; }
    QString Where() const { return m_where; }
    QString OrderBy() const { return m_orderBy; }
    QString TBProcura() const { return m_tbProcura; }
    QString FiltroProcura() const { return m_filtroProcura; }
    FormCadastro *Cadastro() const;
    bool TemCadastro() const { return m_temCadastro; }
    int TotCol() const { return int(m_colunas.size()) - 1; }
    QString CabQEL(int i) const { return coluna(i).cab; }
    int TamQEL(int i) const { return coluna(i).tam; }
    QString AliQEL(int i) const { return coluna(i).ali; }
    QString ChaQEL(int i) const { return coluna(i).cha; }
    QString MasQEL(int i) const { return coluna(i).mas; }
    QString PesQEL(int i) const { return coluna(i).pes; }
    QString tipQEL(int i) const { return coluna(i).tip; }
    // -1 while the count has not followed the first rows yet.
    int QtdRegistros() const { return m_qtdRegistros; }
    // The last Procura searched a code that no row holds.
    bool CodigoNaoEncontrado() const { return m_codigoNaoEncontrado; }
    int ModoRetorno() const { return m_modoRetorno; }
    QString ModoAbertura() const { return m_modoAbertura; }
    int QtdChaves() const { return m_qtdChaves; }
    int LinhaMarcada() const { return m_linhaMarcada; }
    int SentidoOrdem() const { return m_sentidoOrdem; }
    const ConsultaPaginada &rsConsulta() const { return m_rs; }
    // Rows of the result in the grid so far.
    int LinhasCarregadas() const { return m_carregadas; }

    // Row colours.
    static constexpr qint64 CorLinha = 0xFFFFB9;   // RGB(185, 255, 255)
    static constexpr qint64 CorMarcada = 0xC0FFFF; // RGB(255, 255, 192)

    // ---- controls ---------------------------------------------------------------------------
    forms::Ref<forms::Panel> SSPanel1{this, "SSPanel1"};
    forms::Ref<forms::Toolbar> Toolbar1{this, "Toolbar1"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};
    forms::Ref<forms::Label> lblMostra{this, "lblMostra"};
    forms::Ref<forms::Frame> Frame1{this, "Frame1"};
    forms::Ref<forms::Label> Label12{this, "Label12"};
    forms::Ref<forms::ComboBox> cbCampo{this, "cbCampo"};
    forms::Ref<forms::TextBox> TbSql{this, "TbSql"};
    forms::Ref<forms::CommandButton> cmdBusca7{this, "cmdBusca7"};
    forms::Ref<forms::Spread> grd{this, "grd"};
    forms::Ref<forms::StatusBar> StatusBar1{this, "StatusBar1"};

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &Cancel) override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_KeyUp(int &KeyCode, int Shift) override;

private:
    struct Coluna {
        QString cab, ali, cha, mas, pes, tip;
        int tam = 0;
    };
    Coluna &coluna(int i);
    const Coluna &coluna(int i) const;

    // The five configurations.
    void ConfiguraProdutoTerminal3();
    void ConfiguraProdutoTerminal4();
    void ConfiguraGrupo();
    void ConfiguraParametroCaixa();
    void ConfiguraProdutoTerminal3Compacto();

    // Runs sql, Where, FiltroProcura and the order for its first rows.
    // The word search through the pieces index; false when it does not apply.
    bool abrePorTrigrama(const QString &itens, const QString &tabelas, int primeiras);
    void AbreConsulta(int primeiras);
    void MontaGrid();
    // Fills the grid with the first rows, then counts the result.
    void PreencheGrid();
    void PreencheCampos();
    // Reads rows of the result into the grid until row ate is there.
    void carregaAte(int ate);
    void MarcaLinha(int coluna, int linha);
    // The row the user is on (the grid's active row; row 1 before any).
    int linhaCorrente() const;
    QString textoCelula(int coluna, int linha);
    void pintaLinha(int linha, qint64 cor);
    void atualizaSituacao(int linha);
    // The window's own search (the button, Enter in the search box).
    void BuscaDados();
    void MontaFiltro();
    // A column of the query as a text search compares it: whatever its case and accents.
    QString comparada(const QString &coluna) const;
    bool filtroVazio() const;
    // The status bar tells when the last search left out characters of its text.
    void mostraNotaPesquisa();

    void Toolbar1_ButtonClick(forms::ToolbarButton &Button);
    void cmdSair_Click();
    void cmdBusca7_Click();
    void grd_Click(int Col, int Row);
    void grd_DblClick(int Col, int Row);
    void grd_KeyDown(int &KeyCode, int Shift);
    void grd_KeyUp(int &KeyCode, int Shift);
    void grd_LostFocus();
    void grd_TopLeftChange();

    void novoCadastro();
    void editaCadastro();
    void retornaDados();
    void avisaSemConsulta(const QString &nome);

    // Properties.
    QString m_pesquisa, m_nomeFom, m_sql, m_where, m_orderBy, m_tbProcura;
    QPointer<forms::Form> m_janelaCadastro;
    FormCadastro *m_cadastro = nullptr;
    bool m_temCadastro = false;
    std::vector<Coluna> m_colunas;

    // State of the window.
    QString m_filtroProcura;
    QVariantList m_valoresFiltro; // the search text's bound values
    int m_qtdRegistros = 0;
    bool m_codigoNaoEncontrado = false;
    ConsultaPaginada m_rs;
    int m_carregadas = 0;
    std::vector<QPointer<QObject>> m_controlesRetorno;
    int m_modoRetorno = 0;
    QString m_modoAbertura;
    int m_qtdChaves = 0;
    int m_linhaMarcada = 0;
    int m_sentidoOrdem = 0;
    int m_colunaOrdem = 0; // grid column of the last header sort, 0 for the query's own order
    int m_larguraGrade = 0;
    QString m_desempate; // the tie-breaker of the query's order, learnt once per query
    bool m_desempateConhecido = false;
    QString m_planoTudo, m_ordemTudo, m_planoTexto;
    QStringList m_indicesTudo;
    bool m_filtroTexto = false; // the search compares a text with Like
    QString m_textoLike, m_colunaLike;  // that text, as searched, and its column
    bool m_caracteresRetirados = false; // the search left out characters of its text
    QString m_colunaTrigrama;
};

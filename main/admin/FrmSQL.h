#pragma once
// The SQL console ("Mini SQL"): runs a script of statements ended by ";".
// Queries fill the grid (and Tabela.sql in the program folder); any other
// statement commits on its own; CNN.BEGIN, CNN.COMM and CNN.ROL hold a
// transaction across statements. The console works on a connection of its
// own to the program's database, so a level it leaves open never wraps the
// other screens' work; inner levels are savepoints, and closing the window
// rolls back whatever is still open.
#include "platform/forms/Controls.h"

#include <memory>

namespace platform::data {
class Connection;
class Recordset;
} // namespace platform::data

class FrmSQL : public forms::Form {
public:
    explicit FrmSQL(QWidget *parent = nullptr);
    ~FrmSQL() override;

    forms::Ref<forms::MultiLineTextBox> txtScript{this, "txtScript"};
    forms::Ref<forms::Spread> GridRes{this, "GridRes"};
    forms::Ref<forms::CommandButton> cmdExecutarDML{this, "cmdExecutarDML"};
    forms::Ref<forms::CommandButton> frmManu{this, "frmManu"};

    void LimpaGrid();
    void PreencheGrid(platform::data::Recordset &rs);
    // Transaction levels the console holds open (CNN.BEGIN not yet ended).
    int niveisAbertos() const { return m_niveis; }

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

private:
    void cmdExecutarDML_Click();
    void frmManu_Click();
    void GridRes_Click(int Col, int Row);
    void Executa(const QString &comando);
    platform::data::Connection &conexao();
    // The console's levels: the outermost is the transaction, inner ones savepoints.
    void abreNivel();
    void confirmaNivel();
    void desfazNivel();
    void fechaConexao();
    // Grid rows: "advance" goes to row 0 from none, "next" one row down.
    void avanca() { m_linha = m_linha < 0 ? 0 : m_linha + 1; }
    void proxima() { ++m_linha; }
    // dado: a row the header sort moves (the success message is not one).
    void escreve(int col, const QString &texto, bool dado = true);
    void alarga(int col, const QString &texto);
    void sucesso();

    std::unique_ptr<platform::data::Connection> m_conexao;
    int m_niveis = 0;
    int m_linha = -1;
    int m_ultima = 0;   // last data row written by this run
    int m_ordem = 0;    // header sort: 1 ascending, 2 descending
};

/*
 * Runs a script typed by the user, one statement at a time, on a database connection of its own,
 * and shows query results in a grid. cmdExecutarDML_Click cuts the text at semicolons and hands
 * each piece to Executa, which tells queries, transaction commands and other statements apart.
 * CNN.BEGIN, CNN.COMM and CNN.ROL open, commit and undo nested levels, counted in m_niveis. The
 * connection and its open levels last from one run to the next until the window closes. A failure
 * travels as FalhaScript and stops the script.
 */
#include "main/admin/FrmSQL.h"

#include "common/Globals.h"
#include "common/LmMisc.h"
#include "main/admin/frmLimpaTabela.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/UserFile.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QVBoxLayout>

namespace {

const QString kSucesso = QStringLiteral("The command(s) completed successfully");
const QString kNenhumNivel = QStringLiteral("Nenhuma transação aberta por CNN.BEGIN");

// Stops the script; the message is the database's own.
struct FalhaScript {
    // The struct does not derive from std::exception, so the handlers for std::exception in
    // Executa do not catch it and wrap it again.
    QString descricao;
};

// One name per nesting depth, so a level can be released or undone knowing only its number:
// savepoint(2) gives QEL_NIVEL_2.
QString savepoint(int nivel) { return QStringLiteral("QEL_NIVEL_%1").arg(nivel); }

// The line of Tabela.sql for one row: a foreign-key statement built from the
// columns of the system tables' query.
QString linhaTabela(const platform::data::Recordset &rs)
{
    // Takes column numbers counted from 1 while the recordset counts from 0, and turns null into
    // an empty string.
    auto valor = [&](int coluna) { return rs.value(coluna - 1).isNull() ? QString() : rs.value(coluna - 1).text(); };
    const int n = rs.FieldCount();
    QString linha;
    if (n >= 3)
        linha += " alter table " + valor(3);
    // With Venda in column 3, IdCli in 4, Cliente in 9 and IdCli in 10, the line reads "alter
    // table Venda add constraint FKIdCli3 foreign key ( IdCli ) References Cliente ( IdCli )",
    // apart from extra blanks. Each part needs its column to exist, so a narrow query gives a
    // shorter or empty line.
    if (n >= 4)
        linha += " add constraint FK" + valor(4) + "3" + " foreign key ( " + valor(4) + " )";
    if (n >= 9)
        linha += "  References " + valor(9);
    if (n >= 10)
        linha += " ( " + valor(10) + " ) ";
    if (n >= 15 && valor(15) == "CASCADE")
        linha += " ON DELETE CASCADE  ";
    return linha;
}

} // namespace

FrmSQL::FrmSQL(QWidget *parent) : Form(parent) {}

FrmSQL::~FrmSQL() = default;

void FrmSQL::createControls()
{
    setCaption(QStringLiteral("Mini SQL"));
    setTag(QStringLiteral("W11895H7545"));
    setMDIChild(true);
    auto *janela = new QVBoxLayout(this);
    txtScript.create();
    GridRes.create();
    GridRes->setMaxCols(10);
    GridRes->setMaxRows(50);
    cmdExecutarDML.create(QStringLiteral("Executar"));
    frmManu.create(QStringLiteral("Manutenção de Tabelas"));
    janela->addWidget(txtScript, 1);
    janela->addWidget(GridRes, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdExecutarDML);
    botoes->addWidget(frmManu);
    botoes->addStretch();
    janela->addLayout(botoes);
    cmdExecutarDML->onClick(this, &FrmSQL::cmdExecutarDML_Click);
    frmManu->onClick(this, &FrmSQL::frmManu_Click);
    GridRes->onClick([this](int Col, int Row) { GridRes_Click(Col, Row); });
}

void FrmSQL::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    m_ordem = 0;
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmSQL::Form_Unload(int &)
{
    // A level left open is not carried past the window.
    fechaConexao();
}

// Can be called when no connection was opened. The rollback drops all open levels at once, as they
// are savepoints inside a single transaction.
void FrmSQL::fechaConexao()
{
    if (!m_conexao)
        return;
    try {
        if (m_conexao->inTransaction())
            m_conexao->RollbackTrans();
    } catch (const std::exception &) {
        // Closing drops the transaction all the same.
    }
    m_conexao->Close();
    m_conexao.reset();
    m_niveis = 0;
}

// Opened on first use with the timeout, isolation level and connection string of gConexao. Being
// separate, it keeps the script's transactions away from those of the rest of the program.
platform::data::Connection &FrmSQL::conexao()
{
    if (!m_conexao) {
        m_conexao = std::make_unique<data::Connection>();
        m_conexao->CommandTimeout = gConexao.CommandTimeout;
        m_conexao->IsolationLevel = gConexao.IsolationLevel;
        m_conexao->Open(gConexao.ConnectionString());
        m_niveis = 0;
    }
    return *m_conexao;
}

void FrmSQL::frmManu_Click() { forms::Default<frmLimpaTabela>().Show(); }

void FrmSQL::LimpaGrid()
{
    GridRes->setBlockMode(false);
    GridRes->setCol(-1);
    GridRes->setRow(-1);
    GridRes->setAction(forms::Spread::ActionClearText);
    // Row 0 holds the column headings and is cleared cell by cell. The loop runs to MaxCols
    // because an earlier script may have widened the grid.
    GridRes->setRow(0);
    for (int c = 1; c <= GridRes->MaxCols(); ++c) {
        GridRes->setCol(c);
        GridRes->setText(QString());
        GridRes->setColWidth(c, 8);
    }
    m_linha = -1;
    m_ultima = 0;
}

void FrmSQL::escreve(int col, const QString &texto, bool dado)
{
    // The grid grows to what the script writes.
    if (GridRes->MaxCols() < col) {
        const int antes = GridRes->MaxCols();
        GridRes->setMaxCols(col);
        for (int c = antes + 1; c <= col; ++c)
            GridRes->setColWidth(c, 8);
    }
    // Rows at least double when they run out, so a long result does not resize the grid for each
    // line: writing row 51 of 50 gives 100.
    if (GridRes->MaxRows() < m_linha)
        GridRes->setMaxRows(std::max(m_linha, GridRes->MaxRows() * 2));
    GridRes->setCol(col);
    GridRes->setRow(m_linha);
    GridRes->setText(texto);
    // m_ultima marks the last row that sorting may move. The closing message passes false and so
    // stays below the sorted rows.
    if (dado && m_linha > m_ultima)
        m_ultima = m_linha;
}

void FrmSQL::alarga(int col, const QString &texto)
{
    const int largura = int(texto.trimmed().size());
    if (GridRes->ColWidth(col) < largura)
        GridRes->setColWidth(col, largura);
}

void FrmSQL::sucesso()
{
    escreve(1, kSucesso, false);
    GridRes->setColWidth(1, 40);
}

// Statements run in order until the text is used up or one fails. With "A; B; C;" and no open
// level, a failure in B leaves A committed and C not run.
void FrmSQL::cmdExecutarDML_Click()
{
    LimpaGrid();
    QString resto = txtScript->Text();
    try {
        for (;;) {
            if (resto.trimmed().isEmpty()) {
                avanca();
                sucesso();
                return;
            }
            const int fim = resto.indexOf(';');
            // A piece is run only when a semicolon ends it; the loop stops at text that has none.
            if (fim < 0)
                break;
            Executa(resto.left(fim));
            resto = resto.mid(fim + 1);
        }
    } catch (const FalhaScript &falha) {
        forms::MsgBox(falha.descricao);
        return;
    }
    avanca();
    avanca();
    sucesso();
}

void FrmSQL::Executa(const QString &comando)
{
    const QString maiusculo = comando.toUpper();
    data::Connection &cnn = [this]() -> data::Connection & {
        try {
            return conexao();
        } catch (const std::exception &e) {
            throw FalhaScript{vb::errorDescription(e)};
        }
    }();
    // The failure's text: the first entry of the connection's error list, or
    // the error's own description when the list is empty.
    auto descricao = [&cnn](const std::exception &e) {
        return cnn.Errors().empty() ? vb::errorDescription(e) : cnn.Errors().front().Description;
    };
    // Tested first and anywhere in the text, so a statement containing SELECT is opened as a
    // recordset whatever else it holds.
    if (maiusculo.contains("SELECT")) {
        try {
            data::Recordset rs(cnn, comando);
            PreencheGrid(rs);
        } catch (const std::exception &e) {
            // The text is taken before the undo, because it comes from the error list of the same
            // connection on which the undo then runs.
            const QString texto = descricao(e);
            // A failed query inside a level undoes that innermost level, while another failing
            // statement below is rolled back only to its own savepoint and leaves the level open.
            if (m_niveis > 0)
                desfazNivel();
            throw FalhaScript{texto};
        }
        return;
    }
    const bool comeca = maiusculo.contains("CNN.BEGIN");
    const bool confirma = !comeca && maiusculo.contains("CNN.COMM");
    const bool desfaz = !comeca && !confirma && maiusculo.contains("CNN.ROL");
    if ((confirma || desfaz) && m_niveis == 0)
        throw FalhaScript{kNenhumNivel};
    try {
        if (comeca) {
            abreNivel();
        } else if (confirma) {
            confirmaNivel();
        } else if (desfaz) {
            desfazNivel();
        } else if (m_niveis == 0) {
            // Its own level: a transaction committed as soon as it has run.
            cnn.BeginTrans();
            try {
                cnn.Execute(comando);
            } catch (const std::exception &e) {
                const QString texto = descricao(e);
                try {
                    cnn.RollbackTrans();
                } catch (const std::exception &) {
                }
                throw FalhaScript{texto};
            }
            cnn.CommitTrans();
        } else {
            // Inside an open level: a savepoint of its own, released into it.
            cnn.Execute("SAVEPOINT " + savepoint(m_niveis + 1));
            try {
                cnn.Execute(comando);
            } catch (const std::exception &e) {
                const QString texto = descricao(e);
                try {
                    cnn.Execute("ROLLBACK TO SAVEPOINT " + savepoint(m_niveis + 1));
                } catch (const std::exception &) {
                }
                throw FalhaScript{texto};
            }
            cnn.Execute("RELEASE SAVEPOINT " + savepoint(m_niveis + 1));
        }
    } catch (const FalhaScript &) {
        throw;
    } catch (const std::exception &e) {
        throw FalhaScript{descricao(e)};
    }
}

// The first level is a real transaction and deeper ones are savepoints named after the depth they
// start from. Two CNN.BEGIN in a row give a transaction and QEL_NIVEL_1, with m_niveis at 2.
void FrmSQL::abreNivel()
{
    if (m_niveis == 0)
        m_conexao->BeginTrans();
    else
        m_conexao->Execute("SAVEPOINT " + savepoint(m_niveis));
    ++m_niveis;
}

// Mirror of abreNivel: at depth 2 it releases QEL_NIVEL_1, and at depth 1 it commits. Only that
// last commit makes the work permanent.
void FrmSQL::confirmaNivel()
{
    if (m_niveis == 1)
        m_conexao->CommitTrans();
    else
        m_conexao->Execute("RELEASE SAVEPOINT " + savepoint(m_niveis - 1));
    --m_niveis;
}

void FrmSQL::desfazNivel()
{
    if (m_niveis == 1) {
        // Counted down before the database is asked, so the level is gone from the count even if
        // the rollback throws.
        --m_niveis;
        m_conexao->RollbackTrans();
        return;
    }
    --m_niveis;
    m_conexao->Execute("ROLLBACK TO SAVEPOINT " + savepoint(m_niveis));
    m_conexao->Execute("RELEASE SAVEPOINT " + savepoint(m_niveis));
}

// Writes the headings and rows to the grid and, for each row, a line to Tabela.sql. An empty
// result returns early and does not write the file.
void FrmSQL::PreencheGrid(platform::data::Recordset &rs)
{
    avanca();
    if (rs.EOF_()) {
        proxima();
        escreve(1, QStringLiteral("0 Row(s) affrected"));
        GridRes->setColWidth(1, 18);
        return;
    }
    const int n = rs.FieldCount();
    for (int i = 1; i <= n; ++i) {
        escreve(i, rs.Field(i - 1).Name);
        alarga(i, rs.Field(i - 1).Name);
    }
    proxima();
    // The rows of any table may be there (the users' password hashes among
    // them): the file is its user's only, written through the one writer of
    // typed paths, with the lines read so far when a row fails.
    QByteArray tabela;
    const auto grava = [&tabela] {
        forms::writeUserFile(vb::App::resolve(QStringLiteral("Tabela.sql")), tabela, QStringLiteral("Tabela.sql"),
                             forms::UserFileReaders::OwnerOnly);
    };
    try {
        for (; !rs.EOF_(); rs.MoveNext()) {
            for (int i = 1; i <= n; ++i) {
                const vb::Variant valor = rs.value(i - 1);
                const QString texto = valor.isNull() ? QString() : valor.text();
                escreve(i, texto);
                if (!valor.isNull())
                    alarga(i, texto);
            }
            const QString linha = linhaTabela(rs);
            proxima();
            tabela += vb::toCp1252(linha + "\r\n");
        }
    } catch (...) {
        grava();
        throw;
    }
    grava();
}

void FrmSQL::GridRes_Click(int Col, int Row)
{
    if (Row != 0 || Col < 1 || m_ultima < 1)
        return;
    // The first click gives 1 and the next 2, alternating from then on. The order is kept for the
    // whole window and not per column, so a click on another column flips it too.
    m_ordem = m_ordem == 1 ? 2 : 1;
    GridRes->SortRows(1, m_ultima, Col, m_ordem == 1);
}

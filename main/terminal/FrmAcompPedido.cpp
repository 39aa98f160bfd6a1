/*
 * Tracks an order through its activities, with one header row and one detail row per activity in
 * the database. On opening, CriaAcompanhamento finds or creates those rows and CarregaGrid then
 * lists them, so the creation has to come first. A click on a grid row copies it into the edit
 * fields below, and saving writes the header, then the detail, and reloads the grid. Two hidden
 * text boxes carry the keys of the header and of the selected detail row between these steps.
 * Creation runs in a transaction that locks the order's row and is repeated when another terminal
 * gets in the way.
 */
#include "main/terminal/FrmAcompPedido.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/vENDAS.h"
#include "main/lookup/FormCadastroSimples.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/os/Services.h"
#include "platform/vb/Format.h"

#include <QGridLayout>
#include <QRandomGenerator>

namespace {

// Another terminal creating tracking rows at the same moment takes the same
// keys; the creation then runs again in a fresh transaction, after a pause of
// a random length so that the two do not meet again.
constexpr int kTentativas = 10;

// Tells a clash with another terminal, which is worth a new attempt, from any other failure. An
// exception that is not a DbError makes the cast yield null, and the answer is then false.
bool chaveRepetida(const std::exception &e)
{
    const auto *db = dynamic_cast<const data::DbError *>(&e);
    return db && (db->hasEngineCode(data::engine::unique_key_violation) || db->hasEngineCode(data::engine::no_dup) ||
                  db->hasEngineCode(data::engine::update_conflict) || db->hasEngineCode(data::engine::deadlock) ||
                  db->hasEngineCode(data::engine::lock_conflict));
}

// Columns count from 1. NumColunas equals the last column, 6, so a new column goes before that
// alias and needs its own entry in titulos, which is read at c - 1.
enum Coluna { ColCodigo = 1, ColAtividade, ColConcluido, ColDataInicio, ColDataConclusao, ColSeq, NumColunas = ColSeq };

QString dataTexto(const vb::Variant &v)
{
    return v.isNull() ? QString() : vb::Format(v, QStringLiteral("dd/mm/yyyy"));
}

// Reading a cell moves the grid's current column and row, as writing one does; code that sets them
// itself must not count on them after a call.
QString celula(forms::Spread *g, int col, int row)
{
    g->setCol(col);
    g->setRow(row);
    return g->Text();
}

void escreve(forms::Spread *g, int col, int row, const QString &texto)
{
    g->setCol(col);
    g->setRow(row);
    g->setText(texto);
}

} // namespace

FrmAcompPedido::FrmAcompPedido(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
}

void FrmAcompPedido::createControls()
{
    setTag(QStringLiteral("W8655H4920"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    Label1.create(QStringLiteral("Nº do Pedido"));
    lblPedido.create();
    lblPedido->setFrameShape(QFrame::Box);
    Label2.create(QStringLiteral("Data de Entrega"));
    // The tags name a column and its table. The controls of AcompPedido belong to the header and
    // those of AcompPedidoDet to the selected activity, the two tables that cmdSalvar_Click saves
    // in turn.
    txtDataentrega.createTagged(QStringLiteral("A(DT0000DataEntrega)B(AcompPedido)C(DT008DD/MM/YYYY)"));
    txtIdAcomp.createTagged(QStringLiteral("A(FL1000idAcomp)B(AcompPedido)"));
    // Hidden because it holds the header's key, filled in by CriaAcompanhamento and not meant for
    // typing.
    txtIdAcomp->setControlVisible(false);
    gridAcomp.create();
    gridAcomp->setMaxCols(NumColunas);
    gridAcomp->setMaxRows(0);
    const char *titulos[] = {"Código",      "Fluxo de Atividade", "Concluído",
                             "Data Início", "Data Conclusão",     "Sequência Fluxo"};
    for (int c = ColCodigo; c <= NumColunas; ++c) {
        gridAcomp->setCol(c);
        // Row 0 is the header row; it exists even with MaxRows at 0.
        gridAcomp->setRow(0);
        gridAcomp->setText(QString::fromUtf8(titulos[c - 1]));
    }
    gridAcomp->setColWidth(ColAtividade, 30);
    txtIdItemPedidoItem.createTagged(QStringLiteral("A(FL1000idAcompDet)B(AcompPedidoDet)"));
    // Holds the key of the activity being edited; gridAcomp_Click sets it and LimpaDetalhe blanks
    // it.
    txtIdItemPedidoItem->setControlVisible(false);
    lblAtividade.create();
    lblAtividade->setFrameShape(QFrame::Box);
    lblAtividade->setForeColor(0xFF0000);
    lblAtividade->setBackColor(0xFFFFC0);
    optAtivo.createTagged(0, QStringLiteral("A( SConcluido)B(AcompPedidoDet)"), QStringLiteral("Sim"));
    optAtivo[0]->setForeColor(0x008000);
    optAtivo[0]->setToolTipText(QStringLiteral("Com o Pedido Aberto pode Salvar - Excluir e Acrescentar Produto"));
    optAtivo.createTagged(1, QStringLiteral("A( NConcluido)B(AcompPedidoDet)"), QStringLiteral("Não"));
    optAtivo[1]->setForeColor(0x0000FF);
    optAtivo[1]->setToolTipText(QStringLiteral("Com o Pedido Fechado Não pode Salvar - Alterar - Excluir"));
    // "Não" is the starting state, the same one LimpaDetalhe goes back to.
    optAtivo[1]->setValue(true);
    Label3.create(QStringLiteral("Data Início"));
    txtDataInicio.createTagged(QStringLiteral("A(DT0000DataInicio)B(AcompPedidoDet)C(DT008DD/MM/YYYY)"));
    Label4.create(QStringLiteral("Data Conclusão"));
    txtDataConclusao.createTagged(QStringLiteral("A(DT0000DataConcluido)B(AcompPedidoDet)C(DT008DD/MM/YYYY)"));
    Label5.create(QStringLiteral("Sequência"));
    lblSeq.create();
    lblSeq->setFrameShape(QFrame::Box);
    cmdSalvar.create(QStringLiteral("Salvar"));
    cmdSair.create(QStringLiteral("Sair"));

    grade->addWidget(Label1, 0, 0);
    grade->addWidget(lblPedido, 0, 1);
    grade->addWidget(Label2, 0, 2);
    grade->addWidget(txtDataentrega, 0, 3);
    grade->addWidget(gridAcomp, 1, 0, 1, 4);
    grade->addWidget(lblAtividade, 2, 0, 1, 2);
    grade->addWidget(optAtivo[0], 2, 2);
    grade->addWidget(optAtivo[1], 2, 3);
    grade->addWidget(Label3, 3, 0);
    grade->addWidget(txtDataInicio, 3, 1);
    grade->addWidget(Label4, 3, 2);
    grade->addWidget(txtDataConclusao, 3, 3);
    grade->addWidget(Label5, 4, 0);
    grade->addWidget(lblSeq, 4, 1);
    grade->addWidget(cmdSalvar, 4, 2);
    grade->addWidget(cmdSair, 4, 3);

    gridAcomp->onClick([this](int Col, int Row) { gridAcomp_Click(Col, Row); });
    cmdSalvar->onClick(this, &FrmAcompPedido::cmdSalvar_Click);
    cmdSair->onClick(this, &FrmAcompPedido::cmdSair_Click);
}

void FrmAcompPedido::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    if (Tipo() == "N") {
        setCaption(QStringLiteral("Acompanhamento de Pedido"));
        // The rows must exist before the grid is read: CarregaGrid joins header and details and
        // shows nothing without them.
        CriaAcompanhamento();
        CarregaGrid();
    }
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmAcompPedido::Form_KeyPress(int &KeyAscii)
{
    // The key goes on by reference, so the shared handler can change or swallow it.
    FormCadastroSimples::TeclaCadastro(this, KeyAscii);
}

QString FrmAcompPedido::comanda() const
{
    return LmFMT::ConverteSQL(Key(0), "FL");
}

// Leaves the header's key in txtIdAcomp, whether the header was found or made here. It looks once
// without a lock, then locks the order and looks again before inserting. Header and details are
// committed together, so a failure halfway leaves no header with part of its activities.
void FrmAcompPedido::CriaAcompanhamento()
{
    LimpaGrid();
    // The loop has no condition of its own: each pass ends in a return, or in the continue that
    // follows a clash.
    for (int vez = 1;; ++vez) {
        try {
            const QString sqlCabecalho = "       select idAcomp,idComanda "
                                         "   from AcompPedido     "
                                         "    where idComanda     = " +
                                         comanda();
            data::Recordset cabecalho(gConexao, sqlCabecalho);
            // The usual case after the first opening: the header is there, and neither transaction
            // nor lock is needed.
            if (!cabecalho.EOF_()) {
                txtIdAcomp->setText(cabecalho("idAcomp").text());
                return;
            }
            data::Recordset atividades(gConexao, "select idAtividade,atividade,seq from AtividadePed");
            gConexao.BeginTrans();
            // One terminal at a time tracks an order: its row is locked, and a
            // header made meanwhile by another terminal is found.
            data::Recordset trava(gConexao,
                                  "Select idComanda From Comanda Where idComanda = " + comanda() + " With Lock");
            // The same query again, now under the lock: the answer from before the transaction may
            // be out of date.
            cabecalho.Open(gConexao, sqlCabecalho);
            if (!cabecalho.EOF_()) {
                // Nothing to write, but the transaction must still end to release the order's row.
                gConexao.CommitTrans();
                txtIdAcomp->setText(cabecalho("idAcomp").text());
                return;
            }
            QString idAcomp;
            // With no activities defined no header is made either: idAcomp stays blank, the commit
            // writes nothing, and the next opening tries again.
            if (!atividades.EOF_()) {
                idAcomp = QString::number(
                    vENDAS::BuscaProximoCodigo(QStringLiteral("idAcomp"), QStringLiteral("AcompPedido")));
                gConexao.Execute("Insert INTO AcompPedido (idAcomp, idComanda) Values ( " + idAcomp + "," + comanda() +
                                 ")");
            }
            // Each key read after the previous insert: one order's keys follow one another.
            for (; !atividades.EOF_(); atividades.MoveNext()) {
                const qint32 idAcompDet =
                    vENDAS::BuscaProximoCodigo(QStringLiteral("idAcompDet"), QStringLiteral("AcompPedidoDet"));
                gConexao.Execute("Insert INTO AcompPedidoDet (idAcompDet, idAcomp,idAtividade,Concluido) Values ( " +
                                 QString::number(idAcompDet) + "," + idAcomp + "," +
                                 LmFMT::ConverteSQL(atividades("idAtividade"), "FL") + ",'N')");
            }
            gConexao.CommitTrans();
            // Set after the commit, so a key that was rolled back does not reach the screen.
            txtIdAcomp->setText(idAcomp);
            return;
        } catch (const std::exception &e) {
            // The failure may have come before BeginTrans, as in the first query, and then there
            // is nothing to undo. The recordsets of the try block are already destroyed at this
            // point.
            if (gConexao.inTransaction()) {
                try {
                    gConexao.RollbackTrans();
                } catch (const std::exception &) {
                    // The creation's own error is the one to report.
                }
            }
            // Clashes are retried up to the tenth attempt; a clash on the tenth, or any other
            // error at once, is shown to the user.
            if (vez < kTentativas && chaveRepetida(e)) {
                // The upper bound is exclusive: the pause is 10 to 59.
                platform::os::sleeper().sleep(QRandomGenerator::global()->bounded(10, 60));
                continue;
            }
            LmError::MostraErro(e, QString(), Caption() + "(CriaAcompanhamento)");
            return;
        }
    }
}

void FrmAcompPedido::LimpaGrid()
{
    forms::Spread *g = gridAcomp;
    // -1 for both column and row addresses the whole sheet, so the clear covers all cells before
    // the rows are dropped.
    g->setCol(-1);
    g->setRow(-1);
    g->setAction(forms::Spread::ActionClearText);
    g->setMaxRows(0);
}

// Blanks what belongs to the selected activity. The order number, the delivery date and the
// header's key stay.
void FrmAcompPedido::LimpaDetalhe()
{
    txtIdItemPedidoItem->setText(QString());
    lblAtividade->setCaption(QString());
    txtDataInicio->setText(QString());
    txtDataConclusao->setText(QString());
    lblSeq->setCaption(QString());
    optAtivo[1]->setValue(true);
}

// Also runs after a save, so the selection then goes back to the first open activity and not to
// the one just saved.
void FrmAcompPedido::CarregaGrid()
{
    LimpaDetalhe();
    LimpaGrid();
    try {
        // In the flow's order.
        data::Recordset rs(gConexao, "       select a.idAcomp, a.dataEntrega ,"
                                     " b.idAcompDet, c.Atividade,"
                                     " b.Concluido, b.DataInicio, b.DataConcluido, a.idComanda,c.seq    "
                                     "   from AcompPedido    a, "
                                     "        AcompPedidoDet b, "
                                     "        AtividadePed   c   "
                                     " where a.idAcomp     = b.idAcomp"
                                     "   And b.idAtividade = c.idAtividade"
                                     "   And a.idComanda     = " +
                                         comanda() + " Order By c.seq, b.idAcompDet");
        if (rs.EOF_())
            return;
        lblPedido->setCaption(rs("idComanda").text());
        // A null date leaves the box as it is.
        if (!rs("DataEntrega").isNull())
            txtDataentrega->setText(dataTexto(rs("DataEntrega")));
        forms::Spread *g = gridAcomp;
        // LimpaGrid left no rows, so they are made before the cells are written.
        g->setMaxRows(rs.RecordCount());
        // The first row whose flag is "N", or 0 while none has been found. With flags S, N, N it
        // ends as 2; with all S it stays 0 and row 1 is selected.
        int aberta = 0;
        for (int linha = 1; !rs.EOF_(); rs.MoveNext(), ++linha) {
            const vb::Variant concluido = rs("Concluido");
            escreve(g, ColCodigo, linha, rs("idAcompDet").text());
            escreve(g, ColAtividade, linha, rs("Atividade").text());
            // Null shows blank, "S" shows "Sim" and any other value "Não". gridAcomp_Click
            // compares with the same "Sim", so the two texts must stay alike.
            escreve(g, ColConcluido, linha,
                    concluido.isNull() ? QString()
                                       : (concluido.text() == "S" ? QStringLiteral("Sim") : QStringLiteral("Não")));
            escreve(g, ColDataInicio, linha, dataTexto(rs("DataInicio")));
            escreve(g, ColDataConclusao, linha, dataTexto(rs("DataConcluido")));
            escreve(g, ColSeq, linha, rs("seq").text());
            if (aberta == 0 && concluido.text() == "N")
                aberta = linha;
        }
        // Goes through the click handler, so the edit fields are filled the same way as by the
        // user; the column is ignored there.
        gridAcomp_Click(ColCodigo, aberta == 0 ? 1 : aberta);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaGrid)");
    }
}

// Copies the row from the grid's texts without asking the database, so it shows what the last
// CarregaGrid read.
void FrmAcompPedido::gridAcomp_Click(int Col, int Row)
{
    Q_UNUSED(Col);
    if (Row <= 0)
        return;
    forms::Spread *g = gridAcomp;
    // A row past the end or without a key clears the fields, so they do not keep the data and key
    // of the activity selected before.
    if (Row > g->MaxRows() || celula(g, ColCodigo, Row).isEmpty()) {
        LimpaDetalhe();
        return;
    }
    txtIdItemPedidoItem->setText(celula(g, ColCodigo, Row));
    lblAtividade->setCaption(celula(g, ColAtividade, Row));
    // Anything but "Sim", a blank flag included, selects "Não".
    if (celula(g, ColConcluido, Row) == "Sim")
        optAtivo[0]->setValue(true);
    else
        optAtivo[1]->setValue(true);
    txtDataInicio->setText(celula(g, ColDataInicio, Row));
    txtDataConclusao->setText(celula(g, ColDataConclusao, Row));
    lblSeq->setCaption(celula(g, ColSeq, Row));
}

void FrmAcompPedido::cmdSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // A true result from the check stops the save and leaves the fields as typed.
    if (!LmMisc::ConsisteCampos(this, Tipo())) {
        // The header goes first, and the detail is saved only if the header was. The grid is
        // reloaded only after both, so after a failure the user's entries are still on the screen.
        if (LmDAO::InsereAutoSQL(this, QStringLiteral("ACOMPPEDIDO"), QStringLiteral("Altera")).Gravou) {
            setTipo(QStringLiteral("ES"));
            if (LmDAO::InsereAutoSQL(this, QStringLiteral("ACOMPPEDIDODET"), QStringLiteral("Altera")).Gravou)
                CarregaGrid();
        }
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmAcompPedido::cmdSair_Click()
{
    Unload();
}

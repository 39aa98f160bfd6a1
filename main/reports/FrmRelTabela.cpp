/*
 * Builds the filter screen for a printed price list and turns its boxes into one parameterised
 * query. createControls lays out the controls and wires their events, and Form_Load fills the
 * order combo. The print button hands Relatorio::Imprime a request with two callbacks: one gets
 * the rows through PreencheRecordset and MontaConsulta, the other supplies the group caption. The
 * chosen group lives in three boxes kept in step by change handlers; the hidden code filters the
 * query, while the visible search text goes to the report.
 */
#include "main/reports/FrmRelTabela.h"

#include "common/Globals.h"
#include "common/ImprimeRelatorio.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/reports/ApoioConsulta.h"
#include "main/reports/SelecaoItens.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Relatório Tabela de Preços");

} // namespace

FrmRelTabela::FrmRelTabela(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
}

QString FrmRelTabela::Key(int i) const
{
    // m_key starts empty, so reading any index raises VB error 9 until setKeys has made room for
    // it.
    if (i < 0 || i >= m_key.size())
        throw vb::Error(9, QStringLiteral("Subscrito fora do intervalo"));
    return m_key.at(i);
}

void FrmRelTabela::setKey(int i, const QString &valor)
{
    if (i < 0 || i >= m_key.size())
        throw vb::Error(9, QStringLiteral("Subscrito fora do intervalo"));
    m_key[i] = valor;
}

void FrmRelTabela::setKeys(int n)
{
    m_keys = n;
    // n is the highest index, not a count: setKeys(2) makes slots 0, 1 and 2, and -1 leaves none.
    // Values set earlier are lost.
    m_key = QStringList(std::max(0, n + 1), QString());
}

void FrmRelTabela::createControls()
{
    setCaption(kCaption);
    setTag(QStringLiteral("W6375H3840"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    grade->addWidget(new forms::Label(this, "Label1", QStringLiteral("Grupo")), 0, 0);
    grade->addWidget(txtProcura2.create(), 0, 1, 1, 2);
    grade->addWidget(ApoioConsulta::botaoFigura(cmdBusca2, QStringLiteral("Pesquisar Grupo")), 0, 3);
    grade->addWidget(txtCodigo2.createTagged(QStringLiteral("A(FL0000idProdGrupo) ")), 1, 1);
    grade->addWidget(txtNome2.create(), 1, 2);
    txtCodigo2->setControlVisible(false);
    txtNome2->setControlVisible(false);
    grade->addWidget(new forms::Label(this, "Label2", QStringLiteral("Código Produto")), 2, 0);
    for (auto *caixa : {&txtProdDe, &txtProdAte}) {
        // Named as the filters' refusals say them.
        caixa->createTagged(QStringLiteral("C(NU012############0.00)") +
                            (caixa == &txtProdDe ? QStringLiteral("D(00Código Produto inicial)")
                                                 : QStringLiteral("D(00Código Produto final)")));
        (*caixa)->setAlignment(Qt::AlignHCenter);
        (*caixa)->setMaxLength(11);
    }
    grade->addWidget(txtProdDe, 2, 1);
    grade->addWidget(new forms::Label(this, "Label3", QStringLiteral("a")), 2, 2);
    grade->addWidget(txtProdAte, 2, 3);
    grade->addWidget(new forms::Label(this, "Label4", QStringLiteral("Tipo Classificação")), 3, 0);
    grade->addWidget(cboClas1.create(forms::ComboBox::DropdownList), 3, 1, 1, 3);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BuImprimir.create(QStringLiteral("Imprimir")));
    botoes->addWidget(ApoioConsulta::botaoFigura(cmdSair, QStringLiteral("Sair")));
    grade->addLayout(botoes, 4, 0, 1, 4);

    cmdBusca2->onClick(this, &FrmRelTabela::cmdBusca2_Click);
    // Emptying the code drops the name too, so no name stays behind without its code.
    txtCodigo2->onChange([this] {
        if (txtCodigo2->Text().isEmpty())
            txtNome2->setText(QString());
    });
    txtNome2->onChange([this] { txtProcura2->setText(txtNome2->Text()); });
    // A name set by the lookup reaches this box unchanged, so the two texts match and the code
    // stays. Text that differs from the name, blanks at the ends aside, clears code and name, so a
    // stale code can't go on filtering the report.
    txtProcura2->onChange([this] {
        if (txtProcura2->Text().trimmed() != txtNome2->Text().trimmed()) {
            txtCodigo2->setText(QString());
            txtNome2->setText(QString());
        }
    });
    txtProdDe->onLostFocus(this, &FrmRelTabela::txtProdDe_LostFocus);
    BuImprimir->onClick(this, &FrmRelTabela::BuImprimir_Click);
    cmdSair->onClick([this] { Unload(); });
}

void FrmRelTabela::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Positions must match the ordens table in MontaConsulta: 0 code, 1 name, 2 group then name.
    cboClas1->AddItem(QStringLiteral("Código Produto"));
    cboClas1->AddItem(QStringLiteral("Nome Produto"));
    cboClas1->AddItem(QStringLiteral("Grupo e Nome Produto"));
    cboClas1->setListIndex(1);
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmRelTabela::Form_KeyPress(int &KeyAscii)
{
    // Enter moves to the next control; zeroing KeyAscii swallows the key, and the return keeps it
    // from the formatter below.
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
        return;
    }
    if (forms::Control *ativo = ActiveControl())
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
}

void FrmRelTabela::txtProdDe_LostFocus()
{
    // An empty upper code takes the lower one, so typing just 15 asks for item 15 alone. The
    // second test empties the upper box when there is no lower code, which MontaConsulta needs
    // before it looks at the range.
    if (txtProdAte->Text().trimmed().isEmpty())
        txtProdAte->setText(txtProdDe->Text());
    if (txtProdDe->Text().trimmed().isEmpty())
        txtProdAte->setText(QString());
}

void FrmRelTabela::cmdBusca2_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        // The button opens the list whatever the box holds, its text the filter.
        QString texto = txtProcura2->Text();
        gConsGrupoProduto->ProcuraPeloBotao({txtCodigo2, txtNome2}, texto, txtNome2->Text());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), kCaption + "(Pesquisando Produto)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

FrmRelTabela::Consulta FrmRelTabela::MontaConsulta()
{
    // Column positions in the select list below: 1 item code, 2 product, 3 group name. Moving
    // those columns changes the sort.
    static const char *const ordens[] = {" 1 ", " 2 ", " 3, 2 "};
    Consulta c;
    // The joins leave out items with no matching product or group, while the unit comes from a
    // subquery, so an item without one still prints.
    c.sql = QStringLiteral("Select T.IdItemProduto, P.Descricao Produto, G.Descricao NomeGrupo, T.VendaAtual, "
                           "(Select U.Descricao From Unidade U Where U.idunidade = T.idUnidade) Unidade"
                           " From ProdutoEstoque T, Produto P, ProdutoGrupo G"
                           " Where P.idProduto = T.idProduto And T.idProdGrupo = G.idProdGrupo");
    const QString de = txtProdDe->Text().trimmed();
    const QString ate = txtProdAte->Text().trimmed();
    // Values must be added in the order of their question marks. Codes 15 and 15 give an equality,
    // 15 and 20 an inclusive range.
    if (!de.isEmpty()) {
        if (ate == de) {
            c.sql += QStringLiteral(" And T.IdItemProduto = ?");
            c.valores << SelecaoItens::Numero(txtProdDe.get());
        } else {
            // A range without its upper bound is no range: reported as a failure.
            c.sql += QStringLiteral(" And T.IdItemProduto >= ? And T.IdItemProduto <= ?");
            c.valores << SelecaoItens::Numero(txtProdDe.get()) << SelecaoItens::Numero(txtProdAte.get());
        }
    }
    if (!txtCodigo2->Text().trimmed().isEmpty()) {
        c.sql += QStringLiteral(" And T.idProdGrupo = ?");
        c.valores << SelecaoItens::Numero(txtCodigo2.get());
    }
    // qBound turns -1, no selection, into 0, so the table is never read out of range.
    c.sql += QStringLiteral(" Order by") + ordens[qBound(0, cboClas1->ListIndex(), 2)];
    return c;
}

std::optional<platform::report::ReportData> FrmRelTabela::PreencheRecordset()
{
    try {
        const Consulta c = MontaConsulta();
        data::Recordset rs(gConexao, c.sql, c.valores);
        return platform::report::ReportData::fromRecordset(std::move(rs));
    } catch (const std::exception &e) {
        // The failure is shown here and becomes nullopt; a query that finds nothing still returns
        // ReportData, with no rows.
        LmError::MostraErro(e, QString(), QStringLiteral("PreencheRecordset"));
        forms::Screen::setMousePointer(forms::vbDefault);
        return std::nullopt;
    }
}

void FrmRelTabela::BuImprimir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    Relatorio::Pedido pedido;
    pedido.arquivo = QStringLiteral("RelTabelaPreco.rpt");
    // The callbacks capture this and read the boxes when they are called, so the form must outlive
    // the request.
    pedido.dados = [this]() -> Relatorio::Dados { return PreencheRecordset(); };
    pedido.formulas = [this] {
        std::vector<Relatorio::Formula> f;
        if (!txtProcura2->Text().trimmed().isEmpty())
            f.push_back({QStringLiteral("{@Grupo}"), Relatorio::Literal(txtProcura2->Text())});
        return f;
    };
    pedido.rotuloErro = QStringLiteral("FrmRelTabela(Imprimindo)");
    Relatorio::Imprime(pedido);
    forms::Screen::setMousePointer(forms::vbDefault);
}

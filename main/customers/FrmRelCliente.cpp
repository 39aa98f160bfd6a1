/*
 * Turns the choices on the form into one parameterised SELECT and hands its rows to the report
 * printer. The kind in m_tipoRel steers everything: ajustaTipo rebuilds the captions, orders and
 * cities from it, and MontaConsulta picks the table and columns by it. Printing starts in
 * BuImprimir_Click, which passes callbacks to Relatorio::Imprime; the data callback goes through
 * PreencheRecordset to MontaConsulta, so the filters are read when that callback runs. Column
 * positions tie the select lists, the sort orders and the report's field names together, so they
 * must change as one.
 */
#include "main/customers/FrmRelCliente.h"

#include "common/Globals.h"
#include "common/ImprimeRelatorio.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/customers/BuscaRegistro.h"
#include "main/lookup/Consultas.h"
#include "platform/forms/Events.h"
#include "platform/vb/Error.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

// The 34 columns of both kinds, in the same order; the supplier's put
// constants where a supplier has no such column.
const char *const kColunasCliente =
    " c.IDCLIENTE, c.IDCONVENIO, c.CLIENTE, c.DATANASCIMENTO, c.NOMECONTATO, c.ENDERECO, c.BAIRRO, c.CIDADE,"
    " c.ESTADO, c.DDDFONE, c.FONE, c.DDDCEL, c.CELULAR, c.CPF, c.CEP, c.CGC, c.IE, c.DATACADASTRO, c.RG, c.EMAIL,"
    " c.RESTRICAO, c.ATIVO, c.LIMITECOMPRA, c.TIPOCLIENTE, c.DIAPAGTO, c.DTULTIMOFECHAMENTO, c.REFERENCIA,"
    " c.DATANASCI, c.DDDFAX, c.FAX, c.CODVEND, c.ULTCOMP, c.IDCLASS,";
// Alignment is by position, not by name: idFornecedor stands where IDCLIENTE does (1), NomeRazao
// where CLIENTE does (3), DDD1 where DDDFONE does (10). A column added or moved here needs the
// same change in the customer list and in kCamposRelatorio.
const char *const kColunasFornecedor =
    " c.idFornecedor, 1 IDCONVENIO, c.NomeRazao, '01/01/2000' as DATANASCIMENTO, c.CONTATO, c.ENDERECO, c.BAIRRO,"
    " c.CIDADE, c.ESTADO, c.DDD1, c.FONE1, c.DDDCEL, c.CelContato, c.CPF, c.CEP, c.CGC, c.IE,"
    " '01/01/2000' as DATACADASTRO, 0 as RG, c.EMAIL, '' as RESTRICAO, '' as ATIVO, 0 as LIMITECOMPRA,"
    " '' as TIPOCLIENTE, 0 DIAPAGTO, '01/01/2000' DTULTIMOFECHAMENTO, '' REFERENCIA, '01/01/2000' DATANASCI,"
    " c.DDDFAX, c.FAX, c.CODVEND, c.ULTCOMP, c.IDCLASS,";
// Appended to either list as column 34, which is why both lists end in a comma. Being a subquery
// and not an inner join, it gives null for a row without a matching classification and so keeps
// that row in the report.
const char *const kClassificacao = " (Select Classificacao From CliClass S Where S.IdClass = c.idClass) Classificacao ";

// The names the report definitions read, by position: the supplier rows are
// handed over under the customer query's names, so one definition serves both.
const QStringList kCamposRelatorio = {"IDCLIENTE",    "IDCONVENIO",
                                      "CLIENTE",      "DATANASCIMENTO",
                                      "NOMECONTATO",  "ENDERECO",
                                      "BAIRRO",       "CIDADE",
                                      "ESTADO",       "DDDFONE",
                                      "FONE",         "DDDCEL",
                                      "CELULAR",      "CPF",
                                      "CEP",          "CGC",
                                      "IE",           "DATACADASTRO",
                                      "RG",           "EMAIL",
                                      "RESTRICAO",    "ATIVO",
                                      "LIMITECOMPRA", "TIPOCLIENTE",
                                      "DIAPAGTO",     "DTULTIMOFECHAMENTO",
                                      "REFERENCIA",   "DATANASCI",
                                      "DDDFAX",       "FAX",
                                      "CODVEND",      "ULTCOMP",
                                      "IDCLASS",      "CLASSIFICACAO"};

// Sort keys given as column positions, which works for both kinds: 3 is the name, 34 the
// classification, and 9,8,7,6 are state, city, district and address. The index is the position
// chosen in cboClas1, so these must stay in the order in which ajustaTipo adds its entries.
const char *const kOrdens[] = {" 3 ", " 34,3 ", " 9,8,7,6 ", " 34,9,8,7,6 "};

// A code as the number it is; a text that is none is refused naming the box.
QVariant valorCodigo(forms::TextBox *caixa)
{
    return LmDAO::FiltroCodigo(caixa, caixa->Text());
}

} // namespace

FrmRelCliente::FrmRelCliente(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
}

QString FrmRelCliente::Key(int indice) const
{
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index. The array is empty until setKeys sizes it, so until then any index raises error 9;
    // after setKeys(2) the valid ones are 0 to 2.
    if (indice < 0 || indice >= int(m_key.size()))
        throw vb::Error(9, QStringLiteral("Subscrito fora do intervalo"));
    return m_key[size_t(indice)];
}

void FrmRelCliente::setKey(int indice, const QString &valor)
{
    if (indice < 0 || indice >= int(m_key.size()))
        throw vb::Error(9, QStringLiteral("Subscrito fora do intervalo"));
    m_key[size_t(indice)] = valor;
}

void FrmRelCliente::setTipoRel(const QString &tipo)
{
    m_tipoRel = tipo;
    // Before loading, the kind is just stored and Form_Load applies it. On a loaded form, setting
    // the same kind again leaves the chosen filters alone.
    if (isLoaded() && m_tipoCarregado != tipo)
        ajustaTipo();
}

void FrmRelCliente::createControls()
{
    setTag(QStringLiteral("W6375H4845"));
    setKeyPreview(true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    auto *grade = new QGridLayout(this);
    grade->addWidget(lbCliente.create(QStringLiteral("Nome Cliente")), 0, 0);
    grade->addWidget(txtProcura2.create(), 0, 1);
    txtProcura2->setToolTipText(QStringLiteral("Digitar o Código do Cliente ou o Nome"));
    grade->addWidget(botaoBusca(cmdBusca2), 0, 2);
    // The code and name boxes are created but hidden and take no grid cell. MontaConsulta still
    // reads the codes from them, and the search buttons compare the names with the typed text.
    txtCodigo2.create();
    txtNome2.create();
    txtCodigo2->setControlVisible(false);
    txtNome2->setControlVisible(false);
    grade->addWidget(lblClassificacao.create(QStringLiteral("Classificação")), 1, 0);
    grade->addWidget(txtProcura8.create(), 1, 1);
    grade->addWidget(botaoBusca(cmdBusca8), 1, 2);
    txtCodigo8.create();
    txtNome8.create();
    txtCodigo8->setControlVisible(false);
    txtNome8->setControlVisible(false);
    grade->addWidget(lblCidade.create(QStringLiteral("Cidade")), 2, 0);
    grade->addWidget(cboCidade.create(forms::ComboBox::DropdownList), 2, 1);
    grade->addWidget(lblOrdem.create(QStringLiteral("Tipo Ordenação")), 3, 0);
    grade->addWidget(cboClas1.create(forms::ComboBox::DropdownList), 3, 1);
    grade->addWidget(chkQuebrar.create(QStringLiteral("Quebrar por Classificação")), 4, 1);
    grade->addWidget(chkZebrado.create(QStringLiteral("Imprimir linhas com 2 cores")), 5, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BuImprimir.create(QStringLiteral("     &Imprimir")));
    botoes->addWidget(BuSair.create(QStringLiteral("     &Cancelar")));
    // The button row spans all three grid columns.
    grade->addLayout(botoes, 6, 0, 1, 3);

    cmdBusca2->onClick(this, &FrmRelCliente::cmdBusca2_Click);
    cmdBusca8->onClick(this, &FrmRelCliente::cmdBusca8_Click);
    BuImprimir->onClick(this, &FrmRelCliente::BuImprimir_Click);
    BuSair->onClick([this] { Unload(); });
    // Links the code, name and search boxes of one row; it comes after their create calls because
    // it works on the finished controls.
    ligaBusca(txtCodigo2, txtNome2, txtProcura2);
    ligaBusca(txtCodigo8, txtNome8, txtProcura8);
}

void FrmRelCliente::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // A kind set before Show takes effect here, since setTipoRel does not touch an unloaded form.
    ajustaTipo();
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmRelCliente::ajustaTipo()
{
    // Remembers what the window now shows, so that setTipoRel can tell a real change from a
    // repeat.
    m_tipoCarregado = m_tipoRel;
    // AddItem appends, so without this a change of kind on the open window would leave eight
    // orders instead of four, and the later ones would no longer match kOrdens.
    cboClas1->Clear();
    if (m_tipoRel == "C") {
        setCaption(QStringLiteral("Relatório de Cadastro de Clientes "));
        lbCliente->setCaption(QStringLiteral("Nome Cliente"));
        for (const char *ordem : {"Cliente", "Classificação,Cliente", "Estado,Cidade, Bairro, Endereço",
                                  "Classificação, Estado,Cidade, Bairro, Endereço"})
            cboClas1->AddItem(QString::fromUtf8(ordem));
    } else if (m_tipoRel == "F") {
        for (const char *ordem : {"Fornecedor", "Classificação,Fornecedor", "Estado,Cidade, Bairro, Endereço",
                                  "Classificação, Estado,Cidade, Bairro, Endereço"})
            cboClas1->AddItem(QString::fromUtf8(ordem));
        setCaption(QStringLiteral("Relatório de Cadastro de Fornecedor "));
        lbCliente->setCaption(QStringLiteral("Fornecedor"));
    }
    // A customer chosen for the other kind means nothing here.
    txtCodigo2->setText(QString());
    // A kind other than "C" or "F" has no orders to choose.
    if (cboClas1->ListCount() > 0)
        cboClas1->setListIndex(0);
    // The cities come from the table of the kind, so a change of kind must reload them.
    CarregaCidades();
}

void FrmRelCliente::CarregaCidades()
{
    try {
        cboCidade->Clear();
        data::Recordset rs(gConexao, m_tipoRel == "C"
                                         ? " Select Distinct cidade from Cliente where cidade is not null "
                                         : " Select Distinct cidade from Fornecedor where cidade is not null ");
        // The blank entry is how the user asks for all cities, since a drop-down list takes no
        // typed text. It is added after the query has opened, so if the query fails the list stays
        // empty, which MontaConsulta also reads as no city filter.
        cboCidade->AddItem(QString());
        for (; !rs.EOF_(); rs.MoveNext())
            cboCidade->AddItem(rs("cidade").text());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaCidades)");
    }
}

FrmRelCliente::Consulta FrmRelCliente::MontaConsulta() const
{
    Consulta c;
    const bool clientes = m_tipoRel == "C";
    const int indice = cboClas1->ListIndex();
    // With nothing selected the index is -1, and this falls back to the first order, by name.
    const QString ordem = QString::fromLatin1(kOrdens[indice >= 0 && indice < 4 ? indice : 0]);
    c.sql = QStringLiteral(" Select  ") + (clientes ? kColunasCliente : kColunasFornecedor) + kClassificacao +
            (clientes ? " from Cliente c" : " from Fornecedor c");
    // Tells whether a WHERE has been written, so the next filter knows to start with And. Customer
    // code 7 with classification 2 gives "Where IDCliente = ?  And idClass = ?" and the values 7,
    // 2; with the classification alone it becomes "Where C.idClass = ?" and the value 2.
    bool onde = false;
    if (!txtCodigo2->Text().trimmed().isEmpty()) {
        c.sql += clientes ? "  Where IDCliente = ?" : "  Where idFornecedor = ?";
        c.valores << valorCodigo(txtCodigo2.get());
        onde = true;
    }
    if (!txtCodigo8->Text().trimmed().isEmpty()) {
        c.sql += onde ? "  And idClass = ?" : "  Where C.idClass = ?";
        c.valores << valorCodigo(txtCodigo8.get());
        onde = true;
    }
    if (!cboCidade->Text().trimmed().isEmpty()) {
        c.sql += onde ? "  And " : "  Where ";
        // The placeholders are positional, so values must be added in the order of their
        // conditions. FiltroTexto receives c.valores for this reason, after both codes have gone
        // in.
        c.sql += "  " + LmDAO::FiltroTexto(cboCidade, "c.Cidade", clientes ? "Cliente" : "Fornecedor", "Cidade",
                                           cboCidade->Text(), LmDAO::Comparacao::Igual, c.valores);
    }
    c.sql += " Order by " + ordem;
    return c;
}

void FrmRelCliente::PreencheRecordset(std::optional<data::Recordset> &rs)
{
    try {
        const Consulta c = MontaConsulta();
        const data::Recordset aberto(gConexao, c.sql, c.valores);
        // Assigned after the query has opened, so an error in building or opening it leaves the
        // caller's optional empty. That is how BuImprimir_Click learns of the failure.
        rs = aberto;
        if (!rs->empty())
            rs->MoveFirst();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("PreencheRecordset"));
        // BuImprimir_Click has set the hourglass before this runs, so the error path puts the
        // pointer back.
        forms::Screen::setMousePointer(forms::vbDefault);
    }
}

void FrmRelCliente::BuImprimir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    Relatorio::Pedido pedido;
    pedido.arquivo =
        chkQuebrar->Value() == 1 ? QStringLiteral("RelClienteClassificacao.rpt") : QStringLiteral("RelCliente.rpt");
    // Captures the form and not its values, so the form must still exist when the callback is run.
    pedido.dados = [this]() -> Relatorio::Dados {
        std::optional<data::Recordset> rs;
        PreencheRecordset(rs);
        // The error message has already been shown by PreencheRecordset, so an empty result is
        // enough here.
        if (!rs)
            return std::nullopt;
        platform::report::ReportData dados = platform::report::ReportData::fromRecordset(*rs);
        // Replaces the names from the query by position, after the rows have been taken over. A
        // supplier's idFornecedor thus reaches the report as IDCLIENTE.
        dados.fields = kCamposRelatorio;
        return dados;
    };
    pedido.formulas = [this] {
        // Formula values are expressions in the report's own language, so text needs quotes:
        // Literal prepares the chosen order, while the fixed titles carry their quotes in the
        // string.
        std::vector<Relatorio::Formula> f = {
            {"{@classificacao}", Relatorio::Literal("Tipo Classificação: " + cboClas1->Text())},
            {"{@TipoRel}", m_tipoRel == "C" ? QStringLiteral("'RELATÓRIO DE CLIENTES'")
                                            : QStringLiteral("'RELATÓRIO DE FORNECEDOR'")}};
        // When the box is not ticked the formula is left out altogether, not sent with another
        // value.
        if (chkZebrado->Value() == 1)
            f.push_back({"{@Zebrado}", QStringLiteral("'S'")});
        return f;
    };
    pedido.rotuloErro = QStringLiteral("FrmRelCliente(Imprimindo)");
    Relatorio::Imprime(pedido);
}

void FrmRelCliente::cmdBusca2_Click()
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        // Equal texts mean the name is already chosen, or both boxes are blank; there is nothing
        // to look up and focus moves on with Tab. Otherwise the kind decides which lookup is
        // searched.
        if (txtNome2->Text().trimmed() != txtProcura2->Text().trimmed())
            procuraEm(m_tipoRel == "C" ? gConsClienteRestricao : gConsFornecedor, txtCodigo2, txtNome2, txtProcura2);
        else
            forms::SendKeys(QStringLiteral("{TAB}"));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Cliente)");
    }
    // Placed after the catch so that it runs on success and on error alike.
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmRelCliente::cmdBusca8_Click()
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        // The same test as for the customer, but equal texts simply do nothing here and focus
        // stays.
        if (txtNome8->Text().trimmed() != txtProcura8->Text().trimmed())
            procuraEm(gConsCliClass, txtCodigo8, txtNome8, txtProcura8);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Classificação)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmRelCliente::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    if (KeyAscii == forms::vbKeyReturn) {
        // Zero swallows Enter whichever control is active; in txtProcura2 it also starts the
        // search.
        KeyAscii = 0;
        if (ativo == txtProcura2.get())
            cmdBusca2_Click();
        return;
    }
    // There may be no active control; the key then passes through unchanged.
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
}

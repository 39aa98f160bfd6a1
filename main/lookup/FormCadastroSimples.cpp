/*
 * Runs a registry window for one row of one table, whose controls are bound to columns through
 * their Tags. The load looks at the mode: "N" disables the delete button and takes a snapshot of
 * the opening values, while "E" reads the row by the number in Key(0) and locks the code box. Save
 * and delete both write through LmDAO::AutoSql, and its result decides whether the window stays
 * open. A successful write leaves "NS" or "ES" in Tipo for the lookup window to read.
 */
#include "main/lookup/FormCadastroSimples.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>

FormCadastroSimples::FormCadastroSimples(Definicao definicao, QWidget *parent)
    : Form(parent), m_def(std::move(definicao))
{
    setMDIChild(true);
    LmDAO::DefineTabelaDoForm(this, m_def.tabela);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void FormCadastroSimples::criaBotoes(QGridLayout *grade)
{
    // A borderless frame of three picture buttons.
    Frame3.create();
    Frame3->setFlat(true);
    Frame3->setStyleSheet(QStringLiteral("QGroupBox { border: 0; }"));
    auto *botoes = new QHBoxLayout(Frame3);
    const auto figura = [](QStyle::StandardPixmap qual) {
        return QApplication::style()->standardIcon(qual).pixmap(32, 32);
    };
    botoes->addStretch();
    botoes->addWidget(cmdSalvar.create());
    cmdSalvar->setPicture(figura(QStyle::SP_DialogSaveButton));
    botoes->addWidget(cmdExcluir.create());
    cmdExcluir->setPicture(figura(QStyle::SP_TrashIcon));
    botoes->addWidget(cmdSair.create());
    cmdSair->setPicture(figura(QStyle::SP_DialogCloseButton));
    // rowCount() is read after the fields were placed, so the buttons land below them; the span is
    // at least 2, to cover both the label and the box column.
    grade->addWidget(Frame3, grade->rowCount(), 0, 1, std::max(2, grade->columnCount()));
    cmdSalvar->onClick(this, &FormCadastroSimples::cmdSalvar_Click);
    cmdExcluir->onClick(this, &FormCadastroSimples::cmdExcluir_Click);
    cmdSair->onClick(this, &FormCadastroSimples::cmdSair_Click);
}

void FormCadastroSimples::emDuasColunas(QGridLayout *grade)
{
    struct Item {
        QLayoutItem *item;
        int linha, coluna, linhas, colunas;
    };
    std::vector<Item> itens;
    int primeira = grade->rowCount();
    int ultima = 0;
    // takeAt moves the remaining items down, so item 0 is taken until none is left; its position
    // has to be read before it leaves the grid.
    while (grade->count() > 0) {
        Item i{};
        grade->getItemPosition(0, &i.linha, &i.coluna, &i.linhas, &i.colunas);
        i.item = grade->takeAt(0);
        itens.push_back(i);
        primeira = std::min(primeira, i.linha);
        ultima = std::max(ultima, i.linha);
    }
    // Rounds up, so an odd row stays on the left: rows 1 to 7 give (7 - 1 + 2) / 2 = 4, four rows
    // on the left and three on the right.
    const int metade = (ultima - primeira + 2) / 2;
    for (const Item &i : itens) {
        const int linha = i.linha - primeira;
        const bool direita = linha >= metade;
        // With metade 4, the fifth row (linha 4) becomes row 0, its label going from column 0 to 2
        // and its box from 1 to 3.
        grade->addItem(i.item, linha - (direita ? metade : 0), i.coluna + (direita ? 2 : 0), i.linhas, i.colunas);
    }
}

void FormCadastroSimples::campo(QGridLayout *grade, QWidget *rotulo, QWidget *caixa)
{
    // An empty QGridLayout already reports one row, so the first field lands in row 1;
    // emDuasColunas subtracts that first row again.
    const int linha = grade->rowCount();
    if (rotulo)
        grade->addWidget(rotulo, linha, 0);
    grade->addWidget(caixa, linha, 1);
}

void FormCadastroSimples::campos(QGridLayout *grade, QWidget *rotulo, std::initializer_list<QWidget *> caixas)
{
    auto *linha = new QHBoxLayout;
    // The last box gets three shares of the width and the others one, so two boxes split it 1 to
    // 3.
    for (QWidget *c : caixas)
        linha->addWidget(c, c == *std::prev(caixas.end()) ? 3 : 1);
    const int n = grade->rowCount();
    grade->addWidget(rotulo, n, 0);
    grade->addLayout(linha, n, 1);
}

forms::TextBox *FormCadastroSimples::caixa(forms::Ref<forms::TextBox> &ref, const char *tag, int maximo,
                                           Qt::Alignment alinhamento)
{
    forms::TextBox *t = ref.createTagged(QString::fromUtf8(tag));
    if (maximo)
        t->setMaxLength(maximo);
    t->setAlignment(alinhamento);
    return t;
}

void FormCadastroSimples::simNao(QGridLayout *grade, forms::Ref<forms::Frame> &moldura, const QString &legenda,
                                 forms::ControlArray<forms::OptionButton> &opcao, const QString &coluna, int escolhida)
{
    moldura.create(legenda);
    auto *linha = new QHBoxLayout(moldura);
    linha->addWidget(opcao.createTagged(0, "A( S" + coluna + ")", QStringLiteral("Sim")));
    linha->addWidget(opcao.createTagged(1, "A( N" + coluna + ")", QStringLiteral("Não")));
    opcao[escolhida]->setValue(true);
    campo(grade, nullptr, moldura);
}

void FormCadastroSimples::ligaCodigo(forms::TextBox *caixa)
{
    caixa->onLostFocus([caixa] {
        if (caixa->Text().isEmpty())
            return;
        // The mask is what follows the first five characters of the text LeTag returns for "C".
        const QString mascara = LmMisc::LeTag("C", caixa).mid(5);
        // No mask: the code stays as typed.
        if (!mascara.isEmpty())
            caixa->setText(vb::Format(vb::Variant(caixa->Text()), mascara));
    });
}

void FormCadastroSimples::ligaNome(forms::TextBox *caixa)
{
    caixa->onLostFocus([caixa] { caixa->setText(caixa->Text().trimmed()); });
}

void FormCadastroSimples::ordemTab(std::initializer_list<QWidget *> ordem)
{
    // Kept for focoInicial through QPointer, so a widget destroyed in the meantime reads as null
    // there.
    m_ordem.assign(ordem.begin(), ordem.end());
    QWidget *anterior = nullptr;
    for (QWidget *w : ordem) {
        if (anterior)
            QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

void FormCadastroSimples::focoInicial()
{
    for (const QPointer<QWidget> &w : m_ordem) {
        forms::Control *c = forms::controlOf(w);
        if (w && c && c->Enabled() && c->Visible()) {
            w->setFocus(); // Qt member: taken when the window shows, as the design's first tab stop
            return;
        }
    }
}

void FormCadastroSimples::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    mTabela = m_def.tabela;
    mChave = m_def.chave;
    // Runs before the mode is handled, so that lists and defaults are in place for the stored row
    // as well as for the snapshot of a new one.
    antesDoModo();
    const QString tipo = Tipo();
    if (tipo == "N") {
        setCaption(m_def.legendaNovo);
        cmdExcluir->setControlEnabled(false);
    } else if (tipo == "E") {
        setCaption(m_def.legendaEdita);
        cmdExcluir->setControlEnabled(true);
        CarregaDados();
        // CarregaDados reports its own failure and unloads the form, which must then not go on to
        // lock its box, take the focus or be centred.
        if (!isLoaded()) {
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        caixaCodigo()->setControlEnabled(false);
    }
    // Taken once the defaults are written, since voltaAbertura puts these values back after an
    // insert.
    if (tipo == "N")
        guardaAbertura();
    focoInicial();
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Just a number reaches the statement: "0012" is written as 12, and letters after the digits are
// dropped.
QString FormCadastroSimples::numeroChave() const
{
    // The number the text starts with; an empty text reads as 0.
    return QString::number(qint64(vb::Val(Key(0))));
}

QString FormCadastroSimples::ConsultaCarga() const
{
    // With no key column, the definition's condition has to end ready for the number, as " Where
    // idX = " does.
    const QString condicao = m_def.chave.isEmpty() ? m_def.condicao : " Where " + m_def.chave + " = ";
    return "Select * from  " + m_def.tabela + condicao + numeroChave();
}

void FormCadastroSimples::preencheCampos(const QString &sql)
{
    const data::Recordset rs(gConexao, sql);
    LmDAO::CarregaCampos(this, rs);
}

void FormCadastroSimples::CarregaDados()
{
    try {
        preencheCampos(ConsultaCarga());
        aposCarregar();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        Unload();
    }
}

void FormCadastroSimples::showStored()
{
    // startsWith accepts "ES" as well as "E"; with Keys() below 0 or a blank Key(0) there is no
    // row to read again.
    if (Tipo().startsWith('E') && Keys() >= 0 && !Key(0).trimmed().isEmpty())
        CarregaDados();
}

void FormCadastroSimples::TeclaCadastro(forms::Form *form, int &KeyAscii)
{
    // The filter runs first and may change the key, so Return is tested on its result.
    if (forms::Control *ativo = form->ActiveControl())
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        // A zero code swallows the Enter, which then acts as Tab.
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

void FormCadastroSimples::Form_KeyPress(int &KeyAscii)
{
    TeclaCadastro(this, KeyAscii);
}

void FormCadastroSimples::focoAposGravar(bool)
{
    if (forms::Control *nome = caixaNome())
        nome->SetFocus();
}

void FormCadastroSimples::cmdSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    QString tipo = Tipo();
    // ConsisteCampos answers true when a field fails, and podeGravar is not asked in that case.
    if (LmMisc::ConsisteCampos(this, tipo) || !podeGravar()) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    // After an insert Tipo is "NS", which still starts with N, so saving again in the same window
    // inserts another row.
    if (Tipo().startsWith('N')) {
        QString operacao = QStringLiteral("Inclui");
        const qint16 gravou = LmDAO::AutoSql(this, mTabela, operacao);
        const bool inseriu = gravou > 0;
        if (inseriu) {
            // The boxes go back to the snapshot before aposIncluir runs, so what that hook sets is
            // not overwritten.
            voltaAbertura([this](forms::Control *c) { return mantidoNoNovo(c); });
            setTipo(QStringLiteral("NS"));
            aposIncluir();
        }
        // A text refused stays in its box, with the focus.
        if (gravou >= 0)
            focoAposGravar(inseriu);
    } else {
        bool recusado = false;
        // True means that the row was written and the form already unloaded, so the handler
        // returns without touching focus or pointer.
        if (confirmaEGrava(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"), QStringLiteral("Altera"),
                           &recusado))
            return;
        if (!recusado)
            focoAposGravar(false);
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

bool FormCadastroSimples::confirmaEGrava(const QString &pergunta, const QString &operacao, bool *recusado)
{
    QString codigo = operacao;
    if (forms::MsgBox(pergunta, forms::vbQuestion + forms::vbYesNo, Caption()) != forms::vbYes)
        return false;
    const qint16 gravou = LmDAO::AutoSql(this, mTabela, codigo);
    // Zero and negative results both keep the window open with Tipo unchanged; a negative one is
    // also passed on as a refusal, so the caller leaves the focus alone.
    if (recusado)
        *recusado = gravou < 0;
    if (gravou <= 0)
        return false;
    // The lookup that opened the form searches again when it is next active.
    setTipo(QStringLiteral("ES"));
    // Restored here because both callers return at once when the answer is true.
    forms::Screen::setMousePointer(forms::vbDefault);
    Unload();
    return true;
}

void FormCadastroSimples::cmdExcluir_Click()
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        if (!podeExcluir()) {
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        if (confirmaEGrava(QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?"),
                           QStringLiteral("Exclui")))
            return;
        // Reached when the user answered No or the delete wrote nothing; the window stays open on
        // its row.
        forms::Screen::setMousePointer(forms::vbDefault);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(cmdExcluir_Click)");
        forms::Screen::setMousePointer(forms::vbDefault);
    }
}

void FormCadastroSimples::cmdSair_Click()
{
    Unload();
}

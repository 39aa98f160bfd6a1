#include "main/lookup/FormCadastroSimples.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"

#include <QGridLayout>
#include <QHBoxLayout>

FormCadastroSimples::FormCadastroSimples(const QString &tabela, const QString &chave, const QString &legendaNovo,
                                         const QString &legendaEdita, QWidget *parent)
    : Form(parent), m_tabela(tabela), m_chave(chave), m_legendaNovo(legendaNovo), m_legendaEdita(legendaEdita)
{
    setMDIChild(true);
}

void FormCadastroSimples::criaBotoes(QGridLayout *grade, int linha)
{
    Frame3.create();
    auto *botoes = new QHBoxLayout(Frame3);
    botoes->addWidget(cmdSalvar.create(QStringLiteral("&Salvar")));
    botoes->addWidget(cmdExcluir.create(QStringLiteral("&Excluir")));
    botoes->addWidget(cmdSair.create(QStringLiteral("Sai&r")));
    grade->addWidget(Frame3, linha, 0, 1, 2);
    cmdSalvar->onClick(this, &FormCadastroSimples::cmdSalvar_Click);
    cmdExcluir->onClick(this, &FormCadastroSimples::cmdExcluir_Click);
    cmdSair->onClick(this, &FormCadastroSimples::cmdSair_Click);
}

void FormCadastroSimples::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    const QString tipo = Tipo();
    if (tipo == "N") {
        setCaption(m_legendaNovo);
        cmdExcluir->setControlEnabled(false);
    } else if (tipo == "E") {
        setCaption(m_legendaEdita);
        cmdExcluir->setControlEnabled(true);
        CarregaDados();
        if (isLoaded())
            controleChave()->setControlEnabled(false);
    }
    if (isLoaded())
        LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FormCadastroSimples::CarregaDados()
{
    try {
        // The key is the number the text starts with; anything else reads as 0.
        const QString sql =
            "Select * from  " + m_tabela + " Where " + m_chave + " = " + QString::number(qint64(vb::Val(Key(0))));
        const data::Recordset rs(gConexao, sql);
        LmDAO::CarregaCampos(this, rs);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        Unload();
    }
}

void FormCadastroSimples::cmdSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    QString tipo = Tipo();
    if (LmMisc::ConsisteCampos(this, tipo)) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    if (tipo.startsWith('N')) {
        QString operacao = QStringLiteral("Inclui");
        if (LmDAO::AutoSql(this, m_tabela, operacao) > 0) {
            LmFMT::LimpaCampos(this);
            setTipo(QStringLiteral("NS"));
        }
    } else if (confirmaEGrava(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"), QStringLiteral("Altera"))) {
        return;
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

bool FormCadastroSimples::confirmaEGrava(const QString &pergunta, const QString &operacao)
{
    QString codigo = operacao;
    if (forms::MsgBox(pergunta, forms::vbQuestion + forms::vbYesNo, Caption()) != forms::vbYes ||
        LmDAO::AutoSql(this, m_tabela, codigo) <= 0)
        return false;
    // The search window that opened the form searches again when it is next active.
    setTipo(QStringLiteral("ES"));
    forms::Screen::setMousePointer(forms::vbDefault);
    Unload();
    return true;
}

void FormCadastroSimples::cmdExcluir_Click()
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        if (confirmaEGrava(QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?"),
                           QStringLiteral("Exclui")))
            return;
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

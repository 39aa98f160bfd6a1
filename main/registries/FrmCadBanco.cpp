#include "main/registries/FrmCadBanco.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"

#include <QGridLayout>
#include <QHBoxLayout>

FrmCadBanco::FrmCadBanco(QWidget *parent) : Form(parent) { setMDIChild(true); }

void FrmCadBanco::createControls()
{
    setCaption(QStringLiteral("Cadastro de Bancos"));
    setTag(QStringLiteral("W7440H3510"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    Label1.create(QStringLiteral("Código"));
    TbCodigo.createTagged(QStringLiteral("A(IN1004idBanco)C(I+0040000)"));
    Label7.create(QStringLiteral("Número Banco"));
    TbNumero.createTagged(QStringLiteral("A(CH0003Numero)C(CH003000)D(00O Número do Banco)"));
    Label2.create(QStringLiteral("Nome do Banco"));
    TbNome.createTagged(QStringLiteral("A(CH0000Nome) C(CH060) D(00O Nome do Banco)"));
    Frame3.create();
    auto *botoes = new QHBoxLayout(Frame3);
    cmdSalvar.create(QStringLiteral("&Salvar"));
    cmdExcluir.create(QStringLiteral("&Excluir"));
    cmdSair.create(QStringLiteral("Sai&r"));
    botoes->addWidget(cmdSalvar);
    botoes->addWidget(cmdExcluir);
    botoes->addWidget(cmdSair);
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(TbCodigo, 0, 1);
    grade->addWidget(Label7, 1, 0);
    grade->addWidget(TbNumero, 1, 1);
    grade->addWidget(Label2, 2, 0);
    grade->addWidget(TbNome, 2, 1);
    grade->addWidget(Frame3, 3, 0, 1, 2);
    cmdSalvar->onClick(this, &FrmCadBanco::cmdSalvar_Click);
    cmdExcluir->onClick(this, &FrmCadBanco::cmdExcluir_Click);
    cmdSair->onClick(this, &FrmCadBanco::cmdSair_Click);
}

void FrmCadBanco::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    mTabela = QStringLiteral("Banco");
    mChave = QStringLiteral("idBanco");
    const QString tipo = Tipo();
    if (tipo == "N") {
        setCaption(QStringLiteral("Novo Cadastro de Banco"));
        cmdExcluir->setControlEnabled(false);
    } else if (tipo == "E") {
        setCaption(QStringLiteral("Edita Cadastro de Banco"));
        cmdExcluir->setControlEnabled(true);
        CarregaDados();
        if (isLoaded())
            TbCodigo->setControlEnabled(false);
    }
    if (isLoaded())
        LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmCadBanco::CarregaDados()
{
    try {
        // The key is the number the text starts with; anything else reads as 0.
        const QString sql = "Select * from  " + mTabela + " Where " + mChave + " = " +
                            QString::number(qint64(vb::Val(Key(0))));
        const data::Recordset rs(gConexao, sql);
        LmDAO::CarregaCampos(this, rs);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        Unload();
    }
}

void FrmCadBanco::cmdSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    QString tipo = Tipo();
    if (LmMisc::ConsisteCampos(this, tipo)) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    if (tipo.startsWith('N')) {
        QString operacao = QStringLiteral("Inclui");
        if (LmDAO::AutoSql(this, mTabela, operacao) > 0) {
            LmFMT::LimpaCampos(this);
            setTipo(QStringLiteral("NS"));
        }
    } else if (confirmaEGrava(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"), QStringLiteral("Altera"))) {
        return;
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

bool FrmCadBanco::confirmaEGrava(const QString &pergunta, QString operacao)
{
    if (forms::MsgBox(pergunta, forms::vbQuestion + forms::vbYesNo, Caption()) != forms::vbYes ||
        LmDAO::AutoSql(this, mTabela, operacao) <= 0)
        return false;
    // The lookup that opened the form searches again when it is next active.
    setTipo(QStringLiteral("ES"));
    forms::Screen::setMousePointer(forms::vbDefault);
    Unload();
    return true;
}

void FrmCadBanco::cmdExcluir_Click()
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        if (confirmaEGrava(QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?"), QStringLiteral("Exclui")))
            return;
        forms::Screen::setMousePointer(forms::vbDefault);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(cmdExcluir_Click)");
        forms::Screen::setMousePointer(forms::vbDefault);
    }
}

void FrmCadBanco::cmdSair_Click() { Unload(); }

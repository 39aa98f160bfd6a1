/*
 * Creates, edits and deletes one row of CadPerfilUsu, with Tipo() steering the whole life of the
 * window. "N" opens it empty for a new profile and "E" loads the row whose code is in Key(0). A
 * successful write appends an S, giving "NS" or "ES". Inserts keep the window open for the next
 * profile, whereas updates and deletes go through gravaEFecha, which closes it. The SQL for
 * writing is left to LmDAO::AutoSql, which is given the form, the table and the operation name.
 */
#include "main/access/FrmPerfilUsu.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/access/LmAcesso.h"
#include "main/access/MenuPrincipal.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QGridLayout>
#include <QHBoxLayout>

FrmPerfilUsu::FrmPerfilUsu(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
    // The same table name is assigned to m_tabela in Form_Load; the two must be changed together.
    LmDAO::DefineTabelaDoForm(this, QStringLiteral("CadPerfilUsu"));
}

void FrmPerfilUsu::createControls()
{
    setCaption(QStringLiteral("Cadastro de Perfil de Usuários"));
    setTag(QStringLiteral("W5400H1980"));

    auto *grade = new QGridLayout(this);
    grade->addWidget(new forms::Label(this, "Label1", QStringLiteral("Código")), 0, 0);
    TbCodigo.createTagged(QStringLiteral("A(FL1004CodPerfil)C(IN0040000)"));
    grade->addWidget(TbCodigo, 0, 1);
    grade->addWidget(new forms::Label(this, "Label2", QStringLiteral("Perfil")), 1, 0);
    TbNome.createTagged(QStringLiteral("A(CH0000UsuPerfil) C(CH030) D(00O PERFIL)"));
    grade->addWidget(TbNome, 1, 1);
    auto *botoes = new QHBoxLayout;
    BuSalvar.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Salvar"));
    BuExcluir.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Excluir"));
    BuSair.createTagged(QStringLiteral("E(0)"), QStringLiteral("&Fechar"));
    botoes->addStretch();
    botoes->addWidget(BuSalvar);
    botoes->addWidget(BuExcluir);
    botoes->addWidget(BuSair);
    grade->addLayout(botoes, 2, 0, 1, 2);

    TbCodigo->onKeyPress([this](int &KeyAscii) { Tb_KeyPress(TbCodigo, KeyAscii); });
    TbNome->onKeyPress([this](int &KeyAscii) { Tb_KeyPress(TbNome, KeyAscii); });
    BuSalvar->onClick(this, &FrmPerfilUsu::BuSalvar_Click);
    BuExcluir->onClick(this, &FrmPerfilUsu::BuExcluir_Click);
    BuSair->onClick(this, &FrmPerfilUsu::BuSair_Click);
}

void FrmPerfilUsu::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Must precede CarregaDados, which builds its query from m_tabela.
    m_tabela = QStringLiteral("CadPerfilUsu");
    LmAcesso::PermiteAlterar(this, MenuPrincipal::idDoMenu("mnuAdmPerfil"));
    if (Tipo() == "N") {
        setCaption(QStringLiteral("Novo Perfil"));
        BuExcluir->setControlVisible(false);
        TbCodigo->setControlEnabled(true);
    } else if (Tipo() == "E") {
        setCaption(QStringLiteral("Edita Perfil"));
        BuExcluir->setControlVisible(true);
        CarregaDados();
        // A failed load has already unloaded the form and reset the pointer, so the remaining
        // setup is skipped.
        if (!isLoaded())
            return;
        // The code is the key the row was found by, so it stays fixed while editing.
        TbCodigo->setControlEnabled(false);
    }
    if (Tipo() == "N")
        guardaAbertura();
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmPerfilUsu::CarregaDados()
{
    try {
        data::Recordset rs(gConexao, "Select * from " + m_tabela + " " + "Where CodPerfil = " +
                                         LmFMT::ConverteSQL(Key(0), "IN"));
        LmDAO::CarregaCampos(this, rs);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        forms::Screen::setMousePointer(forms::vbDefault);
        Unload();
    }
}

void FrmPerfilUsu::Tb_KeyPress(forms::TextBox *caixa, int &KeyAscii)
{
    KeyAscii = LmFMT::FormataKeyPress(caixa, KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

void FrmPerfilUsu::BuSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Only the first letter is tested because Tipo is "NS" after the first insert: a second
    // profile typed in the same window must be inserted too, not updated. Inserts ask for no
    // confirmation.
    if (Tipo().left(1) == "N") {
        QString operacao = QStringLiteral("Inclui");
        if (LmDAO::AutoSql(this, m_tabela, operacao) > 0) {
            setTipo(QStringLiteral("NS"));
            voltaAbertura();
        }
        TbCodigo->SetFocus();
    } else if (forms::MsgBox(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"),
                             forms::vbYesNo + forms::vbQuestion) == forms::vbYes) {
        if (gravaEFecha(QStringLiteral("Altera")))
            return;
        TbNome->SetFocus();
    } else {
        TbNome->SetFocus();
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Zero or a negative result from AutoSql counts as nothing written: Tipo stays as it was, the
// window stays open and the caller puts the focus back. The type is set to "ES" before Unload, so
// it is already in place while the window closes.
bool FrmPerfilUsu::gravaEFecha(QString operacao)
{
    if (LmDAO::AutoSql(this, m_tabela, operacao) <= 0)
        return false;
    setTipo(QStringLiteral("ES"));
    forms::Screen::setMousePointer(forms::vbDefault);
    Unload();
    return true;
}

// Form_Load hides this button for a new profile, so a delete starts from a loaded row. Answering
// No and a failed delete both end at the focus call below.
void FrmPerfilUsu::BuExcluir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    if (forms::MsgBox(QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?"),
                      forms::vbYesNo + forms::vbQuestion) == forms::vbYes) {
        if (gravaEFecha(QStringLiteral("Exclui")))
            return;
    }
    TbNome->SetFocus();
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmPerfilUsu::BuSair_Click()
{
    Unload();
}

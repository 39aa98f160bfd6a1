#pragma once
// TREVANDIL's working window: opens the database named in qel.ini, applies
// the schema steps the database has not received yet as soon as it shows,
// lists what changed, and carries the support tools of the installers.
#include "platform/forms/Bars.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Graphics.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

namespace database {
struct Step;
}
namespace platform::data {
class Connection;
}

// The updater's one database connection; every statement of the program runs
// on it and commits by itself. It is the program's global connection, so the
// shared helpers that read the next key work on it too.
extern platform::data::Connection &ConexaoGlobal;

class FrmAtualiza : public forms::Form {
public:
    explicit FrmAtualiza(QWidget *parent = nullptr);
    ~FrmAtualiza() override;

    // "S" when a line of qel.ini names a Bema printer; one step reads it.
    QString ImpressoraBema = QStringLiteral("N");
    // The number of progress stages of the two reference loads.
    qint16 StatusNrFinalCest = 0;
    qint16 StatusNrFinalMunicipioIBGE = 0;

    forms::Ref<forms::Label> lblInformacao{this, "lblInformacao"};
    forms::Ref<forms::Label> lblInformacaoVersao{this, "lblInformacaoVersao"};
    forms::Ref<forms::Label> lblNVersao{this, "lblNVersao"};
    forms::Ref<forms::Panel> fraGIF{this, "fraGIF"};
    forms::Ref<forms::Shape> Shape1{this, "Shape1"};
    forms::Ref<forms::Shape> Shape2{this, "Shape2"};
    forms::Ref<forms::Shape> Shape3{this, "Shape3"};
    forms::Ref<forms::Shape> Shape4{this, "Shape4"};
    forms::Ref<forms::Shape> Shape5{this, "Shape5"};
    forms::Ref<forms::Label> lblAguardeDemora{this, "lblAguardeDemora"};
    // The progress of the update and of the reference loads; shown, with
    // lblProgresso, while a long step tells how far it is.
    forms::Ref<forms::ProgressBar> trmStatus{this, "trmStatus"};
    // Which step runs and how far it is ("Versão 1188: 5.000 de 20.000
    // linhas"), while a long step runs.
    forms::Ref<forms::Label> lblProgresso{this, "lblProgresso"};
    forms::Ref<forms::Label> Label3{this, "Label3"};
    // The change list: every step, the step engine and the reference loads
    // add their lines at its end.
    forms::Ref<forms::ListBox> lst1{this, "lst1"};
    forms::Ref<forms::CommandButton> cmdCest{this, "cmdCest"};
    forms::Ref<forms::CommandButton> cmdMunicipioIBGE{this, "cmdMunicipioIBGE"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};
    forms::Ref<forms::CommandButton> cmdEntrega2{this, "cmdEntrega2"};
    forms::Ref<forms::CommandButton> cmdEntrega1{this, "cmdEntrega1"};
    forms::Ref<forms::CommandButton> cmdCopiaSite{this, "cmdCopiaSite"};
    forms::Ref<forms::CommandButton> cmdCopiar{this, "cmdCopiar"};
    forms::Ref<forms::CommandButton> cmdScriptA1{this, "cmdScriptA1"};
    forms::Ref<forms::CommandButton> Command2{this, "Command2"};
    forms::Ref<forms::CommandButton> cmdPrima{this, "cmdPrima"};
    forms::Ref<forms::CommandButton> cmdGravaCaminhoNuvem{this, "cmdGravaCaminhoNuvem"};
    forms::Ref<forms::CommandButton> cmdTodasVersoesQEL{this, "cmdTodasVersoesQEL"};
    forms::Ref<forms::CommandButton> cmdAtualizar{this, "cmdAtualizar"};
    forms::ControlArray<forms::OptionButton> optVersao{this, "optVersao"};
    forms::Ref<forms::CommandButton> Command1{this, "Command1"};
    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::Label> Label2{this, "Label2"};

    // Start-up.
    void ConectaBanco(const QString &Location);
    void MostraEmpresa();
    void VerificaIniNFeSatNFCe();

    // The step engine.
    QString VersaoJaAplicada(qint16 Numero);
    void GravaVersao(qint16 Numero);
    void AnimaAguarde();

    // The update driver (the first range) and step 52 on its own.
    void cmdAtualizar_Click();
    void AtualizaVersaoServico();

    // Routines the steps call.
    void AtualizaContasReceber(qint32 idCliente);
    void CriaFormasTef();
    void AtivaLiberaAcessoADM();
    void CarimbaFormaPagamento();
    void LiberaAcessoPerfil3();
    void LiberaAcessoPerfil3Novo();
    void AcertaGeradores();
    // The hosted server and its folder, as this computer's settings (step 992
    // and the "Grava Caminho Nuvem" button after its question).
    void GravaCaminhoNuvem();
    qint32 RetornaProximoID(const QString &Campo, const QString &Tabela);

    // Routines no button calls, kept for the terminals and the NCM list.
    void IniciaProcessoPerformance();
    void ImportaNCMOficial();
    static QString RetiraAcentos(QString &Texto);

    // Buttons.
    void cmdSair_Click();
    void cmdCest_Click();
    void cmdMunicipioIBGE_Click();
    void cmdCopiar_Click();
    void cmdCopiaSite_Click();
    void cmdEntrega1_Click();
    void cmdEntrega2_Click();
    void cmdGravaCaminhoNuvem_Click();
    void cmdScriptA1_Click();
    void cmdTodasVersoesQEL_Click();
    void cmdPrima_Click();

    // The hosted server's address and the hosted database on it, from the
    // settings that cmdGravaCaminhoNuvem writes.
    static QString servidorNuvem();
    static QString bancoNuvem();
    // Tests start each program anew: the provider state kept for the life of
    // the program goes back to "not yet opened".
    static void esqueceProvedor();

    // The template databases that cmdTodasVersoesQEL updates, in order: the
    // folders of the developers' build area (QEL_TEMPLATE_FOLDERS, separated
    // by ";"; none when unset).
    static QStringList pastasModelo();
    // The file of the official NCM list in the program folder.
    static const QString ArquivoNCMOficial;

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;

private:
    class Contexto;
    struct Processo2;

    // The first range, run by cmdAtualizar_Click.
    void primeiraFaixa();
    // The later ranges of the update.
    qint16 AtualizaProcesso2();
    std::optional<qint16> AtualizaProcesso3();
    qint16 AtualizaProcesso4();

    // One step block: the number, the check, the record and the actions;
    // false when the step was already recorded.
    bool aplicaPasso(const database::Step &passo, qint16 &numero);
    // A long step's part done: the step, done of total rows of what, in the
    // window, which is then repainted and answers the window manager (it
    // takes no input meanwhile).
    void mostraProgresso(const QString &oque, qint64 feito, qint64 total);
    void escondeProgresso();
    // One long statement of a step (trabalho) run on a thread of its own
    // while the window is drawn and answers the window manager (it takes no
    // input meanwhile), showing the step, a busy bar and the waiting shapes
    // going round; returns once it is done, raising what it raised.
    void aoLado(const std::function<void()> &trabalho);
    // A lost connection, or a step that refused to change the database, is
    // told here once, naming the step, and ends the whole update (the ranges
    // around pass it on without telling it again).
    void interrompeSe(const std::exception &e, qint16 numero);
    // After the first range: the later ranges, then "FIM.".
    void fimDaAtualizacao();
    // The items' keys still missing: their items listed, and created on Yes
    // once the items are mended.
    void ofereceChavesDosItens();
    // The engine's checks of the amounts made what the table of domains says
    // now, at the end of every update once the step that brings them ran.
    void confereDominios();
    void relataErro(qint16 numero, const QString &prefixoMensagem, int estilo);
    void chamaRotina(const QString &nome);

    std::unique_ptr<Contexto> m_contexto;
    // The step being applied (0 between steps).
    qint16 m_passoEmCurso = 0;
    // The runs of cmdAtualizar_Click under way (a later range's handler
    // starts one inside another).
    int m_chamadas = 0;
    // The second range's failure handling of the call that runs now.
    Processo2 *m_processo2 = nullptr;
};

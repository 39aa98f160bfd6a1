// The update driver: the four ranges of schema steps in run order, each
// with the failure handling of its own.
#include "updater/FrmAtualiza.h"

#include "common/LmDAO.h"
#include "common/LmError.h"
#include "database/DomainChecks.h"
#include "database/StepCatalogue.h"
#include "database/StepRunner.h"
#include "updater/FrmAtualiza_Contexto.h"
#include "updater/frmFechar.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QThread>
#include <QTimer>
#include <exception>
#include <memory>

namespace {

const QString ErroVersao = QStringLiteral("Erro ao atualizar a Versão : ");
const QString RepetirAtualizacao =
    QStringLiteral(" --- > REPETIR A ATUALIZAÇÃO  <--- Anotar o Nr. da Versão com erro : ");
const QString FecharEExecutar = QStringLiteral("ATENÇÃO: Fechar a atualização e executar Novamente ");
const QString ErroProcesso2 = QStringLiteral("AtualizaProecesso2  ");
const QString ExecutarNovamente = QStringLiteral("Executar a Atualização Novamente ?");
const QString ChavesNaoCriadas =
    QStringLiteral("Chaves dos produtos não criadas porque há produtos apontando para códigos inexistentes:");
const QString CorrijaEResponda = QStringLiteral("Corrija esses produtos e responda Sim para criar as chaves agora, "
                                                "ou Não para deixá-las para a próxima atualização.");
const QString ChavesCriadas = QStringLiteral("Chaves dos produtos criadas");

const database::StepCatalogue &catalogo() { return database::StepCatalogue::instance(); }

// Thrown once a lost connection or a refused step was told: every range
// around passes it on to the driver, which ends the update there.
struct Interrompida {};

// While an update runs, a lost connection is waited for behind the notice as
// everywhere, but what became of the operation is told by the update itself,
// with the step it cut: one box, not two.
// A long statement runs on a thread of its own (FrmAtualiza::aoLado): the
// notice is shown, waited on and closed on the window's thread all the same.
class AvisoDaAtualizacao : public platform::data::ReconnectNotice {
public:
    AvisoDaAtualizacao() : anterior(platform::data::reconnectNotice()) { platform::data::setReconnectNotice(this); }
    ~AvisoDaAtualizacao() override { platform::data::setReconnectNotice(anterior); }
    void show(const QString &text) override
    {
        naJanela([&text] { forms::showNotice(text); });
    }
    bool wait(int ms) override
    {
        bool seguir = false;
        naJanela([&seguir, ms] { seguir = forms::waitOnNotice(ms); });
        return seguir;
    }
    void close() override
    {
        naJanela([] { forms::closeNotice(forms::NoticeEnd::Failed); });
    }
    void report(const QString &) override {}

private:
    static void naJanela(const std::function<void()> &f)
    {
        QCoreApplication *app = QCoreApplication::instance();
        if (QThread::currentThread() == app->thread())
            f();
        else
            QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
    }
    platform::data::ReconnectNotice *anterior;
};

// The first line a step adds to the change list.
QString linhaDoPasso(const database::Step &passo)
{
    for (const database::StepAction &a : passo.actions)
        if (a.kind == database::StepAction::Kind::Line)
            return a.text;
    return QString();
}

// Where a step stands in its range.
size_t posicao(const std::vector<const database::Step *> &passos, int numero)
{
    for (size_t i = 0; i < passos.size(); ++i)
        if (passos[i]->number == numero)
            return i;
    return passos.size();
}

} // namespace

// ---- What the steps see of the window ------------------------------------------------

platform::data::Connection &FrmAtualiza::Contexto::connection() { return ConexaoGlobal; }
void FrmAtualiza::Contexto::addLine(const QString &text) { janela.lst1->AddItem(text); }
int FrmAtualiza::Contexto::message(const QString &text, int style, const QString &title)
{
    return forms::MsgBox(text, style, title);
}
void FrmAtualiza::Contexto::callRoutine(const QString &name) { janela.chamaRotina(name); }
void FrmAtualiza::Contexto::endProgram() { vb::End(); }
void FrmAtualiza::Contexto::setPointer(int pointer) { forms::Screen::setMousePointer(pointer); }
bool FrmAtualiza::Contexto::versionRecorded(int number) { return janela.VersaoJaAplicada(qint16(number)) == "S"; }
bool FrmAtualiza::Contexto::bemaPrinter() { return janela.ImpressoraBema == "S"; }
void FrmAtualiza::Contexto::showClosingDialog() { forms::Default<frmFechar>().Show(forms::vbModal); }
void FrmAtualiza::Contexto::progress(const QString &what, qint64 done, qint64 total)
{
    janela.mostraProgresso(what, done, total);
}
void FrmAtualiza::Contexto::runLong(const std::function<void()> &work)
{
    janela.aoLado(work);
}
void FrmAtualiza::Contexto::goOnAfterFailure(int resumeAt)
{
    if (janela.m_processo2)
        janela.m_processo2->armado = resumeAt;
}

// ---- The step protocol ---------------------------------------------------------------

bool FrmAtualiza::aplicaPasso(const database::Step &passo, qint16 &numero)
{
    numero = qint16(passo.number);
    if (VersaoJaAplicada(numero) != "N")
        return false;
    m_passoEmCurso = numero;
    // The step's progress goes with it, also when it failed: the box that
    // tells the failure stands beside no "Aguarde..." and no bar.
    struct FimDoPasso {
        FrmAtualiza &janela;
        ~FimDoPasso()
        {
            janela.m_passoEmCurso = 0;
            janela.escondeProgresso();
        }
    } fim{*this};
    database::applyStep(passo, *m_contexto, [this, numero] { GravaVersao(numero); });
    return true;
}

void FrmAtualiza::mostraProgresso(const QString &oque, qint64 feito, qint64 total)
{
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    lblProgresso->setCaption(QStringLiteral("Versão %1: %2 de %3 %4")
                                 .arg(m_passoEmCurso)
                                 .arg(local.toString(feito), local.toString(total), oque));
    trmStatus->setValue(total > 0 ? int(qMin<qint64>(feito, total) * 100 / total) : 0);
    lblAguardeDemora->setControlVisible(true);
    lblProgresso->setControlVisible(true);
    trmStatus->setControlVisible(true);
    AnimaAguarde();
    // Drawn, and the window manager answered, between two parts of the
    // step; keys and clicks wait for the update's end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FrmAtualiza::aoLado(const std::function<void()> &trabalho)
{
    // Meanwhile the window shows that the step is working: its caption (how
    // far it was told to be, or the step alone), a bar without an end that
    // keeps moving, and the waiting shapes going round.
    const QString doPasso = QStringLiteral("Versão %1").arg(m_passoEmCurso);
    const bool mostrado = lblProgresso->isVisibleTo(this); // Qt member: shown in the window, hidden or not
    if (m_passoEmCurso != 0 &&
        (!mostrado || (lblProgresso->Caption() != doPasso && !lblProgresso->Caption().startsWith(doPasso + ":"))))
        lblProgresso->setCaption(doPasso);
    lblAguardeDemora->setControlVisible(true);
    lblProgresso->setControlVisible(true);
    trmStatus->setControlVisible(true);
    const int valor = trmStatus->Value();
    const int maximo = trmStatus->Max();
    trmStatus->setMax(trmStatus->Min());
    struct Volta {
        forms::ProgressBar &barra;
        int maximo, valor;
        ~Volta()
        {
            barra.setMax(maximo);
            barra.setValue(valor);
        }
    } volta{*trmStatus, maximo, valor};
    QTimer roda;
    roda.setInterval(150);
    QObject::connect(&roda, &QTimer::timeout, this, [this] { AnimaAguarde(); });
    roda.start();

    std::exception_ptr falha;
    std::unique_ptr<QThread> lado(QThread::create([&trabalho, &falha] {
        try {
            trabalho();
        } catch (...) {
            falha = std::current_exception();
        }
    }));
    QEventLoop espera;
    // Queued to this thread: the loop below takes it, however soon it comes.
    QObject::connect(lado.get(), &QThread::finished, &espera, &QEventLoop::quit, Qt::QueuedConnection);
    lado->start();
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    lado->wait();
    if (falha)
        std::rethrow_exception(falha);
}

void FrmAtualiza::escondeProgresso()
{
    if (!lblProgresso->isVisibleTo(this))
        return;
    lblAguardeDemora->setControlVisible(false);
    lblProgresso->setControlVisible(false);
    trmStatus->setControlVisible(false);
}

void FrmAtualiza::interrompeSe(const std::exception &e, qint16 numero)
{
    QString texto;
    if (const auto *recusa = dynamic_cast<const database::StepRefused *>(&e))
        texto = vb::errorDescription(*recusa);
    else if (vb::errorNumber(e) == vb::err::ConnectionLost)
        texto = ErroVersao + QString::number(numero) + " - " + vb::errorDescription(e) +
                " Execute a atualização novamente quando a conexão voltar.";
    else
        return;
    lst1->AddItem(texto);
    // The update ends here: nothing beside the box says it still runs.
    fraGIF->setControlVisible(false);
    forms::MsgBox(texto, forms::vbExclamation + forms::vbOKOnly);
    forms::Screen::setMousePointer(forms::vbDefault);
    throw Interrompida{};
}

void FrmAtualiza::relataErro(qint16 numero, const QString &prefixoMensagem, int estilo)
{
    lst1->AddItem(ErroVersao + QString::number(numero) + RepetirAtualizacao);
    lst1->AddItem(FecharEExecutar);
    forms::MsgBox(prefixoMensagem + ErroVersao + QString::number(numero) + RepetirAtualizacao, estilo);
}

// ---- The first range -----------------------------------------------------------------

void FrmAtualiza::cmdAtualizar_Click()
{
    AvisoDaAtualizacao aviso;
    ++m_chamadas;
    struct Volta {
        int &chamadas;
        ~Volta() { --chamadas; }
    } volta{m_chamadas};
    try {
        primeiraFaixa();
    } catch (const Interrompida &) {
        // Told where it happened; a run started again by a later range's
        // handler ends the run that started it too.
        if (m_chamadas > 1)
            throw;
    }
}

void FrmAtualiza::primeiraFaixa()
{
    qint16 numero = 0;
    const auto passos = catalogo().range(1);
    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        if (optVersao[3]->Value()) {
            numero = 52;
            AtualizaVersaoServico();
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        trmStatus->setValue(0);
        for (const database::Step *passo : passos)
            aplicaPasso(*passo, numero);
        fimDaAtualizacao();
    } catch (const std::exception &e) {
        interrompeSe(e, numero);
        // A failure of the first range's last step but one runs the last one
        // in its place; a failure of the last one, or one that escapes the
        // later ranges while the number still holds it, is passed over.
        const qint16 penultimo = qint16(passos.size() > 1 ? passos[passos.size() - 2]->number : 0);
        const qint16 ultimo = qint16(passos.empty() ? 0 : passos.back()->number);
        if (optVersao[3]->Value()) {
            // step 52 on its own: reported as any other step
        } else if (numero == penultimo) {
            aplicaPasso(*passos.back(), numero);
            fimDaAtualizacao();
            return;
        } else if (numero == ultimo) {
            fimDaAtualizacao();
            return;
        }
        relataErro(numero, QStringLiteral(" "), forms::vbOKOnly);
        forms::MsgBox(FecharEExecutar, forms::vbOKOnly);
        forms::Screen::setMousePointer(forms::vbDefault);
    }
}

void FrmAtualiza::AtualizaVersaoServico()
{
    qint16 numero = 0;
    aplicaPasso(*catalogo().find(52), numero);
}

void FrmAtualiza::fimDaAtualizacao()
{
    AtualizaProcesso2();
    confereDominios();
    ofereceChavesDosItens();
    // The steps' new indexes and columns planned by their rows, not by the
    // empty tables they were made on.
    LmDAO::TentaAtualizarEstatisticasIndices(ConexaoGlobal);
    fraGIF->setControlVisible(false);
    forms::MsgBox(QStringLiteral("FIM."), forms::vbOKOnly);
    forms::Screen::setMousePointer(forms::vbDefault);
}

// A table of domains changed since the last update (an entry added, changed
// or taken out) changes the engine's check of its table now, all or nothing.
void FrmAtualiza::confereDominios()
{
    try {
        if (VersaoJaAplicada(1224) == "N")
            return;
        ConexaoGlobal.BeginTrans();
        const QStringList feito = database::reconcileDomainChecks(ConexaoGlobal);
        ConexaoGlobal.CommitTrans();
        for (const QString &linha : feito)
            lst1->AddItem(linha);
    } catch (const std::exception &e) {
        try {
            if (ConexaoGlobal.inTransaction())
                ConexaoGlobal.RollbackTrans();
        } catch (const std::exception &) {
            // a transaction the connection lost is undone by the server
        }
        LmError::MostraErro(e, "", "(Verificação dos Valores)");
    }
}

// A key of the items that a step had to leave out is offered at the end of
// every update, with the items that keep it out, until it exists: the user
// mends them (in BORVANTE, meanwhile) and answers Yes to create it.
void FrmAtualiza::ofereceChavesDosItens()
{
    try {
        if (VersaoJaAplicada(1179) == "N")
            return;
        QStringList faltam = database::createItemKeys(ConexaoGlobal);
        if (faltam.isEmpty())
            return;
        for (;;) {
            if (forms::MsgBox(ChavesNaoCriadas + "\n\n" + faltam.join("\n") + "\n\n" + CorrijaEResponda,
                              forms::vbYesNo + forms::vbQuestion, Caption()) != forms::vbYes)
                return;
            faltam = database::createItemKeys(ConexaoGlobal);
            if (faltam.isEmpty()) {
                lst1->AddItem(ChavesCriadas);
                return;
            }
            for (const QString &linha : faltam)
                lst1->AddItem(linha);
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, "", "(Chaves dos Produtos)");
    }
}

// ---- The second range ----------------------------------------------------------------

qint16 FrmAtualiza::AtualizaProcesso2()
{
    Processo2 estado;
    Processo2 *anterior = m_processo2;
    m_processo2 = &estado;
    struct Restaura {
        Processo2 *&atual;
        Processo2 *anterior;
        ~Restaura() { atual = anterior; }
    } restaura{m_processo2, anterior};

    const auto passos = catalogo().range(2);
    qint16 numero = 0;
    size_t i = 0;
    trmStatus->setValue(0);
    for (;;) {
        try {
            for (; i < passos.size(); ++i)
                aplicaPasso(*passos[i], numero);
            return AtualizaProcesso3().value_or(0);
        } catch (const std::exception &e) {
            interrompeSe(e, numero);
            if (estado.armado == Processo2::ReportaEPergunta) {
                relataErro(numero, ErroProcesso2, forms::vbOKOnly);
                forms::MsgBox(FecharEExecutar, forms::vbOKOnly);
                if (forms::MsgBox(ExecutarNovamente, forms::vbYesNo + forms::vbQuestion, Caption()) == forms::vbYes)
                    cmdAtualizar_Click();
                return numero;
            }
            // Passed over once in a call; the next failure goes to the driver.
            if (estado.ignorada)
                throw;
            estado.ignorada = true;
            i = estado.armado == Processo2::AposPasso400 ? posicao(passos, 400) + 1 : posicao(passos, estado.armado);
        }
    }
}

// ---- The third range -----------------------------------------------------------------

std::optional<qint16> FrmAtualiza::AtualizaProcesso3()
{
    qint16 numero = 0;
    try {
        trmStatus->setValue(0);
        for (const database::Step *passo : catalogo().range(3))
            aplicaPasso(*passo, numero);
        AtualizaProcesso4();
        return std::nullopt;
    } catch (const std::exception &e) {
        interrompeSe(e, numero);
        relataErro(numero, ErroProcesso2, forms::vbOKOnly);
        forms::MsgBox(FecharEExecutar, forms::vbOKOnly);
        if (forms::MsgBox(ExecutarNovamente, forms::vbYesNo + forms::vbQuestion, Caption()) == forms::vbYes)
            cmdAtualizar_Click();
        return numero;
    }
}

// ---- The fourth range ----------------------------------------------------------------

qint16 FrmAtualiza::AtualizaProcesso4()
{
    const auto passos = catalogo().range(4);
    qint16 numero = 0;
    size_t i = 0;
    for (;;) {
        try {
            for (; i < passos.size(); ++i)
                aplicaPasso(*passos[i], numero);
            break;
        } catch (const std::exception &e) {
            interrompeSe(e, numero);
            // What the handler runs itself for 1074 and 1107 is not handled
            // here again: a failure there goes to the third range.
            switch (numero) {
            case 984:
                lst1->AddItem(linhaDoPasso(*passos[i]));
                ++i;
                continue;
            case 1031:
                ++i;
                continue;
            case 1074:
                ConexaoGlobal.Execute("ALTER TABLE PRODUTOESTOQUE ADD VENDAPORPLANNEGOCIO CHAR(1)");
                return 0;
            case 1107:
                ConexaoGlobal.Execute("Delete From CLIDONOWEB ");
                ConexaoGlobal.Execute("Insert Into CLIDONOWEB ( idCliDonoWeb,ContratoMobile) Values (1,'N')");
                lst1->AddItem(linhaDoPasso(*passos[i]));
                ++i;
                continue;
            default: break;
            }
            relataErro(numero, ErroProcesso2, forms::vbInformation);
            // A step whose number could not be recorded would fail the same
            // way in every rerun: the update is then left to the user.
            data::Recordset registrado(ConexaoGlobal,
                                       "Select Numero From TREVANDIL Where Numero =  " + QString::number(numero));
            if (!registrado.EOF_())
                cmdAtualizar_Click();
            return numero;
        }
    }
    lblNVersao->setCaption(QString::number(numero));
    lst1->AddItem(QString());
    lst1->AddItem(QStringLiteral("Versão atualizada"));
    return numero;
}

// The window, its start-up, the connection and the step engine.
#include "updater/FrmAtualiza.h"

#include "common/Globals.h"
#include "common/QelIni.h"
#include "common/Secrets.h"
#include "database/DeliveredDatabase.h"
#include "database/StepRunner.h"
#include "updater/FrmAtualiza_Contexto.h"
#include "updater/reference/ReferenceLoads.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/os/Desktop.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

// Opens the shop's database as the window loads and starts the update as soon as the window
// becomes active, with no click needed. Loading connects first, because the company name, the step
// checks and the reference loads all work through the one shared ConexaoGlobal. The provider that
// answered is remembered for the whole process, so a later connection can go straight to the
// fallback. Steps ask whether their number is already recorded, call routines by name through the
// window's context, and record themselves afterwards. Two counters of the window keep a second
// update from starting and a running step from being cut by a close.
platform::data::Connection &ConexaoGlobal = globalConnection();

namespace {

// Colours here carry blue in the high byte and red in the low one, so 0x800000 is a dark blue and
// not a dark red.
constexpr qint64 AzulEscuro = 0x800000;

// The provider that opened the database: none yet, the primary one, or the
// fallback, which every later connection goes straight to.
enum EstadoProvedor { NaoAberto = 0, Primario = 1, Alternativo = 5 };
// One value for the whole process, not one per window. Only Alternativo changes what ConectaBanco
// does; after Primario the primary provider is simply tried again.
EstadoProvedor gEstadoProvedor = NaoAberto;

const QString DesignCaption = QStringLiteral("Atualização do Banco de Dados");

} // namespace

FrmAtualiza::FrmAtualiza(QWidget *parent) : Form(parent), m_contexto(std::make_unique<Contexto>(*this))
{
    // Given in the constructor because Qt hides a window whose flags change once it is shown. The
    // maximise button matters: enlarging the window is how the tools outside the design area are
    // reached.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
}

// Defined here, where the full Contexto type is included, because the unique_ptr needs it to
// delete the context.
FrmAtualiza::~FrmAtualiza() = default;

// Builds every control in code at design positions given in twips, then connects the buttons. The
// order of creation matters where one control goes inside another: fraGIF has to exist before its
// five squares.
void FrmAtualiza::createControls()
{
    setCaption(DesignCaption);
    // The design client area; the tools beyond it come into view when the
    // window is enlarged.
    resize(11565 / forms::TwipsPerPixel, 7050 / forms::TwipsPerPixel);

    auto label = [](forms::Label *l, double points, int left, int top, int width, int height) {
        l->setFontSize(points);
        l->Move(left, top, width, height);
        return l;
    };
    // Wider and taller than the original's places: their large captions are
    // cut there (an 18 pt line, the accents over the capitals, the version).
    label(lblInformacao.create(QStringLiteral("Processo de Atualização")), 18, 3510, 360, 4395, 420);
    label(lblInformacaoVersao.create(QStringLiteral("NÚMERO DA VERSÃO")), 13.5, 7920, 120, 3225, 315);
    lblInformacaoVersao->setFontBold(true);
    lblInformacaoVersao->setForeColor(AzulEscuro);
    label(lblNVersao.create(), 17.25, 9120, 480, 1095, 390);
    lblNVersao->setFontBold(true);
    lblNVersao->setForeColor(AzulEscuro);
    lblNVersao->setAlignment(Qt::AlignCenter);

    fraGIF.create();
    fraGIF->setFrameShape(QFrame::NoFrame);
    fraGIF->Move(8640, 480, 1815, 375);
    const std::array<forms::Ref<forms::Shape> *, 5> shapes = {&Shape1, &Shape2, &Shape3, &Shape4, &Shape5};
    const std::array<qint64, 5> cores = {0x800000, 0xC00000, 0xFF0000, 0xFF8080, 0xFFC0C0};
    // The squares step by 360 twips but are 375 wide, so neighbours share 15. The last one ends at
    // 4 * 360 + 375 = 1815, exactly the width of fraGIF; a change to one number needs the others
    // changed too.
    for (int i = 0; i < 5; ++i) {
        forms::Shape *s = shapes[i]->create(forms::vbShapeRoundedSquare);
        // Inside the frame, Move counts from the frame's corner. Qt hides a widget when its parent
        // changes, so the visibility is set after this.
        s->setParent(fraGIF);
        s->setFillStyle(forms::vbFSSolid);
        s->setFillColor(cores[i]);
        s->setBorderColor(cores[i]);
        s->Move(i * 360, 0, 375, 375);
        // All five start visible. AnimaAguarde relies on finding a visible square, and its first
        // call leaves only the second one lit.
        s->setControlVisible(true);
    }

    // As wide as the list: its 18 pt text is cut in the original's place.
    label(lblAguardeDemora.create(QStringLiteral("Isso pode levar alguns minutos. Aguarde...")), 18, 120, 1080, 11055,
          495);
    lblAguardeDemora->setAlignment(Qt::AlignCenter);
    lblAguardeDemora->setControlVisible(false);

    trmStatus.create();
    trmStatus->setMin(0);
    trmStatus->setMax(100);
    trmStatus->Move(120, 1800, 11055, 255);
    trmStatus->setControlVisible(false);

    // Three hidden lines stack here without overlapping: the waiting text ends at 1080 + 495 =
    // 1575, where this label begins, and this label ends at 1575 + 225 = 1800, where the bar
    // begins.
    label(lblProgresso.create(), 9.75, 120, 1575, 11055, 225);
    lblProgresso->setAlignment(Qt::AlignCenter);
    lblProgresso->setControlVisible(false);

    label(Label3.create(QStringLiteral("Novas Alterações : ")), 9.75, 165, 2145, 1845, 240);
    Label3->setBackColor(0xFFFF00);
    Label3->setAutoFillBackground(true);

    lst1.create();
    lst1->setFontName(QStringLiteral("MS Sans Serif"));
    lst1->setFontSize(12);
    lst1->Move(120, 2400, 11085, 3660);

    auto botao = [](forms::CommandButton *b, int left, int top, int width, int height) {
        b->Move(left, top, width, height);
        return b;
    };
    botao(cmdCest.create(QStringLiteral("Atualiza CEST")), 240, 6480, 1695, 375);
    botao(cmdMunicipioIBGE.create(QStringLiteral("Municipio IBGE")), 2160, 6480, 1695, 375);
    botao(cmdSair.create(QStringLiteral("Sair")), 10020, 6375, 1185, 555);
    // From here on the buttons lie outside the design area: tops of 7320 and 7650 are below its
    // 7050, and lefts of 12030 and 12585 are to the right of its 11565.
    botao(cmdEntrega2.create(QStringLiteral("Entrada 2")), 120, 7320, 2295, 315);
    cmdEntrega2->setToolTipText(QStringLiteral("Cria Campo IdItemComanda"));
    botao(cmdEntrega1.create(QStringLiteral("Cria GEN_ID_IDENTREGA")), 2415, 7320, 2295, 315);
    botao(cmdCopiaSite.create(QStringLiteral("copia Site")), 4710, 7320, 2295, 315);
    botao(cmdCopiar.create(QStringLiteral("copiar")), 7005, 7320, 2295, 315);
    botao(cmdScriptA1.create(QStringLiteral("GeraScriptA1")), 9300, 7320, 2295, 315);
    botao(Command2.create(QStringLiteral("Documentação")), 105, 7650, 3315, 315);
    botao(cmdPrima.create(QStringLiteral("Processar os Indice do Banco de dados")), 3420, 7650, 3615, 315);
    botao(cmdGravaCaminhoNuvem.create(QStringLiteral("Grava Caminho Nuvem")), 7035, 7650, 3315, 315);
    botao(cmdTodasVersoesQEL.create(QStringLiteral("Atualiza Todos as Versões")), 12030, 4830, 2445, 705);
    botao(cmdAtualizar.create(QStringLiteral("Atualizar Versão")), 12585, 3480, 1905, 495);

    // Only "Todas as Versões" is ever in view; the other kinds of update are
    // hidden and never chosen.
    const QStringList versoes = {QString(), QString(), QString(),
                                 QStringLiteral("QEL Comércio ( Prestação de Serviço Serviços )"),
                                 QStringLiteral("Todas as Versões")};
    for (int i = 0; i < 5; ++i) {
        auto *opt = new forms::OptionButton(this, "optVersao", versoes[i]);
        optVersao.add(i, opt);
        // The options stack upwards from the last: index 4 stands at 1320, index 3 at 1020 and
        // index 0 at 120.
        opt->Move(11835, 1320 - (4 - i) * 300, 4005, 285);
        opt->setControlVisible(i == 4);
    }
    optVersao[4]->setValue(true);

    Command1.create();
    Command1->setControlVisible(false);
    Label1.create();
    Label1->setControlVisible(false);
    Label2.create();
    Label2->setControlVisible(false);

    // Connected last, so that no handler can run while a control it uses is still to be created.
    cmdCest->onClick(this, &FrmAtualiza::cmdCest_Click);
    cmdMunicipioIBGE->onClick(this, &FrmAtualiza::cmdMunicipioIBGE_Click);
    cmdSair->onClick(this, &FrmAtualiza::cmdSair_Click);
    cmdEntrega2->onClick(this, &FrmAtualiza::cmdEntrega2_Click);
    cmdEntrega1->onClick(this, &FrmAtualiza::cmdEntrega1_Click);
    cmdCopiaSite->onClick(this, &FrmAtualiza::cmdCopiaSite_Click);
    cmdCopiar->onClick(this, &FrmAtualiza::cmdCopiar_Click);
    cmdScriptA1->onClick(this, &FrmAtualiza::cmdScriptA1_Click);
    cmdPrima->onClick(this, &FrmAtualiza::cmdPrima_Click);
    cmdGravaCaminhoNuvem->onClick(this, &FrmAtualiza::cmdGravaCaminhoNuvem_Click);
    cmdTodasVersoesQEL->onClick(this, &FrmAtualiza::cmdTodasVersoesQEL_Click);
    cmdAtualizar->onClick(this, &FrmAtualiza::cmdAtualizar_Click);
}

// ---- Start-up ------------------------------------------------------------------------

void FrmAtualiza::Form_Load()
{
    // Centres the client area in the part of the primary screen that panels leave free; the title
    // bar and borders are not counted. With no screen the window stays where it is.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    qel::warnOfExposedSecrets();
    // The empty Location means the first line of qel.ini decides where the database is. This must
    // precede MostraEmpresa, which reads through the connection opened here.
    ConectaBanco(QString());
    MostraEmpresa();
    VerificaIniNFeSatNFCe();
}

void FrmAtualiza::Form_Activate()
{
    // Draws the window now, because the update started below holds this thread and a normal paint
    // would have to wait for it.
    repaint();
    // The window activated again while an update runs (drawn between the
    // parts of a long step) starts no other.
    if (m_chamadas > 0)
        return;
    // Reached on any activation that finds m_chamadas at zero, not just the first.
    cmdAtualizar_Click();
}

void FrmAtualiza::Form_QueryUnload(int &Cancel, int)
{
    // While a long step answers the window manager, its close waits for the
    // update: the step's work is not cut half way.
    if (m_passoEmCurso != 0) {
        // A non-zero Cancel keeps the window open and, by returning here, leaves the connection
        // open for the step that is still using it.
        Cancel = 1;
        return;
    }
    ConexaoGlobal.Close();
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Goes through Form_QueryUnload like the title bar's close, so this button is refused during a
// step as well.
void FrmAtualiza::cmdSair_Click() { Unload(); }

namespace {

// The window as the reference loads see it.
class JanelaCargas : public reference::LoadWindow {
public:
    explicit JanelaCargas(FrmAtualiza &f) : m_f(f) {}
    // The leading :: is needed: inside this class the plain name means this method, not the shared
    // connection.
    platform::data::Connection &ConexaoGlobal() override { return ::ConexaoGlobal; }
    void setInformacaoVersaoCaption(const QString &caption) override { m_f.lblInformacaoVersao->setCaption(caption); }
    void setNVersaoCaption(const QString &caption) override { m_f.lblNVersao->setCaption(caption); }
    void showAguardeDemora() override { m_f.lblAguardeDemora->setControlVisible(true); }
    void clearChanges() override { m_f.lst1->Clear(); }
    void addChange(const QString &line) override { m_f.lst1->AddItem(line); }
    // The bar takes whole numbers from 0 to 100, so a load's 49.6 shows as 50.
    void setStatusValue(float percent) override { m_f.trmStatus->setValue(qRound(percent)); }
    // Returned by reference, so the load reads and writes the window's own field and the value
    // outlives this short-lived adapter.
    qint16 &StatusNrFinalCest() override { return m_f.StatusNrFinalCest; }
    qint16 &StatusNrFinalMunicipioIBGE() override { return m_f.StatusNrFinalMunicipioIBGE; }

private:
    FrmAtualiza &m_f;
};

} // namespace

void FrmAtualiza::cmdCest_Click()
{
    // The adapter and the load live only for this click; what must remain is kept in the window's
    // controls and fields.
    JanelaCargas janela(*this);
    reference::ReferenceLoads(janela).cmdCest_Click();
}

void FrmAtualiza::cmdMunicipioIBGE_Click()
{
    JanelaCargas janela(*this);
    reference::ReferenceLoads(janela).cmdMunicipioIBGE_Click();
}

void FrmAtualiza::MostraEmpresa()
{
    try {
        // Only the first row is used; an empty table leaves the caption as it was.
        data::Recordset rs(ConexaoGlobal, "Select CLIENTE From Clidono ");
        if (!rs.EOF_())
            setCaption("Empresa: " + rs("cliente").text());
    } catch (const std::exception &) {
        // A database without the company table keeps the design caption; the
        // update that follows reports what is wrong with it.
    }
}

void FrmAtualiza::VerificaIniNFeSatNFCe()
{
    // Each pair is the file wanted and the model it is copied from when missing. An existing file
    // is never overwritten, so a shop's own settings survive.
    static const std::pair<const char *, const char *> arquivos[] = {
        {"\\NFE\\nfeConfig.ini", "\\NFE\\nfeConfig_novo.ini"},
        {"\\SAT\\cfesatConfig.ini", "\\SAT\\cfesatConfig_novo.ini"},
        {"\\NFCe\\nfceConfig.ini", "\\NFCe\\nfceConfig_novo.ini"},
    };
    try {
        for (const auto &[arquivo, modelo] : arquivos) {
            const QString destino = vb::App::resolve(arquivo);
            if (QFileInfo::exists(destino))
                continue;
            const QString origem = vb::App::resolve(modelo);
            if (!QFileInfo::exists(origem))
                throw vb::Error(vb::err::FileNotFound, QStringLiteral("Arquivo não encontrado"));
            if (!QFile::copy(origem, destino))
                throw vb::Error(75, QStringLiteral("Erro de acesso a caminho/arquivo"));
        }
    } catch (const std::exception &e) {
        // The first failure ends the loop: if the SAT model is missing, a copied NFE file stays
        // and the NFCe one is not looked at. After the message the start-up goes on.
        forms::MsgBox("Erro VerificaIniNFeSatNFCe descrição: " + vb::errorDescription(e), forms::vbInformation);
    }
}

// ---- The connection -----------------------------------------------------------------

void FrmAtualiza::ConectaBanco(const QString &Location)
{
    // Reads qel.ini line by line, builds one connection text from it, tries that, then tries the
    // second provider. A failure of the second attempt, or of reading the settings, ends the
    // program, so callers continue only with an open connection.
    forms::Screen::setMousePointer(forms::vbHourglass);
    const QString arquivoIni = vb::App::resolve("qel.ini");
    if (!QFileInfo::exists(arquivoIni)) {
        forms::MsgBox(QStringLiteral("Arquivo qel.INI não encontrado "), forms::vbInformation);
        vb::End();
    }

    // Shared by both fatal places: an error while preparing the text and a failure of the second
    // provider. It shows its message before ending the program.
    auto falhaFatal = [](const std::exception &e) {
        // The password this installation could not read, named with its file, first.
        QString segredos = qel::secretsProblem(vb::errorDescription(e));
        if (!segredos.isEmpty())
            segredos += "\r\n\r\n";
        forms::MsgBox(segredos + QString(43, ' ') + "Erro ao Abrir o Banco de Dados \r\n" +
                          " Contate o Desenvolvedor/Analista de Sistemas!  Descrição : " + vb::errorDescription(e),
                      forms::vbCritical, QStringLiteral("Mercavio"));
        vb::End();
    };

    QString local;
    QString sConexao;
    try {
        // Reset on every call, so a Bema line since removed from qel.ini does not leave the old
        // answer behind.
        ImpressoraBema = "N";
        QString provedor;
        QString nuvem;
        QString tipo = "FIRE";
        const QStringList linhas = vb::readLines(arquivoIni);
        for (int i = 0; i < linhas.size(); ++i) {
            const QString &linha = linhas[i];
            // The first line is taken by position, with no key before it; the other settings are
            // found by how their line begins or what it contains.
            if (i == 0)
                local = linha.trimmed();
            if (linha.contains("Bema"))
                ImpressoraBema = "S";
            // The key and its S fill 16 characters, so a 17th must be blank or absent. The S
            // itself is at index 15, which is what mid picks out.
            if (linha.left(17).trimmed() == "ProviderZstyle:S")
                provedor = linha.mid(15, 1);
            // The key is 17 characters long, padding included, and the value after it is not
            // trimmed: the tests below accept exactly "S", not "S" followed by a blank.
            if (linha.left(17) == "iCloud          :")
                nuvem = linha.mid(17, 40);
            if (linha.left(5) == "Banco") {
                // Skips "Banco" and one separator: "Banco:sql" gives "SQL" and "Banco:acess" gives
                // "ACESS". Any other value, even "SQL" with a trailing blank, counts as FIRE.
                const QString banco = linha.mid(6, 12).toUpper();
                tipo = banco == "SQL" ? "SQL" : banco == "ACESS" ? "Acess" : "FIRE";
            }
        }
        // Done after the loop, so a Location given by the caller wins over the first line of the
        // file.
        if (!Location.isEmpty())
            local = Location;
        gTipoBanco = tipo;
        // Line 1 goes into the connection text as one value: what it cannot hold is refused first.
        if (Location.isEmpty() && tipo != "SQL" && !(tipo == "FIRE" && nuvem == "S")) {
            if (const QString problema = QelIni::problemaDoLocal(local); !problema.isEmpty()) {
                forms::MsgBox(problema, forms::vbCritical, QStringLiteral("Mercavio"));
                vb::End();
            }
        }

        if (tipo == "FIRE" && nuvem != "S")
            sConexao = data::firebirdConnectionText(local + "/VENDAS.FDB", QStringLiteral("sysdba"),
                                                    database::databasePassword());
        else if (tipo == "FIRE")
            sConexao = data::firebirdConnectionText(servidorNuvem() + ":" + bancoNuvem(), QStringLiteral("sysdba"),
                                                    database::databasePassword());
        else if (tipo == "SQL")
            sConexao = "SQLVendas";
        else
            sConexao = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                       data::quoteConnectionValue(local + "\\Dados\\Vendas.mdb") + ";Persist Security Info=False";
        // Comes after the choice by type because it replaces whatever text was built there.
        if (provedor == "S")
            sConexao = " Provider=ibole.Provider.v4;Persist Security Info=False;Data Source=" +
                       data::quoteConnectionValue(local + "\\VENDAS.FDB");
        // An earlier call may have left the shared connection open, so it is closed before it is
        // set up and opened again.
        ConexaoGlobal.Close();
        ConexaoGlobal.CursorLocation = 3;
    } catch (const std::exception &e) {
        // A failure while reading the file or the password is fatal at once; the second provider
        // is not tried for it.
        falhaFatal(e);
    }

    // Once the fallback has worked, the primary attempt is skipped until esqueceProvedor is
    // called.
    if (gEstadoProvedor != Alternativo) {
        try {
            ConexaoGlobal.Open(sConexao);
            gEstadoProvedor = Primario;
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        } catch (const std::exception &) {
            // the second provider is tried next
        }
    }
    try {
        // Only asks the user to remove the file; the program does not delete it, and the attempt
        // goes on after the message.
        if (QFileInfo::exists(vb::App::resolve("GDS32.dll")))
            forms::MsgBox("Excluir o Arquivo GDS32.dll que está dentro da pasta " + vb::App::Path(), forms::vbOKOnly);
        const QString alternativa =
            data::firebirdConnectionText(local + "/VENDAS.FDB", QStringLiteral("SYSDBA"), database::databasePassword(),
                                         data::FirebirdProvider::Second);
        // Set before Open and only on this path; the primary attempt does not choose an isolation
        // level.
        ConexaoGlobal.IsolationLevel = data::adXactRepeatableRead;
        ConexaoGlobal.Open(alternativa);
        // Recorded only after Open succeeds, so a failed attempt does not mark the fallback as the
        // one to use.
        gEstadoProvedor = Alternativo;
    } catch (const std::exception &e) {
        falhaFatal(e);
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

QString FrmAtualiza::servidorNuvem()
{
    return platform::os::GetSetting(QStringLiteral("QEL"), QStringLiteral("Todos"), QStringLiteral("CaminhoDominio"));
}

QString FrmAtualiza::bancoNuvem()
{
    QString pasta = platform::os::GetSetting(QStringLiteral("QEL"), QStringLiteral("Todos"),
                                             QStringLiteral("CaminhoDominioLocalPasta"));
    // ConectaBanco puts its own colon between server and path. A stored ":C:/dados" becomes
    // "C:/dados", which avoids a double colon; only the first character is removed, so the drive's
    // colon stays.
    if (pasta.startsWith(':'))
        pasta.remove(0, 1);
    return pasta + "/VENDAS.FDB";
}

// Leaves the connection itself as it is; only the next ConectaBanco is affected, which tries the
// primary provider again.
void FrmAtualiza::esqueceProvedor() { gEstadoProvedor = NaoAberto; }

// ---- The step engine ------------------------------------------------------------------

QString FrmAtualiza::VersaoJaAplicada(qint16 Numero)
{
    bool semLinha = false;
    {
        // The inner block destroys the recordset before the animation runs. A query that fails
        // throws to the caller instead of answering "N".
        data::Recordset rs(ConexaoGlobal, "Select Numero From TREVANDIL Where Numero =  " + QString::number(Numero));
        semLinha = rs.EOF_();
    }
    // One move of the squares for each number checked, so the window shows life even while steps
    // are being skipped.
    AnimaAguarde();
    return semLinha ? "N" : "S";
}

void FrmAtualiza::GravaVersao(qint16 Numero)
{
    // An exception from recordStep becomes a line in the list, whatever its cause, and the caller
    // is not told.
    try {
        database::recordStep(ConexaoGlobal, Numero);
    } catch (const std::exception &) {
        lst1->AddItem("Versão " + QString::number(Numero) + " Já Existe ");
    }
}

// Lights the square after the first one found visible and hides the rest, so each call moves the
// light one place. The squares' own visibility is the only memory of the position.
void FrmAtualiza::AnimaAguarde()
{
    fraGIF->setControlVisible(true);
    const std::array<forms::Shape *, 5> s = {Shape1, Shape2, Shape3, Shape4, Shape5};
    int acesa = 0;   // the shape to show alone
    // The last square is deliberately outside the search: when only it is lit nothing is found,
    // acesa stays 0 and the light returns to the first.
    for (int i = 0; i < 4; ++i)
        if (s[i]->Visible()) {
            acesa = i + 1;
            break;
        }
    for (int i = 0; i < 5; ++i)
        s[i]->setControlVisible(i == acesa);
    // The update holds the window's thread: the shapes repaint themselves.
    for (forms::Shape *shape : s)
        shape->Refresh();
}

// ---- Routines the steps call ---------------------------------------------------------

void FrmAtualiza::chamaRotina(const QString &nome)
{
    // The one routine that writes this computer's settings, not the database.
    if (nome == QLatin1String("GravaCaminhoNuvem")) {
        GravaCaminhoNuvem();
        return;
    }
    // Looked up by name at run time, so a misspelt name compiles and fails only here, with an
    // error instead of a silently skipped routine.
    const database::Routine *rotina = database::findRoutine(nome);
    if (!rotina)
        throw vb::Error(vb::err::InvalidCall, "Rotina desconhecida: " + nome);
    (*rotina)(*m_contexto);
}

// Called directly because it takes a customer, while routines found by name receive only the
// context.
void FrmAtualiza::AtualizaContasReceber(qint32 idCliente) { database::updateReceivables(*m_contexto, idCliente); }
// This and the wrappers below give fixed names to routines found by text; each text must match a
// name that findRoutine knows.
void FrmAtualiza::CriaFormasTef() { chamaRotina(QStringLiteral("CriaFormasTef")); }
void FrmAtualiza::AtivaLiberaAcessoADM() { chamaRotina(QStringLiteral("AtivaLiberaAcessoADM")); }
void FrmAtualiza::CarimbaFormaPagamento() { chamaRotina(QStringLiteral("CarimbaFormaPagamento")); }
void FrmAtualiza::LiberaAcessoPerfil3() { chamaRotina(QStringLiteral("LiberaAcessoPerfil3")); }
void FrmAtualiza::LiberaAcessoPerfil3Novo() { chamaRotina(QStringLiteral("LiberaAcessoPerfil3Novo")); }
void FrmAtualiza::AcertaGeradores() { chamaRotina(QStringLiteral("AcertaGeradores")); }

qint32 FrmAtualiza::RetornaProximoID(const QString &Campo, const QString &Tabela)
{
    return database::nextId(ConexaoGlobal, Campo, Tabela);
}

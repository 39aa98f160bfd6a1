/*
 * Lets the user pick or remove a screen's picture and hands the choice back to the configuration
 * window. The base class holds the whole flow: the buttons change the text behind valor(),
 * MostraFoto turns that text into a file and calls exibe or semArquivo, and unloading writes it
 * into the destination member. Each derived window supplies its text, its layout and a Modelo with
 * its default and fallback files. The controls must exist before Form_Load runs, because it shows
 * the picture at once.
 */
#include "config/FrmFotos.h"
#include "config/frmConfiguraINI.h"
#include "platform/forms/Graphics.h"
#include "platform/os/CommandLine.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

#include <QPalette>

using namespace platform;

namespace {

// What a cancelled browse leaves as the file name; MostraFoto and Form_QueryUnload treat it as no
// choice.
const QString kSemEscolha = QStringLiteral("*.*");
const QString kLongoEntrada = QStringLiteral("\\Figura\\LongoEntrada.jpg");
const QString kLogoEntrada = QStringLiteral("\\Figura\\LogoEntrada.jpg");
const QString kLogoFrenteQel = QStringLiteral("\\Figura\\LogoFrenteQel.jpg");
const QString kTrocar = QStringLiteral("TROCAR A FOTO POR OUTRA");
constexpr qint64 kVermelho = 0x0000FF;   // vbRed

// The red, centred invitation to change the picture.
void criaConvite(forms::Ref<forms::Label> &rotulo, const QString &texto)
{
    rotulo.create(texto);
    rotulo->setForeColor(kVermelho);
    rotulo->setAlignment(Qt::AlignCenter);
}

} // namespace

// ---- the family ----------------------------------------------------------

void FrmEscolheFoto::criaBotoes(int topo)
{
    CMDialog.create();
    cmdSemFoto.create(QStringLiteral("Sem Foto"));
    cmdProcurar.create(QStringLiteral("Procurar Foto"));
    cmdSair.create(QStringLiteral("Salvar"));
    cmdSemFoto->Move(120, topo, 1800, 450);
    cmdProcurar->Move(2040, topo, 1800, 450);
    cmdSair->Move(3960, topo, 1800, 450);
    cmdSemFoto->onClick(this, &FrmEscolheFoto::cmdSemFoto_Click);
    cmdProcurar->onClick(this, &FrmEscolheFoto::cmdProcurar_Click);
    cmdSair->onClick(this, &FrmEscolheFoto::cmdSair_Click);
    if (!m_modelo.titulo.isEmpty())
        setCaption(m_modelo.titulo);
}

void FrmEscolheFoto::MostraFoto()
{
    const QString v = valor();
    // Empty text means the default picture, the removed mark becomes an empty path, and anything
    // else is taken as the path itself.
    QString caminho = v.isEmpty() ? vb::App::resolve(m_modelo.padrao) : v == kFotoExcluida ? QString() : v;
    // The removed picture and the cancelled browse name no file: they count
    // as found and are handled below.
    bool achou = caminho.isEmpty() || caminho == kSemEscolha || frmConfiguraINI::ArquivoExiste(caminho);
    // A missing file is replaced on the screen only: the value keeps its path, and closing hands
    // that path back.
    if (!achou) {
        caminho = vb::App::resolve(m_modelo.reserva);
        achou = frmConfiguraINI::ArquivoExiste(caminho);
    }
    if (!achou) {
        semArquivo();
        return;
    }
    // After a cancelled browse the picture already shown stays, although the value is now "*.*".
    if (caminho == kSemEscolha)
        return;
    try {
        exibe(caminho.isEmpty() ? forms::Picture() : forms::LoadPicture(os::hostPath(caminho)));
    } catch (const vb::Error &) {
        forms::MsgBox(QStringLiteral("Formato de foto inválido "), forms::vbInformation);
        // A file that cannot be loaded must not be handed back on closing; an empty value stands
        // for the default picture the next time.
        valor().clear();
    }
}

void FrmEscolheFoto::cmdProcurar_Click()
{
    frmConfiguraINI::preparaDialogoFoto(*CMDialog);
    CMDialog->ShowOpen();
    valor() = CMDialog->FileName();
    MostraFoto();
}

void FrmEscolheFoto::cmdSemFoto_Click()
{
    valor() = kFotoExcluida;
    MostraFoto();
}

void FrmEscolheFoto::Form_QueryUnload(int &, int)
{
    // The back office sets mantemCoringa and hands "*.*" back; for the other choosers a cancelled
    // browse ends as an empty value.
    if (!m_modelo.mantemCoringa && valor() == kSemEscolha)
        valor().clear();
    // m_destino is a QPointer and turns null when the configuration window is destroyed, so
    // closing after that writes nothing. The member pointer picks which of the window's fields
    // receives the value.
    if (m_destino && m_modelo.destino)
        (*m_destino).*m_modelo.destino = valor();
}

// ---- the entry screen ------------------------------------------------------

FrmEntrada::FrmEntrada()
    : FrmEscolheFoto({QStringLiteral("DOVUZI"), kLongoEntrada, kLogoEntrada, false,
                      &frmConfiguraINI::FotoEntradaPrincipal})
{
}

void FrmEntrada::createControls()
{
    setWidth(12300);
    setHeight(7200);
    imgEntrada.create();
    imgEntrada->setStretch(true);
    imgEntrada->Move(120, 600, 12060, 5130);
    lblCliente.create(QStringLiteral("Nome Cliente"));
    lblCliente->Move(120, 120, 6000, 375);
    criaConvite(lblLogo2, kTrocar);
    lblLogo2->Move(6240, 120, 5940, 375);
    cmdSair10.create(QStringLiteral("Sair"));
    cmdSair10->Move(10380, 5880, 1800, 450);
    cmdSair10->onClick([this] { cmdSair_Click(); });
    criaBotoes(5880);
}

void FrmEntrada::semArquivo()
{
    lblLogo2->setAlignment(Qt::AlignCenter);
    // With no picture to show, the client's name replaces the invitation and moves down over the
    // picture area.
    lblLogo2->setCaption(lblCliente->Caption());
    lblLogo2->Move(lblLogo2->Left(), 1260);
}

// ---- the sales screen ------------------------------------------------------

FrmQelVenda::FrmQelVenda()
    : FrmEscolheFoto({QString(), kLongoEntrada, kLogoEntrada, false, &frmConfiguraINI::FotoEntrada})
{
}

void FrmQelVenda::createControls()
{
    setWidth(6200);
    setHeight(4400);
    imgEntrada.create();
    imgEntrada->setStretch(true);
    imgEntrada->Move(120, 600, 5835, 2835);
    lblCliente.create(QStringLiteral("Nome Cliente"));
    lblCliente->Move(120, 120, 2900, 375);
    criaConvite(lblLogo2, kTrocar);
    lblLogo2->Move(3060, 120, 2900, 375);
    criaBotoes(3540);
}

void FrmQelVenda::semArquivo()
{
    lblLogo2->setAlignment(Qt::AlignCenter);
    lblLogo2->setCaption(lblCliente->Caption());
    lblLogo2->Move(lblLogo2->Left(), 1260);
}

// ---- the receive screen ----------------------------------------------------

FrmQelTerminal::FrmQelTerminal()
    : FrmEscolheFoto({QStringLiteral("DOVUZI"), kLongoEntrada, kLogoEntrada, false, &frmConfiguraINI::FotoCaixa})
{
}

void FrmQelTerminal::createControls()
{
    setWidth(15600);
    setHeight(10400);
    imgVenda.create();
    imgVenda->setStretch(true);
    imgVenda->Move(120, 120, 15360, 9225);
    criaConvite(lblLogo2, QString());
    lblLogo2->Move(120, 9420, 2000, 375);
    criaBotoes(9420);
    // criaBotoes has put the buttons at the left, where lblLogo2 lies, so these moves to the right
    // must come after it.
    cmdSemFoto->Move(9600, 9420, 1800, 450);
    cmdProcurar->Move(11520, 9420, 1800, 450);
    cmdSair->Move(13440, 9420, 1800, 450);
}

// ---- the back office -------------------------------------------------------

FrmMDI::FrmMDI()
    : FrmEscolheFoto({QStringLiteral("Tela Principal do RAZAZI"), kLogoFrenteQel, kLogoFrenteQel, true,
                      &frmConfiguraINI::FotoRAZAZI})
{
}

void FrmMDI::createControls()
{
    setWidth(9600);
    setHeight(7200);
    m_fundo = forms::Picture();
    criaConvite(lblLogo2, kTrocar);
    lblLogo2->Move(120, 120, 9240, 375);
    criaBotoes(6120);
}

void FrmMDI::exibe(const forms::Picture &figura)
{
    // The picture is kept at its original size, because each resize scales it again; scaling the
    // last scaled copy would lose detail every time.
    m_fundo = figura;
    Form_Resize();
}

void FrmMDI::Form_Resize()
{
    // Without a picture the window must drop the brush set earlier, or a removed picture would
    // stay in the background.
    if (m_fundo.isNull()) {
        setAutoFillBackground(false);
        setPalette(QPalette());
        return;
    }
    QPalette paleta = palette();
    // Stretched to the window's exact size; the proportions of the picture are not kept.
    paleta.setBrush(QPalette::Window, QBrush(m_fundo.pixmap().scaled(size())));
    setAutoFillBackground(true);
    setPalette(paleta);
}

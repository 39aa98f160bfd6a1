// The screen-picture choosers: opened from the window's buttons, browsed,
// cleared and closed, with the path handed back to the window's labels.
#include "Ambiente.h"
#include "config/FrmFotos.h"

#include <QImage>

using namespace platform;

namespace {

// This text takes the place of a path: it is stored in the chooser's property and shown in the
// window's label, so it must match to the letter.
const QString kExcluida = QString::fromUtf8("Foto Excluída");
const QString kLogitipo = QString::fromUtf8("Arquivo de Logitipo não encontrado");

// The tests work on two windows at once: the configuration window, whose buttons open a chooser,
// and the chooser itself, reached as its default instance. A path goes from label to chooser on
// the click and comes back once the chooser is closed and the window is raised.
class Fotos : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1"});
    }
    QString texto(const QString &nome, const QByteArray &conteudo) const
    {
        QFile f(em(nome));
        // EXPECT and not ASSERT, since an ASSERT can only be used in a function that returns void.
        // Opening does not create folders either, so the folder in nome must be there already.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return em(nome);
    }
    // The window comes back to the front: its labels follow the properties.
    static void volta(frmConfiguraINI &janela) { janela.raiseActivate(); }
};

TEST_F(Fotos, CancellingTheBrowseEmptiesTheLabelExceptInTheBackOffice)
{
    auto janela = abre();
    struct Caso {
        QAbstractButton *botao;
        FrmEscolheFoto *escolha;
        forms::Label *rotulo;
        QString esperado;
    };
    // The choosers share the base FrmEscolheFoto, so one loop can drive them all. After a cancel
    // three labels end up empty, while the back office one holds the pattern *.* as if it were a
    // path.
    const Caso casos[] = {
        {janela->cmdFotoentrada, &forms::Default<FrmEntrada>(), janela->lblLogoPrincipal, ""},
        {janela->cmdTelaVendas, &forms::Default<FrmQelVenda>(), janela->lblLogoEntrada, ""},
        {janela->cmdFotoCaixa, &forms::Default<FrmQelTerminal>(), janela->lblLogoCaixa, ""},
        {janela->cmdFotoRAZAZI, &forms::Default<FrmMDI>(), janela->lblLogoRAZAzi, "*.*"},
    };
    for (const Caso &c : casos) {
        c.botao->click();
        ASSERT_TRUE(c.escolha->isLoaded());
        boxes.cancelDialog();
        c.escolha->cmdProcurar->click();
        c.escolha->cmdSair->click();
        // Closing unloads the chooser but the pointer stays usable, which lets the state be asked
        // for afterwards.
        EXPECT_FALSE(c.escolha->isLoaded());
        // The label is compared only after this call, because closing the chooser is not what
        // refreshes it.
        volta(*janela);
        EXPECT_EQ(c.rotulo->Caption(), c.esperado);
    }
    EXPECT_EQ(janela->FotoRAZAZI, "*.*");
}

TEST_F(Fotos, NoPictureThenTheSameButtonAgainWarnsFirst)
{
    auto janela = abre();
    janela->cmdTelaVendas->click();
    auto &venda = forms::Default<FrmQelVenda>();
    venda.cmdSemFoto->click();
    EXPECT_TRUE(venda.imgEntrada->Picture().isNull());
    venda.cmdSair->click();
    volta(*janela);
    EXPECT_EQ(janela->lblLogoEntrada->Caption(), kExcluida);
    EXPECT_EQ(janela->FotoEntrada, kExcluida);

    // The label now holds the words for a deleted picture, which name no file, so the next click
    // warns. The chooser opens all the same and keeps those words as its value.
    boxes.answer(forms::vbOK, kLogitipo);
    janela->cmdTelaVendas->click();
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
    EXPECT_TRUE(venda.isLoaded());
    EXPECT_EQ(venda.FotoEntrada, kExcluida);
    EXPECT_TRUE(venda.imgEntrada->Picture().isNull());
}

TEST_F(Fotos, AMissingChosenFileShowsTheFallbackButKeepsTheTypedPath)
{
    // Only the fallback exists here; the path answered below is never created.
    figura("Figura/LogoEntrada.jpg");
    auto janela = abre();
    janela->cmdFotoentrada->click();
    auto &entrada = forms::Default<FrmEntrada>();
    const QString digitado = em("Fotos/nao_existe.jpg");
    boxes.answerFile(digitado);
    entrada.cmdProcurar->click();
    EXPECT_FALSE(entrada.imgEntrada->Picture().isNull());
    // Picture and property part ways: the screen shows the fallback while the property, and later
    // the label, keep the path that was chosen.
    EXPECT_EQ(entrada.FotoEntradaPrincipal, digitado);
    entrada.Unload(); // the close box does the same
    volta(*janela);
    EXPECT_EQ(janela->lblLogoPrincipal->Caption(), digitado);
}

TEST_F(Fotos, WithoutAnyPictureTheEntryScreenShowsTheCustomerName)
{
    auto janela = abre();
    janela->cmdFotoentrada->click();
    auto &entrada = forms::Default<FrmEntrada>();
    EXPECT_EQ(entrada.Caption(), "DOVUZI");
    EXPECT_EQ(entrada.lblLogo2->Caption(), "Nome Cliente");
    EXPECT_EQ(entrada.lblLogo2->Top(), 1260);
    EXPECT_TRUE(entrada.imgEntrada->Picture().isNull());
}

TEST_F(Fotos, TheDefaultPictureAndTheBackOfficeBackground)
{
    // The default picture is LongoEntrada.jpg, a different name from the fallback LogoEntrada.jpg
    // used in the test above. Both files must exist before the buttons are pressed.
    figura("Figura/LongoEntrada.jpg");
    figura("Figura/LogoFrenteQel.jpg");
    auto janela = abre();
    janela->cmdFotoentrada->click();
    auto &entrada = forms::Default<FrmEntrada>();
    EXPECT_FALSE(entrada.imgEntrada->Picture().isNull());
    EXPECT_EQ(entrada.lblLogo2->Caption(), "TROCAR A FOTO POR OUTRA");

    janela->cmdFotoRAZAZI->click();
    auto &mdi = forms::Default<FrmMDI>();
    EXPECT_EQ(mdi.Caption(), "Tela Principal do RAZAZI");
    // The back office chooser carries its picture on the form itself, not in an image control as
    // the others do.
    EXPECT_FALSE(mdi.Picture().isNull());
    mdi.cmdSemFoto->click();
    EXPECT_TRUE(mdi.Picture().isNull());
}

TEST_F(Fotos, AChosenPictureGoesBackToTheWindow)
{
    // Besides giving the path, this leaves the Fotos folder in place for the text file written
    // further down.
    const QString foto = figura("Fotos/caixa.png");
    auto janela = abre();
    janela->cmdFotoCaixa->click();
    auto &caixa = forms::Default<FrmQelTerminal>();
    boxes.answerFile(foto);
    caixa.cmdProcurar->click();
    EXPECT_FALSE(caixa.imgVenda->Picture().isNull());
    const auto &pedido = boxes.boxes().back().dialog;
    EXPECT_EQ(pedido.initDir, "C:\\");
    EXPECT_EQ(pedido.title, QString::fromUtf8("Selecione o diretório de origem do arquivo"));
    caixa.cmdSair->click();
    volta(*janela);
    EXPECT_EQ(janela->lblLogoCaixa->Caption(), foto);

    // A file that holds no picture.
    const QString falso = texto("Fotos/falso.jpg", "not a picture");
    // The same instance is opened again after its unload, so the reference caixa still holds.
    janela->cmdFotoCaixa->click();
    boxes.answerFile(falso);
    // One click uses both answers: the file first, then the message, whose text ends in a blank.
    boxes.answer(forms::vbOK, QStringLiteral("Formato de foto inválido "));
    caixa.cmdProcurar->click();
    EXPECT_EQ(caixa.FotoEntradaPrincipal, "");
    // The refused file empties the path but a picture stays on show. The empty path is what
    // reaches the label, so the earlier choice is lost there.
    EXPECT_FALSE(caixa.imgVenda->Picture().isNull());
    caixa.cmdSair->click();
    volta(*janela);
    EXPECT_EQ(janela->lblLogoCaixa->Caption(), "");
}

TEST_F(Fotos, AButtonPressedWhileItsChooserIsOpenOnlySetsTheValue)
{
    const QString foto = figura("Fotos/entrada.png");
    auto janela = abre();
    // Set by hand, so that the chooser has a path to receive without any browsing.
    janela->lblLogoPrincipal->setCaption(foto);
    janela->cmdFotoentrada->click();
    auto &entrada = forms::Default<FrmEntrada>();
    entrada.cmdSemFoto->click();
    EXPECT_TRUE(entrada.imgEntrada->Picture().isNull());
    janela->cmdFotoentrada->click();
    // The second click copies the label's path into the property again, yet the picture removed a
    // moment ago is not loaded back, because the chooser was already open.
    EXPECT_EQ(entrada.FotoEntradaPrincipal, foto);
    EXPECT_TRUE(entrada.imgEntrada->Picture().isNull());
}

} // namespace

/*
 * Builds a borderless picture window of fixed size, sets the product's and maker's lines over it,
 * and closes it on a click. createControls places everything in twips: arte paints the background
 * once as a pixmap, and rotulo positions and styles all the labels but Label8. Form_Load then
 * centres the window, and both click handlers end in Unload. The texts are fixed here, so a new
 * version number means editing its caption.
 */
#include "main/admin/FrmSobre.h"

#include "common/LmMisc.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr qint64 kFundo = 0xFFFFC0;   // &H00FFFFC0&
// The tag text set in createControls repeats these two sizes, so they change together.
constexpr int kLargura = 11310;       // twips
constexpr int kAltura = 6540;

// The splash artwork: a sky-to-sea gradient with a sun over the horizon.
forms::Picture arte()
{
    // The pixmap is sized in pixels while the form works in twips: at 15 twips to the pixel it is
    // 754 by 436.
    QPixmap imagem(kLargura / forms::TwipsPerPixel, kAltura / forms::TwipsPerPixel);
    QPainter p(&imagem);
    QLinearGradient ceu(0, 0, 0, imagem.height());
    ceu.setColorAt(0, QColor(255, 255, 192));
    ceu.setColorAt(0.6, QColor(128, 192, 255));
    ceu.setColorAt(1, QColor(0, 64, 128));
    p.fillRect(imagem.rect(), ceu);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 64));
    // The centre's height, 3/5, is the same 0.6 at which the gradient turns to its darker part, so
    // the sun sits on the horizon.
    p.drawEllipse(QPoint(imagem.width() * 3 / 4, imagem.height() * 3 / 5), 60, 60);
    // The painter has to let go of the pixmap before it is handed on as a picture.
    p.end();
    return forms::Picture(imagem);
}

void rotulo(forms::Label *l, int esquerda, int topo, int largura, int altura, const char *fonte, double tamanho,
            bool negrito, qint64 cor, qint64 fundo = kFundo)
{
    l->Move(esquerda, topo, largura, altura);
    l->setFontName(QString::fromLatin1(fonte));
    l->setFontSize(tamanho);
    l->setFontBold(negrito);
    l->setForeColor(cor);
    // A negative fundo leaves the label's background as it was.
    if (fundo >= 0)
        l->setBackColor(fundo);
}

} // namespace

FrmSobre::FrmSobre(QWidget *parent) : Form(parent)
{
    setShowInTaskbar(false);
    setUnowned(true);
}

void FrmSobre::createControls()
{
    setCaption(QString());
    setTag(QStringLiteral("W11310H6540"));
    // A borderless top-level window of the plain kind: a tool window or a
    // dialog would be kept over every window of the program.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    Frame1.create();
    Frame1->Move(0, 0, kLargura, kAltura);
    // The picture is created before the labels because Qt stacks later siblings on top; created
    // last, it would cover them.
    Image1.create();
    Image1->setStretch(true);
    Image1->setPicture(arte());
    Image1->Move(0, 0, kLargura, kAltura);
    Label5.create(QStringLiteral("QEL"));
    rotulo(Label5, 480, 360, 1500, 600, "Tahoma", 24, true, 0x800000);
    Label6.create(QStringLiteral("Tessa"));
    // This label ends at 2040 + 1000 = 3040 twips, where Label7 begins, so the two captions read
    // as one word.
    rotulo(Label6, 2040, 420, 1000, 480, "Monotype Corsiva", 15.75, true, 0x000000);
    Label7.create(QStringLiteral("lino"));
    rotulo(Label7, 3040, 420, 800, 480, "Monotype Corsiva", 15.75, true, 0x000000);
    lblVersion.create(QStringLiteral("Versão 1.9"));
    rotulo(lblVersion, 8400, 420, 2400, 360, "MS Sans Serif", 12, true, 0x000000);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVersion->adjustSize();
    Label8.create(QStringLiteral("Exe: 1"));
    Label8->Move(8400, 840, 1200, 240);
    // Lets the artwork show through, where rotulo would have painted the kFundo background.
    Label8->setAttribute(Qt::WA_TranslucentBackground);
    Label3.create(QStringLiteral("Ventobranco"));
    rotulo(Label3, 480, 1560, 7200, 900, "Arial", 35.25, true, 0xC00000);
    lblCompanyProduct.create(QStringLiteral("Ventobranco Sistemas para Comércio Ltda."));
    rotulo(lblCompanyProduct, 480, 2640, 7800, 420, "MS Sans Serif", 13.5, true, 0xC00000);
    lblSite.create(QStringLiteral("www.ventobranco.com.br"));
    rotulo(lblSite, 480, 3600, 5000, 300, "MS Sans Serif", 9.75, false, 0x000000);
    lblEmail.create(QStringLiteral("suporte@ventobranco.com.br  -  vendas@ventobranco.com.br"));
    rotulo(lblEmail, 480, 3960, 7000, 300, "MS Sans Serif", 9.75, false, 0x000000);
    lblTelefone.create(QStringLiteral("Fone: (19) 3555-0142"));
    rotulo(lblTelefone, 480, 4320, 4000, 300, "MS Sans Serif", 9.75, false, 0x000000);
    lblContato.create(QStringLiteral("Contato: Heloísa Brandimarte"));
    rotulo(lblContato, 480, 4680, 5000, 300, "MS Sans Serif", 9.75, false, 0x000000);
    lblDireitos.create(QStringLiteral("Todos os direitos reservados. Cópia proibida sem autorização do fabricante."));
    rotulo(lblDireitos, 480, 5760, 9600, 240, "MS Sans Serif", 8.25, false, 0x000000);
    Image1->onClick(this, &FrmSobre::Image1_Click);
    lblCompanyProduct->onClick(this, &FrmSobre::lblCompanyProduct_Click);
}

void FrmSobre::Form_Load() { LmMisc::CentraForm(this); }

void FrmSobre::Image1_Click() { Unload(); }

void FrmSobre::lblCompanyProduct_Click() { Unload(); }

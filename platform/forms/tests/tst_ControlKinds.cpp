// Toolbar, status and progress bars, pictures and shapes, drive and folder
// lists, and the Default and Cancel buttons.
#include "TestForm.h"

#include "platform/forms/testing/FakeVolumes.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QTemporaryDir>
#include <QToolButton>

using namespace formtest;
namespace vb = platform::vb;

namespace {

class ControlKinds : public FormsTest {
};

TEST_F(ControlKinds, ToolbarButtonClickGivesIndexAndKey)
{
    TestForm form;
    Toolbar *tb = nullptr;
    form.design = [&](TestForm &f) {
        tb = f.add(new Toolbar(&f, "Toolbar1"));
        tb->addButton("Novo", "Novo");
        tb->addButton("", "", tbrSeparator);
        tb->addButton("Sair", "Sair")->setToolTipText("Sair do sistema");
        tb->onButtonClick([&f](ToolbarButton &Button) {
            f.log << QString("ButtonClick %1 %2").arg(Button.Index()).arg(Button.Key());
        });
    };
    showActive(form);
    ASSERT_EQ(tb->ButtonCount(), 3);
    // Keys are found whatever their case, and positions count from 1 with the separator included,
    // so the second real button is number 3.
    EXPECT_EQ(tb->Buttons("sair")->Index(), 3);
    EXPECT_EQ(tb->Buttons(3)->ToolTipText(), "Sair do sistema");
    click(tb->widgetForAction(tb->Buttons(3)));
    click(tb->widgetForAction(tb->Buttons(1)));
    // The first two entries are the form's own Load and Activate; the clicks come after them.
    EXPECT_EQ(form.log.mid(2), (QStringList{"ButtonClick 3 Sair", "ButtonClick 1 Novo"}));

    tb->Buttons(1)->setVisible(false);
    // Runs what hiding the button may have posted, so that the widget is looked at in its final
    // state.
    processPosted();
    EXPECT_FALSE(tb->Buttons(1)->Visible());
    EXPECT_FALSE(tb->widgetForAction(tb->Buttons(1))->isVisible());
    // With three buttons, 4 is the first position past the end.
    EXPECT_EQ(errorOf([&] { tb->Buttons(4); }), 35600);
}

TEST_F(ControlKinds, StatusPanelsAndProgressValue)
{
    TestForm form;
    StatusBar *sb = nullptr;
    ProgressBar *pb = nullptr;
    form.design = [&](TestForm &f) {
        sb = f.add(new StatusBar(&f, "sbStatus"));
        sb->addPanel("Usuário", 1500);
        sb->addPanel();
        pb = f.add(new ProgressBar(&f, "pbProgresso"));
    };
    form.Load();
    sb->Panels(2)->setText("Caixa 01");
    EXPECT_EQ(sb->Panels(1)->Text(), "Usuário");
    EXPECT_EQ(sb->Panels(2)->Text(), "Caixa 01");
    pb->setMin(1);
    pb->setMax(40);
    pb->setValue(40);
    EXPECT_EQ(pb->Value(), 40);
    // The maximum itself is allowed, one more is an error, and the refused value leaves the old
    // one in place.
    EXPECT_THROW(pb->setValue(41), vb::Error);
    EXPECT_EQ(pb->Value(), 40);
}

// The updater's busy indicator: five shapes, one shown at a time, moving.
TEST_F(ControlKinds, BusyIndicatorShapesMoveTheirVisibleFlag)
{
    TestForm form;
    ControlArray<Shape> shpAndamento{&form, "shpAndamento"};
    form.design = [&](TestForm &f) {
        for (int i = 0; i < 5; ++i) {
            auto *s = f.add(shpAndamento.create(i, vbShapeCircle));
            s->setFixedSize(20, 20);
            s->setFillStyle(vbFSSolid);
            s->setFillColor(0x00C000); // green
            s->setVisible(i == 0);
        }
    };
    showActive(form);
    // Seven steps over five shapes make the index wrap: steps 5, 6 and 7 show shapes 0, 1 and 2.
    // The last step leaves shape 2 visible, the one grabbed below.
    for (int passo = 1; passo <= 7; ++passo) {
        for (int i = 0; i <= shpAndamento.UBound(); ++i)
            shpAndamento[i]->setControlVisible(i == passo % 5);
        // A loop of its own, so the flags are read only after all five are set and a change to one
        // shape that disturbed another would show.
        for (int i = 0; i <= shpAndamento.UBound(); ++i)
            EXPECT_EQ(shpAndamento[i]->Visible(), i == passo % 5) << passo << " " << i;
    }
    const QImage drawn = shpAndamento[2]->grab().toImage();
    // The point is the centre of the 20 by 20 shape, inside the circle and away from its border,
    // so it has the fill colour.
    EXPECT_EQ(drawn.pixelColor(10, 10), QColor(0, 0xC0, 0));
    EXPECT_EQ(shpAndamento[2]->ShapeKind(), vbShapeCircle);
}

TEST_F(ControlKinds, ImageLoadsStretchesAndClearsItsPicture)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("logo.png");
    // The pixels are left unset; the test reads back only the size.
    QImage(30, 10, QImage::Format_RGB32).save(file);
    TestForm form;
    Image *img = nullptr;
    form.design = [&](TestForm &f) { img = f.add(new Image(&f, "imgLogo")); };
    form.Load();
    img->setPicture(LoadPicture(file));
    img->setStretch(true);
    // Stretching concerns the drawing only: the picture held keeps its own 30 by 10.
    EXPECT_EQ(img->Picture().pixmap().size(), QSize(30, 10));
    EXPECT_TRUE(img->Stretch());
    // LoadPicture without a file gives the empty picture, and setting that clears the control.
    img->setPicture(LoadPicture());
    EXPECT_TRUE(img->Picture().isNull());
    EXPECT_TRUE(img->pixmap().isNull());
    EXPECT_EQ(errorOf([&] { LoadPicture(dir.filePath("falta.bmp")); }), 53);
}

TEST_F(ControlKinds, DriveAndFolderListsRaiseChange)
{
    QTemporaryDir dir;
    // Makes b and, inside it, interna. Only b may be listed, since the list shows the direct
    // subfolders: hence a count of 2 with A.
    QDir(dir.path()).mkpath("b/interna");
    QDir(dir.path()).mkpath("A");
    QTemporaryDir tabela;
    platform::forms::testing::FakeVolumes volumes(tabela.path());
    volumes.write({{"/"}});
    TestForm form;
    DriveListBox *drv = nullptr;
    DirListBox *dirs = nullptr;
    form.design = [&](TestForm &f) {
        drv = f.add(new DriveListBox(&f, "drvUnidade"));
        dirs = f.add(new DirListBox(&f, "dirPasta"));
        f.watch(drv);
        f.watch(dirs);
    };
    form.Load();
    ASSERT_GE(drv->ListCount(), 1);
    // A folder is accepted as well as a drive: it stands for the volume it lies on. With "/" the
    // only volume, the drive stays as it was and no Change is logged.
    drv->setDrive(dir.path());
    EXPECT_EQ(drv->Drive(), QDir::rootPath());
    dirs->setPath(dir.path());
    dirs->setPath(dir.path());
    EXPECT_EQ(dirs->ListCount(), 2);
    // Position 0 is A although b was made first: the list is sorted, not in order of creation.
    EXPECT_EQ(dirs->List(1), dir.filePath("b"));
    dirs->setPath(dirs->List(1));
    EXPECT_EQ(dirs->Path(), dir.filePath("b"));
    // Two Changes for three setPath calls, as setting the same folder again raises none.
    EXPECT_EQ(form.log, (QStringList{"Load", "Change dirPasta", "Change dirPasta"}));
    EXPECT_THROW(dirs->setPath(dir.filePath("nada")), vb::Error);
}

TEST_F(ControlKinds, TheDrivesAreTheWritableVolumesRemovableFirst)
{
    using platform::forms::testing::FakeVolume;
    QTemporaryDir dir;
    const auto pasta = [&](const QString &nome) {
        QDir().mkpath(dir.filePath(nome));
        return dir.filePath(nome);
    };
    // The folders are really made, so each volume has an existing mount point. One name has a
    // space, which must come through the table unharmed; outro enters the table only later, as the
    // second stick.
    const QString pen = pasta("media/PEN DRIVE"), cartao = pasta("media/CARTAO"), dados = pasta("dados"),
                  cd = pasta("cdrom"), protegido = pasta("protegido"), memoria = pasta("memoria"),
                  nucleo = pasta("proc"), outro = pasta("media/OUTRO");
    // A mount point that is a file and not a folder, which must not be offered as a drive.
    QFile arquivo(dir.filePath("hosts"));
    arquivo.open(QIODevice::WriteOnly);
    platform::forms::testing::FakeVolumes volumes(dir.filePath("mounts"));
    // The root is read-only here: listed all the same, as the current folder's volume.
    volumes.write({
        {"/", "ext4", "ro,relatime"},
        {nucleo, "proc", "rw", FakeVolume::NoDevice},
        {dados},
        {cd, "iso9660", "ro", FakeVolume::Removable},
        {pen, "vfat", "rw,nosuid", FakeVolume::OnUsb},
        {protegido, "ext4", "rw", FakeVolume::Fixed, "ro,errors=remount-ro"},
        {memoria, "tmpfs", "rw", FakeVolume::NoDevice},
        {dir.filePath("hosts"), "ext4", "rw"},
        {cartao, "exfat", "rw", FakeVolume::Removable},
    });
    // Removable volumes come first, each group in table order. Left out are the two without a
    // device, the read-only cd, the file hosts, and protegido, whose mount options say rw but
    // whose last field says ro.
    EXPECT_EQ(writableVolumes(), (QStringList{pen, cartao, "/", dados}));

    TestForm form;
    DriveListBox *drv = nullptr;
    form.design = [&](TestForm &f) {
        drv = f.add(new DriveListBox(&f, "drvUnidade"));
        f.watch(drv);
    };
    form.Load();
    // It starts at the current folder's drive.
    EXPECT_EQ(drv->Drive(), "/");
    ASSERT_EQ(drv->ListCount(), 4);
    EXPECT_EQ(drv->List(0), pen);
    // The folder copias was never made: the drive is found from the path alone.
    drv->setDrive(pen + "/copias");
    EXPECT_EQ(drv->Drive(), pen);
    drv->setDrive(dados);
    EXPECT_EQ(drv->Drive(), dados);
    drv->setDrive(dir.filePath("dados2"));   // a sibling whose name begins alike lies on the root
    EXPECT_EQ(drv->Drive(), "/");
    drv->setDrive(pen);

    // A stick taken out and another put in: the chosen drive is gone, the
    // list falls back to the current folder's drive.
    volumes.write({{"/", "ext4", "ro"}, {dados}, {outro, "vfat", "rw", FakeVolume::OnUsb}});
    // The chosen stick is no longer in the table, so this refresh changes the drive and raises a
    // Change.
    drv->Refresh();
    EXPECT_EQ(drv->Drive(), "/");
    EXPECT_EQ((QStringList{drv->List(0), drv->List(1), drv->List(2)}), (QStringList{outro, "/", dados}));
    // A refresh that keeps the chosen drive changes nothing.
    drv->setDrive(dados);
    drv->Refresh();
    EXPECT_EQ(drv->Drive(), dados);
    // Six Changes: to the stick, to dados, to the root, to the stick again, back to the root when
    // it was taken out, and to dados. Neither loading the form nor the last refresh adds one.
    EXPECT_EQ(form.log, (QStringList{"Load", "Change drvUnidade", "Change drvUnidade", "Change drvUnidade",
                                     "Change drvUnidade", "Change drvUnidade", "Change drvUnidade"}));
    EXPECT_THROW(drv->setDrive(""), vb::Error);
}

// One row of the test below: the name of the control that has the focus, the key pressed, and the
// name of the button whose Click must follow.
struct DefaultCancelCase {
    const char *focus;
    Qt::Key key;
    const char *clicked;
};

TEST_F(ControlKinds, EnterClicksTheDefaultButtonEscTheCancelButton)
{
    const DefaultCancelCase cases[] = {
        {"txtValor", Qt::Key_Return, "cmdOK"},
        {"txtValor", Qt::Key_Escape, "cmdCancelar"},
        {"cmdCancelar", Qt::Key_Return, "cmdCancelar"}, // a focused button takes its Enter
        {"cmdOutro", Qt::Key_Escape, "cmdCancelar"},
    };
    // A new form for each row, so the focus, the default button and the log of one row do not
    // reach the next.
    for (const auto &c : cases) {
        TestForm form;
        form.design = [](TestForm &f) {
            f.watch(f.add(new TextBox(&f, "txtValor")));
            auto *ok = f.add(new CommandButton(&f, "cmdOK", "OK"));
            auto *cancelar = f.add(new CommandButton(&f, "cmdCancelar", "Cancelar"));
            f.add(new CommandButton(&f, "cmdOutro", "Outro"))->setDefault(true);
            ok->setDefault(true); // takes it from cmdOutro
            cancelar->setCancel(true);
            // cmdOutro is not watched: were it clicked in place of the expected button, the log
            // would have no Click and the comparison would fail.
            f.watch(ok);
            f.watch(cancelar);
        };
        showActive(form);
        for (Control *ctl : form.Controls())
            if (ctl->Name() == c.focus)
                ctl->SetFocus();
        // Drops what opening and focusing logged, so that only the key's effects are left to
        // compare.
        form.log.clear();
        press(c.key);
        processPosted();
        EXPECT_EQ(form.log.filter("Click"), QStringList{QString("Click ") + c.clicked}) << c.focus << " " << c.key;
        // A key that clicks a button is used up by it: neither the Enter nor the Esc may also
        // arrive at the form's KeyPress.
        EXPECT_TRUE(form.log.filter("KeyPress").isEmpty()) << c.focus;
        // Esc only clicks the Cancel button; it must not close the form by itself.
        EXPECT_TRUE(form.isVisible());
    }
}

TEST_F(ControlKinds, WithoutADefaultButtonEnterReachesTheKeyPress)
{
    TestForm form;
    form.design = [](TestForm &f) {
        f.add(new TextBox(&f, "txtValor"))->onKeyPress([&f](int &KeyAscii) {
            f.log << QString("KeyPress %1").arg(KeyAscii);
        });
        auto *b = f.add(new CommandButton(&f, "cmdOK", "OK"));
        b->setDefault(true);
        // A disabled button does not act as the default, although its Default is set, so the Enter
        // is left for the text box.
        b->setControlEnabled(false);
    };
    showActive(form);
    // Controls come in the order they were made, so the first is txtValor.
    form.Controls().front()->SetFocus();
    press(Qt::Key_Return);
    // The filter would match the form's own "Form KeyPress" entry too, so the single entry also
    // shows that the key, 13 for Enter, was logged by the text box alone.
    EXPECT_EQ(form.log.filter("KeyPress"), QStringList{"KeyPress 13"});
}

} // namespace

#include "platform/Aliases.h"
#include "platform/forms/testing/ErrorOf.h"
#include "platform/devices/Certificates.h"
#include "platform/devices/Components.h"
#include "platform/devices/ProfileFile.h"
#include "platform/devices/Scale.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/devices/WebBrowser.h"
#include "platform/devices/testing/CertificateFiles.h"
#include "platform/vb/App.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

using platform::forms::errorOf;

TEST(ProfileFile, WritesOnlyItsKeyAndCreatesWhatIsMissing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("x.ini");
    vb::writeLines(file, {"; topo", "[nfce]", "uf = SP", "Outra=1", "", "[DANFCE]", "Token=A"});
    // Section and key are found without regard to case. The key's line is rewritten in the
    // caller's spelling, so "uf = SP" becomes "UF=RJ", while the header stays [nfce].
    EXPECT_TRUE(devices::writeProfileString(file, "NFCE", "UF", "RJ"));
    // A key that is missing goes after the last filled line of its section, before the blank line,
    // and an empty value is still written as "CNPJ=".
    EXPECT_TRUE(devices::writeProfileString(file, "NFCE", "CNPJ", ""));
    // A section that is missing is added at the end of the file.
    EXPECT_TRUE(devices::writeProfileString(file, "EMAIL", "Porta", "25"));
    EXPECT_EQ(vb::readLines(file), (QStringList{"; topo", "[nfce]", "UF=RJ", "Outra=1", "CNPJ=", "", "[DANFCE]",
                                                "Token=A", "[EMAIL]", "Porta=25"}));
    EXPECT_EQ(devices::readProfileString(file, "Nfce", "uf"), "RJ");
    // The last argument is the value handed back when the key is absent.
    EXPECT_EQ(devices::readProfileString(file, "DANFCE", "Falta", "d"), "d");
    // A missing file is created, as the next case shows, but a missing folder is not: the write
    // returns false.
    EXPECT_FALSE(devices::writeProfileString(dir.filePath("nada/x.ini"), "A", "B", "C"));
    const QString novo = dir.filePath("novo.ini");
    EXPECT_TRUE(devices::writeProfileString(novo, "A", "B", "Ç"));
    EXPECT_EQ(vb::readLines(novo), (QStringList{"[A]", "B=Ç"}));
}

TEST(PortFile, NamesPortsAsTheMapSaysOrByTheirNumber)
{
    // The map's entry takes the place of the path that COM2 would get from its number.
    vb::ComputerMap::set("devices", "COM2", "/tmp/com2");
    EXPECT_EQ(devices::PortFile::devicePath("COM2:"), "/tmp/com2");
    // Port names count from 1 and the device files from 0, so com4 is ttyS3 and LPT1 is lp0.
    EXPECT_EQ(devices::PortFile::devicePath("com4:"), "/dev/ttyS3");
    EXPECT_EQ(devices::PortFile::devicePath("LPT1:"), "/dev/lp0");
    // A name that is neither mapped nor a known kind of port gives an empty path.
    EXPECT_EQ(devices::PortFile::devicePath("XYZ:"), "");
    vb::ComputerMap::reload();
}

TEST(PortFile, RealPortsWriteToTheMappedFile)
{
    devices::useRealDevices();
    QTemporaryDir dir;
    // Mapping the port to an ordinary file lets the real writing code run with no printer
    // attached.
    vb::ComputerMap::set("devices", "LPT3", dir.filePath("lpt3"));
    {
        // The inner block ends the port's life before the file is read back, so the bytes are
        // compared after its destructor has run.
        devices::PortFile porta("LPT3:");
        porta.write("\x1b\x6d\r\n");
    }
    QFile f(dir.filePath("lpt3"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\x1b\x6d\r\n"));
    vb::ComputerMap::set("devices", "LPT4", dir.filePath("falta/lpt4"));
    // LPT4 has a path, but its folder does not exist, so opening fails with 75. ABC leads to no
    // path at all, which is 52.
    EXPECT_EQ(errorOf([] { devices::PortFile("LPT4:"); }), 75);
    EXPECT_EQ(errorOf([] { devices::PortFile("ABC:"); }), 52);
    vb::ComputerMap::reload();
}

TEST(ScaleLibrary, IsMissingOnThisComputer)
{
    devices::useRealDevices();
    QByteArray peso(5, ' ');
    // Error 53 is Visual Basic's "File not found". The test counts on the library not being
    // installed where it runs.
    EXPECT_EQ(errorOf([] { devices::p05().AbrePorta(1, 2, 1, 0); }), 53);
    EXPECT_EQ(errorOf([&] { devices::p05().PegaPeso(0, peso, "C:\\"); }), 53);
}

TEST(WebBrowser, HandsOutTheValueOfAnElementOfTheDocument)
{
    devices::WebBrowser web;
    EXPECT_EQ(errorOf([&] { web.elementValue("1"); }), 91);
    QString completo;
    web.onDocumentComplete([&](const QString &url) { completo = url; });
    // Calling deliver() directly takes the same path as a network reply, with no event loop
    // needed. The first input checks that the value comes from the tag with the id and not from
    // the first value in the page.
    web.deliver("https://x/", "<form><input name='a' value='no'><input type=text id='1' value='ABC DEF'></form>");
    EXPECT_EQ(completo, "https://x/");
    EXPECT_EQ(web.LocationURL(), "https://x/");
    EXPECT_EQ(web.elementValue("1"), "ABC DEF");
    // An id has to match whole: the page has 1, which is not enough for 10.
    EXPECT_EQ(errorOf([&] { web.elementValue("10"); }), 91);
    // The new page replaces the old one. Its tag is found but has no value attribute, hence 438
    // and not 91.
    web.deliver("https://x/", "<p id=\"1\">texto</p>");
    EXPECT_EQ(errorOf([&] { web.elementValue("1"); }), 438);
}

TEST(Components, TheNfceStandInReadsBackWhatTheSettingsFileHolds)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("nfceConfig.ini");
    vb::writeLines(file, {"[NFCE]", "UF=SP", "Ambiente=2", "VersaoManual=5.0b", "NomeCertificado=LOJA", "[DANFCE]",
                          "TokenNFCe=T", "IdTokenNFCe=000002"});
    auto &sim = devices::useSimulatedComponents();
    auto nfce = devices::createNfceComponent();
    nfce->setSettingsFile(file);
    EXPECT_EQ(nfce->UF(), "SP");
    EXPECT_EQ(nfce->Ambiente(), 2);
    // The manual's version is translated, not parsed: the text 5.0b in the file reads back as 2.
    EXPECT_EQ(nfce->VersaoManual(), 2);
    EXPECT_EQ(nfce->NomeCertificado(), "LOJA");
    EXPECT_EQ(nfce->Token(), "T");
    EXPECT_EQ(nfce->IdToken(), "000002");
    // A key the file does not hold reads as an empty string, without an error.
    EXPECT_EQ(nfce->CNPJ(), "");
    // Naming a component here makes its creation fail with 429, as on a computer where it is not
    // registered.
    sim.failingCreations << "SAT";
    EXPECT_EQ(errorOf([] { devices::createSatComponent(); }), 429);
    devices::useStandInComponents();
}

TEST(Certificates, EachFileWithItsSubjectAndValidityOrWhyItCannotBeRead)
{
    using devices::testing::CertificateFields;
    QTemporaryDir dir, outra;
    struct Caso {
        const char *arquivo;
        CertificateFields fields;
        QString entrada;
    };
    // Fields left out keep the defaults of CertificateFields, so aberto.p12 has no password. The
    // folder is read with "s3nh@": files with that password or none open, and the one made with
    // "diferente" gets the password message. With no common name, the entry falls back to the
    // organisation.
    const Caso casos[] = {
        {"aberto.p12", {"LOJA AÇÚCAR LTDA:11222333000181"},
         "LOJA AÇÚCAR LTDA:11222333000181 - válido de 05/03/2024 a 05/03/2025 - aberto.p12"},
        {"protegido.pfx", {"PROTEGIDA:1", "20230101120000Z", "20331231235959Z", "s3nh@"},
         "PROTEGIDA:1 - válido de 01/01/2023 a 31/12/2033 - protegido.pfx"},
        {"WINDOWS.PFX", {"ANTIGA", "20200101000000Z", "20210101000000Z", "s3nh@", true},
         "ANTIGA - válido de 01/01/2020 a 01/01/2021 - WINDOWS.PFX"},
        {"outra-senha.pfx", {"OUTRA", "20240305000000Z", "20250305000000Z", "diferente"},
         "outra-senha.pfx - senha do certificado não informada ou incorreta"},
        {"sem-nome.p12", {""}, "O=ICP-Brasil - válido de 05/03/2024 a 05/03/2025 - sem-nome.p12"},
    };
    QStringList esperado;
    for (const Caso &c : casos) {
        ASSERT_TRUE(devices::testing::writeCertificateFile(dir.filePath(c.arquivo), c.fields)) << c.arquivo;
        esperado << c.entrada;
    }
    // The extension makes this file a candidate, so it must be listed as invalid, while leiame.txt
    // must not appear at all.
    vb::writeLines(dir.filePath("danificado.pfx"), {"não é um certificado"});
    vb::writeLines(dir.filePath("leiame.txt"), {"x"});
    ASSERT_TRUE(devices::testing::writeCertificateFile(outra.filePath("filial.p12"), {"FILIAL"}));

    QStringList lidas;
    // The folder named twice is read once; a missing one adds nothing.
    for (const auto &c : devices::readCertificateFiles({dir.path(), dir.path() + "/", outra.filePath("falta"),
                                                        outra.path()}, "s3nh@"))
        lidas << devices::certificateEntry(c);
    esperado.insert(1, "danificado.pfx - arquivo de certificado inválido");
    // By name, without regard to case.
    const QStringList ordem{esperado[0], esperado[1], esperado[4], esperado[2], esperado[5], esperado[3],
                            "FILIAL - válido de 05/03/2024 a 05/03/2025 - filial.p12"};
    EXPECT_EQ(lidas, ordem);

    // Without the password the protected files are named only.
    lidas.clear();
    for (const auto &c : devices::readCertificateFiles({dir.path()}, ""))
        if (c.status == devices::CertificateFile::NeedsPassword)
            lidas << QFileInfo(c.file).fileName();
    EXPECT_EQ(lidas, (QStringList{"outra-senha.pfx", "protegido.pfx", "WINDOWS.PFX"}));
}

TEST(Certificates, TheStandInListsTheSettingsFolderAndTheFolderNamedThere)
{
    QTemporaryDir programa;
    vb::App::setPath(programa.path());
    QDir(programa.path()).mkpath("NFCE");
    QDir(programa.path()).mkpath("Certificados/A1");
    // The setting has a backslash and lower case where the disk has Certificados/A1; the folder
    // must be found all the same.
    vb::writeLines(programa.filePath("NFCE/nfceConfig.ini"), {"[NFCE]", "PastaCertificados=certificados\\a1"});
    ASSERT_TRUE(devices::testing::writeCertificateFile(programa.filePath("NFCE/loja.pfx"), {"LOJA", "20240305000000Z",
                                                                                           "20250305000000Z", "x|y"}));
    // The list is joined with "|", so the one inside this subject has to come out as a space, or
    // it would split the entry in two.
    ASSERT_TRUE(devices::testing::writeCertificateFile(programa.filePath("Certificados/A1/a1.p12"), {"A|1"}));
    devices::setCertificatePasswordSource([] { return QStringLiteral("x|y"); });
    auto &sim = devices::useSimulatedComponents();
    sim.readCertificateFiles = true;
    // Given no settings file, the component looks in the program folder's NFCE.
    EXPECT_EQ(devices::createNfceComponent()->ListaCertificados("|"),
              "LOJA - válido de 05/03/2024 a 05/03/2025 - loja.pfx|"
              "A 1 - válido de 05/03/2024 a 05/03/2025 - a1.p12");
    // Nothing the component logs holds the password.
    for (const auto &call : sim.calls)
        EXPECT_FALSE(call.arguments.join(' ').contains("x|y")) << call.function.toStdString();
    devices::setCertificatePasswordSource(nullptr);
    devices::useStandInComponents();
}

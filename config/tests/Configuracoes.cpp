/*
 * Fills a configuration window control by control through its own setters, giving tests setups
 * that range from a bare terminal to a checkout with its devices. A setup changes just the
 * controls it names, so the others keep what the window's load gave them. A switch that needs the
 * company's data is ticked while the location box points at a shared database copy, and the box
 * then gets its old text back. The helpers that write below the program folder need the program
 * path set first.
 */
#include "Configuracoes.h"

#include "database/testing/FreshDatabase.h"
#include "platform/vb/App.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QTemporaryDir>

QString bancoDeTeste()
{
    // The copy is made on the first call and the same folder is returned from then on, so a change
    // to that database is seen by later tests. The object is never deleted, so its destructor does
    // not run and the folder stays on disk.
    static QTemporaryDir *pasta = [] {
        auto *d = new QTemporaryDir;
        database::testing::copyTemplate(*d);
        return d;
    }();
    return pasta->path();
}

void criaArquivoSat()
{
    // The folder must exist before a file can be created in it; mkpath also accepts one that is
    // already there.
    QDir(platform::vb::App::Path()).mkpath("SAT");
    platform::vb::writeLines(QDir(platform::vb::App::Path()).filePath("SAT/cfesatConfig.ini"),
                             {"[Geral]", "CnpjContribuinte=", "CodigoAtivacao=", "NomeDllSat=dllsat.dll"});
}

void marcaComBanco(frmConfiguraINI &f, int indice)
{
    // The tick must stay between the two setText calls, because the switch's handler reads the
    // location while setValue runs.
    const QString local = f.txtbanco->Text();
    f.txtbanco->setText(bancoDeTeste());
    f.chkServicoHP[indice]->setValue(1);
    f.txtbanco->setText(local);
}

void baseTerminal(frmConfiguraINI &f)
{
    f.txtbanco->setText("SERVIDOR:C:\\QEL\\DADOS");
    f.txtCaixa->setText("1");
}

void retaguarda(frmConfiguraINI &f, const QString &logo)
{
    f.txtbanco->setText("192.168.0.10:/opt/qel/dados");
    f.txtCaixa->setText("");
    // Row 2 is left out here; checkoutCompleto ticks that one.
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8})
        f.lst2->setSelected(i, true);
    f.optModImpressora[3]->setValue(true);
    f.optModImpressora[16]->setValue(true);
    f.chkServicoHP[0]->setValue(1);
    f.txtGertec[3]->setText("EPSON TM-T20");
    f.txtGertec[4]->setText("Bematech MP-4200 TH");
    for (int i : {1, 2, 6, 7, 8, 9, 20})
        f.chkServicoHP[i]->setValue(1);
    f.optAbrirGaveta[15]->setValue(true);
    f.optAbrirGaveta[14]->setValue(true);
    f.txtCorta1->setText("0");
    f.txtCorta2->setText("16");
    f.txtCorta3->setText("17");
    // Boxes 0 to 4 get 2 to 6, a different number each, so a value that ends up in the wrong box
    // shows.
    for (int i = 0; i <= 4; ++i)
        f.txtConfiguraLinhaImpr[i]->setText(QString::number(i + 2));
    f.txtEmp1[1]->setText("4");
    f.lblFonte[0]->setCaption("Arial");
    f.lblEstilo[0]->setCaption("NI");
    f.lblEstilo[1]->setCaption("N");
    f.lblTamanho[0]->setCaption("12");
    f.lblTamanho2->setText("9,5");
    f.Check[0]->setValue(1);
    f.Check[1]->setValue(1);
    // Decimals are given with a comma, as typed text: box 1 gets "0,5" and box 2 the negative
    // "-0,1".
    const char *const logo15[] = {"3", "0,5", "-0,1", "1", "1", "20"};
    for (int i = 0; i <= 5; ++i)
        f.Text15[i]->setText(logo15[i]);
    // The logo path is held twice: behind the ChaveLogoRecibo prefix in the tag, and bare in the
    // caption.
    f.lblLogoCli->setTag(frmConfiguraINI::ChaveLogoRecibo + logo);
    f.lblLogoCli->setCaption(logo);
    f.txtCaminhoBackup[0]->setText("C:\\QEL\\DADOS");
    f.txtCaminhoBackup[1]->setText("G:\\Meu Drive\\Backup");
    f.txtRepresentante->setText("(11) 5555-0101");
    f.lblCracha[0]->setCaption("C:\\QEL\\Figura\\Cracha.gif");
    f.lblCracha[1]->setCaption("");
    // What the picture choosers hand back.
    f.FotoEntrada = "C:\\QEL\\Figura\\Vendas.jpg";
    // Besides two real paths, the four fields cover a notice text in place of a path and an empty
    // text.
    f.FotoEntradaPrincipal = "Foto Excluída";
    f.FotoCaixa = "";
    f.FotoRAZAZI = "C:\\QEL\\Figura\\Frente.jpg";
    // The labels are filled from the fields, so that what is shown and what is held agree.
    f.lblLogoEntrada->setCaption(f.FotoEntrada);
    f.lblLogoPrincipal->setCaption(f.FotoEntradaPrincipal);
    f.lblLogoCaixa->setCaption(f.FotoCaixa);
    f.lblLogoRAZAzi->setCaption(f.FotoRAZAZI);
}

void checkoutCompleto(frmConfiguraINI &f)
{
    f.txtbanco->setText("SERVIDOR:C:\\QEL\\DADOS");
    f.txtCaixa->setText("12");
    f.lst2->setSelected(2, true);
    for (int i : {0, 1, 2, 4, 5, 6})
        f.Lst5->setSelected(i, true);
    f.lst3->setSelected(0, true);
    f.optModImpressora[10]->setValue(true);
    // Counting from the end keeps the last row chosen if rows are added before it; an empty list
    // would give -1.
    f.cboPortaImpt->setListIndex(f.cboPortaImpt->ListCount() - 1); // USB
    f.cboModImpBema->setListIndex(12);                             // Daruma
    f.chkHabPortaImp->setValue(1);
    // These go to positions 10 to 13 of txtLeitoOutro, while the reader's four settings further
    // down use positions 0 to 3 of the same array.
    const char *const serial[] = {"19200", "E", "8", "2"};
    for (int i = 0; i < 4; ++i)
        f.txtLeitoOutro[10 + i]->setText(serial[i]);
    f.txtViaImpressao->setText("2");
    f.txtTempoImpressaoLinha->setText("200");
    f.txtMargemEsqImpr->setText("3");
    f.txtLinhasAposImprimir->setText("8");
    f.txtparLinhaEntrePro->setText("1");
    f.chkServicoHP[5]->setValue(1);
    f.txtCaminhoNetSend->setText("\\\\CAIXA01\\QELLPT1");

    f.cboModeloBalanca->setListIndex(6); // DIRETO
    f.optPortaBalanca[2]->setValue(true);
    f.optBalancaBaud[1]->setValue(true);
    f.optParidade[2]->setValue(true);
    f.BalancaBDad[0]->setValue(true);
    f.txtBalaEnviaPesoToledo->setText("2");
    f.txtPosPesoInicio->setText("16");
    f.txtCaractOutput->setText("P");
    f.txtBalaEnviaPesoPosicao->setText("21");
    for (int i : {4, 21, 22, 23})
        f.chkServicoHP[i]->setValue(1);

    f.optModeloLeitor[2]->setValue(true);
    f.txtLeitorBarra[0]->setText("2");
    const char *const leitor[] = {"4800", "E", "8", "1"};
    for (int i = 0; i < 4; ++i)
        f.txtLeitoOutro[i]->setText(leitor[i]);

    f.optAbrirGaveta[13]->setValue(true); // the other model, codes 27 and 118
    f.txtGav3[0]->setText("140");
    f.txtGav3[1]->setText("0");
    f.txtGav3[2]->setText("192.168.0.20");
    f.txtGav3[3]->setText("00001834");
    f.txtParIPLOJA->setText("00000000");
    f.txtIPTef->setText("CHAVE-TEF-1");
    for (int i : {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15})
        f.chkA4[i]->setValue(1);

    f.optCodBalanca[3]->setValue(true);
    f.txtEtqBalaCodigo->setText("000174");
    f.txtEtqBalaValor->setText("0023,20");
    f.optLeitorBalancaCalcula->setValue(true);
    f.txtPesoPosicao->setText("002,320");
    f.txtPCCaminho[2]->setText("3");
    f.optCortaPapel[2]->setValue(true);
    f.optCortaPapel[8]->setValue(true);

    // NFC-e: the production environment with it; its settings file is the updater's.
    QDir(platform::vb::App::Path()).mkpath("NFCE");
    // Switch 17 goes through the helper; in the plain list below, its handler would run against
    // the SERVIDOR location, which is back in the box by then.
    marcaComBanco(f, 17);
    f.cboTempoEspera[2]->setListIndex(7);
    for (int i : {18, 24, 10, 11, 12, 13, 14, 15})
        f.chkServicoHP[i]->setValue(1);
    f.txtGertec[0]->setText("192.168.0.31");
    f.txtGertec[1]->setText("192.168.0.1");
    f.txtGertec[2]->setText("COZINHA");
    f.txtCAMINHOIMPRESSORA->setText("PCSAT");
    f.txtPCCaminho[1]->setText("3");
    f.txtTempoAguarde->setText("5");
    f.txtCaminhoBackup[2]->setText("ASSINATURAAC123");
}

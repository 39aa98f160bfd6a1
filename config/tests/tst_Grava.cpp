// Writing qel.ini: whole files byte for byte, the checks that stop or
// correct a write, and the lines whose layout has a catch.
#include "Ambiente.h"
#include "Configuracoes.h"
#include "common/QelIni.h"
#include "platform/build/BuildPaths.h"

#include <functional>

using namespace platform;

namespace {

QByteArray esperado(const QString &nome)
{
    QFile f(platform::build::sourceDir() + QStringLiteral("/config/tests/data/") + nome);
    // A file that cannot be opened gives a text with its name, so the comparison fails and tells
    // which one. Empty bytes would match an empty result.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo " + nome.toUtf8() + ")");
}

} // namespace

// The tests open a window, change its controls, call GeraArquivoIni and read the file back. An
// empty argument is the normal mode, which ends in a success box; "1" is the quiet mode, which
// writes without one. Refusals appear in both, except that the quiet mode lets a reader without a
// port and an empty label weight through.
class Grava : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1"});
    }
    // A terminal's window opened without a file, whose write finds none either.
    std::unique_ptr<frmConfiguraINI> abreSemArquivo()
    {
        // The same message is queued twice because it comes at two moments: now, as the window
        // opens, and again when the caller writes. The second answer is already waiting, so
        // callers queue theirs after it.
        boxes.answer(forms::vbOK, "Arquivo não encontrado");
        auto janela = abre();
        // With no file to read, the controls have no settings of their own; this fills them so
        // that the write passes its checks.
        baseTerminal(*janela);
        boxes.answer(forms::vbOK, "Arquivo não encontrado");
        return janela;
    }
    // Writes in normal mode, from a window opened on a plain file, and gives
    // the lines of the new file.
    QStringList gravaCom(const std::function<void(frmConfiguraINI &)> &ajusta)
    {
        // Written anew on each call, so a test that calls this many times never starts from the
        // result of the call before.
        gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1"});
        auto janela = abre();
        ajusta(*janela);
        // The success box raised here gets no answer from this helper. The test must have switched
        // on the automatic acknowledgement or queued an answer beforehand.
        janela->GeraArquivoIni("");
        return linhas();
    }
};

TEST_F(Grava, WholeFilesAreWrittenByteForByte)
{
    // These cases are about the file alone, so the boxes are acknowledged without being listed.
    boxes.acknowledgeOkBoxes();
    const std::pair<const char *, std::function<void(frmConfiguraINI &)>> casos[] = {
        {"terminal.ini", baseTerminal},
        {"retaguarda.ini", [](frmConfiguraINI &f) { retaguarda(f, "D:\\Logos\\loja.bmp"); }},
        {"checkout.ini", checkoutCompleto},
    };
    for (const auto &[nome, ajusta] : casos) {
        SCOPED_TRACE(nome);
        gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1"});
        auto janela = abre();
        ajusta(*janela);
        janela->GeraArquivoIni("");
        // Compared as bytes and not as lines, so line ends, encoding and trailing blanks count as
        // well.
        EXPECT_EQ(bytes(), esperado(nome));
    }
}

TEST_F(Grava, NormalModeReportsSuccessAndFindsNoFileToReplace)
{
    // Takes away the file that SetUp wrote; without this the window would find one and the two
    // messages about it would never come.
    QFile::remove(ini());
    auto janela = abreSemArquivo();
    boxes.answer(forms::vbOK, "gerado com sucesso");
    janela->GeraArquivoIni("");
    EXPECT_EQ(boxes.texts().last(), "Arquivo de configuração qel.ini gerado com sucesso");
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
    // Nothing was on the disk, so these two lines can only come from the window's controls.
    EXPECT_EQ(linhas().mid(0, 2), QStringList({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1"}));
}

// A check that refuses the window shows its message and leaves the file as it was.
TEST_F(Grava, RefusedWindowsLeaveTheFileAlone)
{
    struct Recusa {
        const char *nome;
        std::function<void(frmConfiguraINI &)> ajusta;
        QString modo;
        // The complete list of boxes in the order they appear; a refusal may take two of them, as
        // with the 13-character label.
        QStringList mensagens;
    };
    // Each case spoils one thing in a window opened on a valid file, so the message belongs to
    // that change. Numbers pass two checks: first whether the text is a whole number from -32768
    // to 32767, then whether it suits its use. So 99999999 and 2,5 fail the first, while -3 lines
    // after the receipt passes it and fails the range of 0 to 50. The cases with mode "1" show
    // that the quiet write refuses them too.
    const Recusa casos[] = {
        {"leitor sem porta",
         [](frmConfiguraINI &f) { f.optModeloLeitor[1]->setValue(true); },
         "",
         {"Porta para o leitor de código não pode ficar em branco "}},
        {"peso da etiqueta vazio",
         [](frmConfiguraINI &f) { f.optLeitorBalancaCalcula->setValue(true); },
         "",
         {"Conferir a Posição do Peso na Balança - Peso Grama Impresso na Balança"}},
        {"banco em branco",
         [](frmConfiguraINI &f) { f.txtbanco->setText("   "); },
         "",
         {"Caminho do Banco de Dados Inválido"}},
        {"banco em branco, modo quieto",
         [](frmConfiguraINI &f) { f.txtbanco->setText(""); },
         "1",
         {"Caminho do Banco de Dados Inválido"}},
        {"etiqueta de 13 caracteres",
         [](frmConfiguraINI &f) { f.optCodBalanca[3]->setValue(true); },
         "1",
         {"Etiqueta personalizada Digitar o exemplo impresso na Balança Invalido ", "Etiqueta deve ter 13 digitos"}},
        // A location that would carry connection settings of its own.
        {"banco com ponto e vírgula",
         [](frmConfiguraINI &f) { f.txtbanco->setText("SERVIDOR:C:\\QEL;user id=outro"); },
         "",
         {"Arquivo qel.ini, linha 1 (\"SERVIDOR:C:\\QEL;user id=outro\"): o Caminho do Banco de Dados não pode ter "
          "\";\" nem \"=\". Corrija o Caminho do Banco de Dados no OSTRELVIN (aba Geral): a pasta do VENDAS.FDB, ou "
          "servidor:pasta."}},
        // Numbers the sales program could not read.
        {"linhas demais",
         [](frmConfiguraINI &f) { f.txtLinhasAposImprimir->setText("99999999"); },
         "",
         {"Linhas Após Imprimir: \"99999999\" não é um número inteiro de -32768 a 32767. Digite um número desse "
          "tamanho para gravar o qel.ini."}},
        {"vias em letras",
         [](frmConfiguraINI &f) { f.txtViaImpressao->setText("duas"); },
         "1",
         {"Vias de Impressão: \"duas\" não é um número inteiro de -32768 a 32767. Digite um número desse tamanho "
          "para gravar o qel.ini."}},
        // A fraction, which the program's runtime would round to 2.
        {"vias fracionadas",
         [](frmConfiguraINI &f) { f.txtViaImpressao->setText("2,5"); },
         "",
         {"Vias de Impressão: \"2,5\" não é um número inteiro de -32768 a 32767. Digite um número desse tamanho "
          "para gravar o qel.ini."}},
        {"linhas após fracionadas, modo quieto",
         [](frmConfiguraINI &f) { f.txtLinhasAposImprimir->setText("1,5"); },
         "1",
         {"Linhas Após Imprimir: \"1,5\" não é um número inteiro de -32768 a 32767. Digite um número desse tamanho "
          "para gravar o qel.ini."}},
        // Numbers it could read that make no sense for what they count.
        {"vias negativas",
         [](frmConfiguraINI &f) { f.txtViaImpressao->setText("-5"); },
         "",
         {"Vias de Impressão: -5 não serve para as vias de impressão do recibo: use de 1 a 10 (linha "
          "\"parViaImpressao  :-5\"). Digite um número dessa faixa para gravar o qel.ini."}},
        {"vias zero, modo quieto",
         [](frmConfiguraINI &f) { f.txtViaImpressao->setText("0"); },
         "1",
         {"Vias de Impressão: 0 não serve para as vias de impressão do recibo: use de 1 a 10 (linha "
          "\"parViaImpressao  :0\"). Digite um número dessa faixa para gravar o qel.ini."}},
        {"espera de 32767 ms",
         [](frmConfiguraINI &f) { f.txtTempoImpressaoLinha->setText("32767"); },
         "",
         {"Tempo entre Linhas: 32767 não serve para a espera após cada linha impressa (em milissegundos): use de 0 a "
          "1000 (linha \"parTempoImprLinha:32767\"). Digite um número dessa faixa para gravar o qel.ini."}},
        {"margem 32767",
         [](frmConfiguraINI &f) { f.txtMargemEsqImpr->setText("32767"); },
         "",
         {"Margem Esquerda: 32767 não serve para a margem esquerda (em brancos): use de 0 a 40 (linha "
          "\"PMargemEsqImpr  :32767\"). Digite um número dessa faixa para gravar o qel.ini."}},
        {"linhas após negativas",
         [](frmConfiguraINI &f) { f.txtLinhasAposImprimir->setText("-3"); },
         "",
         {"Linhas Após Imprimir: -3 não serve para as linhas em branco após o recibo: use de 0 a 50 (linha "
          "\"LinhasAposImprim:-3\"). Digite um número dessa faixa para gravar o qel.ini."}},
        {"porta do leitor",
         [](frmConfiguraINI &f) {
             // A reader in use is chosen first, because with model 0 the port is not written at
             // all. 40000 is then refused as being above 32767.
             f.optModeloLeitor[2]->setValue(true);
             f.txtLeitorBarra[0]->setText("40000");
         },
         "",
         {"Porta do Leitor: \"40000\" não é um número inteiro de -32768 a 32767. Digite um número desse tamanho "
          "para gravar o qel.ini."}},
        {"sem caixa", [](frmConfiguraINI &f) { f.txtCaixa->setText(" "); }, "", {"Caixa Obrigatório"}},
        {"caixa e retaguarda",
         [](frmConfiguraINI &f) { f.lst2->setSelected(0, true); },
         "1",
         {"Selecionar apenas uma opção, No caixa Retaguarda so faz venda ou Checkout Caixas"}},
    };
    for (const Recusa &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A real write gives many more lines than these three, so unchanged bytes prove that
        // nothing was written.
        gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1", "ParTempoAguarde :9"});
        const QByteArray antes = bytes();
        // A recorder for this case alone, declared before the window so that it outlives it:
        // locals are destroyed in reverse order.
        forms::ScriptedBoxes caixas;
        auto janela = abre();
        caso.ajusta(*janela);
        for (const QString &m : caso.mensagens)
            caixas.answer(forms::vbOK, m);
        janela->GeraArquivoIni(caso.modo);
        // The whole list must match, which also rules out a success message after the refusal.
        EXPECT_EQ(caixas.texts(), caso.mensagens);
        EXPECT_EQ(bytes(), antes);
    }
}

// The register's number: only one the sales program starts with is written,
// read by the parse the sales program reads line 2 with; any other, typed or
// pasted, is refused in words naming the box and the text, the file left alone.
TEST_F(Grava, OnlyARegisterTheSalesProgramStartsWithIsWritten)
{
    // The limits are 0 and 32767, so 32768 is refused. Blanks around the number are dropped, but a
    // blank inside it is not accepted, however many there are. Value alone does not decide: a long
    // run of zeros before a 1 is refused although it amounts to 1.
    const struct {
        const char *digitado;
        const char *linha; // the line written; null: refused
    } casos[] = {
        {"7", "Caixa:7"},         {"  12 ", "Caixa:12"},   {"0", "Caixa:0"},     {"32767", "Caixa:32767"},
        {"abc", nullptr},         {"-1", nullptr},         {"32768", nullptr},   {"1 2", nullptr},
        {"1,5", nullptr},         {"99999", nullptr},      {"7x", nullptr},      {"0000000000001", nullptr},
        {"1           2", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1"});
        const QByteArray antes = bytes();
        forms::ScriptedBoxes caixas;
        auto janela = abre();
        janela->txtCaixa->setText(QString::fromUtf8(c.digitado));
        if (c.linha) {
            caixas.answer(forms::vbOK, "gerado com sucesso");
            janela->GeraArquivoIni("");
            // The register is the second line of the file. value() gives an empty text for a line
            // that is not there, so a short file fails the comparison instead of stopping the run.
            EXPECT_EQ(linhas().value(1), QString::fromUtf8(c.linha));
            // The line goes back through the parser itself, so writer and reader cannot drift
            // apart without this test noticing.
            EXPECT_TRUE(QelIni::caixaDaLinha(linhas().value(1)).has_value());
        } else {
            // The message quotes the text as it was typed, inner blanks included, not a cleaned-up
            // form of it.
            const QString recusa = QStringLiteral("Número do Caixa (PDV): \"") + QString::fromUtf8(c.digitado) +
                                   QStringLiteral("\" não é um caixa que o BORVANTE aceite. Digite o número do "
                                                  "caixa, de 0 a 32767, para gravar o qel.ini.");
            caixas.answer(forms::vbOK, recusa);
            janela->GeraArquivoIni("");
            EXPECT_EQ(caixas.texts(), QStringList(recusa));
            EXPECT_EQ(bytes(), antes);
        }
    }
}

TEST_F(Grava, CorrectionsMadeBeforeWriting)
{
    boxes.acknowledgeOkBoxes();
    // The SAT waiting time is 2 at least; the SAT start-up box never stays ticked.
    const std::pair<const char *, const char *> tempos[] = {{"abc", "2"}, {"1", "2"}, {"1,5", "2"}, {"5", "5"}};
    for (const auto &[digitado, gravado] : tempos) {
        const QStringList l = gravaCom([&](frmConfiguraINI &f) {
            f.txtTempoAguarde->setText(digitado);
            // Ticked on each pass, so the missing S line below shows that the write itself drops
            // the tick.
            f.chkServicoHP[19]->setValue(1);
        });
        EXPECT_TRUE(l.contains(QString("ParTempoAguarde :") + gravado)) << digitado;
        EXPECT_FALSE(l.contains("AberturaSaT     :S"));
    }

    // The quiet write of the scale test fills the label's weight and goes on,
    // and writes a reader line without a port.
    auto janela = abre();
    // Both settings would be refused in normal mode, as the refusal cases above show: one for the
    // empty weight, the other for the reader without a port.
    janela->optLeitorBalancaCalcula->setValue(true);
    janela->optModeloLeitor[1]->setValue(true);
    // The number of boxes so far. It must be the same after the write, since the quiet mode
    // neither warns nor reports success.
    const int antes = int(boxes.boxes().size());
    janela->GeraArquivoIni("1");
    EXPECT_EQ(int(boxes.boxes().size()), antes);
    // The weight is put into the window as well as the file, so the control shows what was
    // written.
    EXPECT_EQ(janela->txtPesoPosicao->Text(), "002,320");
    const QStringList l = linhas();
    EXPECT_TRUE(l.contains("ParPesoPosicao  :002,320"));
    EXPECT_TRUE(l.contains("LeitorPorta      :"));
    EXPECT_TRUE(l.contains("MarcaLeitorBarra :1"));

    // The 800 x 600 screen also takes the scroll bar away, with a message.
    boxes.acknowledgeOkBoxes(false);
    // With the automatic acknowledgement off, both boxes need an answer of their own, and in this
    // order: the warning comes before the write, the success after it.
    boxes.answer(forms::vbOK, "Monitor de Resolução 800 x 600");
    boxes.answer(forms::vbOK, "gerado com sucesso");
    const QStringList tela = gravaCom([](frmConfiguraINI &f) { f.Lst5->setSelected(5, true); });
    // The scroll bar line must stand right before the resolution. If the resolution line were
    // absent, its index would be -1 while the left side is 0 or more, so the test would still
    // fail.
    EXPECT_EQ(tela.indexOf("desabilitaBarra:S") + 1, tela.indexOf("ResolucaoMonitor:800"));
}

TEST_F(Grava, HostedDatabaseWritesAnEmptyFirstLine)
{
    boxes.acknowledgeOkBoxes();
    // A blank database location is refused elsewhere; here the iCloud flag read from the file
    // makes it valid, and the first line is kept in its place although it is empty.
    gravaLinhas({"", "Caixa:1", "iCloud          :S"});
    abre()->GeraArquivoIni("");
    const QStringList l = linhas();
    // value(0) would also be empty for a file with no lines at all; the check after it rules that
    // out.
    EXPECT_EQ(l.value(0), "");
    EXPECT_TRUE(l.contains("iCloud          :S"));
}

// Lines whose layout or condition has a catch, each with the window that
// writes it: what must be in the file and what must not.
TEST_F(Grava, LinesWithACatch)
{
    boxes.acknowledgeOkBoxes();
    // A case may fill either list or both. The first is compared as one block, the second line by
    // line.
    struct Linhas {
        const char *nome;
        std::function<void(frmConfiguraINI &)> ajusta;
        QStringList seguidas; // present, one right after the other
        QStringList ausentes;
    };
    // The text written does not always follow the option's number or name: label option 2 comes
    // out as ParEtiquetaBalanca 4, and the Mecafe and Epson drawers share MEC. Go by these lines,
    // not by the index, when changing an option.
    const Linhas casos[] = {
        {"balança sem modelo, opções marcadas",
         [](frmConfiguraINI &f) {
             // Port option 3 stands for the written port 4. Without a scale model neither the port
             // nor the kilo position is written, whatever is marked.
             f.optPortaBalanca[3]->setValue(true);
             f.txtBalaEnviaPesoToledo->setText("3");
         },
         {},
         {"BalancaPort     :4", "PosicaoKilo     :3", "PosicaoKilo     :4,2"}},
        {"balança DIRETO com as posições vazias",
         [](frmConfiguraINI &f) {
             // Left empty, the output character is written as n and the kilo position as 4,2, so a
             // scale with a model gets a complete block of lines.
             f.cboModeloBalanca->setListIndex(6);
             f.txtCaractOutput->setText("");
         },
         {"BalancaModelPeso:DIRETO", "BalancaPort     :1", "BalancaBaud     :2", "BalancaParidade :0",
          "BalancaBDad     :1", "PosicaoKilo     :4,2", "PosPesoInicio   :1", "CaractOutput    :n",
          "PosicaoGrama    :1,3"},
         {}},
        {"só o quilo",
         [](frmConfiguraINI &f) {
             // The blanks around the 2 are dropped. Giving only the kilo leaves the gram position
             // at 1,3.
             f.cboModeloBalanca->setListIndex(1);
             f.txtBalaEnviaPesoToledo->setText(" 2 ");
         },
         {"PosicaoKilo     :2", "PosPesoInicio   :1", "CaractOutput    :n", "PosicaoGrama    :1,3"},
         {}},
        {"porta COM2 com as caixas da serial vazias",
         [](frmConfiguraINI &f) {
             // For COM2 the serial lines are written even when their boxes are empty, with nothing
             // after the colon. The case after this one has com2 typed in small letters: the port
             // is kept as typed, but the serial line with 9600 does not appear.
             f.cboPortaImpt->setListIndex(6);
             for (int i = 10; i <= 13; ++i)
                 f.txtLeitoOutro[i]->setText("");
         },
         {"ParLeitorBaud_I :", "ParLeitorParid_I:", "ParLeitorDataB_I:", "ParLeitorStopB_I:"},
         {}},
        {"porta com2 digitada em minúsculas",
         [](frmConfiguraINI &f) { f.cboPortaImpt->setText("com2"); },
         {"PortaImpressora :com2"},
         {"ParLeitorBaud_I :9600"}},
        {"Mecafe", [](frmConfiguraINI &f) { f.optAbrirGaveta[5]->setValue(true); }, {"ParModoAbrirGaveta:MEC"}, {}},
        {"Epson", [](frmConfiguraINI &f) { f.optAbrirGaveta[6]->setValue(true); }, {"ParModoAbrirGaveta:MEC"}, {}},
        {"corte genérico e gaveta do painel",
         [](frmConfiguraINI &f) {
             // Both options yield a line, so setting 14 does not undo 15. The paper cut comes
             // first in the file although the loop over the options is not visible from the
             // window.
             f.optAbrirGaveta[15]->setValue(true);
             f.optAbrirGaveta[14]->setValue(true);
         },
         {"ParCortaPapel    :Generic", "ParModoAbrirGaveta:PAI"},
         {}},
        {"etiqueta 2",
         [](frmConfiguraINI &f) { f.optCodBalanca[2]->setValue(true); },
         {"ParEtiquetaBalanca   :4"},
         {"ParEtqBalaCodigo:000174"}},
        {"leitor: não usa",
         [](frmConfiguraINI &f) {
             // The model and port are set and then the reader is switched off: the 3 still in the
             // port box must not reach the file.
             f.optModeloLeitor[2]->setValue(true);
             f.txtLeitorBarra[0]->setText("3");
             f.optModeloLeitor[0]->setValue(true);
         },
         {},
         {"LeitorPorta      :3", "MarcaLeitorBarra :2", "ParLeitorBaud   :9600"}},
        {"flags que terminam em N",
         [](frmConfiguraINI &f) {
             // A tick is not always written as S. Box 1 gives ParNaoImprimeCab with N, as the next
             // case shows, so N must not be read as an unticked box.
             f.chkServicoHP[1]->setValue(1);
             f.chkServicoHP[22]->setValue(1);
         },
         {"PesoAguardarsg  :N"},
         {}},
        {"cabeçalho", [](frmConfiguraINI &f) { f.chkServicoHP[1]->setValue(1); }, {"ParNaoImprimeCab :N"}, {}},
        {"recibo A4",
         [](frmConfiguraINI &f) { f.optModImpressora[16]->setValue(true); },
         {"ParReciboA4 :A4  "},
         {"ParReciboA4 :A4"}},
        {"série vazia", [](frmConfiguraINI &f) { f.cboTempoEspera[2]->setListIndex(0); }, {}, {"SerieNfce       :"}},
        {"tempo entre linhas 0",
         [](frmConfiguraINI &f) { f.txtTempoImpressaoLinha->setText("0"); },
         {},
         {"parTempoImprLinha:0"}},
        {"SAT por último no seu grupo",
         [](frmConfiguraINI &f) {
             f.chkServicoHP[20]->setValue(1);
             criaArquivoSat();
             marcaComBanco(f, 16);
         },
         {"BackupObrig     :S", "ModeloSAT       :S"},
         {}},
        {"desprezar 0 casas",
         [](frmConfiguraINI &f) {
             // The weight has to be filled here because the normal mode refuses it empty.
             // Discarding 0 places writes no line at all, rather than one with a 0.
             f.optLeitorBalancaCalcula->setValue(true);
             f.txtPesoPosicao->setText("002,320");
             f.txtPCCaminho[2]->setText("0");
         },
         {"ParPesoPosicao  :002,320", "LeitorBuscaDireto:C"},
         {"ParPesoDesprezaG:0"}},
    };
    for (const Linhas &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QStringList l = gravaCom(caso.ajusta);
        // first() must not be called on an empty list, and some cases only name lines that should
        // be absent.
        if (!caso.seguidas.isEmpty()) {
            const qsizetype primeira = l.indexOf(caso.seguidas.first());
            // Stops this test when the block does not start anywhere, and prints the whole file so
            // that the difference can be seen.
            ASSERT_GE(primeira, 0) << caso.seguidas.first().toStdString() << "\n" << l.join("\n").toStdString();
            // Takes as many lines as the case lists from that point on; a line in between or in
            // another order makes the comparison fail.
            EXPECT_EQ(l.mid(primeira, caso.seguidas.size()), caso.seguidas);
        }
        // contains() on a list compares whole lines. That is how the A4 case can demand the line
        // with two blanks at its end and forbid the same line without them.
        for (const QString &linha : caso.ausentes)
            EXPECT_FALSE(l.contains(linha)) << linha.toStdString();
    }
}

TEST_F(Grava, TefRuleAtEveryWriteWhileTheTerminalUsesTef)
{
    boxes.acknowledgeOkBoxes();
    auto janela = abre();
    janela->GeraArquivoIni("");
    // The TEF box is still unticked, so the first write asks for no firewall rule.
    EXPECT_TRUE(servicos->rules.empty());
    janela->chkA4[6]->setValue(1);
    janela->GeraArquivoIni("");
    janela->GeraArquivoIni("1");
    // One rule for the normal write and one for the quiet one: the request is repeated each time,
    // without remembering that the port was already opened.
    ASSERT_EQ(servicos->rules.size(), 2u);
    EXPECT_EQ(servicos->rules[0].port, 4096);
    EXPECT_EQ(servicos->rules[0].name, "TEF");
    // The command carries the same port and name as the recorded rule. The blank before the last
    // equals sign is part of the expected text.
    EXPECT_EQ(servicos->commands[0].commandLine,
              "netsh.exe -c firewall add portopening protocol=tcp port=4096 name =TEF");
    EXPECT_EQ(servicos->commands[0].style, os::WindowStyle::Minimized);
}

TEST_F(Grava, AFileThatCannotBeWrittenIsReportedAndNotCalledASuccess)
{
    // The file from SetUp has to go first, since a folder cannot be created under a name already
    // taken.
    QFile::remove(ini());
    ASSERT_TRUE(QDir(pasta.path()).mkdir("qel.ini")); // a folder where the file should be
    // A folder under that name counts as no file, so the opening and the write both give the usual
    // message that nothing was found. The failure itself only shows when the new file is to be
    // written.
    auto janela = abreSemArquivo();
    boxes.answer(forms::vbOK, "Não foi possível gravar o arquivo qel.ini");
    janela->GeraArquivoIni("");
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbExclamation);
    // All recorded texts are joined, so a success message would be caught wherever it came in the
    // order.
    EXPECT_FALSE(boxes.texts().join("|").contains("sucesso"));
}

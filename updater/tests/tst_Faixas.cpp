// The failure handling of each range of the update, on a copy of the
// delivered database whose steps are run again where a test forgets them.
#include "updater/tests/Atualizador.h"

using namespace testes;

namespace {

QString erro(int n)
{
    return "Erro ao atualizar a Versão : " + QString::number(n) +
           " --- > REPETIR A ATUALIZAÇÃO  <--- Anotar o Nr. da Versão com erro : ";
}
const QString Atencao = QStringLiteral("ATENÇÃO: Fechar a atualização e executar Novamente ");

} // namespace

TEST_F(Atualizador, NothingToApplyRunsOnlyTheChecks)
{
    usaBancoEntregue();
    escreveIni();
    boxes.answer(forms::vbOK, "FIM.");
    FrmAtualiza &f = abre();
    EXPECT_EQ(linhas(), QStringList({"", "Versão atualizada"}));
    EXPECT_EQ(f.lblNVersao->Caption(), "1225");
    EXPECT_FALSE(f.fraGIF->Visible());
    // One lit shape after the checks, in the hidden indicator.
    int acesas = 0;
    for (forms::Shape *s : {f.Shape1.get(), f.Shape2.get(), f.Shape3.get(), f.Shape4.get(), f.Shape5.get()})
        acesas += s->isVisibleTo(f.fraGIF) ? 1 : 0;
    EXPECT_EQ(acesas, 1);
    // The button runs it again, below the lines of the first run.
    boxes.answer(forms::vbOK, "FIM.");
    f.cmdAtualizar_Click();
    EXPECT_EQ(linhas(), QStringList({"", "Versão atualizada", "", "Versão atualizada"}));
}

// With nothing to apply, an update still makes the engine's checks of the
// amounts what the table of domains says: one taken out (as when an entry
// was added to the table) is made again, and an extra one dropped.
TEST_F(Atualizador, EveryUpdateMakesTheEnginesChecksWhatTheTableOfDomainsSays)
{
    usaBancoEntregue();
    escreveIni();
    executa("Drop Trigger DOMINIO_CAIXA");
    executa("Create Trigger DOMINIO_MOEDA For MOEDA Active Before Insert Or Update Position 32000 AS BEGIN END");
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(linhas(), QStringList({"", "Versão atualizada", "retirada a verificação DOMINIO_MOEDA",
                                     "criada a verificação DOMINIO_CAIXA"}));
    EXPECT_EQ(valor("Select Count(*) From RDB$TRIGGERS Where RDB$TRIGGER_NAME In ('DOMINIO_CAIXA', 'DOMINIO_MOEDA')"),
              1);
    EXPECT_EQ(valor("Select Count(*) From RDB$TRIGGERS Where RDB$TRIGGER_NAME = 'DOMINIO_CAIXA'"), 1);
}

TEST_F(Atualizador, AFailureOfTheFirstRangeStopsTheUpdate)
{
    usaBancoEntregue();
    esquecePassos({100, 101, 665});
    escreveIni();
    boxes.answer(forms::vbOK, " " + erro(100));
    boxes.answer(forms::vbOK, Atencao);
    FrmAtualiza &f = abre();
    EXPECT_EQ(linhas(), QStringList({erro(100), Atencao}));
    EXPECT_TRUE(f.fraGIF->Visible());
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = 100"), 1);
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = 101"), 0);
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = 665"), 0);
    // The next run goes on after it.
    encerra();
    boxes.answer(forms::vbOK, " " + erro(101));
    boxes.answer(forms::vbOK, Atencao);
    abre();
    EXPECT_EQ(linhas(), QStringList({erro(101), Atencao}));
}

TEST_F(Atualizador, WithoutTheVersionTableTheFirstCheckFails)
{
    usaBancoEntregue();
    executa("Drop Table TREVANDIL");
    escreveIni();
    boxes.answer(forms::vbOK, " " + erro(99));
    boxes.answer(forms::vbOK, Atencao);
    abre();
    EXPECT_EQ(linhas(), QStringList({erro(99), Atencao}));
}

TEST_F(Atualizador, TheLastTwoStepsOfTheFirstRangeNeverStopTheUpdate)
{
    usaBancoEntregue();
    escreveIni();
    // 386 fails (its columns are there): 387 runs in its place. (387 makes
    // a column again, which no check of the amounts may hold meanwhile: a
    // database that never ran it had none.)
    esquecePassos({386, 387});
    executa("Drop Trigger DOMINIO_COMANDAMOVIMENTO");
    executa("Drop Trigger DOMINIO_COMANDAMOVIMENTODIA");
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(linhas(), QStringList({"", "Versão atualizada", "criada a verificação DOMINIO_COMANDAMOVIMENTO",
                                     "criada a verificação DOMINIO_COMANDAMOVIMENTODIA"}));
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = 387"), 1);
    encerra();
    // 387 fails: passed over.
    esquecePassos({387});
    // A database without the column has no check of it either.
    executa("Drop Trigger DOMINIO_COMANDAMOVIMENTO");
    executa("Drop Trigger DOMINIO_COMANDAMOVIMENTODIA");
    executa("Alter Table ComandaMovimento Drop QTRetirar");
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(linhas(), QStringList({"", "Versão atualizada", "criada a verificação DOMINIO_COMANDAMOVIMENTO",
                                     "criada a verificação DOMINIO_COMANDAMOVIMENTODIA"}));
}

TEST_F(Atualizador, TheServiceVersionRunsStepFiftyTwoAlone)
{
    usaBancoEntregue();
    esquecePassos({52});
    escreveIni();
    // Not in the run order: the ordinary update leaves it.
    boxes.answer(forms::vbOK, "FIM.");
    FrmAtualiza &f = abre();
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = 52"), 0);
    // The hidden service option runs it alone; its columns are in the base,
    // so it fails and is reported as 52.
    f.optVersao[3]->setValue(true);
    boxes.answer(forms::vbOK, " " + erro(52));
    boxes.answer(forms::vbOK, Atencao);
    f.cmdAtualizar_Click();
    EXPECT_EQ(linhas(), QStringList({"", "Versão atualizada", erro(52), Atencao}));
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = 52"), 1);
    // Recorded now: only its check runs, and there is no closing box.
    f.cmdAtualizar_Click();
    EXPECT_EQ(linhas().size(), 4);
    EXPECT_TRUE(f.fraGIF->Visible());
}

TEST_F(Atualizador, TheSecondRangeReportsAndAsks)
{
    usaBancoEntregue();
    esquecePassos({403, 404, 1128});
    escreveIni();
    boxes.answer(forms::vbOK, "AtualizaProecesso2  " + erro(403));
    boxes.answer(forms::vbOK, Atencao);
    boxes.answer(forms::vbNo, "Executar a Atualização Novamente ?");
    boxes.answer(forms::vbOK, "FIM.");
    FrmAtualiza &f = abre();
    EXPECT_EQ(linhas(), QStringList({erro(403), Atencao}));
    EXPECT_EQ(boxes.boxes()[2].title, f.Caption());
    EXPECT_EQ(boxes.boxes()[2].icon, forms::vbQuestion);
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = 404"), 0);
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = 1128"), 0);
}

TEST_F(Atualizador, YesRunsTheWholeUpdateAgainInsideTheFailedOne)
{
    usaBancoEntregue();
    esquecePassos({403, 1128});
    executa("Alter Table CliDono Drop AssociacaoFotos");
    escreveIni();
    boxes.answer(forms::vbOK, "AtualizaProecesso2  " + erro(403));
    boxes.answer(forms::vbOK, Atencao);
    boxes.answer(forms::vbYes, "Executar a Atualização Novamente ?");
    boxes.answer(forms::vbOK, "FIM.");
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(linhas(), QStringList({erro(403), Atencao, "Nº: 1128 - Centralidade das Fotos no Cadastro de Produtos",
                                     "", "Versão atualizada"}));
}

TEST_F(Atualizador, AfterStepFourHundredOneFailureIsPassedOver)
{
    usaBancoEntregue();
    executa("Alter Table CliDono Drop CONDPAGAMENTO");
    executa("Alter Table CliDono Drop FechaObrigatorio");
    executa("Alter Table CliDono Drop AberturaCaixa");
    executa("Alter Table CliDono2 Drop LeituraX");
    esquecePassos({398, 399, 400, 402, 405, 406});
    escreveIni();
    // 402 fails and is passed over; 405 fails and ends the range's call; the
    // driver calls the range once more, which goes on with 406.
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(linhas(), QStringList({"Parametro Checkout: Imprime Relatório Leitura X por Operador no Final", "",
                                     "Versão atualizada"}));
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero In (398, 399, 400, 402, 405, 406)"), 6);
}

TEST_F(Atualizador, AFailureOfStepThreeNinetyEightGoesOnAtThreeNinetyNine)
{
    usaBancoEntregue();
    executa("Alter Table CliDono Drop FechaObrigatorio");
    executa("Alter Table CliDono Drop AberturaCaixa");
    esquecePassos({398, 399, 400});
    escreveIni();
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(linhas(), QStringList({"", "Versão atualizada"}));
    EXPECT_EQ(valor("Select Count(*) From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = 'CLIDONO' And "
                    "RDB$FIELD_NAME In ('FECHAOBRIGATORIO', 'ABERTURACAIXA')"),
              2);
}

TEST_F(Atualizador, TheThirdRangeReportsAndAsks)
{
    usaBancoEntregue();
    esquecePassos({725, 1128});
    executa("Alter Table CliDono Drop AssociacaoFotos");
    escreveIni();
    boxes.answer(forms::vbOK, "AtualizaProecesso2  " + erro(725));
    boxes.answer(forms::vbOK, Atencao);
    boxes.answer(forms::vbNo, "Executar a Atualização Novamente ?");
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(linhas(), QStringList({erro(725), Atencao}));
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = 1128"), 0);
    // Yes on the next failure: the nested run applies the rest, and each
    // run closes with its own box.
    encerra();
    esquecePassos({725});
    boxes.answer(forms::vbOK, "AtualizaProecesso2  " + erro(725));
    boxes.answer(forms::vbOK, Atencao);
    boxes.answer(forms::vbYes, "Executar a Atualização Novamente ?");
    boxes.answer(forms::vbOK, "FIM.");
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(linhas(), QStringList({erro(725), Atencao, "Nº: 1128 - Centralidade das Fotos no Cadastro de Produtos",
                                     "", "Versão atualizada"}));
}

TEST_F(Atualizador, TheFourthRangeToleratesItsKnownSteps)
{
    usaBancoEntregue();
    executa("Alter Table ProdutoEstoque Drop NaoAlterarVendaAtual");
    esquecePassos({984, 985, 1031, 1032});
    escreveIni();
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(linhas(), QStringList({"Novos Campos para o Fundo de Pobreza",
                                     "Alteraçao de Produtos reduzido, com campos selecionados",
                                     "Nº: 1032 - Cadastro de Produto Novo Campo Não Alterar Venda Atual", "",
                                     "Versão atualizada"}));
}

TEST_F(Atualizador, StepTenSeventyFourAddsItsColumnAndEndsTheRun)
{
    usaBancoEntregue();
    executa("Alter Table ProdutoEstoque Drop VENDAPORPLANNEGOCIO");
    executa("Alter Table Vendedor Drop Revenda");
    esquecePassos({1074, 1076});
    escreveIni();
    boxes.answer(forms::vbOK, "FIM.");
    FrmAtualiza &f = abre();
    EXPECT_EQ(linhas(), QStringList());
    EXPECT_EQ(f.lblNVersao->Caption(), "");
    EXPECT_EQ(valor("Select Count(*) From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = 'PRODUTOESTOQUE' And "
                    "RDB$FIELD_NAME = 'VENDAPORPLANNEGOCIO'"),
              1);
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = 1076"), 0);
    encerra();
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(linhas(), QStringList({"Nº: 1076 - No Cadastro de Vendedor Campo Indicando que é Revenda", "",
                                     "Versão atualizada"}));
}

TEST_F(Atualizador, StepElevenEightyThreeGivesTheCompanyOneRegisterAndNewCompaniesTheirReceipt)
{
    // A database from before the step: no defaults, the company's row made
    // by the first start without a number of registers, another with three.
    usaBancoEntregue();
    executa("Alter Table CliDono Alter QuantCaixa Drop Default");
    executa("Alter Table CliDono Alter ImprimeRecibo Drop Default");
    executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Padaria Modelo')");
    executa("Insert Into CliDono (IDCLIENTE, Cliente, QuantCaixa) Values (2, 'Filial', 3)");
    esquecePassos({1183});
    escreveIni();
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(linhas(), QStringList({"Nº: 1183 - Empresa nova com um caixa e o recibo da venda impresso", "",
                                     "Versão atualizada"}));
    EXPECT_EQ(valor("Select QuantCaixa From CliDono Where IDCLIENTE = 1"), 1);
    EXPECT_EQ(valor("Select QuantCaixa From CliDono Where IDCLIENTE = 2"), 3);
    // A row's own receipt setting is the shop's: left as it was.
    EXPECT_EQ(valor("Select Count(*) From CliDono Where ImprimeRecibo Is Null"), 2);
    // A row made from now on, as the first start's record makes it.
    executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (3, 'Nova')");
    EXPECT_EQ(valor("Select QuantCaixa From CliDono Where IDCLIENTE = 3 And ImprimeRecibo = 'S'"), 1);
}

TEST_F(Atualizador, StepElevenOhSevenIsRepairedByTheHandler)
{
    usaBancoEntregue();
    esquecePassos({1107});
    executa("Delete From CLIDONOWEB");
    escreveIni();
    // The first statement the update sends records 1107; the second, the
    // step's Delete, fails.
    int execucoes = 0;
    ConexaoGlobal.setFaultHook([&](const QString &op) {
        if (op == "execute" && ++execucoes == 2)
            throw data::DbError("lock conflict on no wait transaction", -901);
    });
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(linhas(), QStringList({"Ajuste ClidonoWEB", "", "Versão atualizada"}));
    EXPECT_EQ(valor("Select Count(*) From CLIDONOWEB Where idCliDonoWeb = 1 And ContratoMobile = 'N'"), 1);
}

TEST_F(Atualizador, AnyOtherFailureOfTheFourthRangeRunsTheUpdateAgainAtOnce)
{
    usaBancoEntregue();
    esquecePassos({1032, 1128});
    executa("Alter Table CliDono Drop AssociacaoFotos");
    escreveIni();
    boxes.answer(forms::vbOK, "AtualizaProecesso2  " + erro(1032));
    boxes.answer(forms::vbOK, "FIM.");
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(linhas(), QStringList({erro(1032), Atencao, "Nº: 1128 - Centralidade das Fotos no Cadastro de Produtos",
                                     "", "Versão atualizada"}));
    EXPECT_EQ(boxes.boxes().front().icon, forms::vbInformation);
}

TEST_F(Atualizador, AStepThatCouldNotBeRecordedIsNotRunAgainForever)
{
    usaBancoEntregue();
    esquecePassos({1032});
    escreveIni();
    // The record fails, then the step's statement fails (its column is there).
    int execucoes = 0;
    ConexaoGlobal.setFaultHook([&](const QString &op) {
        if (op == "execute" && ++execucoes == 1)
            throw data::DbError("lock conflict on no wait transaction", -901);
    });
    boxes.answer(forms::vbOK, "AtualizaProecesso2  " + erro(1032));
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(linhas(), QStringList({"Versão 1032 Já Existe ", erro(1032), Atencao}));
}

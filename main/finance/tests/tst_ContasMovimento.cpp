// The bank and cash accounts registry, through its lookup as the menu shows it.
#include "main/customers/tests/CenarioClientes.h"
#include "main/finance/FrmCadContasMov.h"

namespace {

// Drives the form for bank and cash accounts through its lookup list and checks the rows it leaves
// in ContaMovimento. The tests open the list, press one of its buttons to bring up the form,
// activate it, fill it and then save or delete. The form and the list are shared instances, so the
// mode and fields left by one step are what the next one starts from, and the steps cannot be
// reordered. Answers to message boxes are queued before the click that raises them.
class ContasMovimento : public CenarioClientes {
protected:
    void SetUp() override
    {
        CenarioClientes::SetUp();
        executa("Insert Into Banco (idBanco, Numero, Nome) Values (801, '001', 'BANCO ALFA')");
        executa("Insert Into Banco (idBanco, Numero, Nome) Values (802, '341', 'BANCO BETA')");
        // The branches name their bank, so the banks go in first. BANCO BETA owns 902 and 903 and
        // BANCO ALFA has 901, which makes a narrowed branch list differ from the full one.
        executa("Insert Into Agencia (idAgencia, idBanco, AgeNumero, AgeNome) Values (901, 801, '1', 'AG CENTRO')");
        executa("Insert Into Agencia (idAgencia, idBanco, AgeNumero, AgeNome) Values (902, 802, '2', 'AG PRAIA')");
        executa("Insert Into Agencia (idAgencia, idBanco, AgeNumero, AgeNome) Values (903, 802, '3', 'AG SERRA')");
        executa("Insert Into TipoContaCorrente (idTipoConta, Descricao) Values (701, 'CORRENTE X')");
    }
    FrmCadContasMov &tela() { return forms::Default<FrmCadContasMov>(); }
    // Returns the first entry whose whole text matches. A missing entry records a failure without
    // stopping the test, and -1 is also the index of a combo with nothing chosen.
    static int indice(forms::ComboBox *c, const QString &texto)
    {
        for (int i = 0; i < c->ListCount(); ++i)
            if (c->List(i) == texto)
                return i;
        ADD_FAILURE() << "no entry " << texto.toStdString();
        return -1;
    }
    static QStringList entradas(forms::ComboBox *c)
    {
        QStringList l;
        for (int i = 0; i < c->ListCount(); ++i)
            l << c->List(i);
        return l;
    }
    // The bank must be set before the branch, because choosing a bank refills the branch list and
    // drops the branch already chosen. TbCodigo is left to the caller.
    void preenche(FrmCadContasMov &f, const QString &nome)
    {
        f.CbTpConta->setListIndex(indice(f.CbTpConta, "CORRENTE X"));
        f.CbBanco->setListIndex(indice(f.CbBanco, "BANCO BETA"));
        f.TbConta->setText(nome);
        f.Text1->setText("12345-6");
        f.CbAgencia->setListIndex(indice(f.CbAgencia, "AG SERRA"));
    }
    FrmConsulta1 &lista()
    {
        FrmConsulta1 &c = *gConsContaMovimento;
        forms::showActive(c);
        procura(c, "");
        return c;
    }
};

TEST_F(ContasMovimento, NewAccountsAreNumberedAndTheFieldsCheckedInDesignOrder)
{
    FrmConsulta1 &c = lista();
    botao(c, 1);
    FrmCadContasMov &f = tela();
    ASSERT_TRUE(f.Visible());
    EXPECT_EQ(f.Caption(), "Novo Cadastro Conta Movimento");
    EXPECT_FALSE(f.cmdExcluir->Enabled());
    EXPECT_EQ(f.CkAtiva->Value(), 1);
    EXPECT_EQ(f.CbAgencia->ListCount(), valor("Select Count(*) From Agencia").toLong());
    forms::activate(&f);

    // Each missing field in the design's order; nothing written.
    struct Passo {
        const char *mensagem;
        std::function<void()> preenche;
        const char *foco;
    };
    // Each entry fills only the field its own message asks for, so the next save passes that check
    // and stops at the following one. The bank has to precede the branch, which is picked from the
    // narrowed list.
    const Passo passos[] = {
        {"O TIPO DE CONTA é de preenchimento obrigatório!!!",
         [&] { f.CbTpConta->setListIndex(indice(f.CbTpConta, "CORRENTE X")); }, "CbTpConta"},
        {" BANCO é de preenchimento obrigatório!!!", [&] { f.CbBanco->setListIndex(indice(f.CbBanco, "BANCO BETA")); },
         "CbBanco"},
        {"A CONTA é de preenchimento obrigatório!!!", [&] { f.TbConta->setText("CAIXA LOJA"); }, "TbConta"},
        {"NÚMERO DA CONTA é de preenchimento obrigatório!!!", [&] { f.Text1->setText("12345-6"); }, "Text1"},
        {"A AGENCIA é de preenchimento obrigatório!!!",
         [&] { f.CbAgencia->setListIndex(indice(f.CbAgencia, "AG SERRA")); }, "CbAgencia"},
    };
    for (const Passo &p : passos) {
        boxes.answer(forms::vbOK, QString::fromUtf8(p.mensagem));
        forms::click(f.cmdSalvar);
        EXPECT_EQ(ultimaCaixa(), QString::fromUtf8(p.mensagem));
        EXPECT_EQ(focado(), p.foco);
        EXPECT_EQ(conta("Select Count(*) From ContaMovimento"), 0);
        p.preenche();
    }
    // The bank narrowed the branches to its own.
    EXPECT_EQ(entradas(f.CbAgencia), (QStringList{"AG PRAIA", "AG SERRA"}));
    // The first save with nothing missing. No code was typed and the table is empty, so the
    // account gets code 1; 903 is AG SERRA.
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select idContaMov || '/' || CtaNome || '/' || NumContaCor || '/' || idTipoConta || '/' || "
                    "idAgencia || '/' || Ativa From ContaMovimento"),
              "1/CAIXA LOJA/12345-6/701/903/S");
    EXPECT_EQ(f.Tipo(), "NS");
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.TbConta->Text(), "");
    EXPECT_EQ(f.CbBanco->ListIndex(), -1);
    EXPECT_EQ(f.CbAgencia->ListIndex(), -1);

    // Still new: the next one, inactive, numbered past the highest code.
    executa("Insert Into ContaMovimento (idContaMov, CtaNome, NumContaCor, idAgencia) Values (9, 'NOVE', '9', 901)");
    // Codes 1 and 9 exist at this point: the highest plus one gives 10, while the first gap would
    // give 2 and a row count 3.
    preenche(f, "BANCO BETA PJ");
    f.CkAtiva->setValue(0);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select CtaNome || '/' || Ativa From ContaMovimento Where idContaMov = 10"), "BANCO BETA PJ/N");
    // A typed code shown through its mask and stored as typed; one taken is refused.
    preenche(f, "SETE");
    // The mask is applied on leaving the field, so the helper types and then leaves. The stored
    // code is still 7.
    digitaESai(f.TbCodigo, "7");
    EXPECT_EQ(f.TbCodigo->Text(), "0007");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select CtaNome From ContaMovimento Where idContaMov = 7"), "SETE");
    preenche(f, "OUTRA SETE");
    f.TbCodigo->setText("0007");
    // One click raises two boxes in this order: the duplicate key, then the failed insert. The
    // fields must survive both.
    boxes.answer(forms::vbOK, "Nome do Registro já cadastrado")
        .answer(forms::vbOK, "Inclusão no SQL não foi procedida!");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select CtaNome From ContaMovimento Where idContaMov = 7"), "SETE");
    EXPECT_EQ(f.TbConta->Text(), "OUTRA SETE");
    EXPECT_EQ(f.Tipo(), "NS");

    // Back in the list, which searches again and forgets the mode.
    forms::activate(&c);
    EXPECT_EQ(f.Tipo(), "N");
    // Codes 1, 7, 9 and 10; the refused second 7 added no row.
    EXPECT_EQ(c.VSGrid->Max(), 4);
    f.Unload();
}

TEST_F(ContasMovimento, EditingShowsTheBankOfTheBranchAndDeletesOnlyWhatNothingNames)
{
    // The row names branch 902 but no bank, so the BANCO BETA expected below can only be reached
    // through the branch. It is also inactive, to tell a loaded CkAtiva from the default of 1.
    executa("Insert Into ContaMovimento (idContaMov, CtaNome, NumContaCor, idTipoConta, idAgencia, Ativa) "
            "Values (5, 'CONTA PRAIA', '555', 701, 902, 'N')");
    FrmConsulta1 &c = lista();
    ASSERT_EQ(c.VSGrid->Max(), 1);
    clicaLinha(c, 1);
    botao(c, 3);
    FrmCadContasMov &f = tela();
    ASSERT_TRUE(f.Visible());
    EXPECT_EQ(f.Caption(), "Edita Cadastro Conta Movimento");
    EXPECT_EQ(f.Key(0), "5");
    EXPECT_EQ(f.TbCodigo->Text(), "0005");
    EXPECT_FALSE(f.TbCodigo->Enabled());
    EXPECT_TRUE(f.cmdExcluir->Enabled());
    EXPECT_EQ(f.TbConta->Text(), "CONTA PRAIA");
    EXPECT_EQ(f.CkAtiva->Value(), 0);
    EXPECT_EQ(f.CbBanco->Text(), "BANCO BETA");
    EXPECT_EQ(f.CbAgencia->Text(), "AG PRAIA");
    EXPECT_EQ(f.CbTpConta->Text(), "CORRENTE X");
    // Every branch of every bank until a bank is chosen.
    EXPECT_EQ(f.CbAgencia->ListCount(), valor("Select Count(*) From Agencia").toLong());
    forms::activate(&f);

    // No to the question: nothing written, still open.
    f.TbConta->setText("CONTA MAR");
    // Answering No keeps the typed name in the form: the later save writes CONTA MAR without it
    // being typed again.
    boxes.answer(forms::vbNo, "Você deseja realmente fazer esta ALTERAÇÃO");
    forms::click(f.cmdSalvar);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(texto("Select CtaNome From ContaMovimento Where idContaMov = 5"), "CONTA PRAIA");
    // Choosing the bank again empties the branch: the save asks for it.
    f.CbBanco->setListIndex(indice(f.CbBanco, "BANCO ALFA"));
    EXPECT_EQ(entradas(f.CbAgencia), QStringList{"AG CENTRO"});
    EXPECT_EQ(f.CbAgencia->ListIndex(), -1);
    // Only the missing branch is answered here, because the required fields are checked before the
    // question about the change. That question comes with the next save, once a branch is chosen.
    boxes.answer(forms::vbOK, "A AGENCIA é de preenchimento obrigatório!!!");
    forms::click(f.cmdSalvar);
    f.CbAgencia->setListIndex(0);
    boxes.answer(forms::vbYes, "Você deseja realmente fazer esta ALTERAÇÃO");
    forms::click(f.cmdSalvar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.Tipo(), "ES");
    EXPECT_EQ(texto("Select CtaNome || '/' || idAgencia From ContaMovimento Where idContaMov = 5"), "CONTA MAR/901");
    forms::activate(&c);
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(celula(c, 1, 2), "AG CENTRO");

    // An account an instalment names is not deleted; a free one is.
    executa("Insert Into Conta (CodConta, PR) Values (1, 'P')");
    executa("Insert Into ContaDet (CODCONTADET, CodConta, idContaMov) Values (1, 1, 5)");
    clicaLinha(c, 1);
    botao(c, 3);
    forms::activate(&f);
    // The question is asked before the delete is tried, so an account in use raises three boxes:
    // the question, the reason and the failure. The form stays open for a second try.
    boxes.answer(forms::vbYes, "Você tem certeza que deseja fazer esta EXCLUSÃO?")
        .answer(forms::vbOK, "O Registro não pode ser excluído, porque existe operação cadastrada no sistema!")
        .answer(forms::vbOK, "Exclusão no SQL não foi procedida!");
    forms::click(f.cmdExcluir);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(conta("Select Count(*) From ContaMovimento"), 1);
    executa("Delete From ContaDet");
    boxes.answer(forms::vbYes, "Você tem certeza que deseja fazer esta EXCLUSÃO?");
    forms::click(f.cmdExcluir);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.Tipo(), "ES");
    EXPECT_EQ(conta("Select Count(*) From ContaMovimento"), 0);
    forms::activate(&c);
    EXPECT_EQ(c.VSGrid->Max(), 0);
}

TEST_F(ContasMovimento, AnAccountThatIsGoneClosesTheScreen)
{
    FrmCadContasMov &f = tela();
    f.setTipo("E");
    f.setKeys(0);
    // The table holds no account, so loading key 44 finds nothing. The box comes up during Show,
    // which is why its answer is queued first.
    f.setKey(0, "44");
    boxes.answer(forms::vbOK, "(CarregaDados)");
    f.Show();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(ultimaCaixa().endsWith("Edita Cadastro Conta Movimento(CarregaDados)"));
}

} // namespace

/*
 * Checks the small database routines of vENDAS against a test database: a flag, a register's
 * dates, the next key and the owner's data. Most tests write their rows, call one routine and
 * compare its result or the globals it fills. Two of them close the connection at the end, to see
 * that the failure comes as a message box.
 */
#include "ShellTeste.h"

#include "main/shell/vENDAS.h"

using namespace platform;
using namespace shell_teste;
using vb::Variant;

namespace {
class Rotinas : public NaBase {};
} // namespace

TEST_F(Rotinas, LeFlagCliDono2ReadsAnSFlagOfAnyRow)
{
    // A null QString is stored as NULL, "" as an empty text, and an empty list leaves the table
    // without rows; these three give "N". One "S" in any row wins, as in {"N", "S"}.
    struct Caso {
        QStringList valores;   // ComandaDelivery of each row
        QString esperado;
    };
    const Caso casos[] = {
        {{"S"}, "S"}, {{"N"}, "N"}, {{""}, "N"}, {{QString()}, "N"}, {{}, "N"}, {{"N", "S"}, "S"},
    };
    for (const Caso &c : casos) {
        executa("Delete From CliDono2");
        for (const QString &v : c.valores)
            gConexao.Execute("Insert Into CliDono2 (ComandaDelivery) Values (?)",
                             {v.isNull() ? QVariant() : QVariant(v)});
        EXPECT_EQ(vENDAS::LeFlagCliDono2("ComandaDelivery"), c.esperado) << c.valores.join(',').toStdString();
    }
}

TEST_F(Rotinas, ConverteNuloZeroTurnsOnlyNullIntoZero)
{
    EXPECT_EQ(vENDAS::ConverteNuloZero(Variant::null()), Variant(0));
    // A Variant that holds a null QString is text, not Null, so it comes back unchanged.
    EXPECT_EQ(vENDAS::ConverteNuloZero(Variant(QString())), Variant(QString()));
    EXPECT_EQ(vENDAS::ConverteNuloZero(Variant(12.5)), Variant(12.5));
}

TEST_F(Rotinas, BuscaGeralOpensTheRegistersDates)
{
    executa("Insert Into Geral (ID, Caixa, DataAtual, DataAbertura) Values (1, 2, '05/09/2024', '05/09/2024')");
    data::Recordset rs;
    vENDAS::BuscaGeral(rs, 2);
    ASSERT_TRUE(rs.isOpen());
    ASSERT_FALSE(rs.EOF_());
    // The text '05/09/2024' is read month first: 9 May, not 5 September.
    EXPECT_EQ(rs("DataAtual").toDateTime().date(), QDate(2024, 5, 9));
    EXPECT_TRUE(rs.hasField("DataFechamentoAntes"));
    // A register without a row still gives an open recordset, but at its end, so callers must test
    // EOF_() before reading.
    vENDAS::BuscaGeral(rs, 7);
    EXPECT_TRUE(rs.isOpen());
    EXPECT_TRUE(rs.EOF_());
    EXPECT_TRUE(boxes.texts().isEmpty());

    // With the connection closed the routine shows its box and leaves rs closed, although rs was
    // open from the call before.
    gConexao.Close();
    boxes.answer(forms::vbOK, "(Busca Geral)");
    vENDAS::BuscaGeral(rs, 2);
    EXPECT_FALSE(rs.isOpen());
}

TEST_F(Rotinas, BuscaProximoCodigoTakesTheHighestKeyPlusOne)
{
    executa("Delete From Geral");
    // An empty table has no highest key, and the count starts at 1.
    EXPECT_EQ(vENDAS::BuscaProximoCodigo("ID", "Geral"), 1);
    executa("Insert Into Geral (ID, Caixa) Values (41, 1)");
    EXPECT_EQ(vENDAS::BuscaProximoCodigo("ID", "Geral"), 42);
}

TEST_F(Rotinas, CarregaDadosEmpresaLoadsTheOwnersRow)
{
    // Values that differ from the expected ones, so that the checks prove the routine wrote them:
    // without a row the name is emptied and the line count becomes 8.
    gLinhasAposImprim = 3;
    gNomeEstabelecimento = "antes";
    vENDAS::CarregaDadosEmpresa();
    // First run: no row.
    EXPECT_EQ(gNomeEstabelecimento, "");
    EXPECT_EQ(gPrecoPromocional, "N");
    EXPECT_EQ(gLinhasAposImprim, 8);

    executa("Insert Into CliDono (IDCLIENTE, Cliente, Endereco, Cidade, Bairro, Fone, Mens1, CGC)"
            " Values (1, 'Pizzaria Boa', 'Rua A, 10', 'Campinas', 'Centro', '3232-0000', 'Volte sempre',"
            " '12345678000199')");
    // Set to 3 again because the run without a row left 8; with the owner's row the routine must
    // keep the value.
    gLinhasAposImprim = 3;
    vENDAS::CarregaDadosEmpresa();
    EXPECT_EQ(gNomeEstabelecimento, "Pizzaria Boa");
    EXPECT_EQ(gEndereco, "Rua A, 10");
    EXPECT_EQ(gCidade, "Campinas");
    EXPECT_EQ(gBairro, "Centro");
    EXPECT_EQ(gFone, "3232-0000");
    EXPECT_EQ(gCelular, "");
    EXPECT_EQ(gMens1, "Volte sempre");
    EXPECT_EQ(gMens2, "");
    EXPECT_EQ(gCGC, "12345678000199");
    EXPECT_EQ(gPrecoPromocional, "S");
    EXPECT_EQ(gLinhasAposImprim, 3);

    gConexao.Close();
    boxes.answer(forms::vbOK, "Buscando dados da Empresa! Sistema: Empresa");
    vENDAS::CarregaDadosEmpresa();
}

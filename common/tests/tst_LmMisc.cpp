/*
 * Checks how the compact text in a Tag property is read: lettered sections such as A(...) or
 * D(...) on controls and menu items, and the W and H sizes on a form. The table-driven tests put
 * each tag on a Qt object as a property, call the reader and compare the result with the row. A
 * malformed tag is expected to raise vb::Error number 5, while a section that is not there reads
 * as empty text.
 */
#include "common/LmMisc.h"
#include "platform/vb/Error.h"

#include <QAction>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Expected reading; nullptr: the reading raises error 5.
struct TagCase {
    const char *tag;
    const char *chave;
    // An empty string is a result of its own, meaning the section is absent, so the error needs
    // nullptr as a separate mark.
    const char *lido;
};

} // namespace

// A section is its letter and an opening bracket, in either case, and its value is the upper-cased
// text up to the first closing bracket. Blanks inside are kept, the order of sections does not
// matter, and a stray second bracket, as after MovimentoCaixa, changes nothing.
TEST(LeTag, ReadsSectionsAsTheFormsWriteThem)
{
    // A missing closing bracket fails just for its own letter: "A(CH0000Nome" raises the error for
    // A, but reads as empty for C.
    const TagCase cases[] = {
        {"A(CH0000Nome) C(CH060) D(00O Nome do Banco)", "A", "CH0000NOME"},
        {"A(CH0000Nome) C(CH060) D(00O Nome do Banco)", "C", "CH060"},
        {"A(CH0000Nome) C(CH060) D(00O Nome do Banco)", "D", "00O NOME DO BANCO"},
        {"A(IN1004idBanco)C(I+0040000)", "A", "IN1004IDBANCO"},
        {"A(IN1004idBanco)C(I+0040000)", "C", "I+0040000"},
        {"a(ch0000nome)", "A", "CH0000NOME"},
        {"B(CliDono) A(CH0000ImpressoraPadrao)", "A", "CH0000IMPRESSORAPADRAO"},
        {"B(CliDono) A(CH0000ImpressoraPadrao)", "B", "CLIDONO"},
        {"   B(CliDono)", "B", "CLIDONO"},
        {"A(FL00I000Caixa) B(MovimentoCaixa))C(CH010) D(00O Caixa)", "B", "MOVIMENTOCAIXA"},
        {"A(FL00I000Caixa) B(MovimentoCaixa))C(CH010) D(00O Caixa)", "D", "00O CAIXA"},
        {"A(FL00I000Caixa) B(MovimentoCaixa))C(CH010) D(00O Caixa)", "C", "CH010"},
        {"A(  CravarModoVenda)", "A", "  CRAVARMODOVENDA"},
        {"A(B UsuSituacao)", "A", "B USUSITUACAO"},
        {"A( NAtivo)B(Cliente)", "A", " NATIVO"},
        {"D(00O Nome do Servidor)", "A", ""},
        {"D(00O Nome do Servidor)", "D", "00O NOME DO SERVIDOR"},
        {"A(FL0000UnidEmbalagem)B(ProdutoEstoque)C(NU018#########0.000)"
         "D(00A Unidade de Embalagem deve ser pelo menos 0,001  )",
         "D", "00A UNIDADE DE EMBALAGEM DEVE SER PELO MENOS 0,001  "},
        {"A(FL0000UnidEmbalagem)B(ProdutoEstoque)C(NU018#########0.000)", "C", "NU018#########0.000"},
        {"A(FL00I004CodPerfil)D(0I0A PERFIL DO USUÁRIO)", "D", "0I0A PERFIL DO USUÁRIO"},
        {"A(CH00L002Estado)C(CH002) B(Fornecedor)", "A", "CH00L002ESTADO"},
        {"A(FL1001idCaixa)B(Checkout)D(00O Número do Caixa)", "A", "FL1001IDCAIXA"},
        {"A(FL1001idCaixa)B(Checkout)D(00O Número do Caixa)", "D", "00O NÚMERO DO CAIXA"},
        {"A(CM0000CPF)C(CM011@@@.@@@.@@@-@@)B(Cliente)", "C", "CM011@@@.@@@.@@@-@@"},
        {"A(DT0000DataVcto)C(DT008DD/MM/YYYY)B(ContaDet)D(00O Vencimento)", "C", "DT008DD/MM/YYYY"},
        {"A(FL0000ValorParcela)C(N+018#,###,##0.00)B(ContaDet)D(00O Valor da Parcela)", "C", "N+018#,###,##0.00"},
        {"A(IN00I004idBanco)  D(1I0O Banco)", "D", "1I0O BANCO"},
        {"A( DCravarModoVenda)B(CliDono2)", "A", " DCRAVARMODOVENDA"},
        {"A(ImprimeCPF)B(CliDono2)", "A", "IMPRIMECPF"},
        {"C(DT008DD/MM/YYYY)A(CH0000DataDemissao)", "A", "CH0000DATADEMISSAO"},
        {"R(0101)A(S)", "R", "0101"},
        {"R(0101)A(S)", "A", "S"},
        // The first "A(" anywhere counts, even inside another section's value.
        {"D(00A DATA(INICIO))", "A", "INICIO"},
        // Only the first section of a letter is read.
        {"C(CH010)C(CH020)", "C", "CH010"},
        {"DT008SS", "A", ""},
        {"<=", "C", ""},
        {"CompanyProduct", "B", ""},
        {"", "A", ""},
        {"A(CH0000Nome", "A", nullptr},
        {"A(CH0000Nome", "C", ""},
    };
    for (const TagCase &c : cases) {
        QLineEdit controle;
        // Tags and expected texts hold accented letters in UTF-8, so both are decoded explicitly;
        // "Número" has to come back as "NÚMERO".
        controle.setProperty("Tag", QString::fromUtf8(c.tag));
        if (!c.lido) {
            try {
                LmMisc::LeTag(c.chave, &controle);
                // A non-fatal failure, so the remaining rows still run.
                ADD_FAILURE() << c.tag << " read without error";
            } catch (const vb::Error &e) {
                EXPECT_EQ(e.Number, 5) << c.tag;
            }
            continue;
        }
        EXPECT_EQ(LmMisc::LeTag(c.chave, &controle), QString::fromUtf8(c.lido)) << c.tag << " / " << c.chave;
        // The overload that takes the tag text itself must agree with the one that takes the
        // control.
        EXPECT_EQ(LmMisc::LeTag(c.chave, QString::fromUtf8(c.tag)), QString::fromUtf8(c.lido));
    }
}

TEST(LeTag, ReadsMenuItemsToo)
{
    // A QAction is a QObject but not a widget, so the reader may rely on nothing beyond the Tag
    // property.
    QAction menu;
    menu.setProperty("Tag", "R(0102)A(N)");
    EXPECT_EQ(LmMisc::LeTag("R", &menu), "0102");
    EXPECT_EQ(LmMisc::LeTag("A", &menu), "N");
}

namespace {

// largura < 0: the reading raises error 5; ok false: the design size stays.
struct SizeCase {
    const char *tag;
    bool ok;
    double largura;
    double altura;
};

} // namespace

// Each number belongs to the letter before it, so "H3510W7440" and "W7440H3510" both give 7440 by
// 3510. A letter without digits counts as 0, like the height in "W4950H", but a tag with one of
// the letters absent raises the error unless it is wholly empty.
TEST(LeTamanhoForm, ReadsWidthAndHeightInEitherOrder)
{
    const SizeCase cases[] = {
        {"W7440H3510", true, 7440, 3510},
        {"H3510W7440", true, 7440, 3510},
        {"w6195h2880", true, 6195, 2880},
        {"W11460H6540 ", true, 11460, 6540},
        {"W4950H", true, 4950, 0},
        {"W9255H6180", true, 9255, 6180},
        {"", false, 0, 0},
        {"W7440", true, -1, -1},
        {"H3510", true, -1, -1},
    };
    for (const SizeCase &c : cases) {
        QObject form;
        form.setProperty("Tag", c.tag);
        // The sizes come back through these two arguments; the return value tells whether the tag
        // held a size.
        double largura = 0, altura = 0;
        if (c.largura < 0) {
            try {
                LmMisc::LeTamanhoForm(&form, largura, altura);
                ADD_FAILURE() << c.tag << " read without error";
            } catch (const vb::Error &e) {
                EXPECT_EQ(e.Number, 5) << c.tag;
            }
            continue;
        }
        EXPECT_EQ(LmMisc::LeTamanhoForm(&form, largura, altura), c.ok) << c.tag;
        if (c.ok) {
            EXPECT_EQ(largura, c.largura) << c.tag;
            EXPECT_EQ(altura, c.altura) << c.tag;
        }
    }
}

// The hostile texts through the saves of the bank, payment type and seller
// registries, new and edited: each one a column cannot hold is refused in
// words naming the field, nothing stored, the form still open; every other
// is stored as shown.
#include "CenarioCadastro.h"

#include "database/testing/TextosHostis.h"
#include "main/registries/FrmCadBanco.h"
#include "main/registries/FrmCadVendedor.h"
#include "main/registries/FrmTipoPagamento.h"

#include <functional>

using namespace database::testing;

namespace {

struct Registro {
    const char *nome;
    std::function<FormCadastroSimples &()> form;
    const char *caixa;  // the box the text is pasted into
    const char *tabela; // and its column
    const char *coluna;
    const char *chave; // the table's key
    const char *campo; // as the refusal names it (a Tag's label as the system's boxes show it)
    int maximo;        // the column's length
    int proprio;       // the box's own maximum by its design, that cuts a paste; 0 none
    std::vector<std::pair<const char *, const char *>> preenche; // the other required boxes
};

void PrintTo(const Registro &r, std::ostream *os)
{
    *os << r.nome;
}

template <class F> std::function<FormCadastroSimples &()> cadastro()
{
    return []() -> FormCadastroSimples & { return forms::Default<F>(); };
}

std::vector<Registro> registros()
{
    return {
        {"banco",
         cadastro<FrmCadBanco>(),
         "TbNome",
         "Banco",
         "Nome",
         "idBanco",
         "O NOME DO BANCO",
         60,
         0,
         {{"TbNumero", "341"}}},
        {"tipo de pagamento",
         cadastro<FrmTipoPagamento>(),
         "TBNome",
         "TipoPagamento",
         "Descricao",
         "TipoPagamento",
         "A DESCRIÇÃO DO TIPO DE PAGAMENTO",
         40,
         0,
         {}},
        {"vendedor",
         cadastro<FrmCadVendedor>(),
         "txtVendedor",
         "Vendedor",
         "Vendedor",
         "idVendedor",
         "O VENDEDOR",
         40,
         40,
         {}},
        // A box without a label of its own in its Tag: named by the label beside it.
        {"endereço do vendedor",
         cadastro<FrmCadVendedor>(),
         "txtEndereco",
         "Vendedor",
         "Endereco",
         "idVendedor",
         "O campo Endereço",
         40,
         40,
         {{"txtVendedor", "ZECA"}}},
    };
}

class TextosRecusados : public CenarioCadastro, public ::testing::WithParamInterface<Registro> {
protected:
    CampoHostil campo()
    {
        const Registro &r = GetParam();
        return {[this, r]() -> forms::Form & {
                    FormCadastroSimples &f = r.form();
                    if (!f.isLoaded()) {
                        f.setTipo(QStringLiteral("N"));
                        mostra(f);
                        for (const auto &[nome, valor] : r.preenche)
                            caixa(f, nome)->setText(valor);
                    }
                    return f;
                },
                r.caixa,
                [r] { forms::click(r.form().cmdSalvar); },
                {},
                r.tabela,
                r.coluna,
                r.campo,
                r.maximo,
                r.proprio};
    }
};

} // namespace

TEST_P(TextosRecusados, EachTextIsRefusedNamingTheFieldOrStoredAsShown)
{
    percorreTextosHostis(campo(), boxes);
}

TEST_P(TextosRecusados, AnEditedRowKeepsWhatItHadWhenATextIsRefused)
{
    const Registro &r = GetParam();
    FormCadastroSimples &f = r.form();
    f.setTipo(QStringLiteral("N"));
    mostra(f);
    for (const auto &[nome, valor] : r.preenche)
        caixa(f, nome)->setText(valor);
    caixa(f, r.caixa)->setText(QStringLiteral("ANTES"));
    forms::click(f.cmdSalvar);
    f.Unload();
    const QString chave = valor(QStringLiteral("Select Max(%1) From %2").arg(r.chave, r.tabela)).text();
    f.setTipo(QStringLiteral("E"));
    f.setKeys(0);
    f.setKey(0, chave);
    mostra(f);
    const TextoHostil emoji = textosHostis().front();
    caixa(f, r.caixa)->setText(emoji.texto);
    boxes.answer(forms::vbYes, QStringLiteral("ALTERAÇÃO"));
    boxes.answer(forms::vbOK, recusaDoCaractere(r.campo, emoji));
    forms::click(f.cmdSalvar);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(focado(), r.caixa);
    EXPECT_EQ(valor(QStringLiteral("Select %1 From %2 Where %3 = %4").arg(r.coluna, r.tabela, r.chave, chave)).text(),
              "ANTES");
    semPalavrasDoMotor(boxes.texts());
}

INSTANTIATE_TEST_SUITE_P(Cadastros, TextosRecusados, ::testing::ValuesIn(registros()));

#pragma once
// Small forms of the tests, tagged as the registry forms are and bound to
// tables of the delivered database. Their form-level key handler runs the
// keystroke filter, as the registry forms do.
#include "common/LmFMT.h"
#include "platform/forms/Controls.h"

#include <QVBoxLayout>
#include <vector>

namespace teste {

using namespace platform::forms;

class FormDeTeste : public Form {
protected:
    template <class T>
    T *add(T *controle, const QString &tag, QBoxLayout *onde = nullptr)
    {
        (onde ? onde : caixa)->addWidget(controle);
        controle->setTag(tag);
        return controle;
    }
    // A frame: its option buttons form one group.
    QVBoxLayout *grupo(const QString &nome)
    {
        auto *frame = new Frame(this, nome);
        caixa->addWidget(frame);
        return new QVBoxLayout(frame);
    }
    OptionButton *opcao(QVBoxLayout *onde, const QString &nome, const QString &tag, bool tresD = false)
    {
        OptionButton *o = tresD ? new OptionButton3D(this, nome) : new OptionButton(this, nome);
        return add(o, tag, onde);   // the frame's layout makes it a child of the frame
    }

    void createControls() override
    {
        caixa = new QVBoxLayout(this);
        setKeyPreview(true);
        desenha();
    }
    virtual void desenha() = 0;
    void Form_KeyPress(int &KeyAscii) override { KeyAscii = LmFMT::FormataKeyPress(ActiveControl(), KeyAscii); }

    QVBoxLayout *caixa = nullptr;
};

// Table Banco: the worked example of the writers.
class FrmTesteBanco : public FormDeTeste {
public:
    Ref<TextBox> txtCodigo{this};
    Ref<TextBox> txtNome{this};

protected:
    void desenha() override
    {
        setCaption("Cadastro de Bancos");
        txtCodigo = add(new TextBox(this, "txtCodigo"), "A(IN1004idBanco)C(I+0040000)");
        txtNome = add(new TextBox(this, "txtNome"), "A(CH0000Nome) C(CH060) D(00O Nome do Banco)");
    }
};

// Table Cliente: one control of every bound kind.
class FrmTesteCliente : public FormDeTeste {
public:
    Ref<TextBox> txtCodigo{this};
    Ref<TextBox> txtNome{this};
    Ref<MaskEdBox> mskCPF{this};
    Ref<TextBox> txtCGC{this};
    Ref<TextBox> txtLimite{this};
    Ref<TextBox> txtNascimento{this};
    Ref<MaskEdBox> mskCadastro{this};
    Ref<ComboBox> cboEstado{this};
    Ref<ComboBox> cboClasse{this};
    Ref<ComboBox> cboDDD{this};
    Ref<OptionButton> optMasculino{this};
    Ref<OptionButton> optFeminino{this};
    Ref<OptionButton> optAtivo{this};
    Ref<OptionButton> optInativo{this};
    Ref<OptionButton> optSemRestricao{this};
    Ref<OptionButton> optComRestricao{this};
    Ref<CheckBox> chkVendedor{this};
    Ref<CheckBox3D> chkTipo{this};
    Ref<Label> lblCodigo{this};
    Ref<TextBox> txtServidor{this};

protected:
    void desenha() override
    {
        setCaption("Cadastro de Clientes");
        lblCodigo = add(new Label(this, "lblCodigo", "Código"), "A(FL1001idAcompDet)B(AcompPedido)");
        txtCodigo = add(new TextBox(this, "txtCodigo"), "A(IN1004idCliente)C(I+0040000)B(Cliente)");
        txtNome = add(new TextBox(this, "txtNome"), "A(CH0000Cliente)C(CH040)B(Cliente)D(00O Nome)");
        mskCPF = add(new MaskEdBox(this, "mskCPF"), "A(CM0000CPF)C(CM011@@@.@@@.@@@-@@)B(Cliente)");
        mskCPF->setMask("###.###.###-##");
        txtCGC = add(new TextBox(this, "txtCGC"), "A(CM0000CGC)C(CM014@@.@@@.@@@/@@@@-@@)B(Cliente)");
        txtLimite = add(new TextBox(this, "txtLimite"), "A(FL0000LimiteCompra)C(N+018#,###,##0.00)B(Cliente)");
        txtNascimento = add(new TextBox(this, "txtNascimento"), "A(DT0000DataNascimento)C(DT008DD/MM/YY)B(Cliente)");
        mskCadastro = add(new MaskEdBox(this, "mskCadastro"), "A(DT0000DataCadastro)C(DT008DD/MM/YYYY)B(Cliente)");
        mskCadastro->setMask("##/##/####");
        cboEstado = add(new ComboBox(this, "cboEstado", ComboBox::DropdownList), "A(CH00L002Estado)C(CH002)B(Cliente)");
        for (const char *uf : {"MG", "RJ", "SP"})
            cboEstado->AddItem(uf);
        cboClasse = add(new ComboBox(this, "cboClasse", ComboBox::DropdownList), "A(IN00I000idClass)B(Cliente)");
        cboClasse->AddItem("Varejo", 3);
        cboClasse->AddItem("Atacado", 7);
        // Item 0 stands for "no area code".
        cboDDD = add(new ComboBox(this, "cboDDD", ComboBox::DropdownList), "A(CH01I004DDDFone)B(Cliente)");
        cboDDD->AddItem("(nenhum)", 0);
        cboDDD->AddItem("Belo Horizonte", 31);
        cboDDD->AddItem("Rio Branco", 68);
        QVBoxLayout *sexo = grupo("fraSexo");
        optMasculino = opcao(sexo, "optMasculino", "A(M Sexo)B(Cliente)");
        optFeminino = opcao(sexo, "optFeminino", "a(f sexo)B(Cliente)");
        QVBoxLayout *ativo = grupo("fraAtivo");
        optAtivo = opcao(ativo, "optAtivo", "A( SAtivo)B(Cliente)", true);
        optInativo = opcao(ativo, "optInativo", "A( NAtivo)B(Cliente)", true);
        QVBoxLayout *restricao = grupo("fraRestricao");
        optComRestricao = opcao(restricao, "optComRestricao", "A( SRestricao)B(Cliente)");
        optSemRestricao = opcao(restricao, "optSemRestricao", "A(  Restricao)B(Cliente)");
        chkVendedor = add(new CheckBox(this, "chkVendedor"), "A(Vendedor)B(Cliente)");
        chkTipo = add(new CheckBox3D(this, "chkTipo"), "A(TipoCliente)B(Cliente)");
        txtServidor = add(new TextBox(this, "txtServidor"), "D(00O Nome do Servidor)");
        add(new CommandButton(this, "cmdSalvar", "Salvar"), "E(1)");
    }
};

// An account and one instalment: two tables saved in one transaction.
class FrmTesteConta : public FormDeTeste {
public:
    Ref<TextBox> txtCodConta{this};
    Ref<TextBox> txtDescricao{this};
    Ref<OptionButton> optReceber{this};
    Ref<OptionButton> optPagar{this};
    Ref<TextBox> txtCodParcela{this};
    Ref<TextBox> txtContaDaParcela{this};
    Ref<TextBox> txtValorParcela{this};
    Ref<TextBox> txtVencimento{this};
    Ref<TextBox> txtDocumento{this};
    Ref<TextBox> txtSemTabela{this};

protected:
    void desenha() override
    {
        setCaption("Contas");
        txtCodConta = add(new TextBox(this, "txtCodConta"), "A(IN1004CodConta)B(Conta)");
        txtDescricao = add(new TextBox(this, "txtDescricao"), "A(CH0000Descricao)C(CH040)B(Conta)");
        QVBoxLayout *pr = grupo("fraPR");
        optReceber = opcao(pr, "optReceber", "A(R PR)B(Conta)");
        optPagar = opcao(pr, "optPagar", "A(P PR)B(Conta)");
        txtCodParcela = add(new TextBox(this, "txtCodParcela"), "A(IN1004CODCONTADET)B(ContaDet)");
        txtContaDaParcela = add(new TextBox(this, "txtContaDaParcela"), "A(IN0000CodConta)B(ContaDet)");
        txtValorParcela = add(new TextBox(this, "txtValorParcela"),
                              "A(FL0000ValorParcela)C(N+018#,###,##0.00)B(ContaDet)D(00O Valor da Parcela)");
        txtVencimento = add(new TextBox(this, "txtVencimento"),
                            "A(DT0000DataVcto)C(DT008DD/MM/YYYY)B(ContaDet)D(00O Vencimento)");
        txtDocumento = add(new TextBox(this, "txtDocumento"), "A(CH0000Documento)B(contadet)");
        txtSemTabela = add(new TextBox(this, "txtSemTabela"), "A(CH0000Documento2)");
    }
};

// Text boxes made from a list of Tags: the shapes of keys and conditions.
class FrmTesteTags : public FormDeTeste {
public:
    explicit FrmTesteTags(QStringList tags) : tags(std::move(tags)) {}
    TextBox *txt(int i)
    {
        Load();
        return caixas.at(size_t(i));
    }

protected:
    void desenha() override
    {
        caixas.clear();
        for (int i = 0; i < tags.size(); ++i)
            caixas.push_back(add(new TextBox(this, "txt" + QString::number(i)), tags.at(i)));
    }

private:
    QStringList tags;
    std::vector<TextBox *> caixas;
};

// One box per input type of the keystroke filter.
class FrmTesteTeclas : public FormDeTeste {
public:
    Ref<TextBox> txtIN{this};
    Ref<TextBox> txtIMais{this};
    Ref<TextBox> txtIMenos{this};
    Ref<TextBox> txtNU{this};
    Ref<TextBox> txtNMais{this};
    Ref<TextBox> txtNMenos{this};
    Ref<TextBox> txtData{this};
    Ref<TextBox> txtCPF{this};
    Ref<TextBox> txtNome{this};
    Ref<TextBox> txtUsuario{this};
    Ref<TextBox> txtLivre{this};
    Ref<ComboBox> cboProduto{this};
    Ref<MaskEdBox> mskFone{this};

protected:
    void desenha() override
    {
        setCaption("Teclas");
        txtIN = add(new TextBox(this, "txtIN"), "C(IN0050000)B(Numeros)");
        txtIMais = add(new TextBox(this, "txtIMais"), "C(I+0040000)");
        txtIMenos = add(new TextBox(this, "txtIMenos"), "C(I-003)");
        txtNU = add(new TextBox(this, "txtNU"), "C(NU015#,###,###,##0.00)");
        txtNMais = add(new TextBox(this, "txtNMais"), "C(N+0070000.00)");
        txtNMenos = add(new TextBox(this, "txtNMenos"), "C(N-006)");
        txtData = add(new TextBox(this, "txtData"), "C(DT008DD/MM/YYYY)A(CH0000DataDemissao)");
        txtCPF = add(new TextBox(this, "txtCPF"), "C(CM011@@@.@@@.@@@-@@)");
        txtNome = add(new TextBox(this, "txtNome"), "C(CH040)B(Fones)");
        txtUsuario = add(new TextBox(this, "txtUsuario"), "C(VC020)B(Numeros)");
        txtLivre = add(new TextBox(this, "txtLivre"), "D(00O Nome)");
        cboProduto = add(new ComboBox(this, "cboProduto"), "C(I+004)");
        cboProduto->AddItem("Manteiga");
        cboProduto->AddItem("Margarina");
        mskFone = add(new MaskEdBox(this, "mskFone"), "B(fones)");
        mskFone->setMask("(##)####-####");
    }
};

} // namespace teste

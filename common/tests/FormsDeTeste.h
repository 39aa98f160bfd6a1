/*
 * Shared construction sits in FormDeTeste: createControls makes the vertical layout, turns key
 * preview on and calls desenha, where each derived form places its controls through coloca, add or
 * opcao. The Tags are the test data, so altering one changes what the tests that use the form
 * exercise. Tests reach the controls through public members or, in FrmTesteTags, by index.
 */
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

// Abstract base; a derived form writes only desenha and leaves createControls alone, since caixa
// and the key preview are set up there.
class FormDeTeste : public Form {
protected:
    // For a control built with new; those held in a Ref are tagged by createTagged and go straight
    // to coloca.
    template <class T>
    T *add(T *controle, const QString &tag, QBoxLayout *onde = nullptr)
    {
        controle->setTag(tag);
        return coloca(controle, onde);
    }
    // A null onde means the form's own layout. addWidget makes the control a child of the widget
    // that carries the layout, and the same pointer comes back so that calls can be nested.
    template <class T>
    T *coloca(T *controle, QBoxLayout *onde = nullptr)
    {
        (onde ? onde : caixa)->addWidget(controle);
        return controle;
    }
    // A frame: its option buttons form one group.
    QVBoxLayout *grupo(const QString &nome)
    {
        // The form owns the frame and the frame owns the layout, so the caller frees nothing and
        // only passes the result on to opcao.
        auto *frame = new Frame(this, nome);
        caixa->addWidget(frame);
        return new QVBoxLayout(frame);
    }
    // The frame's layout makes the option a child of the frame.
    template <class T>
    T *opcao(QVBoxLayout *onde, Ref<T> &opcao, const QString &tag)
    {
        return coloca(opcao.createTagged(tag), onde);
    }

    void createControls() override
    {
        // Must come before desenha: coloca and grupo use caixa without checking it.
        caixa = new QVBoxLayout(this);
        // Lets the form see a keystroke before the focused control does, which Form_KeyPress below
        // relies on.
        setKeyPreview(true);
        desenha();
    }
    virtual void desenha() = 0;
    void Form_KeyPress(int &KeyAscii) override { KeyAscii = LmFMT::FormataKeyPress(ActiveControl(), KeyAscii); }

    // Null until createControls has run; the form owns it as its layout.
    QVBoxLayout *caixa = nullptr;
};

// Table Banco: the worked example of the writers.
class FrmTesteBanco : public FormDeTeste {
public:
    Ref<TextBox> txtCodigo{this, "txtCodigo"};
    Ref<TextBox> txtNome{this, "txtNome"};

protected:
    void desenha() override
    {
        setCaption("Cadastro de Bancos");
        // The C part ends in the mask 0000, so code 9 shows as 0009.
        coloca(txtCodigo.createTagged("A(IN1004idBanco)C(I+0040000)"));
        coloca(txtNome.createTagged("A(CH0000Nome) C(CH060) D(00O Nome do Banco)"));
    }
};

// Table Cliente: one control of every bound kind.
class FrmTesteCliente : public FormDeTeste {
public:
    Ref<TextBox> txtCodigo{this, "txtCodigo"};
    Ref<TextBox> txtNome{this, "txtNome"};
    Ref<MaskEdBox> mskCPF{this, "mskCPF"};
    Ref<TextBox> txtCGC{this, "txtCGC"};
    Ref<TextBox> txtLimite{this, "txtLimite"};
    Ref<TextBox> txtNascimento{this, "txtNascimento"};
    Ref<MaskEdBox> mskCadastro{this, "mskCadastro"};
    Ref<ComboBox> cboEstado{this, "cboEstado"};
    Ref<ComboBox> cboClasse{this, "cboClasse"};
    Ref<ComboBox> cboDDD{this, "cboDDD"};
    Ref<OptionButton> optMasculino{this, "optMasculino"};
    Ref<OptionButton> optFeminino{this, "optFeminino"};
    Ref<OptionButton3D> optAtivo{this, "optAtivo"};
    Ref<OptionButton3D> optInativo{this, "optInativo"};
    Ref<OptionButton> optSemRestricao{this, "optSemRestricao"};
    Ref<OptionButton> optComRestricao{this, "optComRestricao"};
    Ref<CheckBox> chkVendedor{this, "chkVendedor"};
    Ref<CheckBox3D> chkTipo{this, "chkTipo"};
    Ref<Label> lblCodigo{this, "lblCodigo"};
    Ref<TextBox> txtServidor{this, "txtServidor"};

protected:
    void desenha() override
    {
        setCaption("Cadastro de Clientes");
        coloca(lblCodigo.createTagged("A(FL1001idAcompDet)B(AcompPedido)", "Código"));
        coloca(txtCodigo.createTagged("A(IN1004idCliente)C(I+0040000)B(Cliente)"));
        coloca(txtNome.createTagged("A(CH0000Cliente)C(CH040)B(Cliente)D(00O Nome)"));
        // Eleven @ here and eleven # in the edit mask below, with the same dots and dash:
        // 12345678901 reads 123.456.789-01 in both. Change them together.
        coloca(mskCPF.createTagged("A(CM0000CPF)C(CM011@@@.@@@.@@@-@@)B(Cliente)"));
        mskCPF->setMask("###.###.###-##");
        coloca(txtCGC.createTagged("A(CM0000CGC)C(CM014@@.@@@.@@@/@@@@-@@)B(Cliente)"));
        coloca(txtLimite.createTagged("A(FL0000LimiteCompra)C(N+018#,###,##0.00)B(Cliente)"));
        coloca(txtNascimento.createTagged("A(DT0000DataNascimento)C(DT008DD/MM/YY)B(Cliente)"));
        coloca(mskCadastro.createTagged("A(DT0000DataCadastro)C(DT008DD/MM/YYYY)B(Cliente)"));
        mskCadastro->setMask("##/##/####");
        coloca(cboEstado.createTagged("A(CH00L002Estado)C(CH002)B(Cliente)", ComboBox::DropdownList));
        for (const char *uf : {"MG", "RJ", "SP"})
            cboEstado->AddItem(uf);
        coloca(cboClasse.createTagged("A(IN00I000idClass)B(Cliente)", ComboBox::DropdownList));
        // The numbers 3 and 7 differ from the list positions 0 and 1, so a position stored in
        // place of the item's number would show.
        cboClasse->AddItem("Varejo", 3);
        cboClasse->AddItem("Atacado", 7);
        // Item 0 stands for "no area code".
        coloca(cboDDD.createTagged("A(CH01I004DDDFone)B(Cliente)", ComboBox::DropdownList));
        cboDDD->AddItem("(nenhum)", 0);
        cboDDD->AddItem("Belo Horizonte", 31);
        cboDDD->AddItem("Rio Branco", 68);
        QVBoxLayout *sexo = grupo("fraSexo");
        opcao(sexo, optMasculino, "A(M Sexo)B(Cliente)");
        // Lower case throughout, unlike its partner, so the pair holds both spellings of a Tag.
        opcao(sexo, optFeminino, "a(f sexo)B(Cliente)");
        QVBoxLayout *ativo = grupo("fraAtivo");
        opcao(ativo, optAtivo, "A( SAtivo)B(Cliente)");
        opcao(ativo, optInativo, "A( NAtivo)B(Cliente)");
        QVBoxLayout *restricao = grupo("fraRestricao");
        opcao(restricao, optComRestricao, "A( SRestricao)B(Cliente)");
        opcao(restricao, optSemRestricao, "A(  Restricao)B(Cliente)");
        coloca(chkVendedor.createTagged("A(Vendedor)B(Cliente)"));
        coloca(chkTipo.createTagged("A(TipoCliente)B(Cliente)"));
        // Has only a D part: no column and no table are named.
        coloca(txtServidor.createTagged("D(00O Nome do Servidor)"));
        add(new CommandButton(this, "cmdSalvar", "Salvar"), "E(1)");
    }
};

// An account and one instalment: two tables saved in one transaction.
class FrmTesteConta : public FormDeTeste {
public:
    Ref<TextBox> txtCodConta{this, "txtCodConta"};
    Ref<TextBox> txtDescricao{this, "txtDescricao"};
    Ref<OptionButton> optReceber{this, "optReceber"};
    Ref<OptionButton> optPagar{this, "optPagar"};
    Ref<TextBox> txtCodParcela{this, "txtCodParcela"};
    Ref<TextBox> txtContaDaParcela{this, "txtContaDaParcela"};
    Ref<TextBox> txtValorParcela{this, "txtValorParcela"};
    Ref<TextBox> txtVencimento{this, "txtVencimento"};
    Ref<TextBox> txtDocumento{this, "txtDocumento"};
    Ref<TextBox> txtSemTabela{this, "txtSemTabela"};

protected:
    void desenha() override
    {
        setCaption("Contas");
        coloca(txtCodConta.createTagged("A(IN1004CodConta)B(Conta)"));
        coloca(txtDescricao.createTagged("A(CH0000Descricao)C(CH040)B(Conta)"));
        QVBoxLayout *pr = grupo("fraPR");
        opcao(pr, optReceber, "A(R PR)B(Conta)");
        opcao(pr, optPagar, "A(P PR)B(Conta)");
        coloca(txtCodParcela.createTagged("A(IN1004CODCONTADET)B(ContaDet)"));
        // CodConta is a column of both tables; only the B part tells this box's Tag that it
        // belongs to the instalment.
        coloca(txtContaDaParcela.createTagged("A(IN0000CodConta)B(ContaDet)"));
        coloca(txtValorParcela.createTagged("A(FL0000ValorParcela)C(N+018#,###,##0.00)B(ContaDet)D(00O Valor da Parcela)"));
        coloca(txtVencimento.createTagged("A(DT0000DataVcto)C(DT008DD/MM/YYYY)B(ContaDet)D(00O Vencimento)"));
        // The table is in lower case here, while the other instalment boxes write ContaDet.
        coloca(txtDocumento.createTagged("A(CH0000Documento)B(contadet)"));
        coloca(txtSemTabela.createTagged("A(CH0000Documento2)"));
    }
};

// Text boxes made from a list of Tags: the shapes of keys and conditions.
class FrmTesteTags : public FormDeTeste {
public:
    explicit FrmTesteTags(QStringList tags) : tags(std::move(tags)) {}
    // Valid for i from 0 to the number of Tags less one. A negative i becomes a huge size_t, so
    // at() throws std::out_of_range for it as for one too large.
    TextBox *txt(int i)
    {
        // The boxes do not exist before the form is loaded.
        Load();
        return caixas.at(size_t(i));
    }

protected:
    void desenha() override
    {
        // Controls are made anew at each load; pointers kept from an earlier one would take the
        // low indexes.
        caixas.clear();
        for (int i = 0; i < tags.size(); ++i)
            caixas.push_back(add(new TextBox(this, "txt" + QString::number(i)), tags.at(i)));
    }

private:
    QStringList tags;
    // Same order as tags; the form owns the boxes, these are plain pointers.
    std::vector<TextBox *> caixas;
};

// One box per input type of the keystroke filter.
class FrmTesteTeclas : public FormDeTeste {
public:
    Ref<TextBox> txtIN{this, "txtIN"};
    Ref<TextBox> txtIMais{this, "txtIMais"};
    Ref<TextBox> txtIMenos{this, "txtIMenos"};
    Ref<TextBox> txtNU{this, "txtNU"};
    Ref<TextBox> txtNMais{this, "txtNMais"};
    Ref<TextBox> txtNMenos{this, "txtNMenos"};
    Ref<TextBox> txtData{this, "txtData"};
    Ref<TextBox> txtCPF{this, "txtCPF"};
    Ref<TextBox> txtNome{this, "txtNome"};
    Ref<TextBox> txtUsuario{this, "txtUsuario"};
    Ref<TextBox> txtLivre{this, "txtLivre"};
    Ref<ComboBox> cboProduto{this, "cboProduto"};
    Ref<MaskEdBox> mskFone{this, "mskFone"};

protected:
    void desenha() override
    {
        setCaption("Teclas");
        coloca(txtIN.createTagged("C(IN0050000)B(Numeros)"));
        coloca(txtIMais.createTagged("C(I+0040000)"));
        coloca(txtIMenos.createTagged("C(I-003)"));
        coloca(txtNU.createTagged("C(NU015#,###,###,##0.00)"));
        coloca(txtNMais.createTagged("C(N+0070000.00)"));
        coloca(txtNMenos.createTagged("C(N-006)"));
        // C stands before A, the reverse of the other forms' Tags, so finding a part cannot depend
        // on its place.
        coloca(txtData.createTagged("C(DT008DD/MM/YYYY)A(CH0000DataDemissao)"));
        coloca(txtCPF.createTagged("C(CM011@@@.@@@.@@@-@@)"));
        coloca(txtNome.createTagged("C(CH040)B(Fones)"));
        coloca(txtUsuario.createTagged("C(VC020)B(Numeros)"));
        coloca(txtLivre.createTagged("D(00O Nome)"));
        // No list style is passed, unlike cboEstado. The two items share "Ma" and part at the
        // third letter, n or r.
        coloca(cboProduto.createTagged("C(I+004)"));
        cboProduto->AddItem("Manteiga");
        cboProduto->AddItem("Margarina");
        coloca(mskFone.createTagged("B(fones)"));
        mskFone->setMask("(##)####-####");
    }
};

} // namespace teste

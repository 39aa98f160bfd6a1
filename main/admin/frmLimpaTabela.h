#pragma once
// The table-clearing tool: fixed maintenance actions that prepare a shop's
// database for a new start (stock and prices zeroed, registries, notes,
// accounts and sales deleted, fixed rows restored, working dates set), each
// a button of fixed statements on the program's connection after a question.
// Buttons of several statements run them in one transaction. One more button
// recomputes every index's statistics, which changes no data.
#include "platform/forms/Bars.h"
#include "platform/forms/Controls.h"

#include <QStringList>

class frmLimpaTabela : public forms::Form {
public:
    explicit frmLimpaTabela(QWidget *parent = nullptr) : Form(parent) {}

    forms::Ref<forms::CommandButton> cmdZeraEstoque{this, "cmdZeraEstoque"};
    forms::Ref<forms::CommandButton> Command1{this, "Command1"};
    forms::Ref<forms::CommandButton> cmdEstoqueMinimo{this, "cmdEstoqueMinimo"};
    forms::Ref<forms::CommandButton> cmdZeraProdutos{this, "cmdZeraProdutos"};
    forms::Ref<forms::CommandButton> cmdEstoZerado{this, "cmdEstoZerado"};
    forms::Ref<forms::CommandButton> cmdProdVenda{this, "cmdProdVenda"};
    forms::Ref<forms::CommandButton> cmdExcluiProduto{this, "cmdExcluiProduto"};
    forms::Ref<forms::CommandButton> CMDgRUPO{this, "CMDgRUPO"};
    forms::Ref<forms::CommandButton> Command2{this, "Command2"};
    forms::Ref<forms::CommandButton> Command3{this, "Command3"};
    forms::Ref<forms::CommandButton> cmdExcluiCli{this, "cmdExcluiCli"};
    forms::Ref<forms::CommandButton> cmdNota{this, "cmdNota"};
    forms::Ref<forms::CommandButton> Command5{this, "Command5"};
    forms::Ref<forms::CommandButton> cmdClassificacao{this, "cmdClassificacao"};
    forms::Ref<forms::CommandButton> cmdFornecedor{this, "cmdFornecedor"};
    forms::Ref<forms::CommandButton> PedidoCompra{this, "PedidoCompra"};
    forms::Ref<forms::CommandButton> Command4{this, "Command4"};
    forms::Ref<forms::CommandButton> cmdLimpaComandas{this, "cmdLimpaComandas"};
    forms::Ref<forms::CommandButton> cmdProdMercado{this, "cmdProdMercado"};
    forms::Ref<forms::CommandButton> cmdLimpaCaixa{this, "cmdLimpaCaixa"};
    forms::Ref<forms::CommandButton> cmdVenda4{this, "cmdVenda4"};
    forms::Ref<forms::CommandButton> cmdVendaCancelada{this, "cmdVendaCancelada"};
    forms::Ref<forms::CommandButton> Command9{this, "Command9"};
    forms::Ref<forms::CommandButton> cmdEstatisticas{this, "cmdEstatisticas"};
    forms::Ref<forms::ProgressBar> prbEstatisticas{this, "prbEstatisticas"};

    // What a button does: its question, statements and ways of failing.
    struct Acao {
        const char *controle;
        const char *caption;
        const char *confirmacao;
        bool transacao;
        QStringList comandos;
        const char *fechamento = nullptr;   // information box after success
        const char *falha = nullptr;        // a box text of its own on failure
        bool falhaCalada = false;           // a failure ends the click without a message
        bool ampulhetaAntes = false;        // hourglass already before the question
    };
    static const std::vector<Acao> &acoes();

protected:
    void createControls() override;
    void Form_Load() override;

private:
    void Executa(const Acao &acao);
    void cmdLimpaComandas_Click();
    void cmdVendaCancelada_Click();
    void Command9_Click();
    void cmdEstatisticas_Click();
    void mostraFalha(const std::exception &e);
};

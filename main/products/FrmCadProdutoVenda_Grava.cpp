// Saving an item (base product, item, follow-ups and checkout queue in one
// transaction), the duplicate bar code, the deactivation and the new item.
#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "main/products/Foco.h"
#include "main/products/FrmCadProdutoVenda.h"

#include "common/CaixaValor.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <optional>

namespace {

const QString kTagPromocaoGrava = QStringLiteral("A(CH00I001idTipoPromo)B(ProdutoEstoque)C(CH001) ");

void desfaz()
{
    if (!gConexao.inTransaction())
        return;
    LmDAO::DesfazTrans();
}

using produtos::foca;

} // namespace

// ---- the checkout queue ---------------------------------------------------------------------

void FrmCadProdutoVenda::MarcaProdutoCheckouts()
{
    if (Tarvo::LeFlagCliDono(QStringLiteral("PAF")) != "S")
        return;
    const QString item = LmFMT::ConverteSQL(CodigoId->Text(), "FL");
    const QString hojeSql = LmFMT::ConverteSQL(vb::Variant(platform::os::clock().now().date()), "DT");
    data::Recordset caixas(gConexao, QStringLiteral(" Select idCaixa From CHECKOUT "));
    for (; !caixas.EOF_(); caixas.MoveNext()) {
        const QString caixa = caixas("idCaixa").text();
        gConexao.Execute("Delete From ProdutoEstoqueCheck  Where IDITEMPRODUTO =  " + item +
                         "   And IDCAIXA       =  " + caixa);
        gConexao.Execute("Insert Into ProdutoEstoqueCheck (    IDITEMPRODUTO  ,   IDCAIXA      ,   "
                         "CHECKOUTATUALIZADO )  Values ( " +
                         item + "," + caixa + ",'S')");
        gConexao.Execute(" Update  CHECKOUT set  ULTIMAATU = " + hojeSql + " Where idCaixa = " + caixa);
    }
}

// ---- duplicate bar code -----------------------------------------------------------------------

bool FrmCadProdutoVenda::VerificaBarraDuplicada()
{
    // A bar code its column cannot hold is no item's: the save refuses it in words.
    const QString barra = txtBarra->Text().trimmed();
    if (!LmDAO::RecusaTexto(QString(), barra, QStringLiteral("ProdutoEstoque"), QStringLiteral("Barra")).isEmpty())
        return false;
    QString sql = QStringLiteral("Select IDITEMPRODUTO  From  PRODUTOESTOQUE where Barra = ?");
    QVariantList valores{barra};
    // The item on the screen never counts as a duplicate of itself.
    bool ok = false;
    const qint64 proprio = CodigoId->Text().trimmed().toLongLong(&ok);
    if (ok) {
        sql += QStringLiteral(" And IDITEMPRODUTO <> ?");
        valores << proprio;
    }
    const data::Recordset rs(gConexao, sql, valores);
    if (rs.empty())
        return false;
    // A new item already typed keeps what was typed: loading the other item
    // over it would lose it, and what is typed next would be saved over that one.
    if (modo() == "N" && novoDigitado()) {
        const data::Recordset outro(gConexao,
                                    QStringLiteral("Select P.Descricao From ProdutoEstoque E, Produto P Where "
                                                   "E.idProduto = P.idProduto And E.IDITEMPRODUTO = ?"),
                                    {rs.value(0).toLong()});
        forms::MsgBox(QStringLiteral("Produto já cadastrado: o Código de Barra ") + txtBarra->Text().trimmed() +
                          QStringLiteral(" é do produto ") +
                          (outro.empty() ? rs.value(0).text() : outro.value(0).text().trimmed()) +
                          QStringLiteral(". Troque o Código de Barra deste novo produto."),
                      forms::vbInformation);
        foca(txtBarra);
        seleciona(txtBarra);
        return true;
    }
    forms::MsgBox(QStringLiteral("Produto já cadastrado"), forms::vbInformation);
    setTipo(QStringLiteral("E"));
    setKeys(0);
    setKey(0, txtBarra->Text());
    setCaption(QStringLiteral("Edita Produto"));
    cmdExcluir->setControlEnabled(true);
    LimpaTags(1);
    mTabela = "ProdutoEstoque";
    CodigoId->setTag(QStringLiteral("A(FL1001idItemProduto)B(ProdutoEstoque)"));
    CarregaParametrosProduto();
    m_produtoInserido.clear();
    CarregaDados();
    if (isLoaded())
        CodigoId->setControlEnabled(false);
    return true;
}

// ---- the save ---------------------------------------------------------------------------------

void FrmCadProdutoVenda::cmdSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    const QString operacao = modo();
    // Checks first: nothing is written while one of them stops the save.
    // The bar code is searched for before the save writes it.
    if (LmMisc::ConsisteCampos(this, operacao) || barraRecusada() || produtoRecusado()) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    try {
        if (VerificaBarraDuplicada()) {
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
    } catch (const std::exception &e) {
        forms::Screen::setMousePointer(forms::vbDefault);
        LmError::MostraErro(e, QString(), Caption() + "(Gravando)");
        return;
    }
    if (chkBalanca->Value() == 1 && txtBarra->Text().isEmpty() && CodigoId->Text().trimmed().isEmpty()) {
        forms::Screen::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Falta preencher o código de barra "), forms::vbInformation);
        return;
    }
    const bool insere = operacao.startsWith('N');
    if (gravaItem(insere) && !insere) {
        forms::Screen::setMousePointer(forms::vbDefault);
        Unload();
        return;
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

bool FrmCadProdutoVenda::gravaItem(bool insere)
{
    // What the save may generate; a failure puts it back so a retry numbers again.
    const QString antesId = CodigoId->Text(), antesBarra = txtBarra->Text(), antesProduto = txtCodigo1->Text(),
                  antesNome = txtProcura1->Text(), antesCadastro = txtDataCadastro->Text(),
                  antesAlterado = txtDataAlterado->Text(), antesInserido = m_produtoInserido;
    const auto restaura = [&] {
        CodigoId->setText(antesId);
        txtBarra->setText(antesBarra);
        txtCodigo1->setText(antesProduto);
        txtProcura1->setText(antesNome);
        txtDataCadastro->setText(antesCadastro);
        txtDataAlterado->setText(antesAlterado);
        m_produtoInserido = antesInserido;
        cboPromocao->setTag(kTagPromocaoGrava);
    };
    // Everything rolled back, the screen as typed, and the binding's box.
    const auto falhou = [&] {
        desfaz();
        restaura();
        forms::MsgBox(insere ? QStringLiteral("Inclusão no SQL não foi procedida!")
                             : QStringLiteral("Alteração no SQL não foi procedida!"),
                      forms::vbExclamation);
        return false;
    };
    const bool semPromocao = cboPromocao->ListIndex() <= 0;
    // With sizes the retail price is written from them, whichever box was left last.
    if (mUsa4Precos == "S") {
        precoDosTamanhos();
        descontoDoPreco();
    }
    if (precoRecusado())
        return false;
    try {
        gConexao.BeginTrans();
        const QString produto = gravaProduto();
        if (!produto.isEmpty())
            txtCodigo1->setText(produto);
        if (chkBalanca->Value() == 1 && txtBarra->Text().isEmpty())
            txtBarra->setText("2" + QStringLiteral("%1").arg(CodigoId->Text().trimmed().toLongLong(), 4, 10, QChar('0')));
        if (insere) {
            if (CodigoId->Text().trimmed().isEmpty()) {
                txtDataCadastro->setText(hoje());
                const data::Recordset rs(gConexao,
                                         "SELECT MAX(IDITEMPRODUTO)as ProxCod  FROM ProdutoEstoque " +
                                             QString(mParametro1 == "S"
                                                         ? QStringLiteral(" Where IDITEMPRODUTO not in(999,1000) ")
                                                         : QStringLiteral(" ")));
                qint64 novo = rs("ProxCod").isNull() ? 1 : rs("ProxCod").toLong() + 1;
                // 999 and 1000 belong to the parameter screen's two items.
                if (novo == 999)
                    novo = 1001;
                CodigoId->setText(QString::number(novo));
                if (txtBarra->Text().isEmpty())
                    txtBarra->setText(CodigoId->Text());
            }
            // The empty kind leaves idTipoPromo out, so it stays Null.
            if (cboPromocao->ListIndex() == 0)
                cboPromocao->setTag(QString());
        } else {
            txtDataAlterado->setText(hoje());
            if (semPromocao)
                cboPromocao->setTag(QString());
        }
        const LmDAO::RetornoInsere r =
            LmDAO::InsereAutoSQL(this, mTabela, insere ? QStringLiteral("Inclui") : QStringLiteral("Altera"), "S");
        cboPromocao->setTag(kTagPromocaoGrava);
        if (!r.Gravou) {
            // The binding has reported and rolled back.
            restaura();
            return false;
        }
        if (CodigoId->Text().trimmed().isEmpty() && r.Chave.text() != "-1")
            CodigoId->setText(r.Chave.text());
        MarcaProdutoCheckouts();
        if (!insere) {
            if (semPromocao)
                gConexao.Execute(QStringLiteral("Update ProdutoEstoque set idTipoPromo = Null  where IDITEMPRODUTO= ?"),
                                 {CodigoId->Text().trimmed().toLongLong()});
            if (!txtCodigo1->Text().trimmed().isEmpty())
                gConexao.Execute(QStringLiteral("Update Produto set DescricaoImp = ? Where idProduto = ?"),
                                 {txtImp->Text().trimmed(), txtCodigo1->Text().trimmed().toLongLong()});
        }
        if (!LmDAO::ConfirmaTrans())
            return falhou();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Gravando)");
        return falhou();
    }
    setTipo(QStringLiteral("ES"));
    m_idNaTela = CodigoId->Text().trimmed();
    txtNom0->setText(txtBarra->Text());
    if (insere) {
        cmdExcluir->setControlEnabled(true);
        Aba->setTabEnabled(1, true);
        Aba->setTabEnabled(2, true);
        cmdNovoProd->setControlEnabled(true);
        CodigoId->setControlEnabled(false);
    }
    return true;
}

// ---- the item's numbers before the save --------------------------------------------------------

bool FrmCadProdutoVenda::precoRecusado()
{
    struct Coluna {
        QString tipo, nome;
    };
    static const QStringList numericos = {"MO", "SM", "IN", "SI", "TI", "FL", "RE"};
    const auto coluna = [](forms::TextBox *caixa) -> std::optional<Coluna> {
        if (LmMisc::LeTag("B", caixa->object()) != "PRODUTOESTOQUE")
            return std::nullopt;
        const QString a = LmMisc::LeTag("A", caixa->object()).trimmed();
        if (a.size() < 7 || !numericos.contains(a.left(2)))
            return std::nullopt;
        return Coluna{a.left(2), a.mid(6).trimmed()};
    };
    // An amount box is named as its binding names it.
    const auto nome = [&](forms::TextBox *caixa) {
        if (const auto dominio = CaixaValor::DominioDe(caixa))
            return dominio->campo();
        return LmDAO::NomeDoCampo(caixa, coluna(caixa)->nome);
    };
    const auto recusaDaColuna = [&](forms::TextBox *caixa) {
        const Coluna c = *coluna(caixa);
        return LmDAO::RecusaTexto(nome(caixa), caixa->Text().trimmed(), QStringLiteral("ProdutoEstoque"), c.nome,
                                  c.tipo);
    };
    const auto recusa = [&](forms::TextBox *caixa) {
        // The amount box's own refusal names the text typed too.
        if (const QString propria = CaixaValor::Recusa(caixa, caixa->Text()); !propria.isEmpty())
            return propria;
        return recusaDaColuna(caixa);
    };
    std::vector<forms::TextBox *> caixas;
    for (forms::Control *controle : Controls())
        if (auto *caixa = dynamic_cast<forms::TextBox *>(controle); caixa && coluna(caixa))
            caixas.push_back(caixa);
    // A number pasted, or typed past its box's decimals and not left yet,
    // shows what the column stores.
    for (forms::TextBox *caixa : caixas) {
        vb::Decimal v;
        if (vb::parseRegionalNumber(caixa->Text().trimmed(), v))
            formata(caixa);
    }
    // The first box its column refuses, in the order the save checks them,
    // told as the save tells it; a box that a typed box computed is told in
    // the words of the box typed.
    for (forms::TextBox *caixa : caixas) {
        const QString propria = recusa(caixa);
        if (propria.isEmpty())
            continue;
        const auto origem = m_origem.find(caixa);
        forms::TextBox *digitada = origem == m_origem.end() ? caixa : origem->second;
        QString mensagem = recusa(digitada);
        if (mensagem.isEmpty()) {
            const auto minuscula = [](QString t) {
                if (!t.isEmpty())
                    t[0] = t.at(0).toLower();
                return t;
            };
            // The computed box's range, as its column takes it.
            QString regra = recusaDaColuna(caixa);
            const QString nada = QStringLiteral(" Nada foi gravado.");
            if (regra.endsWith(nada))
                regra.chop(nada.size());
            mensagem = nome(digitada) + " " + digitada->Text().trimmed() + " leva " + minuscula(nome(caixa)) + " a " +
                       caixa->Text().trimmed() + ". " + regra + " Troque " + minuscula(nome(digitada)) + "." + nada;
        }
        forms::Screen::setMousePointer(forms::vbDefault);
        LmDAO::MostraRecusa(digitada, mensagem, 0, digitada->Text().size());
        return true;
    }
    return false;
}

// ---- deactivation -----------------------------------------------------------------------------

void FrmCadProdutoVenda::cmdExcluir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        // Only an item this screen loaded or saved, and still shows, is deactivated.
        if (m_idNaTela.isEmpty() || m_idNaTela != CodigoId->Text().trimmed()) {
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        if (forms::MsgBox(QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?"),
                          forms::vbQuestion | forms::vbYesNo, Caption()) == forms::vbYes) {
            const bool ativo = Option1->Value();
            optInativo->setValue(true);
            // Only the item's own controls: the other tabs' boxes stay out of its update.
            const LmDAO::RetornoInsere r = LmDAO::InsereAutoSQL(this, QStringLiteral("ProdutoEstoque"),
                                                                QStringLiteral("ALTERACAO"));
            if (r.Gravou) {
                setTipo(QStringLiteral("ES"));
                // The checkouts stop selling it at their next refresh, as after a save.
                MarcaProdutoCheckouts();
                forms::Screen::setMousePointer(forms::vbDefault);
                Unload();
                return;
            }
            if (ativo)
                Option1->setValue(true);
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Desativando)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

// ---- new item ---------------------------------------------------------------------------------

void FrmCadProdutoVenda::cmdNovoProd_Click()
{
    m_origem.clear();
    txtNom0->setText(QString());
    m_idNaTela.clear();
    m_produtoInserido.clear();
    if (chkRepetir->Value() == 1) {
        // The last item is the template of the next; what is the item's own
        // (its id, bar code, stock and dates) is not repeated.
        txtProcura1->setControlEnabled(true);
        CodigoId->setControlEnabled(true);
        CodigoId->setText(QString());
        txtBarra->setText(QString());
        txtEstoAtual->setText(QString());
        txtEstoqueComprado->setText(QString());
        txtDataAlterado->setText(QString());
        txtValidadeProduto->setText(QString());
    } else {
        txtDataInicio->setPromptInclude(false);
        txtDataFinal->setPromptInclude(false);
        LmFMT::LimpaCampos(this);
        txtDataInicio->setPromptInclude(true);
        txtDataFinal->setPromptInclude(true);
        chkMeio->setValue(0);
        txtVendaAtual->setText(QString());
        CodigoId->setControlEnabled(true);
        txtProcura1->setControlEnabled(true);
        txtProcura2->setControlEnabled(true);
        txtUnidEmbalagem->setText(QStringLiteral("1,000"));
        cboTipoEstoque->setListIndex(0);
        cboClasseABC->setListIndex(1);
        txtCapEmbalagem->setText(QStringLiteral("1,000"));
        OptSexo_0->setValue(true);
        chkConserto->setValue(0);
        // Nothing of the last item: its marks go too, as a new screen has them.
        chkBalanca->setValue(0);
        chkGerarEtiqueta->setValue(0);
        chkCopa->setValue(0);
        Option1->setValue(true);
        lblValorConsumo->setCaption(QString());
    }
    txtDataCadastro->setText(hoje());
    txtCheckoutAtualizado->setText(QStringLiteral("N"));
    setTipo(QStringLiteral("N"));
    // A new item has no promotions, sub-products or deactivation until it is saved.
    setCaption(QStringLiteral("Novo Produto"));
    cmdExcluir->setControlEnabled(false);
    Aba->setTabEnabled(1, false);
    Aba->setTabEnabled(2, false);
    cmdNovoProd->setControlEnabled(false);
    guardaNovoInicial();
    m_novoRepetido = chkRepetir->Value() == 1;
    foca(txtBarra);
}


void FrmCadProdutoVenda::guardaNovoInicial()
{
    m_novoInicial = LmFMT::RetratoCampos::De(this);
    m_novoRepetido = false;
}

bool FrmCadProdutoVenda::novoDigitado()
{
    // The last item repeated is the new item's making, as if typed.
    if (m_novoRepetido)
        return true;
    for (forms::Control *c : Controls()) {
        // The bar code is the one being checked; repeating is no part of the item.
        if (c == txtBarra.get() || c == txtNom0.get() || c == chkRepetir.get())
            continue;
        if (!m_novoInicial.Igual(c))
            return true;
    }
    return false;
}

// ---- closing with unsaved boxes ----------------------------------------------------------------

namespace {

const QString kFechaSemGravar =
    QStringLiteral("Os dados digitados neste produto não foram gravados. Deseja fechar a tela sem gravar?");

} // namespace

void FrmCadProdutoVenda::setTipo(const QString &tipo)
{
    FormCadastro::setTipo(tipo);
    if (tipo.mid(1, 1) == "S")
        guardaGravado();
}

void FrmCadProdutoVenda::guardaGravado()
{
    m_gravado = isLoaded() ? LmFMT::RetratoCampos::De(this) : LmFMT::RetratoCampos();
}

bool FrmCadProdutoVenda::naoGravado()
{
    if (modo().startsWith('N')) {
        return novoDigitado() || (!m_novoInicial.vazio() && !m_novoInicial.Igual(txtBarra));
    }
    for (forms::Control *c : Controls()) {
        // The hidden copy of the bar code follows the save; repeating is no part of the item.
        if (c == txtNom0.get() || c == chkRepetir.get())
            continue;
        if (!m_gravado.Igual(c))
            return true;
    }
    return false;
}

bool FrmCadProdutoVenda::podeFechar()
{
    if (!isLoaded() || !naoGravado())
        return true;
    return forms::MsgBox(kFechaSemGravar, forms::vbYesNo + forms::vbQuestion, Caption()) == forms::vbYes;
}

void FrmCadProdutoVenda::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    if (UnloadMode == forms::vbFormControlMenu && !podeFechar())
        Cancel = 1;
}

// ---- tab 3 --------------------------------------------------------------------------------------

void FrmCadProdutoVenda::cmdSalvarOutros_Click()
{
    Aba->setTab(0);
    cmdSalvar_Click();
}

void FrmCadProdutoVenda::cmdTodosProdutos_Click()
{
    if (txtCodigo20->Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Grupo deve ser obrigatório"), forms::vbInformation);
        return;
    }
    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        // One statement in one transaction: the whole group or nothing.
        gConexao.BeginTrans();
        gConexao.Execute(QStringLiteral("Update ProdutoEstoque Set ImpressoraCaminho = ? Where idProdGrupo = ?"),
                         {chkCopa->Value() == 1 ? QStringLiteral("S") : QStringLiteral("N"),
                          txtCodigo20->Text().trimmed().toLongLong()});
        if (!LmDAO::ConfirmaTrans())
            desfaz();
    } catch (const std::exception &e) {
        desfaz();
        LmError::MostraErro(e, QString(), Caption() + "(Aplicando para o Grupo)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

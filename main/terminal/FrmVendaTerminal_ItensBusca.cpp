// Item entry of the sales screen: finding a product, its prices, promotions
// and sizes.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/lookup/Consulta_Comum.h"
#include "main/lookup/FrmCons.h"
#include "main/terminal/Balanca.h"
#include "main/terminal/Frm4Preco.h"
#include "main/terminal/FrmInformaProduto.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "main/terminal/GravacaoLinha.h"
#include "main/terminal/RegrasItem.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"

using namespace itens;

// ---- the search -----------------------------------------------------------------------------

void FrmVendaTerminal::cmdBusca4_Click()
{
    try {
        ValorEtiqueta.clear();
        m_precoAoEntrar = QString();
        IgnoraSaidaValor = "N";
        forms::Screen::setMousePointer(forms::vbHourglass);
        lblValorVenda->setBackColor(kCorJanela);
        lblValorVenda1->setCaption(kValorUnitario);
        MetrAltura = 0;
        MetrLargura = 0;
        // A blank a reader or a key put before or after the code is no part of
        // it: the code is searched, and a scale label read, without it.
        const QString digitado = txtProcura4->Text();
        if (digitado.trimmed() != digitado)
            txtProcura4->setText(digitado.trimmed());
        LeEtiquetaBalanca();
        if (txtCodigo1->Text().isEmpty()) {
            forms::MsgBox(QStringLiteral("Vendedor Obrigatorio "), forms::vbInformation);
            txtProcura1->setControlEnabled(true);
            txtProcura1->SetFocus();
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        ProdutoBuscado = "S";
        const QString procura = txtProcura4->Text().trimmed();
        if (procura.isEmpty() || procura != txtNome4->Text().trimmed()) {
            if (!buscaProduto() && Tipo().mid(1, 1) != "E") {
                // The code stays in the box, selected: the next scan replaces it.
                if (Visible() && !Carregando) {
                    txtProcura4->setControlEnabled(true);
                    txtProcura4->SetFocus();
                    txtProcura4->setSelStart(0);
                    txtProcura4->setSelLength(int(txtProcura4->Text().size()));
                }
            } else if (!txtCodigo4->Text().isEmpty() && Tipo().mid(1, 1) != "E") {
                if (TrabalhaServico == "S" && txtProdutoMeioMeio->Text() == "S") {
                    txtDataEntregaCli->SetFocus();
                } else {
                    txtQuantidade->setControlEnabled(true);
                    if (!ValorEtiqueta.isEmpty()) {
                        txtQuantidade->setText(QStringLiteral("1"));
                        lblValorVenda->setControlEnabled(true);
                        lblValorVenda->setText(ValorEtiqueta);
                        ValorEtiqueta.clear();
                        lblValorVenda_LostFocus();
                    } else if (Produto4Preco != "S") {
                        if (!BuscaPesoBalanca()) {
                            txtQuantidade->setText(QStringLiteral("1"));
                            if (AberturaHomemMulher.isEmpty())
                                entraNaQuantidade();
                        }
                    } else if (AberturaHomemMulher.isEmpty()) {
                        if (txtQuantidade->Text().isEmpty())
                            txtQuantidade->setText(QStringLiteral("1"));
                        entraNaQuantidade();
                    }
                }
            } else if (!Carregando) {
                txtQuantidade->setControlEnabled(true);
                if (Visible())
                    txtQuantidade->SetFocus();
            }
        } else {
            // The product in the box is found already: on to the next box.
            forms::SendKeys(QStringLiteral("{TAB}"));
        }
        forms::Screen::setMousePointer(forms::vbDefault);
    } catch (const std::exception &e) {
        forms::Screen::setMousePointer(forms::vbDefault);
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Produto)");
    }
}

std::vector<forms::Control *> FrmVendaTerminal::caixasDoProduto()
{
    if (Produto4Preco == "S")
        return {txtBarra.get(),     lblProduto4.get(),     lbl3Custo.get(),       lblValorVenda.get(),
                lbl3Atacado.get(),  txtGrupo4.get(),       txtSubGrupo4.get(),    txtFabricante.get(),
                lblEstoque.get(),   lblVlNormal.get(),     txtProdutoMeioMeio.get(), txtTipoEstoque.get(),
                txtUnidade.get(),   txtidUnidade.get(),    txtCodigo4.get(),      lbl3Varejo.get(),
                lblMetragem.get(),  txtTamanhoProduto.get(), txtPreco4.get(),     txtCodigo10[1],
                txtCustoBruto3Produto.get()};
    return {txtBarra.get(),    lblProduto4.get(),  lbl3Custo.get(),          lblValorVenda.get(), lbl3Atacado.get(),
            txtGrupo4.get(),   txtSubGrupo4.get(), txtFabricante.get(),      lblEstoque.get(),    lblVlNormal.get(),
            txtProdutoMeioMeio.get(), txtTipoEstoque.get(), txtUnidade.get(), txtidUnidade.get(), txtCodigo4.get(),
            lbl3Varejo.get(),  lblMetragem.get(),  txtCodigo10[1],           txtBalanca.get()};
}

void FrmVendaTerminal::escreveCaixa(forms::Control *caixa, const QString &texto)
{
    consulta::escreve(caixa ? caixa->object() : nullptr, texto);
}

bool FrmVendaTerminal::buscaProduto()
{
    auto *busca = new FrmCons;
    QString texto = txtProcura4->Text();
    if (Produto4Preco == "S")
        txtTamanhoProduto->setText(QString());
    busca->Procura(caixasDoProduto(), texto,
                   Produto4Preco == "S" ? QStringLiteral("ProdutoTerminal4") : QStringLiteral("ProdutoTerminal3"));
    const bool encontrou = !busca->CodigoNaoEncontrado();
    // A search that found its one row, or none, opened no window.
    if (!busca->Visible())
        delete busca;
    // Told, but not for each line of an order being loaded.
    if (!encontrou && Tipo().mid(1, 1) != "E")
        forms::MsgBox(kCodigoNaoEncontrado);
    return encontrou;
}

void FrmVendaTerminal::LeEtiquetaBalanca()
{
    ValorEtiqueta.clear();
    Balanca::Configuracao c;
    c.TamanhoCodigoEtiqueta = TamanhoCodigoEtiqueta;
    c.MascaraValorEtiqueta = MascaraValorEtiqueta;
    QString codigo;
    if (!Balanca::CodigoEtiqueta(txtProcura4->Text(), c, codigo))
        return;
    // Read again when empty, as the search: one read can miss an item whose stock is being written.
    data::Recordset rs(gConexao,
                       "Select E.Barra, P.Descricao, P.DescricaoImp, E.VendaAtual, E.idFig, E.Balanca, "
                       "E.IPIPORCENTAGEM, E.ALIQICMS, E.ValorICMS, E.ipivalor, E.Custobruto, E.Ativo "
                       "From ProdutoEstoque E, Produto P Where E.idProduto = P.idProduto And E.Barra = " +
                           LmFMT::ConverteSQL(codigo.remove('\''), "CH"),
                       {}, data::Reading::EmptyReadAgain);
    if (rs.EOF_())
        return;
    ValorEtiqueta = Balanca::ValorEtiqueta(txtProcura4->Text(), c);
    txtProcura4->setText(rs("Barra").text());
}

// ---- change handlers of the line ------------------------------------------------------------

void FrmVendaTerminal::txtProcura4_Change()
{
    if (txtNome4->Text().trimmed() != txtProcura4->Text().trimmed()) {
        txtCodigo4->setText(QString());
        txtNome4->setText(QString());
        lblValorVenda1->setCaption(kValorUnitario);
        lblValorVenda->setBackColor(kCorJanela);
    }
}

void FrmVendaTerminal::txtBarra_Change()
{
    if (!txtBarra->Text().isEmpty() && txtBarra->Text() != txtProcura4->Text())
        txtProcura4->setText(txtBarra->Text());
}

void FrmVendaTerminal::txtCodigo4_Change()
{
    m_linhaMantida = false;
    if (!txtCodigo4->Text().isEmpty()) {
        txtNome4->setText(txtCodigo4->Text());
        return;
    }
    fraServico->setControlVisible(false);
    lblEstoAtual->setControlVisible(true);
    lblEstoque->setControlVisible(true);
    lblValorVenda->setText(QString());
    lblValorVendaAnterior->setText(QString());
    // The half-and-half flag before the group: the kinds the emptied group
    // leaves in the detail frame are those of no product, not of the pizza
    // that left the fields.
    txtProdutoMeioMeio->setText(QString());
    txtGrupo4->setText(QString());
    txtQuantidade->setText(QString());
    lblSubTotal->setCaption(QString());
    txtFabricante->setText(QString());
    txtidItemComanda->setText(QString());
    lblEstoque->setCaption(QString());
    // The last product's cost and prices go with it.
    for (forms::Label *l : {lbl3Custo.get(), lbl3Varejo.get(), lbl3Atacado.get()})
        l->setCaption(QString());
    lblProduto4->setCaption(QString());
    txtBalanca->setText(QString());
    txtIdServico->setText(QString());
    txtDiagnostico->setText(QString());
    txtTipoEstoque->setText(QString());
    cmdVendedor->setTag(QString());
    cmdContato->setTag(QString());
}

void FrmVendaTerminal::txtGrupo4_Change()
{
    cboPreparo->Clear();
    const auto adiciona = [this](const QString &texto, int numero) {
        cboPreparo->AddItem(texto);
        cboPreparo->setItemData(cboPreparo->NewIndex(), numero);
    };
    if (txtGrupo4->Text().toUpper() == "INGREDIENTE") {
        adiciona(QStringLiteral("Com"), 2);
        adiciona(QStringLiteral("Sem"), 3);
    } else {
        if (ModoAtendimento == "S" || (PermiteMeioMeio == "S" && txtProdutoMeioMeio->Text().trimmed() == "S")) {
            adiciona(QStringLiteral("Meio"), 1);
            adiciona(QStringLiteral("Terco"), 4);
        }
        adiciona(QStringLiteral("Com"), 2);
        adiciona(QStringLiteral("Sem"), 3);
    }
    cboPreparo->setListIndex(0);
    txtCodigo9->setText(QString::number(cboPreparo->ItemData(0)));
}

void FrmVendaTerminal::txtSubGrupo4_Change()
{
    if (!txtSubGrupo4->Text().trimmed().isEmpty())
        lblProduto4->setCaption(lblProduto4->Caption() + "-" + txtSubGrupo4->Text().trimmed());
}

void FrmVendaTerminal::txtTipoEstoque_Change()
{
    if (TrabalhaMeia == "S" && txtCodigo4->Text() == "999")
        lblEstoque->setCaption(QString());
}

// ---- prices, promotions and sizes -----------------------------------------------------------

void FrmVendaTerminal::lblVlNormal_Change()
{
    const double desconto = LmMisc::RetornaValor(lblVlNormal->Caption());
    if (Produto4Preco != "S" && desconto > 0) {
        if (EstadoItem != "A") {
            lblVlNormal->setCaption(emReais(LmMisc::RetornaValor(lblValorVenda->Text())));
            lblValorVenda->setText(emReais(desconto));
        } else {
            lblVlNormal->setCaption(emReais(desconto));
        }
        lblValorNormal->setControlVisible(true);
        lblVlNormal->setControlVisible(true);
        lblValorVenda1->setCaption(QStringLiteral("Vl.c/Desconto"));
        lblValorNormal->setCaption(QStringLiteral("Valor Normal"));
        return;
    }
    if (!txtCodigo4->Text().isEmpty() && !lblValorVenda->Text().isEmpty() && gPrecoPromocional == "S") {
        // Only an active promotion is charged. An hours promotion is kept on
        // reference days: the time of day goes on 20 January (afternoon) or
        // 21 January (morning) and is compared whole; a promotion by dates
        // holds from its first day to the whole of its last.
        const QDateTime agora = platform::os::clock().now();
        const QString chave = RegrasItem::ChavePromocao(agora.time());
        const QString hoje = LmFMT::ConverteSQL(agora.date(), "DT");
        data::Recordset rs(gConexao, " Select Valor  From ProdutoPromocao   Where idItemProduto = " +
                                         LmFMT::ConverteSQL(txtCodigo4->Text(), "FL") + "   And Ativo = 'S' " +
                                         "   And ((HorasEntrada = 'S' And Cast('" + chave +
                                         "' As Timestamp) between  DataInicio and  DataFinal) " +
                                         "     Or (Coalesce(HorasEntrada, 'N') <> 'S' And Cast(" + hoje +
                                         " As Date) between Cast(DataInicio As Date) and Cast(DataFinal As Date)))");
        if (!rs.EOF_()) {
            lblValorVenda->setBackColor(kCorAmarela);
            lblValorVenda1->setCaption(QStringLiteral("Vl.Promocional"));
            lblValorVenda->setText(emReais(rs("Valor").toDouble()));
        }
    }
    lblVlNormal->setControlVisible(false);
    lblValorNormal->setControlVisible(false);
}

void FrmVendaTerminal::EscolheTamanhoProduto(const QString &origem)
{
    // A size named after the product by an earlier choice of this line goes:
    // the product shows the one size chosen now.
    const QString tamanhoAntes = m_tamanhoProduto.trimmed();
    if (origem.isEmpty() && !tamanhoAntes.isEmpty() && lblProduto4->Caption().endsWith(" " + tamanhoAntes))
        lblProduto4->setCaption(lblProduto4->Caption().chopped(int(tamanhoAntes.size()) + 1));
    EscolhendoTamanho = true;
    setTamanhoProduto(QString());
    bool escolhido = false;
    int numero = 0;
    // The sizes of the item itself (the flavour's, for a flavour), as stored:
    // a size without a price is none on sale.
    const QString barra = origem.isEmpty() ? txtProcura4->Text() : txtProcura8->Text();
    const std::vector<Frm4Preco::Tamanho> tamanhos = Frm4Preco::TamanhosAVenda(barra);
    if (tamanhos.size() == 1) {
        // One size on sale: it is taken without asking.
        ValorInfoProd = vb::CStr(tamanhos.front().preco);
        setTamanhoProduto(tamanhos.front().nome);
        numero = tamanhos.front().numero;
        escolhido = true;
    } else if (tamanhos.empty()) {
        // Sold in no size: at the item's own retail price.
        data::Recordset rs(gConexao,
                           "Select VendaAtual From ProdutoEstoque Where Barra = " + LmFMT::ConverteSQL(barra, "CH"));
        ValorInfoProd =
            rs.EOF_() || rs("VendaAtual").isNull() ? QStringLiteral("0") : vb::CStr(rs("VendaAtual").toDouble());
        numero = 0;
        escolhido = true;
    } else if (TelaConsulta == "N" && !m_lendoPedido) {
        // A line read back by a load is no sale: no size is asked of it.
        // Behind the dialog the price is that of the size it has selected.
        const QString selecionado = emReais(tamanhos.front().preco);
        if (origem.isEmpty())
            lblValorVenda->setText(selecionado);
        else
            txtValor8->setText(selecionado);
        auto &dialogo = forms::Default<Frm4Preco>();
        dialogo.Unload();
        dialogo.setIDITEMPRODUTO(barra);
        dialogo.setProduto4(lblProduto4->Caption());
        dialogo.Show(forms::vbModal);
        if (dialogo.Escolheu()) {
            ValorInfoProd = dialogo.ValorInfoProd();
            setTamanhoProduto(dialogo.TamanhoProduto());
            numero = dialogo.Numero();
            escolhido = true;
        }
    }
    if (!escolhido && m_tamanhoProduto.isEmpty()) {
        txtProcura4->setControlEnabled(true);
        txtProcura4->SetFocus();
        return;
    }
    EscolhendoTamanho = false;
    if (!origem.isEmpty()) {
        txtValor8->setText(emReais(LmMisc::RetornaValor(ValorInfoProd)));
        return;
    }
    if (escolhido)
        m_tamanhoVendido = numero;
    lblValorVenda->setText(ValorInfoProd);
    // The size named after the product, as the line is shown when loaded;
    // an item sold in one size has none to name.
    if (!m_tamanhoProduto.trimmed().isEmpty())
        lblProduto4->setCaption(lblProduto4->Caption() + " " + m_tamanhoProduto.trimmed());
    if (txtQuantidade->Text().isEmpty())
        txtQuantidade->setText(QStringLiteral("1"));
    lblSubTotal->setCaption(emReais(LmMisc::RetornaValor(txtQuantidade->Text()) * LmMisc::RetornaValor(ValorInfoProd)));
    entraNaQuantidade();
}

// The quantity box takes the focus with its value selected, wherever the
// focus stood: what the cashier types is the quantity, not digits after it.
void FrmVendaTerminal::entraNaQuantidade()
{
    txtQuantidade->setControlEnabled(true);
    txtQuantidade->SetFocus();
    txtQuantidade->setSelStart(0);
    txtQuantidade->setSelLength(int(txtQuantidade->Text().size()));
}

void FrmVendaTerminal::txtPreco4_Change()
{
    if (Produto4Preco != "S" || txtPreco4->Text() != "S" || VeioMesa == "S")
        return;
    if (txtCodigo4->Text() != "999" && lblProduto4->Caption() != "PIZZA MEIO") {
        EscolheTamanhoProduto(QString());
    } else {
        entraNaQuantidade();
    }
}

void FrmVendaTerminal::txtPreco4Meio_Change()
{
    if (Produto4Preco != "S" || txtPreco4->Text() != "S" || VeioMesa == "S")
        return;
    if (txtCodigo4->Text() == "999" && lblProduto4->Caption() == "PIZZA MEIO") {
        if (!txtPreco4Meio->Text().isEmpty() && ExcluindoItem.isEmpty()) {
            EscolheTamanhoProduto(QStringLiteral("S"));
            ExcluindoItem.clear();
        }
    } else {
        txtProcura8->SetFocus();
    }
}

void FrmVendaTerminal::InformaPrecoProduto()
{
    if (txtProcura4->Text().isEmpty() || Produto4Preco == "S" || !vb::IsNumeric(txtProcura4->Text()))
        return;
    InformaProdutoAberto = true;
    auto &dialogo = forms::Default<FrmInformaProduto>();
    dialogo.setIDITEMPRODUTO(txtProcura4->Text());
    dialogo.Show(forms::vbModal);
    InformaProdutoAberto = false;
    // Closed without a choice: the price box stays as it was.
    if (!dialogo.Escolheu())
        return;
    ValorInfoProd = dialogo.ValorInfoProd();
    lblValorVenda->setText(ValorInfoProd);
    lblSubTotal->setCaption(
        emReais(LmMisc::RetornaValor(txtQuantidade->Text()) * LmMisc::RetornaValor(ValorInfoProd)));
}

void FrmVendaTerminal::MostraPrecosProduto()
{
    const QString procura = txtProcura4->Text().trimmed();
    if (!vb::IsNumeric(procura) || vb::CDbl(procura) < 0)
        return;
    data::Recordset rs(gConexao,
                       "Select CUSTOBRUTO, VENDAATUAL, VENDAATACADO  From ProdutoEstoque Where Barra = " +
                           LmFMT::ConverteSQL(txtProcura4->Text(), "CH"),
                       {}, data::Reading::EmptyReadAgain);
    if (rs.EOF_())
        return;
    const auto texto = [](const vb::Variant &v) { return v.isNull() ? QString() : emReais(v.toDouble()); };
    lbl3Custo->setCaption(texto(rs("CustoBruto")));
    lbl3Varejo->setCaption(texto(rs("VendaAtual")));
    lbl3Atacado->setCaption(texto(rs("VENDAATACADO")));
}

std::optional<GravacaoLinha::PrecoProduto> FrmVendaTerminal::AlteraValorProduto()
{
    // Only a price the operator changed in the box is written: a discounted
    // or promotional price confirmed as shown is not the item's new sale price.
    // It is written by the line's own write, with the line (GravaItem,
    // AlteraItem): a line refused leaves the item as it was.
    const auto preco = [](const QString &texto) { return Comanda::dominioPreco().le(texto); };
    const std::optional<vb::Decimal> agora = preco(lblValorVenda->Text());
    const bool tamanhos = Produto4Preco == "S";
    // Sold in sizes, the box first showed the first size's price behind the
    // size dialog: the price offered is the size's, the box's as entered.
    if (!agora || m_precoAoEntrar.isNull() || agora == preco(m_precoAoEntrar) ||
        (!tamanhos && agora == preco(lblValorVendaAnterior->Text())))
        return std::nullopt;
    // Sold in sizes, the price goes where the next sale of the size finds it:
    // the size chosen at this sale. A size not known is no place to write.
    if (tamanhos && !m_tamanhoVendido)
        return std::nullopt;
    return GravacaoLinha::PrecoProduto{txtProcura4->Text(), *agora, tamanhos ? m_tamanhoVendido.value_or(0) : 0};
}

#pragma once
// The catalogue as it was recorded with the switches off (parameters 1 and
// 12, the owner's "EnviaCaixa"): one line per instance (its global, title,
// registry form, tables, filter, sort column, buttons, edit mode), one
// indented line per column (field, heading, width, alignment, mask, key,
// print width, numeric, searched by kind, searched with like).
inline const char *const kCatalogoDesligado = R"catalogo(gConsAgencia | Cadastro de Agências  | FrmCadAgencia |  Banco C, Agencia B  | B.idBanco = C.idBanco  |  |  | E
    idAgencia | &Código | 1300 | 2 |  | 1 | 3 | 0 | 0 | 0
    C.idBanco | Cód Banco | 1300 | 0 |  | 0 | 3 | 0 | 0 | 0
    C.Numero | N&umero Banco | 1300 | 0 |  | 0 | 30 | 0 | 0 | 0
    c.Nome | NomeBanco | 2000 | 0 |  | 0 | 7 | 0 | 0 | 0
    B.AgeNumero | NúmeroAgencia | 1300 | 0 |  | 0 | 7 | 0 | 0 | 0
    B.AgeNome | &NomeAgencia | 2000 | 0 |  | 0 | 30 | 0 | 0 | 0
gConsTipoContaCorrente | Tipo de Conta Corrente | FrmTipoContaCorrente | TipoContaCorrente |  |  |  | E
    idTipoConta | &Código | 1050 | 2 | 0000 | 1 | 3 | 0 | 0 | 0
    Descricao | &Descrição | 5000 | 0 |  | 0 | 30 | 0 | 0 | 0
gConsContaMovimento | Contas Movimento | FrmCadContasMov | ContaMovimento A, Agencia B ,Banco C |  A.idAgencia = B.idAgencia And B.idBanco = C.idBanco  |  |  | E
    A.idContaMov | &Código | 1300 | 2 |  | 1 | 3 | 0 | 0 | 0
    C.Nome | &Banco | 2500 | 0 |  | 0 | 30 | 0 | 0 | 0
    B.AgeNome | &Agência | 2500 | 0 |  | 0 | 30 | 0 | 0 | 0
    A.CtaNome | &DescriçãoConta | 3800 | 0 |  | 0 | 100 | 0 | 0 | 0
gConsBanco | Cadastro de Banco  | FrmCadBanco | Banco |  |  |  | E
    idBanco | &Código | 1050 | 2 |  | 1 | 3 | 0 | 0 | 0
    Numero | Nú&mero | 1050 | 0 |  | 0 | 3 | 0 | 0 | 0
    Nome | &Nome do Banco | 5000 | 0 |  | 0 | 30 | 0 | 0 | 0
gConsProduto | Cadastro de Produtos | FrmProduto | Produto |  |  |  | E
    idProduto | &Codigo | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    Descricao | &Produto | 5500 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsTipoPagamento | Tipo de Pagamento | FrmTipoPagamento | TipoPagamento |  |  |  | E
    TipoPagamento | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    Descricao | &Descrição | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsPromoDesc | Cadastro Descrição de Promoção | FrmPromoDesc | PromoDesc |  |  |  | E
    idPromoDesc | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    Descricao | &Descrição | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsGrupoProduto | Cadastro Grupo por Produto | FrmGrupoProduto | ProdutoGrupo |  |  |  | E
    idProdGrupo | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    Descricao | &Descrição | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
    PorcAuto | &AtualizaAutomatico | 1600 | 0 | ##0.00 | 0 | 40 | 0 | 0 | 0
    PorcMargemVenda | &MargemVenda | 1600 | 1 | ##0.00 | 0 | 40 | 0 | 0 | 0
    PorcMargemAtacado | &MargemAtacado | 1600 | 0 | ##0.00 | 0 | 40 | 0 | 0 | 0
gConsSubGrupo | Cadastro Sub Grupo por Produto | FrmSubGrupoProduto | SubGrupo |  |  |  | E
    idSubGrupo | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    Descricao | &Descrição | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsCliClass | Cadastro de Classificacao de Clientes | FrmClienteClass | CliClass |  |  |  | E
    idClass | &idClass | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    Classificacao | Classificacao | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsLocal | Cadastro Localização | FrmLocal | LocalProduto |  |  |  | E
    idLocal | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    Localizacao | &Localização | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsClienteNormal | Cadastro de Clientes | FrmCadCliente | Cliente |  TipoCliente in('1','3') |  |  | E
    Fone | &Telefone | 1100 | 1 | # | 0 | 40 | 1 | 0 | 0
    IdCliente | &Codigo | 1100 | 1 |  | 1 | 15 | 1 | 0 | 0
    Cliente | &Nome | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
    Endereco | &Endereco | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
    RG | &RG | 1200 | 0 |  | 0 | 10 | 0 | 0 | 0
gConsVendedor | Cadastro de Vendedor | FrmCadVendedor | Vendedor |  |  |  | E
    idVendedor | &Codigo | 1100 | 1 |  | 1 | 15 | 1 | 0 | 0
    Vendedor | &Nome | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
    Endereco | &Endereco | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
    RG | &RG | 1200 | 0 |  | 0 | 10 | 0 | 0 | 0
gConsFornecedor | Cadastro de Fornecedor | FrmCadFornecedor | Fornecedor |  |  |  | E
    idFornecedor | &Codigo | 1100 | 1 |  | 1 | 15 | 1 | 0 | 0
    NomeRazao | &Nome | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
    Apelido | &NomeResumido | 2500 | 0 |  | 0 | 35 | 0 | 0 | 0
    Endereco | &Endereco | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
    Contato | &Contato | 1 | 0 |  | 0 | 35 | 0 | 0 | 0
gConsProdutoDetalheRes | Cadastro Detalhe do Produto | FrmCadProdRes | ProdutoEstoque T, Produto      B,  ProdutoGrupo        C  |  T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo |  |  | E
    T.idItemProduto | &Cód.Venda | 1300 | 1 |  | 1 | 10 | 1 | 0 | 0
    B.idProduto | &Cód.Produto | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    B.Descricao  | &Produto | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
    C.idProdGrupo | Cód.&Grupo | 1100 | 0 |  | 0 | 40 | 0 | 0 | 0
    C.Descricao  | &Grupo | 1700 | 0 |  | 0 | 40 | 0 | 0 | 0
    ( Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo)AS DescricaoSub    | &SubGrupo | 1000 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.VendaAtual | &VendaAtual | 1000 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    T.VendacDesconto | &ComDesc | 1100 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    T.idFabricante | idFabricante | 50 | 1 |  | 0 | 40 | 0 | 0 | 0
gConsProdutoDetalhe | Cadastro Detalhe do Produto | FrmCadProdutoVenda | ProdutoEstoque T, Produto      B,  ProdutoGrupo        C  |  T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo |  |  | E
    T.Barra | CodBarra | 1280 | 0 |  | 1 | 40 | 0 | 1 | 0
    B.Descricao  | &Produto | 3000 | 0 |  | 0 | 40 | 0 | 1 | 0
    C.idProdGrupo | Cód.&Grupo | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    C.Descricao  | &Grupo | 1000 | 0 |  | 0 | 40 | 0 | 1 | 0
    T.EstoqueAtual  | &Estoque | 900 | 1 |  | 0 | 40 | 0 | 0 | 0
    T.VendaAtual | &VendaAtual | 1000 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    T.VendacDesconto | &ComDesc | 1000 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    T.idFabricante | idFabricante | 1 | 1 |  | 0 | 40 | 0 | 0 | 0
    T.ativo | Ativo | 500 | 1 |  | 0 | 40 | 0 | 0 | 0
gConsCliente | Clientes | FrmCadCliente | Cliente C |  |  |  | E
    IdCliente | &Codigo | 1100 | 1 |  | 1 | 15 | 1 | 0 | 0
    Cliente | &Nome | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
    NomeContato | &Contato | 1500 | 0 |  | 0 | 35 | 0 | 0 | 0
    Fone | &Telefone | 1100 | 1 | # | 0 | 40 | 1 | 0 | 0
    Endereco | &Endereco | 2500 | 0 |  | 0 | 35 | 0 | 0 | 0
    ( Select D.Classificacao From CliClass D Where D.idClass = C.idClass)   | &Classif | 1200 | 0 |  | 0 | 15 | 0 | 0 | 0
gConsClienteFone | Clientes | FrmCadCliente | Cliente |  |  |  | E
    Fone | &Telefone | 1100 | 1 | # | 0 | 40 | 1 | 0 | 0
    Cliente | &Nome | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
    IdCliente | &Codigo | 1100 | 1 |  | 1 | 15 | 1 | 0 | 0
    Endereco | &Endereco | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
gConsUnidade | Cadastro de Unidade de Medida | FrmUnidade | Unidade |  |  |  | E
    idUnidade | &Codigo | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    Descricao | &Unidade de Medida | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
    MedidaFracao | &MedidaFração | 1500 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsFabricante | Cadastro de Fabricante | FrmCadFabricante | Fabricante |  |  |  | E
    idFabricante | &Codigo | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    NomeRazao | &RazãoSocial | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsProdutoVendaItem | Detalhe de Produto para Venda | - | ProdutoEstoque T, Produto      B,  ProdutoGrupo        C  |  T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo |  |  | E
    T.idItemProduto | &Cód.Venda | 1500 | 1 |  | 1 | 10 | 1 | 0 | 0
    B.Descricao  | &Produto | 2800 | 0 |  | 0 | 40 | 0 | 0 | 0
    C.Descricao  | &Grupo | 2500 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsConveniado | Cadastro de Conveniados | FrmCadCliente | Cliente C, Convenio V |  C.IDConvenio = V.IDConvenio And C.TipoCliente in('2','3') |  |  | E
    C.IdCliente | &Codigo | 1100 | 1 |  | 1 | 15 | 1 | 0 | 0
    C.Cliente | &NomeConveniado | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
    C.RG | &RG | 1200 | 0 |  | 0 | 10 | 0 | 0 | 0
    V.ConvenioNome | &Convenio | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
gConsConvenio | Cadastro de Convênio | FrmCadConvenio | Convenio |  |  |  | E
    IDConvenio | &Codigo | 1100 | 1 |  | 1 | 15 | 1 | 0 | 0
    ConvenioNome | &NomeConvênio | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
    Endereco | &Endereço | 1200 | 0 |  | 0 | 10 | 0 | 0 | 0
    cgc | &CGC | 1300 | 0 |  | 0 | 35 | 0 | 0 | 0
gConsDependente | Cadastro de Dependentes | FrmCadDependente | Cliente C, Dependente D |  C.IDCliente =  D.IDCliente  |  |  | E
    D.IDDependente | &Codigo | 1100 | 1 |  | 1 | 15 | 1 | 0 | 0
    D.Dependente | &Dependente | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
    D.IDCliente | Codi&goCliente | 1100 | 1 |  | 0 | 15 | 0 | 0 | 0
    C.Cliente | C&liente | 1500 | 0 |  | 0 | 35 | 0 | 0 | 0
    C.Endereco | &Endereco | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
gConsProdutoTamanho | Produto para Venda | FrmCadProdutoVenda | ProdutoEstoque T, Produto B,  ProdutoGrupo C  |  T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo |  |  | E
    T.idProdGrupo | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    B.Descricao  | &Produto | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.Valor | &Valor | 1100 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
     iif (T.Tamanho = 'M', 'Médio',iif(T.Tamanho='P','Pequeno',iif(T.Tamanho='G','Grande',' ')))  | &Tamanho | 1100 | 0 |  | 0 | 40 | 0 | 0 | 0
    C.Descricao  | &Grupo | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsProdutoConserto | Produto para Venda | - | ProdutoEstoque T, Produto B,  ProdutoGrupo C  |  T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo and T.TipoEstoque <>3  And T.Conserto = 'S' |  |  | E
    T.idItemProduto | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    B.Descricao  | &Produto | 2600 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.VendaAtual | &Valor | 1100 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    C.Descricao  | &Grupo | 2000 | 0 |  | 0 | 40 | 0 | 0 | 0
     ( Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo)AS DescricaoSub    | &SubGrupo | 1000 | 0 |  | 0 | 40 | 0 | 0 | 0
    ( Select D.NomeRazao From Fabricante D Where D.IdFabricante = T.IdFabricante)AS NomeRazao    | &Fabricante | 1400 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.EstoqueAtual  | &Estoque | 900 | 1 |  | 0 | 40 | 0 | 0 | 0
    T.VendacDesconto | &Com Desconto | 1100 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    T.Meio | &Meio | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.TipoEstoque | TipoEstoque | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    'S' as Preco4  | Preco4 | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsProdutoVendaUnidade | Produto para Venda | - | ProdutoEstoque T, Produto B,  ProdutoGrupo C  |  T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo and T.TipoEstoque <>3 |  |  | E
    T.idItemProduto | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    B.Descricao  | &Produto | 2000 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.VendaAtual | &Valor | 1100 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
     + C.Descricao  | &Grupo | 1000 | 0 |  | 0 | 40 | 0 | 0 | 0
     ( Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo)AS DescricaoSub    | &SubGrupo | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
     ( Select D.NomeRazao From Fabricante D Where D.IdFabricante = T.IdFabricante)AS NomeRazao    | &Fabricante | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.EstoqueAtual  | &Estoque | 700 | 1 |  | 0 | 40 | 0 | 0 | 0
    T.VendacDesconto | &Com Desconto | 800 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    T.Meio | &Meio | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.TipoEstoque | TipoEstoque | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
     (Select c.Descricao From Unidade c Where C.idUnidade = T.idUnidade) as unidade  | &Unidade | 600 | 0 |  | 0 | 30 | 0 | 0 | 0
     T.idUnidade  | &idUnidade | 1 | 0 |  | 0 | 30 | 0 | 0 | 0
     T.Barra  | Barra | 1 | 0 |  | 0 | 30 | 0 | 0 | 0
gConsProdutoBarra | Produto para Venda | - | ProdutoEstoque T, Produto B,  ProdutoGrupo C  |  T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo and T.TipoEstoque <>3 |  |  | E
    T.Barra | &Barra | 1100 | 1 |  | 1 | 10 | 0 | 1 | 0
    B.Descricao  | &Produto | 2400 | 0 |  | 0 | 40 | 0 | 1 | 0
    T.VendaAtual | &Valr | 1100 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
     + C.Descricao  | &Grupo | 1500 | 0 |  | 0 | 40 | 0 | 0 | 0
     ( Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo)AS DescricaoSub    | &SubGrupo | 800 | 0 |  | 0 | 40 | 0 | 0 | 0
    'S' as Preco4  | Preco4 | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.CUSTOBRUTO | CUSTOBRUTO | 1100 | 1 |  | 0 | 40 | 0 | 0 | 0
    T.idItemProduto | &Código | 1100 | 1 |  | 0 | 10 | 1 | 0 | 0
gConsProdutoVenda | Produto para Venda | - | ProdutoEstoque T, Produto B,  ProdutoGrupo C  |  T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo and T.TipoEstoque <>3 |  |  | E
    T.idItemProduto | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    B.Descricao  | &Produto | 2400 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.VendaAtual | &Valor | 1100 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
     + C.Descricao  | &Grupo | 1500 | 0 |  | 0 | 40 | 0 | 0 | 0
     ( Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo)AS DescricaoSub    | &SubGrupo | 800 | 0 |  | 0 | 40 | 0 | 0 | 0
     ( Select D.NomeRazao From Fabricante D Where D.IdFabricante = T.IdFabricante)AS NomeRazao    | &Fabricante | 1200 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.EstoqueAtual  | &Estoque | 900 | 1 |  | 0 | 40 | 0 | 0 | 0
    T.VendacDesconto | &Com Desconto | 1100 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    T.Meio | &Meio | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.TipoEstoque | TipoEstoque | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
     (Select c.Descricao From Unidade c Where C.idUnidade = T.idUnidade) as unidade  | &Unidade | 700 | 0 |  | 0 | 30 | 0 | 0 | 0
     T.idUnidade  | &idUnidade | 1 | 0 |  | 0 | 30 | 0 | 0 | 0
     T.Barra  | Barra | 1 | 0 |  | 0 | 30 | 0 | 0 | 0
     T.idConsumo  | idConsumo | 1 | 0 |  | 0 | 30 | 0 | 0 | 0
gConsProdutoPrecos | Produto para Venda | - | ProdutoEstoque T, Produto B,  ProdutoGrupo C  |  T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo and T.TipoEstoque <>3 |  |  | E
    T.idItemProduto | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    B.Descricao  | &Produto | 2400 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.CUSTOBRUTO | &CustoBruto | 1100 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    T.VendaAtual | Varejo | 1100 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    T.VENDAATACADO | &Atacado | 1100 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
     C.Descricao  | &Grupo | 1500 | 0 |  | 0 | 40 | 0 | 0 | 0
     ( Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo)AS DescricaoSub    | &SubGrupo | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
     ( Select D.NomeRazao From Fabricante D Where D.IdFabricante = T.IdFabricante)AS NomeRazao    | &Fabricante | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.EstoqueAtual  | &Estoque | 900 | 1 |  | 0 | 40 | 0 | 0 | 0
    T.VendacDesconto | &Com Desconto | 1100 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    T.Meio | &Meio | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.TipoEstoque | TipoEstoque | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
     (Select c.Descricao From Unidade c Where C.idUnidade = T.idUnidade) as unidade  | &Unidade | 1 | 0 |  | 0 | 30 | 0 | 0 | 0
     T.idUnidade  | &idUnidade | 1 | 0 |  | 0 | 30 | 0 | 0 | 0
     T.Barra  | Barra | 1 | 0 |  | 0 | 30 | 0 | 0 | 0
    T.VendaAtual  as VendaAtu | Varejo | 1 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
gConsMotoBoy | Cadastro de Moto-Boy | - | Vendedor |  MotoBoy = 'S' |  |  | E
    idVendedor | &Codigo | 1100 | 1 |  | 1 | 15 | 1 | 0 | 0
    Vendedor | &Moto-Boy | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
gConsVendedorLista | Cadastro de Vendedor | - | Vendedor |  |  |  | E
    idVendedor | &Codigo | 1100 | 1 |  | 1 | 15 | 1 | 0 | 0
    Vendedor | &Nome | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
gConsVendasServico | Vendas em Aberto | FrmVendaTerminal | Comanda C, Vendedor V  | C.idVendedor = V.idVendedor And C.Servico = 'S'  And Coalesce(C.Status, 'P') <> 'F' And Coalesce(C.Cancelado, 'N') = 'N'  |  |  | EI
    C.IdComanda | &CódigoPedido | 1100 | 1 |  | 1 | 15 | 1 | 0 | 0
    V.Vendedor | &Vendedor | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
    c.idMesa | &Mesa | 1 | 0 |  | 0 | 35 | 0 | 0 | 0
    c.idCliente | &CódigoCliente | 1100 | 0 |  | 0 | 35 | 0 | 0 | 0
    ( Select d.Cliente From Cliente D Where D.idCliente = c.idCliente)AS Cliente1    | &Cliente | 2500 | 0 |  | 0 | 35 | 0 | 0 | 0
    c.TotalPago | &Total | 1100 | 1 | #,###,###,###,##0.00 | 0 | 35 | 0 | 0 | 0
gConsVendasAberto | Vendas em Aberto | FrmVendaTerminal | Comanda C, Vendedor V  | C.idVendedor = V.idVendedor And C.Status = 'T' and  c.Cancelado = 'N'  |  |  | EI
    C.IdComanda | &CódigoPedido | 1100 | 1 |  | 1 | 15 | 1 | 0 | 0
    V.Vendedor | &Vendedor | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
    c.idMesa | &Mesa | 1 | 0 |  | 0 | 35 | 0 | 0 | 0
    c.idCliente | &CódigoCliente | 1100 | 0 |  | 0 | 35 | 0 | 0 | 0
     ( Select d.Cliente From Cliente D Where D.idCliente = c.idCliente) AS Cliente1    | &Cliente | 2500 | 0 |  | 0 | 35 | 0 | 0 | 0
    c.Total | &Total | 1100 | 1 | #,###,###,###,##0.00 | 0 | 35 | 0 | 0 | 0
gConsReceberVendas | Receber Vendas em Aberto | FrmVendaTerminal | Comanda C, Vendedor V | C.idVendedor = V.idVendedor And C.Status = 'D'  |  | 21 | EI
    C.IdComanda | &CódigoPedido | 1100 | 1 |  | 1 | 15 | 1 | 0 | 0
    V.Vendedor | &Vendedor | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
gConsDependenteCliente | Cadastro de Dependentes | FrmCadDependente | Cliente C, Dependente D |  C.IDCliente =  D.IDCliente  |  |  | E
    D.IDDependente | &Codigo | 1 | 1 |  | 1 | 15 | 1 | 0 | 0
    D.IDCliente | Codi&goCli | 1100 | 1 |  | 0 | 15 | 0 | 0 | 0
    C.Cliente | C&liente | 1500 | 0 |  | 0 | 35 | 0 | 0 | 0
    D.Dependente | &Dependente | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
gConsClienteRestricao | Clientes | FrmCadCliente | Cliente |  |  |  | E
    IdCliente | &Codigo | 1100 | 1 |  | 1 | 15 | 1 | 0 | 0
    Cliente | &Nome | 2600 | 0 |  | 0 | 35 | 0 | 0 | 0
    Restricao | &Restricao | 1000 | 0 |  | 0 | 35 | 0 | 0 | 0
gConsPerfilUsu | Perfil de Usuários | FrmPerfilUsu | CadPerfilUsu |  |  |  | E
    CodPerfil | &Código | 1050 | 2 |  | 1 | 10 | 0 | 0 | 0
    UsuPerfil | &Perfil | 5000 | 0 |  | 0 | 30 | 0 | 0 | 0
gConsUsuarios | Usuários | FrmAdmCadUsuarios | CadUsuarios U, CadPerfilUSU P | P.CodPerfil = U.CodPerfil |  |  | E
    U.UsuNome | &Usuário | 5200 | 0 |  | 0 | 10 | 0 | 0 | 0
    U.UsuCodigo | &Login | 1600 | 0 |  | 1 | 80 | 0 | 0 | 0
    P.UsuPerfil | &Perfil | 2000 | 0 |  | 0 | 120 | 0 | 0 | 0
    U.UsuSituacao | &Situação | 800 | 2 |  | 0 | 160 | 0 | 0 | 0
gConsProdutoCompra | Produto para Compra | - | ProdutoEstoque T, Produto B,  ProdutoGrupo C    |                  T.idProduto     = B.idProduto  And T.idProdGrupo   = C.idProdGrupo  |  |  | E
    T.BARRA | &BARRA | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    B.Descricao | &Produto | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.VendaAtual | &Valor | 1100 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    C.Descricao as DescGrupo | &Grupo | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
    ( Select D.NomeRazao from Fabricante D where d.IdFabricante  = t.IdFabricante) as NomeRazao  | &Fabricante | 1500 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.EstoqueAtual  | &EstoqueAtual | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.EstoqueMinimo  | Estoque&Minimo | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.idUnidade                    | idUnidade | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    (Select c.MedidaFracao From Unidade c Where C.idUnidade = T.idUnidade) as unidade  | MedidaFracao | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.idItemProduto | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
gConsFornecedorAtivo | Cadastro de Fornecedor | FrmCadFornecedor | Fornecedor | Coalesce(Exclusao,'N')  ='N' and Coalesce(Ativo,'N')  ='S' |  |  | E
    idFornecedor | &Codigo | 1100 | 1 |  | 1 | 15 | 1 | 0 | 0
    NomeRazao | &Nome | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
    Apelido | &NomeResumido | 2500 | 0 |  | 0 | 35 | 0 | 0 | 0
    Endereco | &Endereco | 3000 | 0 |  | 0 | 35 | 0 | 0 | 0
    Contato | &Contato | 1 | 0 |  | 0 | 35 | 0 | 0 | 0
    DDD1 | DDD1 | 1000 | 0 |  | 0 | 35 | 0 | 0 | 0
    FONE1 | FONE | 1000 | 0 |  | 0 | 35 | 0 | 0 | 0
gConsProdutoMovimento | Produto de Movimentação | - | ProdutoEstoque T, Produto B,  ProdutoGrupo C  |                  T.idProduto     = B.idProduto  And T.idProdGrupo   = C.idProdGrupo  |  |  | E
    T.Barra | &Barra | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    B.Descricao | &Produto | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
    C.Descricao as DescGrupo | &Grupo | 1500 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.EstoqueMinimo  | &Minimo | 700 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.EstoqueAtual  | &Est.Atual | 700 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.VendaAtual | &ValorVenda | 1100 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    t.VendacDesconto | VendaComDesconto | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
     (Select c.MedidaFracao From Unidade c Where C.idUnidade = T.idUnidade) as unidade  | Unidade | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.IDITEMPRODUTO | &IDITEMPRODUTO | 1100 | 1 |  | 0 | 10 | 0 | 0 | 0
gConsProdutoMovSaida | Produto de Movimentação Saída | - | ProdutoEstoque T, Produto B,  ProdutoGrupo C  |                  T.idProduto     = B.idProduto  And T.idProdGrupo   = C.idProdGrupo  |  |  | E
    T.Barra | &Código Barra | 1100 | 1 |  | 1 | 10 | 0 | 0 | 0
    B.Descricao | &Produto | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.UnidEmbalagem | UnidadeEmbalagem | 1 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    T.Custobruto | Custo&Bruto | 1100 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    T.VendaAtual | &ValorVenda | 1100 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    T.EstoqueAtual  | &Est.Atual | 700 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.EstoqueMinimo  | &Minimo | 700 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.GerarEtiqueta  | Etiquetar | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    C.Descricao as DescGrupo | &Grupo | 1500 | 0 |  | 0 | 40 | 0 | 0 | 0
    ( Select D.NomeRazao from Fabricante D where T.IdFabricante  = D.IdFabricante) as NomeRazao  | &Fabricante | 1500 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.MargemVendaPorc  | PorcVenda | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.DescontoPorc  | PorcentDesc | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.IPIPorcentagem  | IPIPorcentagem | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.PorcAtacado  | PorcAtacado | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.MargemAtacado  | MargemAtacado | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
     (Select c.MedidaFracao From Unidade c Where C.idUnidade = T.idUnidade) as MedidaFracao  | MedidaFracao | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
     c.PorcAuto  | PorcAuto | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
     c.PorcMargemVenda   | PorcMargemVenda | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
     c.PorcMargemAtacado  | PorcMargemAtacado | 1 | 0 |  | 0 | 40 | 0 | 0 | 0
    T.idItemProduto | &CódigoItem | 1 | 1 |  | 0 | 10 | 0 | 0 | 0
    T.TipoEstoque | TipoEstoque | 1000 | 1 |  | 0 | 10 | 0 | 0 | 0
gConsEstoqueSaida | Movimentação de Estoque de Saída | FrmMovimentaEstoque | EstoqueMov M  |  M.Tipo = 'S'      And M.BaixaMovimento='N'  |  |  | E
    M.idMovimento | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    M.NumDoc | &Numero Doc | 1100 | 1 |  | 0 | 40 | 0 | 0 | 0
    M.DataEmissaoDoc | &DataEmissao | 1100 | 1 | dd/mm/yyyy | 0 | 40 | 0 | 0 | 0
    M.TotalMovimento | &TotalEntrada | 1100 | 0 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    M.DataMovimento | Data&Movimento | 1500 | 0 | dd/mm/yyyy | 0 | 40 | 0 | 0 | 0
gConsEstoqueEntrada | Movimentação de Estoque de Entrada | FrmMovimentaEstoqueEntra | EstoqueMov M, Fornecedor F |                      M.idFornecedor = F.idFornecedor     And M.Tipo = 'E'     And M.BaixaMovimento='N' |  |  | E
    M.idMovimento | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
     F.NomeRazao | &Fornecedor | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
    M.NumDoc | &Numero Doc | 1100 | 1 |  | 0 | 40 | 0 | 0 | 0
    M.DataEmissaoDoc | &DataEmissao | 1100 | 1 | dd/mm/yyyy | 0 | 40 | 0 | 0 | 0
    M.CondPagto | Cond&Pagto | 1100 | 1 |  | 0 | 40 | 0 | 0 | 0
    M.TotalMovimento | &TotalEntrada | 1100 | 0 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
    M.DataMovimento | Data&Movimento | 1500 | 0 | dd/mm/yyyy | 0 | 40 | 0 | 0 | 0
gConsPedidoCompra | Entrada de Pedido de Compra por Fornecedor | - | PedidoCompra A, PedidoCompraForn B, Fornecedor       C  |  A.idPedidoCompra = B.idPedidoCompra And B.idFornecedor = C.idFornecedor  And B.idFornecedor = C.idFornecedor And B.AtualizaEstoque='N' And B.status = 'N'  |  |  | E
    A.idPedidoCompra | &CódigoPedido | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    c.NomeRazao | &Fornecedor | 3100 | 0 |  | 1 | 10 | 0 | 0 | 0
    b.VlTotal | &ValorPedido | 1100 | 1 | #,###,###,###,##0.00 | 1 | 10 | 0 | 0 | 0
    A.Data | &Data | 1100 | 1 |  | 1 | 10 | 0 | 0 | 0
    A.Hora | &Horas | 1100 | 1 |  | 1 | 10 | 0 | 0 | 0
gConsTipoMovimento | Cadastro de Tipo de Movimento | FrmTipoMovimento | TipoMovimento |  |  |  | E
    idTipoMov | &Tipo | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    Movimento | &Movimento | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsPlanoConta | Cadastro de Plano de Contas | FrmPlanoConta | PlanoConta |  |  |  | E
    idConta | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    Conta | &PlanoConta | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsContaTipo | Cadastro de Tipo de Contas a Pagar | FrmTipoConta | ContaTipo |  |  |  | E
    idContaTipo | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    Tipo | &Tipo | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsContaGrupo | Cadastro de Grupo para Contas a Pagar | FrmContaGrupo | ContaGrupo |  |  |  | E
    idContaGrupo | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    Grupo | &Grupo | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsMovimentoCaixa | Entrada e Saída de Movimento no Caixa | FrmCadMovCaixa | MovimentoCaixa S,  PlanoConta P | S.idConta = P.idConta  And S.DataAbertura = '12/30/1899' |  |  | E
    S.idMovimento | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    P.Conta | &PlanoConta | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
    S.Valor | &Valor | 1500 | 0 |  | 0 | 40 | 0 | 0 | 0
    S.DataOperacao | DataOperacao | 1500 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsMotivoSaida | Cadastro Motivo da Saída em Estoque | FrmMotivoSaida | MotivoSaida |  |  |  | E
    CodMotivo | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    Motivo | Motivo | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsClienteCelular | Cliente por Celular | FrmCadCliente | Cliente |  |  |  | E
    Celular | &Celular | 1100 | 1 |  | 0 | 40 | 0 | 0 | 0
    Cliente | &Nome | 3500 | 0 |  | 0 | 35 | 0 | 0 | 0
    Endereco | &Endereco | 3200 | 0 |  | 0 | 35 | 0 | 0 | 0
    Bairro | &Bairro | 1000 | 0 |  | 0 | 10 | 0 | 0 | 0
    Cidade | &Cidade | 1000 | 1 |  | 0 | 15 | 1 | 0 | 0
    Referencia | &Referencia | 1000 | 1 |  | 0 | 15 | 1 | 0 | 0
    TaxaEntrega | &TaxaEntrega | 1000 | 1 |  | 0 | 15 | 1 | 0 | 0
    IdCliente | &Codigo | 1 | 1 |  | 0 | 15 | 1 | 0 | 0
    Restricao | &Restricao | 1 | 1 |  | 0 | 15 | 1 | 0 | 0
    Ativo | Ativo | 1 | 1 |  | 0 | 15 | 1 | 0 | 0
gConsClienteTelefone | Cliente por Telefone | FrmCadCliente | Cliente |  |  |  | E
    Fone | &Telefone | 1100 | 1 | # | 0 | 40 | 1 | 0 | 0
    Cliente | &Nome | 3500 | 0 |  | 0 | 35 | 0 | 0 | 0
    Endereco | &Endereco | 3200 | 0 |  | 0 | 35 | 0 | 0 | 0
    Bairro | &Bairro | 1000 | 0 |  | 0 | 10 | 0 | 0 | 0
    Cidade | &Cidade | 1000 | 1 |  | 0 | 15 | 1 | 0 | 0
    Referencia | &Referencia | 1000 | 1 |  | 0 | 15 | 1 | 0 | 0
    TaxaEntrega | &TaxaEntrega | 1000 | 1 |  | 0 | 15 | 1 | 0 | 0
    IdCliente | &Codigo | 1 | 1 |  | 0 | 15 | 1 | 0 | 0
    Restricao | &Restricao | 1 | 1 |  | 0 | 15 | 1 | 0 | 0
    Ativo | Ativo | 1 | 1 |  | 0 | 15 | 1 | 0 | 0
gConsClienteTelefone2 | Cliente por Telefone | FrmCadCliente | Cliente |  |  |  | E
    Fone | &Telefone | 1100 | 1 | # | 0 | 40 | 1 | 0 | 0
    Cliente | &Nome | 2500 | 0 |  | 0 | 35 | 0 | 0 | 0
    Endereco | &Endereco | 2500 | 0 |  | 0 | 35 | 0 | 0 | 0
    Bairro | &Bairro | 700 | 0 |  | 0 | 10 | 0 | 0 | 0
    Cidade | &Cidade | 700 | 1 |  | 0 | 15 | 1 | 0 | 0
    Referencia | &Referencia | 700 | 1 |  | 0 | 15 | 1 | 0 | 0
    IdCliente | &Codigo | 1 | 1 |  | 0 | 15 | 1 | 0 | 0
gConsTipoPreparo | Cadastro Tipo de Preparo  | FrmTipoPreparo | TipoPreparo |  |  |  | E
    idTipo | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    Preparo | &Preparo | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsConsumo | Cadastro de Consumo por Comanda | FrmConsumo | Consumo |  |  |  | E
    idConsumo | &Cod.Consumo | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    Consumo | &Descrição Consumo | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
    ConsumoValor | ConsumoValor | 3000 | 1 | #,###,###,###,##0.00 | 0 | 40 | 0 | 0 | 0
gConsMesa | Cadastro de Mesa Ponto de Venda | FrmcadMesa | Mesa |  |  |  | E
    idMesa | &Código | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    Localizacao | &Localização | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
gConsCondPagto (none)
gConsGrupoVendas | Categoria de Grupo de Vendas  | FrmGrupoVendas | GrupoVendas |  |  |  | E
    idGrupoVenda | &Código | 1050 | 2 | 0000 | 1 | 3 | 0 | 0 | 0
    Descricao | &Descrição | 5000 | 0 |  | 0 | 30 | 0 | 0 | 0
gConsAtividade | Cadastro de Atividade  | FrmCadAtividade | AtividadePed |  |  |  | E
    idAtividade | &CodAtividade | 1050 | 2 | 0000 | 1 | 3 | 0 | 0 | 0
    Atividade | &Atividade | 6000 | 0 |  | 0 | 30 | 0 | 0 | 0
    Seq | &Seq | 500 | 0 |  | 0 | 30 | 0 | 0 | 0
gConsCheckout | Cadastro Checkout | FrmCadCheckout | Checkout |  |  |  | E
    idCaixa | &Caixa | 1100 | 1 |  | 1 | 10 | 1 | 0 | 0
    CaminhoBanco | &CaminhoBanco | 3000 | 0 |  | 0 | 40 | 0 | 0 | 0
)catalogo";

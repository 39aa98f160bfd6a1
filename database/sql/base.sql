-- Base schema of the delivered database: every table, column, generator,
-- index, constraint and procedure that exists before the first schema step
-- of the updater runs. The steps then alter and extend it.
--
-- Dialect 3, default character set WIN1252. Type choices that matter:
-- money is NUMERIC(12,2), quantities NUMERIC(12,3), percentages
-- NUMERIC(12,2), so that the steps that widen them to DECIMAL(15,3) or
-- DECIMAL(15,4) keep at least as many integer digits; texts that a step
-- widens start no wider than the narrowest width a step gives them.

-- ---------------------------------------------------------------------------
-- Version table
-- ---------------------------------------------------------------------------

-- TREVANDIL: one row per schema step already applied.
CREATE TABLE TREVANDIL (
  Numero INTEGER NOT NULL,
  CONSTRAINT PK_TREVANDIL PRIMARY KEY (Numero)
);

-- ---------------------------------------------------------------------------
-- Orders and order lines
-- ---------------------------------------------------------------------------

-- Comanda: one order (order card, table, counter sale, delivery, quote).
CREATE TABLE Comanda (
  idComanda INTEGER NOT NULL,
  ComandaDia INTEGER,
  Status CHAR(1),
  Cancelado CHAR(1),
  FlTipo CHAR(1),
  Servico CHAR(1),
  ServicoDia CHAR(1),
  DataAbertura TIMESTAMP,
  DataInicio DATE,
  HoraInicio VARCHAR(12),
  DataVencimento DATE,
  Caixa INTEGER,
  idMesa INTEGER,
  idCliente INTEGER,
  IDConvenio INTEGER,
  IDDependente INTEGER,
  idVendedor INTEGER,
  IDVENDEDORVENDA INTEGER,
  idGrupoVenda INTEGER,
  idCondPagto INTEGER,
  UsuCodigoVenda VARCHAR(20),
  Total NUMERIC(12,2),
  TotalRecebido NUMERIC(12,2),
  TotalPago NUMERIC(12,2),
  TotalDesconto NUMERIC(12,2),
  ValorGarcom NUMERIC(12,2),
  BaixaSN CHAR(1),
  CONSTRAINT PK_Comanda PRIMARY KEY (idComanda)
);

-- ComandaMovimentoDia: lines of the orders of the open cash period.
CREATE TABLE ComandaMovimentoDia (
  IDITEMCOMANDA INTEGER NOT NULL,
  IDCOMANDA INTEGER,
  IDSEQUENCIA INTEGER,
  IDITEMPRODUTO INTEGER,
  QUANTIDADE NUMERIC(12,3),
  VALORUNITARIO NUMERIC(12,2),
  SUBTOTAL NUMERIC(12,2),
  IDLINK INTEGER,
  NORMAL CHAR(1),
  IDTIPO INTEGER,
  MEIA CHAR(1),
  EXTORNO CHAR(1),
  USUCODIGOCANCELA VARCHAR(20),
  METRLARGURA NUMERIC(12,3),
  METRALTURA NUMERIC(12,3),
  TAMANHO VARCHAR(10),
  ALIQICMS DECIMAL(15,2),
  IPIPORCENTAGEM DECIMAL(15,2),
  CONSTRAINT PK_ComandaMovimentoDia PRIMARY KEY (IDITEMCOMANDA)
);

-- ComandaMovimento: lines of the orders of closed cash periods.
CREATE TABLE ComandaMovimento (
  IDITEMCOMANDA INTEGER NOT NULL,
  IDCOMANDA INTEGER,
  IDSEQUENCIA INTEGER,
  IDITEMPRODUTO INTEGER,
  QUANTIDADE NUMERIC(12,3),
  VALORUNITARIO NUMERIC(12,2),
  SUBTOTAL NUMERIC(12,2),
  IDLINK INTEGER,
  NORMAL CHAR(1),
  IDTIPO INTEGER,
  MEIA CHAR(1),
  EXTORNO CHAR(1),
  USUCODIGOCANCELA VARCHAR(20),
  METRLARGURA NUMERIC(12,3),
  METRALTURA NUMERIC(12,3),
  TAMANHO VARCHAR(10),
  ALIQICMS DECIMAL(15,2),
  IPIPORCENTAGEM DECIMAL(15,2),
  CONSTRAINT PK_ComandaMovimento PRIMARY KEY (IDITEMCOMANDA)
);

-- Comanda2: extra notes of an order, at most one row per order.
CREATE TABLE Comanda2 (
  idComanda2 INTEGER NOT NULL,
  idComanda INTEGER,
  Obs1 VARCHAR(70),
  Obs2 VARCHAR(70),
  OBS3 VARCHAR(70),
  CONSTRAINT PK_Comanda2 PRIMARY KEY (idComanda2)
);

-- VendaCancelada: one row per cancelled order line.
CREATE TABLE VendaCancelada (
  idVendaCance INTEGER NOT NULL,
  IDCOMANDA INTEGER,
  ComandaDia INTEGER,
  IDITEMPRODUTO INTEGER,
  QUANTIDADE NUMERIC(12,3),
  VALORUNITARIO NUMERIC(12,2),
  SUBTOTAL NUMERIC(12,2),
  CAIXA INTEGER,
  USUCODIGOVENDA VARCHAR(20),
  USUCODIGOCance VARCHAR(20),
  DataAbertura TIMESTAMP,
  HORAINICIO VARCHAR(12),
  CONSTRAINT PK_VendaCancelada PRIMARY KEY (idVendaCance)
);

-- ServicoDia: service-order data of the lines of the open cash period.
CREATE TABLE ServicoDia (
  idServico INTEGER NOT NULL,
  IDITEMCOMANDA INTEGER,
  Diagnostico VARCHAR(60),
  Conserto VARCHAR(100),
  DataEntregaCli DATE,
  EntregouCli CHAR(1),
  Pes CHAR(1),
  DataLigCli DATE,
  FeitoTecnico CHAR(1),
  garantiaAte DATE,
  idVendedor INTEGER,
  Contato VARCHAR(40),
  CONSTRAINT PK_ServicoDia PRIMARY KEY (idServico)
);

-- Servico: service-order data of the lines of closed cash periods.
CREATE TABLE Servico (
  idServico INTEGER NOT NULL,
  IDITEMCOMANDA INTEGER,
  Diagnostico VARCHAR(60),
  Conserto VARCHAR(100),
  DataEntregaCli DATE,
  EntregouCli CHAR(1),
  Pes CHAR(1),
  DataLigCli DATE,
  FeitoTecnico CHAR(1),
  garantiaAte DATE,
  idVendedor INTEGER,
  Contato VARCHAR(40),
  CONSTRAINT PK_Servico PRIMARY KEY (idServico)
);

-- Mesa: the tables of the house.
CREATE TABLE Mesa (
  idMesa INTEGER NOT NULL,
  Localizacao VARCHAR(20),
  CONSTRAINT PK_Mesa PRIMARY KEY (idMesa)
);

-- GrupoVendas: sales categories.
CREATE TABLE GrupoVendas (
  idGrupoVenda INTEGER NOT NULL,
  Descricao VARCHAR(20),
  CONSTRAINT PK_GrupoVendas PRIMARY KEY (idGrupoVenda)
);

-- TipoPreparo: preparation kinds of modifier lines.
CREATE TABLE TipoPreparo (
  idTipo INTEGER NOT NULL,
  Preparo VARCHAR(12),
  CONSTRAINT PK_TipoPreparo PRIMARY KEY (idTipo)
);

-- AtividadePed: order-tracking activities.
CREATE TABLE AtividadePed (
  idAtividade INTEGER NOT NULL,
  Atividade VARCHAR(40),
  Seq INTEGER,
  CONSTRAINT PK_AtividadePed PRIMARY KEY (idAtividade)
);

-- AcompPedido: tracking header of an order.
CREATE TABLE AcompPedido (
  idAcomp INTEGER NOT NULL,
  idComanda INTEGER,
  DataEntrega DATE,
  CONSTRAINT PK_AcompPedido PRIMARY KEY (idAcomp)
);

-- AcompPedidoDet: one row per activity of a tracked order.
CREATE TABLE AcompPedidoDet (
  idAcompDet INTEGER NOT NULL,
  idAcomp INTEGER,
  idAtividade INTEGER,
  Concluido CHAR(1),
  DataInicio DATE,
  DataConcluido DATE,
  CONSTRAINT PK_AcompPedidoDet PRIMARY KEY (idAcompDet)
);

-- ---------------------------------------------------------------------------
-- Cash register and settlements
-- ---------------------------------------------------------------------------

-- BaixaReceber: the settlement of an order, one row per payment event.
CREATE TABLE BaixaReceber (
  idBaixa INTEGER NOT NULL,
  idComanda INTEGER,
  DataOperacao DATE,
  DataAbertura TIMESTAMP,
  DataPagto DATE,
  PorcDesconto NUMERIC(12,2),
  ValorDesconto NUMERIC(12,2),
  ValorArrend NUMERIC(12,2),
  ValorCobrado NUMERIC(12,2),
  ValorRecebido NUMERIC(12,2),
  ValorGarcom NUMERIC(12,2),
  ValorTroco NUMERIC(12,2),
  UsuCodigoRec VARCHAR(20),
  CONSTRAINT PK_BaixaReceber PRIMARY KEY (idBaixa)
);

-- BaixaReceberPagDet: payment lines of a settlement.
CREATE TABLE BaixaReceberPagDet (
  idBaixaRec INTEGER NOT NULL,
  idBaixa INTEGER,
  TipoPagamento INTEGER,
  ValorPagto NUMERIC(12,2),
  CONSTRAINT PK_BaixaReceberPagDet PRIMARY KEY (idBaixaRec)
);

-- Caixa: one row per cash event of a register.
CREATE TABLE Caixa (
  idCaixa INTEGER NOT NULL,
  idBaixa INTEGER,
  idMovimento INTEGER,
  DataOperacao DATE,
  DataFechamento DATE,
  HorasOperacao TIMESTAMP,
  DataPrevisao TIMESTAMP,
  TipoMovimento CHAR(1),
  Status CHAR(1),
  PorcDesconto NUMERIC(12,2),
  ValorDesconto NUMERIC(12,2),
  ValorArrend NUMERIC(12,2),
  ValorCobrado NUMERIC(12,2),
  ValorRecebido NUMERIC(12,2),
  ValorGarcom NUMERIC(12,2),
  ValorTroco NUMERIC(12,2),
  NROPARCELA INTEGER,
  Caixa INTEGER,
  UsuCodigo VARCHAR(20),
  CONSTRAINT PK_Caixa PRIMARY KEY (idCaixa)
);

-- CaixaPagDet: payment lines of a cash row.
CREATE TABLE CaixaPagDet (
  idCaixaDet INTEGER NOT NULL,
  idCaixa INTEGER,
  TipoPagamento INTEGER,
  IdTipoMov INTEGER,
  ValorPagto NUMERIC(12,2),
  CONSTRAINT PK_CaixaPagDet PRIMARY KEY (idCaixaDet)
);

-- MovimentoCaixa: manual cash entries and withdrawals.
CREATE TABLE MovimentoCaixa (
  idMovimento INTEGER NOT NULL,
  DataAbertura DATE,
  DataOperacao DATE,
  HoraOperacao VARCHAR(8),
  TipoMovimento CHAR(1),
  IdTipoMov INTEGER,
  Valor NUMERIC(12,2),
  Descricao VARCHAR(40),
  UsuCodigo VARCHAR(20),
  Caixa INTEGER,
  idConta INTEGER,
  CodContaDet INTEGER,
  CONSTRAINT PK_MovimentoCaixa PRIMARY KEY (idMovimento)
);

-- TipoMovimento: kinds of manual cash movement.
CREATE TABLE TipoMovimento (
  IDTIPOMOV INTEGER NOT NULL,
  MOVIMENTO VARCHAR(40),
  CONSTRAINT PK_TipoMovimento PRIMARY KEY (IDTIPOMOV)
);

-- CaixaFechamento: one row per daily closing of a register.
CREATE TABLE CaixaFechamento (
  idFechamento INTEGER NOT NULL,
  CXData DATE,
  cxTotalEntrada NUMERIC(12,2),
  cxTotalSaida NUMERIC(12,2),
  cxSaldoDia NUMERIC(12,2),
  cxSaldoAtual NUMERIC(12,2),
  Status CHAR(1),
  idCaixa INTEGER,
  Caixa INTEGER,
  CONSTRAINT PK_CaixaFechamento PRIMARY KEY (idFechamento)
);

-- Geral: working dates of each register, one row per register.
CREATE TABLE Geral (
  id INTEGER NOT NULL,
  Caixa INTEGER,
  DataAtual DATE,
  DataAbertura TIMESTAMP,
  DataFechamento DATE,
  DataFechamentoAntes DATE,
  ZerarComandaDia CHAR(1),
  ProtecaoTela CHAR(1),
  CONSTRAINT PK_Geral PRIMARY KEY (id)
);

-- ParametroCaixa: parameters per register.
CREATE TABLE ParametroCaixa (
  idCaixa INTEGER NOT NULL,
  NomePar VARCHAR(80),
  Cofiguracao VARCHAR(20),
  Ativo VARCHAR(1),
  CONSTRAINT PK_ParametroCaixa PRIMARY KEY (idCaixa)
);

-- TipoPagamento: payment types, keyed by the code the operator types.
CREATE TABLE TipoPagamento (
  TipoPagamento INTEGER NOT NULL,
  Descricao VARCHAR(30),
  Ativo CHAR(1),
  NaoFechaVenda CHAR(1),
  GerarCtaRec CHAR(1),
  CONSTRAINT PK_TipoPagamento PRIMARY KEY (TipoPagamento)
);

-- ---------------------------------------------------------------------------
-- Products and stock
-- ---------------------------------------------------------------------------

-- Produto: a product.
CREATE TABLE Produto (
  idProduto INTEGER NOT NULL,
  Descricao VARCHAR(20),
  DescricaoImp VARCHAR(40),
  CONSTRAINT PK_Produto PRIMARY KEY (idProduto)
);

-- ProdutoEstoque: a sellable item of a product, with prices and stock.
CREATE TABLE ProdutoEstoque (
  IDITEMPRODUTO INTEGER NOT NULL,
  idProduto INTEGER,
  Barra VARCHAR(16),
  idProdGrupo INTEGER,
  idSubGrupo INTEGER,
  IdFabricante INTEGER,
  idLocal INTEGER,
  IdUnidade INTEGER,
  Custobruto NUMERIC(12,2),
  DescontoValor NUMERIC(12,2),
  DescontoPorc NUMERIC(12,2),
  IPIPorcentagem NUMERIC(12,2),
  IPIValor NUMERIC(12,2),
  CustoLiquido NUMERIC(12,2),
  MargemVendaPorc NUMERIC(12,2),
  MargemVenda NUMERIC(12,2),
  VendaAtual NUMERIC(12,2),
  VendacDesconto NUMERIC(12,3),
  PorcAtacado NUMERIC(12,2),
  MargemAtacado NUMERIC(12,2),
  VENDAATACADO NUMERIC(12,2),
  ComissaoVend NUMERIC(12,2),
  UnidEmbalagem NUMERIC(12,3),
  CapEmbalagem NUMERIC(12,3),
  PesoGR NUMERIC(12,3),
  TipoEstoque CHAR(1),
  EstoqueAtual NUMERIC(12,3),
  EstoqueMinimo NUMERIC(12,3),
  EstoqueComprado NUMERIC(12,3),
  idTipoPromo CHAR(1),
  QTDiaValido INTEGER,
  idFig INTEGER,
  ClasseABC CHAR(1),
  GerarEtiqueta CHAR(1),
  Ativo CHAR(1),
  Meio CHAR(1),
  Conserto CHAR(1),
  Balanca CHAR(1),
  CheckoutAtualizado CHAR(1),
  VALIDADEPRECO DATE,
  DataCadastro DATE,
  DataAlterado DATE,
  VaidadeProduto DATE,
  TAMANHO_1 VARCHAR(10),
  TAMANHO_2 VARCHAR(10),
  TAMANHO_3 VARCHAR(10),
  TAMANHO_4 VARCHAR(10),
  PRECO_1 NUMERIC(12,2),
  PRECO_2 NUMERIC(12,2),
  PRECO_3 NUMERIC(12,2),
  PRECO_4 NUMERIC(12,2),
  Sexo CHAR(1),
  AliqICMS DECIMAL(15,2),
  CONSTRAINT PK_ProdutoEstoque PRIMARY KEY (IDITEMPRODUTO)
);

-- Insumo: sub-products consumed when an item is sold.
CREATE TABLE Insumo (
  idInsumo INTEGER NOT NULL,
  idItemProduto INTEGER,
  idItemInsumo INTEGER,
  Quantidade NUMERIC(12,3),
  ContaCliente CHAR(1),
  CONSTRAINT PK_Insumo PRIMARY KEY (idInsumo)
);

-- ProdutoPromocao: promotions of an item.
CREATE TABLE ProdutoPromocao (
  idPromo INTEGER NOT NULL,
  idItemProduto INTEGER,
  idPromoDesc INTEGER,
  Valor NUMERIC(12,2),
  DataInicio DATE,
  DataFinal DATE,
  Ativo CHAR(1),
  HorasEntrada VARCHAR(20),
  OrdemHorario CHAR(1),
  DataCadastro DATE,
  CONSTRAINT PK_ProdutoPromocao PRIMARY KEY (idPromo)
);

-- PromoDesc: promotion descriptions.
CREATE TABLE PromoDesc (
  idPromoDesc INTEGER NOT NULL,
  Descricao VARCHAR(40),
  CONSTRAINT PK_PromoDesc PRIMARY KEY (idPromoDesc)
);

-- TipoPromocao: promotion kinds.
CREATE TABLE TipoPromocao (
  idTipoPromo CHAR(1) NOT NULL,
  Promocao VARCHAR(40),
  CONSTRAINT PK_TipoPromocao PRIMARY KEY (idTipoPromo)
);

-- ProdutoGrupo: product groups with the margins proposed for new items.
CREATE TABLE ProdutoGrupo (
  idProdGrupo INTEGER NOT NULL,
  Descricao VARCHAR(20),
  PorcMargemVenda NUMERIC(12,2),
  PorcMargemAtacado NUMERIC(12,2),
  PorcAuto CHAR(1),
  CONSTRAINT PK_ProdutoGrupo PRIMARY KEY (idProdGrupo)
);

-- SubGrupo: product sub-groups.
CREATE TABLE SubGrupo (
  idSubGrupo INTEGER NOT NULL,
  Descricao VARCHAR(20),
  CONSTRAINT PK_SubGrupo PRIMARY KEY (idSubGrupo)
);

-- Unidade: units of measure.
CREATE TABLE Unidade (
  idUnidade INTEGER NOT NULL,
  Descricao VARCHAR(15),
  MedidaFracao CHAR(1),
  Metragem CHAR(1),
  CONSTRAINT PK_Unidade PRIMARY KEY (idUnidade)
);

-- Fabricante: manufacturers.
CREATE TABLE Fabricante (
  idFabricante INTEGER NOT NULL,
  NomeRazao VARCHAR(25),
  Apelido VARCHAR(40),
  Contato VARCHAR(40),
  Endereco VARCHAR(40),
  ENDERECO2 VARCHAR(40),
  Bairro VARCHAR(25),
  Cidade VARCHAR(25),
  Estado VARCHAR(2),
  Cep VARCHAR(8),
  DDI1 VARCHAR(4),
  DDD1 VARCHAR(4),
  Fone1 VARCHAR(12),
  DDI2 VARCHAR(4),
  DDD2 VARCHAR(4),
  Fone2 VARCHAR(12),
  DDICel VARCHAR(4),
  DDDCel VARCHAR(4),
  CelContato VARCHAR(12),
  cgc VARCHAR(14),
  InscEst VARCHAR(12),
  email VARCHAR(40),
  site VARCHAR(40),
  CONSTRAINT PK_Fabricante PRIMARY KEY (idFabricante)
);

-- LocalProduto: storage locations.
CREATE TABLE LocalProduto (
  idLocal INTEGER NOT NULL,
  Localizacao VARCHAR(20),
  CONSTRAINT PK_LocalProduto PRIMARY KEY (idLocal)
);

-- CodRelaciona: item codes chosen per user for label and price-list printing.
CREATE TABLE CodRelaciona (
  CodRela INTEGER,
  usuario VARCHAR(20)
);

-- ---------------------------------------------------------------------------
-- Stock notes and purchases
-- ---------------------------------------------------------------------------

-- EstoqueMov: header of a stock entry or exit note.
CREATE TABLE EstoqueMov (
  idMovimento INTEGER NOT NULL,
  Tipo CHAR(1),
  NumDoc VARCHAR(14),
  DataMovimento DATE,
  DataEmissaoDoc DATE,
  DataVencimento DATE,
  CondPagto INTEGER,
  idFornecedor INTEGER,
  CodMotivo INTEGER,
  idVendedor INTEGER,
  TotalMovimento NUMERIC(12,2),
  BaixaMovimento CHAR(1),
  GerouContasPagar CHAR(1),
  CONSTRAINT PK_EstoqueMov PRIMARY KEY (idMovimento)
);

-- EstoqueMovDetalhe: lines of a stock note.
CREATE TABLE EstoqueMovDetalhe (
  idMovimentoItem INTEGER NOT NULL,
  idMovimento INTEGER,
  idItemProduto INTEGER,
  Qtde NUMERIC(12,3),
  CustoBruto NUMERIC(12,2),
  CustoLiquido NUMERIC(12,2),
  DescontoPorc NUMERIC(12,2),
  DescontoValor NUMERIC(12,2),
  IPIPorcentagem NUMERIC(12,2),
  VALIDADE DATE,
  MargemVendaPorc NUMERIC(12,2),
  MargemVenda NUMERIC(12,2),
  VendaAtual NUMERIC(12,2),
  VendaCdesconto NUMERIC(12,3),
  PorcAtacado NUMERIC(12,2),
  MargemAtacado NUMERIC(12,2),
  VENDAATACADO NUMERIC(12,2),
  AtualizaPrecos CHAR(1),
  PrecoCompra NUMERIC(12,2),
  PrecoCompraTot DECIMAL(15,2),
  AliqICMS DECIMAL(15,2),
  CONSTRAINT PK_EstoqueMovDetalhe PRIMARY KEY (idMovimentoItem)
);

-- MotivoSaida: reasons for stock exits.
CREATE TABLE MotivoSaida (
  CodMotivo INTEGER NOT NULL,
  Motivo VARCHAR(40),
  CONSTRAINT PK_MotivoSaida PRIMARY KEY (CodMotivo)
);

-- PedidoCompra: a purchase order.
CREATE TABLE PedidoCompra (
  idPedidoCompra INTEGER NOT NULL,
  VlTotal NUMERIC(12,2),
  Data DATE,
  Hora VARCHAR(8),
  CONSTRAINT PK_PedidoCompra PRIMARY KEY (idPedidoCompra)
);

-- PedidoCompraForn: the part of a purchase order placed with one supplier.
CREATE TABLE PedidoCompraForn (
  idPedidoCompraForn INTEGER NOT NULL,
  idPedidoCompra INTEGER,
  idFornecedor INTEGER,
  VlTotal NUMERIC(12,2),
  Status CHAR(1),
  AtualizaEstoque CHAR(1),
  CONSTRAINT PK_PedidoCompraForn PRIMARY KEY (idPedidoCompraForn)
);

-- PedidoCompraItem: items of a supplier's part of a purchase order.
CREATE TABLE PedidoCompraItem (
  IdItemPedidoItem INTEGER NOT NULL,
  IdItemForn INTEGER,
  idItemProduto INTEGER,
  idPedidoCompraForn INTEGER,
  Qtde NUMERIC(12,3),
  ValorUnitario NUMERIC(12,2),
  SubTotal NUMERIC(12,2),
  CONSTRAINT PK_PedidoCompraItem PRIMARY KEY (IdItemPedidoItem)
);

-- ---------------------------------------------------------------------------
-- Customers, suppliers and sellers
-- ---------------------------------------------------------------------------

-- Cliente: customers.
CREATE TABLE Cliente (
  IDCLIENTE INTEGER NOT NULL,
  Cliente VARCHAR(40),
  NomeContato VARCHAR(40),
  Endereco VARCHAR(40),
  Bairro VARCHAR(25),
  Cidade VARCHAR(25),
  Estado VARCHAR(2),
  Cep VARCHAR(8),
  Referencia VARCHAR(40),
  DDDFone VARCHAR(4),
  Fone VARCHAR(12),
  DDDCel VARCHAR(4),
  Celular VARCHAR(12),
  DDDFAX VARCHAR(4),
  Fax VARCHAR(12),
  Email VARCHAR(40),
  CPF VARCHAR(11),
  RG VARCHAR(10),
  CGC VARCHAR(14),
  IE VARCHAR(12),
  DataNascimento DATE,
  DataNasci DATE,
  DataCadastro DATE,
  Sexo CHAR(1),
  TipoCliente CHAR(1),
  IDCONVENIO INTEGER,
  idClass INTEGER,
  Ativo CHAR(1),
  Restricao CHAR(1),
  Vendedor CHAR(1),
  LimiteCompra NUMERIC(12,2),
  ValorSaldo NUMERIC(12,2),
  DiaPagto INTEGER,
  DTULTIMOFECHAMENTO DATE,
  CODVEND INTEGER,
  UltComp DATE,
  ENDERECOANTES1 VARCHAR(60),
  BAIRROANTES1 VARCHAR(40),
  CLIENTEANTES1 VARCHAR(60),
  NOMECONTATOANTES1 VARCHAR(60),
  CONSTRAINT PK_Cliente PRIMARY KEY (IDCLIENTE)
);

-- Dependente: dependants allowed to buy on a customer's account.
CREATE TABLE Dependente (
  IDDependente INTEGER NOT NULL,
  IDCliente INTEGER,
  Dependente VARCHAR(40),
  DataNasc DATE,
  Autorizado CHAR(1),
  Email VARCHAR(40),
  Fone VARCHAR(12),
  Celular VARCHAR(12),
  CPF VARCHAR(11),
  RG VARCHAR(10),
  DataCadastro DATE,
  CONSTRAINT PK_Dependente PRIMARY KEY (IDDependente)
);

-- CliClass: customer classifications.
CREATE TABLE CliClass (
  idClass INTEGER NOT NULL,
  Classificacao VARCHAR(20),
  CONSTRAINT PK_CliClass PRIMARY KEY (idClass)
);

-- Convenio: agreements whose members buy on account.
CREATE TABLE Convenio (
  IDConvenio INTEGER NOT NULL,
  ConvenioNome VARCHAR(40),
  Razao VARCHAR(40),
  cgc VARCHAR(14),
  IE VARCHAR(12),
  CPF VARCHAR(11),
  RG VARCHAR(10),
  Endereco VARCHAR(40),
  Bairro VARCHAR(25),
  Cidade VARCHAR(25),
  Estado VARCHAR(2),
  Cep VARCHAR(8),
  DDDFone VARCHAR(4),
  Fone VARCHAR(12),
  DDDCel VARCHAR(4),
  Celular VARCHAR(12),
  Email VARCHAR(40),
  NomeContato VARCHAR(40),
  LimiteCompra NUMERIC(12,2),
  DiaPagto INTEGER,
  Ativo CHAR(1),
  Restricao CHAR(1),
  DataCadastro DATE,
  CONSTRAINT PK_Convenio PRIMARY KEY (IDConvenio)
);

-- Fornecedor: suppliers.
CREATE TABLE Fornecedor (
  idFornecedor INTEGER NOT NULL,
  NomeRazao VARCHAR(50),
  Apelido VARCHAR(40),
  Contato VARCHAR(40),
  cgc VARCHAR(14),
  InscEst VARCHAR(12),
  Endereco VARCHAR(40),
  Bairro VARCHAR(25),
  Cidade VARCHAR(25),
  Estado VARCHAR(2),
  Cep VARCHAR(8),
  DDI1 VARCHAR(4),
  DDD1 VARCHAR(4),
  Fone1 VARCHAR(12),
  DDI2 VARCHAR(4),
  DDD2 VARCHAR(4),
  Fone2 VARCHAR(12),
  DDICel VARCHAR(4),
  DDDCel VARCHAR(4),
  CelContato VARCHAR(12),
  email VARCHAR(40),
  site VARCHAR(40),
  idClass INTEGER,
  CONSTRAINT PK_Fornecedor PRIMARY KEY (idFornecedor)
);

-- Vendedor: sellers, waiters, delivery riders and employees.
CREATE TABLE Vendedor (
  idVendedor INTEGER NOT NULL,
  Vendedor VARCHAR(40),
  MotoBoy CHAR(1),
  Ativo CHAR(1),
  Restricao CHAR(1),
  PerComissao NUMERIC(12,2),
  SaldoComissao NUMERIC(12,2),
  LimiteCompra NUMERIC(12,2),
  DiaPagto INTEGER,
  DataAdmissao DATE,
  DataDemissao DATE,
  DataCadastro DATE,
  Endereco VARCHAR(40),
  Bairro VARCHAR(25),
  Cidade VARCHAR(25),
  Estado VARCHAR(2),
  Cep VARCHAR(8),
  DDDFone VARCHAR(4),
  Fone VARCHAR(12),
  DDDCel VARCHAR(4),
  Celular VARCHAR(12),
  CPF VARCHAR(11),
  RG VARCHAR(10),
  cgc VARCHAR(14),
  IE VARCHAR(12),
  Email VARCHAR(40),
  CONSTRAINT PK_Vendedor PRIMARY KEY (idVendedor)
);

-- ---------------------------------------------------------------------------
-- Users and access
-- ---------------------------------------------------------------------------

-- CadUsuarios: users, keyed by their login.
CREATE TABLE CadUsuarios (
  UsuCodigo VARCHAR(20) NOT NULL,
  UsuNome VARCHAR(60),
  UsuSenha VARCHAR(10),
  UsuSenha1 VARCHAR(10),
  UsuSenha2 VARCHAR(10),
  UsuSenha3 VARCHAR(10),
  UsuSenha4 VARCHAR(10),
  CodPerfil INTEGER,
  UsuSituacao CHAR(1),
  UsuTentativas INTEGER,
  UsuUltAcesso DATE,
  UsuDataInicio TIMESTAMP,
  UsuCodigoUsu VARCHAR(20),
  UsuNivel INTEGER,
  UsuLibera CHAR(1),
  UsuPermiteLiq CHAR(1),
  UsuAgencia INTEGER,
  UsuLoginSO VARCHAR(30),
  CodEmpresa INTEGER,
  UsuOficial CHAR(1),
  CONSTRAINT PK_CadUsuarios PRIMARY KEY (UsuCodigo)
);

-- CadPerfilUsu: user profiles.
CREATE TABLE CadPerfilUsu (
  CodPerfil INTEGER NOT NULL,
  UsuPerfil VARCHAR(30),
  CONSTRAINT PK_CadPerfilUsu PRIMARY KEY (CodPerfil)
);

-- CadAcessMenu: rights of a profile per menu access id.
CREATE TABLE CadAcessMenu (
  CodPerfil INTEGER,
  AceId VARCHAR(4),
  AceSN CHAR(1),
  AceAltera CHAR(1),
  UsuCodigo VARCHAR(20)
);

-- UsParametros: the password policy, one row.
CREATE TABLE UsParametros (
  ParMinDigLogin INTEGER,
  ParMinDigSenha INTEGER,
  ParMaxTenta INTEGER,
  ParDiasSenha INTEGER,
  ParDiasInativos INTEGER
);

-- UsLog: the login log.
CREATE TABLE UsLog (
  UsuCodigo VARCHAR(20),
  LogData DATE,
  LogEstacao VARCHAR(30),
  LogUsuSO VARCHAR(30),
  LogObservacao VARCHAR(100)
);

-- UsAtivo: users logged in per program module.
CREATE TABLE UsAtivo (
  UsuCodigo VARCHAR(20),
  CodProduto INTEGER
);

-- FndGeral: one row; the built-in administrator's password, scrambled.
CREATE TABLE FndGeral (
  GerPWadm VARCHAR(13)
);

-- ---------------------------------------------------------------------------
-- Settings
-- ---------------------------------------------------------------------------

-- Parametros: numbered feature switches.
CREATE TABLE Parametros (
  idCodigo INTEGER NOT NULL,
  Ativo CHAR(1),
  Descricao VARCHAR(100),
  Formulario VARCHAR(60),
  Campo VARCHAR(40),
  Ocultar CHAR(1),
  CONSTRAINT PK_Parametros PRIMARY KEY (idCodigo)
);

-- ParaProd: system types (product lines) that group the feature switches.
CREATE TABLE ParaProd (
  CodProd INTEGER NOT NULL,
  Produto VARCHAR(40),
  Ativo CHAR(1),
  CONSTRAINT PK_ParaProd PRIMARY KEY (CodProd)
);

-- ParaGrupo: which feature switch belongs to which system type.
CREATE TABLE ParaGrupo (
  idCodigo INTEGER NOT NULL,
  CodProd INTEGER NOT NULL,
  CONSTRAINT PK_ParaGrupo PRIMARY KEY (idCodigo, CodProd)
);

-- CliDono: one row, the owner company and its settings (key added later).
CREATE TABLE CliDono (
  IDCLIENTE INTEGER NOT NULL,
  Cliente VARCHAR(40),
  Endereco VARCHAR(40),
  Bairro VARCHAR(25),
  Cidade VARCHAR(25),
  Estado VARCHAR(2),
  Cep VARCHAR(8),
  CGC VARCHAR(14),
  IE VARCHAR(12),
  CPF VARCHAR(11),
  RG VARCHAR(10),
  DDDFone VARCHAR(4),
  Fone VARCHAR(12),
  DDDCel VARCHAR(4),
  Celular VARCHAR(12),
  Email VARCHAR(40),
  Mens1 VARCHAR(45),
  Mens2 VARCHAR(45),
  QuantCaixa INTEGER,
  ImpressoraPadrao VARCHAR(60),
  LinhasAposImprimir INTEGER,
  CaixaDiario CHAR(1),
  ImprimeRecibo CHAR(1),
  ImprimeVale CHAR(1),
  ImprimeTerminal CHAR(1),
  NaoImprimeCodBarra CHAR(1),
  CaixaA4 CHAR(1),
  TelaCompacta CHAR(1),
  AvisoSair CHAR(1),
  EnviaCaixa CHAR(1),
  ZerarComandaReceber CHAR(1),
  TrocarClienteMesa CHAR(1),
  TerminalFIT CHAR(1),
  GrupoVendasSeg CHAR(1),
  BaixaLoginUsuario CHAR(1),
  LoginUsuario CHAR(1),
  BaixaExcluiItem CHAR(1),
  ExcluiItem CHAR(1),
  EstoqueManual CHAR(1),
  Produto4Preco CHAR(1),
  Produto2Desc CHAR(1),
  CheckoutProdAtualiza CHAR(1),
  IntegraBalanca CHAR(1),
  BalancaIntegra CHAR(1),
  PrecoPromocional CHAR(1)
);

-- CHECKOUT: the checkout terminals and where their databases are.
CREATE TABLE CHECKOUT (
  IDCAIXA INTEGER NOT NULL,
  CAMINHOBANCO VARCHAR(30),
  ULTIMAATU TIMESTAMP,
  CONSTRAINT PK_CHECKOUT PRIMARY KEY (IDCAIXA)
);

-- ---------------------------------------------------------------------------
-- Finance
-- ---------------------------------------------------------------------------

-- Conta: a payable or receivable account.
CREATE TABLE Conta (
  CodConta INTEGER NOT NULL,
  PR CHAR(1),
  TipoConta CHAR(1),
  idPlano INTEGER,
  idFornecedor INTEGER,
  idCliente INTEGER,
  idContaGrupo INTEGER,
  idContaTipo INTEGER,
  idContaMov INTEGER,
  Descricao VARCHAR(40),
  ValorTotal NUMERIC(12,2),
  QTParcela INTEGER,
  DataCadastro DATE,
  idMovimento INTEGER,
  idComanda INTEGER,
  Empresa INTEGER,
  cancelada CHAR(1),
  CONSTRAINT PK_Conta PRIMARY KEY (CodConta)
);

-- ContaDet: instalments of an account.
CREATE TABLE ContaDet (
  CODCONTADET INTEGER NOT NULL,
  CodConta INTEGER,
  Parcela INTEGER,
  ValorParcela NUMERIC(12,2),
  DataVcto DATE,
  Documento VARCHAR(25),
  Documento2 VARCHAR(25),
  DataPgto DATE,
  PorcJuros NUMERIC(12,2),
  ValorJuros NUMERIC(12,2),
  ValorDesc NUMERIC(12,2),
  ValorPago NUMERIC(12,2),
  Paga CHAR(1),
  Provisionado CHAR(1),
  cancelada CHAR(1),
  BaixaCaixa CHAR(1),
  DataFechamento DATE,
  CONSTRAINT PK_ContaDet PRIMARY KEY (CODCONTADET)
);

-- ContaMovimento: bank and cash accounts.
CREATE TABLE ContaMovimento (
  idContaMov INTEGER NOT NULL,
  CtaNome VARCHAR(40) NOT NULL,
  NumContaCor VARCHAR(12) NOT NULL,
  idTipoConta INTEGER,
  idAgencia INTEGER NOT NULL,
  Ativa CHAR(1),
  CONSTRAINT PK_ContaMovimento PRIMARY KEY (idContaMov)
);

-- Banco: banks.
CREATE TABLE Banco (
  idBanco INTEGER NOT NULL,
  Nome VARCHAR(60),
  Numero VARCHAR(3),
  CONSTRAINT PK_Banco PRIMARY KEY (idBanco)
);

-- Agencia: bank branches.
CREATE TABLE Agencia (
  idAgencia INTEGER NOT NULL,
  idBanco INTEGER,
  AgeNumero VARCHAR(7),
  AgeNome VARCHAR(30),
  AgeEndereco VARCHAR(60),
  AgeBairro VARCHAR(60),
  AgeCep VARCHAR(8),
  AgeFone VARCHAR(18),
  AgeFax VARCHAR(18),
  AgeRamal VARCHAR(4),
  AgeGerente VARCHAR(30),
  CONSTRAINT PK_Agencia PRIMARY KEY (idAgencia)
);

-- TipoContaCorrente: bank-account types.
CREATE TABLE TipoContaCorrente (
  idTipoConta INTEGER NOT NULL,
  Descricao VARCHAR(40),
  CONSTRAINT PK_TipoContaCorrente PRIMARY KEY (idTipoConta)
);

-- ContaGrupo: cost centres.
CREATE TABLE ContaGrupo (
  idContaGrupo INTEGER NOT NULL,
  Grupo VARCHAR(40),
  CONSTRAINT PK_ContaGrupo PRIMARY KEY (idContaGrupo)
);

-- ContaTipo: account types.
CREATE TABLE ContaTipo (
  idContaTipo INTEGER NOT NULL,
  Tipo VARCHAR(40),
  CONSTRAINT PK_ContaTipo PRIMARY KEY (idContaTipo)
);

-- PlanoConta: the chart of accounts.
CREATE TABLE PlanoConta (
  idConta INTEGER NOT NULL,
  Conta VARCHAR(40),
  CONSTRAINT PK_PlanoConta PRIMARY KEY (idConta)
);

-- CondPagto: payment conditions of older databases (dropped by the steps).
CREATE TABLE CondPagto (
  idCondPagto INTEGER NOT NULL,
  Condicao VARCHAR(20),
  CONSTRAINT PK_CondPagto PRIMARY KEY (idCondPagto)
);

-- ---------------------------------------------------------------------------
-- Indexes and constraints that the steps drop and create again
-- ---------------------------------------------------------------------------

CREATE INDEX idxidCondPagto ON CondPagto (idCondPagto);
CREATE INDEX idComanda ON ComandaMovimentoDia (IDCOMANDA);
CREATE INDEX Normal ON ComandaMovimentoDia (NORMAL);
CREATE INDEX idComanda3 ON ComandaMovimento (IDCOMANDA);
CREATE INDEX Normal3 ON ComandaMovimento (NORMAL);

ALTER TABLE ContaDet ADD CONSTRAINT FKCODCONTA9
  FOREIGN KEY (CodConta) REFERENCES Conta (CodConta);
ALTER TABLE ServicoDia ADD CONSTRAINT FKIDITEMCOMANDA9
  FOREIGN KEY (IDITEMCOMANDA) REFERENCES ComandaMovimentoDia (IDITEMCOMANDA);
ALTER TABLE Servico ADD CONSTRAINT FKIDITEMCOMANDA92
  FOREIGN KEY (IDITEMCOMANDA) REFERENCES ComandaMovimento (IDITEMCOMANDA);

-- Plain indexes for the lookups the programs make most often.
CREATE INDEX idxCadAcessMenuPerfil ON CadAcessMenu (CodPerfil, AceId);
CREATE INDEX idxContaDetCodConta ON ContaDet (CodConta);

-- ---------------------------------------------------------------------------
-- Generators
-- ---------------------------------------------------------------------------

-- Daily order numbers; the cash closing sets it back to 0.
CREATE GENERATOR GEN_ID_PedidoDiario;
SET GENERATOR GEN_ID_PedidoDiario TO 0;

-- Order keys of older databases (dropped by the steps).
CREATE GENERATOR GEN_ID_COMANDA;
SET GENERATOR GEN_ID_COMANDA TO 0;

-- ---------------------------------------------------------------------------
-- Delivery procedures of older databases (dropped by the steps)
-- ---------------------------------------------------------------------------

SET TERM ^ ;

CREATE PROCEDURE PRCRIAENTREGA (
  IDCOMANDA INTEGER)
RETURNS (
  IDENTREGA INTEGER)
AS
BEGIN
  IDENTREGA = NULL;
  SUSPEND;
END^

CREATE PROCEDURE PRCRIAEntregaComanda (
  IDENTREGA INTEGER,
  IDCOMANDA INTEGER)
RETURNS (
  IDENTREGACOMANDA INTEGER)
AS
BEGIN
  IDENTREGACOMANDA = NULL;
  SUSPEND;
END^

SET TERM ; ^

-- ---------------------------------------------------------------------------
-- Rows the steps work on
-- ---------------------------------------------------------------------------

-- Payment type 100 reverses order lines; it is never offered for payment.
-- It exists before the steps so that they give it its instalment rule and
-- its report segment like any other payment type.
INSERT INTO TipoPagamento (TipoPagamento, Descricao, Ativo, NaoFechaVenda)
  VALUES (100, 'EXTORNO', 'N', 'N');

-- User profiles. Profile 3 is the administrator's; the authorisation
-- dialogs compare the names of the others. They exist before the steps so
-- that the steps give them their rights: every menu to the administrator,
-- the counter's and the cash register's to SUPERVISOR and GERENTE.
INSERT INTO CadPerfilUsu (CodPerfil, UsuPerfil) VALUES (3, 'ADMINISTRADOR');
INSERT INTO CadPerfilUsu (CodPerfil, UsuPerfil) VALUES (7, 'SUPERVISOR');
INSERT INTO CadPerfilUsu (CodPerfil, UsuPerfil) VALUES (9, 'GERENTE');

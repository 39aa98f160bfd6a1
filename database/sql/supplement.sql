-- The statements of the steps that the step files run as scripts (a
-- "script <name>" item runs the block introduced by "--@ <name>", one
-- statement at a time): statements longer than a line, among them objects
-- the delivered database holds that no numbered step of the system creates,
-- each in a step of its own placed right after the step the object needs.

--@ PRCRIAPEDIDO
-- PRCRIAPEDIDO creates one order of the sales screen and returns its key
-- (first column) and its daily number. Both numbers come from generators,
-- which hand out distinct values to terminals that create orders at the
-- same time; the key comes back from the row as stored.
-- The delivered database and a database an earlier updater brought up to
-- date have a procedure of that name already, which the sales screen
-- calls as it is: it is created only where it is missing (an empty base).
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS(SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PRCRIAPEDIDO')) THEN
    EXECUTE STATEMENT '
CREATE PROCEDURE PRCRIAPEDIDO (
  DATAABERTURA TIMESTAMP,
  HORAINICIO VARCHAR(12),
  DATAINICIO DATE,
  STATUS CHAR(1),
  TOTAL NUMERIC(15,2),
  FLTIPO CHAR(1),
  SERVICO CHAR(1),
  IDGRUPOVENDA INTEGER,
  IDCLIENTE INTEGER,
  IDCONVENIO INTEGER,
  IDMESA INTEGER,
  IDVENDEDOR INTEGER,
  CAIXA INTEGER,
  CANCELADO CHAR(1),
  SERVICODIA CHAR(1),
  USUCODIGOVENDA VARCHAR(20),
  SITUACAO CHAR(1),
  BAIXASN CHAR(1))
RETURNS (
  IDCOMANDA INTEGER,
  COMANDADIA INTEGER)
AS
BEGIN
  IDCOMANDA = GEN_ID(GEN_ID_ComandaPr, 1);
  COMANDADIA = GEN_ID(GEN_ID_PedidoDiario, 1);
  INSERT INTO Comanda (idComanda, ComandaDia, DataAbertura, HoraInicio,
                       DataInicio, Status, Total, FlTipo, Servico,
                       idGrupoVenda, idCliente, IDConvenio, idMesa,
                       idVendedor, Caixa, Cancelado, ServicoDia,
                       UsuCodigoVenda, BaixaSN)
  VALUES (:IDCOMANDA, :COMANDADIA, :DATAABERTURA, :HORAINICIO,
          :DATAINICIO, :STATUS, COALESCE(:TOTAL, 0), :FLTIPO, :SERVICO,
          :IDGRUPOVENDA, :IDCLIENTE, :IDCONVENIO, :IDMESA,
          :IDVENDEDOR, :CAIXA, :CANCELADO, :SERVICODIA,
          :USUCODIGOVENDA, :BAIXASN)
  RETURNING idComanda INTO :IDCOMANDA;
  SUSPEND;
END';
END^
SET TERM ; ^

--@ EstoqueAtual
-- Stock on hand takes four decimals. An earlier step gave it
-- DECIMAL(15,3), and a dialect 3 database refuses to raise the scale
-- without raising the precision, so the column is rebuilt in its place.
ALTER TABLE ProdutoEstoque ADD ESTOQUEATUAL_NOVO DECIMAL(15,4);
UPDATE ProdutoEstoque SET ESTOQUEATUAL_NOVO = ESTOQUEATUAL;
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE ordem INTEGER;
BEGIN
  SELECT COUNT(*) FROM RDB$RELATION_FIELDS
   WHERE RDB$RELATION_NAME = 'PRODUTOESTOQUE'
     AND RDB$FIELD_POSITION <= (SELECT RDB$FIELD_POSITION
                                  FROM RDB$RELATION_FIELDS
                                 WHERE RDB$RELATION_NAME = 'PRODUTOESTOQUE'
                                   AND RDB$FIELD_NAME = 'ESTOQUEATUAL')
    INTO :ordem;
  EXECUTE STATEMENT 'ALTER TABLE ProdutoEstoque ALTER ESTOQUEATUAL_NOVO POSITION ' || (ordem + 1);
END^
SET TERM ; ^
ALTER TABLE ProdutoEstoque DROP ESTOQUEATUAL;
ALTER TABLE ProdutoEstoque ALTER ESTOQUEATUAL_NOVO TO ESTOQUEATUAL;

--@ MargemVenda2
-- The second sale margin takes four decimals, as the other margins do. The
-- step that added it made it DECIMAL(15,2), and a dialect 3 database
-- refuses to raise the scale without raising the precision, so the column
-- is rebuilt in its place.
ALTER TABLE ProdutoEstoque ADD MARGEMVENDA2_NOVO DECIMAL(15,4);
UPDATE ProdutoEstoque SET MARGEMVENDA2_NOVO = MARGEMVENDA2;
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE ordem INTEGER;
BEGIN
  SELECT COUNT(*) FROM RDB$RELATION_FIELDS
   WHERE RDB$RELATION_NAME = 'PRODUTOESTOQUE'
     AND RDB$FIELD_POSITION <= (SELECT RDB$FIELD_POSITION
                                  FROM RDB$RELATION_FIELDS
                                 WHERE RDB$RELATION_NAME = 'PRODUTOESTOQUE'
                                   AND RDB$FIELD_NAME = 'MARGEMVENDA2')
    INTO :ordem;
  EXECUTE STATEMENT 'ALTER TABLE ProdutoEstoque ALTER MARGEMVENDA2_NOVO POSITION ' || (ordem + 1);
END^
SET TERM ; ^
ALTER TABLE ProdutoEstoque DROP MARGEMVENDA2;
ALTER TABLE ProdutoEstoque ALTER MARGEMVENDA2_NOVO TO MARGEMVENDA2;

--@ OrdemGatilhos
-- ComandaMovimento now has two key triggers at the same position. The key
-- that must stay is the one from GEN_ID_ComandaMovimentoDia: the daily
-- closing reads that generator back to attach the modifier lines to the
-- line it has just moved. Its trigger is made to fire last and the other
-- one is switched off, so each insert draws one key from one generator.
-- Without that trigger the table keeps the one it has.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS(SELECT 1 FROM RDB$TRIGGERS
              WHERE RDB$TRIGGER_NAME = 'TGEN_GEN_ID_COMANDAMOVIMENTO4')) THEN
  BEGIN
    EXECUTE STATEMENT 'ALTER TRIGGER Tgen_GEN_ID_COMANDAMOVIMENTO4 POSITION 2';
    IF (EXISTS(SELECT 1 FROM RDB$TRIGGERS
                WHERE RDB$TRIGGER_NAME = 'TGEN_ID_COMANDAMOVIMENTO')) THEN
      EXECUTE STATEMENT 'ALTER TRIGGER Tgen_ID_ComandaMovimento INACTIVE';
  END
END^
SET TERM ; ^

--@ ProdutoTrigrama
-- The word search of the product lists compares "contains" (Like '%text%'),
-- which no index of the description serves. ProdutoTrigrama keeps, for each
-- product, every distinct three-character piece of its description with a
-- copy of that description, so that a search walks only the products holding
-- one piece of the text, already in the lists' order (description, product),
-- and stops at the page it shows; the Like stays the final filter, so the
-- rows found are the same.
-- Kept by the products' triggers only: item writes (stock, prices, the
-- checkout refresh) never touch it. A renamed product is indexed again also
-- when only its trailing blanks change.
CREATE TABLE ProdutoTrigrama (
  Trigrama VARCHAR(3) CHARACTER SET WIN1252 NOT NULL,
  Descricao VARCHAR(100) CHARACTER SET WIN1252,
  idProduto INTEGER NOT NULL);
CREATE INDEX idxProdutoTrigrama ON ProdutoTrigrama (Trigrama, Descricao, idProduto);
CREATE INDEX idxProdutoTrigramaProduto ON ProdutoTrigrama (idProduto);
SET TERM ^ ;
CREATE PROCEDURE ProdutoTrigramaIndexa (Produto INTEGER, Texto VARCHAR(100) CHARACTER SET WIN1252)
AS
  DECLARE i INTEGER;
  DECLARE n INTEGER;
  DECLARE t VARCHAR(3) CHARACTER SET WIN1252;
  DECLARE vistos VARCHAR(500) CHARACTER SET WIN1252 = '';
BEGIN
  n = COALESCE(CHAR_LENGTH(Texto), 0);
  i = 1;
  WHILE (i <= n - 2) DO
  BEGIN
    t = SUBSTRING(Texto FROM i FOR 3);
    IF (POSITION('|' || t || '|' IN vistos) = 0) THEN
    BEGIN
      vistos = vistos || '|' || t || '|';
      INSERT INTO ProdutoTrigrama (Trigrama, Descricao, idProduto) VALUES (:t, :Texto, :Produto);
    END
    i = i + 1;
  END
END^
CREATE TRIGGER ProdutoTrigramaAI FOR Produto AFTER INSERT AS
BEGIN
  EXECUTE PROCEDURE ProdutoTrigramaIndexa NEW.idProduto, NEW.Descricao;
END^
CREATE TRIGGER ProdutoTrigramaAU FOR Produto AFTER UPDATE AS
BEGIN
  IF (NEW.Descricao IS DISTINCT FROM OLD.Descricao OR NEW.idProduto <> OLD.idProduto
      OR CHAR_LENGTH(NEW.Descricao) IS DISTINCT FROM CHAR_LENGTH(OLD.Descricao)) THEN
  BEGIN
    DELETE FROM ProdutoTrigrama WHERE idProduto = OLD.idProduto
      PLAN (ProdutoTrigrama INDEX (idxProdutoTrigramaProduto));
    EXECUTE PROCEDURE ProdutoTrigramaIndexa NEW.idProduto, NEW.Descricao;
  END
END^
CREATE TRIGGER ProdutoTrigramaAD FOR Produto AFTER DELETE AS
BEGIN
  DELETE FROM ProdutoTrigrama WHERE idProduto = OLD.idProduto
    PLAN (ProdutoTrigrama INDEX (idxProdutoTrigramaProduto));
END^
EXECUTE BLOCK AS
  DECLARE produto INTEGER;
  DECLARE texto VARCHAR(100) CHARACTER SET WIN1252;
BEGIN
  FOR SELECT idProduto, Descricao FROM Produto INTO :produto, :texto DO
    EXECUTE PROCEDURE ProdutoTrigramaIndexa :produto, :texto;
END^
SET TERM ; ^

--@ IdentidadeCopia
-- Each cash movement and each cash row takes, when it is written, an identity
-- of its own that no later row repeats, also after its table was cleared or
-- its database restored: the sales pull knows by it what it has already
-- brought to the server. Rows written before keep none.
SET TERM ^ ;
CREATE TRIGGER MovimentoCaixaIdCopia FOR MovimentoCaixa ACTIVE BEFORE INSERT POSITION 10 AS
BEGIN
  IF (NEW.IdCopia IS NULL) THEN
    NEW.IdCopia = UUID_TO_CHAR(GEN_UUID());
END^
CREATE TRIGGER CaixaIdCopia FOR Caixa ACTIVE BEFORE INSERT POSITION 10 AS
BEGIN
  IF (NEW.IdCopia IS NULL) THEN
    NEW.IdCopia = UUID_TO_CHAR(GEN_UUID());
END^
SET TERM ; ^

--@ ProdutoTrigramaSemCaixa
-- The product searches find a description whatever its case and accents
-- ("pao" finds "Pão de Queijo"), comparing with the collation WIN_PTBR; the
-- pieces of the descriptions compare the same way, so that the piece of a
-- search walks every product that can match: the table is made again with
-- its pieces in that collation (a column's collation cannot be changed), and
-- the pieces of one description that differ only in case or accents count
-- once.
DROP TRIGGER ProdutoTrigramaAI;
DROP TRIGGER ProdutoTrigramaAU;
DROP TRIGGER ProdutoTrigramaAD;
DROP PROCEDURE ProdutoTrigramaIndexa;
DROP TABLE ProdutoTrigrama;
CREATE TABLE ProdutoTrigrama (
  Trigrama VARCHAR(3) CHARACTER SET WIN1252 NOT NULL COLLATE WIN_PTBR,
  Descricao VARCHAR(100) CHARACTER SET WIN1252,
  idProduto INTEGER NOT NULL);
CREATE INDEX idxProdutoTrigrama ON ProdutoTrigrama (Trigrama, Descricao, idProduto);
CREATE INDEX idxProdutoTrigramaProduto ON ProdutoTrigrama (idProduto);
SET TERM ^ ;
CREATE PROCEDURE ProdutoTrigramaIndexa (Produto INTEGER, Texto VARCHAR(100) CHARACTER SET WIN1252)
AS
  DECLARE i INTEGER;
  DECLARE n INTEGER;
  DECLARE t VARCHAR(3) CHARACTER SET WIN1252 COLLATE WIN_PTBR;
  DECLARE vistos VARCHAR(500) CHARACTER SET WIN1252 COLLATE WIN_PTBR = '';
BEGIN
  n = COALESCE(CHAR_LENGTH(Texto), 0);
  i = 1;
  WHILE (i <= n - 2) DO
  BEGIN
    t = SUBSTRING(Texto FROM i FOR 3);
    IF (POSITION('|' || t || '|' IN vistos) = 0) THEN
    BEGIN
      vistos = vistos || '|' || t || '|';
      INSERT INTO ProdutoTrigrama (Trigrama, Descricao, idProduto) VALUES (:t, :Texto, :Produto);
    END
    i = i + 1;
  END
END^
CREATE TRIGGER ProdutoTrigramaAI FOR Produto AFTER INSERT AS
BEGIN
  EXECUTE PROCEDURE ProdutoTrigramaIndexa NEW.idProduto, NEW.Descricao;
END^
CREATE TRIGGER ProdutoTrigramaAU FOR Produto AFTER UPDATE AS
BEGIN
  IF (NEW.Descricao IS DISTINCT FROM OLD.Descricao OR NEW.idProduto <> OLD.idProduto
      OR CHAR_LENGTH(NEW.Descricao) IS DISTINCT FROM CHAR_LENGTH(OLD.Descricao)) THEN
  BEGIN
    DELETE FROM ProdutoTrigrama WHERE idProduto = OLD.idProduto
      PLAN (ProdutoTrigrama INDEX (idxProdutoTrigramaProduto));
    EXECUTE PROCEDURE ProdutoTrigramaIndexa NEW.idProduto, NEW.Descricao;
  END
END^
CREATE TRIGGER ProdutoTrigramaAD FOR Produto AFTER DELETE AS
BEGIN
  DELETE FROM ProdutoTrigrama WHERE idProduto = OLD.idProduto
    PLAN (ProdutoTrigrama INDEX (idxProdutoTrigramaProduto));
END^
EXECUTE BLOCK AS
  DECLARE produto INTEGER;
  DECLARE texto VARCHAR(100) CHARACTER SET WIN1252;
BEGIN
  FOR SELECT idProduto, Descricao FROM Produto INTO :produto, :texto DO
    EXECUTE PROCEDURE ProdutoTrigramaIndexa :produto, :texto;
END^
SET TERM ; ^

--@ DireitosPerfisCaixa
-- The rights of the profiles SUPERVISOR and GERENTE (by name, as the
-- authorisation dialogs know them) that hold no rights row at all: a row for
-- every menu of the main window, as the rights editor writes them, the menus
-- of the counter and the cash register seen and changeable, the others
-- denied (which also hides their tool bar and quick-start buttons). A profile
-- whose rights were set keeps them. SUPERVISOR, the cashier: Cadastros >
-- Cliente (a delivery's new customer), the Caixa menu but its movement types
-- (cash in, withdrawal, daily closing) and the sales entries of Vendas.
-- GERENTE besides: the movement types, Consulta (sales movement, cancelled
-- items), the cash and sales reports, and of Administração the printed
-- receipts and the release of a comanda past its limit.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE perfil INTEGER;
  DECLARE nome VARCHAR(30);
  DECLARE menus VARCHAR(600) = '0100,0101,0123,0106,0103,0104,0105,0107,0108,0109,0110,0112,0114,0115,0116,0117,0118,0119,0120,0121,0126,0200,0201,0210,0205,0300,0301,0302,0303,0305,0350,0351,0500,0501,0502,0503,0504,0505,0510,0515,0600,0601,0602,0603,0604,0610,0700,0702,0706,0701,0703,0707,0704,0708,0705,0712,0714,0715,0716,0720,0724,0800,0801,0807,0802,0803,0804,0810,0811,0808,0809,0827,0828,0829,0825,0826,0830,0835,0841,0836,0840,0845,0846,0847,0848,1000,1001,1002,1003,1004,1005,1006,1007,1009,1010,1011,1013,1015,1020,1022';
  DECLARE dados VARCHAR(300);
  DECLARE id CHAR(4);
  DECLARE sn CHAR(1);
  DECLARE i INTEGER;
BEGIN
  FOR SELECT P.CodPerfil, Upper(Trim(P.UsuPerfil)) FROM CadPerfilUsu P
      WHERE Upper(Trim(P.UsuPerfil)) IN ('SUPERVISOR', 'GERENTE')
        AND NOT EXISTS (SELECT 1 FROM CadAcessMenu A WHERE A.CodPerfil = P.CodPerfil)
      INTO :perfil, :nome DO
  BEGIN
    dados = '0100,0101,0300,0301,0302,0303,0700,0702,0706,0701,0703,0708,0715,0716,0720,0724';
    IF (nome = 'GERENTE') THEN
      dados = dados || ',0305,0200,0201,0205,0800,0827,0828,0829,0830,0835,0841,0836,1000,1011,1020';
    i = 1;
    WHILE (i < Char_Length(menus)) DO
    BEGIN
      id = Substring(menus From i For 4);
      sn = IIF(Position(',' || id || ',' IN ',' || dados || ',') > 0, 'S', 'N');
      INSERT INTO CadAcessMenu (AceId, UsuCodigo, AceSN, CodPerfil, AceAltera)
        VALUES (:id, 'QEL', :sn, :perfil, :sn);
      i = i + 5;
    END
  END
END^
SET TERM ; ^

--@ DireitosAdministrador
-- The administrator's profile (3, ADMINISTRADOR) sees every menu of the main
-- window: the earlier updater's list of its rights left out the reports, most
-- of Administração and a good part of the others. Each menu the profile holds
-- no row for gets one, seen and changeable; a menu the shop denied it (its row
-- says 'N', as the rights editor writes every menu of a profile it saves)
-- stays denied, and the rows of ids no menu carries stay as they are.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE menus VARCHAR(600) = '0100,0101,0123,0106,0103,0104,0105,0107,0108,0109,0110,0112,0114,0115,0116,0117,0118,0119,0120,0121,0126,0200,0201,0210,0205,0300,0301,0302,0303,0305,0350,0351,0500,0501,0502,0503,0504,0505,0510,0515,0600,0601,0602,0603,0604,0610,0700,0702,0706,0701,0703,0707,0704,0708,0705,0712,0714,0715,0716,0720,0724,0800,0801,0807,0802,0803,0804,0810,0811,0808,0809,0827,0828,0829,0825,0826,0830,0835,0841,0836,0840,0845,0846,0847,0848,1000,1001,1002,1003,1004,1005,1006,1007,1009,1010,1011,1013,1015,1020,1022';
  DECLARE id CHAR(4);
  DECLARE i INTEGER = 1;
BEGIN
  IF (EXISTS (SELECT 1 FROM CadPerfilUsu WHERE CodPerfil = 3)) THEN
    WHILE (i < Char_Length(menus)) DO
    BEGIN
      id = Substring(menus From i For 4);
      IF (NOT EXISTS (SELECT 1 FROM CadAcessMenu A WHERE A.CodPerfil = 3 AND A.AceId = :id)) THEN
        INSERT INTO CadAcessMenu (AceId, UsuCodigo, AceSN, CodPerfil, AceAltera)
          VALUES (:id, 'QEL', 'S', 3, 'S');
      i = i + 5;
    END
END^
SET TERM ; ^

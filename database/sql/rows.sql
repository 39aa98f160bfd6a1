-- Rows delivered with the database, written once every schema step has run.
-- The rows that the schema steps insert themselves are not repeated here.

-- Numbered feature switches, all off. The parameter screen lists the
-- switches that are not hidden (Ocultar 'N') under their system type.
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (1, 'N', 'Trabalhar com mesas e delivery (restaurante/pizzaria)', 'Vendas / Parâmetros', 'Restaurante', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (3, 'N', 'Venda de produtos meio a meio (pizza)', 'Vendas / Cadastro de Produtos', 'Restaurante', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (4, 'N', 'Pesquisa do cliente pelo telefone na venda', 'Vendas', 'Delivery', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (5, 'N', 'Meio a meio cobrado pelo sabor de maior valor', 'Vendas', 'Restaurante', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (6, 'N', 'Digitar o valor dos itens de preparo (Meio, Com, Sem)', 'Vendas', 'Restaurante', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (7, 'N', 'Cobrar os adicionais (Com) e imprimir a quantidade', 'Vendas / Cozinha', 'Restaurante', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (8, 'N', 'Cobrar os itens retirados (Sem) e imprimir a quantidade', 'Vendas / Cozinha', 'Restaurante', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (9, 'N', 'Cobrar a taxa de serviço do garçom (% Serviço)', 'Vendas', 'Restaurante', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (10, 'N', 'Mostrar o botão Mesa na tela de vendas', 'Vendas', 'Restaurante', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (11, 'N', 'Quantidade fracionada com três casas decimais', 'Vendas', 'Geral', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (12, 'N', 'Condição de pagamento e produtos de prestação de serviço', 'Consultas / Cadastro de Produtos', 'Serviço', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (13, 'N', 'Excluir os produtos Pizza Meio (999) e Embalagem (1000)', 'Parâmetros', 'Restaurante', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (14, 'N', 'Serviço prestado nos itens da venda (conserto)', 'Vendas / Cadastro de Produtos', 'Serviço', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (15, 'N', 'Ordem de serviço (entrada de serviço)', 'Vendas / Consulta de Vendas', 'Serviço', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (16, 'N', 'Consulta de vendas somente das vendas não pagas', 'Consulta de Vendas', 'Geral', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (19, 'N', 'Controle de débito na venda (Total Pago e Total Débito)', 'Vendas', 'Geral', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (20, 'N', 'Opção de não imprimir no recebimento da venda', 'Vendas', 'Geral', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (22, 'N', 'Digitar o valor de venda depois da quantidade', 'Vendas', 'Geral', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (23, 'N', 'Preço digitado na venda altera o preço do produto', 'Vendas', 'Geral', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (25, 'N', 'Atualizar a consulta de vendas a cada 10 segundos', 'Consulta de Vendas', 'Geral', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (29, 'N', 'Recibo completo (folha de 92 colunas com parcelas e assinatura)', 'Vendas / Recibo', 'Serviço', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (30, 'N', 'Imprimir os materiais no recibo completo', 'Vendas / Recibo', 'Serviço', 'N');
INSERT INTO Parametros (idCodigo, Ativo, Descricao, Formulario, Campo, Ocultar)
  VALUES (31, 'N', 'Controle do entregador (Moto Boy) na venda', 'Vendas', 'Delivery', 'N');

-- One system type, the installation's, holding every switch.
INSERT INTO ParaProd (CodProd, Produto, Ativo) VALUES (1, 'GERAL', 'S');

INSERT INTO ParaGrupo (idCodigo, CodProd) SELECT idCodigo, 1 FROM Parametros;

-- Password policy: minimum lengths of login and password, wrong passwords
-- before blocking, validity of a password and days of inactivity (days).
INSERT INTO UsParametros (ParMinDigLogin, ParMinDigSenha, ParMaxTenta, ParDiasSenha, ParDiasInativos)
  VALUES (3, 3, 5, 999, 999);

-- The built-in administrator's password row.
INSERT INTO FndGeral (GerPWadm) VALUES (NULL);

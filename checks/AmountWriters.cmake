# The writers of amounts that the source rules take (SourceRules.cmake reads
# this file): "<source>:<table>", the table in lower case ("*": any table).
#
# The declared writers: a source and the table whose amounts its statements
# write from values a check outside the statement gave, with the reason.
set(amount_writers
  # The order object: the fee, the discount, the service and the payments
  # pass its domains (Comanda::dominio*) before the statement is built; the
  # totals are the sums of the stored lines and settlements.
  main/comanda/Comanda.cpp:comanda
  # The stock moves by a quantity that its line's domain took: the note's
  # line, the note posted, the line sold.
  main/stock/FrmMovimentaEstoque.cpp:produtoestoque
  main/stock/FrmMovimentaEstoqueEntra_Baixa.cpp:produtoestoque
  main/terminal/MovimentoEstoque.cpp:produtoestoque
  # The updater's tool creates stored procedures: their statements take the
  # values the procedures are called with, any table ("*").
  updater/FrmAtualiza_Ferramentas.cpp:*)
# The writers that do not yet check every amount they write: each leaves
# this list when its statements go through the domains. A statement of
# another source or table is refused.
set(amount_writers_unchecked
  common/Tarvo.cpp:cliente
  common/Tarvo.cpp:vendacancelada
  main/admin/FrmParametros.cpp:produtoestoque
  main/cash/FrmCadMovCaixa.cpp:caixa
  main/cash/FrmCadMovCaixa.cpp:caixapagdet
  main/cash/ImpressoraFiscal_Caixa.cpp:tipopagamentodia
  main/cash/ImpressoraFiscal_Caixa.cpp:caixa
  main/cash/ImpressoraFiscal_Caixa.cpp:caixapagdet
  main/cash/ImpressoraFiscal_Caixa.cpp:movimentocaixa
  main/cash/frmcaixaFechamento.cpp:caixafechamento
  main/cash/frmcaixaFechamento.cpp:cliente
  main/checkout/BancoCheckout.cpp:insumo
  main/checkout/ImpressoraFiscal_Vendas.cpp:produtoestoque
  main/checkout/ImpressoraFiscal_Vendas.cpp:caixapagdet
  main/checkout/ImpressoraFiscal_Vendas.cpp:baixareceberpagdet
  main/comanda/FrmLiberaValorcomanda.cpp:comanda
  main/fiscal/BemaFiscal.cpp:ecfreducaoz
  main/shell/vENDAS.cpp:produtofornecedor
  main/terminal/FrmVendaTerminal_Baixa.cpp:baixareceber
  main/terminal/FrmVendaTerminal_Baixa.cpp:caixa
  main/terminal/FrmVendaTerminal_Exclusao.cpp:baixareceber
)

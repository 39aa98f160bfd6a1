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
  # Copies of stored rows write their source's values as stored, into
  # columns of the same types and domains: the cancelled-sale log (the
  # order's lines), the customer's fee at the closing (the order's), the
  # checkouts' sub-products (the server's).
  common/Tarvo.cpp:vendacancelada
  main/cash/frmcaixaFechamento.cpp:cliente
  main/checkout/BancoCheckout.cpp:insumo
  # The updater's tool creates stored procedures: their statements take the
  # values the procedures are called with, any table ("*").
  updater/FrmAtualiza_Ferramentas.cpp:*)
# The writers that do not yet check every amount they write: each leaves
# this list when its statements go through the domains. A statement of
# another source or table is refused.
set(amount_writers_unchecked)

# The source rules refuse each kind of violation, and only those: run on the
# fixture tree beside this file.
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND ${CMAKE_COMMAND} -D ROOT=${CMAKE_CURRENT_LIST_DIR}/fixture -P ${CMAKE_CURRENT_LIST_DIR}/SourceRules.cmake
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
message("${out}")

set(expected
  "platform/forms/Widget.h:3: includes common/LmFMT.h: platform/ may not use common/"
  "platform/forms/tests/tst_Widget.cpp:2: includes database/testing/FreshDatabase.h: platform/ may not use database/"
  "common/Helper.cpp:3: includes database/StepRunner.h: common/ may not use database/"
  "common/Helper.cpp:4: includes main/shell/Conexao.h: common/ may not use main/"
  "main/registries/FrmCadBanco.cpp:3: includes config/MDL.h: main/ may not use config/"
  "main/registries/FrmCadBanco.cpp:8: calls the Qt member setEnabled()"
  "main/registries/FrmCadBanco.cpp:10: calls the Qt member setFocus()"
  "updater/Atualiza.cpp:2: includes ../common/LmFMT.h: include from the source root"
  "main/lookup/Consultas.cpp:3: includes main/registries/FrmCadBanco.h: main/lookup/ may not use main/registries/"
  "main/cash/FrmCadMovCaixa.cpp:3: includes main/comanda/FrmNumeroComanda.h: main/cash/ may not use main/comanda/"
  "main/finance/FrmContasPagRec.cpp:3: includes main/stock/FrmMovimentaEstoqueEntra.h: main/finance/ may not use main/stock/"
  "main/lookup/CMakeLists.txt: links qel_registries: main/lookup/ may not link main/registries/"
  "main/terminal/FrmVendaTerminal_Exemplo.cpp:7: writes the order's row: the order object (main/comanda/Comanda.h) does"
  "main/terminal/FrmVendaTerminal_Exemplo.cpp:12: writes the order's row: the order object (main/comanda/Comanda.h) does"
  "main/terminal/FrmVendaTerminal_Exemplo.cpp:15: calls PRCRIAPEDIDO, which writes the order's row: the order object (main/comanda/Comanda.h) does"
  "main/comanda/TransferenciaComanda_Exemplo.cpp:6: writes the order's row: the order object (main/comanda/Comanda.h) does"
  "main/comanda/frmMesa.cpp:7: writes the order's row: the order object (main/comanda/Comanda.h) does"
  "main/comanda/FrmTransfereComanda.cpp:8: looks for the open order of a table or a card by a Status condition of its own"
  "main/terminal/Consulta_Exemplo.cpp:6: looks for the open order of a table or a card by a Status condition of its own"
  "main/cash/Fechamento_Exemplo.cpp:9: looks for the open order of a table or a card by a Status condition of its own"
  "common/Pedidos_Exemplo.cpp:6: asks which orders are open by a Status condition of its own"
  "21 source rule violation")

set(failed FALSE)
if(rc EQUAL 0)
  message("the checker accepted the fixture tree")
  set(failed TRUE)
endif()
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message("not reported: ${line}")
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "the source rules did not refuse the fixture's violations as expected")
endif()

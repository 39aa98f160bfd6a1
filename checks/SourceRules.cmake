# Checks the source tree for mistakes that compile:
#  - layering: platform/ includes nothing of the system; common/ nothing of
#    database/ or the programs; database/ nothing of the programs; no program
#    folder includes another's. Tests outside platform/ may also use the
#    database fixtures (database/testing). Inside main/, a folder includes
#    only folders on a lower level, and its library links only theirs.
#  - form code calling a control's Qt members (isVisible(), setEnabled() ...),
#    which differ from the runtime's Visible(), Enabled() ...; a line that
#    must call one says why after "// Qt member:".
#  - a statement that writes an order's row (Update, Insert Into or Delete
#    From Comanda, or a call of a procedure that inserts or writes it, such
#    as PRCRIAPEDIDO) in the sources that act on an order: the sales screen
#    (main/terminal/FrmVendaTerminal*) and its line write (GravacaoLinha*),
#    the join and the transfer (main/comanda/TransferenciaComanda*,
#    FrmTransfereComanda*) and the tables map (frmMesa*, FrmcadMesa*): the
#    order object (main/comanda/Comanda.h) writes it. A statement is read
#    whole, from one ";" to the next, comments left out: its string literals
#    are joined (adjacent, or joined by "+" or QStringLiteral alone), any
#    other code between two of them standing for an unknown value, so that a
#    statement split over lines is read as one.
#  - in the same statements, read the same way, of every source of the sales
#    screen's and the comandas' folders (main/terminal, main/comanda): one
#    that names a table or a card (idMesa, ComandaFicha) and compares an
#    order's Status, outside the order object (main/comanda/Comanda.cpp): the
#    open order of a table or a card has one condition, the order object's
#    (Comanda::sqlAberta), and every look for it uses that one.
# Usage: cmake -D ROOT=<source tree> -P SourceRules.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "ROOT not given")
endif()

set(allowed_platform platform)
set(allowed_common platform common)
set(allowed_database platform common database)
set(allowed_main platform common database main)
set(allowed_config platform common database config)
set(allowed_updater platform common database updater)
set(known platform common database main config updater)
# The levels of main/, lowest first; main.cpp itself stands above them all.
# The subsystems between the registries and the sales terminal use each other
# one way only, in sub-levels: the fiscal printers and the line printer under
# the receipts, those under the cash register, comandas, checkouts, reports and
# administration, those under the accounts, and the accounts under stock
# (whose entry note hands its payable over). A folder may include any folder
# on a lower line, none on its own line or above.
set(main_levels
  "lookup"
  "access"
  "registries customers products"
  "fiscal"
  "receipts"
  "cash comanda checkout reports admin"
  "finance"
  "stock"
  "terminal"
  "shell")
set(level 0)
foreach(names IN LISTS main_levels)
  math(EXPR level "${level} + 1")
  string(REPLACE " " ";" names "${names}")
  foreach(name IN LISTS names)
    set(level_of_${name} ${level})
  endforeach()
endforeach()
# Folders whose code is form code: the Qt members of controls are refused there.
set(form_code common main config updater)
set(qt_members "isVisible|isEnabled|setEnabled|setVisible|setFocus")

set(violations "")

# Masks, in the variable named, the characters that CMake lists treat specially.
function(mask_for_lists name)
  set(text "${${name}}")
  string(REPLACE ";" "<sc>" text "${text}")
  string(REPLACE "[" "<lb>" text "${text}")
  string(REPLACE "]" "<rb>" text "${text}")
  string(REPLACE "\\" "<bs>" text "${text}")
  set(${name} "${text}" PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS known)
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH rel "${ROOT}" "${file}")
    set(is_test FALSE)
    if(rel MATCHES "/(tests|testing)/")
      set(is_test TRUE)
    endif()

    # One list entry per line: characters that CMake lists treat specially
    # are masked first.
    file(READ "${file}" content)
    mask_for_lists(content)
    string(REPLACE "\n" ";" lines "${content}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(path "${CMAKE_MATCH_1}")
        if(path MATCHES "^\\.\\./")
          list(APPEND violations "${rel}:${number}: includes ${path}: include from the source root")
          continue()
        endif()
        if(NOT path MATCHES "/")
          continue()
        endif()
        string(REGEX REPLACE "/.*$" "" top "${path}")
        if(folder STREQUAL "main" AND top STREQUAL "main" AND NOT is_test AND rel MATCHES "^main/([^/]+)/"
           AND path MATCHES "^main/([^/]+)/")
          string(REGEX REPLACE "^main/([^/]+)/.*$" "\\1" from "${rel}")
          string(REGEX REPLACE "^main/([^/]+)/.*$" "\\1" to "${path}")
          if(NOT from STREQUAL to)
            if(NOT DEFINED level_of_${from} OR NOT DEFINED level_of_${to})
              list(APPEND violations "${rel}:${number}: includes ${path}: main/${from}/ or main/${to}/ has no level")
            elseif(NOT level_of_${to} LESS level_of_${from})
              list(APPEND violations "${rel}:${number}: includes ${path}: main/${from}/ may not use main/${to}/, which is not below it")
            endif()
          endif()
          continue()
        endif()
        if(NOT top IN_LIST known OR top IN_LIST allowed_${folder})
          continue()
        endif()
        if(is_test AND NOT folder STREQUAL "platform" AND path MATCHES "^database/testing/")
          continue()
        endif()
        list(APPEND violations "${rel}:${number}: includes ${path}: ${folder}/ may not use ${top}/")
            elseif(folder IN_LIST form_code AND NOT is_test AND line MATCHES "(->|\\.)(${qt_members})[ \t]*\\(")
        set(member "${CMAKE_MATCH_2}")
        if(line MATCHES "// Qt member:")
          continue()
        endif()
        list(APPEND violations
          "${rel}:${number}: calls the Qt member ${member}() of a control: use Visible(), Enabled(), setControlVisible(), setControlEnabled(), SetFocus()")
      endif()
    endforeach()
  endforeach()
endforeach()

# The statements of the sources that act on an order, read whole.
set(order_sources
  "^main/terminal/(FrmVendaTerminal|GravacaoLinha)[^/]*\\.(cpp|h)$"
  "^main/comanda/(TransferenciaComanda|FrmTransfereComanda|frmMesa|FrmcadMesa)[^/]*\\.(cpp|h)$")
# What writes the order's row, in a statement's joined literals (lower case,
# blanks as one): a statement on the Comanda table, or a procedure that
# inserts or writes its row.
set(order_write "(^|[^a-z0-9_])(update|update[ ]+or[ ]+insert[ ]+into|insert[ ]+into|delete[ ]+from|merge[ ]+into)[ ]+comanda([^a-z0-9_]|$)")
set(order_procedure "(^|[^a-z0-9_])(prcriapedido|prcatualizatotalcomanda)([^a-z0-9_]|$)")
# A look for the order of a table or a card by a status condition of its own.
set(place_name "(^|[^a-z0-9_])(idmesa|comandaficha)([^a-z0-9_]|$)")
set(status_test "(^|[^a-z0-9_])(coalesce ?\\( ?([a-z0-9_]+\\.)?status|([a-z0-9_]+\\.)?status ?(=|<>|!=|not in|in) ?\\(? ?')")
# A look for the open orders by a status condition of its own: a statement
# on the Comanda table that compares an order's Status with 'P'.
set(order_table "(^|[^a-z0-9_])(from|join|update)[ ]+comanda([^a-z0-9_]|$)")
set(open_status_test "(^|[^a-z0-9_])([a-z0-9_]+\\.)?status ?(=|in) ?\\(? ?'p'")
# The order object, and the one condition of an open order that it and
# every other layer use.
set(order_object "main/comanda/Comanda.cpp")
set(open_condition "common/ComandaAberta.cpp")
string(ASCII 1 statement_end)
set(order_tokens "\"[^\"]*\"|//[^\n]*|/\\*([^*]|\\*+[^*/])*\\*+/|${statement_end}|[^\"/${statement_end}]+|/")

# Reads the file's statements whole: stmt_texts (the joined literals, lower
# case, blanks as one, " ? " for a value not known here), stmt_codes (the
# code between and around them) and stmt_lines (where each begins).
function(read_statements file)
  file(READ "${file}" content)
  # Preprocessor lines are no statement: an include's name would start the first one.
  string(REGEX REPLACE "(^|\n)[ \t]*#[^\n]*" "\\1" content "${content}")
  # Escapes first, so that a literal ends at its closing quote; then the
  # characters that CMake lists treat specially, ";" ending a statement.
  string(REPLACE "\\\\" "<bb>" content "${content}")
  string(REPLACE "\\\"" "<q>" content "${content}")
  string(REPLACE "'\"'" "'<q>'" content "${content}")
  mask_for_lists(content)
  string(REPLACE "<sc>" "${statement_end}" content "${content}")
  string(REGEX MATCHALL "${order_tokens}" tokens "${content}")
  set(texts "")
  set(codes "")
  set(lines "")
  set(number 1)
  set(text "")
  set(code "")
  set(at 0)
  foreach(token IN LISTS tokens)
    if(token STREQUAL statement_end)
      if(NOT text STREQUAL "")
        string(TOLOWER "${text}" lower)
        string(REGEX REPLACE "[ \t\r\n]+" " " lower "${lower}")
        string(REGEX REPLACE "[ \t\r\n]+" " " code "${code}")
        list(APPEND texts "${lower}")
        list(APPEND codes "${code} ")
        list(APPEND lines ${at})
      endif()
      set(text "")
      set(code "")
      continue()
    endif()
    if(token MATCHES "^\"")
      if(text STREQUAL "")
        set(at ${number})
      endif()
      string(REGEX REPLACE "^\"(.*)\"$" "\\1" literal "${token}")
      string(APPEND text "${literal}")
    elseif(NOT token MATCHES "^/[/*]")
      string(APPEND code "${token}")
      if(NOT text STREQUAL "")
        # Code between two literals: nothing but "+", parentheses and a
        # literal's wrapper joins them; anything else is a value not known here.
        string(REGEX REPLACE "QStringLiteral|QLatin1String|QString" "" rest "${token}")
        string(REGEX REPLACE "[ \t\r\n+()]" "" rest "${rest}")
        if(NOT rest STREQUAL "")
          string(APPEND text " ? ")
        endif()
      endif()
    endif()
    if(token MATCHES "\n")
      string(REGEX MATCHALL "\n" breaks "${token}")
      list(LENGTH breaks count)
      math(EXPR number "${number} + ${count}")
    endif()
  endforeach()
  set(stmt_texts "${texts}" PARENT_SCOPE)
  set(stmt_codes "${codes}" PARENT_SCOPE)
  set(stmt_lines "${lines}" PARENT_SCOPE)
endfunction()

# Appends to violations each statement of the file that writes the order's
# row (writes: the file is one of the sources that act on an order), and each
# that looks for the open order of a table or a card by its own condition.
function(check_order_statements file rel writes)
  read_statements("${file}")
  set(found "")
  list(LENGTH stmt_texts n)
  if(n EQUAL 0)
    return()
  endif()
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    list(GET stmt_texts ${i} lower)
    list(GET stmt_lines ${i} at)
    if(rel STREQUAL order_object OR rel STREQUAL open_condition)
    elseif(lower MATCHES "${place_name}" AND lower MATCHES "${status_test}")
      list(APPEND found "${rel}:${at}: looks for the open order of a table or a card by a Status condition of its own: the order object's one condition (Comanda::sqlAberta, main/comanda/Comanda.h) does")
    elseif(lower MATCHES "${order_table}" AND lower MATCHES "${open_status_test}")
      list(APPEND found "${rel}:${at}: asks which orders are open by a Status condition of its own: the one condition of an open order (ComandaAberta::condicao, common/ComandaAberta.h) does")
    endif()
    if(NOT writes)
    elseif(lower MATCHES "${order_procedure}")
      string(TOUPPER "${CMAKE_MATCH_2}" procedure)
      list(APPEND found "${rel}:${at}: calls ${procedure}, which writes the order's row: the order object (main/comanda/Comanda.h) does")
    elseif(lower MATCHES "${order_write}")
      list(APPEND found "${rel}:${at}: writes the order's row: the order object (main/comanda/Comanda.h) does")
    endif()
  endforeach()
  set(violations ${violations} ${found} PARENT_SCOPE)
endfunction()

# Every folder is read for the open order's condition (the tests aside);
# the sources that act on an order for its writes too.
foreach(folder IN LISTS known)
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH rel "${ROOT}" "${file}")
    if(rel MATCHES "/(tests|testing)/")
      continue()
    endif()
    file(READ "${file}" content)
    string(TOLOWER "${content}" content)
    if(NOT content MATCHES "status" AND NOT content MATCHES "comanda|prcriapedido|prcatualizatotalcomanda")
      continue()
    endif()
    set(writes FALSE)
    foreach(pattern IN LISTS order_sources)
      if(rel MATCHES "${pattern}")
        set(writes TRUE)
        break()
      endif()
    endforeach()
    check_order_statements("${file}" "${rel}" ${writes})
  endforeach()
endforeach()

# The libraries of main/ link downward only: each folder's qel_library lists
# among its DEPS no library of a folder on its own level or above.
file(GLOB main_lists "${ROOT}/main/*/CMakeLists.txt")
foreach(list_file IN LISTS main_lists)
  file(RELATIVE_PATH rel "${ROOT}" "${list_file}")
  string(REGEX REPLACE "^main/([^/]+)/.*$" "\\1" from "${rel}")
  file(READ "${list_file}" content)
  string(REGEX MATCHALL "qel_library\\(qel_[a-z]+[^)]*\\)" calls "${content}")
  foreach(call IN LISTS calls)
    if(NOT call MATCHES "DEPS([^)]*)")
      continue()
    endif()
    string(REGEX MATCHALL "qel_[a-z]+" deps "${CMAKE_MATCH_1}")
    foreach(dep IN LISTS deps)
      string(REGEX REPLACE "^qel_" "" to "${dep}")
      if(NOT DEFINED level_of_${to} OR to STREQUAL from)
        continue()
      endif()
      if(NOT DEFINED level_of_${from} OR NOT level_of_${to} LESS level_of_${from})
        list(APPEND violations "${rel}: links ${dep}: main/${from}/ may not link main/${to}/, which is not below it")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(LENGTH violations count)
  foreach(v IN LISTS violations)
    message("${v}")
  endforeach()
  message(FATAL_ERROR "${count} source rule violation(s)")
endif()
message("source rules kept")

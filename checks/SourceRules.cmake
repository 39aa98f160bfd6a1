# Checks the source tree for two mistakes that compile:
#  - layering: platform/ includes nothing of the system; common/ nothing of
#    database/ or the programs; database/ nothing of the programs; no program
#    folder includes another's. Tests outside platform/ may also use the
#    database fixtures (database/testing).
#  - form code calling a control's Qt members (isVisible(), setEnabled() ...),
#    which differ from the runtime's Visible(), Enabled() ...; a line that
#    must call one says why after "// Qt member:".
# Usage: cmake -D ROOT=<source tree> [-D PENDING=<list>] -P SourceRules.cmake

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
set(main_levels
  "lookup"
  "access"
  "registries customers products"
  "stock cash finance comanda receipts fiscal checkout reports admin"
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
set(pending "")
if(PENDING)
  file(STRINGS "${PENDING}" pending_lines)
  foreach(line IN LISTS pending_lines)
    if(line MATCHES "^([^ #][^ ]*) -> ([^ ]+)$")
      list(APPEND pending "${CMAKE_MATCH_1} -> ${CMAKE_MATCH_2}")
    endif()
  endforeach()
endif()
set(pending_seen "")
# Folders whose code is form code: the Qt members of controls are refused there.
set(form_code common main config updater)
set(qt_members "isVisible|isEnabled|setEnabled|setVisible|setFocus")

set(violations "")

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
    string(REPLACE ";" "<sc>" content "${content}")
    string(REPLACE "[" "<lb>" content "${content}")
    string(REPLACE "]" "<rb>" content "${content}")
    string(REPLACE "\\" "<bs>" content "${content}")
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
              if("${rel} -> ${path}" IN_LIST pending)
                list(APPEND pending_seen "${rel} -> ${path}")
              else()
                list(APPEND violations "${rel}:${number}: includes ${path}: main/${from}/ may not use main/${to}/, which is not below it")
              endif()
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

foreach(entry IN LISTS pending)
  if(NOT entry IN_LIST pending_seen)
    list(APPEND violations "${entry}: listed as pending but no longer included: take it off the list")
  endif()
endforeach()

if(violations)
  list(LENGTH violations count)
  foreach(v IN LISTS violations)
    message("${v}")
  endforeach()
  message(FATAL_ERROR "${count} source rule violation(s)")
endif()
message("source rules kept")

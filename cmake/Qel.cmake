# Build helpers shared by every folder: one static library per folder, its
# tests beside it, each target compiled in batches of its sources.

add_compile_options(-Wall -Wextra)

# Each target compiles its sources in batches, one translation unit per batch:
# the Qt headers are read once per batch instead of once per file. The batch
# files name their sources from the source root, so that they are the same
# bytes in every checkout and a compiler cache shared by two checkouts serves
# both (CMake's own unity files name them by absolute path; a precompiled
# header, too, differs from one checkout to another, so there is none).
option(QEL_BATCH_BUILD "Compile each target's sources in batches" ON)
set(QEL_BATCH_SIZE 12)
if(QEL_BATCH_BUILD)
  # A test fixture in an unnamed namespace is no fault once its file is one
  # of a batch: gcc then takes the file for a header and warns at each test.
  add_compile_options(-Wno-subobject-linkage)
endif()

# The many programs (three, the workers, the test programs) link with mold or
# lld where the machine has one: the system linker takes several times longer.
find_program(QEL_MOLD mold)
find_program(QEL_LLD ld.lld)
if(QEL_MOLD)
  add_link_options(-fuse-ld=mold)
elseif(QEL_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Every target sees the same Qt modules and includes from the source root.
add_library(qel_qt INTERFACE)
target_link_libraries(qel_qt INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::SerialPort)
target_include_directories(qel_qt INTERFACE ${CMAKE_SOURCE_DIR})

# Writes the batch being gathered in qel_batches (only when its text changed,
# so that a new configure rebuilds nothing) and starts the next.
macro(qel_write_batch)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${name}_batches/batch_${number}.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "// Generated: sources of ${name} compiled as one unit.\n${batch}" @ONLY)
  list(APPEND result ${file})
  math(EXPR number "${number} + 1")
  set(batch "")
  set(in_batch 0)
endmacro()

# qel_batches(<out> <name> ALONE <files> SOURCES <files>): the sources to
# compile for target <name>: batch files of up to QEL_BATCH_SIZE sources each,
# and the ALONE sources (and any outside the source tree) by themselves.
function(qel_batches out name)
  cmake_parse_arguments(A "" "" "ALONE;SOURCES" ${ARGN})
  list(LENGTH A_SOURCES count)
  if(NOT QEL_BATCH_BUILD OR count LESS 2)
    set(${out} ${A_SOURCES} PARENT_SCOPE)
    return()
  endif()
  set(alone "")
  foreach(file IN LISTS A_ALONE)
    get_filename_component(file ${file} ABSOLUTE)
    list(APPEND alone ${file})
  endforeach()
  set(result "")
  set(batch "")
  set(number 0)
  set(in_batch 0)
  foreach(source IN LISTS A_SOURCES)
    get_filename_component(path ${source} ABSOLUTE)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
    if(path IN_LIST alone OR relative MATCHES "^\\.\\./" OR NOT path MATCHES "\\.cpp$")
      list(APPEND result ${path})
      continue()
    endif()
    string(APPEND batch "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL QEL_BATCH_SIZE)
      qel_write_batch()
    endif()
  endforeach()
  if(in_batch GREATER 0)
    qel_write_batch()
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# qel_optimised(<target>): that target's own sources at -O2.
function(qel_optimised name)
  target_compile_options(${name} PRIVATE -O2)
endfunction()

# qel_library(<name> SOURCES ... DEPS ... [ALONE ...] [MOC headers...])
# ALONE: sources that clash with others of the folder, compiled by themselves.
# MOC: the headers that declare Qt objects, run through moc.
function(qel_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;ALONE;MOC" ${ARGN})
  qel_batches(sources ${name} SOURCES ${A_SOURCES} ALONE ${A_ALONE})
  add_library(${name} STATIC ${sources} ${A_MOC})
  target_link_libraries(${name} PUBLIC qel_qt ${A_DEPS})
  if(A_MOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# qel_program(<name> SOURCES ... DEPS ...)
function(qel_program name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  qel_batches(sources ${name} SOURCES ${A_SOURCES})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE qel_qt ${A_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

# The long test programs and roughly their seconds on a quiet machine, all
# shards together. ctest starts the entries of highest COST first (each
# shard's share of these), so that no long one is left running alone at the
# end; from its second run on it orders them by the times it measured
# (Testing/Temporary/CTestCostData.txt), and this table serves a fresh clone.
set(QEL_TEST_SECONDS
  tst_terminal 1060 tst_PasseioDigitado 730 tst_checkout 180 tst_updater 175
  tst_main_real_display 120 tst_config 30 tst_PasseioCaixas 105 tst_shell 100
  tst_cash_fechamento 85 tst_admin 80 tst_stock 70 tst_terminals 65 tst_reference 60
  tst_products 55 tst_data 40 tst_finance 40 tst_access 40 tst_reports 37)

# qel_test_cost(<out> <name> <shards>): the COST of each of the program's
# entries, its share of the program's seconds; a short program's 0.
function(qel_test_cost out name shards)
  set(cost 0)
  list(FIND QEL_TEST_SECONDS ${name} at)
  if(at GREATER -1)
    math(EXPR at "${at} + 1")
    list(GET QEL_TEST_SECONDS ${at} seconds)
    math(EXPR cost "${seconds} / ${shards}")
  endif()
  set(${out} ${cost} PARENT_SCOPE)
endfunction()

# qel_tests(<name> SOURCES ... DEPS ... [DATABASE] [SHARDS n])
# DATABASE: the tests need the template database built first.
# The program runs as few processes as it can: one ctest entry, or n entries
# (<name>.0 ...) each running every n-th test (GoogleTest's sharding), so that
# a long program does not keep one core busy after the others are done. Each
# test still gets its own database copy from its fixture.
function(qel_tests name)
  cmake_parse_arguments(A "DATABASE" "SHARDS" "SOURCES;DEPS" ${ARGN})
  qel_batches(sources ${name} SOURCES ${A_SOURCES})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE qel_qt ${A_DEPS} qel_testmain GTest::gtest GTest::gmock)
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  math(EXPR last "${A_SHARDS} - 1")
  qel_test_cost(cost ${name} ${A_SHARDS})
  foreach(shard RANGE ${last})
    set(entry ${name})
    if(A_SHARDS GREATER 1)
      set(entry ${name}.${shard})
    endif()
    add_test(NAME ${entry} COMMAND ${name} --gtest_brief=1)
    # The test main sets the rest of the environment (engine root, template).
    set(environment QT_QPA_PLATFORM=offscreen GTEST_TOTAL_SHARDS=${A_SHARDS} GTEST_SHARD_INDEX=${shard})
    set_tests_properties(${entry} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 2400 COST ${cost})
    if(A_DATABASE)
      set_tests_properties(${entry} PROPERTIES FIXTURES_REQUIRED qel_template)
    endif()
  endforeach()
endfunction()

# The Firebird root of the project: the engine's own files, linked from the
# system's installation, with a firebird.conf that runs the embedded engine in
# SuperClassic mode, so that several processes can open one database file.
function(qel_prepare_firebird)
  set(fbsys /usr/lib/x86_64-linux-gnu/firebird/3.0)
  set(root ${CMAKE_BINARY_DIR}/firebird)
  file(MAKE_DIRECTORY ${root}/intl ${CMAKE_BINARY_DIR}/testdata/lock)
  # The character-set module refuses to load through a linked folder: copy it.
  foreach(item intl/libfbintl.so intl/fbintl.conf firebird.msg plugins.conf)
    if(EXISTS ${fbsys}/${item})
      file(REAL_PATH ${fbsys}/${item} real)
      configure_file(${real} ${root}/${item} COPYONLY)
    endif()
  endforeach()
  foreach(item plugins UDF lib)
    if(EXISTS ${fbsys}/${item} AND NOT EXISTS ${root}/${item})
      file(CREATE_LINK ${fbsys}/${item} ${root}/${item} SYMBOLIC)
    endif()
  endforeach()
  configure_file(${CMAKE_SOURCE_DIR}/database/firebird.conf ${root}/firebird.conf COPYONLY)
  set(QEL_FIREBIRD_ROOT ${root} PARENT_SCOPE)
  set(QEL_FIREBIRD_ROOT ${root} CACHE INTERNAL "")
  set(QEL_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;FIREBIRD=${root};FIREBIRD_LOCK=${CMAKE_BINARY_DIR}/testdata/lock;QEL_TEMPLATE_DB=${CMAKE_BINARY_DIR}/template/VENDAS.FDB;QEL_TEST_DIR=${CMAKE_BINARY_DIR}/testdata"
    CACHE INTERNAL "")
endfunction()

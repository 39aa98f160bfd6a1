# Build helpers shared by every folder: one static library per folder, its
# tests beside it, one precompiled header reused by all of them.

add_compile_options(-Wall -Wextra)

# Every target sees the same Qt modules, so one precompiled header fits all.
add_library(qel_qt INTERFACE)
target_link_libraries(qel_qt INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::SerialPort)
target_include_directories(qel_qt INTERFACE ${CMAKE_SOURCE_DIR})

add_library(qel_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(qel_pch PUBLIC qel_qt)
target_precompile_headers(qel_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)

# The runtime the programs spend their time in (values, data access, grids,
# reports) is compiled optimised in every build, with a precompiled header of
# its own (a header precompiled without optimisation does not fit).
add_library(qel_pch_opt STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(qel_pch_opt PUBLIC qel_qt)
target_compile_options(qel_pch_opt PRIVATE -O2)
target_precompile_headers(qel_pch_opt PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)

# qel_optimised(<target>): that target's own sources at -O2.
function(qel_optimised name)
  target_compile_options(${name} PRIVATE -O2)
  set_property(TARGET ${name} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM qel_pch_opt)
endfunction()

# qel_library(<name> SOURCES ... DEPS ...)
function(qel_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC qel_qt ${A_DEPS})
  target_precompile_headers(${name} REUSE_FROM qel_pch)
endfunction()

# qel_program(<name> SOURCES ... DEPS ...)
function(qel_program name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE qel_qt ${A_DEPS})
  target_precompile_headers(${name} REUSE_FROM qel_pch)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

# qel_tests(<name> SOURCES ... DEPS ... [DATABASE])
# DATABASE: the tests need the template database built first.
function(qel_tests name)
  cmake_parse_arguments(A "DATABASE" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE qel_qt ${A_DEPS} qel_testmain GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM qel_pch)
  # The test main sets the environment the tests need (engine root, template).
  set(props ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  if(A_DATABASE)
    list(APPEND props FIXTURES_REQUIRED qel_template)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
    PROPERTIES ${props})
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

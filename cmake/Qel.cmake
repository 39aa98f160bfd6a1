# Build helpers shared by every folder: one static library per folder, its
# tests beside it, one precompiled header reused by all of them.

add_compile_options(-Wall -Wextra)

# Each target compiles its sources in batches, one translation unit per batch:
# the Qt headers are read once per batch instead of once per file.
option(QEL_UNITY_BUILD "Compile each target's sources in batches" ON)
if(QEL_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 12)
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

# qel_tests(<name> SOURCES ... DEPS ... [DATABASE] [SHARDS n])
# DATABASE: the tests need the template database built first.
# The program runs as few processes as it can: one ctest entry, or n entries
# (<name>.0 ...) each running every n-th test (GoogleTest's sharding), so that
# a long program does not keep one core busy after the others are done. Each
# test still gets its own database copy from its fixture.
function(qel_tests name)
  cmake_parse_arguments(A "DATABASE" "SHARDS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE qel_qt ${A_DEPS} qel_testmain GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM qel_pch)
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  math(EXPR last "${A_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(entry ${name})
    if(A_SHARDS GREATER 1)
      set(entry ${name}.${shard})
    endif()
    add_test(NAME ${entry} COMMAND ${name} --gtest_brief=1)
    # The test main sets the rest of the environment (engine root, template).
    set(environment QT_QPA_PLATFORM=offscreen GTEST_TOTAL_SHARDS=${A_SHARDS} GTEST_SHARD_INDEX=${shard})
    # The long programs (those run in shards) start first.
    set_tests_properties(${entry} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 2400 COST ${A_SHARDS})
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

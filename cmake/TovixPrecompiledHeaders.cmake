# Precompiled headers that every library and test target shares: the standard
# library, the JSON library and, for the tests, GoogleTest are parsed once per
# build instead of once per unity batch.
#
# Clang loads a precompiled header only into a translation unit compiled with
# the same language options. Qt asks for -fPIC and some libraries' flags for
# -pthread, so the whole tree is compiled with both, and two shared headers
# (the libraries' and the tests') suffice.
#
# ccache caches the users of a precompiled header when told to (sloppiness)
# and, instead of the header's binary, which names the build folder and so
# differs between clones, hashes a checksum of its preprocessed text: objects
# stay shared between worktrees under one CCACHE_BASEDIR.

set(TOVIX_PCH_LIBRARY_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <filesystem> <fstream> <functional> <map>
  <memory> <mutex> <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility> <variant>
  <vector> <nlohmann/json.hpp>)
set(TOVIX_PCH_TEST_HEADERS ${TOVIX_PCH_LIBRARY_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)

if(TOVIX_PRECOMPILED_HEADERS)
  add_compile_options(-fPIC -pthread)
  # A plain -include of the header, whose .pch the compiler finds beside it,
  # is a path ccache makes relative to CCACHE_BASEDIR.
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include <PCH_HEADER>)
endif()

# tovix_pch_donor(<target> HEADERS headers... DEPS libs...)
#
# An object library that only builds the precompiled header of <headers>,
# with the include folders of <libs>, and its checksum for ccache.
function(tovix_pch_donor target)
  cmake_parse_arguments(D "" "" "HEADERS;DEPS" ${ARGN})
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "")
  add_library(${target} OBJECT "${source}")
  target_link_libraries(${target} PRIVATE ${D_DEPS})
  target_precompile_headers(${target} PRIVATE ${D_HEADERS})
  # Without the time stamps of its inputs, a rebuilt header is the same file.
  target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
  # The header itself is always compiled afresh: a cached one would name
  # another clone's build folder.
  set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "")

  set(pch_header "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx")
  set(checksum "${pch_header}.pch.sum")
  add_custom_command(OUTPUT "${checksum}"
    COMMAND ${CMAKE_COMMAND} -D "COMPILER=${CMAKE_CXX_COMPILER}" -D "STANDARD=${CMAKE_CXX_STANDARD}"
            -D "INCLUDES=$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>" -D "HEADER=${pch_header}"
            -D "OUTPUT=${checksum}" -P "${PROJECT_SOURCE_DIR}/cmake/TovixPchChecksum.cmake"
    DEPENDS "${pch_header}" "${PROJECT_SOURCE_DIR}/cmake/TovixPchChecksum.cmake"
    DEPFILE "${checksum}.d"
    VERBATIM)
  # A target's own generated sources come before any of its or its users'
  # objects, so the checksum exists before ccache looks for it.
  target_sources(${target} PRIVATE "${checksum}")
endfunction()

# tovix_reuse_pch(<target> LIBRARY|TEST)
#
# Compiles <target> with the libraries' or the tests' shared header.
function(tovix_reuse_pch target kind)
  if(NOT TOVIX_PRECOMPILED_HEADERS)
    return()
  endif()
  if(kind STREQUAL "TEST")
    target_precompile_headers(${target} REUSE_FROM tovix_pch_tests)
  else()
    target_precompile_headers(${target} REUSE_FROM tovix_pch_library)
  endif()
endfunction()

if(TOVIX_PRECOMPILED_HEADERS)
  tovix_pch_donor(tovix_pch_library HEADERS ${TOVIX_PCH_LIBRARY_HEADERS} DEPS nlohmann_json::nlohmann_json)
  if(TOVIX_BUILD_TESTS)
    tovix_pch_donor(tovix_pch_tests HEADERS ${TOVIX_PCH_TEST_HEADERS} DEPS nlohmann_json::nlohmann_json GTest::gmock)
  endif()
endif()

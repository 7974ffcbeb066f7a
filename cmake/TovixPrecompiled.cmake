# Shared precompiled headers (clang only): one for libraries, one with
# GoogleTest for test code. scripts/pch-compile builds them so that their
# bytes do not depend on the checkout's folder.
#
# A target whose code is position independent (Qt's) cannot use them, as the
# code model is part of a precompiled header.
option(TOVIX_PCH "Compile the common headers once (clang)" ON)

set(TOVIX_PCH_ENABLED OFF)
if(TOVIX_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(TOVIX_PCH_ENABLED ON)
endif()

# _tovix_pch_target(<name> <define|""> <libs...>)
function(_tovix_pch_target name define)
  add_library(${name} OBJECT "${PROJECT_SOURCE_DIR}/cmake/pch/tovix_pch.h")
  set_source_files_properties("${PROJECT_SOURCE_DIR}/cmake/pch/tovix_pch.h" TARGET_DIRECTORY ${name}
    PROPERTIES LANGUAGE CXX COMPILE_OPTIONS "-xc++-header;-Xclang;-fno-pch-timestamp;-pthread")
  set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "${PROJECT_SOURCE_DIR}/scripts/pch-compile")
  if(define)
    target_compile_definitions(${name} PRIVATE ${define})
  endif()
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

if(TOVIX_PCH_ENABLED)
  _tovix_pch_target(tovix_pch_library "" nlohmann_json::nlohmann_json)
  if(TOVIX_BUILD_TESTS)
    _tovix_pch_target(tovix_pch_tests TOVIX_PCH_TESTS nlohmann_json::nlohmann_json GTest::gmock)
  endif()
endif()

# tovix_use_pch(<target> library|tests <sources...>)
function(tovix_use_pch target kind)
  if(NOT TOVIX_PCH_ENABLED)
    return()
  endif()
  set(pch_target tovix_pch_${kind})
  # Where CMake puts the object of the header's object library.
  set(pch "${PROJECT_BINARY_DIR}/CMakeFiles/${pch_target}.dir/cmake/pch/tovix_pch.h.o")
  add_dependencies(${target} ${pch_target})
  # The header is compiled with -pthread, which must match; not every target
  # gets it from its libraries.
  target_compile_options(${target} PRIVATE -pthread)
  target_compile_options(${target} PRIVATE "SHELL:-Xclang -include-pch -Xclang ${pch}")
  # The compiler's dependency list names the header, not the compiled file.
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${pch}")
endfunction()

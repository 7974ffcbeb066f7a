# tovix_test_program(<target>)
#
# Registers a GoogleTest program with CTest as one test that runs all its
# cases in one process: starting a sanitized process costs far more than most
# cases do. Run the program itself with --gtest_filter to pick cases.
function(tovix_test_program target)
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES TIMEOUT 600
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()

# tovix_module(<folder> [DEPS libs...] [TEST_DEPS libs...])
#
# Builds the static library tovix_<folder> from the folder's *.cpp files (an
# interface library when it has headers only); from a testing/ sub-folder, the
# library tovix_<folder>_testing of test helpers that other folders' tests may
# use; and from a tests/ sub-folder, the test program tovix_<folder>_tests,
# registered with CTest by tovix_test_program.
function(tovix_module folder)
  cmake_parse_arguments(M "" "" "DEPS;TEST_DEPS" ${ARGN})
  set(lib tovix_${folder})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${lib} STATIC ${sources})
    tovix_reuse_pch(${lib} LIBRARY)
    target_include_directories(${lib} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${lib} PUBLIC ${M_DEPS})
  else()
    # A folder of headers only.
    add_library(${lib} INTERFACE)
    target_include_directories(${lib} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${lib} INTERFACE ${M_DEPS})
  endif()

  set(helpers "")
  if(TOVIX_BUILD_TESTS AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/testing")
    file(GLOB helper_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/testing/*.cpp")
    if(helper_sources)
      add_library(${lib}_testing STATIC ${helper_sources})
      tovix_reuse_pch(${lib}_testing TEST)
      target_link_libraries(${lib}_testing PUBLIC ${lib} GTest::gmock)
    else()
      add_library(${lib}_testing INTERFACE)
      target_link_libraries(${lib}_testing INTERFACE ${lib} GTest::gmock)
    endif()
    set(helpers ${lib}_testing)
  endif()

  if(TOVIX_BUILD_TESTS AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/tests")
    file(GLOB test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
    if(test_sources)
      add_executable(${lib}_tests ${test_sources})
      tovix_reuse_pch(${lib}_tests TEST)
      target_link_libraries(${lib}_tests PRIVATE ${lib} ${helpers} ${M_TEST_DEPS} GTest::gmock_main)
      tovix_test_program(${lib}_tests)
    endif()
  endif()
endfunction()

# tovix_snapshot_tests(<target> DEPS libs...)
#
# A test program from the folder's *.cpp files that draws views with the brand
# fonts (TOVIX_FONTS_DIR) into PNG files under TOVIX_SNAPSHOT_DIR in the build
# folder, so a change can be looked at.
function(tovix_snapshot_tests target)
  cmake_parse_arguments(S "" "" "DEPS" ${ARGN})
  if(NOT TOVIX_BUILD_TESTS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  tovix_reuse_pch(${target} TEST)
  target_link_libraries(${target} PRIVATE ${S_DEPS} tovix_ui_qt_testing GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    TOVIX_SNAPSHOT_DIR="${CMAKE_CURRENT_BINARY_DIR}/snapshots" TOVIX_FONTS_DIR="${TOVIX_FONTS_DIR}")
  tovix_test_program(${target})
endfunction()

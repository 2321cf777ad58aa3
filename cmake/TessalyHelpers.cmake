# Shared helpers for every folder of the project.

# Warnings as errors for our own code only (third-party headers are included as SYSTEM).
function(tessaly_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter)
  # GCC 12 reports false maybe-uninitialized warnings inside <regex> and <optional> once
  # sanitizers change inlining.
  if(TESSALY_SANITIZE OR TESSALY_TSAN)
    target_compile_options(${target} PRIVATE -Wno-error=maybe-uninitialized)
  endif()
  # In a batch every source but the generated one counts as a header to GCC, which then warns
  # about a file's classes using that file's anonymous namespace.
  if(TESSALY_UNITY)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# Test code is built for a quick compile (about half the time of -O2): it checks, it does not
# need to be fast. The code under test keeps the tree's optimisation.
function(tessaly_test_code target)
  target_compile_options(${target} PRIVATE -Og)
endfunction()

# The sanitizers' options for every instrumented program the build or a test runs (children
# inherit them): the suppressions name the uninstrumented libraries, never our code.
set(TESSALY_SANITIZER_ENV "")
if(TESSALY_SANITIZE OR TESSALY_TSAN)
  set(_supp ${PROJECT_SOURCE_DIR}/tests/sanitizers)
  set(TESSALY_SANITIZER_ENV
    "ASAN_OPTIONS=check_initialization_order=1"
    "LSAN_OPTIONS=suppressions=${_supp}/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "TSAN_OPTIONS=suppressions=${_supp}/tsan.supp:print_suppressions=0:halt_on_error=1:second_deadlock_stack=1")
endif()

# In the AddressSanitizer build a program keeps every library it loads until it exits, so the
# leak check can tell unloaded plugins' allocations from real leaks (tests/sanitizers).
function(tessaly_sanitized_program target)
  if(TESSALY_SANITIZE)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/sanitizers/keeploaded.cpp)
  endif()
endfunction()

# tessaly_library(name [QT_FREE] SOURCES ... LIBS ...)
function(tessaly_library name)
  cmake_parse_arguments(ARG "QT_FREE" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE TS_SOURCE_ROOT="${PROJECT_SOURCE_DIR}/src/")
  tessaly_warnings(${name})
  if(ARG_QT_FREE)
    set_target_properties(${name} PROPERTIES TESSALY_QT_FREE ON)
  endif()
endfunction()

# tessaly_test(name LABELS l1 [l2] SOURCES ... LIBS ... [ENV k=v ...] [TIMEOUT s])
# One CTest entry per test binary; every test sees the staged installation folder.
function(tessaly_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LABELS;SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  tessaly_warnings(${name})
  tessaly_test_code(${name})
  tessaly_sanitized_program(${name})
  add_dependencies(${name} tessaly_stage_skins)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # Instrumented programs run a few times slower.
  if(TESSALY_SANITIZE OR TESSALY_TSAN)
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 4")
  endif()
  # COST orders a first run (before ctest has timings of its own): the long suites, which
  # have the long time-outs, start first instead of running alone at the end.
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT} COST ${ARG_TIMEOUT}
    ENVIRONMENT "TESSALY_HOME=${TESSALY_HOME_DIR};TESSALY_SOURCE_DIR=${PROJECT_SOURCE_DIR};${TESSALY_SANITIZER_ENV};${ARG_ENV}")
endfunction()

# Refuses to generate when a Qt-free library reaches a Qt target, directly or transitively.
function(_tessaly_collect_links target out)
  set(seen ${${out}})
  if(NOT TARGET ${target} OR ${target} IN_LIST seen)
    return()
  endif()
  list(APPEND seen ${target})
  get_target_property(libs ${target} LINK_LIBRARIES)
  get_target_property(ilibs ${target} INTERFACE_LINK_LIBRARIES)
  foreach(lib ${libs} ${ilibs})
    if(lib MATCHES "^Qt[0-9]*::" OR lib MATCHES "(^|/)libQt[0-9]")
      message(FATAL_ERROR "Qt-free target links Qt: ${lib} (via ${target})")
    endif()
    if(TARGET ${lib})
      _tessaly_collect_links(${lib} seen)
    endif()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(tessaly_check_qt_free)
  foreach(t ${ARGN})
    if(TARGET ${t})
      set(visited "")
      _tessaly_collect_links(${t} visited)
    endif()
  endforeach()
endfunction()

# A file that names its own log module (#define TS_LOG_MODULE before the log header) would hand
# that name to the files after it in a batch: such files are compiled on their own.
function(tessaly_unity_exclusions dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(sources ${t} SOURCES)
    get_target_property(source_dir ${t} SOURCE_DIR)
    foreach(src ${sources})
      if(NOT src MATCHES "\\.(cpp|cc|cxx)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
      if(EXISTS ${path})
        file(STRINGS ${path} defines REGEX "^#define TS_LOG_MODULE ")
        if(defines)
          set_source_files_properties(${path} TARGET_DIRECTORY ${t}
                                      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endif()
    endforeach()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    tessaly_unity_exclusions(${sub})
  endforeach()
endfunction()

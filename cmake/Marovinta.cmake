# Shared build settings: every target of the project goes through these functions.

# lld links the many test programs several times faster than the default linker, the larger part of a
# build on few cores; the default linker stays where lld is missing.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" MRT_LINKER_LLD)

# Precompiled headers: the Qt headers most files include, compiled once for each kind of target (libraries
# with and without windows, and their tests) and reused by every target of that kind. GCC only: clang
# refuses a precompiled header whose macros differ from the file's, as the Qt modules' ones do.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT MRT_FUZZ)
  option(MRT_PCH "Precompiled Qt headers shared by the targets of a kind" ON)
else()
  set(MRT_PCH OFF)
endif()

# mrt_pch_sorte(<kind> <header> <link>...): the target whose precompiled header the targets of a kind reuse.
function(mrt_pch_sorte sorte entete)
  if(NOT MRT_PCH)
    return()
  endif()
  add_library(mrt_pch_${sorte} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/vide.cpp)
  target_link_libraries(mrt_pch_${sorte} PRIVATE ${ARGN})
  target_precompile_headers(mrt_pch_${sorte} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${entete})
  mrt_target_settings(mrt_pch_${sorte})
endfunction()

# mrt_pch_reprendre(<target> <link>...): `target` reuses the precompiled header of its kind, told by what it
# links (a window library or Qt Widgets) and by whether it is a test.
function(mrt_pch_reprendre target)
  if(NOT MRT_PCH)
    return()
  endif()
  set(sorte logique)
  foreach(lib IN LISTS ARGN)
    if(lib MATCHES "_gui$" OR lib MATCHES "^Qt6::(Widgets|WebEngineWidgets|PrintSupport)$")
      set(sorte fenetres)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(sorte essais_${sorte})
  endif()
  target_precompile_headers(${target} REUSE_FROM mrt_pch_${sorte})
endfunction()

function(mrt_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # Compressed debug sections: the test build's tree takes a good part less of the disk.
  target_compile_options(${target} PRIVATE -gz)
  target_link_options(${target} PRIVATE -gz)
  if(MRT_LINKER_LLD)
    target_link_options(${target} PRIVATE -fuse-ld=lld)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER
                                               MRT_VERSION="${PROJECT_VERSION}")
  if(MRT_FUZZ)
    # Coverage for libFuzzer everywhere; undefined behaviour stops the run like a crash.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                             -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  elseif(MRT_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# mrt_add_library(<name> [GLOB <dir>...] [SOURCES ...] [LINK ...])
# One static library per area. Sources are found by glob so that new files need no edit here.
function(mrt_add_library name)
  cmake_parse_arguments(ARG "" "" "GLOB;SOURCES;LINK" ${ARGN})
  set(sources ${ARG_SOURCES})
  foreach(dir IN LISTS ARG_GLOB)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  mrt_target_settings(${name})
  mrt_pch_reprendre(${name} ${ARG_LINK})
endfunction()

# mrt_add_test(<name> [GLOB <dir>...] [SOURCES ...] [LINK ...] [LABELS ...] [ALONE <filter>] [APART <filter>]
#              [GARDE])
# One GoogleTest executable; each test case becomes a CTest test run offscreen. A program that links a
# window library (*_gui) or Qt Widgets starts a QApplication ready for the web engine; any other, a
# QGuiApplication without widgets or web engine.
# GARDE, and the label "webview": the window main with the watchdog (tests/support/ChienDeGarde.h),
# which stops a start, a test case or an end that runs past its bound with the stacks of every thread.
# ALONE: a GoogleTest filter of the tests that run with no other test beside them (they share
# something of the machine, such as the X clipboard of the web-view display).
# APART: a GoogleTest filter of the tests left out of the discovery here: the caller registers them itself,
# with an environment of their own.
function(mrt_add_test name)
  cmake_parse_arguments(ARG "GARDE" "ALONE;APART" "GLOB;SOURCES;LINK;LABELS" ${ARGN})
  set(sources ${ARG_SOURCES})
  foreach(dir IN LISTS ARG_GLOB)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  add_executable(${name} ${sources})
  set(main mrt_testmain)
  foreach(lib IN LISTS ARG_LINK)
    if(lib MATCHES "_gui$" OR lib STREQUAL "Qt6::Widgets")
      set(main mrt_testmain_gui)
    endif()
  endforeach()
  if(ARG_GARDE OR "webview" IN_LIST ARG_LABELS)
    set(main mrt_testmain_garde)
  endif()
  target_link_libraries(${name} PRIVATE ${main} mrt_testsupport ${ARG_LINK})
  target_compile_definitions(${name} PRIVATE MRT_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  mrt_target_settings(${name})
  mrt_pch_reprendre(${name} ${ARG_LINK} ${main})
  set(exclus ${ARG_ALONE} ${ARG_APART})
  list(JOIN exclus ":" exclus)
  set(filtre "")
  if(exclus)
    set(filtre TEST_FILTER "-${exclus}")
  endif()
  if(ARG_ALONE)
    # The tests apart are left out of those alone too.
    set(seuls "${ARG_ALONE}")
    if(ARG_APART)
      set(seuls "${seuls}-${ARG_APART}")
    endif()
    gtest_discover_tests(${name} TEST_FILTER "${seuls}"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${ARG_LABELS}" RUN_SERIAL TRUE
      DISCOVERY_TIMEOUT 60)
  endif()
  gtest_discover_tests(${name} ${filtre}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${ARG_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

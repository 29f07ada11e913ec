include(${CMAKE_CURRENT_LIST_DIR}/subdirs.cmake)

set(QZOR_TEST_RUNNER ${CMAKE_CURRENT_LIST_DIR}/run-test.sh)
set(QZOR_SHARED_DATA_DIR ${PROJECT_SOURCE_DIR}/../shared/data CACHE PATH "Real data made elsewhere, read by some tests")

# qzor_autogen_follows_sources(<target> <source>...)
#
# With Ninja, AUTOMOC reruns only when a file it already knows changes, so a Q_OBJECT header
# that a folder glob adds to an existing build tree is never moc'ed (link errors on its
# signals). When the target's source list changes, its autogen stamp is removed so that the
# next build scans everything again.
function(qzor_autogen_follows_sources target)
  set(listing ${ARGN})
  list(SORT listing)
  set(listing_file ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}_sources.txt)
  set(previous "")
  if(EXISTS ${listing_file})
    file(READ ${listing_file} previous)
  endif()
  if(NOT previous STREQUAL "${listing}")
    file(WRITE ${listing_file} "${listing}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# qzor_add_library(<name> EXPORT_MACRO <MACRO> [INCLUDE_ROOT <dir>] [DIRS <dir>...]
#                  [SOURCES <file>...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
#
# One shared library, hidden visibility, an export header <name>/<name>_export.h.
# Sources are every .cpp/.h/.qrc/.ui below DIRS (default: the current folder), subfolders
# included, so adding a file needs no edit here. Platform libraries are included as <name>/<header>.h (INCLUDE_ROOT
# defaults to the parent folder); the qzorext library roots its includes at its own folder.
function(qzor_add_library name)
  cmake_parse_arguments(A "" "EXPORT_MACRO;INCLUDE_ROOT" "DIRS;SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT A_DIRS)
    set(A_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(self_rooted FALSE)
  if(A_INCLUDE_ROOT)
    set(self_rooted TRUE)
  else()
    get_filename_component(A_INCLUDE_ROOT ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  endif()
  set(sources ${A_SOURCES})
  set(headers)
  foreach(dir IN LISTS A_DIRS)
    if(NOT IS_ABSOLUTE ${dir})
      set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c ${dir}/*.qrc ${dir}/*.ui)
    file(GLOB_RECURSE found_h CONFIGURE_DEPENDS ${dir}/*.h)
    list(APPEND sources ${found} ${found_h})
    # Private headers (`_p.h`, or anything under a private/ folder) stay out of the installation:
    # hosts cannot include what they must not use.
    set(public_h ${found_h})
    list(FILTER public_h EXCLUDE REGEX "(_p\\.h$|/private/)")
    foreach(h IN LISTS public_h)
      file(RELATIVE_PATH rel ${A_INCLUDE_ROOT} ${h})
      get_filename_component(rel_dir ${rel} DIRECTORY)
      if(self_rooted)
        set(dest ${CMAKE_INSTALL_INCLUDEDIR}/${name}/${rel_dir})
      else()
        set(dest ${CMAKE_INSTALL_INCLUDEDIR}/${rel_dir})
      endif()
      install(FILES ${h} DESTINATION ${dest})
      # As a host includes it; the standalone-header check compiles each one alone.
      set_property(GLOBAL APPEND PROPERTY QZOR_PUBLIC_HEADERS ${rel})
    endforeach()
  endforeach()
  add_library(${name} SHARED ${sources})
  qzor_autogen_follows_sources(${name} ${sources})
  add_library(qzorext::${name} ALIAS ${name})
  set(export_file ${PROJECT_BINARY_DIR}/include/${name}/${name}_export.h)
  generate_export_header(${name} BASE_NAME ${name} EXPORT_MACRO_NAME ${A_EXPORT_MACRO} EXPORT_FILE_NAME ${export_file})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${A_INCLUDE_ROOT}>
    $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  if(self_rooted)
    target_include_directories(${name} PUBLIC
      $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include/${name}>
      $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/${name}>)
  endif()
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION}
    EXPORT_NAME ${name} LINKER_LANGUAGE CXX)
  # The library links every platform stand-in; they register themselves here.
  file(RELATIVE_PATH from_top ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(from_top MATCHES "^platform/")
    set_property(GLOBAL APPEND PROPERTY QZOR_PLATFORM_LIBS ${name})
  endif()
  install(TARGETS ${name} EXPORT qzorextTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${export_file} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${name})
endfunction()

# qzor_add_test(<name> [SOURCES <file>...] [LIBS ...] [TIMEOUT <s>] [XVFB] [LABELS ...])
#
# One Qt Test program. It runs on the offscreen platform with a private HOME and XDG folders
# (made fresh and removed by run-test.sh), so no settings leak between tests or onto the machine.
# XVFB runs it under a 1920x1080 virtual X server instead, for real window placement.
function(qzor_add_test name)
  cmake_parse_arguments(A "XVFB" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT A_SOURCES)
    set(A_SOURCES ${name}.cpp)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test qzortestsupport ${A_LIBS})
  target_compile_definitions(${name} PRIVATE
    QZOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QZOR_SHARED_DATA_DIR="${QZOR_SHARED_DATA_DIR}"
    QZOR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(platform offscreen)
  if(A_XVFB)
    set(platform xcb)
  endif()
  add_test(NAME ${name} COMMAND ${QZOR_TEST_RUNNER} ${platform} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT})
  if(A_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}")
  endif()
endfunction()

# qzor_add_benchmark(<name> [SOURCES ...] [LIBS ...]): a Google Benchmark program in bench/.
# Benchmarks are built with everything (so they keep compiling) but never run as tests;
# scripts/bench builds the "benchmarks" target and runs every program listed in
# bench/benchmarks.txt of the build folder (written by bench/CMakeLists.txt).
function(qzor_add_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT A_SOURCES)
    set(A_SOURCES ${name}.cpp)
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${A_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  if(NOT TARGET benchmarks)
    add_custom_target(benchmarks)
  endif()
  add_dependencies(benchmarks ${name})
  set_property(GLOBAL APPEND PROPERTY QZOR_BENCHMARK_PROGRAMS "$<TARGET_FILE:${name}>")
endfunction()

# qzor_add_fuzzer(<name> [FULL_UNWIND] [SOURCES ...] [LIBS ...] [CORPUS <dir>] [OPTIONS ...])
#
# A libFuzzer harness defines LLVMFuzzerTestOneInput; fuzz/sanitizeroptions.cpp, linked into
# each, sets the sanitizer options every harness relies on. With the tests, CTest replays its
# seed corpus through a plain driver built with the normal compiler. With QZOR_BUILD_FUZZERS (the
# fuzz preset, clang) the coverage-guided fuzzer <name>_fuzzer is built as well, a part of the
# target qzor_fuzzers; scripts/fuzz runs it with the corpus folder and the libFuzzer OPTIONS
# (such as -max_len=N) recorded beside it. FULL_UNWIND records every allocation's whole stack, so
# that the leak suppressions of fuzz/sanitizeroptions.cpp can name a function inside Qt (slower).
function(qzor_add_fuzzer name)
  cmake_parse_arguments(A "FULL_UNWIND" "CORPUS" "SOURCES;LIBS;OPTIONS" ${ARGN})
  if(NOT A_SOURCES)
    set(A_SOURCES ${name}.cpp)
  endif()
  if(NOT A_CORPUS)
    set(A_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus)
  endif()
  list(APPEND A_SOURCES ${PROJECT_SOURCE_DIR}/fuzz/sanitizeroptions.cpp)
  if(QZOR_BUILD_TESTS)
    add_executable(${name}_replay ${A_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_link_libraries(${name}_replay PRIVATE ${A_LIBS})
    target_include_directories(${name}_replay PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
    if(A_FULL_UNWIND)
      target_compile_definitions(${name}_replay PRIVATE QZOR_FUZZ_FULL_UNWIND)
    endif()
    add_test(NAME fuzz_${name}_replay COMMAND ${QZOR_TEST_RUNNER} offscreen $<TARGET_FILE:${name}_replay> ${A_CORPUS})
    set_tests_properties(fuzz_${name}_replay PROPERTIES TIMEOUT 300 LABELS fuzz)
  endif()
  if(QZOR_BUILD_FUZZERS)
    add_executable(${name}_fuzzer ${A_SOURCES})
    target_compile_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer,address)
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer,address)
    target_link_libraries(${name}_fuzzer PRIVATE ${A_LIBS})
    target_include_directories(${name}_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
    if(A_FULL_UNWIND)
      target_compile_definitions(${name}_fuzzer PRIVATE QZOR_FUZZ_FULL_UNWIND)
    endif()
    list(JOIN A_OPTIONS " " options)
    file(APPEND ${PROJECT_BINARY_DIR}/fuzz/harnesses.txt "${name} ${A_CORPUS} ${options}\n")
    add_dependencies(qzor_fuzzers ${name}_fuzzer)
  endif()
endfunction()

# Helpers shared by every library and program of the suite.

# Sources of a folder tree: every .cpp except tests and program entry points.
function(kiv_sources out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER all EXCLUDE REGEX "_test\\.cpp$")
  list(FILTER all EXCLUDE REGEX "/main\\.cpp$")
  list(FILTER all EXCLUDE REGEX "_fuzz\\.cpp$")
  list(FILTER all EXCLUDE REGEX "_bench\\.cpp$")
  # The graphical back end is its own library (platform/gui/CMakeLists.txt).
  list(FILTER all EXCLUDE REGEX "/platform/gui/")
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Real SCORE music files and their listings, kept with the tests.
set(KIV_FIXTURES_DIR ${CMAKE_SOURCE_DIR}/tests/fixtures/score)

function(kiv_test_sources out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT KIV_GUI)
    list(FILTER all EXCLUDE REGEX "/platform/gui/")
  endif()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# A test executable from the *_test.cpp files of a folder tree.
function(kiv_tests name dir)
  kiv_test_sources(tests ${dir})
  if(tests)
    add_executable(${name} ${tests})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main kiv_testkit)
    target_compile_definitions(${name} PRIVATE
      KIV_DIST_DIR="${KIV_DIST_DIR}"
      KIV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      KIV_FIXTURES_DIR="${KIV_FIXTURES_DIR}")
    # DISPLAY empty: programs that a test starts without a session script stay
    # headless even where the tests run on a desktop.
    # kiv_tests_properties: further test properties the caller sets (RUN_SERIAL for
    # tests whose timing a loaded machine would upset).
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 ENVIRONMENT "DISPLAY="
      ${kiv_tests_properties})
    set_property(GLOBAL APPEND PROPERTY KIV_TEST_TARGETS ${name})
  endif()
endfunction()

# The program folder holds programs without their debugging data: it goes to
# build/debug/<file>.debug, which the program names (gdb: symbol-file build/debug/<file>.debug).
# The sanitizer build keeps it in place, for the line numbers of its reports.
set(KIV_DEBUG_DIR ${CMAKE_BINARY_DIR}/debug)
function(kiv_split_debug target file)
  if(KIV_SANITIZE OR NOT CMAKE_OBJCOPY)
    return()
  endif()
  set(debug ${KIV_DEBUG_DIR}/${file}.debug)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KIV_DEBUG_DIR}
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${debug}
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=${debug}
            $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()

# A program that may show real windows: it exports its symbols, so that the
# graphical module it loads uses the program's own form model; building it builds
# the module.
function(kiv_windowed target)
  if(KIV_GUI)
    set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
    add_dependencies(${target} kiv_gui_module)
  endif()
endfunction()

# How a program of a build with KIV_STATIC_RUNTIME links its runtime: one whose
# target sets KIV_DYNAMIC_LIBC needs what the C library loads at run time
# (dlopen, the name service, iconv's converters, locales by name), so the C++
# runtime is linked in and the C library stays shared. Every other program is
# linked fully static where the toolchain can (a static link warns of any such
# call, and the warning fails the link).
set(kiv_dynamic_libc $<BOOL:$<TARGET_PROPERTY:KIV_DYNAMIC_LIBC>>)
set(kiv_static_pie $<AND:$<BOOL:${KIV_HAS_STATIC_PIE}>,$<NOT:${kiv_dynamic_libc}>>)
set(kiv_runtime_link
  "$<${kiv_static_pie}:-static-pie;-Wl,--fatal-warnings>"
  "$<$<NOT:${kiv_static_pie}>:-static-libstdc++;-static-libgcc>")

# A deliverable: kiv_program(KIVGETOS.EXE) in its own folder.
# Builds <folder>/*.cpp into an executable named exactly as the deliverable,
# installed into the program folder, with its version stamp; its *_test.cpp
# files become a test executable linked with the program's sources minus main.
function(kiv_program exe)
  string(REPLACE "." "_" target ${exe})
  string(TOLOWER ${target} target)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  kiv_sources(srcs ${dir})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/version_stamp.cpp)
  string(TIMESTAMP build_date "%m-%d-%Y" UTC)
  file(WRITE ${stamp}.in
    "// Version of this deliverable, readable from the file without running it.\n"
    "extern \"C\" [[gnu::used]] const char kiv_version_stamp[] =\n"
    "    \"$KIVVERSION$ ${exe} ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH} ${build_date} $END$\";\n"
    "extern \"C\" const char* kivVersionStamp() { return kiv_version_stamp; }\n")
  configure_file(${stamp}.in ${stamp} COPYONLY)
  if(srcs)
    add_library(${target}_lib STATIC ${srcs})
    target_include_directories(${target}_lib PUBLIC ${dir})
    target_link_libraries(${target}_lib PUBLIC kiv_common kiv_platform)
  else()
    add_library(${target}_lib INTERFACE)
    target_include_directories(${target}_lib INTERFACE ${dir})
    target_link_libraries(${target}_lib INTERFACE kiv_common kiv_platform)
  endif()
  # The stamp belongs to the executable itself, so that it is always linked in.
  add_executable(${target} ${dir}/main.cpp ${stamp})
  target_link_libraries(${target} PRIVATE ${target}_lib)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${exe} SUFFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${KIV_DIST_DIR})
  kiv_windowed(${target})
  # The stamp is read from the file, not called: it is kept when unused sections are dropped.
  target_link_options(${target} PRIVATE -Wl,--require-defined=kiv_version_stamp)
  if(KIV_STATIC_RUNTIME)
    target_link_options(${target} PRIVATE ${KIV_PROGRAM_LINK} ${kiv_runtime_link})
  endif()
  kiv_split_debug(${target} ${exe})
  set_property(GLOBAL APPEND PROPERTY KIV_PROGRAMS ${target})
  kiv_tests(${target}_tests ${dir} ${target}_lib)
endfunction()

# The fuzz targets, one a line, for scripts/fuzz.sh: name, binary below the build
# folder, longest input, seed corpus, then the seed files, separated by tabs.
# Gathered while configuring, written once at the end (kiv_write_fuzz_list).
function(kiv_write_fuzz_list)
  get_property(lines GLOBAL PROPERTY KIV_FUZZ_LINES)
  list(JOIN lines "\n" text)
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz_targets.txt "${text}\n")
endfunction()

# A fuzz target of a reader of outside bytes, linked with the library that holds
# the reader: <name>_fuzz_replay runs the seed corpus (fuzz_corpus/ beside the
# CMakeLists, or CORPUS, and the files SEEDS) as a test in every build; under
# clang <name>_fuzz is the libFuzzer binary (scripts/fuzz.sh <name>), given
# inputs of up to MAX_LEN bytes (default 20000).
#   kiv_fuzz_target(eps SOURCES eps_tokenizer_fuzz.cpp LIBS kiv_common)
function(kiv_fuzz_target name)
  cmake_parse_arguments(F "" "CORPUS;MAX_LEN" "SOURCES;LIBS;SEEDS" ${ARGN})
  if(NOT F_CORPUS)
    set(F_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_corpus)
  endif()
  if(NOT F_MAX_LEN)
    set(F_MAX_LEN 20000)
  endif()
  file(RELATIVE_PATH binary ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/${name}_fuzz)
  list(JOIN F_SEEDS "\t" seeds)
  set_property(GLOBAL APPEND PROPERTY KIV_FUZZ_LINES "${name}\t${binary}\t${F_MAX_LEN}\t${F_CORPUS}\t${seeds}")
  set(targets ${name}_fuzz_replay)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    list(APPEND targets ${name}_fuzz)
  endif()
  foreach(target ${targets})
    if(target STREQUAL ${name}_fuzz)
      add_executable(${target} EXCLUDE_FROM_ALL ${F_SOURCES})
      target_compile_definitions(${target} PRIVATE KIV_LIBFUZZER)
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    else()
      add_executable(${target} ${F_SOURCES})
    endif()
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${F_LIBS})
  endforeach()
  add_test(NAME ${name}_fuzz_corpus COMMAND ${name}_fuzz_replay ${F_CORPUS} ${F_SEEDS})
endfunction()

# The real music pages kept with the tests: the seeds of every engine's fuzz target.
file(GLOB KIV_FIXTURE_PAGES CONFIGURE_DEPENDS ${KIV_FIXTURES_DIR}/*.mus)

# A fuzz target of a program engine that takes an item table: its source beside
# the program's (<name>_fuzz.cpp), linked with the program's library, seeded
# with the fixture pages and the inputs in fuzz_corpus/ that once found a fault.
#   kiv_engine_fuzz_target(staves kivstaves_exe_lib)
function(kiv_engine_fuzz_target name lib)
  kiv_fuzz_target(${name} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${name}_fuzz.cpp LIBS ${lib}
                  SEEDS ${KIV_FIXTURE_PAGES} MAX_LEN 140000)
endfunction()

# A measurement with Google Benchmark, built where it is installed and not run by
# the tests (./build/<folder>/<name>). MAIN links the library's own main; FIXTURES
# and DIST give the program the fixture folder and the program folder.
#   kiv_bench(music_bench music/music_bench.cpp LIBS kiv_common FIXTURES)
function(kiv_bench name source)
  cmake_parse_arguments(B "MAIN;FIXTURES;DIST" "" "LIBS" ${ARGN})
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${source})
  if(B_MAIN)
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark_main)
  else()
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  endif()
  if(B_DIST)
    target_compile_definitions(${name} PRIVATE KIV_DIST_DIR="${KIV_DIST_DIR}")
  endif()
  if(B_FIXTURES)
    target_compile_definitions(${name} PRIVATE KIV_FIXTURES_DIR="${KIV_FIXTURES_DIR}")
  endif()
endfunction()

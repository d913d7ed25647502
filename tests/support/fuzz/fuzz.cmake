# Fuzz tests: each fuzz target is a CMake project of its own that run_fuzz.sh configures with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its own, so the normal build keeps its compiler.
# The fuzz targets need clang with libFuzzer (Debian: clang and libclang-rt-14-dev); configure only checks, once,
# that clang can link a fuzzer.
find_program(ZMK_CLANGXX NAMES clang++ clang++-14)
set(zmk_fuzz_available OFF)
if(ZMK_CLANGXX)
    set(probe_dir ${CMAKE_BINARY_DIR}/fuzz_probe)
    file(MAKE_DIRECTORY ${probe_dir})
    file(WRITE ${probe_dir}/probe.cpp
        "#include <cstddef>\n#include <cstdint>\n"
        "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t *, size_t) { return 0; }\n")
    execute_process(COMMAND ${ZMK_CLANGXX} -fsanitize=fuzzer,address,undefined probe.cpp -o probe
        WORKING_DIRECTORY ${probe_dir} RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
    if(probe_result EQUAL 0)
        set(zmk_fuzz_available ON)
        message(STATUS "Fuzz tests: libFuzzer found (${ZMK_CLANGXX})")
    endif()
endif()
if(NOT zmk_fuzz_available)
    message(WARNING "Fuzz tests skipped: clang++ cannot link a libFuzzer target "
        "(install clang and libclang-rt-14-dev)")
endif()
set(ZMK_FUZZ_RUNNER ${CMAKE_CURRENT_LIST_DIR}/run_fuzz.sh)
# The fuzz builds are the same whichever build folder runs them (clang with both sanitizers, always): one folder
# beside the others keeps them and their corpora, so that the sanitizer pass finds them built by the normal pass.
set(ZMK_FUZZ_DIR ${PROJECT_SOURCE_DIR}/build-fuzz CACHE PATH "Where the fuzz tests build their targets and keep their corpora")

# zmk_add_fuzz_test(<test> PROJECT <folder> TARGET <target> WORK <folder below ZMK_FUZZ_DIR> SECONDS <n>
#                   [OPTIONS <libFuzzer options>...])
# The fuzz tests share one lock: each builds with its own jobs, and one at a time keeps the machine's load bounded.
function(zmk_add_fuzz_test name)
    cmake_parse_arguments(ARG "" "PROJECT;TARGET;WORK;SECONDS" "OPTIONS" ${ARGN})
    if(NOT zmk_fuzz_available)
        return()
    endif()
    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND} -E env ZMK_FUZZ_CXX=${ZMK_CLANGXX}
            ${ZMK_FUZZ_RUNNER} ${ZMK_FUZZ_DIR}/${ARG_WORK} ${ARG_SECONDS} ${ARG_PROJECT} ${ARG_TARGET} ${ARG_OPTIONS})
    set_tests_properties(${name} PROPERTIES TIMEOUT 900 LABELS fuzz RESOURCE_LOCK fuzz)
endfunction()

# Fuzz tests: each target is built by clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# through run_fuzz.sh, in a build folder of its own, so that neither the project's compiler nor its sanitizer
# options (tools/test --sanitize) reach it. Needs clang and libFuzzer (Debian: clang, libclang-rt-14-dev).

find_program(ZMK_CLANGXX NAMES clang++ clang++-14)
set(ZMK_CLANG_FUZZER OFF)
if(ZMK_CLANGXX)
    set(zmk_probe_dir ${CMAKE_BINARY_DIR}/fuzz_probe)
    file(MAKE_DIRECTORY ${zmk_probe_dir})
    file(WRITE ${zmk_probe_dir}/probe.cpp
        "#include <cstddef>\n#include <cstdint>\n"
        "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t *, size_t) { return 0; }\n")
    execute_process(COMMAND ${ZMK_CLANGXX} -fsanitize=fuzzer,address,undefined probe.cpp -o probe
        WORKING_DIRECTORY ${zmk_probe_dir} RESULT_VARIABLE zmk_probe_result OUTPUT_QUIET ERROR_QUIET)
    if(zmk_probe_result EQUAL 0)
        set(ZMK_CLANG_FUZZER ON)
    endif()
endif()
if(ZMK_CLANG_FUZZER)
    message(STATUS "Fuzz tests: libFuzzer found (${ZMK_CLANGXX})")
else()
    message(WARNING "Fuzz tests: clang++ cannot link a libFuzzer target (install clang and libclang-rt-14-dev)")
endif()

# zmk_add_fuzz_test(<test> PROJECT <folder> TARGET <executable> [TIMEOUT <seconds>] [ARGS <libFuzzer arguments>...])
# adds the CTest test <test> that builds <executable> from the CMake project in <folder> and runs it with the
# arguments (see run_fuzz.sh). Call it only when ZMK_CLANG_FUZZER is on.
function(zmk_add_fuzz_test name)
    cmake_parse_arguments(ARG "" "PROJECT;TARGET;TIMEOUT" "ARGS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 900)
    endif()
    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND} -E env ZMK_FUZZ_CXX=${ZMK_CLANGXX}
            ${PROJECT_SOURCE_DIR}/tests/template/fuzz/run_fuzz.sh ${ARG_PROJECT} ${ARG_TARGET}
            ${CMAKE_BINARY_DIR}/fuzz/${name} ${ARG_ARGS})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS fuzz)
endfunction()

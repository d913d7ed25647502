# What every fuzz target's own project shares (include it after project()): C++20, the libraries that the sources
# below the program use, ZMK_SOURCE_DIR (the tree's root) and zmk_fuzz_target(<name> <sources>...), which builds the
# executable <name> from sources of the tree with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_AUTOMOC OFF)
get_filename_component(ZMK_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../../.. ABSOLUTE)

find_package(Qt6 6.4 REQUIRED COMPONENTS Core)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)

set(ZMK_FUZZ_SANITIZE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

function(zmk_fuzz_target name)
    add_executable(${name} ${ARGN})
    target_include_directories(${name} PRIVATE ${ZMK_SOURCE_DIR} ${ZMK_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${ZMK_FUZZ_SANITIZE} -g -O1)
    target_link_options(${name} PRIVATE ${ZMK_FUZZ_SANITIZE})
    target_link_libraries(${name} PRIVATE Qt6::Core nlohmann_json::nlohmann_json OpenSSL::Crypto)
endfunction()

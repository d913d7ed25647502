# The engine's sources, shared by the library and by the fuzz build, which compiles them on its own with clang.
set(ZMK_TEMPLATE_SOURCES
    template.h environment.cpp
    value.h value.cpp
    lexer.h lexer.cpp
    nodes.h nodes.cpp
    parser.h parser.cpp
    builtins.h builtins.cpp
    rendering.h rendering.cpp
)

# The manifest and YAML sources, shared by the library and by the fuzz build, which compiles them on its own
# with clang.
set(ZMK_PACK_MANIFEST_SOURCES
    yaml_text.h yaml_scalars.h yaml_scalars.cpp yaml_reader.cpp yaml_writer.cpp
    plan_pack.h plan_pack.cpp
)

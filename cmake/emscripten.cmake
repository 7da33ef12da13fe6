# Build for the browser with Debian's emscripten, offline and without its
# ports. The tests run under node; emcmake's default emulator passes a flag
# node 20 refuses, and node 20's fetch cannot load a wasm file by path, so
# every executable carries its wasm inline.
find_program(RACHULEC_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${RACHULEC_NODE}" CACHE FILEPATH "Runs the tests' JavaScript")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The engine compiles each of the module's functions on its first call, on the
# main thread while the page starts, so the fewer functions start-up calls, the
# sooner the first question. At -Os and -Oz this clang inlines nothing, not
# even the standard library's one-line accessors; inlined, and optimised
# across files at link time, start-up calls 265 functions instead of 537, and
# the module is a fifth smaller.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -finline-functions -flto")
set(CMAKE_C_FLAGS_INIT "-fexceptions -finline-functions -flto")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -flto -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1")

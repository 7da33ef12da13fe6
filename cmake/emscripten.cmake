# Build for the browser with Debian's emscripten, offline and without its
# ports. The tests run under node; emcmake's default emulator passes a flag
# node 20 refuses, and node 20's fetch cannot load a wasm file by path, so
# every executable carries its wasm inline.
find_program(RACHULEC_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${RACHULEC_NODE}" CACHE FILEPATH "Runs the tests' JavaScript")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# At -Os and -Oz this clang inlines nothing, not even the standard library's
# one-line accessors: every one stays a function of its own, which the engine
# compiles on its first call, on the main thread as the page starts. Inlined,
# the module has 640 functions instead of 897 and is 15 % smaller.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -finline-functions")
set(CMAKE_C_FLAGS_INIT "-fexceptions -finline-functions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1")

# Build for the browser with Debian's emscripten, offline and without its
# ports. The tests run under node; emcmake's default emulator passes a flag
# node 20 refuses, and node 20's fetch cannot load a wasm file by path, so
# every executable carries its wasm inline.
find_program(RACHULEC_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${RACHULEC_NODE}" CACHE FILEPATH "Runs the tests' JavaScript")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_C_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1")

# What both Windows cross builds share; the toolchain file of each sets
# CMAKE_SYSTEM_PROCESSOR and RACHULEC_MINGW_TRIPLE and includes this.
set(CMAKE_SYSTEM_NAME Windows)

# The win32 thread model: the program has one thread, and the posix model
# would link winpthread into it (some 26 KB). It has no std::thread; the
# tests start their threads through the system (TTestThread).
set(CMAKE_C_COMPILER ${RACHULEC_MINGW_TRIPLE}-gcc-win32)
set(CMAKE_CXX_COMPILER ${RACHULEC_MINGW_TRIPLE}-g++-win32)
set(CMAKE_RC_COMPILER ${RACHULEC_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RACHULEC_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything static: the executable must need no DLL beyond Windows' own.
# What static linking brings in and nothing uses is dropped again.
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--gc-sections")

get_filename_component(CMAKE_CROSSCOMPILING_EMULATOR
                       "${CMAKE_CURRENT_LIST_DIR}/../scripts/run/wine-run.sh" ABSOLUTE)

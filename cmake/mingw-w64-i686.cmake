# Cross-building for 32-bit Windows with Debian's MinGW-w64 (the POSIX thread model, for std::thread).
# LABWORK_WINDOWS_PREFIX names the folders with the cross-built Qt 5, giflib and GoogleTest.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(LABWORK_MINGW i686-w64-mingw32)
set(CMAKE_C_COMPILER ${LABWORK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LABWORK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${LABWORK_MINGW}-windres)
# Doubles reckoned in SSE2 registers, as on x86-64 and in the browser: the x87 unit's default keeps 80
# bits between steps, so that a scaled 1366 came out above 1366 and the fit took the window for too wide.
# A processor without SSE2 (before the Pentium 4 and the Athlon 64) cannot run it; Windows 7's own
# updates have asked for SSE2 since 2018, and Windows 8 and later always did.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# The prefix travels to try_compile projects too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LABWORK_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${LABWORK_MINGW})
if(LABWORK_WINDOWS_PREFIX)
    list(PREPEND CMAKE_FIND_ROOT_PATH ${LABWORK_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt is linked in statically, and so is the compiler's runtime (libstdc++, libgcc, winpthreads): every
# program is one file that needs nothing but Windows' own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

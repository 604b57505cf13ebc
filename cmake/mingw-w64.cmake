# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix) against a
# Qt built for Windows (scripts/windows.sh qt). Used by scripts/windows.sh build:
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DOVIX_QT_WINDOWS=<Qt prefix> -DQT_HOST_PATH=/usr
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(OVIX_MINGW_TRIPLE x86_64-w64-mingw32)
# The -posix compilers: Qt needs std::thread and std::mutex, which the -win32 ones lack.
set(CMAKE_C_COMPILER ${OVIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OVIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${OVIX_MINGW_TRIPLE}-windres)

set(OVIX_QT_WINDOWS "$ENV{OVIX_QT_WINDOWS}" CACHE PATH "Qt built for Windows (its install prefix)")
# try_compile projects get the toolchain file again, without the cache: pass the prefix on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES OVIX_QT_WINDOWS)

set(CMAKE_FIND_ROOT_PATH ${OVIX_QT_WINDOWS} /usr/${OVIX_MINGW_TRIPLE})
set(CMAKE_PREFIX_PATH ${OVIX_QT_WINDOWS})
# Programs (moc, rcc, uic) come from the host; libraries, headers and packages from the target.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host Qt whose tools the Windows Qt was built with.
if(NOT DEFINED QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "")
endif()
if(NOT DEFINED QT_HOST_PATH_CMAKE_DIR)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
endif()

# The runtime DLLs of the compiler (libstdc++-6, libgcc_s_seh-1) and of its threads
# (libwinpthread-1): the tests run with them on WINEPATH, the installer ships them.
set(OVIX_MINGW_RUNTIME_DIRS /usr/lib/gcc/${OVIX_MINGW_TRIPLE}/12-posix /usr/${OVIX_MINGW_TRIPLE}/lib)

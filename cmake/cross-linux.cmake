# Cross build for another Linux processor with Debian's cross compilers, the
# programs run under qemu-user (CTest uses the emulator by itself):
#
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/cross-linux.cmake \
#         -DJORVANE_CROSS=aarch64-linux-gnu -DJORVANE_NUMERIC_ONLY=ON
#
# JORVANE_CROSS is the GNU triple (packages g++-<triple>, qemu-user); its first
# part names the processor and the emulator (qemu-aarch64, qemu-s390x).
if(NOT JORVANE_CROSS)
  message(FATAL_ERROR "Set JORVANE_CROSS to a GNU triple, e.g. aarch64-linux-gnu")
endif()
string(REGEX MATCH "^[^-]+" processor "${JORVANE_CROSS}")

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${processor})
set(CMAKE_C_COMPILER ${JORVANE_CROSS}-gcc)
set(CMAKE_CXX_COMPILER ${JORVANE_CROSS}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${JORVANE_CROSS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${processor} -L /usr/${JORVANE_CROSS})
# Try-compiles see the triple too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES JORVANE_CROSS)
# nlohmann-json is header-only and of no processor (Debian's package is
# "all"): its CMake files are the build machine's, outside the find root, and
# its headers are in /usr/include, which the cross compilers search last.
set(nlohmann_json_DIR /usr/share/cmake/nlohmann_json CACHE PATH "nlohmann-json's CMake package, of no processor")

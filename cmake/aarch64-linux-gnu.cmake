# Cross build for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu) against an
# arm64 system folder (a sysroot holding Debian's arm64 -dev packages, as scripts/test-arm64 makes
# it). The tests run through qemu-user, so `ctest` works as it does on the build machine.
#   cmake -S . -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#         -DMAGAZINE_ARM64_SYSROOT=/path/to/sysroot
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The sysroot: a cache variable (CMake hands it to its try-compile projects as well) or, on the
# first run, the environment's MAGAZINE_ARM64_SYSROOT.
if(NOT MAGAZINE_ARM64_SYSROOT AND DEFINED ENV{MAGAZINE_ARM64_SYSROOT})
  set(MAGAZINE_ARM64_SYSROOT "$ENV{MAGAZINE_ARM64_SYSROOT}")
endif()
set(MAGAZINE_ARM64_SYSROOT "${MAGAZINE_ARM64_SYSROOT}" CACHE PATH "The arm64 system folder to build against")
if(NOT IS_DIRECTORY "${MAGAZINE_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "MAGAZINE_ARM64_SYSROOT='${MAGAZINE_ARM64_SYSROOT}' is no arm64 system folder "
                      "(it has no usr/lib/aarch64-linux-gnu): scripts/test-arm64 makes one")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MAGAZINE_ARM64_SYSROOT)

set(CMAKE_SYSROOT "${MAGAZINE_ARM64_SYSROOT}")
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries, headers and CMake packages come from the sysroot only; programs (pkg-config, sh,
# the tests' helpers) from the build machine.
set(CMAKE_FIND_ROOT_PATH "${MAGAZINE_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the arm64 .pc files and prefixes their paths with the sysroot.
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR}
    "${MAGAZINE_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${MAGAZINE_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${MAGAZINE_ARM64_SYSROOT}")

# Test programs (and the test discovery) run under the user-mode emulator, whose -L makes the
# sysroot the root the arm64 programs see for their loader and libraries.
find_program(MAGAZINE_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${MAGAZINE_QEMU_AARCH64};-L;${MAGAZINE_ARM64_SYSROOT}")

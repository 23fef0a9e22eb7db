# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# How a release is compiled: Debian's hardening flags, as dpkg-buildflags
# gives them with DEB_BUILD_MAINT_OPTIONS=hardening=+all, and a binary that
# does not depend on where the tree was built. The release preset turns both
# on; included from the top CMakeLists.txt before any target exists.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

option(QUEMBAR_HARDENING "Build with Debian's hardening flags" OFF)
option(QUEMBAR_REPRODUCIBLE
       "Keep build paths and times out of what is built, for byte-identical packages" OFF)

if(QUEMBAR_HARDENING)
    # Fortify needs the optimiser; the release preset sets -O2, as Debian does.
    add_compile_definitions(_FORTIFY_SOURCE=2)
    add_compile_options(-Wformat -Werror=format-security -Wdate-time)
    foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
        string(MAKE_C_IDENTIFIER "QUEMBAR_HAS${flag}" var)
        check_cxx_compiler_flag(${flag} ${var})
        if(${var})
            add_compile_options(${flag})
        endif()
    endforeach()
    # Full RELRO: the relocations are done at load and their pages made read-only.
    add_link_options(LINKER:-z,relro LINKER:-z,now)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    check_pie_supported(LANGUAGES CXX)
endif()

if(QUEMBAR_REPRODUCIBLE)
    # Paths of the source and build trees go out of file names the compiler
    # writes (__FILE__, debug information); the build tree is named last, so
    # that it wins where it lies inside the source tree.
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                        -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
    # One moment for every time stamp a build writes: rcc records the
    # modification time of each file it packs (the PPM copies are made anew
    # in every build tree), and CPack the times of the package's files. It is
    # SOURCE_DATE_EPOCH from the environment at configure time, or else the
    # time of the last commit.
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(QUEMBAR_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
    else()
        find_package(Git QUIET)
        if(GIT_FOUND)
            execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                            OUTPUT_VARIABLE QUEMBAR_SOURCE_DATE_EPOCH
                            OUTPUT_STRIP_TRAILING_WHITESPACE
                            RESULT_VARIABLE git_status ERROR_QUIET)
            if(NOT git_status EQUAL 0)
                set(QUEMBAR_SOURCE_DATE_EPOCH "")
            endif()
        endif()
    endif()
    if(QUEMBAR_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        message(STATUS "SOURCE_DATE_EPOCH for the build and the package: ${QUEMBAR_SOURCE_DATE_EPOCH}")
        set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
                     "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${QUEMBAR_SOURCE_DATE_EPOCH}")
    else()
        message(WARNING "No SOURCE_DATE_EPOCH in the environment and no git history: "
                        "resources and packages will carry the times of this build")
        set(QUEMBAR_SOURCE_DATE_EPOCH "")
    endif()
endif()

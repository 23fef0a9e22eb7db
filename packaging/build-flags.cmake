# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# How a release is compiled where dpkg-buildflags does not hand in the flags
# (the release preset, an install from the build tree): Debian's hardening
# flags, as dpkg-buildflags gives them with DEB_BUILD_MAINT_OPTIONS=
# hardening=+all, and a binary that does not depend on where or when the tree
# was built. The Debian package (debian/rules) leaves both off and takes the
# same from dpkg-buildflags and dpkg-buildpackage. Both go on the target
# quembar_options (the top CMakeLists.txt), which every target of ours links;
# they add nothing to it while both are off.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

option(QUEMBAR_HARDENING "Build with Debian's hardening flags" OFF)
option(QUEMBAR_REPRODUCIBLE
       "Keep build paths and times out of what is built, for byte-identical packages" OFF)

if(QUEMBAR_HARDENING)
    # Fortify needs the optimiser; the release preset sets -O2, as Debian does.
    target_compile_definitions(quembar_options INTERFACE _FORTIFY_SOURCE=2)
    target_compile_options(quembar_options INTERFACE
        -Wformat -Werror=format-security -Wdate-time)
    foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
        string(MAKE_C_IDENTIFIER "QUEMBAR_HAS${flag}" var)
        check_cxx_compiler_flag(${flag} ${var})
        if(${var})
            target_compile_options(quembar_options INTERFACE ${flag})
        endif()
    endforeach()
    # Full RELRO: the relocations are done at load and their pages made read-only.
    target_link_options(quembar_options INTERFACE LINKER:-z,relro LINKER:-z,now)
    # Every target that links this is built position-independent, and an
    # executable linked as a PIE.
    set_target_properties(quembar_options PROPERTIES
        INTERFACE_POSITION_INDEPENDENT_CODE ON)
    check_pie_supported(LANGUAGES CXX)
endif()

if(QUEMBAR_REPRODUCIBLE)
    # Paths of the source and build trees go out of file names the compiler
    # writes (__FILE__, debug information); the build tree is named last, so
    # that it wins where it lies inside the source tree.
    target_compile_options(quembar_options INTERFACE
        -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
        -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
    # One moment for every time stamp a build writes: rcc records the
    # modification time of each file it packs, and the PPM copies are made
    # anew in every build tree. It is SOURCE_DATE_EPOCH from the environment
    # at configure time; else, in a tarball made by git archive, the commit
    # time it wrote into packaging/source-date; else, in a git checkout, the
    # time of the last commit. Without any of them the configure fails rather
    # than stamp this moment into the build.
    set(date_file ${PROJECT_SOURCE_DIR}/packaging/source-date)
    file(STRINGS ${date_file} carried_date LIMIT_COUNT 1)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(QUEMBAR_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
        set(date_from "the environment")
    elseif(carried_date MATCHES "^[0-9]+$")
        set(QUEMBAR_SOURCE_DATE_EPOCH ${carried_date})
        set(date_from "packaging/source-date")
    else()
        set(QUEMBAR_SOURCE_DATE_EPOCH "")
        find_package(Git QUIET)
        if(GIT_FOUND)
            # Only the project's own history: a tarball unpacked inside some
            # other repository must not take that one's time.
            execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
                            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                            OUTPUT_VARIABLE git_top OUTPUT_STRIP_TRAILING_WHITESPACE
                            RESULT_VARIABLE git_status ERROR_QUIET)
            if(git_status EQUAL 0 AND git_top STREQUAL PROJECT_SOURCE_DIR)
                execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                                WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                                OUTPUT_VARIABLE QUEMBAR_SOURCE_DATE_EPOCH
                                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
                set(date_from "the last commit")
            endif()
        endif()
    endif()
    if(NOT QUEMBAR_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        message(FATAL_ERROR
            "No date for a reproducible build: SOURCE_DATE_EPOCH is not set, "
            "packaging/source-date was not filled in by git archive, and this is "
            "not a git checkout of the project. Set SOURCE_DATE_EPOCH (seconds "
            "since 1970), or configure without QUEMBAR_REPRODUCIBLE.")
    endif()
    message(STATUS "SOURCE_DATE_EPOCH for the build: ${QUEMBAR_SOURCE_DATE_EPOCH} (${date_from})")
    set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
                 "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${QUEMBAR_SOURCE_DATE_EPOCH}")
endif()

# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The top of the source tree holds no tests: they are in the build trees.
# Without this file, `ctest -L desktops` run here would say "No tests were
# found!!!" and end with status 0, as if all were well. The README says how
# to run a tier or a test.
message(FATAL_ERROR
    "No tests at the top of the source tree: they are in the build trees. Run\n"
    "  ctest --preset dev [-L TIER | -R TEST]\n"
    "(or --preset asan), after cmake --preset dev && cmake --build --preset dev;\n"
    "README.md, \"Running the tests\", names the tiers.")

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("swimreg-cli %s\n", SWIMREG_VERSION);
        return 0;
    }
    std::fprintf(stderr, "usage: swimreg-cli [options] <command> [arguments]\n");
    return 2;
}

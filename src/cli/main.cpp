// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "cli/Cli.h"

#include <iostream>

int main(int argc, char** argv)
{
    return swimreg::cli::run(argc, argv, std::cout, std::cerr);
}

// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Prints the window's caption of the edition named (tarvel or mornix), for the page's
// shell: its title, taken from the programs' own edition table.
#include "app/Edition.h"

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    const Edition* edition = std::strcmp(argv[1], "tarvel") == 0   ? &tarvelEdition
                             : std::strcmp(argv[1], "mornix") == 0 ? &mornixEdition
                                                                   : nullptr;
    if (!edition)
        return 2;
    std::printf("%.*s\n", static_cast<int>(edition->windowCaption.size()), edition->windowCaption.data());
    return 0;
}

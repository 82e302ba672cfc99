// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Edition.h"
#include "window/Program.h"

int main(int argc, char* argv[])
{
    return runProgram(argc, argv, mornixEdition, CONTACT_EMAIL, DESKTOP_ID);
}

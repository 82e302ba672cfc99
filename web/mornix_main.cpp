// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Edition.h"
#include "web/Page.h"

int main()
{
    static Page page(mornixEdition, CONTACT_EMAIL);
    page.run();
}

// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Narration.h"

#include "app/Toolkit.h"

void gather(FormState& f, std::string_view words)
{
    // One text a line, as the lists show them.
    if (!f.unsaid.empty())
        f.unsaid += '\n';
    f.unsaid += words;
}

void sayGathered(FormState& f)
{
    if (f.unsaid.empty())
        return;
    f.ui.announce(f.unsaid);
    f.unsaid.clear();
}

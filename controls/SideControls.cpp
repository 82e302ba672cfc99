// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/SideControls.h"

#include "app/Edition.h"
#include "app/FormDesign.h"
#include "app/Narration.h"
#include "app/Toolkit.h"
#include "board/Board.h"

#include <string>

namespace {
constexpr int expandedHeight = 8600; // twips
constexpr int collapsedHeight = 5000;

std::string aboutText(const FormState& f)
{
    const std::string text = std::string(f.edition.windowCaption) + "：汉诺塔与递归演示";
    // Built without an address to write to, it names none rather than a false one.
    return f.contactEmail.empty() ? text : text + "\n联系：" + std::string(f.contactEmail);
}
} // namespace

void optionClick(FormState& f, Control button, std::int16_t disks)
{
    if (!f.controls.isChecked(button))
        return;
    f.diskCount = disks;
    initform(f);
    gather(f, boardText(f));
    sayGathered(f);
}

void check2Click(FormState& f)
{
    StandardControls& controls = f.controls;
    const bool shown = controls.isChecked(Control::Check2);
    for (const Control list : logLists)
        controls.setVisible(list, shown);
    f.window.setOuterHeight(shown ? expandedHeight : collapsedHeight);
}

void command1Click(FormState& f)
{
    f.ui.showAbout("关于", aboutText(f));
}

void formUnload(FormState& f)
{
    f.ui.terminate();
}

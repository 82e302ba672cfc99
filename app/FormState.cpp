// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FormState.h"

#include "app/Events.h"

FormState::FormState(const Edition& edition, Toolkit& ui, ControlView& view, std::string_view contactEmail)
    : edition(edition), ui(ui), controls(edition, view), contactEmail(contactEmail)
{
    controls.onClick = [this](Control c) { clickHandler(*this, c); };
}

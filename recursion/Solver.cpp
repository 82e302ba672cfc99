// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recursion/Solver.h"

#include "app/Edition.h"
#include "moves/MoveEngine.h"
#include "recursion/CallLog.h"

namespace {
using Int = std::int16_t;

// The textbook recursion, down to the empty calls.
void plainHanno(FormState& f, Int ndisk, Int start, Int goal, Int temp)
{
    if (ndisk <= 0)
        return;
    plainHanno(f, static_cast<Int>(ndisk - 1), start, temp, goal);
    movedisk(f, start, goal);
    plainHanno(f, static_cast<Int>(ndisk - 1), temp, goal, start);
}

// The same moves in the same order; a one-disk call moves directly, after its
// execution line, so that the trace reads call, execution, move.
void tracedHanno(FormState& f, Int ndisk, Int start, Int goal, Int temp)
{
    recordcallrecuive(f, ndisk, start, goal, temp);
    if (ndisk == 1) {
        recorddorecuive(f, ndisk, start, goal, temp);
        movedisk(f, start, goal);
    }
    if (ndisk < 2)
        return;
    tracedHanno(f, static_cast<Int>(ndisk - 1), start, temp, goal);
    movedisk(f, start, goal);
    tracedHanno(f, static_cast<Int>(ndisk - 1), temp, goal, start);
    recorddorecuive(f, ndisk, start, goal, temp);
}
} // namespace

void Hanno(FormState& f, Int ndisk, Int start, Int goal, Int temp)
{
    if (f.edition.tracesRecursion)
        tracedHanno(f, ndisk, start, goal, temp);
    else
        plainHanno(f, ndisk, start, goal, temp);
}

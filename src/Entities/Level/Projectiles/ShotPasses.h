#pragma once

#include <cstdint>

#include "Entities/Level/Projectiles/TakenCells.h"

namespace Entities {

/// The word of 32 bits that the shots' table keeps beside each row, which a step reads of a row that it passes over and
/// nothing else. It is 0, or one of three forms, each of which counts steps of the table in its low bits, wrapping:
/// - a *pass*, for a flying shot: the last step that it lasts and the step that its row was brought up to, each in six
///   bits, and the span of the ground's cells that its way lies in over those steps (`TakenCells::Span`: its corner,
///   its width less one, and whether it is deeper than a look at one row tells);
/// - a *wait*, for a flying shot that neared something: the step, in six bits, before which no pass is looked for;
/// - a *fade*, for a shot that has ended: the step, in the low 29 bits, at which its fading runs out.
/// A pass's steps are told apart only within `MOST_PASSED` of the table's count: one that has run out is never taken
/// for one to come.
namespace ShotPasses {

inline constexpr uint32_t PASSES = 1u << 31, DEEP = 1u << 30, STEP_BITS = 63;
inline constexpr uint32_t WAITS = 1u << 30;
inline constexpr uint32_t FADES = 1u << 29, FADE_BITS = FADES - 1;
/// The most steps that a pass or a wait lasts: fewer than half the steps that its bits count.
inline constexpr uint32_t MOST_PASSED = 32;

/// A pass from step `steps` on, for `length` steps (1 to `MOST_PASSED`), over `span`.
inline uint32_t Pass(uint32_t steps, uint32_t length, const TakenCells::Span& span) {
    return PASSES | ((steps + length) & STEP_BITS) | (steps & STEP_BITS) << 6 | uint32_t{span.Corner()} << 12 |
           uint32_t(span.Width - 1) << 28 | (span.Depth > 2 ? DEEP : 0);
}
inline bool IsPass(uint32_t word) {
    return word & PASSES;
}
/// A pass or a wait still holds at step `steps`: its last step is not behind.
inline bool Lasts(uint32_t word, uint32_t steps) {
    return ((word - steps) & STEP_BITS) < MOST_PASSED;
}
/// A pass's span, as `TakenCells::Taken` reads it.
inline uint16_t Corner(uint32_t pass) {
    return static_cast<uint16_t>(pass >> 12);
}
inline int Width(uint32_t pass) {
    return static_cast<int>(pass >> 28 & 3) + 1;
}
inline bool Deep(uint32_t pass) {
    return pass & DEEP;
}
/// How many steps the row of a pass is behind the table's count `steps`.
inline uint32_t Behind(uint32_t pass, uint32_t steps) {
    return (steps - (pass >> 6)) & STEP_BITS;
}
/// The same pass, its row brought up to step `steps`.
inline uint32_t BroughtUp(uint32_t pass, uint32_t steps) {
    return (pass & ~(STEP_BITS << 6)) | (steps & STEP_BITS) << 6;
}

/// A wait until step `step`.
inline uint32_t Wait(uint32_t step) {
    return WAITS | (step & STEP_BITS);
}
/// A wait, not a pass, whose bit of the same place says something else: as a signed number, from WAITS up.
inline bool IsWait(uint32_t word) {
    return static_cast<int32_t>(word) >= static_cast<int32_t>(WAITS);
}

/// A fade that runs out at step `step`.
inline uint32_t Fade(uint32_t step) {
    return FADES | (step & FADE_BITS);
}
/// Only a shot that has ended holds a fade: the word of a flying shot is not asked.
inline bool IsFade(uint32_t word) {
    return word & FADES;
}
/// A fade runs out at step `steps`.
inline bool RunsOutAt(uint32_t fade, uint32_t steps) {
    return ((steps - fade) & FADE_BITS) == 0;
}

}  // namespace ShotPasses

}  // namespace Entities

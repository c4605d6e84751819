/*
 * Tests a coarse map of ground cells that tells whether a way could meet a box. A step begins with
 * Clear, then Add puts in its boxes, and SpanOf turns the extent of a way into cells, or into
 * nothing where it cannot. Taken answers for the small boxes in those cells, while MeetsLarge
 * compares the way with the large boxes by their real extents. A taken cell may be a false alarm,
 * but a free one has to be right.
 */
#include "Entities/Level/Projectiles/TakenCells.h"

#include <gtest/gtest.h>

#include <limits>

namespace Entities {
namespace {

FlatGrid::Entry Box(Vector3 min, Vector3 max) {
    return {min, max, 0};
}

/// Whether the cells of a box from `min` to `max` are taken, once `box` alone has been added.
bool TakenBeside(const FlatGrid::Entry& box, Vector3 min, Vector3 max) {
    TakenCells cells;
    cells.Clear();
    cells.Add(box);
    const std::optional<TakenCells::Span> span = TakenCells::SpanOf(min, max);
    EXPECT_TRUE(span);
    // Either answer is enough, since a large box is told of by MeetsLarge and a small one by its
    // cells. Without a span the result is false, and the expectation above has already failed.
    return span && (cells.Taken(*span) || cells.MeetsLarge(min, max));
}

TEST(TakenCellsTest, AWayThatCouldMeetABoxIsTakenAndOneThatCannotIsFree) {
    // Cells are one unit wide and look at x and z alone: the first case is taken though the way
    // passes four units above the box. The plan repeats every 256 units, so x 256.2 and z -255.8
    // both fall on 0.2, which makes the box a plan away a false alarm.
    const struct {
        const char* what;
        FlatGrid::Entry box;
        Vector3 min, max;
        bool taken;
    } cases[] = {
        {"in the same cells", Box({0.2f, 0, 0.2f}, {0.8f, 1, 0.8f}), {0.5f, 5, 0.5f}, {0.6f, 6, 0.6f}, true},
        {"the next cell along", Box({1.1f, 0, 0.2f}, {1.8f, 1, 0.8f}), {0.1f, 0, 0.2f}, {0.9f, 1, 0.8f}, false},
        {"two rows on", Box({0.2f, 0, 2.1f}, {0.8f, 1, 2.8f}), {0.1f, 0, 0.1f}, {0.9f, 1, 0.9f}, false},
        {"the next row, which a look at a row tells of too",
         Box({0.2f, 0, 1.1f}, {0.8f, 1, 1.8f}),
         {0.1f, 0, 0.1f},
         {0.9f, 1, 0.9f},
         true},
        {"below zero, in the cell before it",
         Box({-0.9f, 0, -0.9f}, {-0.1f, 1, -0.1f}),
         {-0.5f, 0, -0.5f},
         {-0.2f, 1, -0.2f},
         true},
        {"just past zero", Box({-0.9f, 0, 0.2f}, {-0.1f, 1, 0.8f}), {0.1f, 0, 0.2f}, {0.5f, 1, 0.8f}, false},
        {"over the plan's end, at its start",
         Box({255.5f, 0, 3.2f}, {256.5f, 1, 3.8f}),
         {0.2f, 0, 3.2f},
         {0.4f, 1, 3.4f},
         true},
        {"a plan away", Box({256.2f, 0, -255.8f}, {256.4f, 1, -255.6f}), {0.1f, 0, 0.1f}, {0.9f, 1, 0.9f}, true},
        {"in the fourth row of a deep way",
         Box({0.2f, 0, 3.2f}, {0.8f, 1, 3.8f}),
         {0.1f, 0, 0.1f},
         {0.9f, 1, 3.5f},
         true},
        {"in the third row of a deep way",
         Box({0.2f, 0, 2.2f}, {0.8f, 1, 2.8f}),
         {0.1f, 0, 0.1f},
         {0.9f, 1, 3.5f},
         true},
        {"a row past a deep way", Box({0.2f, 0, 4.2f}, {0.8f, 1, 4.8f}), {0.1f, 0, 0.1f}, {0.9f, 1, 3.5f}, false},
        {"a row past a shallow one", Box({0.2f, 0, 2.2f}, {0.8f, 1, 2.8f}), {0.1f, 0, 0.1f}, {0.9f, 1, 1.5f}, false},
        {"at the last cell of a wide way",
         Box({3.2f, 0, 0.2f}, {3.8f, 1, 0.8f}),
         {0.1f, 0, 0.1f},
         {3.5f, 1, 0.9f},
         true},
        {"large, and meeting it", Box({-50, -1, -50}, {50, 0.2f, 50}), {0.1f, 0, 0.1f}, {0.9f, 1, 0.9f}, true},
        {"large, and beneath it", Box({-50, -5, -50}, {50, -1, 50}), {0.1f, 0, 0.1f}, {0.9f, 1, 0.9f}, false},
        {"endless",
         Box(Vector3(-std::numeric_limits<float>::infinity()), Vector3(std::numeric_limits<float>::infinity())),
         {0.1f, 0, 0.1f},
         {0.9f, 1, 0.9f},
         true},
        {"with NaN, which meets nothing",
         Box({std::nanf(""), 0, 0.2f}, {0.8f, 1, 0.8f}),
         {0.1f, 0, 0.1f},
         {0.9f, 1, 0.9f},
         false},
    };
    for (const auto& test : cases) EXPECT_EQ(TakenBeside(test.box, test.min, test.max), test.taken) << test.what;
}

TEST(TakenCellsTest, AStepBeginsWithNothingTakenAndTellsWhetherItsLargeBoxesAreTheLastStepsOnes) {
    TakenCells cells;
    const FlatGrid::Entry small = Box({0.2f, 0, 0.2f}, {0.8f, 1, 0.8f}), large = Box({-50, 0, 2}, {50, 1, 3});
    // The way lies within one cell, so SpanOf is sure to give a value to dereference.
    const TakenCells::Span span = *TakenCells::SpanOf({0.1f, 0, 0.1f}, {0.9f, 1, 0.9f});
    cells.Clear();
    cells.Add(small);
    cells.Add(large);
    EXPECT_TRUE(cells.Taken(span));

    cells.Clear();
    EXPECT_FALSE(cells.Taken(span)) << "the last step's small box is gone";
    cells.Add(large);
    EXPECT_TRUE(cells.LargeAsBefore());
    // LargeAsBefore compares this step's large boxes with those of the step before, so each Clear
    // moves the comparison on. Here the far side has gone from z 3 to 3.5.
    cells.Clear();
    cells.Add(Box({-50, 0, 2}, {50, 1, 3.5f}));
    EXPECT_FALSE(cells.LargeAsBefore()) << "it has grown";
    cells.Clear();
    EXPECT_FALSE(cells.LargeAsBefore()) << "it has gone";
}

TEST(TakenCellsTest, AWayOfMoreThanFourCellsOrOverThePlansEndHasNoSpan) {
    // From 0.5 to 4.5 a way touches cells 0 to 4, one too many; the last check, from 0.5 to 3.5,
    // touches just four on both axes.
    EXPECT_FALSE(TakenCells::SpanOf({0.5f, 0, 0}, {4.5f, 0, 0.5f}));
    EXPECT_FALSE(TakenCells::SpanOf({0, 0, 0.5f}, {0.5f, 0, 4.5f}));
    EXPECT_FALSE(TakenCells::SpanOf({255.5f, 0, 0}, {256.5f, 0, 0.5f}));
    EXPECT_FALSE(TakenCells::SpanOf({std::nanf(""), 0, 0}, {0.5f, 0, 0.5f}));
    EXPECT_FALSE(TakenCells::SpanOf({1e9f, 0, 0}, {1e9f, 0, 0}));
    EXPECT_TRUE(TakenCells::SpanOf({0.5f, 0, 0.5f}, {3.5f, 0, 3.5f}));
}

}  // namespace
}  // namespace Entities

#pragma once

#include <vector>

#include "Engine/UI/Layout.h"

namespace Engine {

/// Places its active children.
class LayoutGroup : public LayoutController, public ILayoutContent {
    REFLECTED(LayoutGroup);

public:
    Margins Padding() const { return _Padding; }
    void SetPadding(Margins padding);
    Vector2 Spacing() const { return _Spacing; }
    void SetSpacing(Vector2 spacing);
    Anchor Alignment() const { return _Alignment; }
    void SetAlignment(Anchor alignment);

protected:
    void OnChildrenChanged() override { SetLayoutDirty(); }

    /// The children that take part.
    std::vector<RectTransform*> Items() const;
    /// The room inside the padding.
    float Room(Axis axis) const;
    /// How much of that much spare room the alignment puts first, on the left or at the top.
    float Lead(Axis axis, float spare) const;
    /// `offset` runs right from the left padding, or down from the top padding.
    void Put(RectTransform& item, Axis axis, float offset, float size) const;

private:
    Margins _Padding;
    Vector2 _Spacing{0};
    Anchor _Alignment = Anchor::Center;
};

/// One line of children. A child without a size of its own is as long as its content and as broad as the line.
class LineLayout : public LayoutGroup {
    REFLECTED(LineLayout);

public:
    void SetReverse(bool reverse);
    float PreferredSize(Axis axis) override;
    void Arrange(Axis axis) override;

protected:
    explicit LineLayout(Axis direction) : _direction(direction) {}

private:
    void ArrangeAlong();
    void ArrangeAcross(Axis axis);

    bool _Expand = false;  ///< Children without a length of their own share the room equally.
    bool _Reverse = false;

    Axis _direction;
};

/// Children from left to right.
class RowLayout final : public LineLayout {
    REFLECTED(RowLayout);

public:
    RowLayout() : LineLayout(HORIZONTAL) {}
};

/// Children from top to bottom.
class ColumnLayout final : public LineLayout {
    REFLECTED(ColumnLayout);

public:
    ColumnLayout() : LineLayout(VERTICAL) {}
};

/// Children in equal cells, row by row.
class GridLayout final : public LayoutGroup {
    REFLECTED(GridLayout);

public:
    Vector2 CellSize() const { return _CellSize; }
    int ColumnCount() const;
    float PreferredSize(Axis axis) override;
    void Arrange(Axis axis) override;

private:
    float Extent(Axis axis, int itemCount) const;

    Vector2 _CellSize{100};
    int _Columns = 0;  ///< 0: as many as fit.
};

/// Children at their own sizes, wrapped like words.
class FlowLayout final : public LayoutGroup {
    REFLECTED(FlowLayout);

public:
    float PreferredSize(Axis axis) override;
    void Arrange(Axis axis) override;

private:
    struct Line;

    std::vector<Line> BreakLines() const;
    float HeightOf(const std::vector<Line>& lines) const;
};

}  // namespace Engine

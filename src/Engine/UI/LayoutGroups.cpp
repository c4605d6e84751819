/*
 * Places children in lines, grids or wrapped flows. Each group answers PreferredSize for the
 * layout above it and places its items in Arrange, one axis per call. All of them take their
 * children from Items, work in offsets from the left or top padding edge, and leave it to Put to
 * turn these into positions. Where the items do not fill the room, Lead shares out the rest by the
 * alignment.
 */
#include "Engine/UI/LayoutGroups.h"

#include <algorithm>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(LayoutGroup, LayoutController) {
    FIELD(_Padding);
    FIELD(_Spacing);
    FIELD(_Alignment);
}

REFLECT(LineLayout, LayoutGroup) {
    FIELD(_Expand);
    FIELD(_Reverse);
}

REFLECT(RowLayout, LineLayout) {}

REFLECT(ColumnLayout, LineLayout) {}

REFLECT(GridLayout, LayoutGroup) {
    FIELD(_CellSize);
    FIELD(_Columns);
}

REFLECT(FlowLayout, LayoutGroup) {}

namespace {

/// Rounding must not push out an item that fits exactly.
constexpr float SLACK = 0.01f;

float Gaps(size_t itemCount, float spacing) {
    return itemCount > 1 ? spacing * static_cast<float>(itemCount - 1) : 0;
}

}  // namespace

void LayoutGroup::SetPadding(Margins padding) {
    _Padding = padding;
    SetLayoutDirty();
}

void LayoutGroup::SetSpacing(Vector2 spacing) {
    _Spacing = spacing;
    SetLayoutDirty();
}

void LayoutGroup::SetAlignment(Anchor alignment) {
    _Alignment = alignment;
    SetLayoutDirty();
}

// The items are the active children, in child order, except those whose chosen LayoutElement
// ignores layout.
std::vector<RectTransform*> LayoutGroup::Items() const {
    std::vector<RectTransform*> items;
    for (const Ref<SceneObject>& child : Owner().Children()) {
        // An inactive child needs its rectangle too, which tells the group when the child comes back.
        RectTransform& rect = RectTransform::Of(*child);
        const auto* element = LayoutElement::Of(*child);
        if (child->ActiveSelf() && !(element && element->IgnoreLayout())) items.push_back(&rect);
    }
    return items;
}

float LayoutGroup::Room(Axis axis) const {
    return GetRect().Size()[axis] - _Padding.Total()[axis];
}

// The room before the first item: with 100 to spare, centring gives 50. A negative spare works
// too, so centred items that are too large stick out equally on both sides.
float LayoutGroup::Lead(Axis axis, float spare) const {
    const Vector2 point = AnchorPoint(_Alignment);
    return spare * (axis == HORIZONTAL ? point.x : 1 - point.y);
}

// Offsets run downwards while y runs upwards, so a vertical position is the item's lower edge.
// With the top at 50, padding 10, offset 0 and size 20, the item spans 20 to 40.
void LayoutGroup::Put(RectTransform& item, Axis axis, float offset, float size) const {
    const Rect rect = GetRect();
    item.Drive(axis, axis == HORIZONTAL ? rect.x + _Padding.Left + offset : rect.YMax() - _Padding.Top - offset - size,
               size);
}

// Sizes and gaps add up along the line; across it the largest item decides.
float LineLayout::PreferredSize(Axis axis) {
    const std::vector<RectTransform*> items = Items();
    float size = axis == _direction ? Gaps(items.size(), Spacing()[axis]) : 0;
    for (RectTransform* item : items) {
        const float preferred = Layout::Measure(item->Owner(), axis).Preferred;
        size = axis == _direction ? size + preferred : std::max(size, preferred);
    }
    return size + Padding().Total()[axis];
}

void LineLayout::Arrange(Axis axis) {
    if (axis == _direction) return ArrangeAlong();
    ArrangeAcross(axis);
}

void LineLayout::SetReverse(bool reverse) {
    _Reverse = reverse;
    SetLayoutDirty();
}

// Gives each item its preferred size, then spreads the difference from the room: extra room by
// flexible shares, a shortage by how far each item can shrink to its minimum.
void LineLayout::ArrangeAlong() {
    std::vector<RectTransform*> items = Items();
    if (_Reverse) std::ranges::reverse(items);
    const float spacing = Spacing()[_direction];

    std::vector<LayoutRequest> requests;
    float spare = Room(_direction) - Gaps(items.size(), spacing);
    float shares = 0;
    float give = 0;
    for (RectTransform* item : items) {
        LayoutRequest& request = requests.emplace_back(Layout::Measure(item->Owner(), _direction));
        // Expanding items start from their minimum, not their content, so equal minimums and
        // shares give equal sizes. Fixed items keep their size unless they have a flexible share.
        if (_Expand && !request.Fixed) {
            request.Preferred = request.Min;
            if (request.Flexible == 0) request.Flexible = 1;
        }
        spare -= request.Preferred;
        shares += request.Flexible;
        give += request.Preferred - request.Min;
    }

    const float growth = spare > 0 && shares > 0 ? spare / shares : 0;
    // Two items prefer 100 each, with minimums 50 and 100, in a room of 170. Spare is -30 and give
    // is 50, so squeeze is 0.6 and they become 70 and 100. The cap at 1 stops at the minimums, and
    // the line then overflows.
    const float squeeze = spare < 0 && give > 0 ? std::min(-spare / give, 1.0f) : 0;
    std::vector<float> sizes;
    for (const LayoutRequest& request : requests) {
        const float size = Math::Lerp(request.Preferred, request.Min, squeeze) + growth * request.Flexible;
        sizes.push_back(std::min(size, request.Max));
        // What a maximum refuses is not offered to the other items; it stays in spare and moves
        // the line by the alignment.
        spare -= sizes.back() - request.Preferred;
    }

    float offset = Lead(_direction, spare);
    for (size_t i = 0; i < items.size(); ++i) {
        Put(*items[i], _direction, offset, sizes[i]);
        offset += sizes[i] + spacing;
    }
}

void LineLayout::ArrangeAcross(Axis axis) {
    const float room = Room(axis);
    for (RectTransform* item : Items()) {
        const LayoutRequest request = Layout::Measure(item->Owner(), axis);
        const bool keepsSize = request.Fixed && request.Flexible == 0;
        const float size = keepsSize ? request.Preferred : Math::Clamp(room, request.Min, request.Max);
        Put(*item, axis, Lead(axis, room - size), size);
    }
}

int GridLayout::ColumnCount() const {
    if (_Columns > 0) return _Columns;
    // Each column but the last brings a gap, so one gap is added to the room before dividing.
    // Cells of 100 with gaps of 10 in a room of 320 give 330 / 110, or 3 columns.
    return std::max(1, Math::FloorToInt((Room(HORIZONTAL) + Spacing().x + SLACK) / (_CellSize.x + Spacing().x)));
}

// Without a set column count, even the preferred width depends on the current width, through
// ColumnCount.
float GridLayout::PreferredSize(Axis axis) {
    return Extent(axis, static_cast<int>(Items().size())) + Padding().Total()[axis];
}

void GridLayout::Arrange(Axis axis) {
    const std::vector<RectTransform*> items = Items();
    const int count = static_cast<int>(items.size());
    const int columns = ColumnCount();
    const float lead = Lead(axis, Room(axis) - Extent(axis, count));
    for (int i = 0; i < count; ++i) {
        const int cell = axis == HORIZONTAL ? i % columns : i / columns;
        Put(*items[i], axis, lead + static_cast<float>(cell) * (_CellSize + Spacing())[axis], _CellSize[axis]);
    }
}

float GridLayout::Extent(Axis axis, int itemCount) const {
    if (itemCount == 0) return 0;
    const int columns = ColumnCount();
    // Rows round up: 7 items in 3 columns give 6 / 3 + 1, or 3 rows.
    const int cells = axis == HORIZONTAL ? std::min(itemCount, columns) : (itemCount - 1) / columns + 1;
    return static_cast<float>(cells) * _CellSize[axis] + Gaps(cells, Spacing()[axis]);
}

struct FlowLayout::Line {
    std::vector<std::pair<RectTransform*, Vector2>> Items;
    Vector2 Size;
};

// The preferred width puts everything on one line; the height comes from breaking lines at the
// current width.
float FlowLayout::PreferredSize(Axis axis) {
    if (axis == VERTICAL) return HeightOf(BreakLines()) + Padding().Total().y;
    const std::vector<RectTransform*> items = Items();
    float width = Gaps(items.size(), Spacing().x) + Padding().Total().x;
    for (RectTransform* item : items) width += Layout::Measure(item->Owner(), HORIZONTAL).Preferred;
    return width;
}

void FlowLayout::Arrange(Axis axis) {
    // Lines are broken afresh for each axis, since item heights may change once the horizontal
    // pass has set the widths.
    const std::vector<Line> lines = BreakLines();
    float top = Lead(VERTICAL, Room(VERTICAL) - HeightOf(lines));
    for (const Line& line : lines) {
        float left = Lead(HORIZONTAL, Room(HORIZONTAL) - line.Size.x);
        for (const auto& [item, size] : line.Items) {
            // Items lower than their line are centred in its height.
            Put(*item, axis, axis == HORIZONTAL ? left : top + (line.Size.y - size.y) / 2, size[axis]);
            left += size.x + Spacing().x;
        }
        top += line.Size.y + Spacing().y;
    }
}

std::vector<FlowLayout::Line> FlowLayout::BreakLines() const {
    const float room = Room(HORIZONTAL);
    std::vector<Line> lines;
    for (RectTransform* item : Items()) {
        const LayoutRequest width = Layout::Measure(item->Owner(), HORIZONTAL);
        // An item wider than the room shrinks to it, but not below its minimum. A fixed item
        // therefore keeps its width and may stick out.
        const Vector2 size(Math::Clamp(room, width.Min, width.Preferred),
                           Layout::Measure(item->Owner(), VERTICAL).Preferred);
        if (lines.empty() || lines.back().Size.x + Spacing().x + size.x > room + SLACK) {
            // Starting one gap below zero cancels the gap added with the first item: -10 + 10 + 80
            // is 80.
            lines.push_back({{}, {-Spacing().x, 0}});
        }
        Line& line = lines.back();
        line.Items.emplace_back(item, size);
        line.Size = {line.Size.x + Spacing().x + size.x, std::max(line.Size.y, size.y)};
    }
    return lines;
}

float FlowLayout::HeightOf(const std::vector<Line>& lines) const {
    float height = Gaps(lines.size(), Spacing().y);
    for (const Line& line : lines) height += line.Size.y;
    return height;
}

}  // namespace Engine

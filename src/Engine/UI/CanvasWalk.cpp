/*
 * Walks each root canvas depth first and lists its graphics with the state they inherit, then
 * sorts the list by sorting order. On each object the components write to one shared node, the
 * finished state is copied to the items they added, and the children inherit it with the clip
 * narrowed. Nothing is kept between walks.
 */
#include "Engine/UI/CanvasWalk.h"

#include <algorithm>

#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

bool CanvasItem::SurvivesClip(float margin) const {
    if (!Clip) return true;
    const Rect bounds = Shown->GetRectTransform().BoundsIn(Root->Owner());
    // An empty mask area hides the graphic whatever the margin, so it is tested apart from the
    // grown rectangle.
    return !Clip->Area.IsEmpty() && Clip->Area.Overlaps(Rect::FromMinMax(bounds.Min() - margin, bounds.Max() + margin));
}

namespace {

/// The sort is stable, so leaving items out before it gives the same order as leaving them out after.
void SortBySortingOrder(std::vector<CanvasItem>& items) {
    if (!std::ranges::is_sorted(items, {}, &CanvasItem::SortingOrder)) {
        std::ranges::stable_sort(items, {}, &CanvasItem::SortingOrder);
    }
}

}  // namespace

std::vector<CanvasItem> CanvasWalk::Collect(const std::vector<Canvas*>& roots) {
    std::vector<CanvasItem> items;
    for (Canvas* root : roots) Visit(root->Owner(), {.Root = root, .Clip = {}}, items);
    SortBySortingOrder(items);
    return items;
}

std::vector<CanvasItem> CanvasWalk::Collect(const std::vector<Canvas*>& roots,
                                            const std::function<bool(const CanvasItem&)>& keeps) {
    std::vector<CanvasItem> items;
    for (Canvas* root : roots) Visit(root->Owner(), {.Root = root, .Clip = {}}, items);
    std::erase_if(items, [&](const CanvasItem& item) { return !keeps(item); });
    SortBySortingOrder(items);
    return items;
}

void CanvasWalk::Visit(const SceneObject& object, const CanvasState& inherited, std::vector<CanvasItem>& items) {
    const size_t first = items.size();
    CanvasNode node{inherited, {}, items};
    for (const Ref<Component>& component : object.Components()) {
        auto* part = Cast<UIComponent>(component.AsObject());
        if (!part) continue;
        if (part->IsActiveAndEnabled()) {
            part->Describe(node);
        } else if (Cast<Canvas>(component.AsObject())) {
            // A canvas that is off hides its whole subtree, including what earlier components of
            // this object have already added. Other components that are off are merely skipped.
            return items.resize(first);
        }
    }
    // Only now, because a group or a canvas may follow the graphic among the components.
    for (size_t i = first; i < items.size(); ++i) static_cast<CanvasState&>(items[i]) = node.State;

    // Applied after the copy above, so a mask clips the children but not the graphics of its own
    // object. Nested masks leave only their common area, with the inner one's radius.
    if (const auto& inner = node.ChildClip) {
        const auto& outer = node.State.Clip;
        node.State.Clip = outer ? CanvasClip{outer->Area.Intersection(inner->Area), inner->Radius} : inner;
    }
    for (const Ref<SceneObject>& child : object.Children()) {
        if (child->ActiveSelf()) Visit(*child, node.State, items);
    }
}

}  // namespace Engine

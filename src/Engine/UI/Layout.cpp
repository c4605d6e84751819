/*
 * Collects the objects whose layout changed and arranges them when flushed. MarkDirty climbs from
 * the changed object to the topmost object it can affect and lists that once. Flush then walks
 * down from each listed root, all widths before any heights, because a height may depend on the
 * width just set. Layout groups use Measure to learn what each child asks for, combining its own
 * size, its content and its LayoutElement.
 */
#include "Engine/UI/Layout.h"

#include <algorithm>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Fitters.h"
#include "Engine/UI/LayoutGroups.h"

namespace Engine {

REFLECT(LayoutController, UIComponent) {}

REFLECT(LayoutElement, UIComponent) {
    FIELD(_Priority);
    FIELD(_Ignore);
    FIELD(_Min);
    FIELD(_Max);
    FIELD(_Preferred);
    FIELD(_Flexible);
}

namespace {

/// One layout's result can be another's input. Whatever has not settled after this many rounds waits a frame.
constexpr int MAX_ROUNDS = 8;

enum class Reach { Groups, Everything };

EngineLocal<std::vector<Weak<SceneObject>>> dirtyRoots;

template <class T>
T* EnabledOn(const SceneObject& object) {
    T* component = object.GetComponent<T>();
    return component && component->Enabled() ? component : nullptr;
}

void ArrangeTree(SceneObject& object, Axis axis, Reach reach) {
    // A group needs the size that a fitter gives its object.
    auto* group = EnabledOn<LayoutGroup>(object);
    for (LayoutController* controller : object.GetComponents<LayoutController>()) {
        if (controller != group && controller->Enabled()) controller->Arrange(axis);
    }
    if (group) group->Arrange(axis);
    // A flush stops where no enabled group places the children. MarkDirty stops climbing at the
    // same border, so a change below it lists a root of its own.
    if (!group && reach == Reach::Groups) return;
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (object.Child(i).ActiveSelf()) ArrangeTree(object.Child(i), axis, reach);
    }
}

void ArrangeTree(SceneObject& object, Reach reach) {
    ArrangeTree(object, HORIZONTAL, reach);
    ArrangeTree(object, VERTICAL, reach);
}

}  // namespace

// Under an enabled group, a child's change can move its siblings and alter the group's own size,
// so the climb goes on through every such parent. A root without a controller has nothing to
// arrange and is not listed.
void Layout::MarkDirty(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    SceneObject* root = &object;
    while (root->Parent() && EnabledOn<LayoutGroup>(*root->Parent())) root = root->Parent();
    if (!root->GetComponent<LayoutController>()) return;
    if (std::ranges::none_of(*dirtyRoots, [&](const auto& listed) { return listed == root; })) {
        dirtyRoots->push_back(root);
    }
}

// Goes down through objects without a group too, then flushes, which settles what this marked and
// also any other roots that were waiting.
void Layout::Rebuild(SceneObject& object) {
    ArrangeTree(object, Reach::Everything);
    Flush();
}

void Layout::Flush() {
    for (int round = 0; round < MAX_ROUNDS && !dirtyRoots->empty(); ++round) {
        // Arranging can mark more roots. Taking the list out first keeps this loop valid and
        // leaves the new ones for the next round.
        for (const Weak<SceneObject>& root : std::exchange(*dirtyRoots, {})) {
            if (root && root->ActiveInHierarchy()) ArrangeTree(*root, Reach::Groups);
        }
    }
}

// A fitted axis is measured by content, not by the object's own size. Content 120 wide with an
// element minimum of 150 asks for 150 and is still not fixed.
LayoutRequest Layout::Measure(SceneObject& object, Axis axis) {
    const auto* fitter = EnabledOn<SizeFitter>(object);
    const bool fitted = fitter && fitter->Fits(axis);
    const float own = fitted ? 0 : RectTransform::Of(object).OwnSize(axis);

    LayoutRequest request;
    request.Preferred = own > 0 ? own : ContentSize(object, axis);
    request.Fixed = fitted || own > 0;
    if (const auto* element = LayoutElement::Of(object)) element->Amend(request, axis);
    // This must follow Amend, which overwrites Min and can make the size fixed. With Min equal to
    // Preferred, a line has nothing to squeeze out of a fixed item.
    if (request.Fixed) request.Min = request.Preferred;
    return request;
}

float Layout::ContentSize(const SceneObject& object, Axis axis) {
    float size = 0;
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        auto* content = Cast<ILayoutContent>(&component);
        if (content && component.Enabled()) size = std::max(size, content->PreferredSize(axis));
    }
    return size;
}

void LayoutController::SetLayoutDirty() {
    Layout::MarkDirty(Owner());
}

const LayoutElement* LayoutElement::Of(const SceneObject& object) {
    const LayoutElement* best = nullptr;
    for (const Ref<Component>& component : object.Components()) {
        const auto* element = Cast<LayoutElement>(component.Get());
        if (element && element->Enabled() && (!best || element->_Priority > best->_Priority)) best = element;
    }
    return best;
}

void LayoutElement::SetPriority(int priority) {
    if (std::exchange(_Priority, priority) != priority) Changed();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (std::exchange(_Ignore, ignore) != ignore) Changed();
}

void LayoutElement::SetPreferred(Vector2 size) {
    if (std::exchange(_Preferred, size) != size) Changed();
}

void LayoutElement::SetMin(Vector2 size) {
    if (std::exchange(_Min, size) != size) Changed();
}

void LayoutElement::SetFlexible(Vector2 shares) {
    if (std::exchange(_Flexible, shares) != shares) Changed();
}

void LayoutElement::Amend(LayoutRequest& request, Axis axis) const {
    if (_Preferred[axis] > 0) {
        request.Preferred = _Preferred[axis];
        request.Fixed = true;
    }
    if (_Max[axis] > 0) request.Max = _Max[axis];
    request.Min = _Min[axis];
    // Min and Max bind even the element's own preferred size; an unset Max is infinite and an
    // unset Min is 0.
    request.Preferred = Math::Clamp(request.Preferred, request.Min, request.Max);
    request.Flexible = _Flexible[axis];
}

void LayoutElement::Changed() {
    Layout::MarkDirty(Owner());
}

}  // namespace Engine

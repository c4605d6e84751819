#include "App/Playtest/Reachable.h"

#include <algorithm>
#include <map>
#include <optional>

#include "Engine/Format/Strings.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"

namespace App {

using namespace Engine;

namespace {

/// Where a rectangle is tried, on each axis: its middle may be covered, as a backdrop's is by its window.
constexpr float SPOTS[] = {0.5f, 0.08f, 0.92f};

/// A button's name, taken apart.
struct Query {
    explicit Query(std::string_view name) {
        if (const size_t open = name.rfind('['); name.ends_with(']') && open != name.npos) {
            Ordinal = Strings::ParseInt(name.substr(open + 1, name.size() - open - 2)).value_or(0);
            name = name.substr(0, open);
        }
        Path = Strings::Split(name, '/', Strings::EmptyParts::Skip);
    }

    bool Matches(const SceneObject& button) const {
        if (Path.empty() || button.Name() != Path.back()) return false;
        auto wanted = Path.rbegin() + 1;
        for (const SceneObject* above = button.Parent(); above && wanted != Path.rend(); above = above->Parent()) {
            if (above->Name() == *wanted) ++wanted;
        }
        return wanted == Path.rend();
    }

    std::vector<std::string> Path;
    int Ordinal = 1;
};

/// Adds the object, if it answers a tap or a press, and then those of the active objects below it, depth first.
void CollectButtons(SceneObject& object, std::optional<std::string_view> named, std::vector<SceneObject*>& buttons) {
    if (!named || object.Name() == *named) {
        const auto answers = [](const Ref<Component>& component) {
            return component->IsActiveAndEnabled() &&
                   (Cast<IPointerClickHandler>(component.Get()) || Cast<IPointerDownHandler>(component.Get()));
        };
        if (std::ranges::any_of(object.Components(), answers)) buttons.push_back(&object);
    }
    for (const Ref<SceneObject>& child : object.Children()) {
        if (child->ActiveSelf()) CollectButtons(*child, named, buttons);
    }
}

/// The objects that answer a tap or a press, scene by scene and depth first; only those of that name when one is
/// given, which spares asking every component of the scenes what it is.
std::vector<SceneObject*> ActiveButtons(std::optional<std::string_view> named = std::nullopt) {
    std::vector<SceneObject*> buttons;
    for (const Ref<SceneObject>& root : Scene::AllRoots()) {
        if (root->ActiveSelf()) CollectButtons(*root, named, buttons);
    }
    return buttons;
}

bool IsDisabled(const SceneObject& button) {
    const auto* control = button.GetComponent<Selectable>();
    return control && !control->IsInteractable();
}

std::vector<Vector2> PointsToTry(const SceneObject& button) {
    const Rect screen = Rect::FromMinMax({}, Screen::Size());
    std::vector<Vector2> points;
    // The first raycast target is the button's face or its hit area.
    const std::vector<Graphic*> graphics = button.GetComponentsInChildren<Graphic>();
    const auto face = std::ranges::find_if(graphics, &Graphic::RaycastTarget);
    if (face != graphics.end() && (*face)->GetCanvas()) {
        const Rect rect = (*face)->GetRectTransform().ScreenRect().Intersection(screen);
        for (const float y : SPOTS) {
            for (const float x : SPOTS) points.push_back(rect.Min() + rect.Size() * Vector2(x, y));
        }
        if (rect.IsEmpty()) points.clear();
    }
    for (const Collider* collider : button.GetComponentsInChildren<Collider>()) {
        const Vector3 center = collider->Owner().TransformPoint(collider->Center());
        for (const Camera* camera : Camera::All()) points.emplace_back(camera->WorldToScreenPoint(center));
    }
    return points;
}

/// Something has just appeared, and a tap now would reach nothing.
bool IsHeld(const SceneObject& button) {
    return EventSystem::TapsHeldFor(&button) > 0;
}

/// Where a tap reaches the button, or would once what has just come up takes taps.
std::optional<Vector2> PointReaching(const SceneObject& button) {
    if (IsDisabled(button)) return std::nullopt;
    return EventSystem::FirstPointReaching(button, PointsToTry(button));
}

std::optional<Vector2> ReachablePoint(const SceneObject& button) {
    return IsHeld(button) ? std::nullopt : PointReaching(button);
}

/// Where a tap would reach the button but for the moment that it waits out.
std::optional<Vector2> HeldPoint(const SceneObject& button) {
    return IsHeld(button) ? PointReaching(button) : std::nullopt;
}

/// The point that `pointOf` gives the button of that name ("Ancestor/Name", "[2]" for the second that has one).
template <class PointOf>
std::optional<Vector2> FindNamed(std::string_view name, PointOf pointOf) {
    const Query query(name);
    if (query.Path.empty()) return std::nullopt;
    int found = 0;
    for (const SceneObject* button : ActiveButtons(query.Path.back())) {
        if (!query.Matches(*button)) continue;
        const std::optional<Vector2> point = pointOf(*button);
        if (point && ++found == query.Ordinal) return point;
    }
    return std::nullopt;
}

}  // namespace

std::vector<ReachableButton> ReachableButtons() {
    std::vector<ReachableButton> reachable;
    std::map<std::string, int> namesakes;
    // Those that wait out a moment after something came up are listed too: the finger that taps them waits.
    for (const SceneObject* button : ActiveButtons()) {
        const std::optional<Vector2> point = PointReaching(*button);
        if (!point) continue;
        const int ordinal = ++namesakes[button->Name()];
        reachable.push_back({ordinal == 1 ? button->Name() : fmt::format("{}[{}]", button->Name(), ordinal), *point});
    }
    return reachable;
}

std::optional<Vector2> FindButton(std::string_view name) {
    return FindNamed(name, ReachablePoint);
}

std::optional<Vector2> FindGreyedButton(std::string_view name) {
    return FindNamed(name, [](const SceneObject& button) -> std::optional<Vector2> {
        if (!IsDisabled(button)) return std::nullopt;
        return EventSystem::FirstPointReaching(button, PointsToTry(button));
    });
}

std::optional<Vector2> FindHeldButton(std::string_view name) {
    return FindNamed(name, HeldPoint);
}

std::string ExplainUnreachable(std::string_view name) {
    const Query query(name);
    if (query.Path.empty()) return fmt::format("there is no button '{}'", name);
    // A button that only waits out a moment is the one that was meant, over a namesake that is greyed or hidden.
    for (const SceneObject* button : ActiveButtons(query.Path.back())) {
        if (!query.Matches(*button) || !HeldPoint(*button)) continue;
        return fmt::format("{} takes no tap for another {:.2f} s: something has just appeared", button->Path(),
                           EventSystem::TapsHeldFor(button));
    }
    for (const SceneObject* button : ActiveButtons(query.Path.back())) {
        if (!query.Matches(*button) || ReachablePoint(*button)) continue;
        if (IsDisabled(*button)) return button->Path() + " is disabled";
        const std::vector<Vector2> points = PointsToTry(*button);
        if (points.empty()) return button->Path() + " has nothing on the screen to hit";
        const std::vector<PointerHit> hits = EventSystem::RaycastAll(points.front());
        if (hits.empty()) return button->Path() + " is hidden";
        return fmt::format("{} is covered or hidden: a tap hits {}", button->Path(), hits.front().Target->Path());
    }
    return fmt::format("there is no button '{}'", name);
}

}  // namespace App

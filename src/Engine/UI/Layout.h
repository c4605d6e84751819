#pragma once

#include <limits>

#include "Engine/UI/UIComponent.h"

namespace Engine {

/// A component whose content has a natural size. Widths are settled before heights are asked for.
class ILayoutContent : public virtual Object {
public:
    virtual float PreferredSize(Axis axis) = 0;
};

/// What an object asks of a layout, on one axis.
struct LayoutRequest {
    float Min = 0;
    float Preferred = 0;
    float Max = std::numeric_limits<float>::infinity();
    float Flexible = 0;  ///< Its share of the room that is left over.
    bool Fixed = false;  ///< It has a size of its own, and does not merely wrap its content.
};

/// Layout is done once a frame, after the late update, and only where something changed.
namespace Layout {

/// The object's size, content or children changed.
void MarkDirty(SceneObject& object);
/// Lays out the object and everything below it now.
void Rebuild(SceneObject& object);
/// Does all the layout that is due.
void Flush();

LayoutRequest Measure(SceneObject& object, Axis axis);
/// The largest natural size among the object's components.
float ContentSize(const SceneObject& object, Axis axis);

}  // namespace Layout

/// A component that sizes its own rectangle or places its children.
class LayoutController : public UIComponent {
    REFLECTED(LayoutController);

public:
    virtual void Arrange(Axis axis) = 0;
    void SetLayoutDirty();

protected:
    void OnEnable() override { SetLayoutDirty(); }
    void OnDisable() override { SetLayoutDirty(); }
    void OnRectChanged() override { SetLayoutDirty(); }
};

/// Overrules what its object would ask of the layout group above it. A size of 0 leaves that axis alone.
class LayoutElement final : public UIComponent {
    REFLECTED(LayoutElement);

public:
    /// The object's enabled element of the highest priority, the first among equals; or null.
    static const LayoutElement* Of(const SceneObject& object);

    int Priority() const { return _Priority; }
    void SetPriority(int priority);
    bool IgnoreLayout() const { return _Ignore; }
    void SetIgnoreLayout(bool ignore);
    Vector2 Preferred() const { return _Preferred; }
    void SetPreferred(Vector2 size);
    Vector2 Min() const { return _Min; }
    void SetMin(Vector2 size);
    Vector2 Flexible() const { return _Flexible; }
    void SetFlexible(Vector2 shares);

    void Amend(LayoutRequest& request, Axis axis) const;

protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed();

    int _Priority = 1;
    bool _Ignore = false;
    Vector2 _Min{0};
    Vector2 _Max{0};
    Vector2 _Preferred{0};
    Vector2 _Flexible{0};
};

}  // namespace Engine

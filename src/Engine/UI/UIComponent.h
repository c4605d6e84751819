#pragma once

#include "Engine/UI/RectTransform.h"

namespace Engine {

struct CanvasNode;

/// A component that works with its object's rectangle. An override of a hook calls its base's.
class UIComponent : public Component {
    REFLECTED(UIComponent);

public:
    RectTransform& GetRectTransform() const;
    Rect GetRect() const { return GetRectTransform().GetRect(); }

protected:
    void OnWake() override;
    /// The rectangle's size or pivot changed.
    virtual void OnRectChanged() {}

private:
    friend class RectTransform;
    friend class CanvasWalk;

    /// Says what the component means for the drawing and hit testing of its object and those below.
    virtual void Describe(CanvasNode& node) {}

    mutable Weak<RectTransform> _rectTransform;
};

}  // namespace Engine

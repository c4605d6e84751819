#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Engine/Math/Rect.h"
#include "Engine/Scene/Layers.h"

namespace Engine {

class Canvas;
class Graphic;
class SceneObject;

/// What the masks above a graphic leave of the canvas, in the root canvas's space.
struct CanvasClip {
    Rect Area;
    float Radius = 0;
};

/// What an object inherits from those above it.
struct CanvasState {
    Canvas* Root = nullptr;
    std::pair<int, int> SortingOrder{0, 0};  ///< The rank of the sorting layer, and the order in it.
    int Layer = 0;                           ///< That of the nearest canvas that is not on the default one.
    float Alpha = 1;
    bool BlocksRaycasts = true;
    std::optional<CanvasClip> Clip;
};

/// A graphic as its canvas shows it.
struct CanvasItem : CanvasState {
    Graphic* Shown = nullptr;

    /// Whether the masks leave any of its rectangle, grown by `margin`.
    bool SurvivesClip(float margin = 0) const;
};

/// One object's turn in a walk; its components fill it in.
struct CanvasNode {
    CanvasState State;
    std::optional<CanvasClip> ChildClip;
    std::vector<CanvasItem>& Items;
};

/// Lists the graphics of canvases, for drawing and hit testing alike.
class CanvasWalk {
public:
    /// The active, enabled graphics under those root canvases, from the back to the front. The roots' own order decides
    /// between equal sorting orders. Good until the scene next changes.
    static std::vector<CanvasItem> Collect(const std::vector<Canvas*>& roots);
    /// Only those of them that `keeps`, in the same order. They are left out before the sort, so that a question about
    /// a handful of the graphics on the screen does not pay for ordering all of them.
    static std::vector<CanvasItem> Collect(const std::vector<Canvas*>& roots,
                                           const std::function<bool(const CanvasItem&)>& keeps);

private:
    static void Visit(const SceneObject& object, const CanvasState& inherited, std::vector<CanvasItem>& items);
};

}  // namespace Engine

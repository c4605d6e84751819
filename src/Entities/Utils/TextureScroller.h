#pragma once

#include "Entities/Prelude.h"

namespace Entities {

/// The layers of a drifting backdrop, such as clouds or mist.
class TextureScrollerPreset final : public Asset {
    REFLECTED(TextureScrollerPreset);

public:
    /// One pattern that repeats along its way.
    struct Layer {
        REFLECTED_STRUCT(Layer);

        Ref<SceneObject> Template;
        Vector3 Period;      ///< How far the pattern goes before it looks the same again.
        float Duration = 1;  ///< Seconds for that.
    };

    std::vector<Layer> Layers;
};

/// Shows a preset's layers below its object, and keeps them drifting.
class TextureScroller final : public Component {
    REFLECTED(TextureScroller);

public:
    const Ref<TextureScrollerPreset>& CurrentPreset() const { return _override ? _override : _DefaultPreset; }
    /// Null goes back to the default one. Either way the layers start again.
    void SetCurrentPreset(Ref<TextureScrollerPreset> preset);

private:
    void OnWake() override { SetCurrentPreset(_override); }
    void OnFrameUpdate() override;

    Ref<TextureScrollerPreset> _DefaultPreset;
    Ref<TextureScrollerPreset> _override;
    std::vector<Weak<SceneObject>> _layers;
    double _time = 0;
};

}  // namespace Entities

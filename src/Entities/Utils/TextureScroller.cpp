/*
 * Creates an instance of each layer's template below the owner and moves it with the time since
 * the preset was set. Entries of _layers match the current preset's Layers by index, so both
 * change together in SetCurrentPreset.
 */
#include "Entities/Utils/TextureScroller.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Time/Time.h"

namespace Entities {

REFLECT_STRUCT(TextureScrollerPreset::Layer) {
    FIELD(Template).Required();
    FIELD(Period);
    FIELD(Duration);
}

REFLECT(TextureScrollerPreset, Asset) {
    FIELD(Layers);
}

REFLECT(TextureScroller, Component) {
    FIELD(_DefaultPreset);
}

void TextureScroller::SetCurrentPreset(Ref<TextureScrollerPreset> preset) {
    _override = std::move(preset);
    _time = 0;
    for (const Weak<SceneObject>& layer : std::exchange(_layers, {})) {
        if (layer) layer->Destroy();
    }
    if (!CurrentPreset()) return;
    for (const auto& layer : CurrentPreset()->Layers) _layers.emplace_back(&Instantiate(*layer.Template, &Owner()));
}

void TextureScroller::OnFrameUpdate() {
    _time += Time::DeltaTime();
    for (size_t index = 0; index < _layers.size(); ++index) {
        const TextureScrollerPreset::Layer& layer = CurrentPreset()->Layers[index];
        // With a Duration of 4, 10 seconds give a phase of 0.5, so half the Period. A Duration of
        // zero or less keeps the layer still.
        const float phase = layer.Duration > 0 ? static_cast<float>(std::fmod(_time / layer.Duration, 1)) : 0;
        _layers[index]->SetLocalPosition(layer.Template->LocalPosition() + layer.Period * phase);
    }
}

}  // namespace Entities

#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Where a preset comes from: a shared asset, or an object written in place.
enum class SourceType { SOPreset, RefPreset };

/// A data asset that holds a preset.
template <class TInterface>
class IPresetSourceSO : public virtual Object {
public:
    virtual Ref<TInterface> Preset() const = 0;
};

/// A preset that is either shared, through a TDataAsset, or the holder's own TReference.
template <class TInterface, class TReference, class TDataAsset>
struct APresetSource {
    REFLECTED_STRUCT_TEMPLATE(APresetSource) {
        FIELD(Source);
        FIELD(SObject);
        FIELD(Reference);
    }

    /// Null when the chosen source is empty.
    Ref<TInterface> Preset() const {
        if (Source == SourceType::RefPreset) return Reference;
        return SObject ? SObject->Preset() : nullptr;
    }
    bool TryGetPreset(Ref<TInterface>& preset) const {
        preset = Preset();
        return static_cast<bool>(preset);
    }

    SourceType Source = SourceType::SOPreset;
    Ref<TDataAsset> SObject;
    Ref<TReference> Reference;
};

}  // namespace Korrin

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
        FIELD(_Source);
        FIELD(_SObject);
        FIELD(_Reference);
    }

    /// Null when the chosen source is empty.
    Ref<TInterface> Preset() const {
        if (_Source == SourceType::RefPreset) return _Reference;
        return _SObject ? _SObject->Preset() : nullptr;
    }
    bool TryGetPreset(Ref<TInterface>& preset) const {
        preset = Preset();
        return static_cast<bool>(preset);
    }

    SourceType Source() const { return _Source; }
    void SetSource(SourceType source) { _Source = source; }
    const Ref<TDataAsset>& SObject() const { return _SObject; }
    void SetSObject(Ref<TDataAsset> asset) { _SObject = std::move(asset); }
    const Ref<TReference>& Reference() const { return _Reference; }

private:
    SourceType _Source = SourceType::SOPreset;
    Ref<TDataAsset> _SObject;
    Ref<TReference> _Reference;
};

}  // namespace Korrin

/*
 * Clones a preset through its base, whatever its kind, and finds the part of a target that the
 * preset's type needs.
 */
#include "Korrin/StateControls/AStateValuePreset.h"

#include "Engine/Assets/AssetStore.h"
#include "Engine/Reflection/Clone.h"

namespace Korrin {

REFLECT(AStateValuePreset<>, Object) {}

Ref<AStateValuePreset<>> AStateValuePreset<>::GetCopy() const {
    return Clone(*this);
}

Object* AStateValuePreset<>::Resolve(Object* target) const {
    return target ? AssetStore::PartOf(*target, TargetType()) : nullptr;
}

}  // namespace Korrin

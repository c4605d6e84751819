#include "Korrin/StateControls/AStateValuePreset.h"

#include "Engine/Assets/AssetStore.h"
#include "Engine/Reflection/Clone.h"

namespace Korrin {

REFLECT(ABaseStateValuePreset, Object) {}

void ABaseStateValuePreset::ApplyTo(Object* target) const {
    if (Object* resolved = Resolve(target)) ApplyToResolved(*resolved);
}

Ref<ABaseStateValuePreset> ABaseStateValuePreset::GetCopy() const {
    return Clone(*this);
}

Object* ABaseStateValuePreset::Resolve(Object* target) const {
    return target ? AssetStore::PartOf(*target, TargetType()) : nullptr;
}

}  // namespace Korrin

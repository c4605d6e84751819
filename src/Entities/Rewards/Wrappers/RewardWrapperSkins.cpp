#include "Entities/Rewards/Wrappers/RewardWrapperSkins.h"

#include "Engine/Rendering/Sprite.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Image.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Entities {

/// Lets saves name skins by id.
class RewardWrapperVisualDefinitionsTranslator final
    : public ADefinitionsTranslator<RewardWrapperVisualDefinition, RewardWrapperVisualDefinitionsTranslator> {
    REFLECTED(RewardWrapperVisualDefinitionsTranslator);
};

REFLECT(RewardWrapperVisualDefinitionsTranslator, ADefinitionsTranslator) {}

REFLECT(RewardWrapperSkin, Asset) {
    FIELD(_RewardWrapperTitle);
    FIELD(_DefaultSprite);
    FIELD(_DefaultSpriteName);
    FIELD(_Sprites);
    FIELD(_SpriteNames);
}

REFLECT(RewardWrapperVisualDefinition, SavedDefinition) {
    FIELD(_RewardWrapperSkin).Required();
}

REFLECT(RewardWrapperGlobalData, AGlobalDataObject) {
    FIELD(Blueprints);
    FIELD(Items);
}

REFLECT(RewardWrapperRewardInstance, ARewardInstance) {
    FIELD(WrapperDefinition).Json("UID");
    FIELD(Amount).Json("Amt");
}

REFLECT_STRUCT(RewardWrapperRewardDisplay::Element) {
    FIELD(Enabled);
    FIELD(Target);
    FIELD(VisualId);
}

REFLECT(RewardWrapperRewardDisplay, AViewBehaviour) {
    FIELD(_WrapperDefinition);
    FIELD(_UpdatedImageSprites);
    FIELD(_ValueText);
}

REFLECT(RewardWrapperRewardInstanceDisplay, ABaseRewardInstanceDisplay) {
    FIELD(_WrapperDisplay);
}

Ref<Sprite> RewardWrapperSkin::TryGetSprite(const SpriteVisualID& id) const {
    return _Sprites.GetOr(id.UniqueID());
}

std::optional<std::string> RewardWrapperSkin::TryGetSpriteName(const SpriteNameVisualID& id) const {
    const std::string* name = _SpriteNames.Find(id.UniqueID());
    return name ? std::optional(*name) : std::nullopt;
}

Ref<Sprite> RewardWrapperSkin::GetSprite(const SpriteVisualID* id) const {
    if (Ref<Sprite> sprite = id ? TryGetSprite(*id) : nullptr) return sprite;
    WarnOfDefault(id, "spriteID", "Sprite");
    return _DefaultSprite;
}

std::string RewardWrapperSkin::GetSpriteName(const SpriteNameVisualID* id) const {
    if (const std::optional<std::string> name = id ? TryGetSpriteName(*id) : std::nullopt) return *name;
    WarnOfDefault(id, "spriteNameID", "SpriteName");
    return _DefaultSpriteName;
}

void RewardWrapperSkin::WarnOfDefault(const ABaseVisualID* id, std::string_view idName, std::string_view what) const {
    const std::string problem =
        id ? fmt::format("{} is not defined for {}", what, id->UniqueID()) : fmt::format("{} is null -", idName);
    Debug::LogWarningFormat("[{}]({}) {} returning default value", TypeName(), AssetName(), problem);
}

Ref<IRewardInstance> RewardWrapperRewardInstance::GetCopy(bool) const {
    return New<RewardWrapperRewardInstance>(WrapperDefinition, Amount);
}

bool RewardWrapperRewardInstance::RewardEquals(const IRewardComparable& other) const {
    const auto* wrapper = Cast<RewardWrapperRewardInstance>(&other);
    return wrapper && wrapper->Amount == Amount && wrapper->WrapperDefinition == WrapperDefinition;
}

void RewardWrapperRewardDisplay::SetWrapperDefinition(Ref<RewardWrapperVisualDefinition> definition) {
    _WrapperDefinition = std::move(definition);
    UpdateVisual();
}

void RewardWrapperRewardDisplay::SetAmount(int amount) {
    if (_ValueText) _ValueText->SetText(std::to_string(amount));
    UpdateVisual();
}

void RewardWrapperRewardDisplay::UpdateVisual() {
    if (!_WrapperDefinition) return;
    for (const Element& element : _UpdatedImageSprites) {
        if (!element.Enabled || !element.Target || !element.VisualId) continue;
        if (const Ref<Sprite> sprite = _WrapperDefinition->Skin().TryGetSprite(*element.VisualId))
            element.Target->SetSprite(sprite);
    }
}

void RewardWrapperRewardInstanceDisplay::Display(RewardWrapperRewardInstance& reward) {
    if (!_WrapperDisplay) return;
    _WrapperDisplay->SetWrapperDefinition(reward.WrapperDefinition);
    _WrapperDisplay->SetAmount(reward.Amount);
}

}  // namespace Entities

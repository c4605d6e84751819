/*
 * Looks up sprites and names in a skin by visual id, and shows a skinned reward as images with an
 * amount. A reward instance carries a visual definition and an amount; its instance display hands
 * both to the reward display, which fetches each element's sprite through the definition from the
 * skin. The Try lookups report a missing entry to the caller, while the Get lookups log a warning
 * and fall back to the skin's default.
 */
#include "Entities/Rewards/Wrappers/RewardWrapperSkins.h"

#include "Engine/Rendering/Sprite.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Image.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT(RewardWrapperVisualDefinitionsTranslator, ADefinitionsTranslator) {}

REFLECT(ABaseRewardWrapperSkin, Asset) {}

REFLECT(RewardWrapperSkin, ABaseRewardWrapperSkin) {
    FIELD(_RewardWrapperTitle);
    FIELD(_DefaultSprite);
    FIELD(_DefaultSpriteName);
    FIELD(sprites);
    FIELD(_spriteNames);
}

REFLECT(RewardWrapperVisualDefinition, SavedDefinition) {
    // Skin() dereferences this reference, so a definition must have its skin before a title or
    // sprite is asked of it.
    FIELD(_RewardWrapperSkin).Required();
}

REFLECT(RewardWrapperGlobalData, AGlobalDataObject) {
    FIELD(_Blueprints);
    FIELD(_Items);
}

REFLECT(RewardWrapperRewardInstance, ARewardInstance) {
    FIELD(_WrapperDefinition).Json("UID");
    // Kept with the wrapper: one read back from a save without it would come back as none of its kind.
    FIELD(Amount).Json("Amt");
}

REFLECT_STRUCT(RewardWrapperRewardDisplay::Element) {
    FIELD(_Enabled);
    FIELD(_Target);
    FIELD(_VisualId);
}

REFLECT(RewardWrapperRewardDisplay, AViewBehaviour) {
    FIELD(_WrapperDefinition);
    FIELD(_UpdatedImageSprites);
    FIELD(_ValueText);
    FIELD(_RewardAmount);
}

REFLECT(RewardWrapperRewardInstanceDisplay, ABaseRewardInstanceDisplay) {
    FIELD(WrapperDisplay);
}

Ref<Sprite> ABaseRewardWrapperSkin::TryGetSprite(const SpriteVisualID& id) const {
    return Sprites().GetOr(id.UniqueID());
}

std::optional<std::string> ABaseRewardWrapperSkin::TryGetSpriteName(const SpriteNameVisualID& id) const {
    const std::string* name = SpriteNames().Find(id.UniqueID());
    // The optional keeps an entry with an empty name distinct from no entry at all, so
    // GetSpriteName returns the empty name and not the default.
    return name ? std::optional(*name) : std::nullopt;
}

Ref<Sprite> ABaseRewardWrapperSkin::GetSprite(const SpriteVisualID* id) const {
    const std::string source = "[" + TypeName() + "](" + AssetName();
    if (!id) {
        Debug::LogWarning(source + ") spriteID is null - returning default value");
    } else if (Ref<Sprite> sprite = TryGetSprite(*id)) {
        return sprite;
    } else {
        Debug::LogWarning(source + ") Sprite is not defined for " + id->AssetName() + " returning default value");
    }
    return DefaultSprite();
}

std::string ABaseRewardWrapperSkin::GetSpriteName(const SpriteNameVisualID* id) const {
    const std::string source = "[" + TypeName() + "](" + AssetName() + ") ";
    if (!id) {
        Debug::LogWarning(source + "spriteNameID is null - returning default value");
    } else if (const std::optional<std::string> name = TryGetSpriteName(*id)) {
        return *name;
    } else {
        Debug::LogWarning(source + "SpriteName is not defined for " + id->AssetName() + " returning default value");
    }
    return DefaultSpriteName();
}

Ref<IRewardInstance> RewardWrapperRewardInstance::GetCopy(bool) const {
    // The copy refers to the same definition whichever way the flag is set; only the amount is its
    // own.
    return New<RewardWrapperRewardInstance>(_WrapperDefinition, Amount);
}

bool RewardWrapperRewardInstance::RewardEquals(const IRewardComparable& other) const {
    // A reward of another type makes the cast null and so compares unequal.
    const auto* wrapper = Cast<RewardWrapperRewardInstance>(&other);
    return wrapper && wrapper->Amount == Amount && wrapper->_WrapperDefinition == _WrapperDefinition;
}

void RewardWrapperRewardDisplay::SetWrapperDefinition(Ref<RewardWrapperVisualDefinition> definition) {
    _WrapperDefinition = std::move(definition);
    UpdateVisual();
}

void RewardWrapperRewardDisplay::SetAmount(int amount) {
    _RewardAmount = amount;
    UpdateText();
    UpdateVisual();
}

void RewardWrapperRewardDisplay::UpdateText() {
    if (const Weak<Text> text = _ValueText.EvaluateField()) text->SetText(std::to_string(_RewardAmount));
}

void RewardWrapperRewardDisplay::OnShow() {
    AViewBehaviour::OnShow();
    UpdateVisual();
}

void RewardWrapperRewardDisplay::UpdateVisual() {
    // Without a definition the images keep the sprites they already have.
    if (!_WrapperDefinition) return;
    for (const Element& element : _UpdatedImageSprites) {
        if (!element._Enabled || !element._Target || !element._VisualId) continue;
        // Uses the Try lookup on purpose of the null check: an id the skin lacks leaves the image
        // as it is, with no warning and no default sprite.
        if (const Ref<Sprite> sprite = _WrapperDefinition->TryGetSprite(*element._VisualId))
            element._Target->SetSprite(sprite);
    }
}

void RewardWrapperRewardInstanceDisplay::Display(RewardWrapperRewardInstance& reward) {
    if (!WrapperDisplay) return;
    // The definition goes first so that its sprites are in place; SetAmount then writes the text
    // and refreshes the images again.
    WrapperDisplay->SetWrapperDefinition(reward.WrapperDefinition());
    WrapperDisplay->SetAmount(reward.Amount);
}

}  // namespace Entities

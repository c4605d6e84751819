#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplays.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Utils/ToggleableField.h"
#include "Korrin/Utils/VisualPresets/VisualIDs.h"

namespace Engine {
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Entities {

/// A look for wrapped rewards: a title, and tables of sprites and of sprite names by id.
class ABaseRewardWrapperSkin : public Asset {
    REFLECTED(ABaseRewardWrapperSkin);

public:
    virtual std::string Title() const = 0;
    virtual const Ref<Sprite>& DefaultSprite() const = 0;
    virtual const std::string& DefaultSpriteName() const = 0;
    /// By the names of the ids.
    virtual const OrderedMap<std::string, Ref<Sprite>>& Sprites() const = 0;
    virtual const OrderedMap<std::string, std::string>& SpriteNames() const = 0;

    Ref<Sprite> TryGetSprite(const SpriteVisualID& id) const;
    std::optional<std::string> TryGetSpriteName(const SpriteNameVisualID& id) const;
    // These warn, and give the default, for an id that is null or has no entry.
    Ref<Sprite> GetSprite(const SpriteVisualID* id) const;
    std::string GetSpriteName(const SpriteNameVisualID* id) const;
};

/// The skin that content writes.
class RewardWrapperSkin final : public ABaseRewardWrapperSkin {
    REFLECTED(RewardWrapperSkin);

public:
    std::string Title() const override { return _RewardWrapperTitle.ToString(); }
    const Ref<Sprite>& DefaultSprite() const override { return _DefaultSprite; }
    const std::string& DefaultSpriteName() const override { return _DefaultSpriteName; }
    const OrderedMap<std::string, Ref<Sprite>>& Sprites() const override { return sprites; }
    const OrderedMap<std::string, std::string>& SpriteNames() const override { return _spriteNames; }

private:
    LocalizedString _RewardWrapperTitle;
    Ref<Sprite> _DefaultSprite;
    std::string _DefaultSpriteName = "missing";
    OrderedMap<std::string, Ref<Sprite>> sprites;
    OrderedMap<std::string, std::string> _spriteNames;
};

/// A skin that saves can name.
class RewardWrapperVisualDefinition final : public SavedDefinition {
    REFLECTED(RewardWrapperVisualDefinition);

public:
    const Ref<ABaseRewardWrapperSkin>& RewardWrapperSkin() const { return _RewardWrapperSkin; }
    void SetRewardWrapperSkin(Ref<ABaseRewardWrapperSkin> skin) { _RewardWrapperSkin = std::move(skin); }
    const ABaseRewardWrapperSkin& Skin() const { return *_RewardWrapperSkin; }
    std::string RewardTitle() const { return Skin().Title(); }
    // The skin's lookups.
    Ref<Sprite> TryGetSprite(const SpriteVisualID& id) const { return Skin().TryGetSprite(id); }
    std::optional<std::string> TryGetSpriteName(const SpriteNameVisualID& id) const {
        return Skin().TryGetSpriteName(id);
    }
    Ref<Sprite> GetSprite(const SpriteVisualID* id) const { return Skin().GetSprite(id); }
    std::string GetSpriteName(const SpriteNameVisualID* id) const { return Skin().GetSpriteName(id); }

private:
    Ref<ABaseRewardWrapperSkin> _RewardWrapperSkin;
};

/// Lets saves name skins by id.
class RewardWrapperVisualDefinitionsTranslator final
    : public ADefinitionsTranslator<RewardWrapperVisualDefinition, RewardWrapperVisualDefinitionsTranslator> {
    REFLECTED(RewardWrapperVisualDefinitionsTranslator);
};

/// The skins that code knows by their role.
class RewardWrapperGlobalData final : public AGlobalDataObject<RewardWrapperGlobalData> {
    REFLECTED(RewardWrapperGlobalData);

public:
    static const Ref<RewardWrapperVisualDefinition>& Blueprints() { return Instance()->_Blueprints; }
    static const Ref<RewardWrapperVisualDefinition>& Items() { return Instance()->_Items; }

private:
    Ref<RewardWrapperVisualDefinition> _Blueprints;
    Ref<RewardWrapperVisualDefinition> _Items;
};

/// So many of something skinned. It is only for show: nothing claims it.
class RewardWrapperRewardInstance final : public ARewardInstance, public IRewardComparable {
    REFLECTED(RewardWrapperRewardInstance);

public:
    explicit RewardWrapperRewardInstance(Ref<RewardWrapperVisualDefinition> definition = nullptr, int amount = 0)
        : Amount(amount), _WrapperDefinition(std::move(definition)) {}

    const Ref<RewardWrapperVisualDefinition>& WrapperDefinition() const { return _WrapperDefinition; }
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;
    bool RewardEquals(const IRewardComparable& other) const override;

    int Amount;

private:
    Ref<RewardWrapperVisualDefinition> _WrapperDefinition;
};

/// Puts a skin's sprites into images, beside an amount.
class RewardWrapperRewardDisplay final : public AViewBehaviour {
    REFLECTED(RewardWrapperRewardDisplay);

public:
    const Ref<RewardWrapperVisualDefinition>& WrapperDefinition() const { return _WrapperDefinition; }
    /// Shows the definition's sprites at once.
    void SetWrapperDefinition(Ref<RewardWrapperVisualDefinition> definition);
    int RewardAmount() const { return _RewardAmount; }
    void SetRewardAmount(int amount) { _RewardAmount = amount; }
    /// Sets the amount, and shows it with the sprites.
    void SetAmount(int amount);
    void UpdateText();
    void UpdateVisual();

private:
    struct Element {
        REFLECTED_STRUCT(Element);

        bool _Enabled = true;
        Weak<Image> _Target;
        Ref<SpriteVisualID> _VisualId;
    };

    void OnShow() override;

    Ref<RewardWrapperVisualDefinition> _WrapperDefinition;
    std::vector<Element> _UpdatedImageSprites;
    ToggleableField<Weak<Text>> _ValueText;
    int _RewardAmount = 0;
};

/// Shows a skinned reward.
class RewardWrapperRewardInstanceDisplay final : public ARewardInstanceDisplay<RewardWrapperRewardInstance> {
    REFLECTED(RewardWrapperRewardInstanceDisplay);

public:
    Weak<RewardWrapperRewardDisplay> WrapperDisplay;

private:
    void Display(RewardWrapperRewardInstance& reward) override;
};

}  // namespace Entities

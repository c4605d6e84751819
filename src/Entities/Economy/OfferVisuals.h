#pragma once

#include <map>

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Economy/OfferDecorators.h"

namespace Engine {
class Sprite;
}

namespace Entities {

/// What the player chose, for one purchase of an advert offer, when skip tickets could pay instead. Stored as its
/// number.
enum class AdSkipOverride { NoOverride = 0, Video = 1, Skip = 2 };

/// One named value of an offer's texts, such as {count}. Presets are equal when their keys are.
class LocalizationParamPreset final : public Object {
    REFLECTED(LocalizationParamPreset);

public:
    LocalizationParamPreset() = default;
    LocalizationParamPreset(std::string key, std::string value) : _Key(std::move(key)), _Value(std::move(value)) {}

    const std::string& Key() const { return _Key; }
    /// Two presets name the same parameter when their keys are the same.
    bool operator==(const LocalizationParamPreset& other) const { return _Key == other._Key; }
    /// The key's, as equality goes by the key; 0 without one.
    size_t GetHashCode() const { return _Key.empty() ? 0 : std::hash<std::string>()(_Key); }
    /// The localized text when it is to be localized, else the plain value.
    std::string Value() const;

private:
    std::string _Key;
    bool _Localize = false;
    std::string _Value;
    LocalizedString _LocalizedValue;
};

using LocalizationParamList = std::vector<Ref<LocalizationParamPreset>>;

class SimpleOfferVisualBundleOverride;

/// How an offer looks: its name, description and icon, its decorators and the values of its texts.
class OfferVisualBundle final : public Object {
    REFLECTED(OfferVisualBundle);

public:
    const LocalizedString& NameLocalized() const { return _NameLocalized; }
    const LocalizedString& DescriptionLocalized() const { return _DescriptionLocalized; }
    const Ref<Sprite>& Icon() const { return _Icon; }
    /// A second store product that travels with the look; nothing here reads it.
    const ProductID& AdditionalProductID() const { return _AdditionalProductID; }
    const OfferDecoratorList& Decorators() const { return _Decorators; }
    const LocalizationParamList& LocalizationParameters() const { return _LocalizationParameters; }

    /// What an offer dressed in the bundle shows; without a bundle, or without a name or description in it, the
    /// undefined text and nothing else.
    static LocalizedString NameOf(const OfferVisualBundle* bundle);
    static LocalizedString DescriptionOf(const OfferVisualBundle* bundle);
    static Ref<Sprite> IconOf(const OfferVisualBundle* bundle) { return bundle ? bundle->Icon() : nullptr; }
    static OfferDecoratorList DecoratorsOf(const OfferVisualBundle* bundle) {
        return bundle ? bundle->Decorators() : OfferDecoratorList{};
    }
    static LocalizationParamList LocalizationParametersOf(const OfferVisualBundle* bundle) {
        return bundle ? bundle->LocalizationParameters() : LocalizationParamList{};
    }

    /// The same values; the lists are shared.
    Ref<OfferVisualBundle> GetCopy() const;
    /// A new bundle with this one's name, description, icon and product, the override's decorators (after this
    /// one's when it keeps them) and both parameter lists, this one's first. A repeated decorator or key keeps its
    /// first occurrence, so a key in both keeps this bundle's value.
    Ref<OfferVisualBundle> GetOverridenBundle(const SimpleOfferVisualBundleOverride* bundleOverride) const;

    void SetDecorators(OfferDecoratorList decorators) { _Decorators = std::move(decorators); }
    void SetLocalizationParameters(LocalizationParamList parameters) {
        _LocalizationParameters = std::move(parameters);
    }

private:
    LocalizedString _NameLocalized;
    LocalizedString _DescriptionLocalized;
    Ref<Sprite> _Icon;
    ProductID _AdditionalProductID;
    OfferDecoratorList _Decorators;
    LocalizationParamList _LocalizationParameters;
};

/// What a variant changes of its base offer's look: decorators and text values only.
class SimpleOfferVisualBundleOverride final : public Object {
    REFLECTED(SimpleOfferVisualBundleOverride);

public:
    bool UseParentDecorators() const { return _UseParentDecorators; }
    const OfferDecoratorList& Decorators() const { return _Decorators; }
    const LocalizationParamList& LocalizationParameters() const { return _LocalizationParameters; }

    void SetUseParentDecorators(bool use) { _UseParentDecorators = use; }
    void SetDecorators(OfferDecoratorList decorators) { _Decorators = std::move(decorators); }
    void SetLocalizationParameters(LocalizationParamList parameters) {
        _LocalizationParameters = std::move(parameters);
    }

private:
    bool _UseParentDecorators = false;
    OfferDecoratorList _Decorators;
    LocalizationParamList _LocalizationParameters;
};

/// Small facts of an offer that are decided at run time.
class OfferDynamicData final : public Object {
    REFLECTED(OfferDynamicData);

public:
    OfferDynamicData() = default;
    OfferDynamicData(std::string durationTimerID, bool doubleFirstPurchase)
        : _DurationTimerID(std::move(durationTimerID)), _DoubleFirstPurchase(doubleFirstPurchase) {}
    static Ref<OfferDynamicData> Default() { return New<OfferDynamicData>(); }

    /// The named timer that limits the offer; empty for none.
    const std::string& DurationTimerID() const { return _DurationTimerID; }
    bool DoubleFirstPurchase() const { return _DoubleFirstPurchase; }
    void SetDoubleFirstPurchase(bool doubleFirstPurchase) { _DoubleFirstPurchase = doubleFirstPurchase; }

private:
    std::string _DurationTimerID;
    bool _DoubleFirstPurchase = false;
};

}  // namespace Entities

#pragma once

#include "Korrin/Rewards/Generators/RewardPresets.h"

namespace Korrin {

class RewardGeneratorDisplayController;

/// Shows one record of a generator from its preset.
class ABaseRewardPresetDisplay : public Component {
    REFLECTED(ABaseRewardPresetDisplay);

public:
    virtual bool CanDisplayReward(const ARewardPreset& preset) const = 0;
    virtual void DisplayReward(ARewardPreset& preset, const GeneratorContext& context) = 0;

protected:
    static void ReportInvalid(const ARewardPreset& preset);
};

/// The display of one class, or one interface, of preset.
template <class T>
class ARewardPresetDisplay : public ABaseRewardPresetDisplay {
public:
    /// The one shown last.
    const Ref<T>& RewardPreset() const { return _rewardPreset; }

    bool CanDisplayReward(const ARewardPreset& preset) const final { return Cast<T>(&preset) != nullptr; }
    void DisplayReward(ARewardPreset& preset, const GeneratorContext& context) final {
        if (!CanDisplayReward(preset)) return ReportInvalid(preset);
        _rewardPreset = Cast<T>(&preset);
        DisplayRewardInternal(*_rewardPreset, context);
    }

protected:
    virtual void DisplayRewardInternal(T& preset, const GeneratorContext& context) = 0;

private:
    Ref<T> _rewardPreset;
};

/// Shows a bundle as its template stands.
class BundlePresetDisplay final : public ARewardPresetDisplay<BundleRewardPreset> {
    REFLECTED(BundlePresetDisplay);

    void DisplayRewardInternal(BundleRewardPreset&, const GeneratorContext&) override {}
};

/// One display for a whole generator.
class ACompactRewardGeneratorDisplay : public Component {
    REFLECTED(ACompactRewardGeneratorDisplay);

public:
    virtual void DisplayReward(ARewardGenerator& generator, const GeneratorContext& context) = 0;
};

/// Shows a generator as its template stands.
class SimpleCompactRewardGeneratorDisplay final : public ACompactRewardGeneratorDisplay {
    REFLECTED(SimpleCompactRewardGeneratorDisplay);

    void DisplayReward(ARewardGenerator&, const GeneratorContext&) override {}
};

/// How generators of some kind are shown (ARewardGeneratorDisplayConfig<T> shows generators of class T, over the
/// config Base it extends; ARewardGeneratorDisplayConfig<> is any config).
template <class T = void, class Base = void>
class ARewardGeneratorDisplayConfig;

template <>
class ARewardGeneratorDisplayConfig<void, void> : public virtual Object {
    REFLECTED(ARewardGeneratorDisplayConfig);

public:
    virtual bool CanBeDisplayed(const ARewardGenerator& generator) const = 0;
    virtual void DisplayReward(ARewardGenerator& generator, RewardGeneratorDisplayController& controller,
                               const GeneratorContext& context) const = 0;

protected:
    static void ReportInvalid(const ARewardGenerator& generator);
};

/// How generators of class T are shown.
template <class T, class Base>
class ARewardGeneratorDisplayConfig
    : public std::conditional_t<std::is_void_v<Base>, ARewardGeneratorDisplayConfig<>, Base> {
    using BaseConfig = std::conditional_t<std::is_void_v<Base>, ARewardGeneratorDisplayConfig<>, Base>;

public:
    bool CanBeDisplayed(const ARewardGenerator& generator) const final { return Cast<T>(&generator) != nullptr; }
    void DisplayReward(ARewardGenerator& generator, RewardGeneratorDisplayController& controller,
                       const GeneratorContext& context) const final {
        T* typed = Cast<T>(&generator);
        typed ? DisplayRewardInternal(*typed, controller, context) : BaseConfig::ReportInvalid(generator);
    }

protected:
    virtual void DisplayRewardInternal(T& generator, RewardGeneratorDisplayController& controller,
                                       const GeneratorContext& context) const = 0;
};

/// The base for generators that are shown either record by record or as one compact display.
class ARecordsDisplayConfig : public ARewardGeneratorDisplayConfig<> {
    REFLECTED(ARecordsDisplayConfig);

protected:
    void DisplayRecords(ABaseRecordRewardGenerator& generator, const std::vector<const GeneratorRecord*>& records,
                        RewardGeneratorDisplayController& controller, const GeneratorContext& context) const;

private:
    Ref<ACompactRewardGeneratorDisplay> _CompactDisplay;
    bool _OverrideDisplayStrategy = false;
    DisplayStrategyType _OverridenStrategyType = DisplayStrategyType::Expanded;
};

/// Shows every record of a bundle.
class BundleDisplayConfig final : public ARewardGeneratorDisplayConfig<BundleDefinition, ARecordsDisplayConfig> {
    REFLECTED(BundleDisplayConfig);

    void DisplayRewardInternal(BundleDefinition& bundle, RewardGeneratorDisplayController& controller,
                               const GeneratorContext& context) const override {
        DisplayRecords(bundle, bundle.AllRecords(), controller, context);
    }
};

/// A template for a record's preset. Content may write just the template's display.
struct RewardPresetDisplayConfig {
    REFLECTED_STRUCT(RewardPresetDisplayConfig);

    /// On the root of the template.
    const Ref<ABaseRewardPresetDisplay>& DisplayTemplate() const { return _DisplayTemplate; }

private:
    Ref<ABaseRewardPresetDisplay> _DisplayTemplate;
};

/// The ways in which a controller may show generators and their records. In each list the first that fits wins.
class RewardGeneratorDisplayPreset final : public Asset {
    REFLECTED(RewardGeneratorDisplayPreset);

public:
    const auto& GeneratorRecordDisplays() const { return _GeneratorRecordDisplays; }
    const auto& GeneratorDisplays() const { return _GeneratorDisplays; }

private:
    std::vector<RewardPresetDisplayConfig> _GeneratorRecordDisplays;
    std::vector<Ref<ARewardGeneratorDisplayConfig<>>> _GeneratorDisplays;
};

}  // namespace Korrin

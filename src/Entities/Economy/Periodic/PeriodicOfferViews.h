#pragma once

#include "Entities/Economy/Periodic/PeriodicOfferSelectorDefinitionProvider.h"
#include "Entities/Economy/Views/OfferDisplays.h"

namespace Engine {
class Text;
}

namespace Korrin {
class SimpleTimerView;
}

namespace Entities {

/// An offer that takes the place of another that cannot be used; the lowest priority is tried first.
template <class TOfferProvider>
struct AAlternativeOfferVariant {
    REFLECTED_STRUCT_TEMPLATE(AAlternativeOfferVariant, void) {
        FIELD(Priority);
        FIELD(OfferDefinition).Required();
    }

    int Priority = 0;
    Ref<TOfferProvider> OfferDefinition;
};

/// Any of the game's offers in that place.
struct AlternativeOfferVariant : AAlternativeOfferVariant<ABaseOfferDefinitionProvider<Economy::IOfferDefinition>> {
    REFLECTED_STRUCT(AlternativeOfferVariant);
};

/// A rotating offer in that place.
struct AlternativePeriodicOfferVariant : AAlternativeOfferVariant<PeriodicOfferSelectorDefinitionProvider> {
    REFLECTED_STRUCT(AlternativePeriodicOfferVariant);
};

/// Shows its provider's offer while the player can use it, and else the first available alternative by priority.
class MultiOfferController final : public OfferController {
    REFLECTED(MultiOfferController);

public:
    const std::vector<AlternativeOfferVariant>& AltOffers() const { return _AltOffers; }
    void SetAltOffers(std::vector<AlternativeOfferVariant> offers);
    /// The main offer while it can be used, else the first available alternative by priority.
    void RefreshOffer() override;

private:
    std::vector<AlternativeOfferVariant> _AltOffers;
};

/// A controller, the offer it shows first and the alternatives it falls back on.
struct MultiOfferRecord {
    REFLECTED_STRUCT(MultiOfferRecord);

    bool IsMultiOfferController() const;

    Weak<OfferController> _Controller;
    Ref<ABaseOfferDefinitionProvider<>> _Offer;
    std::vector<AlternativeOfferVariant> _AlternativeOffers;
};

/// Gives several controllers their offers and alternatives when it is shown.
class MultiOfferSetter final : public AViewBehaviour {
    REFLECTED(MultiOfferSetter);

protected:
    void OnShow() override;

private:
    std::vector<MultiOfferRecord> _Controllers;
};

/// A further text that shows the current step's uses: "x2", or "x2/3" with the total.
struct OfferCounterPreset {
    REFLECTED_STRUCT(OfferCounterPreset);

    void SetCount(int count, int total) const;
    const std::string& Prefix() const { return _Prefix; }
    const std::string& Suffix() const { return _Suffix; }

    Weak<Text> _Text;
    bool _ShowTotal = false;
    std::string _Prefix;
    std::string _Suffix;
};

/// Which numbers a uses text shows, and in which order.
enum class UsesDisplayMode { Remaining = 0, RemainingAndTotal = 1, TotalAndRemaining = 2 };

/// Shows a rotating offer with the time left of its period and its uses.
class PeriodicOfferController final : public OfferController {
    REFLECTED(PeriodicOfferController);

public:
    /// "4/5" and the like; throws for a mode that is none of the three.
    static std::string FormatUses(UsesDisplayMode mode, int remaining, int total, const std::string& divider);
    /// The offer, then the period's timer, its uses and the current step's counters.
    void RefreshOffer() override;

private:
    Weak<SimpleTimerView> _TimerView;
    bool _ShowVariantUses = false;  ///< The current step's uses, instead of those of all steps together.
    UsesDisplayMode _UsesDisplayMode = UsesDisplayMode::RemainingAndTotal;
    std::string _DividerOverride;  ///< Empty for "/".
    Weak<Text> _UsesText;
    std::vector<OfferCounterPreset> _CurrentOfferCountPresets;
};

/// Puts a rotating offer in its controller while the player can use it, and else the first available alternative by
/// priority.
class MultiOfferPeriodicSetter final : public AViewBehaviour {
    REFLECTED(MultiOfferPeriodicSetter);

public:
    void UpdateOffers();
    void OnOfferChanged() { UpdateOffers(); }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void Listen(bool listen);

    Ref<PeriodicOfferSelectorDefinitionProvider> _BaseOffer;
    std::vector<AlternativePeriodicOfferVariant> _AltOffers;
    Weak<PeriodicOfferController> _OfferController;
};

}  // namespace Entities

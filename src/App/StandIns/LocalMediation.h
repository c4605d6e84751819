#pragma once

#include <array>
#include <optional>

#include "Engine/Json/Json.h"
#include "Engine/Tasks/Task.h"
#include "Korrin/Adverts/Mediation/IMediationSdk.h"

namespace App {

class BannerStrip;
class ConsentSheet;

/// Stands in for the mediation service. Its full-screen ad is a placeholder with a short countdown, which pays if it is
/// watched to the end, and its banner a strip at the top or the bottom of the screen. Every answer comes on a later
/// frame. Each format can be told to fail, and that lasts across starts, in a file beside the saves.
class LocalMediation final : public Korrin::IMediationSdk {
public:
    static constexpr std::string_view FILE_NAME = "mediation.json";
    static constexpr std::string_view BANNER = "Ads/Banner";
    static constexpr std::string_view CONSENT_FLOW = "Ads/ConsentFlow";

    /// How it can be told to let the game down. Silent holds for the whole service: it never says it has started.
    enum class Failure { None, Silent, NoFill, Display };

    static void Install();
    /// The one that is installed, if it is this kind.
    static LocalMediation* Current();

    void SetSdkKey(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetHasUserConsent(bool consent) override { _consent = consent; }
    void Initialize() override;

    Korrin::MediationCallbacks& Callbacks(Korrin::MediationFormat format) override { return SlotOf(format).Callbacks; }
    bool IsReady(Korrin::MediationFormat format, const std::string& unit) const override;
    void Load(Korrin::MediationFormat format, const std::string& unit) override { LoadAd(format, unit); }
    void Show(Korrin::MediationFormat format, const std::string& unit) override { ShowAd(format, unit); }

    void CreateBanner(const std::string& unit, Korrin::MediationBannerPosition position) override;
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetBannerAutoRefresh(const std::string&, bool) override {}
    void SetBannerBackgroundColor(const std::string&, Engine::Color) override {}
    void UpdateBannerPosition(const std::string& unit, Korrin::MediationBannerPosition position) override;
    void LoadBanner(const std::string& unit) override { LoadBannerAd(unit); }
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void DestroyBanner(const std::string& unit) override;
    float GetAdaptiveBannerHeight(float width) const override;

    bool IsMuted() const override { return _muted; }
    void SetMuted(bool muted) override { _muted = muted; }

    /// Asks again for consent to personalised adverts, on a form of its own. The answer is what the ad networks are
    /// told from then on, and the form keeps it in the file, as a service keeps what its users chose.
    void ShowConsentFlowForExistingUser() override { ShowConsentFlow(); }

    /// For every format. NoFill also takes back the ads that are loaded.
    void FailWith(Failure failure);
    /// For one format. A banner that cannot be filled or fetched fails to load.
    void FailWith(Korrin::MediationFormat format, Failure failure);
    Failure FailureOf(Korrin::MediationFormat format) const { return SlotOf(format).Failing; }
    /// It has been told never to say that it has started.
    bool IsSilent() const;

    /// Whether the banner strip is on the screen, and where.
    bool IsBannerShown() const;
    Engine::Json Describe() const;
    /// playtest's `service ads rewarded|interstitial|banner fill|no-fill|fail`.
    static void Steer(const std::vector<std::string>& words, Engine::Json& answer);

private:
    struct Slot {
        Korrin::MediationCallbacks Callbacks;
        bool Ready = false;
        Failure Failing = Failure::None;
    };

    Slot& SlotOf(Korrin::MediationFormat format) { return _slots.at(static_cast<size_t>(format)); }
    const Slot& SlotOf(Korrin::MediationFormat format) const { return _slots.at(static_cast<size_t>(format)); }
    void ReadState();
    void WriteState() const;
    Engine::Task<> Report();
    Engine::Task<> LoadAd(Korrin::MediationFormat format, std::string unit);
    Engine::Task<> ShowAd(Korrin::MediationFormat format, std::string unit);
    Engine::Task<> LoadBannerAd(std::string unit);
    Engine::Task<> ShowConsentFlow();

    std::array<Slot, 5> _slots;
    Engine::CancellationSource _run;
    Engine::Weak<BannerStrip> _banner;
    Engine::Weak<ConsentSheet> _consentFlow;
    /// The last answer on its consent form, if any.
    std::optional<bool> _flowConsent;
    Korrin::MediationBannerPosition _bannerPosition = Korrin::MediationBannerPosition::BottomCenter;
    bool _bannerCreated = false;
    bool _bannerHidden = false;
    bool _consent = false;
    bool _muted = false;
};

}  // namespace App

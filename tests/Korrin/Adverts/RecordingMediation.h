/*
 * Stands in for a mediation SDK in tests of the code that drives it. Banner requests and loads are
 * appended to Calls as short texts in the order they arrive, which lets a test compare a whole
 * sequence with one list. Nothing is answered by itself: a test sets Ready and raises callbacks
 * through the reference that Callbacks returns.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Reflection/Enum.h"
#include "Korrin/Adverts/Mediation/IMediationSdk.h"

namespace Korrin {

/// A mediation service that writes down what it is asked to do, and whose callbacks the test raises.
class RecordingMediation final : public IMediationSdk {
public:
    void SetSdkKey(const std::string&) override {}
    void SetUserId(const std::string& userId) override { UserIds.push_back(userId); }
    void SetHasUserConsent(bool consent) override { Consent = consent; }
    void Initialize() override {}
    MediationCallbacks& Callbacks(MediationFormat format) override {
        // Banner callbacks have a public field of their own. The other formats are indexed by
        // their enum value, which must stay below the array's size of five.
        return format == MediationFormat::Banner ? Banner : _fullScreen[static_cast<int>(format)];
    }
    bool IsReady(MediationFormat, const std::string&) const override { return Ready; }
    void Load(MediationFormat format, const std::string&) override {
        // The format name follows the word, which keeps this entry apart from the bare "load" of a
        // banner.
        Calls.push_back(fmt::format("load {}", EnumName(format)));
    }
    void Show(MediationFormat, const std::string&) override {}
    void CreateBanner(const std::string& unit, MediationBannerPosition position) override {
        Calls.push_back(fmt::format("create {} {}", unit, EnumName(position)));
    }
    void SetBannerExtraParameter(const std::string&, const std::string& key, const std::string& value) override {
        // A key k with value v is recorded as "extra k=v"; the banner unit is left out.
        Calls.push_back(fmt::format("extra {}={}", key, value));
    }
    void SetBannerAutoRefresh(const std::string&, bool enabled) override {
        Calls.push_back(fmt::format("refresh {}", enabled));
    }
    void SetBannerBackgroundColor(const std::string&, Color) override { Calls.push_back("colour"); }
    void UpdateBannerPosition(const std::string&, MediationBannerPosition position) override {
        Calls.push_back(fmt::format("move {}", EnumName(position)));
    }
    void LoadBanner(const std::string&) override { Calls.push_back("load"); }
    void ShowBanner(const std::string&) override { Calls.push_back("show"); }
    void HideBanner(const std::string&) override { Calls.push_back("hide"); }
    void DestroyBanner(const std::string&) override { Calls.push_back("destroy"); }
    float GetAdaptiveBannerHeight(float) const override { return 50; }
    bool IsMuted() const override { return Muted; }
    void SetMuted(bool muted) override { Muted = muted; }

    // Returns the calls made since the last Take and leaves the list empty, so each check sees
    // only its own step.
    std::vector<std::string> Take() { return std::exchange(Calls, {}); }

    MediationCallbacks Banner;
    bool Ready = false;  ///< Whether every format has an ad to show.
    std::vector<std::string> Calls;
    std::vector<std::string> UserIds;
    // Empty until consent is set, so a test can tell "never told" from "told no".
    std::optional<bool> Consent;
    bool Muted = false;

private:
    MediationCallbacks _fullScreen[5];
};

}  // namespace Korrin

#pragma once

#include <vector>

#include "Engine/Json/Json.h"
#include "Korrin/Analytics/Attribution.h"

namespace App {

/// Stands in for the attribution service: every call is a line of JSON in a file beside the saves, and a link that
/// playtest hands over is resolved on the next frame.
class LocalAttribution final : public Korrin::IAttributionSdk {
public:
    static constexpr std::string_view FILE_NAME = "attribution.jsonl";

    static void Install();

    void SetLimitDataSharing(bool limit) override;
    void OptInTracking() override { Write("optInTracking", Engine::Json()); }
    void StopAllTracking() override;
    void ResumeAllTracking() override;
    void SetCustomUserId(const std::string& userId) override { Write("customUserId", userId); }
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void Event(const std::string& name, const Engine::Json& attributes) override;
    void EventWithArguments(const std::string& name, const Engine::Json& arguments) override;
    void InAppPurchase(const std::string& productId, const Engine::Json& attributes, bool restored) override;
    void CustomRevenue(const std::string& eventName, const std::string& currencyCode, double amount) override;
    void AdRevenue(const Korrin::AttributionAdRevenue& revenue) override;

    /// Resolves a link on the next frame, as the service would; `deferred` as one that led to the install.
    void Resolve(Korrin::AttributionLink link);
    /// playtest's `service attribution link URL`.
    static void Steer(const std::vector<std::string>& words, Engine::Json& answer);

private:
    void Write(std::string_view call, Engine::Json details);
    Engine::Task<> Deliver(Korrin::AttributionLink link);

    bool _initialized = false;
    bool _tracking = true;
};

}  // namespace App

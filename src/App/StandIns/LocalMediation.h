#pragma once

#include <array>

#include "Engine/Tasks/Task.h"
#include "Korrin/Adverts/Mediation/IMediationSdk.h"

namespace App {

/// Stands in for the mediation service. Its one ad is a placeholder with a short countdown, which pays if it is watched
/// to the end. Every answer comes on a later frame.
class LocalMediation final : public Korrin::IMediationSdk {
public:
    /// How it can be told to let the game down.
    enum class Failure { None, Silent, NoFill, Display };

    static void Install();

    void SetSdkKey(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetHasUserConsent(bool) override {}
    void Initialize() override;

    Korrin::MediationCallbacks& Callbacks(Korrin::MediationFormat format) override { return SlotOf(format).Callbacks; }
    bool IsReady(Korrin::MediationFormat format, const std::string& unit) const override;
    void Load(Korrin::MediationFormat format, const std::string& unit) override { LoadAd(format, unit); }
    void Show(Korrin::MediationFormat format, const std::string& unit) override { ShowAd(format, unit); }

    bool IsMuted() const override { return _muted; }
    void SetMuted(bool muted) override { _muted = muted; }

    /// NoFill also takes back the ads that are loaded.
    void FailWith(Failure failure);

private:
    struct Slot {
        Korrin::MediationCallbacks Callbacks;
        bool Ready = false;
    };

    Slot& SlotOf(Korrin::MediationFormat format) { return _slots.at(static_cast<size_t>(format)); }
    Engine::Task<> Report();
    Engine::Task<> LoadAd(Korrin::MediationFormat format, std::string unit);
    Engine::Task<> ShowAd(Korrin::MediationFormat format, std::string unit);

    std::array<Slot, 3> _slots;
    Engine::CancellationSource _run;
    Failure _failure = Failure::None;
    bool _muted = false;
};

}  // namespace App

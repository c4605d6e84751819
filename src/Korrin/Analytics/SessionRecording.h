#pragma once

#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"

namespace Korrin {

template <class T>
class AVariable;

enum class UserTrackedState { Undefined = 0, NotTracked = 1, Tracked = 2 };

/// The player's tracked state, kept in a data container.
class UserTrackedStatePersistantVariable final : public APersistentStructVariable<UserTrackedState> {
    REFLECTED(UserTrackedStatePersistantVariable);

public:
    operator UserTrackedState() { return Value(); }
};

struct SessionRecordingTriggerContext {
    int _SessionCooldown = 0;
};

/// When a session may start being recorded. A settings asset holds at most one trigger of each kind.
class ASessionRecordingTrigger : public virtual Object {
    REFLECTED(ASessionRecordingTrigger);

public:
    ASessionRecordingTrigger() = default;
    explicit ASessionRecordingTrigger(float chance) : _ChanceToTrigger(chance) {}

    virtual std::string Label() const = 0;
    float ChanceToTrigger() const { return _ChanceToTrigger; }
    int SessionCooldown() const { return _SessionCooldown; }
    bool Equals(const ASessionRecordingTrigger& other) const { return typeid(*this) == typeid(other); }
    size_t Hash() const { return typeid(*this).hash_code(); }
    bool operator==(const ASessionRecordingTrigger& other) const { return Equals(other); }

    Signal<SessionRecordingTriggerContext> TriggeredSignal;

private:
    float _ChanceToTrigger = 0.0002f;
    int _SessionCooldown = 4;
};

class FirstSessionSessionRecordingTrigger final : public ASessionRecordingTrigger {
    REFLECTED(FirstSessionSessionRecordingTrigger);

public:
    using ASessionRecordingTrigger::ASessionRecordingTrigger;
    std::string Label() const override { return "First Session Trigger"; }
};

class LaterSessionSessionRecordingTrigger final : public ASessionRecordingTrigger {
    REFLECTED(LaterSessionSessionRecordingTrigger);

public:
    using ASessionRecordingTrigger::ASessionRecordingTrigger;
    std::string Label() const override { return "Later Session Trigger"; }
};

class PurchaseSessionRecordingTrigger final : public ASessionRecordingTrigger {
    REFLECTED(PurchaseSessionRecordingTrigger);

public:
    using ASessionRecordingTrigger::ASessionRecordingTrigger;
    std::string Label() const override { return "Purchase Trigger"; }
};

/// Whether, and how rarely, play sessions are recorded. The account key is a credential and stays out of the JSON.
class SessionRecordingSettings final : public EnhancedDataAsset {
    REFLECTED(SessionRecordingSettings);

public:
    const std::string& APIKey() const { return _APIKey; }
    bool Enabled() const { return _Enabled; }
    float ChanceToRecordUser() const { return _ChanceToRecordUser; }
    const std::vector<Ref<ASessionRecordingTrigger>>& Triggers() const { return _Triggers; }

private:
    std::string _APIKey;
    bool _Enabled = false;
    float _ChanceToRecordUser = 0.0002f;
    std::vector<Ref<ASessionRecordingTrigger>> _Triggers;
};

/// Holds the recording settings and the player's state. Nothing in this build starts a recording.
class SessionRecordingManager final : public ALoadableServiceManager<SessionRecordingManager> {
    REFLECTED(SessionRecordingManager);

public:
    const Ref<SessionRecordingSettings>& Settings() const { return _Settings; }
    Korrin::UserTrackedState GetUserTrackedState() const;
    void SetUserTrackedState(Korrin::UserTrackedState state);
    int SessionCooldown() const;
    void SetSessionCooldown(int cooldown);
    bool IsRecording() const { return _isRecording; }
    void SetIsRecording(bool recording) { _isRecording = recording; }

    /// Nothing to wait for: the settings and the variables are all there is.
    Task<> LoadRoutine(ProgressCallback progress) override { co_return; }

private:
    Ref<SessionRecordingSettings> _Settings;
    Ref<AVariable<Korrin::UserTrackedState>> _UserTrackedStateVariable;
    Ref<AVariable<int>> _SessionCooldownVariable;
    bool _isRecording = false;
};

}  // namespace Korrin

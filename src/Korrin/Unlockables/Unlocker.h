#pragma once

#include "Korrin/Conditions/IRequirement.h"

namespace Korrin {

/// A requirement and its share of an unlocker's progress.
struct WeightedRequirementEntry {
    REFLECTED_STRUCT(WeightedRequirementEntry);

    const Ref<IRequirement>& Requirement() const { return _Requirement; }
    float ProgressWeight() const { return _ProgressWeight; }

private:
    Ref<IRequirement> _Requirement;
    float _ProgressWeight = 1;
};

/// Turns requirements into one state, unlocked when all are met, and one weighted progress.
class BaseUnlocker : public virtual Object {
    REFLECTED(BaseUnlocker);

public:
    /// Starts listening, and evaluates once.
    virtual void Initialize();
    /// Stops listening and goes back to locked, without a signal.
    virtual void Terminate();

    bool IsUnlocked() const { return _state.Met; }
    float UnlockProgress() const { return _state.Progress; }

    Signal<> UnlockProgressChangedSignal;
    Signal<> UnlockedStateChangedSignal;  ///< In either direction.
    Signal<> UnlockedSignal;

    /// Raises UnlockedSignal.
    virtual void OnNewlyUnlocked() { UnlockedSignal.Dispatch(); }
    /// Raises UnlockedStateChangedSignal.
    virtual void OnUnlockedStateChanged() { UnlockedStateChangedSignal.Dispatch(); }

protected:
    void UnregisterListeners();

    RequirementState _state;

private:
    void UpdateState();
    /// A requirement changed its state.
    void OnRequirementStateChanged() { UpdateState(); }
    RequirementState EvaluateRequirements() const;

    std::vector<WeightedRequirementEntry> _UnlockRequirements;
};

/// An unlocker that stays unlocked once it has been. The subclass decides where that is remembered.
class APersistentUnlocker : public BaseUnlocker {
public:
    void Initialize() override;

    virtual bool GetSavedState() const = 0;
    virtual void SetSavedState(bool unlocked) = 0;

    /// Stops listening: once unlocked, it stays so.
    void OnNewlyUnlocked() override;
    /// Remembers the state first.
    void OnUnlockedStateChanged() override;
};

}  // namespace Korrin

#pragma once

#include "Korrin/SequenceActions/ASequenceAction.h"

namespace Korrin {

/// Does one thing once its delays are over.
class ADelayedSequenceAction : public ASequenceAction {
public:
    void Complete(bool withCallbacks = true) override;

protected:
    ADelayedSequenceAction() = default;
    explicit ADelayedSequenceAction(float delay) { SetDelay(delay); }
    /// Waits so many updates, at most 65535.
    explicit ADelayedSequenceAction(int frameDelay) {
        SetFrameDelay(static_cast<std::uint16_t>(std::clamp(frameDelay, 0, 0xFFFF)));
    }

    virtual void InvokeAction(bool withCallbacks) = 0;

private:
    void Advance(float deltaTime) override;
    void Finish(bool withCallbacks);

    bool _invoking = false;
};

/// Calls back; when it is completed early, only if asked for callbacks.
class CallbackSequenceAction final : public ADelayedSequenceAction {
public:
    explicit CallbackSequenceAction(Action<> callback) : Callback(std::move(callback)) {}
    CallbackSequenceAction(Action<> callback, float delay)
        : ADelayedSequenceAction(delay), Callback(std::move(callback)) {}
    /// Calls back after so many updates.
    CallbackSequenceAction(Action<> callback, int frameDelay)
        : ADelayedSequenceAction(frameDelay), Callback(std::move(callback)) {}
    void Dispose() override;

    Action<> Callback;

private:
    void InvokeAction(bool withCallbacks) override;
};

/// Takes one step of a routine in each update, until a step answers false.
class ARoutineSequenceAction : public ASequenceAction {
public:
    using Routine = Delegate<bool()>;

    void Play() override;
    /// Drops the steps that are left.
    void Complete(bool withCallbacks = true) override;
    void Kill(bool complete = false) override;
    bool Reset(float delay = 0, bool completeActiveTween = false, bool withCallbacks = false) override;
    /// Once it plays, which its sequence may make it do early, it takes its steps without waiting out its delays.
    void Update(float parentDeltaTime) override;

protected:
    virtual Routine RoutineMethod() = 0;
    virtual void HandleRoutineStarted() {}
    virtual void HandleRoutineCompleted() {}
    /// For a kind that ends its routine from outside.
    void HandleRoutineCompletedInternal();
    /// Of the current step.
    float DeltaTime() const { return _deltaTime; }

private:
    void Advance(float deltaTime) override;
    void Step();

    Routine _activeRoutine;
    float _deltaTime = 0;
};

/// Runs the routine that it is given.
class RoutineSequenceAction : public ARoutineSequenceAction {
public:
    explicit RoutineSequenceAction(Routine routine) : _routine(std::move(routine)) {}

private:
    Routine RoutineMethod() override { return _routine; }

    Routine _routine;
};

/// Holds its sequence up while a predicate is true.
class WaitWhileSequenceAction final : public ARoutineSequenceAction {
public:
    explicit WaitWhileSequenceAction(Delegate<bool()> keepWaitingPredicate)
        : _keepWaitingPredicate(std::move(keepWaitingPredicate)) {}

private:
    Routine RoutineMethod() override {
        return {this, [this] { return _keepWaitingPredicate(); }};
    }

    Delegate<bool()> _keepWaitingPredicate;
};

/// Holds its sequence up until its owner sets IsFinished.
class WaitingSequenceAction : public ARoutineSequenceAction {
public:
    bool IsFinished = false;

private:
    Routine RoutineMethod() override {
        return {this, [this] { return !IsFinished; }};
    }
};

}  // namespace Korrin

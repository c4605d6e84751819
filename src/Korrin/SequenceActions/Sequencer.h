#pragma once

#include "Korrin/Core/Handlers.h"
#include "Korrin/Core/Services/IService.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/SequenceActions/Sequence.h"

namespace Korrin {

/// Runs a main sequence, which is a queue, and immediate actions, which each run by themselves, on game time.
class ISequencer : public ISequenceContainer {
public:
    /// It has the ids and the time scale.
    virtual Sequence& MainSequence() const = 0;
    virtual void AddSingleImmediate(const Ref<ISequenceAction>& action) = 0;
    /// The action is not disposed of.
    virtual void RemoveSingleImmediate(const ISequenceAction& action) = 0;
    virtual void Pause(bool pause) = 0;

    int ID() const { return MainSequence().ID(); }
    void SetID(int id) { MainSequence().SetID(id); }
    const std::string& StringID() const { return MainSequence().StringID(); }
    void SetStringID(std::string id) { MainSequence().SetStringID(std::move(id)); }
    bool IsPlaying() const { return MainSequence().IsPlaying() || MainSequence().HasActions(); }
    bool IsPaused() const { return MainSequence().IsPaused(); }
    bool IsCompleted() const { return MainSequence().IsCompleted(); }
    float TimeScale() const { return MainSequence().LocalTimeScale(); }
    void SetTimeScale(float scale) { MainSequence().SetLocalTimeScale(scale); }
    void Dispose() { MainSequence().Dispose(); }
};

/// The game's own sequencer, as a service.
class IGlobalSequencer : public virtual ISequencer, public virtual IService {};

/// Whoever owns one calls OnUpdate every frame; the root does so for a service.
class Sequencer : public virtual ISequencer, public IUpdateHandler {
public:
    using ISequenceContainer::Append;
    using ISequenceContainer::Prepend;
    void Append(Actions actions, std::string_view track = {}) override { _mainSequence->Append(actions, track); }
    void Prepend(Actions actions, std::string_view track = {}, bool afterPlayingAction = false) override {
        _mainSequence->Prepend(actions, track, afterPlayingAction);
    }
    Sequence* GetTrackSequence(std::string_view track) const override { return _mainSequence->GetTrackSequence(track); }
    ASequenceAction* FindAction(const std::function<bool(ASequenceAction&)>& matches, bool recursive) const override {
        return _mainSequence->FindAction(matches, recursive);
    }

    Sequence& MainSequence() const override { return *_mainSequence; }
    /// Once: an action listed twice would run at twice its pace.
    void AddSingleImmediate(const Ref<ISequenceAction>& action) override;
    void RemoveSingleImmediate(const ISequenceAction& action) override;
    /// Only when that changes anything.
    void Pause(bool pause) override;
    // The main sequence, then each immediate action that has not completed.
    void Pause();
    void Play();
    void OnUpdate() override;

private:
    static void UpdateImmediate(ISequenceAction& action, float deltaTime);

    Ref<Sequence> _mainSequence = Sequence::GetSequence();
    std::vector<Ref<ISequenceAction>> _immediateActions;
    std::vector<Ref<ISequenceAction>> _pass;  ///< Kept for its capacity.
};

/// The sequencer that SequencerInitializer registers.
class GlobalSequencer final : public Sequencer, public IGlobalSequencer {};

/// The load step that registers the global sequencer: `!SerializedLoadItemDefinition {Target: !SequencerInitializer
/// {}}`.
class SequencerInitializer final : public ILoadable, public IDependencyRepresentative {
    REFLECTED(SequencerInitializer);

public:
    Task<> Load(ProgressCallback progress) override;
    TypeSet GetRepresentedTypes() const override;
};

/// Ends when the main sequence has completed; or, given a track, when that has completed or does not exist.
Task<> WaitForSequenceEnd(Weak<ISequencer> sequencer, std::string track = {}, CancellationToken token = {});
Task<> WaitForGlobalSequenceEnd(std::string track = {}, CancellationToken token = {});

}  // namespace Korrin

#pragma once

#include <functional>
#include <span>
#include "Korrin/SequenceActions/ASequenceAction.h"

namespace Korrin {

/// Takes actions, for itself or for a track: a named sequence that runs beside its own actions. "a.b" is the track b
/// inside the track a. An action is never listed twice; one that another sequence holds moves over.
class ISequenceContainer : public virtual Object {
public:
    using Actions = std::span<const Ref<ASequenceAction>>;

    virtual void Append(Actions actions, std::string_view track = {}) = 0;
    /// First in line, or with `afterPlayingAction` behind the one that is playing.
    virtual void Prepend(Actions actions, std::string_view track = {}, bool afterPlayingAction = false) = 0;
    void Append(const Ref<ASequenceAction>& action, std::string_view track = {}) { Append(Actions(&action, 1), track); }
    void Prepend(const Ref<ASequenceAction>& action, std::string_view track = {}, bool afterPlayingAction = false) {
        Prepend(Actions(&action, 1), track, afterPlayingAction);
    }

    /// By its own name, not by a path; null when there is none.
    virtual Sequence* GetTrackSequence(std::string_view track) const = 0;
    bool ContainsTrackSequence(std::string_view track) const { return GetTrackSequence(track) != nullptr; }

    // The first match, depth first. Tracks are always searched; sequences among the actions only if `recursive`.
    virtual ASequenceAction* FindAction(const std::function<bool(ASequenceAction&)>& matches, bool recursive) const = 0;
    ASequenceAction* GetSequenceAction(int id, bool recursive = true) const;
    ASequenceAction* GetSequenceAction(std::string_view stringID, bool recursive = true) const;
    ASequenceAction* GetSequenceAction(const Object& objectID, bool recursive = true) const;
};

/// Shortcuts that put a callback into any container.
namespace SequencerExtensionMethods {

void Append(ISequenceContainer& sequencer, const Action<>& sequenceCallback, float delay = 0,
            std::string_view track = {});
void Prepend(ISequenceContainer& sequencer, const Action<>& sequenceCallback, float delay = 0,
             bool afterPlayingAction = false, std::string_view track = {});

}  // namespace SequencerExtensionMethods

/// An action that runs others, one after another or all at once, and completes when none is left.
class Sequence final : public ASequenceAction, public ISequenceContainer {
public:
    static constexpr char SEPARATOR = '.';

    /// How a search knows the action it looks for: by one of its three ids.
    class IActionIDEquality {
    public:
        virtual bool IsEqual(const ASequenceAction& action) const = 0;
        virtual bool IsEqual(const ASequenceAction& a1, const ASequenceAction& a2) const = 0;

    protected:
        ~IActionIDEquality() = default;
    };
    struct CompareIntIDs final : IActionIDEquality {
        explicit CompareIntIDs(int id) : _id(id) {}
        bool IsEqual(const ASequenceAction& action) const override { return action.ID() == _id; }
        bool IsEqual(const ASequenceAction& a1, const ASequenceAction& a2) const override { return a1.ID() == a2.ID(); }
        int _id;
    };
    struct CompareStringIDs final : IActionIDEquality {
        explicit CompareStringIDs(std::string_view id) : _id(id) {}
        bool IsEqual(const ASequenceAction& action) const override { return action.StringID() == _id; }
        bool IsEqual(const ASequenceAction& a1, const ASequenceAction& a2) const override {
            return a1.StringID() == a2.StringID();
        }
        std::string_view _id;
    };
    /// By identity.
    struct CompareObjectIDs final : IActionIDEquality {
        explicit CompareObjectIDs(const Object* id) : _id(id) {}
        bool IsEqual(const ASequenceAction& action) const override { return action.ObjectID() == _id; }
        bool IsEqual(const ASequenceAction& a1, const ASequenceAction& a2) const override {
            return a1.ObjectID() == a2.ObjectID();
        }
        const Object* _id;
    };

    /// A new empty one, whose actions run one after another.
    static Ref<Sequence> GetSequence() { return New<Sequence>(); }

    using ISequenceContainer::Append;
    using ISequenceContainer::Prepend;
    void Append(Actions actions, std::string_view track = {}) override;
    void Prepend(Actions actions, std::string_view track = {}, bool afterPlayingAction = false) override;
    Sequence* GetTrackSequence(std::string_view track) const override;
    ASequenceAction* FindAction(const std::function<bool(ASequenceAction&)>& matches, bool recursive) const override;

    Actions GetActions() const { return _actions; }
    bool HasActions() const { return !_actions.empty() || !_tracks.empty(); }
    /// The action is not disposed of.
    bool RemoveAction(const ASequenceAction& action, bool recursive = false);
    bool RemoveTrack(std::string_view track);
    // What a child, or a track, runs on this sequence when it is disposed of: it leaves the list.
    void DisposeAction(const ASequenceAction& sequenceAction) { std::erase(_actions, &sequenceAction); }
    void DisposeSection(const Sequence& sequence) { std::erase(_tracks, &sequence); }

    void Play() override;
    void Pause() override;
    void Complete(bool withCallbacks = true) override;
    void Kill(bool complete = false) override;
    void CompleteOnlyPlayingSequences();

    bool RunActionsInParallel = false;

private:
    friend class ASequenceAction;
    using List = std::vector<Ref<ASequenceAction>>;

    void Advance(float deltaTime) override;
    void OnTimeScaleChanged() override;
    void AdvanceInTurn(float deltaTime);
    void AdvanceAll(const List& list, float deltaTime);
    void Retire(ASequenceAction& action);
    /// Takes an action or a track off its list.
    void Forget(const ASequenceAction& action);
    void Insert(size_t index, Actions actions);
    void Attach(ASequenceAction& action);
    Sequence& GetOrAddTrackSequence(std::string_view track);
    /// The actions, at most so many, and then the tracks, as they are now: a callback may change both.
    List Members(size_t actionCount = SIZE_MAX) const;

    List _actions;
    List _tracks;  ///< Sequences, named by their string ids.
    List _pass;    ///< Kept for its capacity.
};

}  // namespace Korrin

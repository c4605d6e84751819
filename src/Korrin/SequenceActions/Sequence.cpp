/*
 * Holds actions that run one after another or in parallel, next to named tracks that are sequences
 * themselves and advance alongside. Append and Prepend follow a track path one name at a time,
 * making tracks as needed, and end in Insert, which moves each action over from its former
 * sequence. Advance drives both lists and retires what has finished. Callbacks may change the
 * lists at any moment, so the loops that call into members walk copies or look at the front
 * afresh.
 */
#include "Korrin/SequenceActions/Sequence.h"

#include "Korrin/SequenceActions/SequenceActions.h"

namespace Korrin {

namespace {

/// The first name of a track path, and what follows it.
std::pair<std::string_view, std::string_view> Split(std::string_view path) {
    // With '.' as the separator, "a.b.c" gives "a" and "b.c", and "a" gives "a" and an empty rest,
    // which ends the recursion in Append and Prepend.
    const size_t separator = path.find(Sequence::SEPARATOR);
    return {path.substr(0, separator), separator == path.npos ? std::string_view() : path.substr(separator + 1)};
}

// The unchecked cast relies on _tracks holding nothing but sequences, as GetOrAddTrackSequence
// ensures.
Sequence& AsSequence(const Ref<ASequenceAction>& track) {
    return static_cast<Sequence&>(*track);
}

}  // namespace

void SequencerExtensionMethods::Append(ISequenceContainer& sequencer, const Action<>& sequenceCallback, float delay,
                                       std::string_view track) {
    sequencer.Append(New<CallbackSequenceAction>(sequenceCallback, delay), track);
}

void SequencerExtensionMethods::Prepend(ISequenceContainer& sequencer, const Action<>& sequenceCallback, float delay,
                                        bool afterPlayingAction, std::string_view track) {
    sequencer.Prepend(New<CallbackSequenceAction>(sequenceCallback, delay), track, afterPlayingAction);
}

ASequenceAction* ISequenceContainer::GetSequenceAction(int id, bool recursive) const {
    const Sequence::CompareIntIDs compare(id);
    return FindAction([&](ASequenceAction& action) { return compare.IsEqual(action); }, recursive);
}

ASequenceAction* ISequenceContainer::GetSequenceAction(std::string_view stringID, bool recursive) const {
    const Sequence::CompareStringIDs compare(stringID);
    return FindAction([&](ASequenceAction& action) { return compare.IsEqual(action); }, recursive);
}

ASequenceAction* ISequenceContainer::GetSequenceAction(const Object& objectID, bool recursive) const {
    const Sequence::CompareObjectIDs compare(&objectID);
    return FindAction([&](ASequenceAction& action) { return compare.IsEqual(action); }, recursive);
}

void Sequence::Append(Actions actions, std::string_view track) {
    // New work reopens a finished sequence, since Update ignores a completed one. Each sequence
    // along the path clears its own flag in turn.
    _completed = false;
    if (track.empty()) return Insert(_actions.size(), actions);
    const auto [front, rest] = Split(track);
    GetOrAddTrackSequence(front).Append(actions, rest);
}

// With `afterPlayingAction`, an action that is already playing stays in front and the new ones go
// in at index 1; otherwise they go in at 0.
void Sequence::Prepend(Actions actions, std::string_view track, bool afterPlayingAction) {
    _completed = false;
    if (track.empty())
        return Insert(afterPlayingAction && !_actions.empty() && _actions[0]->IsPlaying() ? 1 : 0, actions);
    const auto [front, rest] = Split(track);
    GetOrAddTrackSequence(front).Prepend(actions, rest, afterPlayingAction);
}

// Compares the whole text with the names of direct tracks, so a path of several names is not
// followed.
Sequence* Sequence::GetTrackSequence(std::string_view track) const {
    const auto found = std::ranges::find_if(_tracks, [&](const auto& own) { return own->StringID() == track; });
    return found == _tracks.end() ? nullptr : &AsSequence(*found);
}

// Searches depth first, actions before tracks. `recursive` governs only sequences that stand among
// the actions; tracks are searched either way, but a track itself is never offered to `matches`.
ASequenceAction* Sequence::FindAction(const std::function<bool(ASequenceAction&)>& matches, bool recursive) const {
    for (const Ref<ASequenceAction>& action : _actions) {
        if (matches(*action)) return action.Get();
        const auto* inner = recursive ? Cast<Sequence>(action.Get()) : nullptr;
        if (ASequenceAction* found = inner ? inner->FindAction(matches, true) : nullptr) return found;
    }
    for (const Ref<ASequenceAction>& track : _tracks) {
        if (ASequenceAction* found = AsSequence(track).FindAction(matches, recursive)) return found;
    }
    return nullptr;
}

bool Sequence::RemoveAction(const ASequenceAction& action, bool recursive) {
    if (!FindAction([&](ASequenceAction& own) { return &own == &action; }, recursive)) return false;
    // The action may have been found further down, so its own parent has to let go of it, not
    // necessarily this sequence.
    action.ParentSequence()->Forget(action);
    return true;
}

bool Sequence::RemoveTrack(std::string_view track) {
    // A path such as ".b" makes a track without a name, which only its disposal takes away.
    Sequence* sequence = track.empty() ? nullptr : GetTrackSequence(track);
    if (sequence) sequence->Dispose();
    return sequence != nullptr;
}

void Sequence::Play() {
    ASequenceAction::Play();
    // Of the actions only the first is started, along with every track.
    for (const Ref<ASequenceAction>& member : Members(1)) member->Play();
}

void Sequence::Pause() {
    ASequenceAction::Pause();
    for (const Ref<ASequenceAction>& member : Members(1)) member->Pause();
}

void Sequence::Complete(bool withCallbacks) {
    // Completing one member may dispose of another, hence the copy and the check for each.
    for (const Ref<ASequenceAction>& member : Members()) {
        if (member->IsActive()) member->Complete(withCallbacks);
    }
    // An update of no length lets Advance retire the completed members and, unless a pause or a
    // delay holds it back, mark the sequence complete.
    TryUpdate(0);
}

void Sequence::Kill(bool complete) {
    // Members go first, while the sequence is still active; their disposal calls back into this
    // sequence, so the loop walks a copy.
    for (const Ref<ASequenceAction>& member : Members()) {
        if (member->IsActive()) member->Kill(complete);
    }
    ASequenceAction::Kill(complete);
}

// In turn, only the first playing action is completed; in parallel, all playing ones are, from
// last to first. Playing tracks follow in both cases.
void Sequence::CompleteOnlyPlayingSequences() {
    if (!IsPlaying()) return;
    List actions = _actions;
    if (RunActionsInParallel) std::ranges::reverse(actions);
    for (const Ref<ASequenceAction>& action : actions) {
        if (!action->IsPlaying()) continue;
        action->Complete(true);
        if (!RunActionsInParallel) break;
    }
    for (const Ref<ASequenceAction>& track : Members(0)) {
        if (track->IsPlaying()) track->Complete(true);
    }
}

void Sequence::Advance(float deltaTime) {
    // The frame in which a sequence starts takes no time for its actions.
    if (!IsPlaying()) deltaTime = 0;
    if (!EnsurePlaying()) return;
    RunActionsInParallel ? AdvanceAll(_actions, deltaTime) : AdvanceInTurn(deltaTime);
    AdvanceAll(_tracks, deltaTime);
    // A member's callback may have paused or disposed of the sequence during the pass, and then it
    // must not be marked complete.
    if (!HasActions() && IsPlaying()) SetAsComplete();
}

void Sequence::OnTimeScaleChanged() {
    for (const Ref<ASequenceAction>& member : Members()) member->SetParentTimeScale(TimeScale());
}

// When an action finishes, the next one gets the same full time within the same update: if the
// first finishes in an update of 0.1, the second also advances by 0.1. An unfinished action ends
// the loop and stays in front, even if its update threw.
void Sequence::AdvanceInTurn(float deltaTime) {
    while (!_actions.empty() && IsPlaying()) {
        ASequenceAction& action = *_actions.front();
        if (action.IsActive()) action.TryUpdate(deltaTime);
        if (action.IsActive() && !action.IsCompleted()) return;
        Retire(action);
    }
}

void Sequence::AdvanceAll(const List& list, float deltaTime) {
    // Taking the buffer out reuses its storage, yet leaves a nested call with a list of its own.
    List pass = std::move(_pass);
    pass = list;
    for (const Ref<ASequenceAction>& action : pass) {
        if (!IsPlaying()) break;
        // An earlier action in this pass may have removed this one. Those added meanwhile are not
        // in the copy and wait for the next pass.
        if (std::ranges::find(list, action) == list.end()) continue;
        if (action->IsActive()) action->TryUpdate(deltaTime);
        if (!action->IsActive() || action->IsCompleted()) Retire(*action);
    }
    // Drops the references, so that the kept buffer does not hold retired actions alive.
    pass.clear();
    _pass = std::move(pass);
}

void Sequence::Retire(ASequenceAction& action) {
    Forget(action);
    // Skipped for an action that was disposed of during its own update, so that it is not disposed
    // of twice.
    if (action.IsActive()) action.Dispose();
}

void Sequence::Forget(const ASequenceAction& action) {
    DisposeAction(action);
    std::erase(_tracks, &action);
}

// Keeps the given order and skips actions already here, which stay where they are. Inserting X, Y,
// Z at 0 into Y, A gives X, Z, Y, A, because the index moves on only for those inserted.
void Sequence::Insert(size_t index, Actions actions) {
    // A copy, since they may be another sequence's own list.
    for (const Ref<ASequenceAction>& action : List(actions.begin(), actions.end())) {
        if (std::ranges::find(_actions, action) != _actions.end()) continue;
        // Leaving the former sequence first keeps an action from being listed in two at once.
        if (Sequence* former = action->ParentSequence()) former->Forget(*action);
        _actions.insert(_actions.begin() + index++, action);
        Attach(*action);
    }
}

void Sequence::Attach(ASequenceAction& action) {
    action._parentSequence = this;
    // Passes on the product of the scales so far; OnTimeScaleChanged repeats this for all members
    // whenever it changes.
    action.SetParentTimeScale(TimeScale());
}

Sequence& Sequence::GetOrAddTrackSequence(std::string_view track) {
    if (Sequence* existing = GetTrackSequence(track)) return *existing;
    // The reference is to the sequence, not to its slot in the list, so it stays good when _tracks
    // grows.
    Sequence& sequence = AsSequence(_tracks.emplace_back(GetSequence()));
    sequence.SetStringID(std::string(track));
    Attach(sequence);
    return sequence;
}

// A copy of up to `actionCount` leading actions, then all tracks. With three actions and two
// tracks, Members(1) gives three entries and Members(0) only the two tracks.
Sequence::List Sequence::Members(size_t actionCount) const {
    List members(_actions.begin(), _actions.begin() + std::min(actionCount, _actions.size()));
    members.insert(members.end(), _tracks.begin(), _tracks.end());
    return members;
}

}  // namespace Korrin

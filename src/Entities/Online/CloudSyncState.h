#pragma once

#include <optional>

#include "Engine/Localization/LocalizedString.h"

namespace Entities {

/// Where this run's cloud save stands, and every step that moves it: whether the cloud was read, whether an upload
/// awaits the backend, whether uploads go on and, if not, why, and what the player is still to be told. The cloud-save
/// manager asks it and moves it through these steps alone, so that no two flags can disagree.
class CloudSyncState {
public:
    enum class Phase {
        /// Changes go up as the triggers, the start, a sign-in and the background ask.
        Syncing,
        /// A merged copy that the local saves lack is in the cloud: nothing more goes up before the start that takes
        /// it.
        AwaitingRestart,
        /// The saves are about to be replaced or cleared: nothing goes up for the rest of the run.
        Stopped,
        /// The player deleted the account, most likely on another phone: nothing goes up, and the player is told,
        /// until they start again.
        AccountDeleted,
    };

    Phase Current() const { return _phase; }
    /// The cloud was read at this start, and its items are what the saves were decided against.
    bool IsRead() const { return _read; }
    /// An upload of a trigger, the start, a sign-in, the background or the button is awaiting the backend.
    bool IsUploading() const { return _uploading; }
    /// Whether anything may go up now.
    bool CanUpload() const { return _phase == Phase::Syncing; }
    /// Whether this run still follows the saves' changes; only stopping ends that.
    bool IsTracking() const { return _phase != Phase::Stopped; }
    /// Which copy the start's merge kept, for saves that open later and are merged keeping the same.
    std::optional<bool> KeptAtStart() const { return _keptAtStart; }

    /// The start after a merge while the game ran, which takes the merged copy in; `told` is what the player is to be
    /// told of it.
    void Started(std::optional<Engine::LocalizedString> told);
    void Read();
    void BeginUpload();
    /// The first of two overlapping uploads to end ends this, as a trigger then need not wait for the other.
    void EndUpload();
    /// The start's saves and the cloud's came together; the first such merge is told.
    void MergedAtStart(bool keptLocal, const Engine::LocalizedString& told);
    /// An upload went up merged with another device's copy; when the result differs from the running saves, the game
    /// must start again on it.
    void MergedWhilePlaying(const Engine::LocalizedString& told, bool changesHere);
    /// An item was too large for the cloud and was left out.
    void LeftOut();
    void Stop();
    /// The account was deleted; a stop that came first stands.
    void AccountDeleted();

    /// Whether this sign-in uploads: only the first of a run that could not read the cloud does, since a later one may
    /// be another player's, as when a linked account already held one.
    bool TakeSignInUpload();
    /// Whether the game may start again now on the merged copy, no upload being under way. Taking it returns to
    /// syncing and hands over what came from the other device, for the next start to tell.
    bool WantsRestart() const { return _phase == Phase::AwaitingRestart && !_uploading; }
    std::optional<Engine::LocalizedString> TakeRestart();
    /// What came from the other device, once, when it is to be told; not before the start that shows the merged copy.
    std::optional<Engine::LocalizedString> TakeMergeToTell();
    /// Whether the player is now to be told, once a run, that something was not saved to the cloud.
    bool TakeLeftOutToTell();
    /// Whether the player is now to be told, once a run, that the account was deleted.
    bool TakeAccountDeletedToTell();

private:
    enum class Told { Nothing, Waiting, Done };

    Phase _phase = Phase::Syncing;
    bool _read = false;
    bool _uploading = false;
    bool _signInUploaded = false;
    std::optional<bool> _keptAtStart;
    std::optional<Engine::LocalizedString> _toTell;
    Told _leftOut = Told::Nothing;
    bool _toldAccountDeleted = false;
};

}  // namespace Entities

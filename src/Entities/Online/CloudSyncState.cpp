/*
 * Holds the state of one run's cloud sync as a phase, a few flags and one pending message; nothing
 * here uploads or shows anything. Callers report events through the void steps, and the Take
 * methods answer and use up what they answer in the same call, so that it is not acted on twice.
 */
#include "Entities/Online/CloudSyncState.h"

#include <utility>

namespace Entities {

void CloudSyncState::Started(std::optional<Engine::LocalizedString> told) {
    _toTell = std::move(told);
}

void CloudSyncState::Read() {
    _read = true;
}

void CloudSyncState::BeginUpload() {
    _uploading = true;
}

void CloudSyncState::EndUpload() {
    _uploading = false;
}

void CloudSyncState::MergedAtStart(bool keptLocal, const Engine::LocalizedString& told) {
    // An engaged _keptAtStart, even one holding false, means that a start merge has already left
    // its message, so it is assigned only after this test.
    if (!_keptAtStart) _toTell = told;
    _keptAtStart = keptLocal;
}

void CloudSyncState::MergedWhilePlaying(const Engine::LocalizedString& told, bool changesHere) {
    _toTell = told;
    // Only Syncing moves on: a merge that ends after Stop or AccountDeleted must not reach the
    // phase that TakeRestart turns back into Syncing.
    if (changesHere && _phase == Phase::Syncing) _phase = Phase::AwaitingRestart;
}

void CloudSyncState::LeftOut() {
    if (_leftOut == Told::Nothing) _leftOut = Told::Waiting;
}

void CloudSyncState::Stop() {
    _phase = Phase::Stopped;
}

void CloudSyncState::AccountDeleted() {
    if (_phase != Phase::Stopped) _phase = Phase::AccountDeleted;
}

bool CloudSyncState::TakeSignInUpload() {
    if (_read || _signInUploaded) return false;
    _signInUploaded = true;
    return true;
}

std::optional<Engine::LocalizedString> CloudSyncState::TakeRestart() {
    if (_phase == Phase::AwaitingRestart) _phase = Phase::Syncing;
    return std::exchange(_toTell, std::nullopt);
}

std::optional<Engine::LocalizedString> CloudSyncState::TakeMergeToTell() {
    // The message stays stored, for TakeRestart to hand over.
    if (_phase == Phase::AwaitingRestart) return std::nullopt;
    return std::exchange(_toTell, std::nullopt);
}

bool CloudSyncState::TakeAccountDeletedToTell() {
    if (_phase != Phase::AccountDeleted || _toldAccountDeleted) return false;
    _toldAccountDeleted = true;
    return true;
}

bool CloudSyncState::TakeLeftOutToTell() {
    if (_leftOut != Told::Waiting) return false;
    _leftOut = Told::Done;
    return true;
}

}  // namespace Entities

/*
 * Runs queued actions one after another, with a count that tells whether something is under way.
 * Load queues a call of Run, which starts the storage's work and raises the count if the storage
 * accepts it. The completion callback lowers the count, then either starts a first save or tells
 * the owner and lets ProceedWithQueue take the next action.
 */
#include "Korrin/Saving/Storage/LoadingUtility.h"

#include <deque>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/ScopeExit.h"
#include "Korrin/Saving/Storage/ADataStorage.h"

namespace Korrin {

namespace LoadingUtility {
namespace {

struct Queue {
    std::deque<std::function<void()>> Waiting;
    int Running = 0;
};

EngineLocal<Queue> queue;

enum class Step { Load, FirstSave };

void Run(const Ref<ADataStorage>& storage, Step step, const Action<>& callback) {
    const ASaveObject::SavedCallback finished(storage, [storage, step, callback](ASaveObject&) {
        if (step == Step::Load) return OnLoadFinished(*storage, callback);
        OnSaveFinished(*storage, callback);
    });
    // The count rises only for work that was accepted. A refusal leaves it as it was and goes on,
    // so that one storage cannot stall those behind it.
    if (step == Step::Load ? storage->LoadAsync(finished) : storage->SaveAsync(finished)) {
        ++queue->Running;
    } else {
        ProceedWithQueue();
    }
}

}  // namespace

void Load(ADataStorage& storage, const Action<>& callbackOnFinished) {
    StartOrEnqueueAction(
        [held = Ref<ADataStorage>(&storage), callbackOnFinished] { Run(held, Step::Load, callbackOnFinished); });
}

/// A storage that found no data writes its first save before the owner is told.
void OnLoadFinished(ADataStorage& storage, const Action<>& callbackOnFinished) {
    --queue->Running;
    if (!storage.SaveFileExists()) return Run(&storage, Step::FirstSave, callbackOnFinished);
    // Goes on even if the callback throws. The count is already down, so a load asked for inside
    // the callback need not wait for this one.
    const ScopeExit next(&ProceedWithQueue);
    callbackOnFinished();
}

void OnSaveFinished(ADataStorage&, const Action<>& callbackOnFinished) {
    --queue->Running;
    const ScopeExit next(&ProceedWithQueue);
    callbackOnFinished();
}

int NumProcessesRunning() {
    return queue->Running;
}

void StartOrEnqueueAction(std::function<void()> action) {
    queue->Waiting.push_back(std::move(action));
    ProceedWithQueue();
}

void ProceedWithQueue() {
    while (queue->Running == 0 && !queue->Waiting.empty()) {
        // Taken out before it runs, because the action can come back here through Run or add to
        // the queue.
        const std::function<void()> action = std::move(queue->Waiting.front());
        queue->Waiting.pop_front();
        action();
    }
}

}  // namespace LoadingUtility

}  // namespace Korrin

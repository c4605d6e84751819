#pragma once

#include <functional>

#include "Korrin/Prelude.h"

namespace Korrin {

class ADataStorage;

/// Loads storages in the background, one at a time.
namespace LoadingUtility {

/// A storage that finds no data writes its first save. One that is busy already is passed over, without the callback.
void Load(ADataStorage& storage, const Action<>& callbackOnFinished = {});
int NumProcessesRunning();
void StartOrEnqueueAction(std::function<void()> action);
void ProceedWithQueue();
/// The completion steps of a queued load and of the first save that follows it.
void OnLoadFinished(ADataStorage& storage, const Action<>& callbackOnFinished);
void OnSaveFinished(ADataStorage& storage, const Action<>& callbackOnFinished);

}  // namespace LoadingUtility

}  // namespace Korrin

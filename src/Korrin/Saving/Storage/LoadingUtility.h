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

}  // namespace LoadingUtility

}  // namespace Korrin

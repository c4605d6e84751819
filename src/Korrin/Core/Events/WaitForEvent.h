#pragma once

#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

/// Holds a routine until an Event has been triggered on the game-wide aggregator, counting from this call.
template <class TEvt>
Wait WaitForEvent(CancellationToken token = {}) {
    const Ref<Box<bool>> heard = Boxed(false);
    AGame::GlobalEventAggregator().RegisterOnce<TEvt>(heard, [flag = &heard->Value] { *flag = true; });
    return Until([heard] { return heard->Value; }, std::move(token));
}

}  // namespace Korrin

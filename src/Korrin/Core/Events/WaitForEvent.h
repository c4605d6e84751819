#pragma once

#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/AGame.h"

namespace Korrin::inline Core {

/// Holds a routine until an Event has been triggered on the game-wide aggregator, counting from the wait's making.
/// Make it with New and hand its AsWait() to the routine:
///
///     co_await New<WaitForEvent<EventRunEnded>>()->AsWait();
///
/// The aggregator holds it weakly, so a wait whose routine has gone is skipped and then freed.
template <class TEvt>
class WaitForEvent final : public Object {
public:
    /// Without a game-wide aggregator (before the root has registered it, or while quitting) it waits for good.
    WaitForEvent() {
        if (const Weak<IGlobalEventAggregator> events = AGame::Service<IGlobalEventAggregator>())
            events->Register<TEvt>(this, &WaitForEvent::OnEventTriggered);
    }

    /// What the routine asks once a frame. Once heard, the event is heard for good.
    bool KeepWaiting() const { return !_isCompleted; }
    /// The routine's wait, which keeps this object until it ends.
    Wait AsWait(CancellationToken token = {}) {
        return Until([self = Ref<WaitForEvent>(this)] { return !self->KeepWaiting(); }, std::move(token));
    }

private:
    void OnEventTriggered(const TEvt&) {
        _isCompleted = true;
        if (const Weak<IGlobalEventAggregator> events = AGame::Service<IGlobalEventAggregator>())
            events->Unregister<TEvt>(this, &WaitForEvent::OnEventTriggered);
    }

    bool _isCompleted = false;
};

}  // namespace Korrin::inline Core

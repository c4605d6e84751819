/*
 * Puts signal calls off to the end of the frame. SchedulePass queues one ticket with the game's
 * callbacks, and the ticket's Run calls the listeners; without a queue they are called at once. An
 * ordinary signal is queued directly, keyed by its address.
 */
#include "Korrin/Core/Signals/SignalWithEOF.h"

#include "Korrin/Core/AGame.h"
#include "Korrin/Core/EOFCallbacks.h"

namespace Korrin::inline Core::inline Utils {

class AEndOfFramePass::Ticket final : public Object {
public:
    explicit Ticket(AEndOfFramePass& pass) : _pass(pass) {}

    void QueueWith(EOFCallbacks& queue) {
        if (_waitingIn == &queue) return;
        _waitingIn = &queue;
        queue.Add({this, &Ticket::Run});
    }
    void Withdraw() { MarkDestroyed(); }

private:
    void Run() {
        // Cleared before the listeners run, so that one that dispatches the signal again can queue
        // another pass.
        _waitingIn = nullptr;
        _pass.DispatchOnEOF();
    }

    AEndOfFramePass& _pass;
    Weak<EOFCallbacks> _waitingIn;  ///< Not a flag, since a reboot drops the queue with whatever is in it.
};

AEndOfFramePass::AEndOfFramePass() = default;

AEndOfFramePass::~AEndOfFramePass() {
    // The queue may still name the ticket, whose reference to this pass is about to dangle.
    if (_ticket) _ticket->Withdraw();
}

void AEndOfFramePass::SchedulePass() {
    EOFCallbacks* queue = AGame::HasInstance() ? AGame::EndOfFrameCallbacks() : nullptr;
    if (!queue) return DispatchOnEOF();
    if (!_ticket) _ticket = New<Ticket>(*this);
    _ticket->QueueWith(*queue);
}

}  // namespace Korrin::inline Core::inline Utils

namespace Korrin {

void SignalExtensions::DispatchOnEOF(const Object& owner, Signal<>& signal) {
    EOFCallbacks* queue = AGame::EndOfFrameCallbacks();
    if (queue) queue->AddOnce({&owner, [&signal] { signal.Dispatch(); }}, &signal);
}

}  // namespace Korrin

/*
 * Handles the part of a promise that needs no values: early listeners are stored, late fail and
 * finally listeners are called at once, and failing ends in Close(), which empties the lists.
 */
#include "Engine/Signals/Promise.h"

namespace Engine {

BasePromise& BasePromise::Progress(const Action<float>& listener) {
    // May throw, which leaves the list unchanged.
    Admit(listener);
    _onProgress.AddUnique(listener);
    return *this;
}

BasePromise& BasePromise::Fail(const Action<std::exception_ptr>& listener) {
    if (Failed()) {
        listener(_exception);
        Close();
    } else {
        Admit(listener);
        _onFail.AddUnique(listener);
    }
    return *this;
}

BasePromise& BasePromise::Finally(const Action<>& listener) {
    if (Resolved()) {
        listener();
    } else {
        Admit(listener);
        _onFinally.AddUnique(listener);
    }
    return *this;
}

void BasePromise::ReportFail(std::exception_ptr error) {
    _exception = std::move(error);
    _state = PromiseState::Failed;
    Notify(_onFail, _exception);
    Close();
}

void BasePromise::RemoveAllListeners() {
    _onProgress.Clear();
    _onFail.Clear();
    _onFinally.Clear();
}

bool BasePromise::Fulfill() {
    if (!Pending()) return false;
    _state = PromiseState::Fulfilled;
    return true;
}

void BasePromise::Close() {
    // Emptied before the calls, so a nested Close() cannot repeat them.
    Notify(std::exchange(_onFinally, {}));
    // Virtual, so a derived promise drops its own listeners too.
    RemoveAllListeners();
}

}  // namespace Engine

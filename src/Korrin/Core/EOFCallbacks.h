#pragma once

#include "Korrin/Core/Handlers.h"

namespace Korrin {

/// The actions that wait to run once at the end of the frame. One that is queued while they run waits a frame.
class EOFCallbacks final : public AEndOfFrameHandler {
public:
    /// For a caller that knows that the action is not waiting yet.
    void Add(const Action<>& action, const void* key = nullptr);
    /// Does nothing when an equal action, or one with the same key, is waiting.
    void AddOnce(const Action<>& action, const void* key = nullptr);
    bool Remove(const Action<>& action);
    bool Contains(const Action<>& action) const;

    void OnEndOfFrame() override;

private:
    struct Entry {
        Action<> Run;
        const void* Key;
    };

    std::vector<Entry> _currentEOFActions;
    std::vector<Entry> _nextEOFActions;
};

}  // namespace Korrin

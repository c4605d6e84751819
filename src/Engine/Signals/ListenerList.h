#pragma once

#include <span>
#include <vector>

#include "Engine/Core/Shared.h"
#include "Engine/Signals/Delegate.h"

namespace Engine {

/// The part of a listener list that does not depend on the listeners' arguments. Copies share their entries until one
/// of them changes, which is what lets a dispatch take its snapshot for free.
class AnyListenerList {
public:
    /// Oldest first, and with listeners whose receivers have gone but have not been swept out yet.
    std::span<const AnyDelegate> Entries() const { return _entries ? *_entries : std::span<const AnyDelegate>(); }
    bool IsEmpty() const { return Entries().empty(); }
    int LiveCount() const;
    void Clear() { _entries = {}; }
    void RemoveDead();

protected:
    void Append(const AnyDelegate& listener);
    bool AppendUnique(const AnyDelegate& listener);
    bool RemoveLast(const AnyDelegate& listener);
    bool Has(const AnyDelegate& listener) const;

private:
    std::vector<AnyDelegate>& Editable();

    Detail::Shared<std::vector<AnyDelegate>> _entries;
};

/// Callbacks in the order of their addition. A call reaches the listeners it began with, less those that die first.
template <class... Args>
class ListenerList : public AnyListenerList {
public:
    using Callback = Action<Args...>;

    /// Adds the listener even when an equal one is there.
    void Add(const Callback& listener) { Append(listener); }
    bool AddUnique(const Callback& listener) { return AppendUnique(listener); }
    /// Takes out the last equal listener.
    bool Remove(const Callback& listener) { return RemoveLast(listener); }
    bool Contains(const Callback& listener) const { return Has(listener); }

    void operator()(Detail::Passed<Args>... args) const {
        const AnyListenerList snapshot = *this;
        for (const AnyDelegate& listener : snapshot.Entries()) {
            if (listener) Callback::Invoke(listener, args...);
        }
    }

    void CallNewestFirst(Detail::Passed<Args>... args) const {
        const AnyListenerList snapshot = *this;
        const auto entries = snapshot.Entries();
        for (size_t i = entries.size(); i-- > 0;) {
            if (entries[i]) Callback::Invoke(entries[i], args...);
        }
    }
};

}  // namespace Engine

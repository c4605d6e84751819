/*
 * Plays child tweens and callbacks from one list sorted by time. The base class turns elapsed time
 * into progress, Apply turns that back into a time on the timeline, and comparing it with
 * `_cursor` picks MoveForward or MoveBack. Children are marked as nested, so that this class moves
 * them instead of the runner. `Reached` records which items have been passed, so a callback runs
 * once per pass.
 */
#include "Engine/Tweens/SequenceTween.h"

#include <algorithm>

#include "Engine/Core/Log.h"

namespace Engine {

SequenceTween::SequenceTween(const Object* owner) : Tween(owner, 0) {
    SetEase(Ease::Linear);
}

SequenceTween& SequenceTween::Append(Tween& tween) {
    return Insert(_lastAppended = _duration, tween);
}

SequenceTween& SequenceTween::Insert(float seconds, Tween& tween) {
    if (tween._killed || _killed) return *this;
    if (tween._nested || &tween == this) throw Exception("A tween can be in one sequence only");
    tween._nested = true;
    // An endless child would have an infinite end, and nothing could follow it.
    if (tween._loops == FOREVER) tween._loops = 1;
    // The child's delay becomes part of its place, and its time scale changes its room: 2 seconds
    // at scale 2 take 1.
    return Add({seconds + tween._delay, &tween, {}}, tween._timeScale > 0 ? tween.Duration() / tween._timeScale : 0);
}

SequenceTween& SequenceTween::AppendInterval(float seconds) {
    _lastAppended = _duration;
    _duration += std::max(seconds, 0.0f);
    return *this;
}

SequenceTween& SequenceTween::PrependInterval(float seconds) {
    seconds = std::max(seconds, 0.0f);
    for (Item& item : _items) {
        item.Time += seconds;
        item.End += seconds;
    }
    _lastAppended += seconds;
    _duration += seconds;
    return *this;
}

SequenceTween& SequenceTween::Add(Item item, float duration) {
    item.Time = std::max(item.Time, 0.0f);
    item.End = item.Time + duration;
    _duration = std::max(_duration, item.End);
    const auto place = std::ranges::upper_bound(_items, item.Time, {}, &Item::Time);
    _items.insert(place, std::move(item));
    return *this;
}

void SequenceTween::Apply(float progress, bool callbacks) {
    const float time = std::clamp(progress, 0.0f, 1.0f) * _duration;
    time >= _cursor ? MoveForward(time, callbacks) : MoveBack(time);
}

void SequenceTween::MoveForward(float time, bool callbacks) {
    _cursor = time;
    // A callback may kill this sequence or move it elsewhere, which changes `_cursor`; the rest of
    // this pass is then stale.
    for (size_t i = 0; i < _items.size() && _items[i].Time <= time && _cursor == time && !_killed; ++i) {
        Item& item = _items[i];
        const bool reachedBefore = std::exchange(item.Reached, true);
        if (!item.Child) {
            // Run from a copy, since the callback may add items and so move the list's storage.
            if (!reachedBefore && callbacks) Guarded(Action<>(item.Callback), this);
        } else if (!item.Child->_complete) {
            item.Child->Seek(item.ChildTime(time), callbacks, callbacks);
        }
    }
}

void SequenceTween::MoveBack(float time) {
    _cursor = time;
    // The latest first, so that where several tweens change one value the earliest has the last word.
    for (size_t i = _items.size(); i-- > 0;) {
        Item& item = _items[i];
        // Items that ended by this time keep their end state.
        if (!item.Reached || time >= item.End) continue;
        item.Reached = time >= item.Time;
        if (!item.Child) continue;
        item.Reached ? item.Child->Seek(item.ChildTime(time), false, false) : void(item.Child->Rewind());
    }
}

void SequenceTween::OnKilled() {
    for (size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].Child) _items[i].Child->Kill();
    }
}

float SequenceTween::Item::ChildTime(float time) const {
    // From its end on the child gets its full duration, so rounding cannot leave it just short of
    // complete.
    return time >= End ? Child->Duration() : (time - Time) * Child->TimeScale();
}

}  // namespace Engine

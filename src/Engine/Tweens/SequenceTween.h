#pragma once

#include <vector>

#include "Engine/Tweens/Tween.h"

namespace Engine {

/// Tweens and callbacks on one timeline; Tweens::Sequence makes one. It takes over the tweens that it is given, so set
/// their delays and loops first, and fill a sequence before putting it into another.
class SequenceTween final : public Tween {
public:
    /// For the engine; use Tweens::Sequence.
    explicit SequenceTween(const Object* owner);

    /// At the end of everything so far.
    SequenceTween& Append(Tween& tween);
    /// At the time at which the last appended item begins.
    SequenceTween& Join(Tween& tween) { return Insert(_lastAppended, tween); }
    SequenceTween& Insert(float seconds, Tween& tween);
    SequenceTween& AppendInterval(float seconds);
    /// Moves everything so far later.
    SequenceTween& PrependInterval(float seconds);
    /// The callback is given as for an Action. It runs when the sequence passes it going forward.
    SequenceTween& AppendCallback(const auto&... callback) {
        return InsertCallback(_lastAppended = _duration, callback...);
    }
    SequenceTween& InsertCallback(float seconds, const auto&... callback) {
        return Add({seconds, nullptr, Action<>(callback...)}, 0);
    }

private:
    struct Item {
        float Time = 0;
        Ref<Tween> Child;
        Action<> Callback;
        float End = 0;
        bool Reached = false;

        float ChildTime(float time) const;
    };

    SequenceTween& Add(Item item, float duration);
    void Apply(float progress, bool callbacks) override;
    void Reset() override { MoveBack(-1); }
    void OnKilled() override;
    void MoveForward(float time, bool callbacks);
    void MoveBack(float time);

    std::vector<Item> _items;  ///< By time; those of one time in the order of their addition.
    float _lastAppended = 0;
    float _cursor = 0;
};

}  // namespace Engine

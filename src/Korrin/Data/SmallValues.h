#pragma once

#include <string>
#include <vector>

#include "Korrin/Prelude.h"

namespace Engine {
class Sprite;
}

namespace Korrin {

/// The sprites of one sheet, in order.
class SpriteSheetDefinition final : public Asset {
    REFLECTED(SpriteSheetDefinition);

public:
    const std::vector<Ref<Sprite>>& Sprites() const { return _Sprites; }

private:
    std::vector<Ref<Sprite>> _Sprites;
};

/// Whether an Amount is a number by itself or a share of something.
enum class AmountType { Absolute, Relative };

/// An absolute or a relative amount.
struct Amount {
    REFLECTED_STRUCT(Amount);

    Amount() = default;
    Amount(AmountType type, float value) : Type(type) { SetValue(value); }

    float Value() const { return Type == AmountType::Absolute ? AbsoluteValue : RelativeValue; }
    void SetValue(float value) { (Type == AmountType::Absolute ? AbsoluteValue : RelativeValue) = value; }

    AmountType Type = AmountType::Absolute;
    float AbsoluteValue = 0;
    float RelativeValue = 0;
};

/// A parameter of an Animator. The animator is told parameters by name; the hash tells two apart without comparing
/// their texts, and stays the same from one run to the next. Content gives the name, `{Name: Open}`, and the hash is
/// filled in from it when the parameter is read.
struct AnimatorParameter {
    REFLECTED_STRUCT(AnimatorParameter);

    AnimatorParameter() = default;
    explicit AnimatorParameter(std::string name);

    operator int() const { return AnimatorHash; }
    operator std::string_view() const { return Name; }

    std::string Name;
    int AnimatorHash = 0;  ///< Of Name.

private:
    void HashName();
};

/// The arguments of an event that has none.
struct EventArgs {
    static const EventArgs Empty;
};
inline const EventArgs EventArgs::Empty{};

template <class Sender = Object>
using BaseEventHandler = Action<Sender&>;
namespace Detail {
template <class TFirst, class TSecond>
struct EventHandlerOf {
    using Type = Action<TFirst, TSecond>;
};
template <class TEventArgs>
struct EventHandlerOf<TEventArgs, void> {
    using Type = Action<Object&, TEventArgs>;
};
}  // namespace Detail
/// EventHandler<> takes the sender and EventArgs, EventHandler<TEventArgs> the sender and those arguments, and
/// EventHandler<T, U> any two arguments.
template <class TFirst = EventArgs, class TSecond = void>
using EventHandler = typename Detail::EventHandlerOf<TFirst, TSecond>::Type;

}  // namespace Korrin

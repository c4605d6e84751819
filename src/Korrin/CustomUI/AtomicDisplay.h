#pragma once

#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {

/// Shows one aspect of an object, if the object, which may be null, has it. IAtomicDisplay<TPreset> can also be handed
/// one kind of visual preset directly.
template <class TPreset = void>
class IAtomicDisplay;

template <>
class IAtomicDisplay<void> : public virtual Object {
public:
    virtual bool CanDisplay(Object* target) const = 0;
    virtual void DisplayObject(Object* target) = 0;
};

/// A display of one kind of visual preset, which it can also be handed directly.
template <class TPreset>
class IAtomicDisplay : public virtual IAtomicDisplay<> {
public:
    virtual void DisplayTargetPreset(const TPreset& preset) = 0;
};

/// Hands one object to each of its child displays.
class ParentAtomicDisplay : public AViewBehaviour, public virtual IAtomicDisplay<> {
    REFLECTED(ParentAtomicDisplay);

public:
    bool CanDisplay(Object* target) const override { return true; }
    void DisplayObject(Object* target) override;

private:
    /// A scene object stands for all the displays on it.
    std::vector<Weak<Object>> _ChildDisplays;
};

/// The displays that a ParentAtomicDisplay serves: AChildAtomicDisplay<T> shows objects that are a T and ignores all
/// others, AChildAtomicDisplay<> is any of them.
template <class T = void>
class AChildAtomicDisplay;

template <>
class AChildAtomicDisplay<void> : public AViewBehaviour, public virtual IAtomicDisplay<> {
    REFLECTED(AChildAtomicDisplay);
};

/// Shows objects that are a T, and ignores all others.
template <class T>
class AChildAtomicDisplay : public AChildAtomicDisplay<> {
public:
    bool CanDisplay(Object* target) const override { return Cast<T>(target) != nullptr; }
    void DisplayObject(Object* target) override {
        if (T* typed = Cast<T>(target)) DisplayTargetType(*typed);
    }
    virtual void DisplayTargetType(T& target) = 0;
};

}  // namespace Korrin

#pragma once

#include "Engine/Math/Vector.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Saving/DirtyFlag.h"

namespace Korrin {

class CurrencyPocketChangeEntry;
class PocketSave;

/// A wallet's balance of one currency, which is never negative and stops at the largest int if it is whole. Beside the
/// real value it has a display value, which lags behind while a gain is on its way to the counter.
class CurrencyPocket : public Object {
public:
    using ChangeSignal = Signal<CurrencyPocket&, CurrencyChange>;

    CurrencyPocket(Ref<ABaseCurrencyDefinition> definition, Ref<PocketSave> save, Weak<IDirtyFlag> saving);

    const Ref<ABaseCurrencyDefinition>& Definition() const { return _definition; }
    /// The save that holds the pocket, or null.
    Weak<IDirtyFlag> Saving() const { return _saving; }

    int Value() const { return GetCurrencyAmount().Value(); }
    CurrencyAmount GetCurrencyAmount() const;
    int DisplayValue() const { return DisplayCurrencyAmount().Value(); }
    CurrencyAmount DisplayCurrencyAmount() const { return {_definition, Shown()}; }

    /// Replaces both values. Gains that were still to be shown are forgotten.
    void Set(double value, DirtyFlag flag = DirtyFlag::OnEndOfFrame);
    /// Moves both values. It allocates nothing.
    void Add(double delta, DirtyFlag flag = DirtyFlag::OnEndOfFrame);
    /// Moves the real value only; the entry moves the other.
    [[nodiscard]] Ref<CurrencyPocketChangeEntry> AddSilent(double delta, DirtyFlag flag = DirtyFlag::OnEndOfFrame);
    void AddToDisplayValue(double delta);
    /// Shows the real value, and voids the entries that have not been applied.
    void SyncDisplayValue(bool dispatchChangeEvent = true);

    /// Takes its balance from a save that has replaced its own.
    void Rebind(Ref<PocketSave> save);

    ChangeSignal SignalOnCurrencyChange;
    ChangeSignal SignalOnCurrencyDisplayValueChange;
    /// Given an entry, where it starts on the screen and a delay. True means that it will apply the entry.
    Delegate<bool(CurrencyPocketChangeEntry&, std::optional<Vector2>, float)> AnimatedChangeHandler;

protected:
    PocketSave& Save() const { return *_save; }
    void SetDirty(DirtyFlag flag) const;
    /// The real value has changed, and has been neither saved nor announced yet.
    virtual void OnValueStored() {}

private:
    friend class CurrencyPocketChangeEntry;

    double Limited(double value) const;
    double Shown() const;
    CurrencyChange Store(double value, DirtyFlag flag);
    void AnnounceReal(const CurrencyChange& change);
    void AnnounceShown();

    Ref<ABaseCurrencyDefinition> _definition;
    Ref<PocketSave> _save;
    Weak<IDirtyFlag> _saving;
    double _withheld = 0;   ///< How much of the real value is not shown yet.
    double _announced = 0;  ///< The display value that listeners know.
    int _syncCount = 0;
};

/// A change that a pocket has yet to show. However many hold it, it counts once.
class CurrencyPocketChangeEntry final : public Object {
public:
    /// An invalid entry, which does nothing.
    CurrencyPocketChangeEntry() = default;
    CurrencyPocketChangeEntry(CurrencyChange change, CurrencyPocket& pocket);

    /// False once it has been applied, or handed to an animation.
    bool IsValid() const;
    const CurrencyChange& GetCurrencyChange() const { return _change; }
    Weak<CurrencyPocket> GetCurrencyPocket() const { return _pocket; }

    void ApplyToDisplayValue();
    /// Flies in from a point in screen pixels, or else from the middle. If nothing animates it, it is applied at once.
    void Animate(std::optional<Vector2> screenPosition = {}, float delay = 0);
    /// From an object of the interface, or of the world as the main camera sees it.
    void Animate(const SceneObject& source, float delay = 0);
    void Animate(const Component& source, float delay = 0) { Animate(source.Owner(), delay); }

    /// Moves part of the change into an entry of its own.
    Ref<CurrencyPocketChangeEntry> Split(double delta);

private:
    CurrencyChange _change;
    Weak<CurrencyPocket> _pocket;
    int _syncCount = 0;
    bool _spent = false;
};

using IUpdateCurrencyDisplayValue = CurrencyPocketChangeEntry;

}  // namespace Korrin

/*
 * Passes one piece of data from a display to the elements that show it. LinkData on the display
 * announces the old value, stores the new one and announces that; an element listens to both
 * signals from OnShow to OnHide. Going from A to B, a shown element gets OnDataWillUnlink(A) and
 * then OnLinkedDataChanged(B).
 */
#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {

/// Holds one piece of data for the elements that show its parts. TData is a handle or an optional: empty means none.
template <class TData>
class AModularDisplay : public AViewBehaviour {
public:
    const TData& LinkedData() const { return _linkedData; }
    void SetLinkedData(TData data) { LinkData(std::move(data)); }

    void LinkData(TData data) {
        // Linking equal data again is silent: no hook runs and no signal is sent, so this can't
        // serve to force a refresh.
        if (data == _linkedData) return;
        if (_linkedData) {
            // LinkedData() still returns the old value here, and the display's own hook runs
            // before the elements hear of it. If there was no data, this step is skipped.
            OnDataWillUnlink(_linkedData);
            SignalDataWillUnlink.Dispatch(_linkedData);
        }
        _linkedData = std::move(data);
        // Also runs when the new value is none, so an override must cope with empty data.
        OnDataLinked(_linkedData);
        SignalLinkedDataChanged.Dispatch(_linkedData);
    }

    Signal<TData> SignalDataWillUnlink;
    Signal<TData> SignalLinkedDataChanged;

protected:
    AModularDisplay() = default;

    virtual void OnDataWillUnlink(const TData& data) {}
    virtual void OnDataLinked(const TData& data) {}

private:
    TData _linkedData{};
};

/// Follows the data of its display for as long as it is shown.
template <class TData>
class AModularDisplayElement : public AViewBehaviour {
    REFLECTED_TEMPLATE(AModularDisplayElement, AViewBehaviour) {
        FIELD(_parentModularDisplay).Alias("_ParentModularDisplay");
    }

    AModularDisplay<TData>* ParentModularDisplay() const { return _parentModularDisplay.Get(); }
    // The authored field itself, which may also be set.
    AModularDisplay<TData>* ParentModularDisplayField() const { return _parentModularDisplay.Get(); }
    // Only replaces the pointer and moves no listeners. A linked element has to be unlinked before
    // the change and linked again after it.
    void SetParentModularDisplayField(AModularDisplay<TData>* display) { _parentModularDisplay = display; }

    void LinkToParentModularDisplay() {
        if (!_parentModularDisplay) return;
        _parentModularDisplay->SignalLinkedDataChanged.AddListener(this, &AModularDisplayElement::OnLinkedDataChanged);
        _parentModularDisplay->SignalDataWillUnlink.AddListener(this, &AModularDisplayElement::OnDataWillUnlink);
        // The signal only tells of later changes, so the element is given the present data by
        // hand, even if that is none.
        OnLinkedDataChanged(_parentModularDisplay->LinkedData());
    }

    void UnlinkFromParentModularDisplay() {
        if (!_parentModularDisplay) return;
        // Lets the element drop what it took from the data, as if the display were changing it.
        // Unlike the display, this doesn't check for empty data, so overrides may be given none.
        OnDataWillUnlink(_parentModularDisplay->LinkedData());
        _parentModularDisplay->SignalLinkedDataChanged.RemoveListener(this,
                                                                      &AModularDisplayElement::OnLinkedDataChanged);
        _parentModularDisplay->SignalDataWillUnlink.RemoveListener(this, &AModularDisplayElement::OnDataWillUnlink);
    }

protected:
    // The data may be none.
    virtual void OnLinkedDataChanged(const TData& data) = 0;
    virtual void OnDataWillUnlink(const TData& data) {}

    void OnShow() override {
        AViewBehaviour::OnShow();
        LinkToParentModularDisplay();
    }
    void OnHide() override {
        UnlinkFromParentModularDisplay();
        AViewBehaviour::OnHide();
    }

private:
    Weak<AModularDisplay<TData>> _parentModularDisplay;
};

}  // namespace Korrin

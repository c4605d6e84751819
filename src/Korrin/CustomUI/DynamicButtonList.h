#pragma once

#include "Korrin/CustomUI/DynamicObjectList.h"
#include "Korrin/CustomUI/IClickableComponent.h"

namespace Korrin {
inline namespace CustomUI {

/// A list of IClickableComponents that tells which of them was clicked: first the item, then its index.
template <class T>
class DynamicButtonList : public DynamicObjectList<T> {
public:
    REFLECTED_STRUCT_TEMPLATE(DynamicButtonList, DynamicObjectList<T>) {}

    using DynamicObjectList<T>::DynamicObjectList;

    /// Each signal is made when it is first read; one that nobody has read is never dispatched.
    Signal<T&>& OnButtonClicked() { return Made(Relays().Clicks->Item); }
    Signal<int>& OnButtonClickedIndex() { return Made(Relays().Clicks->Index); }
    Signal<T&>& OnButtonHold() { return Made(Relays().Holds->Item); }
    Signal<int>& OnButtonHoldIndex() { return Made(Relays().Holds->Index); }

    void RegisterClickListener(T& item) {
        item.OnClicked.AddListener(Relays().Clicks, &Relay::Pass);
        if (auto* held = Cast<IClickAndHoldComponent>(&item)) held->OnHold.AddListener(Relays().Holds, &Relay::Pass);
    }
    void UnregisterClickListener(T& item) {
        item.OnClicked.RemoveListener(Relays().Clicks, &Relay::Pass);
        if (auto* held = Cast<IClickAndHoldComponent>(&item)) held->OnHold.RemoveListener(Relays().Holds, &Relay::Pass);
    }
    /// What a click or a hold of an item passes on: the item, then its index. A sender that is not an item throws,
    /// once the index signal has been read.
    void OnClick(Object& sender) { Relays().Clicks->Pass(sender); }
    void OnHold(Object& sender) { Relays().Holds->Pass(sender); }
    void UnregisterAllListeners() {
        for (T& item : this->Items()) UnregisterClickListener(item);
    }
    void Dispose() override {
        UnregisterAllListeners();
        // The relays go with their signals at the end of the frame; whoever still holds a signal hears nothing.
        if (_relays) {
            Drop(_relays->Clicks->Index);
            Drop(_relays->Clicks->Item);
            Drop(_relays->Holds->Index);
            Drop(_relays->Holds->Item);
        }
        _relays.reset();
        DynamicObjectList<T>::Dispose();
    }

protected:
    // Every item, made or taken in, is listened to.
    T& InstantiateNewObject() override {
        T& item = DynamicObjectList<T>::InstantiateNewObject();
        Follow(item);
        return item;
    }
    void HandleExistingObjectIncluded(T& item) override { Follow(item); }

private:
    /// Listens for the list, which is only a field and so cannot be a receiver itself.
    struct Relay final : Object {
        explicit Relay(std::string_view notFound) : NotFound(notFound) {}

        void Pass(Object& sender) {
            if (Item) {
                if (T* item = Cast<T>(&sender)) Item->Dispatch(*item);
            }
            if (!Index) return;
            const auto found = std::find(Senders.begin(), Senders.end(), &sender);
            if (found == Senders.end()) throw Exception("{}", NotFound);
            Index->Dispatch(static_cast<int>(found - Senders.begin()));
        }

        std::string_view NotFound;  ///< The failure for a sender that is not an item.
        std::vector<Weak<Component>> Senders;
        std::optional<Signal<T&>> Item;
        std::optional<Signal<int>> Index;
    };

    struct RelayPair {
        Ref<Relay> Clicks;
        Ref<Relay> Holds;
    };

    template <class S>
    static S& Made(std::optional<S>& signal) {
        if (!signal) signal.emplace();
        return *signal;
    }
    template <class S>
    static void Drop(std::optional<S>& signal) {
        if (signal) signal->RemoveAllListeners();
    }
    RelayPair& Relays() {
        if (!_relays) _relays = RelayPair{New<Relay>("Clicked button not found"), New<Relay>("Held button not found")};
        return *_relays;
    }
    std::string_view ListName() const override { return "DynamicButtonList"; }
    void Follow(T& item) {
        Relays().Clicks->Senders.push_back(&item);
        Relays().Holds->Senders.push_back(&item);
        RegisterClickListener(item);
    }

    std::optional<RelayPair> _relays;
};

}  // namespace CustomUI
}  // namespace Korrin

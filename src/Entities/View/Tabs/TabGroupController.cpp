/*
 * Switches a group of tabs, each with an optional look and page. A click or a call from outside
 * goes through SelectTab, which turns the old tab off, the new one on and then tells the
 * listeners.
 */
#include "Entities/View/Tabs/TabGroupController.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(TabController, SingleButtonViewBehaviour) {
    FIELD(_SelectedToggle);
    FIELD(_Page);
}

REFLECT(TabGroupController, Component) {
    FIELD(_Tabs);
    FIELD(_DefaultTab);
}

void TabController::SetSelected(bool selected, bool immediate) {
    _selected = selected;
    if (_SelectedToggle) _SelectedToggle->SetState(selected, immediate);
    if (_Page) _Page->SetActive(selected);
}

void TabGroupController::OnFirstFrame() {
    for (const Weak<TabController>& tab : _Tabs) tab->ClickEvent.Add({this, [this, tab] { SelectTab(*tab); }});
    // A tab that was selected before the first frame is kept.
    if (_selectedTab || _Tabs.empty()) return;
    SelectTab(InitialTab ? *InitialTab : _DefaultTab ? *_DefaultTab : *_Tabs.front());
}

void TabGroupController::SelectTab(TabController& tab) {
    if (_selectedTab == &tab) return;
    const bool first = !_selectedTab;
    _selectedTab = &tab;
    for (const Weak<TabController>& other : _Tabs) {
        // The first selection resets every other tab without a transition, whatever state it was
        // set up in; later only the one that was selected changes.
        if (other != &tab && (first || other->IsSelected())) other->SetSelected(false, first);
    }
    tab.SetSelected(true, first);
    TabSelectedSignal.Dispatch(tab);
}

}  // namespace Entities

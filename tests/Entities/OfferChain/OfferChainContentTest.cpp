/*
 * Checks that the content checker reports a chain entry whose Locked or Purchased state leaves the
 * purchase button pressable. Each case writes its own state control, which Entry places into an
 * otherwise fixed object tree before the checker runs over the content. The expected mistakes are
 * compared by count and order, so a sound entry must produce none.
 */
#include <fmt/format.h>

#include "Entities/Prelude.h"
#include "Korrin/KorrinTest.h"

namespace Entities {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// An entry of the chain whose state control is written by the case; its button sits in Purchase, below Card.
std::string Entry(const std::string& states) {
    // Doubled braces come out single, and the lone pair takes the state control. That text must be
    // a list item on one line, because the indent before the pair applies to its first line alone.
    return fmt::format(R"(components:
  - !OfferController {{Display: "#Card"}}
  {}
  - !OfferChainEntryDisplay {{OfferController: "#", MultiState: "#"}}
children:
  - name: Card
    components: [!OfferDisplay {{PurchaseButton: "#Buy"}}]
    children:
      - name: Purchase
        components: [!CanvasGroup {{}}]
        children: [{{name: Buy, components: [!Button {{}}]}}]
  - {{name: Lock}}
)",
                       states);
}

// Each argument goes inside a list, so it may hold several presets separated by commas, as the
// case that closes a group and opens it again does.
std::string Presets(const std::string& locked, const std::string& purchased) {
    return fmt::format(
        "- !MultiStatePresetBehaviour {{StatePresets: [{{StateID: ReadyToPurchase}}, {{StateID: Locked, ObjectPresets: "
        "[{}]}}, {{StateID: Purchased, ObjectPresets: [{}]}}]}}",
        locked, purchased);
}

class OfferChainContentTest : public KorrinTest {};

TEST_F(OfferChainContentTest, TheCheckerRefusesAnEntryWhoseLockedOrBoughtStateLeavesTheButtonPressable) {
    const std::string closed = "{Target: '#Purchase', ValuePresets: [!CanvasGroupInteractablePreset false]}";
    const std::string hidden = "{Target: '#Card', ValuePresets: [!ObjectActivePreset false]}";
    struct Case {
        const char* What;
        std::string States;
        std::vector<std::string> Mistakes;
    };
    // Buy lies below Purchase, which lies below Card, so closing or hiding either ancestor stops
    // the button. In the last case the ready state is missing too, yet one mistake is expected in
    // all.
    const Case cases[] = {
        {"a closed group above the button", Presets(closed, closed), {}},
        {"a hidden card, or one that stops taps",
         Presets(hidden,
                 "{Target: '#Purchase', ValuePresets: "
                 "[!CanvasGroupBlockRaycastPreset false]}"),
         {}},
        {"objects of other states hidden",
         "- !MultiStateObjectBehaviour {StatePresets: [{StateID: ReadyToPurchase, Targets: ['#Card']}, "
         "{StateID: Locked, Targets: ['#Lock']}, {StateID: Purchased}]}",
         {}},
        {"a bought state that only dims the card",
         Presets(closed, "{Target: '#Purchase', ValuePresets: [!CanvasGroupAlphaPreset 0.5]}"),
         {"state 'Purchased' leaves its purchase button enabled"}},
        {"the button's own interactivity, which its display sets again",
         Presets("{Target: '#Buy', ValuePresets: [!SelectableInteractablePreset false]}", closed),
         {"state 'Locked' leaves its purchase button enabled"}},
        {"a group closed and opened again",
         Presets("{Target: '#Purchase', ValuePresets: [!CanvasGroupInteractablePreset false]}, {Target: '#Purchase', "
                 "ValuePresets: [!CanvasGroupInteractablePreset true]}",
                 closed),
         {"state 'Locked' leaves"}},
        {"a state that is not there",
         "- !MultiStatePresetBehaviour {StatePresets: [{StateID: Locked, ObjectPresets: [" + closed + "]}]}",
         {"has no state 'Purchased'"}},
    };
    for (const Case& c : cases) {
        // The cases all add content under the name Entry, so each starts from a fresh game.
        Restart();
        AddContent("Entry", Entry(c.States));
        std::vector<testing::Matcher<std::string>> expected;
        for (const std::string& mistake : c.Mistakes) expected.push_back(HasSubstr(mistake));
        EXPECT_THAT(Assets::CheckAll(), ElementsAreArray(expected)) << c.What;
        TakeErrors();
    }
}

}  // namespace
}  // namespace Entities

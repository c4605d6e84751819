#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Korrin/Cheats/CheatControls.h"
#include "Korrin/Cheats/CheatsCustomPanel.h"
#include "Korrin/Cheats/CheatsViews.h"
#include "Korrin/Cheats/TextPreview.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/LogHeaders.h"
#include "Korrin/Core/Debugging/RichText.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/Core/Events/WaitForEvent.h"
#include "Korrin/Core/GameFactoryReferenceField.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Core/Signals/SafeSignal.h"
#include "Korrin/Core/Signals/SignalWithEOF.h"
#include "Korrin/Core/Signals/WeakEvent.h"
#include "Korrin/Core/Signals/WeakPromise.h"
#include "Korrin/Diagnostics/ConsoleLoggingManager.h"
#include "Korrin/Diagnostics/SystemInformationService.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Modifiers/AModifier.h"
#include "Korrin/Modifiers/ModifierManager.h"
#include "Korrin/Modifiers/SimpleModifiers.h"
#include "Korrin/Modifiers/Templates/ModifierLocalizers.h"
#include "Korrin/Modifiers/Templates/ModifierTemplates.h"
#include "Korrin/Modifiers/Variables/ModifiableVariables.h"
#include "Korrin/Utils/ValueScaling/ValueScalingType.h"

// Each type is one type under its short name and under its whole path, so a path that is lost fails the build.
namespace K = Korrin;

static_assert(std::is_same_v<K::Core::GlobalManager::AGame, K::AGame>);
static_assert(std::is_same_v<K::Core::GlobalManager::AServiceManager<K::AGame>, K::AServiceManager<K::AGame>>);
static_assert(
    std::is_same_v<K::GameFactory::Universal::GameFactoryReferenceField<int>, K::GameFactoryReferenceField<int>>);
static_assert(std::is_same_v<K::Core::Debugging::HtmlBuilder::RichText, K::RichText>);
// The event types sit in Core itself: an Events level would bring the aggregator's EventHandler into the layer
// beside the sender-and-arguments EventHandler, so Events holds the handler alone. The window's close event has an
// Events level of its own, so the handler is spelt from Core.
static_assert(std::is_same_v<K::Core::GlobalEventAggregator, K::GlobalEventAggregator>);
static_assert(std::is_same_v<K::Core::Events::EventHandler<int>, K::Action<const int&>>);
static_assert(std::is_same_v<K::Core::WeakEvent<int>, K::WeakEvent<int>>);
static_assert(std::is_same_v<K::Core::Utils::SignalWithEOF<int>, K::SignalWithEOF<int>>);
static_assert(std::is_same_v<K::Core::Delegates::AWeakDelegate, K::AWeakDelegate>);
static_assert(std::is_same_v<K::Core::Pomises::WeakPromise<int>, K::WeakPromise<int>>);
static_assert(std::is_same_v<K::Core::External::promise::WaitForPromise, K::WaitForPromise>);
static_assert(std::is_same_v<K::Modifiers::ModifierManager, K::ModifierManager>);
static_assert(std::is_same_v<K::Modifiers::Variables::FloatModifiableVariable, K::FloatModifiableVariable>);
static_assert(std::is_same_v<K::Modifiers::Templates::IModifierTemplate, K::IModifierTemplate>);
static_assert(std::is_same_v<K::Modifiers::Localization::SimpleModifierLocalizer, K::SimpleModifierLocalizer>);
static_assert(std::is_same_v<K::SimpleModifiers::FloatSimpleModifier, K::FloatSimpleModifier>);

// Debugging and Utils are also levels under Core, and each pair is one namespace. The compiler names a type by the path
// that its declaration opens, and these paths are read from those names.
template <class T>
std::string SpeltName() {
    const std::unique_ptr<char, decltype(&std::free)> spelt(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, nullptr), &std::free);
    return spelt ? spelt.get() : typeid(T).name();
}

TEST(FrameworkNamespacesTest, TypesThatShareALevelNameWithCoreSitInTheirWholePath) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {SpeltName<K::ConsoleLoggingManager>(), "Korrin::Debugging::Diagnostics::ConsoleLoggingManager"},
        {SpeltName<K::SystemInformationService::InfoEntry>(),
         "Korrin::Debugging::Diagnostics::SystemInformationService::InfoEntry"},
        {SpeltName<K::DrawNormals>(), "Korrin::Debugging::DrawNormals"},
        {SpeltName<K::CheatsCustomPanel>(), "Korrin::Debugging::Cheats::CheatsCustomPanel"},
        {SpeltName<K::CheatBaseButton>(), "Korrin::Debugging::Cheats::UI::CheatBaseButton"},
        {SpeltName<K::CheatsNumberDisplay>(), "Korrin::Debugging::Cheats::UI::ElementDisplays::CheatsNumberDisplay"},
        {SpeltName<K::CheatsUIScaleController>(), "Korrin::Debugging::Cheats::UI::Options::CheatsUIScaleController"},
        {SpeltName<K::CheatPathView>(), "Korrin::Debugging::Cheats::UI::CategoryPath::CheatPathView"},
        {SpeltName<K::CheatsCustomPanelView>(), "Korrin::Debugging::Cheats::UI::CustomPanels::CheatsCustomPanelView"},
        {SpeltName<K::TextPreviewPopupController>(),
         "Korrin::Debugging::Cheats::UI::TextPreview::TextPreviewPopupController"},
        {SpeltName<K::HorizontalExpandToggle>(),
         "Korrin::Debugging::Cheats::UI::TextPreview::HorizontalExpand::HorizontalExpandToggle"},
        {SpeltName<K::BaseSafeSignal>(), "Korrin::Utils::Signals::BaseSafeSignal"},
        {SpeltName<K::ValueScalingType>(), "Korrin::Utils::ValueScaling::ValueScalingType"},
        // The same names also spell the paths under Core.
        {SpeltName<K::RichText>(), "Korrin::Core::Debugging::HtmlBuilder::RichText"},
        {SpeltName<K::SignalWithEOF<>>(), "Korrin::Core::Utils::SignalWithEOF<>"},
    };
    for (const auto& [spelt, path] : cases) EXPECT_EQ(spelt, path);
}

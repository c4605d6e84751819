// The utility library and the framework's data structures keep their full namespace paths: a lost level fails the
// build. Each line names a type by its path and by its short name in the framework.
#include <type_traits>

#include "Engine/Reflection/Type.h"
#include "Korrin/Authoring/FieldAnnotations.h"
#include "Korrin/Authoring/InspectorAnnotations.h"
#include "Korrin/DataStructures/Observable.h"
#include "Korrin/DataStructures/Observer.h"
#include "Korrin/DataStructures/PriorityList.h"
#include "Korrin/Utils/Animations/AnimationExtensions.h"
#include "Korrin/Utils/Extensions/RectTransformExtensions.h"
#include "Korrin/Utils/Extensions/TextAnchorExtensions.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"
#include "Korrin/Utils/Extensions/TweenExtensionMethods.h"
#include "Korrin/Utils/Extensions/VectorExtensionMethods.h"
#include "Korrin/Utils/GlobalLayerMask.h"
#include "Korrin/Utils/Helpers/DateTimeHelper.h"
#include "Korrin/Utils/NumberFormatting/NumberFormatterDefinition.h"
#include "Korrin/Utils/NumericUtils/Operator.h"
#include "Korrin/Utils/PositionTranslator/PositionTranslators.h"
#include "Korrin/Utils/Random/IRandom.h"
#include "Korrin/Utils/Random/RandomHelper.h"
#include "Korrin/Utils/SerializableDictionary.h"
#include "Korrin/Utils/SerializableInterfaceField.h"
#include "Korrin/Utils/Tasks/Routine.h"
#include "Korrin/Utils/TimeFormatting/ATimeFormatter.h"
#include "Korrin/Utils/ToggleableField.h"
#include "Korrin/Utils/ValueScaling/ValueScalingDefinition.h"
#include "Korrin/Utils/Web/WebAssetManager.h"
#include "Korrin/Utils/WordGenerating/WordGenerator.h"

// Compares the types themselves, so an equal name is not enough: a second class of the same name
// under another path would fail here, at compile time.
static_assert(std::is_same_v<Korrin::Core::Utils::TransformChangeMonitor, Korrin::TransformChangeMonitor>);
static_assert(std::is_same_v<Korrin::Core::Utils::Dimension, Korrin::Dimension>);
static_assert(std::is_same_v<Korrin::Core::ExtensionMethods::AnchorPresets, Korrin::AnchorPresets>);
// One instance stands for the whole template. Specialisations of two different templates are
// different types even for the same argument, so int is enough to tell.
static_assert(std::is_same_v<Korrin::DataStructures::Observables::Observer<int>, Korrin::Observer<int>>);
// The ready-made observers sit one level deeper than Observer itself, in BaseTypes.
static_assert(std::is_same_v<Korrin::DataStructures::Observables::BaseTypes::OInt, Korrin::OInt>);
static_assert(std::is_same_v<Korrin::DataStructures::Observables::BaseTypes::BoolObserver, Korrin::BoolObserver>);
static_assert(
    std::is_same_v<Korrin::DataStructures::PriorityCollections::PriorityList<int>, Korrin::PriorityList<int>>);
// This attribute belongs directly to InspectorExtensions, while the next one needs the further
// level Attributes.
static_assert(std::is_same_v<Korrin::External::InspectorExtensions::IconButtonAttribute, Korrin::IconButtonAttribute>);
static_assert(
    std::is_same_v<Korrin::External::InspectorExtensions::Attributes::LayerAttribute, Korrin::LayerAttribute>);

// The presentation helpers sit under Utils, which is Core::Utils under its shorter name.
static_assert(std::is_same_v<Korrin::Utils::ValueScaling::ValueScalingDefinition, Korrin::ValueScalingDefinition>);
static_assert(std::is_same_v<Korrin::Utils::ValueScaling::ValueScalingType, Korrin::ValueScalingType>);
static_assert(
    std::is_same_v<Korrin::Utils::PositionTranslator::CameraPositionTranslator, Korrin::CameraPositionTranslator>);
static_assert(
    std::is_same_v<Korrin::Utils::NumberFormatting::NumberFormatterDefinition, Korrin::NumberFormatterDefinition>);
static_assert(std::is_same_v<Korrin::Utils::NumberFormatting::ABaseNumberFormatterDefinition,
                             Korrin::ABaseNumberFormatterDefinition>);
static_assert(std::is_same_v<Korrin::Utils::TimeFormatting::ATimeFormatter, Korrin::ATimeFormatter>);
static_assert(std::is_same_v<Korrin::Utils::WordGenerating::WordGenerator, Korrin::WordGenerator>);
// The alignments have no level of their own below Utils, unlike the formatters and generators
// around them.
static_assert(std::is_same_v<Korrin::Utils::VerticalAlignment, Korrin::VerticalAlignment>);
static_assert(std::is_same_v<Korrin::Utils::HorizontalAlignment, Korrin::HorizontalAlignment>);
static_assert(std::is_same_v<Korrin::Utils::WebAssetFetch::WebAssetManager, Korrin::WebAssetManager>);
// The same formatter as above, now by the longer path, so that both spellings must lead to one
// type.
static_assert(std::is_same_v<Korrin::Core::Utils::TimeFormatting::ATimeFormatter, Korrin::ATimeFormatter>);

// The random sources' contract and helper have their own Random level, which leaves the engine's Random to be spelt
// Engine::Random in the framework and the game.
static_assert(std::is_same_v<Korrin::Utils::Helpers::Random::IRandom, Korrin::IRandom>);
// Compares addresses where the other lines compare types: two equal addresses mean one GlobalRng,
// so both paths share one source and not two copies.
static_assert(&Korrin::Utils::Helpers::Random::RandomHelper::GlobalRng == &Korrin::RandomHelper::GlobalRng);
static_assert(std::is_same_v<Korrin::Utils::Helpers::Random::RandomIndexEnumerator, Korrin::RandomIndexEnumerator>);
static_assert(
    std::is_same_v<Korrin::Utils::Helpers::Random::RandomUshortIndexEnumerable, Korrin::RandomUshortIndexEnumerable>);

// Types declared again inside their namespaces: were a type declared elsewhere, this would make a second one, and its
// short name would be ambiguous.
namespace Korrin::inline Utils {
class GlobalLayerMask;
class SyncObjectPosition;
struct JsonFieldAttribute;
// A redeclared template must repeat the number and kind of its parameters, so a change to the real
// one has to be followed here.
template <class K, class V>
class SerializableDictionary;
// Two parameters are declared, yet one argument is given below. That compiles because the default
// for the second, set where the template is defined, also holds for this redeclaration; it may not
// be repeated here.
template <class First, class Second>
class SerializableInterfaceField;
template <class TInterface>
class DataAssetInterfaceField;
// The unqualified name finds the declaration in this namespace first, while the qualified one
// searches Korrin together with its inline namespaces. Both must arrive at the same class.
static_assert(std::is_same_v<GlobalLayerMask, Korrin::GlobalLayerMask>);
static_assert(std::is_same_v<SyncObjectPosition, Korrin::SyncObjectPosition>);
static_assert(std::is_same_v<JsonFieldAttribute, Korrin::JsonFieldAttribute>);
static_assert(std::is_same_v<SerializableDictionary<int, int>, Korrin::SerializableDictionary<int, int>>);
static_assert(std::is_same_v<SerializableInterfaceField<IRandom>, Korrin::SerializableInterfaceField<IRandom>>);
static_assert(std::is_same_v<DataAssetInterfaceField<IRandom>, Korrin::DataAssetInterfaceField<IRandom>>);
template <class T>
struct AToggleableField;
template <class T>
struct ToggleableField;
template <class T>
struct ToggleableReference;
// An enum declared without its values has int as its underlying type. Giving the real one another
// type would make this line an error, so the two must change together.
enum class ToggleableFieldMode;
enum class ToggleableFieldLayout;
class ToggleableFieldSettingsAttribute;
static_assert(std::is_same_v<AToggleableField<int>, Korrin::AToggleableField<int>>);
static_assert(std::is_same_v<ToggleableField<int>, Korrin::ToggleableField<int>>);
static_assert(std::is_same_v<ToggleableReference<Object>, Korrin::ToggleableReference<Object>>);
static_assert(std::is_same_v<ToggleableFieldMode, Korrin::ToggleableFieldMode>);
static_assert(std::is_same_v<ToggleableFieldLayout, Korrin::ToggleableFieldLayout>);
static_assert(std::is_same_v<ToggleableFieldSettingsAttribute, Korrin::ToggleableFieldSettingsAttribute>);
}  // namespace Korrin::inline Utils

namespace Korrin::inline Utils::inline Helpers {
// Sits in Helpers, one level below the types above, and again relies on the underlying type being
// int.
enum class TimeDisplayFormat;
static_assert(std::is_same_v<TimeDisplayFormat, Korrin::TimeDisplayFormat>);
}  // namespace Korrin::inline Utils::inline Helpers

namespace Korrin::inline Utils::inline Helpers::inline Random {
// Three inline levels lie between Korrin and this class. Because they are inline, the short name
// passes through all of them.
class IRandom;
static_assert(std::is_same_v<IRandom, Korrin::IRandom>);
}  // namespace Korrin::inline Utils::inline Helpers::inline Random

namespace Korrin::inline Utils::inline NumericUtils {
// The constraint is part of the template's declaration, so it must be repeated just as the
// definition has it. A plain class parameter in its place would not match.
template <Numeric T>
class IOperatorBundle;
static_assert(std::is_same_v<IOperatorBundle<int>, Korrin::IOperatorBundle<int>>);
}  // namespace Korrin::inline Utils::inline NumericUtils

namespace Korrin::inline Utils::inline Animations {
class RandomAnimationBehaviour;
static_assert(std::is_same_v<RandomAnimationBehaviour, Korrin::RandomAnimationBehaviour>);
}  // namespace Korrin::inline Utils::inline Animations

namespace Korrin::inline Utils::inline RoutineUtils::RoutineUtility {
// With other parameter types this would declare an overload instead of the same function, and
// taking the address below would no longer be unambiguous.
void EnhancedStopRoutine(Component& component, Routine* routine);
static_assert(&EnhancedStopRoutine == &Korrin::RoutineUtility::EnhancedStopRoutine);
}  // namespace Korrin::inline Utils::inline RoutineUtils::RoutineUtility

namespace Korrin::inline ExtensionMethods::TweenExtensionMethods {
// TweenExtensionMethods is not inline, so the short name has to keep that level, while
// ExtensionMethods drops out of it.
class MoveToTransformHelper;
static_assert(std::is_same_v<MoveToTransformHelper, Korrin::TweenExtensionMethods::MoveToTransformHelper>);
}  // namespace Korrin::inline ExtensionMethods::TweenExtensionMethods

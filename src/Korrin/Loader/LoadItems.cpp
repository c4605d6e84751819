/*
 * Loads a single item, either by creating an object from a template and loading its components
 * together, or by handing over to a plain target. The template kinds differ only in how
 * CreateInstance() gets the template; the shared LoadContent() does the rest. Groups and the setup
 * check IsValid() before loading, and the code here relies on that when it uses a template without
 * a test.
 */
#include "Korrin/Loader/LoadItems.h"

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Korrin/Loader/LoaderUtils.h"

namespace Korrin {

REFLECT(TemplateLoadItemDefinition, ATemplateLoadItemDefinition) {
    type.With(AssetMenu("Korrin/Loader/Template Load Item Definition", "TemplateLoadItemDefinition"));
    FIELD(_Template);
}

REFLECT(TemplateReferenceLoadItemDefinition, ATemplateLoadItemDefinition) {
    FIELD(_TemplateReference);
}

REFLECT(SerializedLoadItemDefinition, ALoadItemDefinition) {
    type.With(AssetMenu("Korrin/Loader/SerializedLoadItemDefinition", "SerializedLoadItemDefinition", 100));
    FIELD(_Target);
}

namespace {

/// Reports the average progress of those loadables that have reported at all.
class AverageProgress final : public Object {
public:
    explicit AverageProgress(ProgressCallback total) : _total(std::move(total)) {}

    ProgressCallback CallbackFor(const ILoadable* loadable) {
        return {this, [this, loadable](float progress) { Report(loadable, progress); }};
    }

private:
    // The total may fall when another loadable first reports: 0.5 from one gives 0.5, then 0.1
    // from a second gives (0.5 + 0.1) / 2 = 0.3. The map never holds fewer than one entry at the
    // division, because the report is stored first.
    void Report(const ILoadable* loadable, float progress) {
        _reported[loadable] = progress;
        float sum = 0;
        for (const auto& entry : _reported) sum += entry.second;
        _total(sum / static_cast<float>(_reported.size()));
    }

    ProgressCallback _total;
    OrderedMap<const ILoadable*, float> _reported;
};

}  // namespace

Task<> ATemplateLoadItemDefinition::LoadContent(ProgressCallback progress) {
    const Weak<SceneObject> instance = co_await CreateInstance();
    instance->SetName(Strings::Replace(instance->Name(), "(Clone)", ""));

    // The callbacks capture a bare pointer to this object, so the reference must last until the
    // wait below is over.
    const auto average = New<AverageProgress>(progress);
    std::vector<Task<>> loads;
    for (ILoadable* loadable : LoaderUtils::GetLoadableComponents<ILoadable>(instance.Get())) {
        loads.push_back(loadable->Load(average->CallbackFor(loadable)));
    }
    co_await WhenAll(std::move(loads));
}

Task<Weak<SceneObject>> TemplateLoadItemDefinition::CreateInstance() {
    co_return &Instantiate(*_Template);
}

Task<Weak<SceneObject>> TemplateReferenceLoadItemDefinition::CreateInstance() {
    // Fetched before the wait, so the check afterwards concerns the run that asked for the
    // template. A run canceled meanwhile throws here and leaves no instance in the scene.
    const CancellationToken token = RunToken();
    const Ref<SceneObject> loaded = co_await _TemplateReference.LoadAsync();
    token.ThrowIfCanceled();
    co_return &Instantiate(*loaded);
}

}  // namespace Korrin

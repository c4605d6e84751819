/*
 * Runs one load item: it waits for its dependencies, loads its content and then releases whoever
 * waits for it. Initialize opens a run, Load starts it at most once, and Terminate ends it.
 * Progress comes from the content's reports and, if so authored, from a tween that creeps toward
 * 0.9; both only ever raise the recorded value within a run.
 */
#include "Korrin/Loader/ALoadItemDefinition.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/ScopeExit.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tweens.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Loader/LoadGroupDefinition.h"
#include "Korrin/Loader/LoaderUtils.h"

namespace Korrin {

REFLECT(ALoadItemDefinition, AUniqueDefinition) {
    FIELD(_LoadWeight);
    FIELD(_FakeLoadingTime);
    FIELD(_FakeLoadingTimeDuration);
    FIELD(_Dependencies);
}

void ALoadItemDefinition::Initialize() {
    ALoadStep::Initialize();
    // Forgetting the last run's task is what lets Load start the item again.
    _run.reset();
    _currentLoadProgress = 0;
    _currentState = LoadItemState::Pending;
}

void ALoadItemDefinition::Terminate() {
    ALoadStep::Terminate();
    _run.reset();
}

// Later callers in the same run get the task of the first, so the content is loaded once. If the
// content throws, the error travels through this task, while the completion stays open and
// dependents wait until Terminate.
Task<> ALoadItemDefinition::Load() {
    if (!_run) _run = Run();
    return *_run;
}

Task<> ALoadItemDefinition::Run() {
    // Both are taken before the first wait. After a Terminate and a new Initialize, the members
    // belong to the next run, which this one must not complete.
    const CompletionSource<> completion = Completion();
    const CancellationToken token = RunToken();
    std::vector<Task<>> dependencies;
    for (const Weak<ALoadItemDefinition>& dependency : _Dependencies) {
        // A missing or invalid dependency is not waited for, so it cannot hold this item back.
        if (dependency && dependency->IsValid()) dependencies.push_back(WaitFor(dependency.Get()));
    }
    co_await WhenAll(std::move(dependencies));
    token.ThrowIfCanceled();

    const double startTime = Time::RealtimeSinceStartup();
    LoadStartedSignal.Dispatch(*this);
    _currentState = LoadItemState::Loading;
    if (_FakeLoadingTime) StartFakeProgress(_FakeLoadingTimeDuration);
    {
        // Stops the tween on every way out, including a throw from the content.
        const ScopeExit stopFaking([this] { StopFakeProgress(); });
        if (IsValid()) {
            co_await LoadContent({this, &ALoadItemDefinition::OnProgressUpdated});
        } else {
            // An invalid item is logged and then completes like any other, so its dependents still
            // start.
            Debug::LogErrorFormat("Load item '{}' isn't valid!", AssetName());
        }
    }
    // Content may finish after its run has ended; such a load must not announce itself as
    // completed.
    token.ThrowIfCanceled();
    // Sent before the state changes and before the completion is set, so listeners still see
    // IsLoaded as false, and have done their part before dependents are released.
    LoadCompletedSignal.Dispatch(*this);
    _currentState = LoadItemState::Completed;
    completion.TrySetResult();
    // Taken after the dependents that waited have been let go.
    _loadTime = LoaderUtils::MillisecondsSince(startTime);
}

void ALoadItemDefinition::OnProgressUpdated(float progress) {
    const Tween* tween = _fakeLoadingTimeTweener.Get();
    // A report of 0.9 or more needs no new tween, because the running one aims no higher. It is
    // simply recorded below.
    if (_FakeLoadingTime && tween && !tween->IsComplete() && progress < MAX_FAKE_PROGRESS) {
        // A real report lifts the creeping progress, which goes on from there for the rest of its time: the time that
        // the running tween has left, however many reports came before.
        const float left = tween->Duration() - tween->Elapsed();
        // The time left has to be read before this, which kills the tween. Example: with 2 seconds
        // authored, a report of 0.5 after 0.5 seconds leaves 1.5, so the progress then eases from
        // 0.5 to 0.9 in 1.5 seconds.
        StopFakeProgress();
        _currentLoadProgress = std::max(_currentLoadProgress, progress);
        StartFakeProgress(left);
        return;
    }
    _currentLoadProgress = std::max(_currentLoadProgress, progress);
}

void ALoadItemDefinition::StartFakeProgress(float duration) {
    // The tween never takes back what the content reported in the meantime.
    _fakeLoadingTimeTweener = &Tweens::To(
        this, [this] { return _currentLoadProgress; },
        [this](float value) { _currentLoadProgress = std::max(_currentLoadProgress, value); }, MAX_FAKE_PROGRESS,
        duration);
}

void ALoadItemDefinition::StopFakeProgress() {
    if (_fakeLoadingTimeTweener) _fakeLoadingTimeTweener->Kill();
    _fakeLoadingTimeTweener = nullptr;
}

// Content that reports 1 shows as 0.99 until the completion is set.
float ALoadItemDefinition::GetLoadingProgress() const {
    if (IsLoaded()) return 1;
    return std::clamp(GetLoadingProgressRaw(), 0.0f, MAX_RUNNING_PROGRESS);
}

std::vector<Ref<ALoadItemDefinition>> ALoadItemDefinition::GetSortingDependencies() const {
    std::vector<Ref<ALoadItemDefinition>> dependencies;
    for (const Weak<ALoadItemDefinition>& dependency : _Dependencies) {
        // WaitsFor is false for null and for dependencies ignored in this run, so neither gets
        // into the list.
        if (WaitsFor(dependency.Get())) dependencies.emplace_back(dependency);
    }
    if (!SortingPreparedGroup) {
        Debug::LogErrorFormat("Load item '{} has no prepared sorting group, is it assigned to a group?']", AssetName());
        return dependencies;
    }
    for (const Weak<LoadGroupDefinition>& group : SortingPreparedGroup->Dependencies()) {
        if (!SortingPreparedGroup->WaitsFor(group.Get())) continue;
        // An item that is both a dependency and in such a group appears twice.
        dependencies.insert(dependencies.end(), group->LoadItems().begin(), group->LoadItems().end());
    }
    return dependencies;
}

// Compares direct dependencies only, and a dependent comes before what it depends on. If A depends
// on B and B on C, A against C gives 0, which means no direct link rather than equal rank.
int ALoadItemDefinition::CompareTo(const ALoadItemDefinition* other) const {
    const auto dependsOn = [](const ALoadItemDefinition* item, const ALoadItemDefinition* dependency) {
        return std::ranges::count(item->_Dependencies, dependency, &Weak<ALoadItemDefinition>::Get) > 0;
    };
    if (other == this) return 0;
    if (!other) return 1;
    if (dependsOn(this, other)) return -1;
    return dependsOn(other, this) ? 1 : 0;
}

}  // namespace Korrin

#pragma once

#include "Korrin/Loader/ALoadStep.h"
#include "Korrin/Loader/ILoadable.h"

namespace Engine {
class Tween;
}

namespace Korrin {

class LoadGroupDefinition;

enum class LoadItemState { Undefined, Pending, Loading, Completed };

/// One piece of start-up. It begins when its group has begun and the items that it depends on have completed.
class ALoadItemDefinition : public ALoadStep {
    REFLECTED(ALoadItemDefinition);

public:
    static constexpr float MAX_FAKE_PROGRESS = 0.9f;
    /// Nothing shows as finished before it is.
    static constexpr float MAX_RUNNING_PROGRESS = 0.99f;

    /// Whether it has been authored completely.
    virtual bool IsValid() const = 0;
    float LoadWeight() const { return _LoadWeight; }
    const std::vector<Weak<ALoadItemDefinition>>& Dependencies() const { return _Dependencies; }

    void Initialize() override;
    void Terminate() override;
    /// Loads once a run, however many groups list it.
    Task<> Load();

    LoadItemState CurrentState() const { return _currentState; }
    /// Milliseconds that its own load last took.
    float LoadTime() const { return _loadTime; }
    float GetLoadingProgress() const;
    float GetCurrentLoadingWeight() const { return _LoadWeight * GetLoadingProgress(); }
    /// Its line in the load report: its state, its progress and its id. Made where the report is.
    std::string GetLoadingDetail() const;

    /// Its own dependencies, then the items of the groups that its group depends on.
    std::vector<Ref<ALoadItemDefinition>> GetSortingDependencies() const;
    /// -1 when it depends on `other`, and 1 when `other` depends on it or is missing.
    virtual int CompareTo(const ALoadItemDefinition* other) const;

    /// The progress last recorded, 0 to 1, whatever the state.
    virtual float GetLoadingProgressRaw() const { return _currentLoadProgress; }

    Signal<ALoadItemDefinition&> LoadStartedSignal;
    Signal<ALoadItemDefinition&> LoadCompletedSignal;
    Weak<LoadGroupDefinition> SortingPreparedGroup;

protected:
    virtual Task<> LoadContent(ProgressCallback progress) = 0;

private:
    Task<> Run();
    void OnProgressUpdated(float progress);
    /// Eases the progress from where it stands toward MAX_FAKE_PROGRESS over that many seconds.
    void StartFakeProgress(float duration);
    /// Kills the progress tween, if there is one, without completing it.
    void StopFakeProgress();

    float _LoadWeight = 1;
    bool _FakeLoadingTime = false;       ///< Progress also creeps up by itself, for content that reports none.
    float _FakeLoadingTimeDuration = 2;  ///< Seconds.
    std::vector<Weak<ALoadItemDefinition>> _Dependencies;

    std::optional<Task<>> _run;
    LoadItemState _currentState = LoadItemState::Undefined;
    float _loadTime = 0;
    float _currentLoadProgress = 0;
    Weak<Tween> _fakeLoadingTimeTweener;
};

}  // namespace Korrin

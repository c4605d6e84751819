#pragma once

#include "Engine/Time/Clock.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Korrin/Saving/SavingTest.h"
#include "Korrin/Timer/LocalTimerManager.h"

namespace Entities {

/// Hears every hook of its season, in order, as "Initialize", "Starting", "State:InProgress" and so on.
class RecordingSeasonModule final : public UniqueSeasonModule {
    REFLECTED(RecordingSeasonModule);

public:
    static std::vector<std::string>& Log();
    static std::vector<std::string> Take() { return std::exchange(Log(), {}); }

    void Initialize() override { Log().push_back("Initialize"); }
    void Terminate() override { Log().push_back("Terminate"); }
    void OnSeasonStarting() override { Log().push_back("Starting"); }
    void OnOfflineSeasonEnd() override { Log().push_back("OfflineEnd"); }
    void OnSeasonStateChanged(SeasonState state) override { Log().push_back("State:" + std::string(EnumName(state))); }
};

/// The season service on the real timer service, with seasons of the test's own content under "S/", on a virtual
/// UTC clock.
class SeasonTest : public SavingTest {
public:
    static constexpr const char* SAVE = R"(
  File: !DataContainerDefinition {UniqueFilePath: seasons}
  Save: !SeasonalitySaveDataContainer {SaveID: seasonality, DataContainerDefinition: S/File}
)";

    explicit SeasonTest(DateTime start) {
        Clock::UseVirtual(start);
        RecordingSeasonModule::Take();
    }

    /// `assets` below "S/", beside the save.
    void Boot(const std::string& assets, const std::string& services = {}) {
        _assets = assets;
        _services = services;
        AddContent("S", std::string("assets:") + SAVE + assets);
        LoadGlobalData();
        Start();
    }
    /// Quits and starts again on the same saves and content, with the clock where it stands.
    void Reboot() {
        Quit();
        Start();
    }
    /// The first half of a reboot: what the modules hear between the two is their quitting.
    void Quit() {
        RunFrames();
        Restart();
    }

    static SeasonalityManager& Seasons() { return *AGame::Service<SeasonalityManager>(); }
    static SeasonInstance& Season(size_t index = 0) { return *Seasons().Seasons().at(index); }
    static std::string State(size_t index = 0) { return std::string(EnumName(Season(index).CurrentState())); }
    /// How far off the season timer points, in days; -1 without a running one.
    double TimerDays(const std::string& id) const {
        const std::optional<TimeSpan> left = _timers->GetRemainingTimeSpan(id);
        return left ? left->TotalDays() : -1;
    }
    /// Moves the clock on and lets the timers notice.
    void SkipDays(double days) {
        Clock::Skip(TimeSpan::FromDays(days));
        RunFrames(11);
    }
    void SkipTo(DateTime time) {
        Clock::Skip(time - Clock::UtcNow());
        RunFrames(11);
    }
    template <class T>
    static Ref<T> Load(const std::string& name) {
        return Assets::Load<T>("S/" + name);
    }

    void Start() {
        _timers = &AddService<LocalTimerManager>();
        AddServices();
        AddService<SeasonalityManager>("{SaveDataContainer: S/Save" + _services + "}");
    }

protected:
    /// Services that come before the seasons.
    virtual void AddServices() {}

private:
    std::string _assets;
    std::string _services;
    Weak<LocalTimerManager> _timers;
};

}  // namespace Entities

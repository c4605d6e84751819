#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <list>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace Korrin {

/// Does the disk work of every save on one thread, so that no frame waits for it. Files are written atomically and in
/// order, the newest text of each winning. A failed write is logged, leaves the old file whole, and is tried again.
/// The first text for a folder clears away the drafts that an earlier run left there when it was killed mid-write.
class SaveWriter {
public:
    using Path = std::filesystem::path;

    static SaveWriter& Instance();

    SaveWriter() = default;
    /// Gives every waiting text a last try.
    ~SaveWriter();

    void Write(Path path, std::string text);
    /// Waits until every text has been written or has failed once more; false in the second case.
    bool Flush();

    /// The newest text, even if the disk has refused it so far. Nothing when there is no such file; throws when there
    /// is one and it cannot be read.
    std::optional<std::string> Read(const Path& path);
    /// Also forgets a text that is waiting.
    void Delete(const Path& path);
    /// Whether the disk has refused any write since the start.
    bool HasRefused() const { return _refused; }

private:
    using SteadyClock = std::chrono::steady_clock;

    struct Job {
        Path File;
        std::string Text;
        uint64_t Revision = 0;
        std::optional<SteadyClock::time_point> RetryAt;  ///< Empty: to be tried as soon as possible.
        bool FailureLogged = false;
    };
    using Jobs = std::list<Job>;

    void Work();
    void Attempt(Jobs::iterator job, std::unique_lock<std::mutex>& lock);
    void Drain(std::unique_lock<std::mutex>& lock);
    Jobs::iterator Find(const Path& path);

    std::mutex _mutex;
    std::condition_variable _changed;
    Jobs _jobs;
    std::set<Path> _folders;  ///< Those written to so far.
    bool _writing = false;
    bool _stopping = false;
    std::atomic<bool> _refused = false;
    std::thread _thread;
};

}  // namespace Korrin

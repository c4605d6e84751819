#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace Korrin {

/// A file's new text, made when it is first needed, on whichever thread that is. What makes it owns all that it reads,
/// taken on the main thread, and touches nothing live: so a frame's saves cost the main thread a copy of what changed,
/// and the writer's thread does the rest.
class SaveText {
public:
    explicit SaveText(std::string text) : _text(std::move(text)), _isMade(true) {}
    explicit SaveText(std::function<std::string()> make) : _make(std::move(make)) {}

    /// Makes it once; throws what making it throws, and then tries again next time.
    const std::string& Get() const;

private:
    mutable std::mutex _mutex;
    mutable std::function<std::string()> _make;
    mutable std::string _text;
    mutable bool _isMade = false;
};

/// Does the disk work of every save on one thread, so that no frame waits for it. What is written between two calls of
/// EndBatch is one batch, and the files of one folder that a batch holds land together or not at all, even across a
/// kill: one action often changes several files, such as the coins and the tower that they bought. Batches that wait
/// for the disk merge, the newest text of each file winning. A failed write is logged, leaves the old files whole, and
/// is tried again. The first access to a folder finishes or undoes what an earlier run was writing there when it was
/// killed.
class SaveWriter {
public:
    using Path = std::filesystem::path;

    static SaveWriter& Instance();

    SaveWriter() = default;
    /// Gives every waiting text a last try.
    ~SaveWriter();

    /// Joins the open batch.
    void Write(Path path, std::string text);
    /// The same, for a text that is yet to be made.
    void Write(Path path, std::function<std::string()> make);
    /// Hands the open batch to the disk. The saving manager calls it once a frame's saves have all been taken.
    void EndBatch();
    /// Ends the batch, and waits until every text has been written or has failed once more; false in the second case.
    bool Flush();
    /// The number of the last batch that EndBatch or Flush handed to the disk; 0 before the first.
    uint64_t LastBatch();
    /// Whether every file of that batch and of those before it is on the disk, as it stood then or newer. What must
    /// not be told before a change is safe, such as the store's hearing that a purchase was delivered, waits for it.
    bool HasLanded(uint64_t batch);

    /// The newest text, even if the disk has refused it so far. Nothing when there is no such file; throws when there
    /// is one and it cannot be read.
    std::optional<std::string> Read(const Path& path);
    bool Exists(const Path& path);
    /// Also forgets a text that is waiting.
    void Delete(const Path& path);
    /// Whether the disk has refused any write since the start.
    bool HasRefused() const { return _refused; }

private:
    using SteadyClock = std::chrono::steady_clock;

    struct Pending {
        std::shared_ptr<const SaveText> Text;
        uint64_t Revision = 0;
        uint64_t Oldest = 0;  ///< The first batch whose change of the file this text holds and the disk lacks.
        uint64_t Newest = 0;  ///< The batch of the text.
    };
    using Texts = std::map<Path, Pending>;
    /// A folder whose last write failed.
    struct Failing {
        SteadyClock::time_point RetryAt;
        bool Attempted = true;  ///< Since the last Drain.
    };

    void Work();
    void Attempt(const Path& folder, std::unique_lock<std::mutex>& lock);
    void Close();
    void Drain(std::unique_lock<std::mutex>& lock);
    /// Finishes, once, what a killed run left half-written in the folder.
    void Visit(const Path& folder);
    const Pending* Find(const Path& path) const;
    void Join(Path path, std::shared_ptr<const SaveText> text);

    std::mutex _mutex;
    std::condition_variable _changed;
    Texts _open;    ///< Written since the last EndBatch.
    Texts _closed;  ///< For the thread, which writes those of a folder together.
    std::map<Path, Failing> _failing;
    std::set<Path> _folders;  ///< Those visited so far.
    uint64_t _batch = 0;      ///< The last one closed.
    bool _writing = false;
    bool _stopping = false;
    std::atomic<bool> _refused = false;
    std::thread _thread;
};

}  // namespace Korrin

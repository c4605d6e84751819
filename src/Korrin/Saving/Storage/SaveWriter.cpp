/*
 * Moves texts from the callers to the disk through two maps guarded by one mutex. Write puts a
 * text into the open map, Close merges that map into the closed one under a new batch number, and
 * the thread in Work picks a folder and has Attempt write its files together. An entry leaves the
 * closed map once its text is written or its file is deleted, so Read, HasLanded and Flush can
 * tell from the maps what the disk still lacks. The condition variable announces changes to the
 * thread and to those who wait for it.
 */
#include "Korrin/Saving/Storage/SaveWriter.h"

#include <algorithm>
#include <ranges>
#include <vector>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Storage/Files.h"
#include "Korrin/Prelude.h"

namespace Korrin {

namespace {
// The pause before a failed folder is tried again, unless Drain cuts it short.
constexpr std::chrono::seconds RETRY_DELAY{1};

EngineLocal<SaveWriter> instance;

/// What went wrong, if anything did.
std::optional<std::string> TryWrite(const std::filesystem::path& folder,
                                    const std::vector<std::pair<std::filesystem::path, const SaveText*>>& texts) {
    // Texts not made yet are made here, so an exception from making one fails the whole folder's
    // write, just as a disk error does.
    try {
        std::vector<Files::NewFile> files;
        for (const auto& [path, text] : texts) files.push_back({path, text->Get()});
        Files::WriteTogether(folder, files);
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    }
}
}  // namespace

const std::string& SaveText::Get() const {
    // A reader and the writer's thread can ask for the same text at once; the lock lets one of
    // them make it while the other waits.
    const std::lock_guard lock(_mutex);
    if (!_isMade) {
        _text = _make();
        // Set only after the text is made, so that a throw leaves the maker in place for another
        // try. Dropping the maker then frees what it captured.
        _isMade = true;
        _make = nullptr;
    }
    return _text;
}

SaveWriter& SaveWriter::Instance() {
    return *instance;
}

SaveWriter::~SaveWriter() {
    // The thread starts with the first text, so without one there is nothing to drain.
    if (!_thread.joinable()) return;
    {
        std::unique_lock lock(_mutex);
        Drain(lock);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

void SaveWriter::Write(Path path, std::string text) {
    Join(std::move(path), std::make_shared<const SaveText>(std::move(text)));
}

void SaveWriter::Write(Path path, std::function<std::string()> make) {
    Join(std::move(path), std::make_shared<const SaveText>(std::move(make)));
}

void SaveWriter::Join(Path path, std::shared_ptr<const SaveText> text) {
    const std::lock_guard lock(_mutex);
    Visit(path.parent_path());
    if (!_thread.joinable()) _thread = std::thread(&SaveWriter::Work, this);
    // A second write of the same file within a batch replaces the first, which never reaches the
    // disk.
    _open[std::move(path)].Text = std::move(text);
}

void SaveWriter::EndBatch() {
    const std::lock_guard lock(_mutex);
    Close();
}

bool SaveWriter::Flush() {
    std::unique_lock lock(_mutex);
    Drain(lock);
    return _closed.empty();
}

uint64_t SaveWriter::LastBatch() {
    const std::lock_guard lock(_mutex);
    return _batch;
}

// Looks at the oldest change that each waiting file still owes. If a file has waited since batch 3
// and was changed again in batch 5, its Oldest is 3: batch 2 has landed, while 3, 4 and 5 have
// not.
bool SaveWriter::HasLanded(uint64_t batch) {
    const std::lock_guard lock(_mutex);
    return std::ranges::none_of(_closed | std::views::values,
                                [&](const Pending& pending) { return pending.Oldest <= batch; });
}

std::optional<std::string> SaveWriter::Read(const Path& path) {
    const std::lock_guard lock(_mutex);
    Visit(path.parent_path());
    // A waiting text is newer than the file. If it has not been made yet, it is made here, on the
    // caller's thread and under the lock.
    if (const Pending* pending = Find(path)) return pending->Text->Get();
    std::optional<std::string> text = Files::Read(path);
    if (!text && Files::Exists(path)) throw Exception("Unable to read file {}", path.string());
    return text;
}

bool SaveWriter::Exists(const Path& path) {
    const std::lock_guard lock(_mutex);
    Visit(path.parent_path());
    return Find(path) || Files::Exists(path);
}

void SaveWriter::Delete(const Path& path) {
    std::unique_lock lock(_mutex);
    Visit(path.parent_path());
    // A write in progress could put the file back after it was deleted, so it must end first.
    _changed.wait(lock, [&] { return !_writing; });
    _open.erase(path);
    _closed.erase(path);
    Files::Delete(path);
}

void SaveWriter::Work() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        const SteadyClock::time_point now = SteadyClock::now();
        std::optional<Path> due;
        std::optional<SteadyClock::time_point> next;
        // Takes the first folder that is not held back by a recent failure, then looks afresh
        // after the attempt, since the map may have changed while the lock was released. If all
        // are held back, the thread sleeps until the earliest retry or a notification.
        for (const Path& folder : _closed | std::views::keys | std::views::transform(&Path::parent_path)) {
            const auto failing = _failing.find(folder);
            if (failing == _failing.end() || failing->second.RetryAt <= now) {
                due = folder;
                break;
            }
            next = std::min(next.value_or(failing->second.RetryAt), failing->second.RetryAt);
        }
        if (due) {
            Attempt(*due, lock);
        } else if (next) {
            _changed.wait_until(lock, *next);
        } else {
            _changed.wait(lock);
        }
    }
}

void SaveWriter::Attempt(const Path& folder, std::unique_lock<std::mutex>& lock) {
    // Copies share ownership of the texts, which keeps them alive while the lock is off and Close
    // may replace the entries.
    std::vector<std::pair<Path, Pending>> batch;
    for (const auto& [path, pending] : _closed) {
        if (path.parent_path() == folder) batch.emplace_back(path, pending);
    }
    const auto failing = _failing.find(folder);
    const bool failedBefore = failing != _failing.end();
    _writing = true;
    // Released for the disk work, so that Write and EndBatch need not wait for it.
    lock.unlock();
    std::vector<std::pair<Path, const SaveText*>> texts;
    for (const auto& [path, pending] : batch) texts.emplace_back(path, pending.Text.get());
    const std::optional<std::string> failure = TryWrite(folder, texts);
    if (failure) _refused = true;
    // Only the first failure in a row is logged; retries of the same folder stay quiet until one
    // succeeds.
    if (failure && !failedBefore) {
        std::vector<std::string> names;
        for (const auto& [path, pending] : batch) names.push_back(path.string());
        Log::Error("[SaveWriter] Unable to write {}; it will be tried again. {}", Strings::Join(names, " and "),
                   *failure);
    }
    lock.lock();
    _writing = false;

    if (failure) {
        _failing[folder] = {.RetryAt = SteadyClock::now() + RETRY_DELAY};
    } else {
        _failing.erase(folder);
        for (const auto& [path, pending] : batch) {
            // A newer text came meanwhile, and waits for its turn.
            const auto written = _closed.find(path);
            if (written == _closed.end()) continue;
            // An equal revision means that nothing newer came during the write. Otherwise the
            // entry stays and owes only what came later: if the written text had Newest 4 and
            // batch 6 replaced it, Oldest becomes 5, so batch 4 counts as landed.
            if (written->second.Revision == pending.Revision) {
                _closed.erase(written);
            } else {
                written->second.Oldest = pending.Newest + 1;
            }
        }
    }
    _changed.notify_all();
}

void SaveWriter::Close() {
    // An empty batch gets no number, so LastBatch stays as it was.
    if (_open.empty()) return;
    ++_batch;
    for (auto& [path, pending] : _open) {
        // Asked before the next line creates the entry. A file that was already waiting keeps its
        // Oldest, because the disk still lacks that earlier change too.
        const bool waiting = _closed.contains(path);
        Pending& closed = _closed[path];
        closed.Text = std::move(pending.Text);
        ++closed.Revision;
        if (!waiting) closed.Oldest = _batch;
        closed.Newest = _batch;
    }
    _open.clear();
    _changed.notify_all();
}

void SaveWriter::Drain(std::unique_lock<std::mutex>& lock) {
    Close();
    // A write begun earlier must end first, or its failure would pass for the fresh try made
    // below.
    _changed.wait(lock, [&] { return !_writing; });
    // An empty RetryAt makes the folder due at once. Attempted stays false until Attempt fails
    // again and stores a new entry, which is what the wait below looks for.
    for (Failing& failing : _failing | std::views::values) failing = {.RetryAt = {}, .Attempted = false};
    _changed.notify_all();
    // Each folder is tried once more: until it is written, or has failed again.
    _changed.wait(lock, [&] {
        return !_writing && std::ranges::all_of(_closed | std::views::keys, [&](const Path& path) {
            const auto failing = _failing.find(path.parent_path());
            return failing != _failing.end() && failing->second.Attempted;
        });
    });
}

void SaveWriter::Visit(const Path& folder) {
    // The folder is marked before the work, so a failure below is logged once and not tried again.
    if (!_folders.insert(folder).second) return;
    // No write of this run has been there, so a journal or a draft there is a killed run's.
    try {
        Files::FinishInterruptedWrites(folder);
    } catch (const std::exception& error) {
        Log::Error("[SaveWriter] Unable to finish the writes that were cut short in {}. {}", folder.string(),
                   error.what());
    }
}

// The open batch is searched first, as its text is the newer one. The pointer holds only while the
// caller keeps the lock.
const SaveWriter::Pending* SaveWriter::Find(const Path& path) const {
    if (const auto open = _open.find(path); open != _open.end()) return &open->second;
    if (const auto closed = _closed.find(path); closed != _closed.end()) return &closed->second;
    return nullptr;
}

}  // namespace Korrin

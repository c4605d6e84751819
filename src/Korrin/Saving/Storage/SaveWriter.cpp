#include "Korrin/Saving/Storage/SaveWriter.h"

#include <algorithm>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"
#include "Korrin/Prelude.h"

namespace Korrin {

namespace {
constexpr std::chrono::seconds RETRY_DELAY{1};

EngineLocal<SaveWriter> instance;

/// What went wrong, if anything did.
std::optional<std::string> TryWrite(const std::filesystem::path& path, const std::string& text) {
    try {
        Files::Write(path, text);
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    }
}
}  // namespace

SaveWriter& SaveWriter::Instance() {
    return *instance;
}

SaveWriter::~SaveWriter() {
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
    const std::lock_guard lock(_mutex);
    // No write of this run is under way in a folder that the writer has not been to, so a draft there is a crash's.
    if (const Path folder = path.parent_path(); _folders.insert(folder).second) Files::DeleteDrafts(folder);
    if (!_thread.joinable()) _thread = std::thread(&SaveWriter::Work, this);
    auto job = Find(path);
    if (job == _jobs.end()) job = _jobs.insert(job, {.File = std::move(path)});
    job->Text = std::move(text);
    ++job->Revision;
    _changed.notify_all();
}

bool SaveWriter::Flush() {
    std::unique_lock lock(_mutex);
    Drain(lock);
    return _jobs.empty();
}

std::optional<std::string> SaveWriter::Read(const Path& path) {
    std::unique_lock lock(_mutex);
    if (Find(path) != _jobs.end()) Drain(lock);
    if (const auto job = Find(path); job != _jobs.end()) return job->Text;
    std::optional<std::string> text = Files::Read(path);
    if (!text && Files::Exists(path)) throw Exception("Unable to read file {}", path.string());
    return text;
}

void SaveWriter::Delete(const Path& path) {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return !_writing; });
    if (const auto job = Find(path); job != _jobs.end()) _jobs.erase(job);
    Files::Delete(path);
}

void SaveWriter::Work() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        // An empty time is the earliest, and the first of equals is the oldest.
        const auto next = std::ranges::min_element(_jobs, {}, &Job::RetryAt);
        if (next == _jobs.end()) {
            _changed.wait(lock);
        } else if (const auto retryAt = next->RetryAt; retryAt && *retryAt > SteadyClock::now()) {
            _changed.wait_until(lock, *retryAt);
        } else {
            Attempt(next, lock);
        }
    }
}

void SaveWriter::Attempt(Jobs::iterator job, std::unique_lock<std::mutex>& lock) {
    job->RetryAt.reset();
    const Job attempt = *job;
    _writing = true;
    lock.unlock();
    const std::optional<std::string> failure = TryWrite(attempt.File, attempt.Text);
    if (failure) _refused = true;
    if (failure && !attempt.FailureLogged) {
        Log::Error("[SaveWriter] Unable to write {}; it will be tried again. {}", attempt.File.string(), *failure);
    }
    lock.lock();
    _writing = false;

    job->FailureLogged = failure.has_value();
    if (job->Revision != attempt.Revision) {
        // To the back, so that a file that changes on every frame cannot starve the others.
        _jobs.splice(_jobs.end(), _jobs, job);
    } else if (failure) {
        job->RetryAt = SteadyClock::now() + RETRY_DELAY;
    } else {
        _jobs.erase(job);
    }
    _changed.notify_all();
}

void SaveWriter::Drain(std::unique_lock<std::mutex>& lock) {
    _changed.wait(lock, [&] { return !_writing; });
    for (Job& job : _jobs) job.RetryAt.reset();
    _changed.notify_all();
    _changed.wait(lock, [&] { return std::ranges::all_of(_jobs, [](const Job& job) { return !!job.RetryAt; }); });
}

SaveWriter::Jobs::iterator SaveWriter::Find(const Path& path) {
    return std::ranges::find(_jobs, path, &Job::File);
}

}  // namespace Korrin

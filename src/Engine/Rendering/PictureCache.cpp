/*
 * Stores painted pictures as files and hands them back when the same text is asked for at the same
 * size. The first Find or Keep opens the folder through Opened, which empties it if its stamp
 * differs. Find reads and checks a file on the caller's thread, while Keep only hashes the text
 * and queues the pixels for Writer, whose thread does the writing. A picture that cannot be read
 * or written counts as not kept, and a failed write is logged by a later Keep.
 */
#include "Engine/Rendering/PictureCache.h"

#include <SDL_image.h>
#include <zlib.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "Engine/Application/Application.h"
#include "Engine/Core/BuildInfo.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Crypto/Crypto.h"
#include "Engine/Format/Format.h"
#include "Engine/Storage/Files.h"

namespace Engine::PictureCache {

namespace {

constexpr std::string_view STAMP_NAME = "build";
// Part of the stamp: raising it empties folders written in an older layout.
constexpr uint32_t FORMAT = 1;
constexpr int LARGEST_SIDE = 4096;
// The length of a raw MD5 digest. FileBytes copies this many bytes from the key without checking
// its length.
constexpr size_t KEY_SIZE = 16;

/// What every picture in the folder was painted with; a folder with another stamp is emptied.
std::string Stamp() {
    // The library that is loaded at run time, not the one whose headers were compiled in, so
    // swapping the library also empties the folder.
    const SDL_version* painter = IMG_Linked_Version();
    return Format("{0} {1} {2}.{3}.{4}", FORMAT, BuildInfo::Version(), painter->major, painter->minor, painter->patch);
}

uint32_t ChecksumOf(const std::vector<uint8_t>& bytes) {
    return static_cast<uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

/// The file holds the key, the size and the checksum of the pixels, then the pixels.
struct Header {
    // The struct is written and read as raw memory: 16 + 4 + 4 + 4 = 28 bytes, with no padding.
    // Another field or order is another file format and needs a new FORMAT.
    char Key[KEY_SIZE];
    int32_t Width;
    int32_t Height;
    uint32_t Checksum;
};

/// The file's bytes, for a picture of that key.
std::string FileBytes(const std::string& key, const Bitmap& pixels) {
    Header header{};
    std::memcpy(header.Key, key.data(), KEY_SIZE);
    header.Width = pixels.Size.x;
    header.Height = pixels.Size.y;
    header.Checksum = ChecksumOf(pixels.Bytes);
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(pixels.Bytes.begin(), pixels.Bytes.end());
    return bytes;
}

/// Checks and writes the pictures one after another, away from the frames: each write waits for the disk.
class Writer {
public:
    ~Writer() {
        {
            const std::scoped_lock lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        if (_thread.joinable()) _thread.join();
    }

    void Add(std::filesystem::path file, std::string key, Bitmap pixels) {
        {
            const std::scoped_lock lock(_mutex);
            _files.push_back({std::move(file), std::move(key), std::move(pixels)});
            // The thread starts with the first picture, so a run that paints nothing new has none.
            // It waits for the mutex until this block ends.
            if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        }
        _wake.notify_one();
    }

    /// Why the last write failed, once.
    std::string TakeFailure() {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_failure, {});
    }

private:
    struct Picture {
        std::filesystem::path File;
        std::string Key;
        Bitmap Pixels;
    };

    void Run() {
        std::unique_lock lock(_mutex);
        while (true) {
            _wake.wait(lock, [this] { return _stopping || !_files.empty(); });
            // Reached with an empty queue only when stopping, so pictures still waiting at
            // shutdown are written before the thread ends.
            if (_files.empty()) return;
            const Picture picture = std::move(_files.front());
            _files.pop_front();
            // Unlocked during the write, so that Add never waits for the disk.
            lock.unlock();
            std::string failure;
            // An exception that left the thread's function would end the whole program.
            try {
                Files::Write(picture.File, FileBytes(picture.Key, picture.Pixels));
            } catch (const std::exception& error) {
                failure = error.what();
            }
            lock.lock();
            if (!failure.empty()) _failure = std::move(failure);
        }
    }

    // Guards the queue, the failure and the stop flag, which both threads use.
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Picture> _files;
    std::string _failure;
    bool _stopping = false;
    std::thread _thread;
};

struct State {
    bool Opened = false;
    std::filesystem::path Folder;  ///< Empty when nothing is kept.
    Writer Writes;                 ///< Last, so that it is stopped before the rest goes.
};

EngineLocal<State> state;

State& Opened() {
    State& opened = *state;
    // The flag is set before anything is tried, so a folder that failed is not tried again and
    // Folder stays empty.
    if (std::exchange(opened.Opened, true) || Application::SaveDirectory().empty()) return opened;
    const std::filesystem::path folder = Application::SaveDirectory() / FOLDER_NAME;
    const std::string stamp = Stamp();
    try {
        // A missing stamp reads as no value, which differs from any text, so a new folder goes the
        // same way. The stamp is written after the emptying: if that is interrupted, the next run
        // empties again.
        if (Files::Read(folder / STAMP_NAME) != stamp) {
            Files::Delete(folder);
            Files::Write(folder / STAMP_NAME, stamp);
        }
        opened.Folder = folder;
    } catch (const std::exception& error) {
        Log::Info("Painted pictures are not kept: {}", error.what());
    }
    return opened;
}

std::string KeyOf(std::string_view svg) {
    return Crypto::Md5(svg);
}

std::filesystem::path FileOf(const State& opened, const std::string& key, Vector2Int size) {
    // The size is part of the name, so one text can be kept at several sizes side by side.
    return opened.Folder / Format("{0}-{1}x{2}", Crypto::ToHex(key), size.x, size.y);
}

}  // namespace

std::optional<Bitmap> Find(std::string_view svg, Vector2Int size) {
    const State& opened = Opened();
    // Sizes are checked before the bitmap for them is allocated.
    if (opened.Folder.empty() || size.x <= 0 || size.y <= 0 || size.x > LARGEST_SIDE || size.y > LARGEST_SIDE) {
        return std::nullopt;
    }
    const std::string key = KeyOf(svg);
    const std::optional<std::string> bytes = Files::Read(FileOf(opened, key, size));
    Bitmap pixels(size);
    Header header{};
    // The exact length is required before anything is copied: 64 x 64 pixels of 4 bytes need 28 +
    // 16384 = 16412 bytes. This is what catches a file that was cut short.
    if (!bytes || bytes->size() != sizeof header + pixels.Bytes.size()) return std::nullopt;
    std::memcpy(&header, bytes->data(), sizeof header);
    if (std::string_view(header.Key, KEY_SIZE) != key || header.Width != size.x || header.Height != size.y) {
        return std::nullopt;
    }
    std::memcpy(pixels.Bytes.data(), bytes->data() + sizeof header, pixels.Bytes.size());
    if (ChecksumOf(pixels.Bytes) != header.Checksum) return std::nullopt;
    return pixels;
}

void Keep(std::string_view svg, Bitmap pixels) {
    State& opened = Opened();
    if (opened.Folder.empty()) return;
    // The cache only saves time, so a folder that refuses it is no failure: the pictures are painted again next run.
    if (const std::string failure = opened.Writes.TakeFailure(); !failure.empty()) {
        Log::Info("A painted picture was not kept: {}", failure);
    }
    std::string key = KeyOf(svg);
    // The name needs the key and the size, so it is made before both are moved away.
    std::filesystem::path file = FileOf(opened, key, pixels.Size);
    opened.Writes.Add(std::move(file), std::move(key), std::move(pixels));
}

}  // namespace Engine::PictureCache

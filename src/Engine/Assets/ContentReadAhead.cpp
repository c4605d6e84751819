/*
 * Reads a content folder into a list of files, with YAML already parsed, either on a background
 * thread or directly through ReadAll. The thread writes only the list or the failure, and Take
 * joins it before touching either, so neither needs a lock.
 */
#include "Engine/Assets/ContentReadAhead.h"

#include "Engine/Assets/ContentMistakes.h"
#include "Engine/Assets/Yaml.h"
#include "Engine/Storage/Files.h"

namespace Engine {

ContentReadAhead::ContentReadAhead(std::filesystem::path directory)
    : _directory(std::move(directory)), _thread([this](std::stop_token stop) {
          try {
              _files = ReadAll(_directory, stop);
          } catch (...) {
              // An exception leaving the thread's function would end the process, so it is kept
              // for Take to rethrow.
              _failure = std::current_exception();
          }
      }) {}

ContentReadAhead::~ContentReadAhead() {
    _thread.request_stop();
}

std::vector<ContentReadAhead::File> ContentReadAhead::Take() {
    if (_thread.joinable()) _thread.join();
    if (_failure) std::rethrow_exception(std::exchange(_failure, nullptr));
    return std::exchange(_files, {});
}

std::vector<ContentReadAhead::File> ContentReadAhead::ReadAll(const std::filesystem::path& directory,
                                                              std::stop_token stop) {
    std::vector<File> files;
    for (std::filesystem::path& path : Files::ListRecursive(directory)) {
        if (stop.stop_requested()) break;
        File& file = files.emplace_back(File{.Path = std::move(path)});
        // Other files are listed by path alone.
        if (file.Path.extension() != ".yaml") continue;
        std::optional<std::string> text = Files::Read(file.Path);
        file.Unreadable = !text;
        if (text) file.Written = TryParseYaml(*text, InternFileName(Files::DisplayName(file.Path)));
        if (text && !file.Written) file.Broken = std::move(text);
    }
    return files;
}

}  // namespace Engine

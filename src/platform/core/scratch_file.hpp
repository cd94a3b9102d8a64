#pragma once
#include <filesystem>
#include <string_view>

#include "platform/core/result.hpp"

namespace platform {

// A private work file: created empty with a new name ("{prefix}XXXXXX{suffix}", mode 0600) in
// `dir`, so a refusal carries the system's reason, and removed with this object.
class ScratchFile {
public:
    static Result<ScratchFile> create(const std::filesystem::path& dir, std::string_view prefix,
                                      std::string_view suffix = {});

    ScratchFile(ScratchFile&& other) noexcept;
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ScratchFile& operator=(ScratchFile&&) = delete;
    ~ScratchFile();

    const std::filesystem::path& path() const { return path_; }

private:
    explicit ScratchFile(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

}  // namespace platform

#pragma once
#include <filesystem>

#include "models/new_audio_configuration.hpp"
#include "platform/core/result.hpp"

namespace bench {

// Writes the document as a ".tmlc" file with the program's writer.
platform::Result<void> write_document_file(const NewAudioConfiguration& doc, const std::filesystem::path& path);

}  // namespace bench

#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "models/new_audio_configuration.hpp"

namespace bench {

// Writes the document as a ".tmlc" file with the program's writer; the error text on failure.
std::optional<std::string> write_document_file(const NewAudioConfiguration& doc, const std::filesystem::path& path);

}  // namespace bench

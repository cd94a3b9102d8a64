#include "document_file.hpp"

#include "models/configuration_document.hpp"
#include "platform/core/file_io.hpp"

namespace bench {

std::optional<std::string> write_document_file(const NewAudioConfiguration& doc, const std::filesystem::path& path) {
    std::string error;
    auto text = write_configuration_document(doc, &error);
    if (!text) return error;
    if (auto written = platform::write_file_atomic(path, *text); !written) return written.error().message;
    return std::nullopt;
}

}  // namespace bench

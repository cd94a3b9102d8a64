/*
 * Turns the document into text with write_configuration_document, then writes it with
 * platform::write_file_atomic; either failure is returned unchanged.
 */
#include "document_file.hpp"

#include "models/configuration_document.hpp"
#include "platform/core/file_io.hpp"

namespace bench {

platform::Result<void> write_document_file(const NewAudioConfiguration& doc, const std::filesystem::path& path) {
    auto text = write_configuration_document(doc);
    if (!text) return text.error();
    return platform::write_file_atomic(path, *text);
}

}  // namespace bench

#pragma once
#include <nlohmann/json.hpp>

#include "models/new_audio_configuration.hpp"

namespace testing_support {

// The document as a JSON tree, built member for member in the field order of the stored
// form: its two-space dump is what the document writer must write. Throws, as the JSON
// library does, on a text that is not UTF-8.
nlohmann::ordered_json document_tree(const NewAudioConfiguration& config);

}  // namespace testing_support

#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "audio_routing_model/audio_source.hpp"
#include "edit/routing_check.hpp"

namespace edit {

// The matrix view's per-source texts, kept between frames: one row per source that is not
// muted, in the order MADI, Dante, Waves, Milan, AES, Embedded.
struct MatrixViewCache {
    std::vector<AudioSource> sources;
    std::vector<std::pair<std::string, std::string>> source_headers;  // kind word, label
    std::vector<std::string> column_headers;                          // "CH1", "CH2", ...
    // The document revision the cache was filled from. Keyed on the revision rather than on
    // list lengths, so a mute, a description edit or another document of the same sizes
    // never leaves stale rows (a click would then assign a stale or foreign source).
    std::uint64_t key = 0;
};

// Refills the cache when the revision differs from its key or it holds no rows; returns
// whether it did.
bool refresh_matrix_view_cache(MatrixViewCache& cache, std::uint64_t document_revision, const Document& doc);

}  // namespace edit

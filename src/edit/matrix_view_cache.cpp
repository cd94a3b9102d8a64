/*
 * Rebuilds the matrix view's cached rows from a document: the unmuted sources of the six inventory
 * lists in a fixed order, a (kind word, label) header for each, and column headers CH1 to CHn,
 * where n is the largest slot count of any SDI channel. The refill is skipped only when the key
 * matches and rows are already held.
 */
#include "edit/matrix_view_cache.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "audio_routing_model/source_lookup.hpp"

namespace edit {

bool refresh_matrix_view_cache(MatrixViewCache& cache, std::uint64_t document_revision, const Document& doc) {
    const SourceInventory& lists = doc.sources;
    // With no unmuted sources the cache stays empty, so it refills and returns true on every call.
    if (cache.key == document_revision && !cache.sources.empty()) return false;
    cache.key = document_revision;

    cache.sources.clear();
    collect_unmuted_madi_sources(cache.sources, lists.madi_channels);
    collect_unmuted_dante_sources(cache.sources, lists.dante_channels);
    collect_unmuted_waves_sources(cache.sources, lists.waves_channels);
    collect_unmuted_milan_sources(cache.sources, lists.milan_channels);
    collect_unmuted_aes_sources(cache.sources, lists.aes_channels);
    collect_unmuted_embedded_sources(cache.sources, lists.embedded_channels);

    cache.source_headers.clear();
    cache.source_headers.reserve(cache.sources.size());
    for (const AudioSource& s : cache.sources) cache.source_headers.emplace_back(s.kind_name(), s.label());

    std::size_t most_slots = 0;
    for (const SdiChannel& c : doc.sdi_channels) most_slots = std::max(most_slots, c.assignments.size());
    cache.column_headers.clear();
    cache.column_headers.reserve(most_slots);
    // Example: SDI channels with 3 and 5 slots give headers CH1 to CH5.
    for (std::size_t k = 1; k <= most_slots; ++k) cache.column_headers.push_back(fmt::format("CH{}", k));
    return true;
}

}  // namespace edit

#include "audio_routing_model/channel_runs.hpp"
#include "edit/source_edits.hpp"

namespace edit {

bool add_madi_stream(std::vector<MadiChannel>& list, bool sequential) {
    const auto next = next_group_number(list);
    if (!next) return false;
    std::vector<MadiChannel> run = generate_madi_64_channels_with_schema(sequential);
    for (MadiChannel& c : run) c.major = *next;
    list.insert(list.end(), std::make_move_iterator(run.begin()), std::make_move_iterator(run.end()));
    return true;
}

bool add_aes_pair(std::vector<AesChannel>& list) {
    const auto next = next_aes_pair_number(list);
    if (!next) return false;
    // The same two channels as the last pair of generate_aes_pairs(next), made directly: a
    // loaded document may carry pair numbers in the billions, and a whole run up to such a
    // number would not fit in memory.
    std::vector<AesChannel> pair = generate_aes_pairs(1);
    for (AesChannel& c : pair) c.pair = *next;
    list.insert(list.end(), std::make_move_iterator(pair.begin()), std::make_move_iterator(pair.end()));
    return true;
}

}  // namespace edit

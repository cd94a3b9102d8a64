#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio_routing_model/audio_channels.hpp"
#include "audio_routing_model/video_channel.hpp"
#include "models/document.hpp"

namespace edit {

// The muted state of a source held by a slot: the muted flag of the first inventory channel of
// its kind with equal numbering (descriptions and flags not compared), else the slot's own
// copy's flag. Built once over the inventory, which must outlive it.
class MutedSourceIndex {
public:
    explicit MutedSourceIndex(const SourceInventory& sources);
    ~MutedSourceIndex();
    MutedSourceIndex(const MutedSourceIndex&) = delete;
    MutedSourceIndex& operator=(const MutedSourceIndex&) = delete;

    bool is_muted(const AudioSource& held) const;

private:
    struct Index;
    std::unique_ptr<Index> index_;
};

// One line per routing problem, in this order: every source that is not muted and that no
// slot holds, then every slot holding a source that is muted, then every slot that holds
// nothing and is not muted. Empty when the routing is complete.
std::vector<std::string> routing_check(const Document& doc);

// Whether routing_check would return no line; builds no text and stops at the first issue.
bool routing_is_clean(const Document& doc);

// The status bar asks every frame; the answer only changes with the document, so it is kept
// until the document revision moves.
class RoutingStatusCache {
public:
    bool is_clean(const Document& doc, std::uint64_t document_revision);

private:
    std::optional<std::uint64_t> revision_;
    bool clean_ = true;
};

}  // namespace edit

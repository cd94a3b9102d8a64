#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio_routing_model/audio_channels.hpp"
#include "audio_routing_model/video_channel.hpp"
#include "models/document.hpp"

// The lists the routing check reads: the six source inventories and the video channels.
struct RoutingLists {
    const std::vector<MadiChannel>& madi;
    const std::vector<DanteChannel>& dante;
    const std::vector<WavesChannel>& waves;
    const std::vector<MilanChannel>& milan;
    const std::vector<AesChannel>& aes;
    const std::vector<EmbeddedChannel>& embedded;
    const std::vector<SdiChannel>& sdi;
};

inline RoutingLists routing_lists(const Document& doc) {
    const SourceInventory& s = doc.sources;
    return {s.madi_channels, s.dante_channels,    s.waves_channels, s.milan_channels,
            s.aes_channels,  s.embedded_channels, doc.sdi_channels};
}

// The muted state of a source held by a slot: the muted flag of the first inventory channel of
// its kind with equal numbering (descriptions and flags not compared), else the slot's own
// copy's flag. Built once over the lists, which must outlive it.
class MutedSourceIndex {
public:
    explicit MutedSourceIndex(const RoutingLists& lists);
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
std::vector<std::string> routing_check(const RoutingLists& lists);

// Whether routing_check would return no line; builds no text and stops at the first issue.
bool routing_is_clean(const RoutingLists& lists);

// The Routing Check Results window and the lines of the last check.
struct RoutingResultsWindow {
    bool open = false;
    std::vector<std::string> issues;
};

// The status bar asks every frame; the answer only changes with the document, so it is kept
// until the document revision moves.
class RoutingStatusCache {
public:
    bool is_clean(const RoutingLists& lists, std::uint64_t document_revision);

private:
    std::optional<std::uint64_t> revision_;
    bool clean_ = true;
};

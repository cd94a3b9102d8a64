#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audio_routing_model/audio_channels.hpp"
#include "audio_routing_model/video_channel.hpp"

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

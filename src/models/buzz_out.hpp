#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "audio_routing_model/audio_source.hpp"
#include "audio_routing_model/video_channel.hpp"

// The result of one source in the buzz-out check: the states of a slot's BuzzResult, by the
// name the work list uses.
using VerificationStatus = BuzzResult;

// One slot where a source under test is expected to arrive.
struct SdiDestination {
    std::string channel_name;
    std::string slot_name;
    std::string video_type;  // "SDI", "NDI", "ST 2110" or "ST 2022"

    friend bool operator==(const SdiDestination&, const SdiDestination&) = default;
};

// One source of the buzz-out work list with its expected destinations.
struct BuzzOutAssignment {
    AudioSource source;
    std::vector<SdiDestination> destinations;
    std::string notes;
    VerificationStatus status = VerificationStatus::Pending;

    friend bool operator==(const BuzzOutAssignment&, const BuzzOutAssignment&) = default;
};

// The buzz-out check in progress: bound to the open document, never stored in it.
struct BuzzOutSession {
    std::vector<BuzzOutAssignment> buzz_out_assignments;
    std::size_t buzz_out_index = 0;
    bool buzz_out_window_open = false;
    bool buzz_out_summary_open = false;
    bool buzz_out_complete_dialog_open = false;
    bool buzz_out_in_progress = false;
    std::string completed_by_input;

    friend bool operator==(const BuzzOutSession&, const BuzzOutSession&) = default;
};

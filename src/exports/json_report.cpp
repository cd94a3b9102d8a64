/*
 * Writes the JSON report through a pretty-printing writer: version, configuration name and
 * generation time, then the groups, the video channels with their slots, and one flat sources
 * array covering all six source kinds in a fixed order. Each source records its kind, label,
 * description, mute flag and the video slots that carry it. Those slots are looked up in one
 * SourceDestinations map built from the video channels. The writer collects failures, and
 * export_to_json checks them once at the end, returning either the text or an error.
 */
#include "exports/json_report.hpp"

#include "exports/report_label.hpp"
#include "exports/source_destinations.hpp"
#include "models/configuration_document.hpp"
#include "platform/core/json_writer.hpp"
#include "platform/core/utc_time.hpp"

namespace exports {
namespace {

namespace jw = platform::json_writer;

// An unassigned slot writes null for kind, label and description instead of leaving them out, so
// every slot object has the same keys.
void write_slot(jw::PrettyWriter& w, const SdiAssignment& slot) {
    w.begin_object();
    w.key("slot");
    w.string(slot.name);
    if (slot.assigned) {
        w.key("assigned_kind");
        w.string(slot.assigned->kind_name());
        w.key("assigned_label");
        w.string(slot.assigned->label());
        w.key("description");
        w.string(slot.assigned->description());
    } else {
        w.key("assigned_kind");
        w.null();
        w.key("assigned_label");
        w.null();
        w.key("description");
        w.null();
    }
    w.key("confirmed");
    w.boolean(slot.confirmed);
    w.key("notes");
    w.string(slot.notes);
    w.end_object();
}

void write_video_channel(jw::PrettyWriter& w, const SdiChannel& c) {
    w.begin_object();
    w.key("source_type");
    w.string(display_name(c.source_type));
    w.key("name");
    w.string(c.name);
    w.key("embedded_audio_count");
    w.number(c.embedded_audio_count);
    w.key("location");
    w.string(c.location);
    w.key("group_id");
    // A channel without a group writes null here; otherwise the group id in its string form.
    if (c.group_id)
        w.string(c.group_id->to_string());
    else
        w.null();
    w.key("slots");
    w.begin_array();
    for (const SdiAssignment& slot : c.assignments) write_slot(w, slot);
    w.end_array();
    w.end_object();
}

// Appends one object per channel into the sources array the caller already opened; the kind is
// passed in because all kinds share that one array. A channel that no slot carries gets an empty
// assignments array.
template <class Channel>
void write_sources(jw::PrettyWriter& w, AudioSource::Kind kind, const std::vector<Channel>& channels,
                   const SourceDestinations& slots) {
    for (const Channel& c : channels) {
        w.begin_object();
        w.key("kind");
        w.string(kind_name_of(kind));
        w.key("label");
        w.string(report_label(c));
        w.key("description");
        w.string(c.description);
        w.key("muted");
        w.boolean(c.muted);
        w.key("assignments");
        w.begin_array();
        for (const SlotRef& ref : slots.of(c)) {
            w.begin_object();
            w.key("sdi_channel");
            w.string(ref.channel->name);
            w.key("sdi_slot");
            w.string(ref.slot->name);
            w.end_object();
        }
        w.end_array();
        w.end_object();
    }
}

// Size guess handed to the writer before anything is written. It scales only with the counts, so a
// wrong guess affects allocation, not the output.
std::size_t expected_size(const Document& doc) {
    std::size_t slots = 0;
    for (const SdiChannel& channel : doc.sdi_channels) slots += channel.assignments.size();
    const SourceInventory& s = doc.sources;
    const std::size_t sources = s.madi_channels.size() + s.dante_channels.size() + s.waves_channels.size() +
                                s.milan_channels.size() + s.aes_channels.size() + s.embedded_channels.size();
    return 512 + 250 * doc.sdi_channels.size() + 330 * slots + 200 * sources + 200 * doc.video_groups.size();
}

}  // namespace

platform::Result<std::string> export_to_json(const Document& doc, std::chrono::system_clock::time_point generated) {
    jw::PrettyWriter w(expected_size(doc));
    w.begin_object();
    w.key("report_version");
    w.string(kJsonReportVersion);
    w.key("configuration_name");
    w.string(doc.config.name);
    w.key("generated_utc");
    w.string(platform::format_rfc3339_utc(generated));

    w.key("video_groups");
    w.begin_array();
    for (const VideoSourceGroup& g : doc.video_groups) document_records::write_video_group(w, g);
    w.end_array();

    w.key("sdi_channels");
    w.begin_array();
    for (const SdiChannel& c : doc.sdi_channels) write_video_channel(w, c);
    w.end_array();

    // Built once and shared by all six write_sources calls below.
    const SourceDestinations slots(doc.sdi_channels);
    const SourceInventory& s = doc.sources;
    w.key("sources");
    w.begin_array();
    write_sources(w, AudioSource::Kind::Madi, s.madi_channels, slots);
    write_sources(w, AudioSource::Kind::Dante, s.dante_channels, slots);
    write_sources(w, AudioSource::Kind::Waves, s.waves_channels, slots);
    write_sources(w, AudioSource::Kind::Milan, s.milan_channels, slots);
    write_sources(w, AudioSource::Kind::Aes, s.aes_channels, slots);
    write_sources(w, AudioSource::Kind::Embedded, s.embedded_channels, slots);
    w.end_array();
    w.end_object();

    // Errors are checked only here, after the last write; the message is the writer's reason
    // behind a fixed prefix.
    if (!w.ok()) return platform::make_error("JSON serialize error: " + w.error());
    return w.take();
}

}  // namespace exports

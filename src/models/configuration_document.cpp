/*
 * Reads and writes the configuration document. Reading parses the text once with the strict JSON
 * reader. A tree of field tables and per-record readers then fills NewAudioConfiguration, and any
 * refused field fails its record and so the whole document. Writing builds no JSON tree: a
 * PrettyWriter emits each record member by member, in the key order the reader tables list, into a
 * buffer sized ahead from the document's counts. The enum name tables serve both directions, and
 * the per-record readers and write_video_group are shared with other stored forms.
 */
#include "models/configuration_document.hpp"

#include <array>

#include "platform/core/json_writer.hpp"

namespace document_records {
namespace {

using P = sj::Presence;

// Entries must stay in the enum's declaration order, because json_name indexes this table by the
// enum's numeric value.
constexpr std::array<sj::EnumName<VideoSourceType>, 4> kVideoSourceTypeNames{{
    {"SDI", VideoSourceType::SDI},
    {"NDI", VideoSourceType::NDI},
    {"ST2110", VideoSourceType::ST2110},
    {"ST2022", VideoSourceType::ST2022},
}};

// The same order rule as the table above applies here, for BuzzResult.
constexpr std::array<sj::EnumName<BuzzResult>, 4> kBuzzResultNames{{
    {"Pending", BuzzResult::Pending},
    {"Verified", BuzzResult::Verified},
    {"Failed", BuzzResult::Failed},
    {"Skipped", BuzzResult::Skipped},
}};

// Dante, Waves and Milan channels share their fields.
template <class Channel>
std::optional<Channel> read_major_index_channel(const sj::Parsed& doc, const sj::Value& v) {
    // As a function-local static inside a template, one table is built for each channel type, on
    // its first use.
    static const sj::RecordTable<Channel> kFields{{
        {"major", P::Required, &Channel::major, sj::read_u32},
        {"index", P::Required, &Channel::index, sj::read_u32},
        {"muted", P::Required, &Channel::muted, sj::read_bool},
        {"description", P::Required, &Channel::description, sj::read_string},
    }};
    return sj::read_record(doc, v, kFields);
}

// Absent or null: no colour.
std::optional<std::optional<RgbColor>> read_group_color(const sj::Value& v) {
    // The outer optional signals failure and the inner one holds the colour: null gives an empty
    // inner value, and an element that read_rgb refuses fails the whole group.
    return sj::read_nullable(v, [](const sj::Value& e) -> std::optional<RgbColor> {
        const auto rgb = sj::read_rgb(e);
        if (!rgb) return std::nullopt;
        return RgbColor{(*rgb)[0], (*rgb)[1], (*rgb)[2]};
    });
}

}  // namespace

const char* json_name(VideoSourceType type) {
    // The lookup is by position rather than by search, so the table's order carries the mapping.
    return kVideoSourceTypeNames[static_cast<std::size_t>(type)].name.data();
}

const char* json_name(BuzzResult result) { return kBuzzResultNames[static_cast<std::size_t>(result)].name.data(); }

// All five MADI fields are required; minor and side set MADI apart from the shared major/index
// layout.
std::optional<MadiChannel> read_madi_channel(const sj::Parsed& doc, const sj::Value& v) {
    static const sj::RecordTable<MadiChannel> kFields{{
        {"major", P::Required, &MadiChannel::major, sj::read_u32},
        {"minor", P::Required, &MadiChannel::minor, sj::read_u32},
        {"side", P::Required, &MadiChannel::side, sj::read_string},
        {"muted", P::Required, &MadiChannel::muted, sj::read_bool},
        {"description", P::Required, &MadiChannel::description, sj::read_string},
    }};
    return sj::read_record(doc, v, kFields);
}

std::optional<DanteChannel> read_dante_channel(const sj::Parsed& doc, const sj::Value& v) {
    return read_major_index_channel<DanteChannel>(doc, v);
}
std::optional<WavesChannel> read_waves_channel(const sj::Parsed& doc, const sj::Value& v) {
    return read_major_index_channel<WavesChannel>(doc, v);
}
std::optional<MilanChannel> read_milan_channel(const sj::Parsed& doc, const sj::Value& v) {
    return read_major_index_channel<MilanChannel>(doc, v);
}

// AES channels are addressed by pair and side rather than by major and index.
std::optional<AesChannel> read_aes_channel(const sj::Parsed& doc, const sj::Value& v) {
    static const sj::RecordTable<AesChannel> kFields{{
        {"pair", P::Required, &AesChannel::pair, sj::read_u32},
        {"side", P::Required, &AesChannel::side, sj::read_string},
        {"muted", P::Required, &AesChannel::muted, sj::read_bool},
        {"description", P::Required, &AesChannel::description, sj::read_string},
    }};
    return sj::read_record(doc, v, kFields);
}

std::optional<EmbeddedChannel> read_embedded_channel(const sj::Parsed& doc, const sj::Value& v) {
    // group_name is the only Defaulted field here; the writer always emits it.
    static const sj::RecordTable<EmbeddedChannel> kFields{{
        {"group", P::Required, &EmbeddedChannel::group, sj::read_u32},
        {"index", P::Required, &EmbeddedChannel::index, sj::read_u32},
        {"group_size", P::Required, &EmbeddedChannel::group_size, sj::read_u32},
        {"muted", P::Required, &EmbeddedChannel::muted, sj::read_bool},
        {"description", P::Required, &EmbeddedChannel::description, sj::read_string},
        {"group_name", P::Defaulted, &EmbeddedChannel::group_name, sj::read_string},
    }};
    return sj::read_record(doc, v, kFields);
}

// read_tagged splits the value into a key and its value, and the key picks the channel reader. An
// unknown key, or a value that reader refuses, gives nullopt.
std::optional<AudioSource> read_audio_source(const sj::Parsed& doc, const sj::Value& v) {
    const auto tagged = sj::read_tagged(doc, v);
    if (!tagged) return std::nullopt;
    const auto& key = tagged->key;
    const auto& value = *tagged->value;
    // Turns an empty channel result into an empty source, and a channel into the matching
    // AudioSource alternative.
    auto wrap = [](auto channel) -> std::optional<AudioSource> {
        if (!channel) return std::nullopt;
        return AudioSource(std::move(*channel));
    };
    if (key == "Madi") return wrap(read_madi_channel(doc, value));
    if (key == "Dante") return wrap(read_dante_channel(doc, value));
    if (key == "Waves") return wrap(read_waves_channel(doc, value));
    if (key == "Milan") return wrap(read_milan_channel(doc, value));
    if (key == "Aes") return wrap(read_aes_channel(doc, value));
    if (key == "Embedded") return wrap(read_embedded_channel(doc, value));
    return std::nullopt;
}

std::optional<VideoSourceType> read_video_source_type(const sj::Parsed& doc, const sj::Value& v) {
    return sj::read_enum(doc, v, kVideoSourceTypeNames);
}

std::optional<BuzzResult> read_buzz_result(const sj::Parsed& doc, const sj::Value& v) {
    return sj::read_enum(doc, v, kBuzzResultNames);
}

std::optional<SdiAssignment> read_sdi_assignment(const sj::Parsed& doc, const sj::Value& v) {
    // A null assigned means the slot has no source; write(SdiAssignment) writes that case as null
    // too.
    static const sj::RecordTable<SdiAssignment> kFields{{
        {"name", P::Required, &SdiAssignment::name, sj::read_string},
        {"assigned", P::OptionalNoDefault, &SdiAssignment::assigned, sj::read_nullable_of<read_audio_source>},
        {"muted", P::Required, &SdiAssignment::muted, sj::read_bool},
        {"confirmed", P::Defaulted, &SdiAssignment::confirmed, sj::read_bool},
        {"notes", P::Defaulted, &SdiAssignment::notes, sj::read_string},
        {"buzz_result", P::Defaulted, &SdiAssignment::buzz_result, read_buzz_result},
        {"buzz_updated_at", P::Defaulted, &SdiAssignment::buzz_updated_at, sj::read_string},
    }};
    return sj::read_record(doc, v, kFields);
}

std::optional<SdiChannel> read_sdi_channel(const sj::Parsed& doc, const sj::Value& v) {
    static const sj::RecordTable<SdiChannel> kFields{{
        {"id", P::Required, &SdiChannel::id, sj::read_uuid},
        {"name", P::Required, &SdiChannel::name, sj::read_string},
        {"channel_number", P::Required, &SdiChannel::channel_number, sj::read_u32},
        {"embedded_audio_count", P::Required, &SdiChannel::embedded_audio_count, sj::read_u64},
        {"assignments", P::Required, &SdiChannel::assignments, sj::read_list_of<read_sdi_assignment>},
        {"enabled", P::Required, &SdiChannel::enabled, sj::read_bool},
        {"location", P::Defaulted, &SdiChannel::location, sj::read_string},
        {"source_type", P::Defaulted, &SdiChannel::source_type, read_video_source_type},
        {"group_id", P::Defaulted, &SdiChannel::group_id, sj::read_nullable_of<sj::read_uuid>},  // null: no group
    }};
    return sj::read_record(doc, v, kFields);
}

std::optional<VideoSourceGroup> read_video_source_group(const sj::Parsed& doc, const sj::Value& v) {
    static const sj::RecordTable<VideoSourceGroup> kFields{{
        {"id", P::Required, &VideoSourceGroup::id, sj::read_uuid},
        {"name", P::Required, &VideoSourceGroup::name, sj::read_string},
        {"description", P::Defaulted, &VideoSourceGroup::description, sj::read_string},
        {"color", P::Defaulted, &VideoSourceGroup::color, read_group_color},
    }};
    return sj::read_record(doc, v, kFields);
}

}  // namespace document_records

namespace {

namespace sj = platform::strict_json;
using namespace document_records;

std::optional<NewAudioConfiguration> read_document(const sj::Parsed& doc) {
    using P = sj::Presence;
    using C = NewAudioConfiguration;
    // The key order here mirrors write_configuration_document, so a written document reads back
    // field for field. Only name, version, madi_channels and sdi_channels are listed as Required.
    static const sj::RecordTable<C> kFields{{
        {"name", P::Required, &C::name, sj::read_string},
        {"version", P::Required, &C::version, sj::read_string},
        {"author", P::Defaulted, &C::author, sj::read_string},
        {"buzz_out_completed_by", P::Defaulted, &C::buzz_out_completed_by, sj::read_string},
        {"buzz_out_completed_at", P::Defaulted, &C::buzz_out_completed_at, sj::read_string},
        {"madi_channels", P::Required, &C::madi_channels, sj::read_list_of<read_madi_channel>},
        {"dante_channels", P::Defaulted, &C::dante_channels, sj::read_list_of<read_dante_channel>},
        {"waves_channels", P::Defaulted, &C::waves_channels, sj::read_list_of<read_waves_channel>},
        {"milan_channels", P::Defaulted, &C::milan_channels, sj::read_list_of<read_milan_channel>},
        {"aes_channels", P::Defaulted, &C::aes_channels, sj::read_list_of<read_aes_channel>},
        {"embedded_channels", P::Defaulted, &C::embedded_channels, sj::read_list_of<read_embedded_channel>},
        {"sdi_channels", P::Required, &C::sdi_channels, sj::read_list_of<read_sdi_channel>},
        {"video_groups", P::Defaulted, &C::video_groups, sj::read_list_of<read_video_source_group>},
        {"created_at", P::Defaulted, &C::created_at, sj::read_string},
        {"modified_at", P::Defaulted, &C::modified_at, sj::read_string},
    }};
    // The root value itself must be the configuration record.
    return sj::read_record(doc, doc.root(), kFields);
}

}  // namespace

platform::Result<NewAudioConfiguration> read_configuration_document(std::string_view text) {
    try {
        const auto doc = sj::parse(text);
        // A parse failure keeps the parser's own error, while well-formed text of the wrong shape
        // gets the single generic message below.
        if (!doc) return doc.error();
        auto config = read_document(*doc);
        if (!config) return platform::make_error("not a configuration document");
        return std::move(*config);
    } catch (const std::exception& e) {
        // Only an allocation failure can get here; a load must never take the program down.
        return platform::make_error(e.what());
    } catch (...) {
        // Anything not derived from std::exception still becomes an error result rather than
        // leaving the function.
        return platform::make_error("unexpected failure");
    }
}

namespace {

namespace jw = platform::json_writer;

// The document written straight to text, member for member (a JSON tree
// costs more than the text itself on a large document).
void write(jw::PrettyWriter& w, const MadiChannel& c) {
    w.begin_object();
    w.key("major");
    w.number(c.major);
    w.key("minor");
    w.number(c.minor);
    w.key("side");
    w.string(c.side);
    w.key("muted");
    w.boolean(c.muted);
    w.key("description");
    w.string(c.description);
    w.end_object();
}

// Dante, Waves and Milan share this one layout, the counterpart of read_major_index_channel.
template <class Channel>
void write_major_index(jw::PrettyWriter& w, const Channel& c) {
    w.begin_object();
    w.key("major");
    w.number(c.major);
    w.key("index");
    w.number(c.index);
    w.key("muted");
    w.boolean(c.muted);
    w.key("description");
    w.string(c.description);
    w.end_object();
}

void write(jw::PrettyWriter& w, const DanteChannel& c) { write_major_index(w, c); }
void write(jw::PrettyWriter& w, const WavesChannel& c) { write_major_index(w, c); }
void write(jw::PrettyWriter& w, const MilanChannel& c) { write_major_index(w, c); }

void write(jw::PrettyWriter& w, const AesChannel& c) {
    w.begin_object();
    w.key("pair");
    w.number(c.pair);
    w.key("side");
    w.string(c.side);
    w.key("muted");
    w.boolean(c.muted);
    w.key("description");
    w.string(c.description);
    w.end_object();
}

void write(jw::PrettyWriter& w, const EmbeddedChannel& c) {
    w.begin_object();
    w.key("group");
    w.number(c.group);
    w.key("index");
    w.number(c.index);
    w.key("group_size");
    w.number(c.group_size);
    w.key("muted");
    w.boolean(c.muted);
    w.key("description");
    w.string(c.description);
    w.key("group_name");
    w.string(c.group_name);
    w.end_object();
}

void write(jw::PrettyWriter& w, const AudioSource& s) {
    // Indexed by the variant's alternative index, so these names must follow the order of
    // AudioSource's alternatives and match the keys read_audio_source accepts.
    static constexpr std::array<const char*, 6> kKeys{"Madi", "Dante", "Waves", "Milan", "Aes", "Embedded"};
    w.begin_object();
    w.key(kKeys[s.value.index()]);
    // The visit picks the write overload for the held channel type, giving a one-key object such
    // as {"Dante": {...}}.
    std::visit([&w](const auto& c) { write(w, c); }, s.value);
    w.end_object();
}

void write(jw::PrettyWriter& w, const SdiAssignment& s) {
    w.begin_object();
    w.key("name");
    w.string(s.name);
    w.key("assigned");
    // An empty slot writes null, which read_sdi_assignment reads back as no source.
    if (s.assigned)
        write(w, *s.assigned);
    else
        w.null();
    w.key("muted");
    w.boolean(s.muted);
    w.key("confirmed");
    w.boolean(s.confirmed);
    w.key("notes");
    w.string(s.notes);
    w.key("buzz_result");
    // buzz_result is written by name through kBuzzResultNames, the same table read_buzz_result
    // uses.
    w.string(json_name(s.buzz_result));
    w.key("buzz_updated_at");
    w.string(s.buzz_updated_at);
    w.end_object();
}

// These are declared before write_list so the unqualified write call inside that template can see
// them; both are defined after it.
void write(jw::PrettyWriter& w, const SdiChannel& c);
void write(jw::PrettyWriter& w, const VideoSourceGroup& g);

template <class T>
void write_list(jw::PrettyWriter& w, const std::vector<T>& items) {
    w.begin_array();
    // An empty list still writes [], so every list key is present in the output.
    for (const auto& item : items) write(w, item);
    w.end_array();
}

void write(jw::PrettyWriter& w, const SdiChannel& c) {
    w.begin_object();
    w.key("id");
    w.string(c.id.to_string());
    w.key("name");
    w.string(c.name);
    w.key("channel_number");
    w.number(c.channel_number);
    w.key("embedded_audio_count");
    w.number(c.embedded_audio_count);
    w.key("assignments");
    // Slots nest inside their video channel, each written by write(SdiAssignment).
    write_list(w, c.assignments);
    w.key("enabled");
    w.boolean(c.enabled);
    w.key("location");
    w.string(c.location);
    w.key("source_type");
    // The source type is stored by name from kVideoSourceTypeNames, the table
    // read_video_source_type reads with.
    w.string(json_name(c.source_type));
    w.key("group_id");
    if (c.group_id)
        w.string(c.group_id->to_string());
    else
        w.null();
    w.end_object();
}

// This gives write_list an overload for groups, routing to the exported writer.
void write(jw::PrettyWriter& w, const VideoSourceGroup& g) { document_records::write_video_group(w, g); }

// Room for the text of a typical document, so the output grows once or not at all.
std::size_t expected_size(const NewAudioConfiguration& c) {
    // Example: 64 MADI channels, 10 video channels of 16 slots each and 2 groups give 1024 +
    // 160*64 + 400*10 + 420*160 + 200*2 = 82864 bytes.
    std::size_t slots = 0;
    for (const auto& sdi : c.sdi_channels) slots += sdi.assignments.size();
    const std::size_t channels = c.madi_channels.size() + c.dante_channels.size() + c.waves_channels.size() +
                                 c.milan_channels.size() + c.aes_channels.size() + c.embedded_channels.size();
    return 1024 + 160 * channels + 400 * c.sdi_channels.size() + 420 * slots + 200 * c.video_groups.size();
}

}  // namespace

// The colour is a three-number array [r, g, b], or null when there is none; these are the two
// forms read_group_color accepts.
void document_records::write_video_group(platform::json_writer::PrettyWriter& w, const VideoSourceGroup& g) {
    w.begin_object();
    w.key("id");
    w.string(g.id.to_string());
    w.key("name");
    w.string(g.name);
    w.key("description");
    w.string(g.description);
    w.key("color");
    if (g.color) {
        w.begin_array();
        w.number(g.color->r);
        w.number(g.color->g);
        w.number(g.color->b);
        w.end_array();
    } else {
        w.null();
    }
    w.end_object();
}

platform::Result<std::string> write_configuration_document(const NewAudioConfiguration& config) {
    try {
        jw::PrettyWriter w(expected_size(config));
        w.begin_object();
        w.key("name");
        w.string(config.name);
        w.key("version");
        // config.version is ignored, so every written document carries the current format version.
        w.string(kConfigurationFormatVersion);
        w.key("author");
        w.string(config.author);
        w.key("buzz_out_completed_by");
        w.string(config.buzz_out_completed_by);
        w.key("buzz_out_completed_at");
        w.string(config.buzz_out_completed_at);
        w.key("madi_channels");
        write_list(w, config.madi_channels);
        w.key("dante_channels");
        write_list(w, config.dante_channels);
        w.key("waves_channels");
        write_list(w, config.waves_channels);
        w.key("milan_channels");
        write_list(w, config.milan_channels);
        w.key("aes_channels");
        write_list(w, config.aes_channels);
        w.key("embedded_channels");
        write_list(w, config.embedded_channels);
        w.key("sdi_channels");
        write_list(w, config.sdi_channels);
        w.key("video_groups");
        write_list(w, config.video_groups);
        w.key("created_at");
        w.string(config.created_at);
        w.key("modified_at");
        w.string(config.modified_at);
        w.end_object();
        // ok() is checked once, after the whole document is written, so a bad text anywhere fails
        // the result and no partial text is returned.
        if (!w.ok()) return platform::make_error("a text is not UTF-8");
        return w.take();
    } catch (const std::exception& e) {
        // An allocation failure while the buffer grows ends as an error result.
        return platform::make_error(e.what());
    }
}

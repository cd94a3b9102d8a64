/*
 * Builds an nlohmann ordered_json tree from a NewAudioConfiguration, with one tree overload per
 * record type. Keys go in a fixed order because ordered_json keeps insertion order, so two trees
 * compare field by field in a stable layout. Lists go through list_json, audio sources pick their
 * key from the variant alternative, and absent optional values become JSON null.
 */
#include "support/document_tree.hpp"

#include <array>

#include "models/configuration_document.hpp"

namespace testing_support {
namespace {

using Json = nlohmann::ordered_json;
using document_records::json_name;

// Declared up front so the templates and overloads below can call each other whatever order they
// are defined in.
Json tree(const MadiChannel& c);
Json tree(const DanteChannel& c);
Json tree(const WavesChannel& c);
Json tree(const MilanChannel& c);
Json tree(const AesChannel& c);
Json tree(const EmbeddedChannel& c);
Json tree(const AudioSource& s);
Json tree(const SdiAssignment& s);
Json tree(const SdiChannel& c);
Json tree(const VideoSourceGroup& g);

// Dante, Waves and Milan channels share these four fields, so they share one writer.
template <class Channel>
Json major_index_json(const Channel& c) {
    Json j = Json::object();
    j["major"] = c.major;
    j["index"] = c.index;
    j["muted"] = c.muted;
    j["description"] = c.description;
    return j;
}

Json uuid_json(const platform::Uuid& id) { return Json(id.to_string()); }

template <class T, class ToJson>
Json list_json(const std::vector<T>& items, ToJson&& to) {
    Json arr = Json::array();
    // Reaches the underlying vector to reserve room for all items before appending.
    auto& out = arr.get_ref<Json::array_t&>();
    out.reserve(items.size());
    for (const auto& item : items) out.push_back(to(item));
    return arr;
}

template <class T>
Json list_json(const std::vector<T>& items) {
    return list_json(items, [](const T& item) { return tree(item); });
}

Json tree(const MadiChannel& c) {
    Json j = Json::object();
    j["major"] = c.major;
    j["minor"] = c.minor;
    j["side"] = c.side;
    j["muted"] = c.muted;
    j["description"] = c.description;
    return j;
}

Json tree(const DanteChannel& c) { return major_index_json(c); }
Json tree(const WavesChannel& c) { return major_index_json(c); }
Json tree(const MilanChannel& c) { return major_index_json(c); }

Json tree(const AesChannel& c) {
    Json j = Json::object();
    j["pair"] = c.pair;
    j["side"] = c.side;
    j["muted"] = c.muted;
    j["description"] = c.description;
    return j;
}

Json tree(const EmbeddedChannel& c) {
    Json j = Json::object();
    j["group"] = c.group;
    j["index"] = c.index;
    j["group_size"] = c.group_size;
    j["muted"] = c.muted;
    j["description"] = c.description;
    j["group_name"] = c.group_name;
    return j;
}

Json tree(const AudioSource& s) {
    // Indexed by the variant's alternative index, so the names must follow the order of
    // AudioSource's alternatives: index 1 gives "Dante". Adding or reordering an alternative
    // shifts every key after it.
    static constexpr std::array<const char*, 6> kKeys{"Madi", "Dante", "Waves", "Milan", "Aes", "Embedded"};
    Json j = Json::object();
    j[kKeys[s.value.index()]] = std::visit([](const auto& c) { return tree(c); }, s.value);
    return j;
}

Json tree(const SdiAssignment& s) {
    Json j = Json::object();
    j["name"] = s.name;
    // An unassigned slot becomes null rather than a missing key, so every assignment object has
    // the same keys.
    j["assigned"] = s.assigned ? tree(*s.assigned) : Json(nullptr);
    j["muted"] = s.muted;
    j["confirmed"] = s.confirmed;
    j["notes"] = s.notes;
    j["buzz_result"] = json_name(s.buzz_result);
    j["buzz_updated_at"] = s.buzz_updated_at;
    return j;
}

Json tree(const SdiChannel& c) {
    Json j = Json::object();
    j["id"] = uuid_json(c.id);
    j["name"] = c.name;
    j["channel_number"] = c.channel_number;
    j["embedded_audio_count"] = c.embedded_audio_count;
    j["assignments"] = list_json(c.assignments);
    j["enabled"] = c.enabled;
    j["location"] = c.location;
    j["source_type"] = json_name(c.source_type);
    // A channel with no group writes null, keeping the key present.
    j["group_id"] = c.group_id ? uuid_json(*c.group_id) : Json(nullptr);
    return j;
}

Json tree(const VideoSourceGroup& g) {
    Json j = Json::object();
    j["id"] = uuid_json(g.id);
    j["name"] = g.name;
    j["description"] = g.description;
    // A colour becomes a three-element [r, g, b] array; no colour gives null.
    if (g.color)
        j["color"] = Json::array({g.color->r, g.color->g, g.color->b});
    else
        j["color"] = nullptr;
    return j;
}

}  // namespace

nlohmann::ordered_json document_tree(const NewAudioConfiguration& config) {
    Json j = Json::object();
    j["name"] = config.name;
    // The version comes from the format constant, not from the configuration object.
    j["version"] = kConfigurationFormatVersion;
    j["author"] = config.author;
    j["buzz_out_completed_by"] = config.buzz_out_completed_by;
    j["buzz_out_completed_at"] = config.buzz_out_completed_at;
    j["madi_channels"] = list_json(config.madi_channels);
    j["dante_channels"] = list_json(config.dante_channels);
    j["waves_channels"] = list_json(config.waves_channels);
    j["milan_channels"] = list_json(config.milan_channels);
    j["aes_channels"] = list_json(config.aes_channels);
    j["embedded_channels"] = list_json(config.embedded_channels);
    j["sdi_channels"] = list_json(config.sdi_channels);
    j["video_groups"] = list_json(config.video_groups);
    j["created_at"] = config.created_at;
    j["modified_at"] = config.modified_at;
    return j;
}

}  // namespace testing_support

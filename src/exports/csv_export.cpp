/*
 * Builds the CSV export in one string: the video source group section, one row per slot of each
 * video channel, then one section per source kind in report order. Lines returns the single output
 * string itself as the row to append to, writing the LF separator first, so each row must be
 * finished before the next one starts. The source sections find the slots that carry each channel
 * through one SlotsByLabel built from the video channels. expected_size only sizes the
 * reservation; a wrong guess costs reallocations, not different output.
 */
#include "exports/csv_export.hpp"

#include <charconv>
#include <string_view>

#include "edit/group_edits.hpp"
#include "exports/csv_cells.hpp"
#include "exports/report_label.hpp"
#include "exports/report_orders.hpp"
#include "exports/slots_by_label.hpp"
#include "exports/video_group_index.hpp"

namespace exports {
namespace {

// The file as lines joined by LF, built in one string.
class Lines {
public:
    explicit Lines(std::size_t expected_size) { out_.reserve(expected_size); }
    // Starts a line; the caller appends its cells to the returned text.
    std::string& next() {
        // The separator goes before every line but the first, so nothing follows the last line.
        if (started_) out_.push_back('\n');
        started_ = true;
        // This is the whole output, not a fresh row: what the caller appends lands after the
        // separator just written.
        return out_;
    }
    void line(std::string_view text) { next().append(text); }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
    bool started_ = false;
};

void append_number(std::string& row, std::uint64_t n) {
    // Twenty characters hold the largest 64-bit value, 18446744073709551615, so to_chars always
    // has room.
    char digits[20];
    const auto r = std::to_chars(digits, digits + sizeof digits, n);
    row.append(digits, r.ptr);
}

std::string color_text(const std::optional<RgbColor>& color) {
    // "r,g,b" in decimal when there is a color; push_group_section quotes it because of its
    // commas.
    if (!color) return "None";
    std::string text;
    append_number(text, color->r);
    text.push_back(',');
    append_number(text, color->g);
    text.push_back(',');
    append_number(text, color->b);
    return text;
}

void push_group_section(const Document& doc, Lines& lines) {
    if (doc.video_groups.empty()) return;
    // members[g] below takes one count per group, in video_groups order.
    const std::vector<std::size_t> members = edit::group_member_counts(doc.video_groups, doc.sdi_channels);

    lines.line("=== VIDEO SOURCE GROUPS ===");
    lines.line("Group Name,Description,Color (RGB),Member Count");
    for (std::size_t g = 0; g < doc.video_groups.size(); ++g) {
        const VideoSourceGroup& group = doc.video_groups[g];
        std::string& row = lines.next();
        csv::append_user_cell(row, group.name);
        row.push_back(',');
        csv::append_user_cell(row, group.description);
        row.push_back(',');
        csv::append_quoted_cell(row, color_text(group.color), false);
        row.push_back(',');
        append_number(row, members[g]);
    }
    // Two blank lines end this section and the video section; each source section ends with one.
    lines.line("");
    lines.line("");
}

// Type, Name, Group, Location and Embedded Channels: the cells every row of a channel begins with.
std::string channel_cells(const SdiChannel& channel, const VideoGroupIndex& groups) {
    std::string cells;
    csv::append_cell(cells, display_name(channel.source_type));
    cells.push_back(',');
    csv::append_user_cell(cells, channel.name);
    cells.push_back(',');
    // No group id gives None, an id that no group has gives Unknown; both are fixed words, not
    // user text.
    if (!channel.group_id)
        cells.append("None");
    else if (const VideoSourceGroup* group = groups.find(channel.group_id))
        csv::append_user_cell(cells, group->name);
    else
        cells.append("Unknown");
    cells.push_back(',');
    if (channel.location.empty())
        cells.append("N/A");
    else
        csv::append_user_cell(cells, channel.location);
    cells.push_back(',');
    append_number(cells, channel.embedded_audio_count);
    return cells;
}

void push_video_section(const Document& doc, Lines& lines) {
    const VideoGroupIndex groups(doc.video_groups);
    lines.line("=== VIDEO SOURCE CHANNEL ASSIGNMENTS ===");
    lines.line("Type,Name,Group,Location,Embedded Channels,Audio Source,Audio Name,Audio Type,Status");
    for (const SdiChannel& channel : doc.sdi_channels) {
        // The five leading cells are built once per channel and copied into each of its slot rows.
        const std::string cells = channel_cells(channel, groups);
        // A channel without slots still gets one row, so every channel appears in the export.
        if (channel.assignments.empty()) lines.next().append(cells).append(",UNASSIGNED,,,EMPTY");
        for (const SdiAssignment& slot : channel.assignments) {
            std::string& row = lines.next();
            row.append(cells);
            if (!slot.assigned) {
                row.append(",UNASSIGNED,,,EMPTY");
                continue;
            }
            const AudioSource& source = *slot.assigned;
            row.push_back(',');
            csv::append_cell(row, report_label(source));
            row.push_back(',');
            // The description is user text and is guarded; the label and kind name are generated
            // and are not.
            csv::append_user_cell(row, source.description());
            row.push_back(',');
            csv::append_cell(row, source.kind_name());
            row.append(",OK");
        }
    }
    lines.line("");
    lines.line("");
}

// One kind's channels, each with the video channels and slots that carry it.
template <class Channel>
void push_source_section(std::string_view kind_word, const std::vector<Channel>& channels, const SlotsByLabel& slots,
                         Lines& lines) {
    if (channels.empty()) return;
    std::string& heading = lines.next();
    heading.append("=== ").append(kind_word).append(" CHANNEL ASSIGNMENTS ===");
    std::string& header = lines.next();
    header.append(kind_word).append(" Channel,Description,Muted,SDI Assignments,Assignment Details");

    // Reused for every channel so their buffers are allocated only once.
    std::string assigned, details;
    for (const Channel& c : channels) {
        assigned.clear();
        details.clear();
        for (const SlotRef& ref : slots.of(c)) {
            // Each slot adds to both texts, so one separator test keeps them in step.
            if (!assigned.empty()) {
                assigned.append("; ");
                details.append("; ");
            }
            assigned.append(ref.channel->name);
            details.append(ref.channel->name).append(" (").append(ref.slot->name).append(")");
        }

        std::string& row = lines.next();
        csv::append_cell(row, report_label(c));
        row.push_back(',');
        csv::append_user_cell(row, c.description);
        row.append(c.muted ? ",YES," : ",NO,");
        if (assigned.empty()) {
            // A source that no slot carries gets a fixed details cell, already quoted.
            row.append("UNASSIGNED,\"No assignments\"");
            continue;
        }
        // The formula guard looks only at the start of the joined text, that is, the first video
        // channel's name.
        csv::append_user_cell(row, assigned);
        row.push_back(',');
        csv::append_quoted_cell(row, details, true);
    }
    lines.line("");
}

std::size_t expected_size(const Document& doc) {
    std::size_t slots = 0;
    // The extra one per channel covers the UNASSIGNED row of a channel without slots.
    for (const SdiChannel& channel : doc.sdi_channels) slots += channel.assignments.size() + 1;
    const SourceInventory& s = doc.sources;
    const std::size_t sources = s.madi_channels.size() + s.dante_channels.size() + s.waves_channels.size() +
                                s.milan_channels.size() + s.aes_channels.size() + s.embedded_channels.size();
    return 512 + 100 * slots + 80 * sources + 60 * doc.video_groups.size();
}

}  // namespace

std::string export_to_csv(const Document& doc) {
    Lines lines(expected_size(doc));
    push_group_section(doc, lines);
    push_video_section(doc, lines);

    // Built once from the video channels and used by all six source sections.
    const SlotsByLabel slots(doc.sdi_channels);
    const SourceInventory& s = doc.sources;
    // Each list is sorted into report order; an empty one writes no section at all.
    push_source_section("MADI", sorted_for_report(s.madi_channels), slots, lines);
    push_source_section("DANTE", sorted_for_report(s.dante_channels), slots, lines);
    push_source_section("WAVES", sorted_for_report(s.waves_channels), slots, lines);
    push_source_section("MILAN", sorted_for_report(s.milan_channels), slots, lines);
    push_source_section("AES", sorted_for_report(s.aes_channels), slots, lines);
    push_source_section("EMBEDDED", sorted_for_report(s.embedded_channels), slots, lines);
    return lines.take();
}

}  // namespace exports

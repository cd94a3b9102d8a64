/*
 * Builds the printable audio report as a single HTML string, with its stylesheet inline and the
 * status picture embedded as base64, so the page needs no other files. export_to_html picks the
 * status look, reads the picture if a reader is given, reserves the buffer from a size guess and
 * writes the fixed head and style. It then drives an HtmlWriter through the header, video sources,
 * source tables and footer, in that order. The writer appends into the caller's string and shares
 * two lookups built once from the document: groups by id, and for every source channel the video
 * slots that carry it. Every document text is HTML-escaped, and slot notes decide the trouble
 * badge through notes_report_trouble.
 */
#include "exports/html_report.hpp"

#include <algorithm>
#include <iterator>
#include <optional>

#include <fmt/format.h>

#include "exports/base64.hpp"
#include "exports/buzz_out_status.hpp"
#include "exports/escape_html.hpp"
#include "exports/madi_report_label.hpp"
#include "exports/report_orders.hpp"
#include "exports/source_destinations.hpp"
#include "exports/video_group_buckets.hpp"
#include "models/maker_site.hpp"
#include "platform/core/utc_time.hpp"

namespace exports {
namespace {

// Opening of the page up to the style element; kStyle and the closing tags are appended right
// after it, so the three pieces must stay in this order.
constexpr std::string_view kHead =
    "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
    "content=\"width=device-width, initial-scale=1\"><title>Korvo | Tumlet \u2013 Audio Report</title><style>";

// The badge classes ok, incomplete and error are the ones html_status_look and the status cells
// pick. The source-table column widths follow the four columns that source_section writes.
constexpr std::string_view kStyle = R"(
        :root {
            --accent: #2c3e50;
            --accent-2: #3498db;
            --ok: #27ae60;
            --warn: #f39c12;
            --err: #e74c3c;
            --ink: #333;
        }
        * { box-sizing: border-box; }
        body { font-family: Segoe UI, Tahoma, Geneva, Verdana, sans-serif; margin: 0; color: var(--ink); }
        .page { width: 210mm; min-height: 297mm; padding: 14mm 16mm; margin: 0 auto; background: #fff; }
        header { display: flex; align-items: center; gap: 12px; border-bottom: 2px solid var(--accent-2); padding-bottom: 10px; margin-bottom: 14px; }
        header img { height: 20mm; width: auto; }
        header .titles { display: flex; flex-direction: column; }
        header .titles h1 { margin: 0; font-size: 18pt; color: var(--accent); }
        header .meta { color: #555; font-size: 9.5pt; }

        .badge { display: inline-block; padding: 4px 8px; border-radius: 6px; font-size: 10pt; font-weight: 600; }
        .badge.ok { background: #e8f6ee; color: var(--ok); }
        .badge.incomplete { background: #fff6e5; color: var(--warn); }
        .badge.error { background: #fdecea; color: var(--err); }
        .section { margin-top: 16px; }
        .section h2 { color: var(--accent); font-size: 14pt; margin: 0 0 8px; border-bottom: 1px solid #ddd; padding-bottom: 4px; }
        .subtle { color: #666; font-size: 10pt; }

        table { width: 100%; border-collapse: collapse; margin-top: 6px; }
        th, td { border: 1px solid #ccc; padding: 4px 6px; font-size: 8pt; vertical-align: top; }
        th { background: #f0f3f6; color: #27323b; text-align: left; font-size: 8.5pt; }
        .nowrap { white-space: nowrap; }
        .source-table th:nth-child(1), .source-table td:nth-child(1) { width: 90px; }
        .source-table th:nth-child(2), .source-table td:nth-child(2) { width: 160px; max-width: 160px; word-wrap: break-word; }
        .source-table th:nth-child(3), .source-table td:nth-child(3) { width: auto; }
        .source-table th:nth-child(4), .source-table td:nth-child(4) { width: 60px; text-align: center; }

        .sdi-title { font-weight: 600; margin-top: 12px; }
        ul.compact { margin: 6px 0 0 18px; }
        ul.compact li { margin: 2px 0; }

        @media print {
            @page {
                size: A4;
                margin-top: 12mm;
                margin-right: 0;
                margin-bottom: 0;
                margin-left: 0;
            }
            html, head, body { display: block !important; background: #fff !important; }
            body { margin: 0 !important; }
            .page { padding: 0 16mm; width: auto; min-height: auto; transform: scale(0.9); transform-origin: top left; }
        }
        )";

// The three status cells shared by the slot rows and the source tables; which one is used is
// decided by trouble first, then by confirmation.
constexpr std::string_view kBadgeOk = "<span class=\"badge ok\">\u2713</span>";
constexpr std::string_view kBadgeUnconfirmed = "<span class=\"badge incomplete\">?</span>";
constexpr std::string_view kBadgeTrouble = "<span class=\"badge error\">\u26A0</span>";

// Substring search that lowers only A to Z in the text and compares with a word that must already
// be lower case. Each start position i runs only while i plus the word length fits, so a word
// longer than the text gives false without reading past the end. Example: in "Link FAILED" the
// word "fail" fails at i = 0 to 4; at i = 5 the letters F, A, I, L lower to "fail", k reaches 4,
// and the result is true.
bool contains_ascii_lowered(std::string_view text, std::string_view lower_word) {
    for (std::size_t i = 0; i + lower_word.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < lower_word.size()) {
            unsigned char ch = static_cast<unsigned char>(text[i + k]);
            // Bytes above 0x7F and all other characters are compared unchanged, so a UTF-8
            // sequence never matches an ASCII letter.
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<unsigned char>(ch - 'A' + 'a');
            if (ch != static_cast<unsigned char>(lower_word[k])) break;
            ++k;
        }
        if (k == lower_word.size()) return true;
    }
    return false;
}

// Appends the report body to a buffer it does not own: doc_ and out_ are references, so both must
// outlive the writer. The group index and the source-to-slot map are built once in the constructor
// and reused by every section.
class HtmlWriter {
public:
    HtmlWriter(const Document& doc, std::string& out)
        : doc_(doc), out_(out), groups_(doc.video_groups), destinations_(doc.sdi_channels) {}

    // Writes the picture as a PNG data URI when one was read, then the configuration name, the
    // author and tester lines (left out when empty), the UTC generation time and the status badge.
    // The badge class is written unescaped from look, whose values are fixed words. The status
    // text is joined first and escaped as one string: word W with time T gives "Buzz Out Test: W -
    // T", and without a time the dash part is dropped.
    void header(const BuzzOutStatus& status, const HtmlStatusLook& look, const std::optional<std::string>& picture,
                std::chrono::system_clock::time_point now) {
        out_ += "<header>\n                ";
        if (picture) {
            out_ += "<img alt=\"Status Icon\" src=\"data:image/png;base64,";
            // The raw file bytes are encoded straight into the buffer, four characters for every
            // three bytes.
            append_base64(out_, *picture);
            out_ += "\">";
        }
        out_ +=
            "\n                <div class=\"titles\">\n                    <h1>Korvo | Tumlet \u2013 Audio Report</h1>"
            "\n                    <div class=\"meta\">\n                        <div><strong>Configuration:</strong> ";
        append_escaped_html(out_, doc_.config.name);
        out_ += "</div>\n                        ";
        if (!doc_.config.author.empty()) {
            out_ += "<div><strong>Author:</strong> ";
            append_escaped_html(out_, doc_.config.author);
            out_ += "</div>";
        }
        out_ += "\n                        <div><strong>Generated:</strong> ";
        out_ += platform::format_utc_minutes(now);
        out_ += "</div>\n                        ";
        if (!doc_.config.buzz_out_completed_by.empty()) {
            out_ += "<div><strong>Buzz Out Completed By:</strong> ";
            append_escaped_html(out_, doc_.config.buzz_out_completed_by);
            out_ += "</div>";
        }
        out_ += "\n                        <div><span class=\"badge ";
        out_ += look.css_class;
        out_ += "\">";
        std::string text = "Buzz Out Test: " + status.word;
        if (status.time) text += " - " + *status.time;
        append_escaped_html(out_, text);
        out_ += "</span></div>\n                    </div>\n                </div>\n            </header>";
    }

    // Writes one block per group bucket, in group position order. A bucket whose key names a known
    // group gets a banner in the group colour (#666 without one), with its name and optional
    // description. A bucket with no key gets the Ungrouped banner, and a key missing from the
    // index gets no banner at all.
    void video_sources() {
        out_ += "<div class=\"section\"><h2>Video Sources</h2>";
        for (const VideoGroupBucket& bucket : video_channels_in_group_position_order(doc_.sdi_channels, groups_)) {
            const VideoSourceGroup* group = groups_.find(bucket.key);
            if (group) {
                out_ += "<div style=\"margin-top: 18px; padding: 8px; background: #f8f9fa; border-left: 4px solid ";
                append_colour(group->color, "#666");
                out_ += "; font-weight: bold; font-size: 11pt;\">Group: ";
                append_escaped_html(out_, group->name);
                out_ += ' ';
                if (!group->description.empty()) {
                    out_ += "\u2013 ";
                    append_escaped_html(out_, group->description);
                }
                out_ += "</div>";
            } else if (!bucket.key) {
                out_ +=
                    "<div style=\"margin-top: 18px; padding: 8px; background: #f8f9fa; border-left: 4px solid "
                    "#999; font-weight: bold; font-size: 11pt;\">Ungrouped Video Sources</div>";
            }
            // group is null both for the ungrouped bucket and for an unknown key, so those
            // channels take the default heading colour and no group tag.
            for (const SdiChannel* channel : bucket.channels) video_channel(*channel, group);
        }
        out_ += "</div>";
    }

    // One table per source kind, in the fixed order MADI, Dante, Waves, Milan, AES, Embedded, each
    // sorted for the report; kinds with no channels are skipped inside source_section.
    void sources() {
        const SourceInventory& s = doc_.sources;
        source_section("MADI", sorted_for_report(s.madi_channels));
        source_section("Dante", sorted_for_report(s.dante_channels));
        source_section("Waves", sorted_for_report(s.waves_channels));
        source_section("Milan", sorted_for_report(s.milan_channels));
        source_section("AES", sorted_for_report(s.aes_channels));
        source_section("Embedded", sorted_for_report(s.embedded_channels));
    }

    // The same address is written twice, as the link target and as the visible text.
    void footer() {
        const std::string address = download_page_address();
        out_ +=
            "<div style=\"margin-top: 40px; padding-top: 20px; border-top: 1px solid #ddd; font-size: 9pt; color: "
            "#666; font-style: italic; text-align: center;\">Report made by Korvo | Tumlet \u2013 Download from "
            "<a href=\"";
        out_ += address;
        out_ += "\" style=\"color: #3498db; text-decoration: none;\">";
        out_ += address;
        out_ += "</a></div>";
    }

private:
    // Writes a CSS colour value: rgb(r,g,b) from the colour when present, else the fallback text
    // as it is; for example r 52, g 152, b 219 gives "rgb(52,152,219)".
    void append_colour(const std::optional<RgbColor>& colour, std::string_view otherwise) {
        if (colour)
            fmt::format_to(std::back_inserter(out_), "rgb({},{},{})", colour->r, colour->g, colour->b);
        else
            out_ += otherwise;
    }

    // Adds " [name]" only when the channel belongs to a known group; a null group adds nothing.
    void append_group_tag(const VideoSourceGroup* group) {
        if (!group) return;
        out_ += " [";
        append_escaped_html(out_, group->name);
        out_ += ']';
    }

    // Writes one video channel as a coloured heading followed by a four-column table with one row
    // per assignment slot.
    void video_channel(const SdiChannel& channel, const VideoSourceGroup* group) {
        out_ += "<div style=\"break-inside: avoid; margin-top: 12px;\"><div style=\"background: ";
        // The heading takes the group colour when the group has one, else a fixed blue.
        append_colour(group ? group->color : std::nullopt, "#4472C4");
        out_ += "; color: white; padding: 4px 8px; font-weight: bold; font-size: 10pt; margin-bottom: 2px;\">";
        append_escaped_html(out_, display_name(channel.source_type));
        out_ += " - ";
        append_escaped_html(out_, channel.name);
        if (!channel.location.empty()) {
            out_ += " (";
            append_escaped_html(out_, channel.location);
            out_ += ')';
        }
        append_group_tag(group);
        out_ +=
            "</div><table><thead><tr><th style=\"width: 60px;\">Ch</th><th>Description</th><th>Audio</th><th "
            "style=\"width: 70px;\">Status</th></tr></thead><tbody>";
        // Rows are numbered from 1 by position in assignments (CH1, CH2, ...), not by slot name,
        // so reordering slots renumbers them.
        std::size_t k = 0;
        for (const SdiAssignment& slot : channel.assignments) {
            fmt::format_to(std::back_inserter(out_), "<tr><td class=\"nowrap\">CH{}</td>", ++k);
            if (slot.assigned) {
                out_ += "<td>";
                append_escaped_html(out_, slot.assigned->description());
                out_ += "</td><td class=\"nowrap\">";
                append_escaped_html(out_, slot.assigned->label());
                out_ += "</td><td style=\"text-align: center;\">";
                // Trouble in the notes outranks confirmation: a confirmed slot whose notes say
                // "cable missing" still shows the warning badge.
                out_ += notes_report_trouble(slot.notes) ? kBadgeTrouble
                        : slot.confirmed                 ? kBadgeOk
                                                         : kBadgeUnconfirmed;
                out_ += "</td></tr>";
            } else if (slot.muted) {
                out_ +=
                    "<td colspan=\"2\"><em>Muted</em></td><td style=\"text-align: center;\"><span class=\"badge "
                    "incomplete\">\U0001F507</span></td></tr>";
            } else {
                out_ +=
                    "<td colspan=\"2\"><em>Unassigned</em></td><td style=\"text-align: center;\"><span "
                    "class=\"badge error\">-</span></td></tr>";
            }
        }
        out_ += "</tbody></table></div>";
    }

    // Overload resolution prefers this non-template overload for an exact MadiChannel, so MADI
    // rows get the major.minor side label while every other channel type goes through label_of.
    static std::string report_label(const MadiChannel& c) { return madi_report_label(c); }
    template <class Channel>
    static std::string report_label(const Channel& c) {
        return label_of(c);
    }

    // Writes one table for a source kind, and nothing when the list is empty. A row shows trouble
    // when no slot carries the channel or any carrying slot's notes report trouble; otherwise it
    // shows unconfirmed when any carrying slot is unconfirmed, else OK. Example: a channel carried
    // by two slots with clean notes, one confirmed and one not, gets the ? badge.
    template <class Channel>
    void source_section(std::string_view kind_word, const std::vector<Channel>& channels) {
        if (channels.empty()) return;
        out_ += "<div class=\"section\"><h2>";
        out_ += kind_word;
        out_ += " Sources</h2><table class=\"source-table\"><thead><tr><th class=\"nowrap\">";
        out_ += kind_word;
        out_ += " Channel</th><th>Description</th><th>Video Assignments</th><th>Status</th></tr></thead><tbody>";
        for (const Channel& channel : channels) {
            out_ += "<tr><td class=\"nowrap\">";
            append_escaped_html(out_, report_label(channel));
            out_ += "</td><td>";
            append_escaped_html(out_, channel.description);
            out_ += "</td><td>";
            // Looks up the carrying slots in the map built from all video channels when the writer
            // was made.
            const auto carrying = destinations_.of(channel);
            bool trouble = carrying.empty(), unconfirmed = false;
            if (trouble) {
                out_ += "<em>UNASSIGNED</em>";
            } else {
                out_ += "<ul class=\"compact\">";
                for (const SlotRef& d : carrying) {
                    out_ += "<li>";
                    append_escaped_html(out_, d.channel->name);
                    // The tag comes from the carrying video channel's group id; an absent or
                    // unknown id adds nothing.
                    append_group_tag(groups_.find(d.channel->group_id));
                    out_ += " (";
                    append_escaped_html(out_, d.slot->name);
                    out_ += ")</li>";
                    trouble = trouble || notes_report_trouble(d.slot->notes);
                    unconfirmed = unconfirmed || !d.slot->confirmed;
                }
                out_ += "</ul>";
            }
            out_ += "</td><td>";
            out_ += trouble ? kBadgeTrouble : unconfirmed ? kBadgeUnconfirmed : kBadgeOk;
            out_ += "</td></tr>";
        }
        out_ += "</tbody></table></div>";
    }

    const Document& doc_;
    std::string& out_;
    VideoGroupIndex groups_;
    SourceDestinations destinations_;
};

// A first guess at the text's size, so the buffer grows once or not at all.
std::size_t expected_size(const Document& doc, std::size_t picture_bytes) {
    // Counts all assignment slots and source channels, the items that grow the page most, for the
    // reserve in export_to_html.
    std::size_t slots = 0;
    for (const SdiChannel& c : doc.sdi_channels) slots += c.assignments.size();
    const SourceInventory& s = doc.sources;
    const std::size_t sources = s.madi_channels.size() + s.dante_channels.size() + s.waves_channels.size() +
                                s.milan_channels.size() + s.aes_channels.size() + s.embedded_channels.size();
    // picture_bytes / 3 * 4 follows base64 growth: a 3000-byte picture adds 4000 characters. A
    // guess that is too small only costs a regrowth of the buffer.
    return 8192 + picture_bytes / 3 * 4 + doc.sdi_channels.size() * 600 + slots * 220 + sources * 260;
}

}  // namespace

// Completed and Errors map straight to their class and picture. Incomplete counts Verified
// entries: 2 of 4 verified gives the listen picture, while 0 of 4, 4 of 4 or an empty list falls
// to the normal picture, as does any other word.
HtmlStatusLook html_status_look(std::string_view word, const std::vector<BuzzOutAssignment>& work_list) {
    if (word == kStatusCompleted) return {"ok", kPictureHappy};
    if (word == kStatusErrors) return {"error", kPictureWorry};
    if (word == kStatusIncomplete) {
        const auto verified =
            static_cast<std::size_t>(std::count_if(work_list.begin(), work_list.end(), [](const BuzzOutAssignment& a) {
                return a.status == VerificationStatus::Verified;
            }));
        if (verified > 0 && verified < work_list.size()) return {"incomplete", kPictureListen};
    }
    return {"incomplete", kPictureNormal};
}

// Example: "Re-patched, ERROR cleared" is true through "error", while "ok" is false.
bool notes_report_trouble(std::string_view notes) {
    // Lower-casing ASCII letters alone finds these ASCII words exactly as a full Unicode
    // lower-casing would, and needs no locale.
    return contains_ascii_lowered(notes, "fail") || contains_ascii_lowered(notes, "error") ||
           contains_ascii_lowered(notes, "missing");
}

// The status is computed once from the document and now, and the header gets the same now as the
// generation time. The picture is read only when a reader is set; a reader that returns nothing
// leaves the header without its image.
std::string export_to_html(const Document& doc, const std::vector<BuzzOutAssignment>& work_list,
                           std::chrono::system_clock::time_point now, const StatusPictureReader& read_picture) {
    const BuzzOutStatus status = analyze_buzz_out_status(doc, now);
    const HtmlStatusLook look = html_status_look(status.word, work_list);
    const std::optional<std::string> picture = read_picture ? read_picture(look.picture) : std::nullopt;

    std::string out;
    // Reserving from the picture size before the head is written lets the base64 text and the
    // tables fit without repeated reallocation.
    out.reserve(expected_size(doc, picture ? picture->size() : 0));
    out += kHead;
    out += kStyle;
    out += "</style></head><body><div class=\"page\">";
    // The writer only appends, so it is made after the head and style are in the buffer; the call
    // order below fixes the section order of the page.
    HtmlWriter writer(doc, out);
    writer.header(status, look, picture, now);
    writer.video_sources();
    writer.sources();
    writer.footer();
    out += "</div></body></html>";
    return out;
}

}  // namespace exports

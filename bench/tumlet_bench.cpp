// The in-process figures: frames of both views on the stadium and the small document, the
// routing check, the HTML report text, the CSV and JSON report texts, and loading and saving
// the stadium. One line per figure, "NAME: VALUE UNIT", each the median over the repetitions
// of the CPU time of one run; exits 1 when a figure is over its budget.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "app/buzz_out/check_actions.hpp"
#include "document_file.hpp"
#include "figures.hpp"
#include "headless_app.hpp"
#include "support/reference_documents.hpp"
#include "support/temp_home.hpp"

namespace {

using app::KorvoTumletApp;
using bench::HeadlessApp;

enum class Doc { Stadium, Small };
enum class View { Allocation, Matrix };

// One context for the whole run: the fonts are global to the program. Both documents are
// written to files once and opened through the program's load.
class Session {
public:
    explicit Session(const std::filesystem::path& folder)
        : stadium_file(folder / "stadium.tmlc"), small_file(folder / "small.tmlc") {
        write_or_throw(make_stadium_configuration(), stadium_file);
        write_or_throw(make_small_configuration(), small_file);
    }

    HeadlessApp headless;
    const std::filesystem::path stadium_file, small_file;

    // Opens the document and the view, then draws until the frame has settled (window
    // sizes, open states), so the timed frames are all alike.
    bool show(Doc doc, View view) {
        if (open_ != doc) {
            if (!headless.open(doc == Doc::Stadium ? stadium_file : small_file)) return false;
            open_ = doc;
        }
        headless.app().show_matrix_view = view == View::Matrix;
        for (int i = 0; i < 30; ++i) headless.frame();
        return true;
    }
    // The next show() opens its document again.
    void forget_open() { open_.reset(); }

private:
    static void write_or_throw(const NewAudioConfiguration& doc, const std::filesystem::path& path) {
        if (auto written = bench::write_document_file(doc, path); !written)
            throw std::runtime_error(path.string() + ": " + written.error().message);
    }
    std::optional<Doc> open_;
};

void register_frame(Session& s, const char* name, Doc doc, View view) {
    benchmark::RegisterBenchmark(name,
                                 [&s, doc, view](benchmark::State& state) {
                                     if (!s.show(doc, view)) return state.SkipWithError("the document did not load");
                                     for (auto _ : state) s.headless.frame();
                                 })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.1)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
}

void register_all(Session& s) {
    register_frame(s, "frame_allocation_view_ms", Doc::Stadium, View::Allocation);
    register_frame(s, "frame_matrix_view_ms", Doc::Stadium, View::Matrix);
    register_frame(s, "frame_allocation_view_small_ms", Doc::Small, View::Allocation);
    register_frame(s, "frame_matrix_view_small_ms", Doc::Small, View::Matrix);

    // The status bar's question through the program's own entry, asked as if the document
    // had just changed (the answer is kept per revision): the most one frame pays for it.
    benchmark::RegisterBenchmark("routing_any_issue_ms",
                                 [&s](benchmark::State& state) {
                                     if (!s.show(Doc::Stadium, View::Allocation))
                                         return state.SkipWithError("the document did not load");
                                     KorvoTumletApp& app = s.headless.app();
                                     for (auto _ : state) {
                                         ++app.document_revision;
                                         benchmark::DoNotOptimize(app.routing_is_complete());
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.1)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);

    benchmark::RegisterBenchmark("routing_check_full_ms",
                                 [&s](benchmark::State& state) {
                                     if (!s.show(Doc::Stadium, View::Allocation))
                                         return state.SkipWithError("the document did not load");
                                     const KorvoTumletApp& app = s.headless.app();
                                     for (auto _ : state) benchmark::DoNotOptimize(app.routing_check());
                                 })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.1)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);

    // Tools > Buzz Out Check on the stadium: the work list built from every slot.
    benchmark::RegisterBenchmark("buzz_out_start_ms",
                                 [&s](benchmark::State& state) {
                                     if (!s.show(Doc::Stadium, View::Allocation))
                                         return state.SkipWithError("the document did not load");
                                     KorvoTumletApp& app = s.headless.app();
                                     for (auto _ : state) app.start_buzz_out_check();
                                     const bool started = app.session().buzz_out.buzz_out_window_open;
                                     app::buzz_out::exit_check(app.session().buzz_out);
                                     if (!started) return state.SkipWithError("the check did not start");
                                 })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.1)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);

    // A whole frame with the verification window open over the stadium.
    benchmark::RegisterBenchmark("frame_buzz_out_window_ms",
                                 [&s](benchmark::State& state) {
                                     if (!s.show(Doc::Stadium, View::Allocation))
                                         return state.SkipWithError("the document did not load");
                                     KorvoTumletApp& app = s.headless.app();
                                     app.start_buzz_out_check();
                                     for (int i = 0; i < 30; ++i) s.headless.frame();
                                     for (auto _ : state) s.headless.frame();
                                     const bool shown = app.session().buzz_out.buzz_out_window_open;
                                     app::buzz_out::exit_check(app.session().buzz_out);
                                     if (!shown) return state.SkipWithError("the verification window closed");
                                 })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.1)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);

    // The report text as Export report (HTML) builds it, status picture included.
    benchmark::RegisterBenchmark("html_report_stadium_ms",
                                 [&s](benchmark::State& state) {
                                     if (!s.show(Doc::Stadium, View::Allocation))
                                         return state.SkipWithError("the document did not load");
                                     const KorvoTumletApp& app = s.headless.app();
                                     for (auto _ : state) benchmark::DoNotOptimize(app.export_to_html());
                                 })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.1)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);

    // The CSV and the JSON report of the stadium as the File menu builds them, before its dialog.
    benchmark::RegisterBenchmark("csv_export_stadium_ms",
                                 [&s](benchmark::State& state) {
                                     if (!s.show(Doc::Stadium, View::Allocation))
                                         return state.SkipWithError("the document did not load");
                                     const KorvoTumletApp& app = s.headless.app();
                                     for (auto _ : state) benchmark::DoNotOptimize(app.export_to_csv());
                                 })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.1)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);

    benchmark::RegisterBenchmark("json_report_stadium_ms",
                                 [&s](benchmark::State& state) {
                                     if (!s.show(Doc::Stadium, View::Allocation))
                                         return state.SkipWithError("the document did not load");
                                     const KorvoTumletApp& app = s.headless.app();
                                     for (auto _ : state) {
                                         auto report = app.export_to_json();
                                         if (!report) return state.SkipWithError(report.error().message.c_str());
                                         benchmark::DoNotOptimize(report);
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.1)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);

    // What File > Open and File > Save cost on the stadium, as the program does them: read,
    // check and put in place (and the recent files written); build, write, fsync, rename.
    benchmark::RegisterBenchmark("load_stadium_ms",
                                 [&s](benchmark::State& state) {
                                     for (auto _ : state)
                                         if (!s.headless.open(s.stadium_file))
                                             return state.SkipWithError("the stadium did not load");
                                     s.forget_open();
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);

    benchmark::RegisterBenchmark("save_stadium_ms",
                                 [&s](benchmark::State& state) {
                                     if (!s.show(Doc::Stadium, View::Allocation))
                                         return state.SkipWithError("the document did not load");
                                     const std::filesystem::path target = s.stadium_file.parent_path() / "saved.tmlc";
                                     KorvoTumletApp& app = s.headless.app();
                                     for (auto _ : state) {
                                         app.save_configuration_as(target);
                                         if (app.current_file != target)
                                             return state.SkipWithError("the stadium was not saved");
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);

    // File > Export to Excel as the program does it: the whole workbook built (the routing
    // check included), then written, checked and put in place.
    benchmark::RegisterBenchmark("xlsx_export_stadium_ms",
                                 [&s](benchmark::State& state) {
                                     if (!s.show(Doc::Stadium, View::Allocation))
                                         return state.SkipWithError("the document did not load");
                                     const std::filesystem::path target =
                                         s.stadium_file.parent_path() / "stadium_routing.xlsx";
                                     auto& dialogs = s.headless.dialogs;
                                     for (auto _ : state) {
                                         dialogs.answers.push_back(target);
                                         s.headless.app().export_excel_to_file();
                                         if (!dialogs.boxes.empty())
                                             return state.SkipWithError(dialogs.boxes.back().text.c_str());
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

    // The program reads and writes its settings there, never in the real home folder.
    testing_support::TempHome home;
    Session session(home.dir());
    register_all(session);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::map<std::string, double> values;
    for (const char* name :
         {"frame_allocation_view_ms", "frame_matrix_view_ms", "routing_any_issue_ms", "routing_check_full_ms",
          "load_stadium_ms", "save_stadium_ms", "html_report_stadium_ms", "csv_export_stadium_ms",
          "json_report_stadium_ms", "xlsx_export_stadium_ms", "frame_allocation_view_small_ms",
          "frame_matrix_view_small_ms", "buzz_out_start_ms", "frame_buzz_out_window_ms"})
        if (auto v = reporter.median_ms(name)) values[name] = *v;
    // A frame should cost what is on screen, not what is in the document.
    auto ratio = [&](const char* big, const char* small) -> std::optional<double> {
        if (!values.count(big) || !values.count(small) || values[small] <= 0) return std::nullopt;
        return values[big] / values[small];
    };
    const auto a = ratio("frame_allocation_view_ms", "frame_allocation_view_small_ms");
    const auto m = ratio("frame_matrix_view_ms", "frame_matrix_view_small_ms");
    if (a && m) values["frame_scaling_ratio"] = std::max(*a, *m);

    const std::vector<bench::Figure> figures{
        {"frame_allocation_view_ms", "ms", 1.0},
        {"frame_matrix_view_ms", "ms", 1.0},
        {"routing_any_issue_ms", "ms", 0.05},
        {"routing_check_full_ms", "ms", 5.0},
        {"load_stadium_ms", "ms", 60.0},
        {"save_stadium_ms", "ms", 60.0},
        {"html_report_stadium_ms", "ms", 30.0},
        {"csv_export_stadium_ms", "ms", 30.0},
        {"json_report_stadium_ms", "ms", 30.0},
        {"xlsx_export_stadium_ms", "ms", 500.0},
        {"frame_allocation_view_small_ms", "ms", std::nullopt},
        {"frame_matrix_view_small_ms", "ms", std::nullopt},
        {"frame_scaling_ratio", "x", 3.0},
        {"buzz_out_start_ms", "ms", 20.0},
        {"frame_buzz_out_window_ms", "ms", 1.0},
    };
    std::vector<std::string> misses = bench::print_figures(figures, values);
    misses.insert(misses.end(), reporter.errors.begin(), reporter.errors.end());
    for (const auto& line : misses) std::fprintf(stderr, "tumlet_bench: %s\n", line.c_str());
    return misses.empty() ? 0 : 1;
}

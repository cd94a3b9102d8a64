/*
 * Produces the fallback PDF: one A4 page carrying only a status picture, plus a title in its
 * metadata. export_pdf_legacy_to_path picks the picture from the status word, reads and decodes
 * it, hands the pixels to build_legacy_pdf and writes the result atomically. Each failure is
 * reported through report_export_error and ends the export with false. build_legacy_pdf turns the
 * RGBA pixels into an RGB image with an optional grey soft mask, draws it at the page origin and
 * serialises the document to memory. Any library or standard exception it meets becomes an error
 * result.
 */
#include "exports/legacy_pdf.hpp"

#include <podofo/podofo.h>

#include <fmt/format.h>

#include <optional>
#include <span>

#include "exports/buzz_out_status.hpp"
#include "exports/export_error.hpp"
#include "exports/status_pictures.hpp"

namespace exports {
namespace {

// A4 portrait, 210 × 297 mm.
constexpr double kPageWidth = 595.2756;
constexpr double kPageHeight = 841.8898;
// 300 pixels per inch.
constexpr double kPointsPerPixel = 0.24;

// Stores the rect under the given key in the page dictionary; here it makes TrimBox and CropBox
// equal the full A4 page.
void set_box(PoDoFo::PdfPage& page, const char* key, const PoDoFo::PdfRect& rect) {
    PoDoFo::PdfVariant box;
    rect.ToVariant(box);
    page.GetObject()->GetDictionary().AddKey(PoDoFo::PdfName(key), box);
}

// The library's own message for its error code.
std::string podofo_message(const PoDoFo::PdfError& e) {
    const char* name = PoDoFo::PdfError::ErrorName(e.GetError());
    const char* text = PoDoFo::PdfError::ErrorMessage(e.GetError());
    // Falls back to a fixed text when the library has no name for the code, and adds the library's
    // message only when it is non-empty.
    std::string out = name ? name : "PDF error";
    if (text && *text) out += std::string(": ") + text;
    return out;
}

}  // namespace

// Completed and Errors get their own pictures; every other word, Incomplete included, gets the
// normal picture.
std::string_view legacy_pdf_picture(std::string_view status_word) {
    if (status_word == kStatusCompleted) return kPictureHappy;
    if (status_word == kStatusErrors) return kPictureWorry;
    return kPictureNormal;
}

platform::Result<std::string> build_legacy_pdf(std::string_view name, const platform::RgbaImage& picture) {
    using namespace PoDoFo;
    // The writer's warnings are not ours to print.
    PdfError::EnableLogging(false);
    PdfError::EnableDebug(false);
    try {
        PdfMemDocument doc;
        // From UTF-8, so the title is stored as UTF-16 and every character survives.
        const std::string title = "Korvo | Tumlet \u2013 " + std::string(name);
        doc.GetInfo()->SetTitle(PdfString(reinterpret_cast<const pdf_utf8*>(title.c_str())));

        // Splits the interleaved RGBA pixels into an RGB plane and an alpha plane: pixel 2 reads
        // bytes 8 to 11, writes bytes 6 to 8 of rgb and byte 2 of alpha.
        const std::size_t pixels = static_cast<std::size_t>(picture.width) * picture.height;
        std::string rgb(pixels * 3, '\0');
        std::string alpha(pixels, '\0');
        // Stays true only if every alpha byte is 255, and then no soft mask is made.
        bool opaque = true;
        for (std::size_t i = 0; i < pixels; ++i) {
            rgb[i * 3] = static_cast<char>(picture.rgba[i * 4]);
            rgb[i * 3 + 1] = static_cast<char>(picture.rgba[i * 4 + 1]);
            rgb[i * 3 + 2] = static_cast<char>(picture.rgba[i * 4 + 2]);
            alpha[i] = static_cast<char>(picture.rgba[i * 4 + 3]);
            opaque = opaque && picture.rgba[i * 4 + 3] == 255;
        }
        PdfImage image(&doc);
        image.SetImageColorSpace(ePdfColorSpace_DeviceRGB);
        PdfMemoryInputStream rgb_stream(rgb.data(), static_cast<pdf_long>(rgb.size()));
        image.SetImageData(picture.width, picture.height, 8, &rgb_stream);
        // Made only when needed: a PdfImage is an object of the document from its creation on.
        std::optional<PdfImage> mask;
        if (!opaque) {
            mask.emplace(&doc);
            mask->SetImageColorSpace(ePdfColorSpace_DeviceGray);
            PdfMemoryInputStream alpha_stream(alpha.data(), static_cast<pdf_long>(alpha.size()));
            mask->SetImageData(picture.width, picture.height, 8, &alpha_stream);
            image.SetImageSoftmask(&*mask);
        }

        const PdfRect a4(0, 0, kPageWidth, kPageHeight);
        PdfPage* page = doc.CreatePage(a4);
        set_box(*page, "TrimBox", a4);
        set_box(*page, "CropBox", a4);

        // The painter keeps its operators until FinishPage; the marked-content point goes
        // into the stream first, and the painter then appends behind it.
        PdfStream* contents = page->GetContentsForAppending()->GetStream();
        contents->BeginAppend(false);
        contents->Append("/korvo-tumlet-report MP\n");
        contents->EndAppend();

        PdfPainter painter;
        painter.SetPage(page);
        // At 0.24 pt per pixel, a 2480-pixel-wide picture is 595.2 pt, the page width; placed at
        // 0,0 it extends up and to the right from the lower-left corner.
        painter.DrawImage(0.0, 0.0, &image, kPointsPerPixel, kPointsPerPixel);
        painter.FinishPage();

        PdfRefCountedBuffer buffer;
        PdfOutputDevice device(&buffer);
        // The document is written to a memory buffer, and only the bytes the device reports as
        // written are copied out.
        doc.Write(&device);
        return std::string(buffer.GetBuffer(), device.GetLength());
    } catch (const PdfError& e) {
        return platform::make_error(podofo_message(e));
    } catch (const std::exception& e) {
        return platform::make_error(e.what());
    }
}

bool export_pdf_legacy_to_path(std::string_view name, std::string_view status_word, const std::filesystem::path& target,
                               const PictureReader& read_picture, platform::Console& console,
                               platform::Dialogs& dialogs) {
    // Read, decode and build failures share this report and its message prefix; a write failure is
    // reported separately with a hint about the file being open.
    auto generation_failure = [&](const std::string& error) {
        report_export_error(console, dialogs, "Legacy PDF generation failure: " + error,
                            "Failed to generate PDF:\n\n" + error);
        return false;
    };

    const std::string_view picture_path = legacy_pdf_picture(status_word);
    auto bytes = read_picture(picture_path);
    if (!bytes)
        return generation_failure(fmt::format("Failed to read icon file {}: {}", picture_path, bytes.error().message));

    const std::string& data = bytes.value();
    auto picture = platform::decode_image(std::span(reinterpret_cast<const unsigned char*>(data.data()), data.size()));
    if (!picture) return generation_failure("Failed to decode icon image: " + picture.error().message);

    auto pdf = build_legacy_pdf(name, picture.value());
    if (!pdf) return generation_failure(pdf.error().message);

    // Reached only with a built PDF, so a failure in any earlier step never touches the target.
    if (auto written = platform::write_file_atomic(target, pdf.value()); !written) {
        const std::string& error = written.error().message;
        report_export_error(
            console, dialogs, "Failed to write legacy PDF: " + error,
            "Failed to save PDF file:\n\n" + error + "\n\nPlease check that the file is not open in another program.");
        return false;
    }
    return true;
}

}  // namespace exports

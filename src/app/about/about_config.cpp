/*
 * Fills the About page settings with this program's fixed texts, version, feature list, links,
 * button labels and licences text, building a new value on every call. The About and licences
 * windows each take such a value as it is drawn.
 */
#include "app/about/about_config.hpp"

#include <string>

#include "app/version.hpp"
#include "models/maker_site.hpp"
#include "platform/gui/licenses.hpp"

namespace app::about {

sorlet::about_page::AboutPageConfig about_config() {
    sorlet::about_page::AboutPageConfig c;
    const std::string site = kMakerSite;
    c.title = "About Korvo | Tumlet";
    c.product_title = "Korvo | Tumlet";
    // Taken from kProgramVersion, so the window shows the version the program was built with.
    c.version = kProgramVersion;
    c.tagline = "Audio Sources to Video Embedding Designer";
    c.description =
        "A professional cross-platform tool for designing and managing audio source to video embedding "
        "configurations in broadcast recording environments.";
    c.features_heading = "Key Features:";
    c.features = {
        "Drag & drop audio channel assignment", "Multiple Audio and numbering schema support",
        "Real-time configuration validation",   "Auto-save and recent files management",
        "CSV export for documentation",         "Comprehensive routing verification",
    };
    c.why_heading = "Why Tumlet?";
    c.why_text =
        "Tumlet takes its name from the tumbler of a lock: the small pin that must rest at exactly the right "
        "height before the key will turn. A show's audio plan works the same way, since every source has to "
        "sit in its one right slot before the programme can go on air. Set, checked and verified like those "
        "pins, each assignment falls into place, and Korvo | Tumlet helps you route and manage audio signals "
        "with precision and reliability.";
    // One link entry: its first text is what is shown, the site is where it leads.
    c.links = {{"© 2026 Korvo. All rights reserved.", site}};
    c.credit_line = "Artwork by the Korvo | Tumlet team";
    c.website_url = site;
    c.buttons.licenses_label = "📋 Third-Party Licenses";
    c.buttons.privacy_label = "🔒 Privacy Policy";
    c.buttons.eula_label = "📜 EULA";
    c.buttons.ok_label = "✅ OK";
    c.buttons.privacy_url = site + "/privacy";
    c.buttons.eula_url = site + "/eula";
    // With this set the licences button is shown; its window displays licenses_text below.
    c.buttons.show_licenses_button = true;
    // The licences text is read from the resources on every call, as the whole value is rebuilt
    // each time.
    c.licenses_text = resources::licenses_text();
    return c;
}

}  // namespace app::about

#pragma once
#include <memory>

#include "platform/gui/app_host.hpp"

// The one application object of a run: it owns every piece of state of the program.
// Its methods are spread over one source file per concern.
class KorvoTumletApp final : public platform::App {
public:
    explicit KorvoTumletApp(platform::CreationContext& cc);
    ~KorvoTumletApp() override;

    // Construction ("new"): reads the settings, auto-loads the last file, applies the theme.
    static std::unique_ptr<KorvoTumletApp> create(platform::CreationContext& cc);

    // The per-frame update, called by the run loop on the GUI thread.
    void update(platform::FrameContext& frame) override;

    // ---- services handed in at construction ----
    platform::Services services;
};

// The application-creator step: fonts, then the application object.
std::unique_ptr<platform::App> create_app(platform::CreationContext& cc);

#include "app/app.hpp"

KorvoTumletApp::KorvoTumletApp(platform::CreationContext& cc) : services(cc.services) {}

KorvoTumletApp::~KorvoTumletApp() = default;

std::unique_ptr<KorvoTumletApp> KorvoTumletApp::create(platform::CreationContext& cc) {
    return std::make_unique<KorvoTumletApp>(cc);
}

// The buzz-out check's operations on the application object: the work-list logic applied
// to the open document and its session, with the clock and the auto-save of this object.
#include <utility>

#include "app/app.hpp"
#include "app/buzz_out/check_actions.hpp"
#include "imgui_internal.h"

namespace app {

namespace {

// The list is replaced in the middle of a frame: a text field still active would write its
// buffer into an entry of the new list.
void drop_active_field() {
    if (ImGui::GetCurrentContext()) ImGui::ClearActiveID();
}

}  // namespace

void KorvoTumletApp::start_buzz_out_check() {
    drop_active_field();
    buzz_out::start_buzz_out_check(doc(), session().buzz_out);
}

void KorvoTumletApp::save_buzz_out_verification_to_config(BuzzOutAssignment entry) {
    buzz_out::save_buzz_out_verification_to_config(doc(), std::move(entry), *services.clock,
                                                   [this] { auto_save_config(); });
    ++document_revision;  // the slots changed; the file is saved, so not unsaved
}

void KorvoTumletApp::reset_buzz_out_results() {
    drop_active_field();
    buzz_out::reset_buzz_out_results(doc(), session().buzz_out, *services.clock, [this] { auto_save_config(); });
    ++document_revision;
}

void KorvoTumletApp::record_buzz_out_verdict(VerificationStatus status) {
    buzz_out::record_verdict(session().buzz_out, doc().config, status, [this](BuzzOutAssignment entry) {
        save_buzz_out_verification_to_config(std::move(entry));
    });
}

void KorvoTumletApp::start_new_buzz_out_check() {
    drop_active_field();
    buzz_out::start_new_check(doc(), session().buzz_out);
}

void KorvoTumletApp::restart_failed_pending_buzz_out() {
    drop_active_field();
    buzz_out::restart_failed_pending(session().buzz_out);
}

void KorvoTumletApp::ensure_buzz_out_textures() { status_textures.load(*services.textures); }

}  // namespace app

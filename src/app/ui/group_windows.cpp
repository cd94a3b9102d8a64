/*
 * Connects the group dialogs to the open document. Each window passes its session state and the
 * document's video groups (and SDI channels where needed) by reference, and it calls mark_changed
 * only on a frame where the dialog returns true.
 */
#include "app/ui/group_windows.hpp"

#include "app/app.hpp"
#include "audio_routing_editor_groups/group_dialogs.hpp"

namespace app::ui {

namespace groups = audio_routing_editor_groups;

void add_group_window(KorvoTumletApp& app) {
    groups::AddGroupDialog& d = app.session().add_group;
    if (groups::show_add_group_dialog(d.open, d.name, d.description, d.color, app.doc().video_groups))
        app.mark_changed();
}

void edit_groups_window(KorvoTumletApp& app) {
    DocumentSession& s = app.session();
    // The reorder dialog's group id and open flag are passed in too, so Edit Groups can open that
    // window for a chosen group.
    if (groups::show_edit_groups_dialog(s.edit_groups_dialog_open, app.doc().video_groups, app.doc().sdi_channels,
                                        s.reorder.group_id, s.reorder.open))
        app.mark_changed();
}

void reorder_group_channels_window(KorvoTumletApp& app) {
    groups::ReorderDialog& d = app.session().reorder;
    if (groups::show_reorder_group_channels_dialog(d.open, d.group_id, app.doc().video_groups, app.doc().sdi_channels))
        app.mark_changed();
}

}  // namespace app::ui

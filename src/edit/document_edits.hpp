#pragma once
#include <cstdint>

namespace edit {

// Where a view reports an edit of the open document, at the moment it makes it: the
// document counts as unsaved and the revision moves at once, so whatever is drawn or read
// later in the same frame rebuilds the caches keyed on the revision.
class DocumentEdits {
public:
    DocumentEdits(bool& unsaved, std::uint64_t& revision) : unsaved_(&unsaved), revision_(&revision) {}

    void mark() {
        *unsaved_ = true;
        ++*revision_;
    }
    // Marks when `changed`, so a helper's result can be handed on as it returns.
    void mark_if(bool changed) {
        if (changed) mark();
    }
    std::uint64_t revision() const { return *revision_; }

private:
    bool* unsaved_;
    std::uint64_t* revision_;
};

}  // namespace edit

#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "edit/source_kinds.hpp"

namespace edit {

// The source groups of one kind's list, found in one pass: group numbers in ascending order,
// each with its channel count, whether all its records are ignored, and the positions of its
// records in list order. Rebuilt every frame; the panel keeps one and reuses its memory.
class SourceGroupIndex {
public:
    struct Group {
        std::uint32_t number = 0;
        std::size_t count = 0;
        bool all_ignored = false;
        std::size_t first = 0;  // into positions()
    };

    template <GroupedChannel Channel>
    void rebuild(const std::vector<Channel>& list) {
        pairs_.clear();
        pairs_.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) pairs_.emplace_back(SourceKind<Channel>::group(list[i]), i);
        // Lists are nearly always kept in group order: checking is cheaper than sorting.
        if (!std::is_sorted(pairs_.begin(), pairs_.end())) std::sort(pairs_.begin(), pairs_.end());
        groups_.clear();
        positions_.clear();
        positions_.reserve(pairs_.size());
        for (const auto& [number, pos] : pairs_) {
            if (groups_.empty() || groups_.back().number != number)
                groups_.push_back(Group{number, 0, true, positions_.size()});
            Group& g = groups_.back();
            ++g.count;
            g.all_ignored = g.all_ignored && list[pos].muted;
            positions_.push_back(pos);
        }
    }

    const std::vector<Group>& groups() const { return groups_; }
    // Positions in the list of the group's records, ascending.
    std::span<const std::size_t> positions(const Group& g) const {
        return std::span<const std::size_t>(positions_).subspan(g.first, g.count);
    }

    // The record at `position` was removed from the list: later records moved up by one.
    // Counts and flags stay as they were for the rest of the frame.
    void forget_position(std::size_t position) {
        for (std::size_t& p : positions_)
            if (p > position) --p;
    }

private:
    std::vector<std::pair<std::uint32_t, std::size_t>> pairs_;
    std::vector<Group> groups_;
    std::vector<std::size_t> positions_;
};

}  // namespace edit

#pragma once

// A block's cells by id, in rising order. A block declares its cells, mostly in rising order, and from then on mostly looks them up
// and walks through them: so they stand in one sorted array, where a cell declared after the last is appended, a lookup is a binary
// search and a walk goes through the array, instead of a tree that allocates a node for each of the block's hundreds of cells. Each
// cell is allocated on its own and stays where it is while others come and go; a position lasts only until the next cell is
// added or removed.

#include "blocks/engine/cells/BlkCells.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class CellMap {
public:
    using value_type = std::pair<CellId, std::unique_ptr<CBlkCell>>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    // The cell of the id, to be set; an id without one gets an empty place.
    std::unique_ptr<CBlkCell>& operator[](CellId id)
    {
        if (entries.empty() || entries.back().first < id)
            return entries.emplace_back(id, nullptr).second;
        const auto at = lower_bound(id);
        return at != entries.end() && at->first == id ? at->second : entries.emplace(at, id, nullptr)->second;
    }

    // Cells for the ids first, first + step, ... in turn, made by make(id). Where none of those ids has a cell yet, which is how a block
    // declares a column, they go into their place at once.
    template <class Make>
    void Assign(CellId first, int step, int count, Make make)
    {
        if (count <= 0)
            return;
        const CellId last = first + (count - 1) * step;
        const auto at = lower_bound(std::min(first, last));
        if (step <= 0 || (at != entries.end() && at->first <= last)) {
            for (int row = 0; row < count; ++row)
                (*this)[first + row * step] = make(first + row * step);
            return;
        }
        const auto offset = at - entries.begin();
        const auto oldEnd = std::ssize(entries);
        for (int row = 0; row < count; ++row)
            entries.emplace_back(first + row * step, make(first + row * step));
        std::rotate(entries.begin() + offset, entries.begin() + oldEnd, entries.end());
    }

    iterator find(CellId id) { return entries.begin() + (std::as_const(*this).find(id) - entries.cbegin()); }
    const_iterator find(CellId id) const
    {
        const auto at = lower_bound(id);
        return at != entries.end() && at->first == id ? at : entries.end();
    }
    iterator lower_bound(CellId id) { return entries.begin() + Below(id, false); }
    const_iterator lower_bound(CellId id) const { return entries.begin() + Below(id, false); }
    iterator upper_bound(CellId id) { return entries.begin() + Below(id, true); }
    const_iterator upper_bound(CellId id) const { return entries.begin() + Below(id, true); }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    iterator erase(const_iterator first, const_iterator last) { return entries.erase(first, last); }
    size_t erase(CellId id)
    {
        const auto found = find(id);
        if (found == entries.end())
            return 0;
        entries.erase(found);
        return 1;
    }

private:
    // The count of entries whose id is below the given one, or up to it.
    ptrdiff_t Below(CellId id, bool orEqual) const
    {
        const value_type* first = entries.data();
        size_t count = entries.size();
        while (count > 0) {
            const size_t half = count / 2;
            if (first[half].first < id || (orEqual && first[half].first == id)) {
                first += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        return first - entries.data();
    }

    std::vector<value_type> entries;
};

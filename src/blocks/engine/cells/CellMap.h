#pragma once

// A block's cells by id, in rising order. A block declares its cells, mostly in rising order, and from then on mostly looks them up
// and walks through them: so they stand in one sorted array of ids and cells, where a cell declared after the last is appended, a
// lookup is a binary search and a walk goes through the array, instead of a tree that allocates a node for each of the block's
// hundreds of cells. A cell stays where it is while others come and go; a position in the array lasts only until the next cell is
// added or removed.
//
// The map owns its cells. Those that it makes itself (Assign) lie in pieces of storage that it holds, a column's cells side by side,
// for the allocator takes far longer to find room for each of them alone; the room of a cell that goes is taken again first. A
// column declared afresh has a piece of its own, each cell in the room that its type takes, for a block's hundreds of cells are memory
// that the system first maps when it is written: a room that fits a cell of any type, as single cells take, is a third larger than a
// text's. A cell made on its own (CBlkCell::Create) may be put in as well. The map cannot be copied or moved.

#include "blocks/engine/cells/BlkCells.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Read as a map's element: first the id, second the cell.
struct CellEntry {
    CellId first;
    CBlkCell* second;
};

class CellMap {
public:
    using value_type = CellEntry;
    using iterator = std::vector<CellEntry>::iterator;
    using const_iterator = std::vector<CellEntry>::const_iterator;

    // Where a cell made on its own is put: map[id] = CBlkCell::Create(...).
    class Place {
    public:
        Place& operator=(std::unique_ptr<CBlkCell> cell)
        {
            map.Put(id, cell.release());
            return *this;
        }

    private:
        friend class CellMap;
        Place(CellMap& owner, CellId cellId) : map(owner), id(cellId) {}
        CellMap& map;
        CellId id;
    };

    CellMap() = default;
    ~CellMap()
    {
        for (const CellEntry& entry : entries)
            Destroy(entry.second, Room::NotWanted);
    }
    CellMap(const CellMap&) = delete;
    CellMap& operator=(const CellMap&) = delete;

    // The cell put there replaces the id's cell, if it has one.
    Place operator[](CellId id) { return {*this, id}; }

    // A cell for each of the declared rows, with the ids spec.id, spec.id + spec.step, ..., each declared as a single row; each replaces
    // the id's cell, if it has one. Where none of those ids has a cell yet, which is how a block declares a column, they go into their
    // place at once.
    void Assign(const CellSpec& spec, ICellOwner* owner)
    {
        if (spec.rows <= 0)
            return;
        const CellId last = spec.id + (spec.rows - 1) * spec.step;
        CellSpec single = spec.Rows(1);
        const auto at = lower_bound(std::min(spec.id, last));
        if (spec.step <= 0 || (at != entries.end() && at->first <= last)) {
            ReserveRoom(spec.rows);
            for (int row = 0; row < spec.rows; ++row, single.id += spec.step)
                Put(single.id, CBlkCell::CreateAt(TakeRoom(), single, owner));
            return;
        }
        const auto offset = at - entries.begin();
        entries.insert(at, size_t(spec.rows), CellEntry{});
        const auto column = entries.begin() + offset;
        if (spec.rows < smallestPiece) {
            ReserveRoom(spec.rows);
            for (auto place = column; place != column + spec.rows; ++place, single.id += spec.step)
                *place = {single.id, CBlkCell::CreateAt(TakeRoom(), single, owner)};
            return;
        }
        const size_t stride = RoomFor(CellSizeOf(spec.type));
        Piece& piece = NewPiece(size_t(spec.rows), stride);
        std::byte* room = piece.room.get();
        for (auto place = column; place != column + spec.rows; ++place, single.id += spec.step, room += stride)
            *place = {single.id, CBlkCell::CreateAt(room, single, owner)};
        piece.cells = size_t(spec.rows);
    }

    // Room in the list of ids for the count of cells that come next, so that a block's columns do not make it grow step by step; it
    // still grows at least twofold, for some blocks declare their cells a few at a time.
    void reserve(size_t count)
    {
        if (entries.size() + count > entries.capacity())
            entries.reserve(std::max(entries.size() + count, 2 * entries.capacity()));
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

    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    iterator erase(const_iterator first, const_iterator last)
    {
        for (auto gone = first; gone != last; ++gone)
            Destroy(gone->second, Room::Wanted);
        return entries.erase(first, last);
    }
    size_t erase(CellId id)
    {
        const auto found = find(id);
        if (found == entries.end())
            return 0;
        erase(found, std::next(found));
        return 1;
    }

private:
    static constexpr size_t RoomFor(size_t size) { return (size + cellAlignment - 1) / cellAlignment * cellAlignment; }
    static constexpr size_t roomSize = (cellSize + cellAlignment - 1) / cellAlignment * cellAlignment;
    static_assert(cellAlignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    // A piece has room for at least this many cells, so that single cells do not each take one.
    static constexpr int smallestPiece = 16;

    // A piece of rooms of roomSize, whose rooms are taken again, or a column's, whose rooms fit its type and which goes with its
    // last cell.
    struct Piece {
        std::unique_ptr<std::byte[]> room;
        size_t size;
        size_t stride;
        size_t cells;
    };
    enum class Room { Wanted, NotWanted };

    // The count of entries whose id is below the given one, or up to it.
    ptrdiff_t Below(CellId id, bool orEqual) const
    {
        const CellEntry* first = entries.data();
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

    void Put(CellId id, CBlkCell* cell)
    {
        if (entries.empty() || entries.back().first < id) {
            entries.push_back({id, cell});
            return;
        }
        const auto at = lower_bound(id);
        if (at != entries.end() && at->first == id)
            Destroy(std::exchange(at->second, cell), Room::Wanted);
        else
            entries.insert(at, {id, cell});
    }

    // The room given back first, then the rest of the last piece.
    void* TakeRoom()
    {
        if (!freeRoom.empty()) {
            void* room = freeRoom.back();
            freeRoom.pop_back();
            return room;
        }
        if (roomLeft == 0)
            ReserveRoom(1);
        --roomLeft;
        return std::exchange(nextRoom, nextRoom + roomSize);
    }
    // Room for the count of cells that come next; where there is not enough, what is left of the last piece counts as given back,
    // and a new piece holds the rest side by side.
    void ReserveRoom(int count)
    {
        if (std::ssize(freeRoom) + roomLeft >= count)
            return;
        for (; roomLeft > 0; --roomLeft)
            freeRoom.push_back(std::exchange(nextRoom, nextRoom + roomSize));
        roomLeft = std::max(count - int(freeRoom.size()), smallestPiece);
        nextRoom = NewPiece(size_t(roomLeft), roomSize).room.get();
    }
    Piece& NewPiece(size_t count, size_t stride)
    {
        const size_t size = count * stride;
        return pieces.emplace_back(Piece{std::make_unique_for_overwrite<std::byte[]>(size), size, stride, 0});
    }
    void Destroy(CBlkCell* cell, Room room)
    {
        auto* start = static_cast<std::byte*>(dynamic_cast<void*>(cell));
        const auto piece = std::ranges::find_if(pieces, [start](const Piece& candidate) {
            return std::greater_equal()(start, candidate.room.get()) && std::less()(start, candidate.room.get() + candidate.size);
        });
        if (piece == pieces.end()) {
            delete cell;
            return;
        }
        cell->~CBlkCell();
        if (room == Room::NotWanted)
            return;
        if (piece->stride == roomSize)
            freeRoom.push_back(start);
        else if (--piece->cells == 0)
            pieces.erase(piece);
    }

    std::vector<Piece> pieces;
    std::byte* nextRoom = nullptr;
    int roomLeft = 0;
    std::vector<void*> freeRoom;
    std::vector<CellEntry> entries;
};

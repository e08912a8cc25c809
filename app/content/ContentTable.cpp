/*
 * Keeps rows in the order they were added and finds them through a separate array of slots that
 * hold row numbers. Add and Find share the linear probe in SlotOf, which stops only at a match or
 * a free slot, so Add has to make room before it probes.
 */
#include "app/content/ContentTable.h"

#include <algorithm>
#include <bit>

namespace globe::app {

uint32_t ContentTable::HashOf(std::string_view key) {
    uint64_t h = std::hash<std::string_view>{}(key);
    return static_cast<uint32_t>(h ^ (h >> 32));
}

size_t ContentTable::SlotOf(std::string_view key, uint32_t hash) const {
    const size_t mask = slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots[i];
        if (s.row == 0 || (s.hash == hash && rows[s.row - 1][0] == key)) return i;
    }
}

void ContentTable::Rehash(size_t slotCount) {
    std::vector<Slot> old = std::move(slots);
    slots.assign(slotCount, Slot{});
    const size_t mask = slotCount - 1;
    for (const Slot& s : old) {
        if (s.row == 0) continue;
        // The stored hash gives the new place without reading the row again.
        size_t i = s.hash & mask;
        while (slots[i].row != 0) i = (i + 1) & mask;
        slots[i] = s;
    }
}

bool ContentTable::Add(Row&& row) {
    if (row.empty()) return false;
    // At most half full, so probes stay short and a free slot always exists.
    if ((rows.size() + 1) * 2 > slots.size()) Rehash(std::max<size_t>(16, slots.size() * 2));
    const uint32_t hash = HashOf(row[0]);
    Slot& slot = slots[SlotOf(row[0], hash)];
    if (slot.row != 0) return false;
    slot = {static_cast<uint32_t>(rows.size() + 1), hash};
    // Moved only after the duplicate check, so a refused row still holds its fields for the
    // caller.
    rows.push_back(std::move(row));
    return true;
}

// The pointer leads into `rows`, so an Add that makes that vector grow invalidates it.
const ContentTable::Row* ContentTable::Find(std::string_view key) const {
    // With no slots, the mask in SlotOf would wrap around and index out of bounds.
    if (slots.empty()) return nullptr;
    const Slot& slot = slots[SlotOf(key, HashOf(key))];
    return slot.row == 0 ? nullptr : &rows[slot.row - 1];
}

std::vector<std::string> ContentTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (const Row& row : rows) keys.push_back(row[0]);
    return keys;
}

void ContentTable::Reserve(size_t count) {
    rows.reserve(count);
    // Masking needs a power of two: 20 rows ask for 40 slots and get 64.
    if (count * 2 > slots.size()) Rehash(std::bit_ceil(std::max<size_t>(16, count * 2)));
}

}  // namespace globe::app

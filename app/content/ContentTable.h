#pragma once
// A content table: the rows of one content file keyed by their first field. Rows keep their key at
// index 0 and are enumerated in the order they were added (file order); lookups by key are hash lookups
// with exact, case-sensitive comparison. Shared read-only once built (std::shared_ptr<const ContentTable>).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace globe::app {

class ContentTable {
public:
    using Row = std::vector<std::string>;

    // Adds `row` under its field 0. False, leaving the table and `row` as they were, when that key is
    // already present (the first row with a key wins) or the row has no fields.
    bool Add(Row&& row);

    // The row under `key`, or null.
    const Row* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    size_t Size() const { return rows.size(); }
    bool Empty() const { return rows.empty(); }
    // Every row in table order.
    const std::vector<Row>& Rows() const { return rows; }
    std::vector<std::string> Keys() const;
    std::vector<Row>::const_iterator begin() const { return rows.begin(); }
    std::vector<Row>::const_iterator end() const { return rows.end(); }

    void Reserve(size_t count);

    // A table read from a file that was not all text (not UTF-8, or holding NUL bytes): its rows hold
    // what could be read, and the views that use it say a file was damaged.
    bool Damaged() const { return damaged; }
    void MarkDamaged() { damaged = true; }

private:
    // Open addressing over row numbers: no node or key copy per row, so building a table costs little
    // beyond its rows.
    struct Slot {
        uint32_t row = 0;  // row number + 1; 0 marks a free slot
        uint32_t hash = 0;
    };
    static uint32_t HashOf(std::string_view key);
    // The slot holding `key`, or the free slot where it belongs.
    size_t SlotOf(std::string_view key, uint32_t hash) const;
    void Rehash(size_t slotCount);

    std::vector<Row> rows;
    std::vector<Slot> slots;
    bool damaged = false;
};

}  // namespace globe::app

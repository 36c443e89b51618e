// Room for up to N records of T in one place, each made when it is taken
// and all unmade again by Clear.
//
// An array of records that have constructors is made whole where it lives,
// and in static storage that writes every page of it at start-up. These
// slots are made one by one as they are taken, so that a large room holds
// memory only as far as a run uses it.
#pragma once

#include <cstdint>
#include <new>

#include "base/assert.h"

template <typename T, std::int32_t N>
class RecordSlots {
public:
    RecordSlots() {}
    ~RecordSlots() { Clear(); }
    RecordSlots(const RecordSlots&) = delete;
    RecordSlots& operator=(const RecordSlots&) = delete;

    // The next record, made afresh; null when all N are taken.
    T* Take() {
        if (count_ == N) return nullptr;
        T* made = new (&slots_[count_].record) T();
        records_[count_++] = made;
        return made;
    }
    // Unmakes every record taken, the last first.
    void Clear() {
        while (count_ > 0) slots_[--count_].record.~T();
    }

    std::int32_t Count() const { return count_; }
    T& operator[](std::int32_t k) {
        VIMO_ASSERT(k >= 0 && k < count_);
        return *records_[k];
    }
    // The records taken, in order.
    T* const* Records() const { return records_; }

private:
    union Slot {
        Slot() {}
        ~Slot() {}
        T record;
    };
    Slot slots_[N];
    T* records_[N];
    std::int32_t count_ = 0;
};

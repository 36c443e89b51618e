// The slots that make their records as they are taken.
#include "base/record_slots.h"

#include <gtest/gtest.h>

namespace {

int made = 0;
int unmade = 0;

struct Counted {
    int value = 7;
    Counted() { ++made; }
    ~Counted() { ++unmade; }
};

}  // namespace

TEST(RecordSlots, RecordsAreMadeAsTakenInOrderAndAllUnmadeByClearUpToTheirNumber) {
    made = unmade = 0;
    {
        RecordSlots<Counted, 3> slots;
        EXPECT_EQ(made, 0) << "no record is made before it is taken";
        Counted* first = slots.Take();
        ASSERT_NE(first, nullptr);
        first->value = 1;
        slots.Take()->value = 2;
        EXPECT_EQ(made, 2);
        EXPECT_EQ(slots.Count(), 2);
        EXPECT_EQ(slots[1].value, 2);
        EXPECT_EQ(slots.Records()[0], first);
        EXPECT_NE(slots.Take(), nullptr);
        EXPECT_EQ(slots.Take(), nullptr) << "a fourth of three";
        EXPECT_EQ(slots.Count(), 3);
        slots.Clear();
        EXPECT_EQ(unmade, 3);
        EXPECT_EQ(slots.Count(), 0);
        // Taken again, a record is made afresh.
        EXPECT_EQ(slots.Take()->value, 7);
    }
    EXPECT_EQ(made, 4);
    EXPECT_EQ(unmade, 4) << "the slots unmake what is left when they go";
}

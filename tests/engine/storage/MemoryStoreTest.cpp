/*
 * Checks the event log that MemoryStore keeps beside its values. Writes and flushes share one
 * ordered list, so a test can tell which writes came before which flush. A bool is logged as 0 or
 * 1 with the flag set, which tells it from an int.
 */
#include "engine/storage/MemoryStore.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using Event = MemoryStore::Event;
using Kind = MemoryStore::Event::Kind;

TEST(MemoryStoreTest, RecordsWritesAndFlushesInterleaved) {
    MemoryStore store;
    store.setInt("temp", 1);
    store.flush();
    store.setBool("Is_App_Rated", false);
    store.setBool("PrincessDressUp_Item_lock[7][10]", true);
    store.flush();
    const std::vector<Event> expected = {
        {Kind::Write, "temp", false, 1},
        {Kind::Flush, "", false, 0},
        {Kind::Write, "Is_App_Rated", true, 0},
        {Kind::Write, "PrincessDressUp_Item_lock[7][10]", true, 1},
        {Kind::Flush, "", false, 0},
    };
    EXPECT_EQ(store.events(), expected);
    EXPECT_EQ(store.flushCount(), 2);
}

TEST(MemoryStoreTest, ClearingEventsKeepsValuesAndFailingFlushIsStillRecorded) {
    MemoryStore store;
    store.setInt("temp", 2);
    store.clearEvents();
    EXPECT_TRUE(store.events().empty());
    EXPECT_TRUE(store.contains("temp"));
    EXPECT_EQ(store.getInt("temp"), 2);

    // A refused flush returns false but still counts: 1 here, as nothing was flushed before it.
    store.setFlushFails(true);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.flushCount(), 1);
    store.setFlushFails(false);
    EXPECT_TRUE(store.flush());
}

} // namespace
} // namespace qm

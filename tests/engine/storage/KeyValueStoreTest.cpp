// Behaviour both backends share: defaults, the one-type-per-key conversion
// rule and the write observer.
#include "engine/storage/FileStore.h"
#include "engine/storage/MemoryStore.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace qm {
namespace {

// The name ends up as the suffix of the test name in the instantiation below, so it must be unique
// and made of letters, digits or underscores, as GoogleTest requires. The factory gets the scratch
// directory because the file backend needs a place to write; the memory one ignores it.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const test::ScratchDir&)> make;
};

const Backend kBackends[] = {
    {"Memory", [](const test::ScratchDir&) { return std::make_unique<MemoryStore>(); }},
    {"File", [](const test::ScratchDir& dir) { return FileStore::open(dir.file("store.txt")); }},
};

class KeyValueStoreTest : public ::testing::TestWithParam<Backend> {
  protected:
    // The order of these two members matters: the directory exists before make() uses it, and the
    // store is destroyed before the directory is removed.
    test::ScratchDir dir;
    std::unique_ptr<KeyValueStore> store = GetParam().make(dir);
};

TEST_P(KeyValueStoreTest, AbsentKeysGiveTheDefault) {
    EXPECT_FALSE(store->getBool("Is_App_Rated"));
    EXPECT_TRUE(store->getBool("Is_App_Rated", true));
    EXPECT_EQ(store->getInt("set_language"), 0);
    EXPECT_EQ(store->getInt("set_language", -4), -4);
    // A store that folded case would answer 1 below instead of the default 9.
    store->setInt("temp", 1);
    EXPECT_EQ(store->getInt("Temp", 9), 9) << "keys are case-sensitive";
}

TEST_P(KeyValueStoreTest, KeyKeepsTheTypeLastWrittenAndConvertsOnRead) {
    struct Case {
        bool writeBool;
        int32_t written;
        bool asBool;
        int32_t asInt;
    };
    const Case cases[] = {
        {true, 1, true, 1},
        {true, 0, false, 0},
        {false, 0, false, 0},
        {false, 1, true, 1},
        {false, -1, true, -1},
        {false, 2, true, 2},
        {false, INT32_MIN, true, INT32_MIN},
        {false, INT32_MAX, true, INT32_MAX},
    };
    // Every row writes the same key, so from the second row on a write also replaces what the row
    // before left, including the change from bool to int at the third row.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.writeBool ? "bool " : "int ") << c.written);
        if (c.writeBool)
            store->setBool("k", c.written != 0);
        else
            store->setInt("k", c.written);
        // The defaults are chosen so that a fallback to them would show.
        EXPECT_EQ(store->getBool("k", !c.asBool), c.asBool);
        // Flipping the lowest bit gives a default that differs from any expected value and cannot
        // overflow: 0 becomes 1, -1 becomes -2.
        EXPECT_EQ(store->getInt("k", c.asInt ^ 1), c.asInt);
    }
}

TEST_P(KeyValueStoreTest, ObserverSeesEveryWriteInOrderEvenUnchangedOnes) {
    std::vector<std::tuple<std::string, bool, int32_t>> seen;
    store->setWriteObserver(
        [&](std::string_view key, bool isBool, int32_t value) { seen.emplace_back(key, isBool, value); });
    store->setInt("temp", 1);
    store->setBool("Is_App_Rated", false);
    store->setBool("Is_App_Rated", false);
    store->setBool("PrincessMakeUp_Item_lock[3][4]", true);
    store->flush();
    const std::vector<std::tuple<std::string, bool, int32_t>> expected = {
        {"temp", false, 1},
        {"Is_App_Rated", true, 0},
        {"Is_App_Rated", true, 0},
        {"PrincessMakeUp_Item_lock[3][4]", true, 1},
    };
    EXPECT_EQ(seen, expected);

    // The observer holds a reference to the local list, while the store belongs to the fixture and
    // outlives it. The flush above added no entry either: four writes, four rows.
    store->setWriteObserver(nullptr);
    store->setInt("temp", 2);
    EXPECT_EQ(seen.size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(Backends, KeyValueStoreTest, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qm

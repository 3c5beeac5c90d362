/*
 * Checks how a file-backed key-value store saves, reloads and recovers its values. Tests write
 * through one store, flush it, then open the same path again, so what they read back has come from
 * disk and not from memory. The damage tests start from bytes that a real store has just written,
 * spoil them in one way per case, and expect the bad file to be moved aside byte for byte while
 * the store begins from defaults. Others cover missing folders, skipped and failed flushes, and
 * leftover files.
 */
#include "engine/storage/FileStore.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::writeBytes;

struct Entry {
    std::string key;
    bool isBool;
    // Holds both kinds of value: for a bool entry, zero stands for false and anything else for
    // true.
    int32_t value;
};

// Keys with the characters the length prefix exists for.
const std::vector<Entry> kEntries = {
    {"temp", false, 1},
    {"Is_App_Rated", true, 0},
    {"PrincessMakeUp_Item_lock[3][4]", true, 1},
    {"set_language", false, -11},
    {"key with spaces", false, INT32_MIN},
    {"line\nbreak end 3 00000000\n", false, INT32_MAX},
    {"", true, 1},
};

void writeEntries(KeyValueStore& store, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        if (e.isBool)
            store.setBool(e.key, e.value != 0);
        else
            store.setInt(e.key, e.value);
    }
}

// Passes each getter a default that differs from the expected value, so a key lost on the way
// fails instead of matching by luck. A bool gets its opposite; an int gets its lowest bit flipped,
// as -11 ^ 1 gives -12. The flip cannot overflow, even for INT32_MIN and INT32_MAX.
void expectEntries(const KeyValueStore& store, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.key);
        if (e.isBool)
            EXPECT_EQ(store.getBool(e.key, e.value == 0), e.value != 0);
        else
            EXPECT_EQ(store.getInt(e.key, e.value ^ 1), e.value);
    }
}

std::vector<fs::path> asideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            found.push_back(entry.path());
    return found;
}

// One of the entries has a key containing a line break followed by text shaped like the closing
// line, and another has an empty key. They come back intact only if the reader goes by the stated
// key length and not by line ends or spaces.
TEST(FileStoreTest, ValuesSurviveFlushAndReopen) {
    test::ScratchDir dir;
    const std::string path = dir.file("store.txt");
    {
        // The inner scope destroys this store before the file is opened again, so the two never
        // overlap.
        auto store = FileStore::open(path);
        writeEntries(*store, kEntries);
        EXPECT_TRUE(store->flush());
        EXPECT_FALSE(store->flushFailed());
    }
    auto reopened = FileStore::open(path);
    EXPECT_TRUE(reopened->damagedFileSetAside().empty());
    expectEntries(*reopened, kEntries);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"store.txt"}) << "no temporary file is left";
}

TEST(FileStoreTest, ReadsTheVersion1Format) {
    test::ScratchDir dir;
    const std::string path = dir.file("store.txt");
    // Written by hand from the documented format, so a format change that
    // would strand files already on devices fails here.
    writeBytes(path, "quillmere-store 1\n"
                     "b 30 PrincessMakeUp_Item_lock[3][4] 1\n"
                     "i 4 temp 1\n"
                     "end 2 e8dfd779\n");
    auto store = FileStore::open(path);
    EXPECT_TRUE(store->damagedFileSetAside().empty());
    // The default of 5 differs from the stored 1, so an entry that was not read would show.
    EXPECT_EQ(store->getInt("temp", 5), 1);
    EXPECT_TRUE(store->getBool("PrincessMakeUp_Item_lock[3][4]"));
}

TEST(FileStoreTest, MissingFileAndFolderGiveDefaultsAndTheFolderIsMadeOnFlush) {
    test::ScratchDir dir;
    const std::string path = (dir.path() / "a" / "b" / "store.txt").string();
    auto store = FileStore::open(path);
    EXPECT_EQ(store->getInt("temp"), 0);
    EXPECT_FALSE(store->getBool("Is_App_Rated"));
    EXPECT_TRUE(store->damagedFileSetAside().empty());
    store->setInt("temp", 1);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(FileStore::open(path)->getInt("temp"), 1);
}

TEST(FileStoreTest, FlushWithNothingNewSkipsTheDisk) {
    test::ScratchDir dir;
    const std::string path = dir.file("store.txt");
    auto store = FileStore::open(path);
    // False is also what a missing key reads as, yet setting it the first time counts as new. The
    // flush therefore writes a file, which fs::remove then takes away as a probe for later writes.
    store->setBool("Is_App_Rated", false);
    ASSERT_TRUE(store->flush());
    fs::remove(path); // a later disk write would bring it back

    EXPECT_TRUE(store->flush());
    store->setBool("Is_App_Rated", false); // same value: nothing new
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(fs::exists(path));

    store->setInt("Is_App_Rated", 0); // same number, other type: new
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(fs::exists(path));
}

TEST(FileStoreTest, RefusedFlushIsReportedAndRetriedByTheNextFlush) {
    test::ScratchDir dir;
    // A plain file where the folder should be: no one, not even root, can write below it.
    const std::string blocker = dir.file("blocker");
    writeBytes(blocker, "x");
    const std::string path = blocker + "/store.txt";
    auto store = FileStore::open(path);
    // The problem is already known at open, before anything is set or flushed.
    EXPECT_NE(store->problem().find("cannot save the store"), std::string::npos) << store->problem();
    store->setInt("temp", 1);
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(store->flushFailed());
    EXPECT_EQ(store->getInt("temp"), 1) << "memory keeps the write";

    // Nothing is set between the failed flush and this one, so the value reaches the disk only if
    // the failure left it marked as unsaved. A store that cleared that mark too early would return
    // true here and write nothing, and the reopened store would read 0.
    fs::remove(blocker);
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(store->flushFailed());
    EXPECT_EQ(FileStore::open(path)->getInt("temp"), 1);
}

TEST(FileStoreTest, LeftoverTempFileFromAnInterruptedFlushIsHarmless) {
    test::ScratchDir dir;
    const std::string path = dir.file("store.txt");
    {
        auto store = FileStore::open(path);
        store->setInt("temp", 1);
        store->flush();
    }
    // What a flush killed before its rename leaves; the next run cannot tell
    // it from a file of the user's, so it stays.
    const std::string leftover = path + ".tmp-0badf00d";
    // These bytes stop in the middle of an entry, so taking them for the store would show up as
    // damage or a lost value.
    writeBytes(leftover, "quillmere-store 1\ni 4 te");
    auto store = FileStore::open(path);
    EXPECT_TRUE(store->damagedFileSetAside().empty());
    EXPECT_EQ(store->getInt("temp"), 1);
    store->setInt("temp", 2);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(FileStore::open(path)->getInt("temp"), 2);
    EXPECT_EQ(readBytes(leftover), "quillmere-store 1\ni 4 te");
}

std::string validFileBytes() {
    test::ScratchDir dir;
    const std::string path = dir.file("store.txt");
    auto store = FileStore::open(path);
    store->setInt("temp", 1);
    store->setBool("Is_App_Rated", false);
    store->setBool("PrincessDressUp_Item_lock[1][2]", true);
    store->flush();
    // The bytes are read into the returned string before the scratch folder is destroyed, and the
    // flush above has already put them on disk.
    return readBytes(path);
}

// Changes the first match only. A missing match fails the test, because the unchanged string would
// still be a valid store and the damage case built on it would no longer test damage.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

struct Damage {
    std::string name;
    std::string bytes;
};

// Each edit of the valid text breaks one rule: the three entries make its last line start with
// "end 3", so "end 2" contradicts the count. The garbage case gives its length, 11, because the
// literal contains zero bytes that would otherwise end the string early. The truncations run from
// zero bytes to one byte short of the full size, so even a file lacking just its final byte must
// count as damaged.
std::vector<Damage> damagedFiles() {
    const std::string valid = validFileBytes();
    std::vector<Damage> cases = {
        {"empty", ""},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11)},
        {"text", "temp=1\nIs_App_Rated=false\n"},
        {"wrong version", replaced(valid, "quillmere-store 1", "quillmere-store 2")},
        {"flipped value", replaced(valid, "Is_App_Rated 0", "Is_App_Rated 1")},
        {"wrong count", replaced(valid, "end 3", "end 2")},
        {"bool out of range", replaced(valid, "Is_App_Rated 0", "Is_App_Rated 7")},
        {"key length too long", replaced(valid, "b 12 Is_App_Rated", "b 99 Is_App_Rated")},
        {"bytes after end", valid + "i 1 x 1\n"},
        {"doubled", valid + valid},
    };
    // Every way a write could have been cut short.
    for (size_t n = 0; n < valid.size(); ++n)
        cases.push_back({"truncated to " + std::to_string(n), valid.substr(0, n)});
    return cases;
}

// "<name>.damaged-YYYYmmdd-HHMMSS"
bool isAsideNameOf(const std::string& aside, const std::string& name) {
    const std::string prefix = name + ".damaged-";
    // The 15 characters are eight date digits, a dash and six time digits, so for "store.txt" the
    // whole name has 18 + 15 = 33. Checking the size first keeps the indexing below in range, and
    // also rejects a name with a "-2" suffix.
    if (aside.size() != prefix.size() + 15 || !aside.starts_with(prefix)) return false;
    for (size_t i = 0; i < 15; ++i) {
        const char c = aside[prefix.size() + i];
        // Index 8 is the dash between date and time. The cast is needed because isdigit is
        // undefined for negative char values.
        if (i == 8 ? c != '-' : !std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

TEST(FileStoreTest, DamagedFileIsSetAsideUntouchedAndTheStoreStartsFromDefaults) {
    for (const Damage& damage : damagedFiles()) {
        SCOPED_TRACE(damage.name);
        test::ScratchDir dir;
        const std::string path = dir.file("store.txt");
        writeBytes(path, damage.bytes);

        auto store = FileStore::open(path);
        // The undamaged file holds 1 and true for these two keys, so defaults here show that
        // entries standing before the damage were not kept either.
        EXPECT_EQ(store->getInt("temp"), 0);
        EXPECT_FALSE(store->getBool("PrincessDressUp_Item_lock[1][2]"));
        const std::string aside = store->damagedFileSetAside();
        EXPECT_TRUE(isAsideNameOf(fs::path(aside).filename().string(), "store.txt")) << aside;
        EXPECT_EQ(fs::path(aside).parent_path(), dir.path());
        EXPECT_EQ(readBytes(aside), damage.bytes);
        EXPECT_FALSE(fs::exists(path));

        store->setInt("temp", 1);
        ASSERT_TRUE(store->flush());
        auto reopened = FileStore::open(path);
        EXPECT_TRUE(reopened->damagedFileSetAside().empty());
        EXPECT_EQ(reopened->getInt("temp"), 1);
        EXPECT_EQ(readBytes(aside), damage.bytes) << "the flush left the aside copy alone";
    }
}

TEST(FileStoreTest, DamagedFilesWithTheSameTimestampNeverOverwriteEachOther) {
    test::ScratchDir dir;
    const std::string path = dir.file("store.txt");
    // A fixed clock gives every open the same timestamp, which forces the name clash that real
    // time would produce only by chance.
    const FileStore::Clock sameSecond = [] { return std::time_t{1700000000}; };
    std::vector<std::string> asides;
    for (int n = 0; n < 3; ++n) {
        writeBytes(path, "damaged #" + std::to_string(n));
        // The temporary store is gone by the end of this statement, and its open has moved the bad
        // file away, so the next round writes a new file at the same path. The first aside keeps
        // the plain name and numbering starts at 2.
        asides.push_back(FileStore::open(path, sameSecond)->damagedFileSetAside());
    }
    EXPECT_EQ(asides[1], asides[0] + "-2");
    EXPECT_EQ(asides[2], asides[0] + "-3");
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(readBytes(asides[n]), "damaged #" + std::to_string(n));
    // The exact count rules out a stray extra copy.
    EXPECT_EQ(asideFiles(dir.path()).size(), 3u);
}

} // namespace
} // namespace qm

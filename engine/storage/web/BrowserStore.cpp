#include "engine/storage/web/BrowserStore.h"

#include "engine/storage/StoreFile.h"

#include <emscripten/emscripten.h>

#include <cstdio>

namespace {

// The bytes travel as a string of one character per byte, so every byte of
// the file format survives the browser's UTF-16 storage unchanged.

// The value under name is read once into the page (length, or -1 when absent,
// -2 when the storage cannot be read), then copied byte by byte.
// clang-format off
EM_JS(int, qm_browser_store_read, (const char* name), {
    try {
        Module.qmStoreRead = window.localStorage.getItem(UTF8ToString(name));
    } catch (e) {
        Module.qmStoreError = String((e && e.name) || e);
        return -2;
    }
    return Module.qmStoreRead === null ? -1 : Module.qmStoreRead.length;
});

EM_JS(void, qm_browser_store_take, (char* out), {
    const text = Module.qmStoreRead;
    for (let i = 0; i < text.length; ++i) HEAPU8[out + i] = text.charCodeAt(i) & 255;
    Module.qmStoreRead = null;
});

// 0 when stored, 1 when refused.
EM_JS(int, qm_browser_store_write, (const char* name, const char* bytes, int size), {
    const parts = [];
    for (let i = 0; i < size; i += 8192)
        parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(size, i + 8192))));
    try {
        window.localStorage.setItem(UTF8ToString(name), parts.join(""));
        return 0;
    } catch (e) {
        Module.qmStoreError = String((e && e.name) || e);
        return 1;
    }
});

EM_JS(void, qm_browser_store_remove, (const char* name), {
    try { window.localStorage.removeItem(UTF8ToString(name)); } catch (e) {}
});

// Why the last read or write failed, as the browser named it.
EM_JS(void, qm_browser_store_error, (char* out, int capacity), {
    stringToUTF8(Module.qmStoreError || "refused", out, capacity);
});
// clang-format on

std::string lastError() {
    char why[128] = {};
    qm_browser_store_error(why, sizeof why);
    return why;
}

// The reason the value was refused, or empty when it is stored.
std::string set(const std::string& name, const std::string& bytes) {
    if (qm_browser_store_write(name.c_str(), bytes.data(), static_cast<int>(bytes.size())) == 0) return {};
    return lastError();
}

} // namespace

namespace qm {

std::unique_ptr<BrowserStore> BrowserStore::open(std::string name) {
    std::unique_ptr<BrowserStore> store(new BrowserStore(std::move(name)));
    store->load();
    return store;
}

BrowserStore::~BrowserStore() {
    flush();
}

void BrowserStore::load() {
    const int size = qm_browser_store_read(name_.c_str());
    if (size == -2) {
        problem_ = "cannot read the browser's storage (" + lastError() + "); playing without saving";
        return;
    }
    if (size < 0) return;
    std::string stored(static_cast<std::size_t>(size), '\0');
    qm_browser_store_take(stored.data());
    if (auto values = storefile::decode(stored)) {
        values_ = std::move(*values);
        return;
    }
    const std::string aside = name_ + ".damaged";
    if (!set(aside, stored).empty()) {
        // Nowhere to keep it: it stays, and is never replaced.
        problem_ = "cannot set the damaged store '" + name_ + "' aside; playing without saving";
        mayWrite_ = false;
        return;
    }
    qm_browser_store_remove(name_.c_str());
    damagedAside_ = aside;
    damageReport_ = "the store '" + name_ +
                    "' was damaged (not a store this game can read); it is kept as '" + aside +
                    "' and the game starts afresh";
}

void BrowserStore::wrote(std::string_view, bool, int32_t, bool changed) {
    if (changed) dirty_ = true;
}

bool BrowserStore::flush() {
    if (!dirty_) return true;
    if (!mayWrite_) return false;
    const std::string why = set(name_, storefile::encode(values_));
    flushFailed_ = !why.empty();
    dirty_ = flushFailed_;
    if (flushFailed_ && problem_.empty()) {
        problem_ = "cannot save the store in the browser's storage (" + why + "); playing without saving";
        std::fprintf(stderr, "quillmere: %s\n", problem_.c_str());
    }
    return !flushFailed_;
}

} // namespace qm

#pragma once

#include "engine/storage/ValueMap.h"

#include <memory>
#include <string>

namespace qm {

// The durable backend of a web page: the store file's bytes (the format of
// FileStore.h) as one value of the browser's own key-value storage, under
// one name. Each flush that has something new replaces the value whole in
// one synchronous call, so when flush() returns the browser holds it, and a
// tab closed or killed a moment later loses nothing flushed; what is stored
// is always one complete earlier state.
//
// A value the game cannot read is moved aside under "<name>.damaged" (the
// newest damaged one replaces an older) and the store starts from defaults.
// A storage that is missing or refuses the value (full, private mode) keeps
// the values in memory: problem() says so, the flushes still try. A refusal
// first met at a flush is also written once to stderr (the page's console),
// since nobody reads problem() after the start.
class BrowserStore final : public ValueMapStore {
public:
    static std::unique_ptr<BrowserStore> open(std::string name);

    // Flushes what is still pending; a failure there goes unreported.
    ~BrowserStore() override;
    BrowserStore(const BrowserStore&) = delete;
    BrowserStore& operator=(const BrowserStore&) = delete;

    // Skips the storage when nothing changed since the last successful flush;
    // a refused flush leaves the writes pending.
    bool flush() override;
    bool flushFailed() const { return flushFailed_; }

    // One line on why the values stay in memory; empty while all is well. Set
    // at open, or by the first refused flush; a later refusal leaves it be.
    const std::string& problem() const { return problem_; }
    // Where the damaged value found at open went, and one line on it; both
    // empty when none was found.
    const std::string& damagedSetAside() const { return damagedAside_; }
    const std::string& damageReport() const { return damageReport_; }
    const std::string& name() const { return name_; }

private:
    explicit BrowserStore(std::string name) : name_(std::move(name)) {}
    void load();
    void wrote(std::string_view key, bool isBool, int32_t value, bool changed) override;

    std::string name_;
    std::string problem_;
    std::string damagedAside_;
    std::string damageReport_;
    bool mayWrite_ = true; // false while a damaged value that could not be kept sits there
    bool dirty_ = false;
    bool flushFailed_ = false;
};

} // namespace qm

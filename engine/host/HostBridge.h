#pragma once
// The game's way to call static methods of the host activity (the Java side
// on Android, dialogs drawn in the window on desktop).

#include <string>

namespace qm {

class HostBridge {
public:
    virtual ~HostBridge() = default;
    // Looks up and calls a static void method of className; returns false and
    // does nothing when the class or method cannot be found.
    virtual bool callStaticVoidMethod(const std::string& className, const std::string& method,
                                      const std::string& signature) = 0;
};

} // namespace qm

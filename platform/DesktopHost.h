#pragma once
// The host activity's part played by the desktop program itself: the dialogs,
// the rewarded show and the notices are drawn in the game window, in an
// overlay above every scene. Every call is recorded like RecordingHost does.
//
// Calls arrive on the game thread (the game calls the host from its
// handlers); the answers go back through HostNatives, which post them.

#include "engine/host/HostBridge.h"
#include "engine/host/RecordingHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {
class Director;
class Node;
} // namespace qm

namespace qm::platform {

class DesktopHost : public HostBridge {
public:
    // Installs its overlay on the director at once.
    explicit DesktopHost(Director& director);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Methods the host activity does not have return false, are not recorded
    // and show nothing.
    bool callStaticVoidMethod(const std::string& className, const std::string& method,
                              const std::string& signature) override;

    std::vector<HostCall> calls() const { return record_.calls(); }
    std::vector<std::string> methods() const { return record_.methods(); }
    // Called after each recorded call (the program's log).
    void setObserver(std::function<void(const HostCall&)> fn) { record_.setObserver(std::move(fn)); }

    // Run when the child confirms the exit dialog; the program ends itself.
    std::function<void()> onQuit;

    // The back key: closes the dialog that is up, as its "no" would, and
    // returns true; false (key not used) when no dialog is up.
    bool handleBack();

    bool isDialogOpen() const { return dialog_ != nullptr; }
    Node* overlay() const { return root_.get(); }

private:
    void showBackKeyDialog();
    void showExitDialog();
    void showRewardedVideo();
    void showRatePrompt();
    void showShareNotice();
    void showMoreGamesNotice();

    // A dimmed veil that takes every touch, replacing any dialog up.
    Node* openDialog();
    void closeDialog();
    // The yes/no panel with the question's picture on it.
    void showConfirm(const char* question, std::function<void()> onYes);
    void showNotice(const std::string& picture);

    Director& director_;
    RecordingHost record_;
    std::unique_ptr<Node> root_;
    Node* dialog_ = nullptr; // the veil of the dialog up
    Node* notice_ = nullptr;
};

} // namespace qm::platform

#pragma once
// Calls into the host activity. Each operation calls one static void method
// of the host activity class; a host without that method makes the call a
// no-op, and the game is never told.

// Slash-separated JNI name of the host activity class.
inline constexpr const char* AppActivityClassName = "org/quillmere/game/AppActivity";

class AdmobHelper {
public:
    AdmobHelper() = delete;

    static void ShowBanner();
    static void showAdFullScreen();
    static void HideBanner();
    // The host answers a confirmed leave through HostNatives::KeybackCalled.
    static void keybackNativeAdDialog();
    static void exitDialog();
    // The host answers an earned reward through HostNatives::callCppMethod.
    static void hint_rewarded();
    static void shareApp();
    static void rateUs();
    static void moreGames();
    static void RateUS_PopUp();
};

/*
 * Passes the game's requests for advertisements, dialogs and sharing to the host activity. They
 * all funnel into callHost(), which looks up the current director on each call and quietly drops
 * the request when there is no director or no host.
 */
#include "game/state/AdmobHelper.h"

#include "engine/core/Director.h"
#include "engine/host/HostBridge.h"

namespace {
// Every host method takes no argument and returns nothing.
void callHost(const char* javaMethod) {
    qm::Director* d = qm::Director::current();
    if (!d || !d->hasHost()) return;
    // "()V" is the JNI signature for no arguments and no result. The method name is plain text
    // that the compiler cannot check, so a rename has to be made on the host's side too.
    d->host().callStaticVoidMethod(AppActivityClassName, javaMethod, "()V");
}
} // namespace

void AdmobHelper::ShowBanner() {
    callHost("showBannerAds");
}
void AdmobHelper::showAdFullScreen() {
    callHost("showFullAd");
}
void AdmobHelper::HideBanner() {
    callHost("hideBannerAds");
}
void AdmobHelper::keybackNativeAdDialog() {
    callHost("keybackNativeAdDialog");
}
// The host's method name is spelled this way.
void AdmobHelper::exitDialog() {
    callHost("extiDialog");
}
void AdmobHelper::hint_rewarded() {
    callHost("callRewardedVideo");
}
void AdmobHelper::shareApp() {
    callHost("shareApp");
}
void AdmobHelper::rateUs() {
    callHost("rateUs");
}
void AdmobHelper::moreGames() {
    callHost("moreGames");
}
void AdmobHelper::RateUS_PopUp() {
    callHost("RateUS_PopUp");
}

package org.quillmere.game;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

// Stands in for the host activity: counts the game's calls and calls the
// game's natives, some from threads of its own.
public final class AppActivity {
    static {
        System.load(System.getProperty("quillmere.native"));
    }

    public static int showBannerAds, showFullAd, hideBannerAds, keybackNativeAdDialog, extiDialog,
            callRewardedVideo, shareApp, rateUs, moreGames, RateUS_PopUp;
    // Raised by classes outside the class path, to show that they were reached.
    public static int hiddenPings;

    public static void showBannerAds() { showBannerAds++; }
    public static void showFullAd() { showFullAd++; }
    public static void hideBannerAds() { hideBannerAds++; }
    public static void keybackNativeAdDialog() { keybackNativeAdDialog++; }
    public static void extiDialog() { extiDialog++; }
    public static void callRewardedVideo() { callRewardedVideo++; }
    public static void shareApp() { shareApp++; }
    public static void rateUs() { rateUs++; }
    public static void moreGames() { moreGames++; }
    public static void RateUS_PopUp() { RateUS_PopUp++; }

    public static native void KeybackCalled();
    public static native void callCppMethod();
    public static native void TimerStart();
    public static native void LevelScreenCalled();
    public static native void NextLevelCalled();

    public static void keybackFromOwnThread() throws InterruptedException {
        runOnOwnThread(AppActivity::KeybackCalled);
    }

    public static void rewardFromOwnThread() throws InterruptedException {
        runOnOwnThread(AppActivity::callCppMethod);
    }

    // A loader for classes compiled outside the class path, as an app's
    // classes are invisible to the system loader on Android.
    public static ClassLoader loaderFor(String dir) throws Exception {
        URL[] urls = {new File(dir).toURI().toURL()};
        return new URLClassLoader(urls, AppActivity.class.getClassLoader());
    }

    private static void runOnOwnThread(Runnable r) throws InterruptedException {
        Thread t = new Thread(r, "host");
        t.start();
        t.join();
    }
}

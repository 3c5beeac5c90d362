package org.quillmere.game;

// A host that lacks some methods and has one that throws.
public final class PartialActivity {
    public static int showBannerAds, throwing;

    public static void showBannerAds() { showBannerAds++; }

    public static void throwing() {
        throwing++;
        throw new IllegalStateException("thrown by the host");
    }
}

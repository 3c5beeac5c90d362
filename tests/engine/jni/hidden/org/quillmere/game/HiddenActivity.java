package org.quillmere.game;

// Compiled outside the class path: only a class loader made for its folder
// finds it.
public final class HiddenActivity {
    public static void ping() { AppActivity.hiddenPings++; }
}

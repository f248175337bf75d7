package com.vek.zanbeck.test;

/**
 * The tests' view into the native library (libzanbeck_test, libzanbeck's code with this view): what is
 * on the stage, what reached the Bluetooth hub, and the native side's own calls into Java. Texts
 * cross as raw UTF-8 bytes so that the library's conversions are judged byte for byte.
 */
final class Probe {
    private Probe() {}

    /** "none", "title", "play" or "other", then ",window" while a message window is open. */
    static native String scene();

    /** Seeds the game's random generator. */
    static native void seed(long seed);

    /** Registers an observer on the Bluetooth hub that writes down every event. */
    static native void observeHub();

    /**
     * The events since the last take, oldest first: each the event's name, its texts and then
     * "main" or "other" (the thread it reached the hub on), separated by the byte 0x1F.
     */
    static native byte[][] takeHubEvents();

    /**
     * Runs one operation of the native side's Java calls (the Bluetooth interface's, "start",
     * "adLoad", "adPlay", "openWeb") with the argument's bytes as its text; returns the result's
     * bytes (a number in decimal, nothing for none).
     */
    static native byte[] call(String operation, byte[] argument);

    /** A call through the native Java bridge; false when it reports that nothing happened. */
    static native boolean bridge(String className, String method, String signature,
                                 String[] arguments);

    /** Rounds of four Bluetooth calls each, all in one native frame; returns the rounds done. */
    static native int repeatCalls(int rounds);

    /** getBluetoothName() on a new native thread, which then ends; returns its result. */
    static native byte[] callFromNativeThread();
}

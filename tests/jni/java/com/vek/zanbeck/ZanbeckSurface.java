package com.vek.zanbeck;

/** The drawing surface's calls into the native library, as the app's surface makes them. */
public final class ZanbeckSurface {
    // MotionEvent's actions.
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;

    private ZanbeckSurface() {}

    public static native boolean nativeStart(int width, int height, String locale);
    public static native void nativeResize(int width, int height);
    public static native void nativeFrame(double seconds);
    public static native void nativeTouch(int action, int pointerId, float x, float y);
    public static native void nativePause();
    public static native void nativeResume();
}

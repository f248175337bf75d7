package com.vek.zanbeck.test;

import com.vek.zanbeck.ZanbeckSurface;

/**
 * The surface as the tests drive it: frames of 1/60 s and taps at points of the game's
 * 1080 x 1920 design area, turned into surface pixels the way the game fits that area on the
 * surface (scaled uniformly to fit whole, centred).
 */
final class Screen {
    static final double FRAME = 1.0 / 60.0;  // seconds
    static final float DESIGN_WIDTH = 1080;
    static final float DESIGN_HEIGHT = 1920;

    private static int width;
    private static int height;

    private Screen() {}

    static boolean start(int surfaceWidth, int surfaceHeight, String locale) {
        width = surfaceWidth;
        height = surfaceHeight;
        return ZanbeckSurface.nativeStart(surfaceWidth, surfaceHeight, locale);
    }

    static void resize(int surfaceWidth, int surfaceHeight) {
        width = surfaceWidth;
        height = surfaceHeight;
        ZanbeckSurface.nativeResize(surfaceWidth, surfaceHeight);
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) ZanbeckSurface.nativeFrame(FRAME);
    }

    static float pixelX(float designX) {
        float scale = Math.min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT);
        return (width - DESIGN_WIDTH * scale) / 2 + designX * scale;
    }

    static float pixelY(float designY) {
        float scale = Math.min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT);
        return height - ((height - DESIGN_HEIGHT * scale) / 2 + designY * scale);
    }

    /** A finger down and up at a design point, as one touch. */
    static void tap(float designX, float designY) {
        float x = pixelX(designX);
        float y = pixelY(designY);
        ZanbeckSurface.nativeTouch(ZanbeckSurface.ACTION_DOWN, 0, x, y);
        ZanbeckSurface.nativeTouch(ZanbeckSurface.ACTION_UP, 0, x, y);
    }
}

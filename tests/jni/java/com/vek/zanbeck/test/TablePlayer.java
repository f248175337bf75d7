package com.vek.zanbeck.test;

/**
 * A player for the human's side of a game against the computer that plays through taps alone:
 * it does not look at the table, it taps its controls in turn, a quarter of a second apart,
 * while the play scene is up. Whatever is not on the table at that moment ignores the tap. It
 * picks the left card to choose who bets first, and on every turn opens the bet panel, drags
 * nothing but taps the slider's right end (the most it may bet) and confirms, so that the game
 * ends within a few matches; at the end it presses the end window's button.
 */
final class TablePlayer {
    // Design points (the play table's and the bet panel's layout).
    private static final float[][] TAPS = {
        {340, 960},  // the left choose-first card
        {880, 360},  // Bet
        {940, 400},  // the bet slider's right end
        {880, 150},  // the bet panel's OK
        {540, 740},  // the end window's button
    };
    private static final int FRAMES_BETWEEN_TAPS = 15;

    private int frame;
    private int next;
    boolean sawWindow;

    /** One frame: taps when it is time and the table is up. */
    void step() {
        String scene = Probe.scene();
        if (!scene.startsWith("play")) return;
        if (scene.endsWith(",window")) sawWindow = true;
        if (++frame % FRAMES_BETWEEN_TAPS != 0) return;
        float[] point = TAPS[next++ % TAPS.length];
        Screen.tap(point[0], point[1]);
    }
}

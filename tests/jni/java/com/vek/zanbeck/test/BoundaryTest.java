package com.vek.zanbeck.test;

import com.vek.zanbeck.ZanbeckActivity;
import com.vek.zanbeck.ZanbeckActivity.Call;
import com.vek.zanbeck.ZanbeckSurface;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Objects;

/**
 * The native library in a Java virtual machine, through its real JNI boundary: the activity's
 * native methods, the surface's calls and the library's calls into the activity's static
 * methods. One section a run (the argument); every run launches the app first. The sections
 * run the tests' library (libzanbeck_test, with the probe), "shipped" runs libzanbeck itself
 * through its Java boundary alone. The classes are loaded by a class loader of their own
 * (IsolatedMain), as on a phone. Exits 1 when a check fails.
 */
public final class BoundaryTest {
    private static final String ACTIVITY = "com/vek/zanbeck/ZanbeckActivity";
    private static final int SURFACE_WIDTH = 600;  // wider than 9:16: borders left and right
    private static final int SURFACE_HEIGHT = 960;
    // Design points of the title's buttons.
    private static final float[] SINGLE_GAME = {540, 960};
    private static final float[] MORE_GAMES = {980, 1660};
    // A whole game of the scripted player ends well within this (15 minutes of game time).
    private static final int MAX_GAME_FRAMES = 60 * 60 * 15;
    private static final long GAME_SEED = 15;

    private static final String HANGUL = "방 만들기 플레이어";
    private static final String CYRILLIC = "Hачать Владелец";
    private static final String EMOJI = "\uD83D\uDE00 \uD83C\uDCCF";  // two characters past U+FFFF
    private static final String QUOTED = "{\"name\":\"say \\\"hi\\\"\"} '\"'";
    private static final String MIXED = HANGUL + " " + CYRILLIC + " " + EMOJI + " " + QUOTED;

    private static int failures;

    private BoundaryTest() {}

    public static void main(String[] args) {
        String section = args.length > 0 ? args[0] : "";
        try {
            if (section.equals("shipped")) {
                System.loadLibrary("zanbeck");
                shipped();
                System.out.println(failures == 0 ? "passed" : failures + " checks failed");
                System.exit(failures == 0 ? 0 : 1);
            }
            System.loadLibrary("zanbeck_test");
            launch();
            switch (section) {
                case "launch": break;
                case "game": game(); break;
                case "bluetooth": bluetooth(); break;
                case "texts": texts(); break;
                case "failures": failures(); break;
                case "threads": threads(); break;
                case "references": references(); break;
                default: check("known section " + section, false, "");
            }
        } catch (Throwable thrown) {
            thrown.printStackTrace();
            check("no exception reaches Java", false, thrown);
        }
        System.out.println(failures == 0 ? "passed" : failures + " checks failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    // --- checks ---------------------------------------------------------------------------

    private static void check(String what, boolean ok, Object detail) {
        if (ok) {
            System.out.println("ok   " + what);
        } else {
            ++failures;
            System.out.println("FAIL " + what + ": " + detail);
        }
    }

    private static void expect(String what, Object actual, Object expected) {
        check(what, Objects.equals(actual, expected), "got " + actual + ", expected " + expected);
    }

    private static void expectBytes(String what, byte[] actual, byte[] expected) {
        check(what, Arrays.equals(actual, expected),
              "got " + Arrays.toString(actual) + ", expected " + Arrays.toString(expected));
    }

    private static byte[] utf8(String text) {
        return text.getBytes(StandardCharsets.UTF_8);
    }

    private static byte[] bytes(int... values) {
        byte[] out = new byte[values.length];
        for (int i = 0; i < values.length; ++i) out[i] = (byte) values[i];
        return out;
    }

    /** The calls since the last take, as "method[arguments]". */
    private static List<String> calls() {
        List<String> out = new ArrayList<>();
        for (Call call : ZanbeckActivity.takeCalls()) out.add(call.toString());
        return out;
    }

    private static long count(List<String> calls, String call) {
        return calls.stream().filter(call::equals).count();
    }

    /** An event as the probe writes it: name, texts, thread. */
    private static byte[] event(String name, String... fields) {
        StringBuilder text = new StringBuilder(name);
        for (String field : fields) text.append('\u001F').append(field);
        return utf8(text.toString());
    }

    private static void expectEvents(String what, byte[][] actual, byte[]... expected) {
        boolean same = actual.length == expected.length;
        for (int i = 0; same && i < actual.length; ++i) same = Arrays.equals(actual[i], expected[i]);
        List<String> shown = new ArrayList<>();
        for (byte[] event : actual) shown.add(new String(event, StandardCharsets.UTF_8));
        check(what, same, "got " + shown);
    }

    private static String call(String operation, String argument) {
        return new String(Probe.call(operation, utf8(argument)), StandardCharsets.UTF_8);
    }

    // --- sections ---------------------------------------------------------------------------

    /** Launch, then the Java side's game start. */
    private static void launch() {
        check("the surface launches the app", Screen.start(SURFACE_WIDTH, SURFACE_HEIGHT, "en_US"),
              "nativeStart returned false");
        expect("the launch calls start, then adPlay", calls(), List.of("start[]", "adPlay[]"));
        Screen.frames(3);
        expect("no scene before gameStart", Probe.scene(), "none");
        ZanbeckActivity.gameStart();
        Screen.frames(1);
        expect("gameStart shows the title", Probe.scene(), "title");
        check("a second surface does not launch again",
              Screen.start(SURFACE_WIDTH, SURFACE_HEIGHT, "en_US") && calls().isEmpty(), "");
    }

    /** A whole game against the computer through taps, and the title's web link. */
    private static void game() {
        Screen.resize(540, 1080);  // narrower than 9:16 now: borders above and below
        Screen.frames(1);
        // No screen is this big (8 GiB a frame): refused, the surface stays as it was.
        ZanbeckSurface.nativeResize(46341, 46341);
        ZanbeckSurface.nativeResize(8193, 1080);
        Screen.frames(1);
        Screen.tap(MORE_GAMES[0], MORE_GAMES[1]);
        expect("the more-games button opens the build's page", calls(),
               List.of("openWeb[" + System.getProperty("zanbeck.moreGamesUrl") + "]"));

        ZanbeckSurface.nativePause();
        Probe.seed(GAME_SEED);
        Screen.tap(SINGLE_GAME[0], SINGLE_GAME[1]);
        Screen.frames(10);
        expect("while paused no frame runs", Probe.scene(), "title");
        ZanbeckSurface.nativeResume();
        Screen.frames(1);
        expect("Single Game starts a game once resumed", Probe.scene(), "play");

        TablePlayer player = new TablePlayer();
        List<String> seen = new ArrayList<>();
        int frame = 0;
        while (frame < MAX_GAME_FRAMES && count(seen, "adPlay[]") == 0) {
            Screen.frames(1);
            ++frame;
            player.step();
            seen.addAll(calls());
        }
        System.out.printf("the game took %.1f s of game time%n", frame * Screen.FRAME);
        check("the game reached its end window", player.sawWindow, "no window was seen");
        Screen.frames(60);
        seen.addAll(calls());
        expect("leaving the play scene calls adPlay once", count(seen, "adPlay[]"), 1L);
        expect("the end window's button leads to the title", Probe.scene(), "title");
    }

    /** Every Bluetooth operation reaches its Java method; every entry point reaches the hub. */
    private static void bluetooth() {
        for (String operation : List.of("openHost", "openGuest", "openClose", "block", "unblock")) {
            call(operation, "");
            expect(operation, calls(), List.of(operation + "[]"));
        }
        for (String operation : List.of("setBluetoothName", "connectToServer",
                                         "sendToAllBTMessage")) {
            call(operation, "AB:CD:EF:01:23:45");
            expect(operation, calls(), List.of(operation + "[AB:CD:EF:01:23:45]"));
        }
        call("sendToOneBTMessage", "10|1002| ");
        expect("sendToOneBTMessage sends to all, without the address", calls(),
               List.of("sendToAllBTMessage[10|1002| ]"));
        call("banish", "AB:CD:EF:01:23:45");
        expect("banish sends the banish code", calls(), List.of("sendToAllBTMessage[15|1001| ]"));

        ZanbeckActivity.serverAddress = "11:22:33:44:55:66";
        ZanbeckActivity.myAddress = "66:55:44:33:22:11";
        ZanbeckActivity.bluetoothName = "Tablet";
        expect("getServerAddress", call("getServerAddress", ""), "11:22:33:44:55:66");
        expect("getMyAddress", call("getMyAddress", ""), "66:55:44:33:22:11");
        expect("getBluetoothName", call("getBluetoothName", ""), "Tablet");
        expect("each getter calls Java once", calls(),
               List.of("getServerAddress[]", "getMyAddress[]", "getBluetoothName[]"));
        int[][] states = {{0, 2}, {1, 0}, {2, 1}, {3, 2}, {-1, 2}};
        for (int[] state : states) {
            ZanbeckActivity.btState = state[0];
            expect("Java state " + state[0] + " reads " + state[1], call("getBTState", ""),
                   Integer.toString(state[1]));
        }
        expect("getBTState calls Java each time", calls().size(), states.length);
        expect("the Bluetooth font name is empty", call("getSystemFontNameBT", ""), "");
        expect("the font name is empty", call("getSystemFontName", ""), "");
        call("adLoad", "");
        expect("the font names and adLoad make no Java call", calls(), List.of());

        Probe.observeHub();
        ZanbeckActivity.discoverAvailableServer("Host", "A1");
        ZanbeckActivity.discoverUnAvailableServer("A1");
        ZanbeckActivity.connectedToServer("first", "second");
        ZanbeckActivity.failToConnectToServer("A2");
        ZanbeckActivity.connectedFromClient("Guest", "B1");
        ZanbeckActivity.disconnected("Guest", "B1");
        ZanbeckActivity.recievedMessage("Guest", "B1", "10|1002| ");
        ZanbeckActivity.gameStart();
        expectEvents("every entry point reaches the hub at once on the main thread",
                     Probe.takeHubEvents(),
                     event("onDiscoverAvailableServer", "Host", "A1", "main"),
                     event("onDiscoverUnAvailableServer", "A1", "main"),
                     event("onConnectedToServer", "first", "second", "main"),
                     event("onFailToConnectToServer", "A2", "main"),
                     event("onConnectedFromClient", "Guest", "B1", "main"),
                     event("onDisconnected", "Guest", "B1", "main"),
                     event("onRecievedMessage", "Guest", "B1", "10|1002| ", "main"));
        Screen.frames(1);
        expect("gameStart again shows a fresh title", Probe.scene(), "title");
    }

    /** Texts cross both ways byte for byte; malformed ones are mended. */
    private static void texts() {
        Probe.observeHub();
        ZanbeckActivity.recievedMessage(HANGUL, CYRILLIC, EMOJI + QUOTED);
        ZanbeckActivity.connectedFromClient(MIXED, "");
        expectEvents("Java texts reach the hub as their UTF-8", Probe.takeHubEvents(),
                     event("onRecievedMessage", HANGUL, CYRILLIC, EMOJI + QUOTED, "main"),
                     event("onConnectedFromClient", MIXED, "", "main"));

        for (String text : List.of(HANGUL, CYRILLIC, EMOJI, QUOTED, MIXED)) {
            Probe.call("sendToAllBTMessage", utf8(text));
            expect("the game's text reaches Java: " + text, calls(),
                   List.of("sendToAllBTMessage[" + text + "]"));
            ZanbeckActivity.bluetoothName = text;
            expectBytes("a Java result reaches the game: " + text,
                        Probe.call("getBluetoothName", new byte[0]), utf8(text));
            calls();
        }

        Object[][] mended = {
            {bytes('a', 'b', 0xFF, 'c'), "ab?c"},
            {bytes('x', 0xF0, 0x9F, 0x98), "x???"},  // an emoji cut short
            {bytes(0xC0, 0xAF), "??"},               // an overlong slash
            {bytes(0xED, 0xA0, 0x80), "???"},        // a surrogate in UTF-8
        };
        for (Object[] text : mended) {
            Probe.call("setBluetoothName", (byte[]) text[0]);
            expect("malformed UTF-8 is mended to " + text[1], calls(),
                   List.of("setBluetoothName[" + text[1] + "]"));
        }

        ZanbeckActivity.bluetoothName = "x\uD800y";
        expectBytes("an unpaired surrogate reads as U+FFFD",
                    Probe.call("getBluetoothName", new byte[0]), bytes('x', 0xEF, 0xBF, 0xBD, 'y'));
        ZanbeckActivity.bluetoothName = "a\u0000b";
        expectBytes("a NUL reads as one byte", Probe.call("getBluetoothName", new byte[0]),
                    bytes('a', 0, 'b'));
        calls();
    }

    /** Java exceptions and missing methods leave the game running with the empty result. */
    private static void failures() {
        ZanbeckActivity.myAddress = "66:55:44:33:22:11";
        ZanbeckActivity.btState = 1;
        for (String method : List.of("getMyAddress", "getBTState", "openHost", "setBluetoothName")) {
            ZanbeckActivity.throwing.add(method);
        }
        expect("a throwing String method reads empty", call("getMyAddress", ""), "");
        expect("a throwing getBTState reads 2", call("getBTState", ""), "2");
        call("openHost", "");
        call("setBluetoothName", "Tablet");
        expect("the throwing methods were called", calls(),
               List.of("getMyAddress[]", "getBTState[]", "openHost[]", "setBluetoothName[Tablet]"));
        ZanbeckActivity.throwing.clear();
        expect("the next call works", call("getBTState", ""), "0");
        ZanbeckActivity.serverAddress = null;
        expect("a null String reads empty", call("getServerAddress", ""), "");
        calls();

        String[][] missing = {
            {ACTIVITY, "noSuchMethod", "()V"},
            {ACTIVITY, "getBTState", "()Ljava/lang/String;"},  // another signature
            {"com/vek/zanbeck/NoSuchActivity", "start", "()V"},
            {ACTIVITY, "openWeb", "(Ljava/lang/String;)V"},  // the argument is missing
            {ACTIVITY, "getBTState", "()J"},  // a result the bridge does not read
            {ACTIVITY, "getBTState", "(I)I"},
        };
        for (String[] method : missing) {
            expect("nothing happens for " + String.join(" ", method),
                   Probe.bridge(method[0], method[1], method[2], new String[0]), false);
        }
        expect("nothing reached Java", calls(), List.of());
        expect("a method that is there is found", Probe.bridge(ACTIVITY, "openWeb",
               "(Ljava/lang/String;)V", new String[] {"https://example.com/"}), true);
        calls();

        ZanbeckActivity.throwing.add("openWeb");
        Screen.tap(MORE_GAMES[0], MORE_GAMES[1]);
        ZanbeckActivity.throwing.clear();
        Screen.frames(1);
        expect("a throwing openWeb leaves the title up", Probe.scene(), "title");
        Screen.tap(SINGLE_GAME[0], SINGLE_GAME[1]);
        Screen.frames(1);
        expect("and the game still starts", Probe.scene(), "play");
        calls();
    }

    /** Calls from other threads wait for the main thread's next frame. */
    private static void threads() throws InterruptedException {
        Probe.observeHub();
        Thread radio = new Thread(() -> {
            ZanbeckActivity.discoverAvailableServer("Host", "A1");
            ZanbeckActivity.recievedMessage("Host", "A1", "first");
            ZanbeckActivity.recievedMessage("Host", "A1", "second");
            ZanbeckActivity.disconnected("Host", "A1");
        }, "radio");
        radio.start();
        radio.join();
        expectEvents("nothing reaches the hub off the main thread", Probe.takeHubEvents());
        Thread other = new Thread(() -> ZanbeckSurface.nativeFrame(Screen.FRAME), "other");
        other.start();
        other.join();
        expectEvents("a frame off the main thread does nothing", Probe.takeHubEvents());
        Screen.frames(1);
        expectEvents("the next frame hands them over in order, on the main thread",
                     Probe.takeHubEvents(),
                     event("onDiscoverAvailableServer", "Host", "A1", "main"),
                     event("onRecievedMessage", "Host", "A1", "first", "main"),
                     event("onRecievedMessage", "Host", "A1", "second", "main"),
                     event("onDisconnected", "Host", "A1", "main"));

        Thread finger = new Thread(() -> Screen.tap(SINGLE_GAME[0], SINGLE_GAME[1]), "ui");
        finger.start();
        finger.join();
        expect("a touch off the main thread waits", Probe.scene(), "title");
        Screen.frames(1);
        expect("and is handled at the next frame", Probe.scene(), "play");

        boolean systemSees;
        try {
            ClassLoader.getSystemClassLoader().loadClass("com.vek.zanbeck.ZanbeckActivity");
            systemSees = true;
        } catch (ClassNotFoundException expected) {
            systemSees = false;
        }
        check("the system class loader does not see the activity", !systemSees, "it does");
        ZanbeckActivity.bluetoothName = "Tablet";
        calls();
        expect("a native thread reaches Java",
               new String(Probe.callFromNativeThread(), StandardCharsets.UTF_8), "Tablet");
        List<Call> made = ZanbeckActivity.takeCalls();
        check("on a thread of its own", made.size() == 1 && made.get(0).thread.equals(
              "zanbeck-native"), made.isEmpty() ? "no call" : made.get(0).thread);
        boolean stillAttached = Thread.getAllStackTraces().keySet().stream()
                .anyMatch(thread -> thread.getName().equals("zanbeck-native"));
        check("which is detached when it ends", !stillAttached, "still attached");
    }

    /**
     * libzanbeck itself, seen from Java only: the launch, the title's web link, a throwing Java
     * method (described on the error stream) and sizes no screen has.
     */
    private static void shipped() {
        check("the surface launches the app", Screen.start(SURFACE_WIDTH, SURFACE_HEIGHT, "en_US"),
              "nativeStart returned false");
        expect("the launch calls start, then adPlay", calls(), List.of("start[]", "adPlay[]"));
        check("a surface no screen has is refused", !ZanbeckSurface.nativeStart(46341, 46341, ""),
              "nativeStart returned true");
        ZanbeckActivity.gameStart();
        Screen.frames(1);
        String openWeb = "openWeb[" + System.getProperty("zanbeck.moreGamesUrl") + "]";
        Screen.tap(MORE_GAMES[0], MORE_GAMES[1]);
        expect("the more-games button opens the build's page", calls(), List.of(openWeb));

        ZanbeckSurface.nativeResize(46341, 46341);
        Screen.frames(1);
        Screen.tap(MORE_GAMES[0], MORE_GAMES[1]);  // where it was on the surface kept
        expect("after a size no screen has the surface is as it was", calls(), List.of(openWeb));

        ZanbeckActivity.throwing.add("openWeb");
        Screen.tap(MORE_GAMES[0], MORE_GAMES[1]);
        ZanbeckActivity.throwing.clear();
        Screen.frames(1);
        Screen.tap(MORE_GAMES[0], MORE_GAMES[1]);
        expect("a throwing openWeb leaves the game running", calls(), List.of(openWeb, openWeb));
    }

    /** Ten thousand bridge calls in one native frame leave no local reference behind. */
    private static void references() {
        final int rounds = 10_000;
        expect("every call answers", Probe.repeatCalls(rounds), rounds);
        expect("every call reached Java", ZanbeckActivity.takeCalls().size(), rounds * 4);
    }
}

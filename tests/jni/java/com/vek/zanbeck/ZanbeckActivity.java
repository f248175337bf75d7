package com.vek.zanbeck;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The tests' own activity class: the static methods the native library calls, each writing
 * its call down and answering from the fields below, and the native methods the library
 * implements. A method named in {@link #throwing} throws instead of answering, with a message
 * of two lines.
 */
public final class ZanbeckActivity {
    /** One call from the native side. */
    public static final class Call {
        public final String method;
        public final List<String> arguments;
        public final String thread;

        Call(String method, String... arguments) {
            this.method = method;
            this.arguments = Arrays.asList(arguments);
            this.thread = Thread.currentThread().getName();
        }

        @Override
        public String toString() {
            return method + arguments;
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    public static final Set<String> throwing = ConcurrentHashMap.newKeySet();
    public static volatile int btState = 0;
    public static volatile String myAddress = "";
    public static volatile String serverAddress = "";
    public static volatile String bluetoothName = "";

    private ZanbeckActivity() {}

    /** The calls written down since the last take, oldest first. */
    public static synchronized List<Call> takeCalls() {
        List<Call> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    private static synchronized void record(String method, String... arguments) {
        calls.add(new Call(method, arguments));
        if (throwing.contains(method)) throw new IllegalStateException(method + " fails\nagain");
    }

    // Start-up, advertising and web pages.
    public static void start() { record("start"); }
    public static void adPlay() { record("adPlay"); }
    public static void openWeb(String url) { record("openWeb", url); }

    // Bluetooth.
    public static void openHost() { record("openHost"); }
    public static void openGuest() { record("openGuest"); }
    public static void openClose() { record("openClose"); }
    public static void block() { record("block"); }
    public static void unblock() { record("unblock"); }
    public static String getServerAddress() { record("getServerAddress"); return serverAddress; }
    public static String getMyAddress() { record("getMyAddress"); return myAddress; }
    public static String getBluetoothName() { record("getBluetoothName"); return bluetoothName; }
    public static void setBluetoothName(String name) {
        record("setBluetoothName", name);
        bluetoothName = name;
    }
    public static void connectToServer(String address) { record("connectToServer", address); }
    public static void sendToAllBTMessage(String message) { record("sendToAllBTMessage", message); }
    public static int getBTState() { record("getBTState"); return btState; }

    // Implemented by the native library.
    public static native void gameStart();
    public static native void discoverAvailableServer(String name, String address);
    public static native void discoverUnAvailableServer(String address);
    public static native void connectedToServer(String first, String second);
    public static native void failToConnectToServer(String address);
    public static native void connectedFromClient(String name, String address);
    public static native void disconnected(String name, String address);
    public static native void recievedMessage(String name, String address, String message);
}

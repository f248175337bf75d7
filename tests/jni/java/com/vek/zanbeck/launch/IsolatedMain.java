package com.vek.zanbeck.launch;

import java.io.File;
import java.lang.reflect.InvocationTargetException;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.Arrays;

/**
 * Runs a main class from a jar through a class loader of its own, as a phone loads an app's
 * classes: the system class loader, which is all a thread the native library attaches itself
 * can see, does not know them. Arguments: the jar, the class, then the class's arguments.
 */
public final class IsolatedMain {
    private IsolatedMain() {}

    public static void main(String[] args) throws Exception {
        if (args.length < 2) {
            System.err.println("usage: IsolatedMain JAR CLASS [ARGUMENTS...]");
            System.exit(2);
        }
        URL jar = new File(args[0]).toURI().toURL();
        ClassLoader app = new URLClassLoader(new URL[] {jar}, ClassLoader.getPlatformClassLoader());
        Thread.currentThread().setContextClassLoader(app);
        Class<?> main = Class.forName(args[1], true, app);
        try {
            main.getMethod("main", String[].class)
                .invoke(null, (Object) Arrays.copyOfRange(args, 2, args.length));
        } catch (InvocationTargetException thrown) {
            Throwable cause = thrown.getCause();
            if (cause instanceof Error) throw (Error) cause;
            throw (Exception) cause;
        }
    }
}

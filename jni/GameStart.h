// The app's entry glue: the hook that makes the application object when the
// native library is loaded, and the activity's native gameStart method.
#pragma once

#include <memory>

class ZBAppDelegate;

namespace zanbeck {

// Makes the application object; the caller runs it and keeps it for the
// process's life.
std::unique_ptr<ZBAppDelegate> appInit();

// Native method "gameStart" ()V of the activity: the Java side is ready for
// the first scene. Shows the title scene (a fresh one on every call). Main
// thread only.
void gameStart();

}  // namespace zanbeck

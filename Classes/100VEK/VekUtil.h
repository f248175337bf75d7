// Shared helpers: number formatting, angles, text splitting and comparison,
// wall-clock time, delayed calls on a node, a sprite's picture and touch
// handling on a node. Stateless; every operation is static. The splitting,
// the clock and the delayed calls are the engine core's, which the floors
// below the screens use directly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
class TouchListener;
}  // namespace engine

class VekUtil {
  public:
    VekUtil() = delete;

    static std::string itos(int value);         // "%d"
    static std::string lltos(long long value);  // "%lld"
    static std::string ftos(float value);       // "%f"
    static float radianToDegree(float radians);
    static float degreeToRadian(float degrees);
    // Into [-180, 180]; 180 and -180 stay as they are.
    static float normalizeAngle(float degrees);

    // Splits text at a one-character delimiter: empty pieces between two
    // delimiters are kept, an empty piece after a final delimiter is not.
    static std::vector<std::string> divideToken(const std::string& text,
                                                const std::string& delimiter);
    // Same length and same bytes.
    static bool equals(const std::string& a, const std::string& b);
    // The most characters of a name shown (the last of them an ellipsis
    // when it is cut): as many as a name row holds at its size.
    static constexpr size_t kMostNameCharacters = 16;
    // A player's name as it may be shown: printable (engine::utf8), cut to
    // kMostNameCharacters, and placeholder when nothing is left of it.
    static std::string getShownName(const std::string& name, const std::string& placeholder);
    // Scales the node down, never up, so that its width fits width.
    static void fitWidth(engine::Node* node, float width);

    // Milliseconds since 1970-01-01 00:00 UTC.
    static int64_t getMilliSeconds();
    // Whole seconds since 1970-01-01 UTC: the time stamp of every wire text.
    static int32_t getCurrentDeviceTime();
    // Blocks the calling thread; the game itself never calls it.
    static void sleep(long milliseconds);

    // Runs fn once after delay seconds, as a delay and a call on the node;
    // dropped if the node's actions are stopped first.
    static void runAfter(float delay, engine::Node* node, std::function<void()> fn);

    // Shows the picture file on the sprite (found in the frame cache, or
    // loaded and added to it under the file name). An empty name hides the
    // sprite; a picture that cannot be loaded leaves the sprite as it was.
    static void changeSpriteImagefile(engine::Sprite* sprite, const std::string& file);
    // The same for the node's child with the given tag, which must exist.
    static void changeSpriteImagefile(engine::Node* node, int tag, const std::string& file);

    // Makes a touch that begins on the visible node's on-screen rectangle call
    // fn; the listener swallows the touches it claims. Returns the listener
    // so the caller can remove it.
    static engine::TouchListener* addTouchEventListener(engine::Node* node,
                                                        std::function<void()> fn);
};

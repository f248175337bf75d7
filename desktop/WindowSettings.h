// The window as the player left it: its place, its size and whether it was
// fullscreen, kept in "window.json" of the state folder.
#pragma once

#include <optional>
#include <string>

#include "engine/WindowTarget.h"
#include "game/ZBJson.h"

struct WindowSettings {
    static constexpr const char* kFileName = "window.json";
    // Sizes outside these are not a window someone left.
    static constexpr int kMinSide = 100;    // screen points
    static constexpr int kMaxSide = 16384;  // as --window allows
    static constexpr int kMaxOffset = 1000000;

    // The size and place while not fullscreen.
    engine::WindowTarget::Placement placement;
    bool fullscreen = false;

    bool operator==(const WindowSettings& o) const;

    // The settings kept; none when there are none (a damaged file is set
    // aside with one stderr line).
    static std::optional<WindowSettings> load();
    // False, with one stderr line, when they cannot be kept.
    bool save() const;

    std::string toJson() const;
    // False (out unchanged) when the value is not such settings.
    static bool fromJson(const rapidjson::Value& value, WindowSettings* out);
};

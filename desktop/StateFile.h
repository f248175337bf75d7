// One small JSON file the desktop program keeps between runs, in its XDG
// state folder: $XDG_STATE_HOME/zanbeck/, or ~/.local/state/zanbeck/ when
// XDG_STATE_HOME is unset or not an absolute path. Writes go through a
// temporary file renamed over the old one, so a crash never leaves half a
// file; a damaged file is set aside (renamed to <name>.damaged) with one
// stderr line, and its reader starts afresh.
#pragma once

#include <functional>
#include <string>

#include "game/ZBJson.h"

class StateFile {
  public:
    // Bigger files are damaged: none of ours comes near.
    static constexpr long kMaxBytes = 64 * 1024;
    static constexpr const char* kFolderName = "zanbeck";
    static constexpr const char* kDamagedSuffix = ".damaged";

    // name: a plain file name within the folder ("statistics.json").
    explicit StateFile(std::string name);

    // The folder, without a trailing slash; empty when neither
    // XDG_STATE_HOME nor HOME names one.
    static std::string folder();
    // Makes the folder (and its parents) when missing; false when it cannot.
    static bool makeFolder();
    // The file's path; empty when there is no folder.
    std::string path() const;

    // Whether a value read from the file is one the reader can use.
    using Check = std::function<bool(const rapidjson::Value& value)>;
    // Reads the file into document. True when it holds a JSON object that
    // passes check (when given). False for a missing file (silently) and for
    // a damaged one, which is then set aside.
    bool load(rapidjson::Document& document, const Check& check = {}) const;
    // Replaces the file with text, making the folder when needed. False,
    // with one stderr line, when it cannot be written; the old file is then
    // left whole.
    bool save(const std::string& text) const;
    // Renames the file to <name>.damaged (replacing an older one) and says
    // so, with why, in one stderr line.
    void setAside(const std::string& why) const;

  private:
    std::string name_;
};

// A scratch XDG state folder for one test: XDG_STATE_HOME points into a new
// temporary folder while the object lives, and the folder is removed after.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace zbtest {

class StateFolder {
  public:
    StateFolder() {
        std::string pattern = ::testing::TempDir() + "zbstate-XXXXXX";
        root_ = mkdtemp(pattern.data()) ? pattern : std::string();
        if (const char* old = getenv("XDG_STATE_HOME")) saved_ = old;
        setenv("XDG_STATE_HOME", root_.c_str(), 1);
    }
    ~StateFolder() {
        if (saved_) {
            setenv("XDG_STATE_HOME", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_STATE_HOME");
        }
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

    // XDG_STATE_HOME itself, and the program's folder in it.
    const std::string& root() const { return root_; }
    std::string programFolder() const { return root_ + "/zanbeck"; }

  private:
    std::string root_;
    std::optional<std::string> saved_;
};

}  // namespace zbtest

#include "GameRecorder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "StateFile.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "scenes/ZBStatistics.h"
#include "scenes/ZBText.h"

namespace {
constexpr mode_t kFolderMode = 0700;  // the player's own business
constexpr mode_t kFileMode = 0600;

std::string languageName() {
    switch (engine::Device::getLanguageCode()) {
        case engine::Device::LANGUAGE_KOREAN:
            return "ko";
        case engine::Device::LANGUAGE_RUSSIAN:
            return "ru";
        default:
            return "en";
    }
}

std::string utcNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[64];
    return std::strftime(text, sizeof text, format, &parts) ? text : "";
}

bool makeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), kFolderMode) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

bool writeAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// One game's file: every text goes out in one write as it happens, so a
// kill or a crash keeps everything up to the last text.
class RecordFile : public ZBGameControllerListener {
  public:
    RecordFile(int fd, std::string path, const unsigned long* frameDone, std::string folder)
        : fd_(fd),
          path_(std::move(path)),
          frameDone_(frameDone),
          folder_(std::move(folder)),
          zero_(engine::Director::getInstance()->getTotalTime()) {}
    ~RecordFile() override {
        if (fd_ >= 0) ::close(fd_);
        if (!folder_.empty())
            GameRecorder::prune(folder_, GameRecorder::kMaxGames, GameRecorder::kMaxFolderBytes,
                                path_);
    }

    bool start(GameRecord::Header header) {
        header.clock = zero_;
        return append(GameRecord::headerLine(header));
    }
    void onControllerReceived(const std::string& text) override { add(false, text); }
    void onControllerSent(const std::string& text) override { add(true, text); }

  private:
    void add(bool sent, const std::string& text) {
        if (fd_ < 0) return;
        engine::Director* director = engine::Director::getInstance();
        GameRecord::Entry entry;
        entry.time = std::max(0.0, director->getTotalTime() - zero_);
        entry.sent = sent;
        entry.afterFrame = director->getTotalFrames() == *frameDone_;
        entry.text = text.size() <= GameRecord::kMaxTextBytes ? text : std::string();
        append(GameRecord::entryLine(entry));
    }
    bool append(const std::string& line) {
        if (fd_ >= 0 && writeAll(fd_, line)) return true;
        std::fprintf(stderr, "zanbeck: cannot record the game in %s: %s; recording stops\n",
                     path_.c_str(), std::strerror(errno));
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return false;
    }

    int fd_;
    std::string path_;
    const unsigned long* frameDone_;
    std::string folder_;  // pruned when the game is over; empty for a file of its own
    double zero_;
};
}  // namespace

GameRecorder::GameRecorder(Settings settings) : settings_(std::move(settings)) {}

std::string GameRecorder::folder() {
    const std::string state = StateFile::folder();
    return state.empty() ? state : state + "/" + kFolderName;
}

void GameRecorder::frameDone() {
    frameDone_ = engine::Director::getInstance()->getTotalFrames();
}

std::unique_ptr<ZBGameControllerListener> GameRecorder::beginGame(const Game& game) {
    std::string path;
    std::string folderToPrune;
    ++games_;
    if (settings_.inFolder) {
        const std::string dir = folder();
        if (dir.empty() || !makeFolders(dir)) {
            std::fprintf(stderr, "zanbeck: cannot record the game: no state folder for %s\n",
                         kFolderName);
            return nullptr;
        }
        // Names sort by when the game began.
        prune(dir, kMaxGames - 1, kMaxFolderBytes);
        path = dir + "/" + utcNow("%Y%m%d-%H%M%S") + "-" + std::to_string(::getpid()) + "-" +
               std::to_string(games_) + kSuffix;
        folderToPrune = dir;
    } else if (!settings_.file.empty()) {
        path = games_ == 1 ? settings_.file : settings_.file + "." + std::to_string(games_);
    } else {
        return nullptr;
    }
    const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY |
                      (settings_.inFolder ? O_EXCL : O_TRUNC);
    const int fd = ::open(path.c_str(), flags, kFileMode);
    if (fd < 0) {
        std::fprintf(stderr, "zanbeck: cannot record the game in %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return nullptr;
    }
    auto file = std::make_unique<RecordFile>(fd, path, &frameDone_, folderToPrune);
    GameRecord::Header header;
    header.version = settings_.version;
    header.language = languageName();
    header.opponent = ZBStatistics::isOpponentKey(game.opponent) ? game.opponent : "";
    header.name = game.myName;
    header.opponentName = game.opponentName;
    header.started = utcNow("%Y-%m-%dT%H:%M:%SZ");
    header.seed = settings_.seed;
    if (!file->start(header)) return nullptr;
    return file;
}

std::vector<std::string> GameRecorder::records(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (!dir) return names;
    const size_t suffix = std::strlen(kSuffix);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() > suffix && name.compare(name.size() - suffix, suffix, kSuffix) == 0 &&
            name[0] != '.')
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.rbegin(), names.rend());
    for (std::string& name : names) name = folder + "/" + name;
    return names;
}

void GameRecorder::prune(const std::string& folder, size_t maxGames, uint64_t maxBytes,
                         const std::string& keep) {
    const std::vector<std::string> all = records(folder);
    uint64_t bytes = 0;
    size_t kept = 0;
    for (const std::string& path : all) {
        struct stat info;
        const uint64_t size = ::lstat(path.c_str(), &info) == 0 ? uint64_t(info.st_size) : 0;
        if (path == keep || (kept < maxGames && bytes + size <= maxBytes)) {
            ++kept;
            bytes += size;
            continue;
        }
        ::unlink(path.c_str());
    }
}

std::vector<ZBGameRecordStore::Entry> GameRecorder::listGames(size_t max) {
    std::vector<Entry> list;
    for (const std::string& path : records(folder())) {
        if (list.size() >= max) break;
        GameRecord record;
        std::string error;
        Entry entry;
        if (GameRecord::load(path, &record, &error)) {
            const GameRecord::Summary summary = record.summarize();
            const std::string& started = record.header.started;
            // "2026-12-31T06:30:00Z" as "12-31 06:30" (UTC).
            entry.date =
                started.size() >= 16 ? started.substr(5, 5) + " " + started.substr(11, 5) : started;
            const std::string& key = record.header.opponent;
            const size_t prefix = std::strlen(ZBStatistics::kComputerPrefix);
            entry.opponent = key.compare(0, prefix, ZBStatistics::kComputerPrefix) == 0
                                 ? ZBText::getComputerLevel(key.substr(prefix))
                             : !record.header.opponentName.empty() ? record.header.opponentName
                                                                   : summary.opponentName;
            entry.result =
                summary.result == GameRecord::Summary::Result::None
                    ? ""
                    : ZBText::getRecordResult(summary.result == GameRecord::Summary::Result::Won);
            entry.ending = ZBText::getRecordEnding(
                summary.ending == GameRecord::Summary::Ending::Finished       ? 0
                : summary.ending == GameRecord::Summary::Ending::Disconnected ? 1
                                                                              : 2);
        } else {
            entry.ending = ZBText::getRecordEnding(3);
        }
        list.push_back(entry);
    }
    return list;
}

bool GameRecorder::replayGame(size_t index) {
    const std::vector<std::string> all = records(folder());
    if (index >= all.size() || !settings_.replay) return false;
    return settings_.replay(all[index]);
}

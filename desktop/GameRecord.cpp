#include "GameRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/ZBGameTypes.h"
#include "game/ZBJson.h"
#include "player/ZBServerMessage.h"
#include "player/ZBTableMirror.h"
#include "scenes/ZBStatistics.h"

namespace {
constexpr size_t kMaxVersionBytes = 32;
constexpr size_t kMaxStartedBytes = 32;

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeTime(Writer& writer, double seconds) {
    // Microseconds: far finer than a frame, and the same text on every
    // machine.
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    std::string number = text;
    while (number.size() > 1 && number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
    writer.RawValue(number.c_str(), number.size(), rapidjson::kNumberType);
}

bool allOf(const std::string& text, const char* allowed) {
    for (char c : text)
        if (!std::strchr(allowed, c) || c == '\0') return false;
    return true;
}

bool hasControl(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// Reads the header line's object into header; false with why.
bool readHeader(const rapidjson::Value& value, GameRecord::Header* header, std::string* why) {
    if (!value.IsObject()) {
        *why = "not a zanbeck game record";
        return false;
    }
    const rapidjson::Value* kind = zbjson::findMember(value, "record");
    if (!kind || !kind->IsString() || std::string(kind->GetString()) != GameRecord::kKind) {
        *why = "not a zanbeck game record";
        return false;
    }
    const rapidjson::Value* format = zbjson::findMember(value, "format");
    if (!format || !format->IsInt() || format->GetInt() < 1) {
        *why = "the record's format is missing or not a number";
        return false;
    }
    if (format->GetInt() > GameRecord::kFormat) {
        *why = "made by a newer version of zanbeck (record format " +
               std::to_string(format->GetInt()) + "; this one reads format " +
               std::to_string(GameRecord::kFormat) + ")";
        return false;
    }
    for (const auto& member : value.GetObject()) {
        const std::string key = member.name.GetString();
        const rapidjson::Value& v = member.value;
        bool ok = true;
        if (key == "record" || key == "format") {
            continue;
        } else if (key == "version") {
            ok = v.IsString() && v.GetStringLength() > 0 &&
                 v.GetStringLength() <= kMaxVersionBytes &&
                 allOf(v.GetString(),
                       "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.+~-");
            if (ok) header->version = v.GetString();
        } else if (key == "language") {
            const std::string language = v.IsString() ? v.GetString() : "";
            ok = language == "ko" || language == "en" || language == "ru";
            if (ok) header->language = language;
        } else if (key == "opponent") {
            const std::string opponent = v.IsString() ? v.GetString() : "?";
            ok = opponent.empty() || ZBStatistics::isOpponentKey(opponent);
            if (ok) header->opponent = opponent;
        } else if (key == "name" || key == "opponent_name") {
            ok = v.IsString() && v.GetStringLength() <= GameRecord::kMaxNameBytes &&
                 !hasControl(std::string(v.GetString(), v.GetStringLength()));
            if (ok) (key == "name" ? header->name : header->opponentName) = v.GetString();
        } else if (key == "started") {
            ok = v.IsString() && v.GetStringLength() <= kMaxStartedBytes &&
                 allOf(v.GetString(), "0123456789-:TZ");
            if (ok) header->started = v.GetString();
        } else if (key == "seed") {
            ok = v.IsInt64();
            if (ok) header->seed = v.GetInt64();
        } else if (key == "clock") {
            ok = v.IsNumber() && v.GetDouble() >= 0 && v.GetDouble() <= GameRecord::kMaxSeconds;
            if (ok) header->clock = v.GetDouble();
        } else {
            *why = "the header has an unknown field \"" + key + "\"";
            return false;
        }
        if (!ok) {
            *why = "the header's \"" + key + "\" is not valid";
            return false;
        }
    }
    if (header->version.empty() || header->language.empty()) {
        *why = "the header lacks the version or the language";
        return false;
    }
    return true;
}

// Reads one text line's object; after: the time of the line before.
bool readEntry(const rapidjson::Value& value, double after, GameRecord::Entry* entry,
               std::string* why) {
    if (!value.IsObject()) {
        *why = "not a JSON object";
        return false;
    }
    bool timed = false, texted = false;
    for (const auto& member : value.GetObject()) {
        const std::string key = member.name.GetString();
        const rapidjson::Value& v = member.value;
        if (key == "t") {
            if (!v.IsNumber() || !(v.GetDouble() >= after) ||
                !(v.GetDouble() <= GameRecord::kMaxSeconds)) {
                *why = "its time is not a number of seconds after the one before";
                return false;
            }
            entry->time = v.GetDouble();
            timed = true;
        } else if (key == "in" || key == "out") {
            if (texted || !v.IsString() || v.GetStringLength() > GameRecord::kMaxTextBytes) {
                *why = "it needs exactly one text, \"in\" or \"out\", of at most " +
                       std::to_string(GameRecord::kMaxTextBytes) + " bytes";
                return false;
            }
            entry->sent = key == "out";
            entry->text.assign(v.GetString(), v.GetStringLength());
            texted = true;
        } else if (key == "after_frame") {
            if (!v.IsBool()) {
                *why = "\"after_frame\" is not true or false";
                return false;
            }
            entry->afterFrame = v.GetBool();
        } else {
            *why = "an unknown field \"" + key + "\"";
            return false;
        }
    }
    if (!timed || !texted) {
        *why = "it lacks its time or its text";
        return false;
    }
    return true;
}
}  // namespace

std::string GameRecord::headerLine(const Header& header) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("record");
    writer.String(kKind);
    writer.Key("format");
    writer.Int(kFormat);
    writer.Key("version");
    writer.String(header.version);
    writer.Key("language");
    writer.String(header.language);
    writer.Key("opponent");
    writer.String(header.opponent);
    writer.Key("name");
    writer.String(header.name);
    writer.Key("opponent_name");
    writer.String(header.opponentName);
    writer.Key("started");
    writer.String(header.started);
    if (header.seed) {
        writer.Key("seed");
        writer.Int64(*header.seed);
    }
    writer.Key("clock");
    writeTime(writer, header.clock);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

std::string GameRecord::entryLine(const Entry& entry) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("t");
    writeTime(writer, entry.time);
    writer.Key(entry.sent ? "out" : "in");
    writer.String(entry.text);
    if (entry.afterFrame) {
        writer.Key("after_frame");
        writer.Bool(true);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

bool GameRecord::parse(const std::string& text, GameRecord* out, std::string* error) {
    GameRecord record;
    if (text.size() > kMaxBytes) {
        *error = "longer than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    size_t start = 0;
    size_t lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool last = end == std::string::npos || end + 1 == text.size();
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::string why;
        rapidjson::Document document;
        bool ok = line.size() <= kMaxLineBytes;
        if (!ok) why = "longer than " + std::to_string(kMaxLineBytes) + " bytes";
        if (ok && !(ok = zbjson::parse(line, document))) why = "not valid JSON";
        if (lineNumber == 1) {
            // A record cut off in its header has nothing to replay.
            if (!ok || !readHeader(document, &record.header, &why)) {
                *error = why.empty() ? "not a zanbeck game record" : why;
                return false;
            }
            continue;
        }
        Entry entry;
        const double after = record.entries.empty() ? 0 : record.entries.back().time;
        if (ok) ok = readEntry(document, after, &entry, &why);
        if (ok && record.entries.size() >= kMaxEntries) {
            ok = false;
            why = "more than " + std::to_string(kMaxEntries) + " texts";
        }
        if (!ok) {
            // The line a crash or a kill cut short.
            if (last) {
                record.cut = true;
                break;
            }
            *error = "line " + std::to_string(lineNumber) + " is damaged: " + why;
            return false;
        }
        record.entries.push_back(std::move(entry));
    }
    if (lineNumber == 0) {
        *error = "empty";
        return false;
    }
    *out = std::move(record);
    return true;
}

bool GameRecord::load(const std::string& path, GameRecord* out, std::string* error) {
    // Non-blocking, so that a pipe or a device named here cannot hold the
    // program: only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    struct stat info;
    std::string text;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok) *error = "not a regular file";
    if (ok && info.st_size > off_t(kMaxBytes)) {
        ok = false;
        *error = "longer than " + std::to_string(kMaxBytes) + " bytes";
    }
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            *error = std::strerror(errno);
        }
        if (n <= 0) break;
        text.append(buffer, size_t(n));
        if (text.size() > kMaxBytes) {
            ok = false;
            *error = "longer than " + std::to_string(kMaxBytes) + " bytes";
        }
    }
    ::close(fd);
    return ok && parse(text, out, error);
}

GameRecord::Summary GameRecord::summarize() const {
    Summary summary;
    // The texts as the recording side's controller read them. A record is
    // only summed up here, never played on: its numbers are taken as they
    // are, as they were when it was written.
    ZBTableMirror table(-1, ZBTableMirror::Source::kTrusted);
    for (const Entry& entry : entries) {
        if (entry.sent) continue;
        std::string text = entry.text;
        ZBServerMessage message;
        ZBTableMirror::Update update;
        if (!message.read(text) || !table.decode(message, update)) continue;
        table.apply(update);
        switch (update.code) {
            case kServerCodeUserIndex:
                summary.myIndex = table.getMyIndex();
                break;
            case kServerCodeChooseFirst:
                summary.opponentName = table.getOpponentName();
                break;
            case kServerCodeDrawCard:
                summary.deals.push_back(entry.time);
                break;
            case kServerCodeMatchResult: {
                const ZBGameInfo& info = table.getGameInfo();
                summary.matches.push_back({{info.player1Card, info.player2Card}, update.winner});
                break;
            }
            case kServerCodeFinish: {
                const int32_t winner = update.winner;
                summary.ending = Summary::Ending::Finished;
                if (winner == 0 || winner == 1)
                    summary.result =
                        winner == summary.myIndex ? Summary::Result::Won : Summary::Result::Lost;
                break;
            }
            case kServerCodeDisconnect:
                if (summary.ending != Summary::Ending::Finished)
                    summary.ending = Summary::Ending::Disconnected;
                break;
            default:
                break;
        }
    }
    return summary;
}

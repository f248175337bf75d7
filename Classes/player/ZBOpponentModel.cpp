#include "ZBOpponentModel.h"

#include <cmath>
#include <cstdlib>

#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

namespace {
// How far one revealed decision reaches to the neighbouring ranks: players
// judge a seen card by its rank, so a king and an ace are read alike. The
// jokers (rank 0) stand apart, for folding on one wins the match.
constexpr float kRankKernel[] = {1.0f, 0.5f, 0.2f};
constexpr int kKernelReach = 2;
// Pseudo-decisions that tie a rank to its situation's pattern, and a
// situation to the neutral opening guess; larger is slower to read.
constexpr float kRankPrior = 2.0f;
constexpr float kSituationPrior = 3.0f;
// Keys of the JSON form, and the most a kept count may be.
constexpr const char* kPlainKey = "situations";
constexpr const char* kSeenKey = "seen";
constexpr const char* kBudgetKey = "budget";
constexpr float kMaxCount = 1.0e7f;
constexpr int kCountDecimals = 3;
// The neutral guess before anything is seen: folds grow with the call.
constexpr float kPriorFold[ZBOpponentModel::kSituations] = {0.15f, 0.25f, 0.35f, 0.45f, 0.55f};
constexpr float kPriorCallShare = 0.5f;  // of what is not a fold
constexpr float kPriorRaiseShape[ZBOpponentModel::kMoves - ZBOpponentModel::kFirstRaise] = {
    0.30f, 0.25f, 0.20f, 0.12f, 0.08f, 0.05f};

float neutral(int situation, int move) {
    const float fold = kPriorFold[situation];
    if (move == ZBOpponentModel::kFold) return fold;
    const float rest = 1.0f - fold;
    if (move == ZBOpponentModel::kCall) return rest * kPriorCallShare;
    return rest * (1.0f - kPriorCallShare) * kPriorRaiseShape[move - ZBOpponentModel::kFirstRaise];
}

// 0 for 0 and 1, then floor(log2(n)) for n >= 2.
int octave(int n) {
    int bits = 0;
    while (n > 1) {
        n >>= 1;
        ++bits;
    }
    return bits;
}
}  // namespace

ZBOpponentModel::ZBOpponentModel() {
    for (int situation = 0; situation < kSituations; ++situation) predict(situation);
}

int ZBOpponentModel::situationOf(int callAmount) {
    const int s = octave(callAmount);
    return s < kSituations ? s : kSituations - 1;
}

int ZBOpponentModel::moveOf(int coin, int callAmount) {
    if (coin <= callAmount) return kCall;
    const int m = kFirstRaise + octave(coin - callAmount);
    return m < kMoves ? m : kMoves - 1;
}

int ZBOpponentModel::typicalRaise(int move) {
    // The middle of the move's range: 1, 3, 6, 12, 24, 40.
    constexpr int kTypical[kMoves - kFirstRaise] = {1, 3, 6, 12, 24, 40};
    return kTypical[move - kFirstRaise];
}

void ZBOpponentModel::observe(int situation, int move) {
    matchDecisions.push_back({situation, move});
}

void ZBOpponentModel::learn(int seenRank) {
    if (seenRank < 0 || seenRank >= kRanks) {
        matchDecisions.clear();
        return;
    }
    for (const Decision& d : matchDecisions) {
        situationCounts[d.situation][d.move] += 1.0f;
        for (int rank = 0; rank < kRanks; ++rank) {
            const int distance = std::abs(rank - seenRank);
            const bool joker = rank == 0 || seenRank == 0;
            if (distance > kKernelReach || (joker && distance != 0)) continue;
            counts[d.situation][rank][d.move] += kRankKernel[distance];
        }
    }
    for (const Decision& d : matchDecisions) predict(d.situation);
    matchDecisions.clear();
}

void ZBOpponentModel::predict(int situation) {
    const auto& plain = situationCounts[situation];
    float plainTotal = 0;
    for (float c : plain) plainTotal += c;
    std::array<float, kMoves> pattern{};
    for (int move = 0; move < kMoves; ++move)
        pattern[move] = (plain[move] + kSituationPrior * neutral(situation, move)) /
                        (plainTotal + kSituationPrior);
    for (int rank = 0; rank < kRanks; ++rank) {
        const auto& seen = counts[situation][rank];
        float total = 0;
        for (float c : seen) total += c;
        for (int move = 0; move < kMoves; ++move)
            predicted[situation][rank][move] =
                (seen[move] + kRankPrior * pattern[move]) / (total + kRankPrior);
    }
}

float ZBOpponentModel::likelihoodOfMatch(int seenRank) const {
    float weight = 1.0f;
    for (const Decision& d : matchDecisions) weight *= probability(d.situation, seenRank, d.move);
    return weight;
}

float ZBOpponentModel::evidence() const {
    float total = 0;
    for (const auto& situation : situationCounts)
        for (float c : situation) total += c;
    return total;
}

std::string ZBOpponentModel::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.SetMaxDecimalPlaces(kCountDecimals);
    writer.StartObject();
    writer.Key(kPlainKey);
    writer.StartArray();
    for (const auto& situation : situationCounts)
        for (float c : situation) writer.Double(double(c));
    writer.EndArray();
    writer.Key(kSeenKey);
    writer.StartArray();
    for (const auto& situation : counts)
        for (const auto& rank : situation)
            for (float c : rank) writer.Double(double(c));
    writer.EndArray();
    writer.Key(kBudgetKey);
    writer.Double(double(budget));
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

namespace {
// The numbers of array key of value into out, all of them counts.
bool readCounts(const rapidjson::Value& value, const char* key, float* out, size_t size) {
    const rapidjson::Value* array = zbjson::findMember(value, key);
    if (!array || !array->IsArray() || array->Size() != size) return false;
    for (rapidjson::SizeType i = 0; i < array->Size(); ++i) {
        const rapidjson::Value& n = (*array)[i];
        if (!n.IsNumber()) return false;
        const double c = n.GetDouble();
        if (!std::isfinite(c) || c < 0 || c > kMaxCount) return false;
        out[i] = float(c);
    }
    return true;
}
}  // namespace

bool ZBOpponentModel::fromJson(const rapidjson::Value& value) {
    if (!value.IsObject()) return false;
    decltype(situationCounts) plain{};
    decltype(counts) seen{};
    if (!readCounts(value, kPlainKey, &plain[0][0], sizeof plain / sizeof(float)) ||
        !readCounts(value, kSeenKey, &seen[0][0][0], sizeof seen / sizeof(float)))
        return false;
    const rapidjson::Value* balance = zbjson::findMember(value, kBudgetKey);
    if (!balance || !balance->IsNumber() || !std::isfinite(balance->GetDouble()) ||
        std::fabs(balance->GetDouble()) > kMaxCount)
        return false;
    budget = float(balance->GetDouble());
    situationCounts = plain;
    counts = seen;
    matchDecisions.clear();
    for (int situation = 0; situation < kSituations; ++situation) predict(situation);
    return true;
}

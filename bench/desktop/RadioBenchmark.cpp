// What the desktop radio costs a game beyond the sealing it must do: the
// texts that cross between two devices in one whole seeded game (the
// guest's commands to the host, the host's messages to the guest, in their
// order), carried one after the other over loopback by two radios (paired,
// every frame sealed, numbered and acknowledged, heartbeats and discovery
// serviced as in a game), beside the floor: the same texts, each sealed with
// the same authenticated encryption (libsodium's ChaCha20-Poly1305, the
// frame's number as its nonce, a key for each direction), in the same
// framing (a kind byte, the length, the sealed text) over a plain loopback
// TCP connection with TCP_NODELAY, each written whole, read whole and opened
// on the other end before the next. Every text must be sealed (nobody on
// the wire may read a game text), so the sealing belongs in the floor;
// numbering, acknowledging, heartbeats and events are the radio's own. Both
// receivers wait in poll() for their socket, as a game's loop does, and the
// radio is told what the wait found. The goal: at most 1.2x. The same texts
// unsealed over the plain connection are printed beside, for what the
// sealing itself costs.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sodium.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DesktopRadio.h"
#include "RadioSocket.h"
#include "SimGame.h"
#include "SummaryReporter.h"

namespace {
constexpr double kGoal = 1.2;
constexpr long kSeed = 11;
constexpr int kWaitMs = 100;  // at most, for the other end's bytes

// One text of the game and its way: true from the host to the guest.
struct Crossing {
    bool toGuest;
    std::string text;
};

// The texts between the devices of one seeded game; user 1 plays the
// guest's part.
const std::vector<Crossing>& gameTexts() {
    static const std::vector<Crossing> texts = [] {
        std::vector<Crossing> out;
        srand48(kSeed);
        zbsim::SimGame::play(zbsim::Strategy::kNormal, zbsim::Strategy::kNormal,
                             zbsim::Clock::kJump,
                             [&](int user, zbsim::TextKind kind, const std::string& text) {
                                 if (user != 1 || kind == zbsim::TextKind::kReply) return;
                                 out.push_back({kind == zbsim::TextKind::kMessage, text});
                             });
        return out;
    }();
    return texts;
}

// Keeps only the count of texts handed over.
struct Counter : radio::RadioListener {
    void discoverAvailableServer(const std::string&, const std::string&) override {}
    void discoverUnAvailableServer(const std::string&) override {}
    void connectedToServer(const std::string&, const std::string&) override { connected = true; }
    void failToConnectToServer(const std::string&) override {}
    void connectedFromClient(const std::string&, const std::string&) override { connected = true; }
    void disconnected(const std::string&, const std::string&) override {}
    void recievedMessage(const std::string&, const std::string&, const std::string&) override {
        ++received;
    }
    bool connected = false;
    long received = 0;
};

void sealedRadio(benchmark::State& state) {
    uint16_t port = 0;
    const int reserved = radio::openSearcher(0, &port);  // a discovery port of our own
    radio::RadioSettings settings;
    settings.discoveryPort = port;
    Counter hostEvents, guestEvents;
    radio::DesktopRadio host(settings, hostEvents), guest(settings, guestEvents);
    const auto both = [&] {
        host.poll(0);
        guest.poll(0);
    };
    host.openHost();
    guest.openGuest();
    for (int i = 0; i < 100000 && !guest.getServerAddress().size(); ++i) {
        both();
        if (i % 50 == 0) guest.connectToServer(host.getMyAddress());
        usleep(100);
    }
    for (int i = 0; i < 100000 && !hostEvents.connected; ++i) both();
    if (!guestEvents.connected || !hostEvents.connected) state.SkipWithError("no link");
    const std::vector<Crossing>& texts = gameTexts();
    std::vector<pollfd> fds;
    for (auto _ : state) {
        for (const Crossing& c : texts) {
            Counter& to = c.toGuest ? guestEvents : hostEvents;
            const long before = to.received;
            (c.toGuest ? host : guest).sendToAllBTMessage(c.text);
            radio::DesktopRadio& receiver = c.toGuest ? guest : host;
            while (to.received == before) {
                // As a game's loop does: it sleeps until a socket has something.
                fds.clear();
                receiver.collectPollDescriptors(fds);
                ::poll(fds.data(), fds.size(), kWaitMs);
                receiver.poll(0, fds);
            }
        }
    }
    int held = reserved;
    radio::closeSocket(held);
}

// The floor's end of a connection: frames written whole, read whole.
void writeAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) done += size_t(n);
    }
}
void readFrame(int fd, std::string& buffer, std::string& text) {
    for (;;) {
        if (buffer.size() >= 5) {
            const auto* h = reinterpret_cast<const unsigned char*>(buffer.data());
            const size_t size =
                (size_t(h[1]) << 24) | (size_t(h[2]) << 16) | (size_t(h[3]) << 8) | size_t(h[4]);
            if (buffer.size() >= 5 + size) {
                text.assign(buffer, 5, size);
                buffer.erase(0, 5 + size);
                return;
            }
        }
        pollfd readable{fd, POLLIN, 0};
        ::poll(&readable, 1, kWaitMs);
        char chunk[65536];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) buffer.append(chunk, size_t(n));
    }
}
std::string frameOf(const std::string& text) {
    std::string bytes(1, 'T');
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((text.size() >> shift) & 0xFF);
    return bytes + text;
}

// One direction's sealing as the least a sealed link must do: a key, and
// the number of the next frame as the nonce.
class Direction {
  public:
    Direction() { crypto_aead_chacha20poly1305_ietf_keygen(key_); }
    std::string seal(const std::string& text) {
        unsigned char nonce[crypto_aead_chacha20poly1305_ietf_NPUBBYTES] = {};
        number(sealed_++, nonce);
        std::string out(text.size() + crypto_aead_chacha20poly1305_ietf_ABYTES, '\0');
        crypto_aead_chacha20poly1305_ietf_encrypt(
            reinterpret_cast<unsigned char*>(&out[0]), nullptr,
            reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, 0, nullptr,
            nonce, key_);
        return out;
    }
    bool open(const std::string& sealed, std::string& text) {
        unsigned char nonce[crypto_aead_chacha20poly1305_ietf_NPUBBYTES] = {};
        number(opened_++, nonce);
        text.resize(sealed.size() - crypto_aead_chacha20poly1305_ietf_ABYTES);
        return crypto_aead_chacha20poly1305_ietf_decrypt(
                   reinterpret_cast<unsigned char*>(&text[0]), nullptr, nullptr,
                   reinterpret_cast<const unsigned char*>(sealed.data()), sealed.size(), nullptr, 0,
                   nonce, key_) == 0;
    }

  private:
    static void number(uint64_t n, unsigned char* nonce) {
        for (int i = 0; i < 8; ++i) nonce[i] = static_cast<unsigned char>(n >> (8 * i));
    }
    unsigned char key_[crypto_aead_chacha20poly1305_ietf_KEYBYTES];
    uint64_t sealed_ = 0, opened_ = 0;
};

void plainTcp(benchmark::State& state, bool sealed) {
    uint16_t port = 0;
    const int listening = radio::openListener("127.0.0.1", 0, &port);
    sockaddr_in endpoint{};
    radio::makeEndpoint("127.0.0.1", port, endpoint);
    const int guestEnd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(guestEnd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::connect(guestEnd, reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint);
    int hostEnd = -1;
    while (hostEnd < 0) hostEnd = ::accept(listening, nullptr, nullptr);
    ::setsockopt(hostEnd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const std::vector<Crossing>& texts = gameTexts();
    std::string hostBuffer, guestBuffer, text, opened;
    Direction toGuest, toHost;
    for (auto _ : state) {
        for (const Crossing& c : texts) {
            Direction& way = c.toGuest ? toGuest : toHost;
            writeAll(c.toGuest ? hostEnd : guestEnd, frameOf(sealed ? way.seal(c.text) : c.text));
            readFrame(c.toGuest ? guestEnd : hostEnd, c.toGuest ? guestBuffer : hostBuffer, text);
            if (sealed && !way.open(text, opened)) state.SkipWithError("a frame did not open");
            benchmark::DoNotOptimize(sealed ? opened : text);
        }
    }
    ::close(hostEnd);
    ::close(guestEnd);
    ::close(listening);
}
}  // namespace

int main(int argc, char** argv) {
    zbbench::takeCountFlags(argc, argv);
    if (sodium_init() < 0) return 1;
    for (auto* b : {benchmark::RegisterBenchmark("game_texts_sealed_radio", sealedRadio),
                    benchmark::RegisterBenchmark("game_texts_sealed_tcp",
                                                 [](benchmark::State& s) { plainTcp(s, true); }),
                    benchmark::RegisterBenchmark("game_texts_plain_tcp",
                                                 [](benchmark::State& s) { plainTcp(s, false); })})
        zbbench::withLeast(b->Unit(benchmark::kMillisecond));
    zbbench::SummaryReporter reporter;
    const bool ran = zbbench::runInterleaved(argc, argv, reporter);
    std::printf("one game: %zu texts between the devices\n", gameTexts().size());
    reporter.printRatio("radio_sealed", "game_texts_sealed_radio", "game_texts_sealed_tcp", kGoal,
                        2);
    // Not judged: what sealing every text costs over carrying it in the clear.
    reporter.printRatio("sealing_itself", "game_texts_sealed_tcp", "game_texts_plain_tcp", 0, 2);
    return ran ? 0 : 1;
}

#include "RadioSettings.h"

#include <arpa/inet.h>

#include <cstdlib>

#include "RadioIdentity.h"

namespace radio {

namespace {
// A decimal port 1..65535; false for anything else.
bool readPort(const char* text, uint16_t& port) {
    if (!text || !*text) return false;
    unsigned long value = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + static_cast<unsigned long>(*p - '0');
        // Checked at each digit, so a long run of digits cannot overflow: "70000" fails at its
        // fifth digit, and port is left untouched.
        if (value > 65535) return false;
    }
    if (value == 0) return false;
    port = static_cast<uint16_t>(value);
    return true;
}
}  // namespace

RadioSettings RadioSettings::fromEnvironment() {
    RadioSettings settings;
    settings.nameFile = defaultNameFile();
    settings.bindAddress.clear();
    in_addr parsed{};
    const char* bind = std::getenv("ZANBECK_RADIO_BIND");
    if (bind && ::inet_pton(AF_INET, bind, &parsed) == 1) settings.bindAddress = bind;
    readPort(std::getenv("ZANBECK_RADIO_PORT"), settings.port);
    readPort(std::getenv("ZANBECK_RADIO_DISCOVERY_PORT"), settings.discoveryPort);
    const char* nameFile = std::getenv("ZANBECK_RADIO_NAME_FILE");
    if (nameFile && nameFile[0] == '/') settings.nameFile = nameFile;
    return settings;
}

}  // namespace radio

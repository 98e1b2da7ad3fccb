/*
 * Turns one process-wide environment into the query fragments of the access log. setEnvironment
 * should come first, because until then the defaults apply: shared store, no locale, version code
 * 0. The id is read from the preference store and created there on demand, while country and
 * version are worked out afresh on each call.
 */
#include "services/access_logger_platform_utility.h"

#include <cstdint>
#include <random>

#include "engine/storage/preference_store.h"

namespace Velorin::Helper::VelorinAccessLogger {
namespace {

// The facts of this run: one installation, one locale, one build.
AccessLoggerPlatformUtility::Environment& current() {
    static AccessLoggerPlatformUtility::Environment environment;
    return environment;
}

engine::PreferenceStore& prefs() {
    return current().prefs ? *current().prefs : engine::PreferenceStore::shared();
}

// ASCII only, whatever the C library's locale says.
bool isAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isIdText(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!isAsciiAlnum(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

}  // namespace

// Replaces the whole environment, so fields the caller leaves out return to their defaults.
void AccessLoggerPlatformUtility::setEnvironment(Environment environment) { current() = std::move(environment); }

std::string AccessLoggerPlatformUtility::randomInstallId() {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Four draws of 32 bits give eight digits each, 32 in all, which passes isIdText. The
        // lowest four bits come first: 0x1234ABCD is written "dcba4321".
        std::uint32_t bits = device();
        for (int j = 0; j < 8; ++j, bits >>= 4) id.push_back(kHex[bits & 0xF]);
    }
    return id;
}

std::string AccessLoggerPlatformUtility::AccesslogIdv2() {
    engine::PreferenceStore& store = prefs();
    std::string id = store.getString(prefKeyInstallId);
    // A stored id that is not one of ours is replaced, not sent.
    if (!isIdText(id)) {
        // A makeInstallId has to return text that isIdText accepts, or the next call would replace
        // the id again.
        id = current().makeInstallId ? current().makeInstallId() : randomInstallId();
        // Saved at once, so that the next run finds the same id.
        store.setString(prefKeyInstallId, id);
        store.save();
    }
    return std::string(kIdField) + urlEncode(id);
}

std::string AccessLoggerPlatformUtility::AccesslogCtry() {
    return std::string(kCountryField) + urlEncode(countryOfLocale(current().locale));
}

std::string AccessLoggerPlatformUtility::AccesslogApp() { return std::to_string(current().versionCode); }

std::string AccessLoggerPlatformUtility::urlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, because a negative char would give a negative index into kHex. The bytes C3 A9
        // become "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if (isAsciiAlnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

// "ja_JP.UTF-8" is cut to "ja_JP" and then to "JP". "C.UTF-8" leaves "C", which has no separator
// and gives an empty result.
std::string AccessLoggerPlatformUtility::countryOfLocale(std::string_view locale) {
    // language[_REGION][.codeset][@modifier]
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    const auto start = name.find_first_of("_-");
    if (start == std::string_view::npos) return {};
    std::string region(name.substr(start + 1));
    // Three characters let numeric regions such as "es-419" through. All after the first separator
    // counts as the region, so "zh-Hant-TW" yields "Hant-TW", which is too long and gives none.
    if (region.size() < 2 || region.size() > 3) return {};
    for (char& c : region) {
        if (!isAsciiAlnum(static_cast<unsigned char>(c))) return {};
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return region;
}

}  // namespace Velorin::Helper::VelorinAccessLogger

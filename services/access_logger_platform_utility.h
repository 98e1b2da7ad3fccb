// What the access log says about this installation, as query fragments: a random id made
// once per installation (never an advertising or device identifier), the country of the
// locale and the build's version code. Values are URL-encoded into their fragment, so the
// query carries nothing raw. The id is made (and stored) only when first asked for.
//
//   AccessLoggerPlatformUtility::setEnvironment({.prefs = &prefs, .locale = "ja_JP.UTF-8", .versionCode = 100});
//   url += "?" + AccesslogIdv2() + "&" + AccesslogCtry() + "&" + AccesslogApp();
//   // "?idv2=3f9c...&ctry=JP&100"
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace Velorin::Helper::VelorinAccessLogger {

class AccessLoggerPlatformUtility {
public:
    AccessLoggerPlatformUtility() = delete;

    static constexpr std::string_view prefKeyInstallId = "prefKeyAccessLogInstallId";
    static constexpr std::string_view kIdField = "idv2=";
    static constexpr std::string_view kCountryField = "ctry=";

    struct Environment {
        engine::PreferenceStore* prefs = nullptr;  // none: the app's shared store
        std::string locale;                        // "ja_JP.UTF-8"; empty: no country
        int versionCode = 0;
        // A fresh random id; none: 128 random bits in hex.
        std::function<std::string()> makeInstallId;
    };
    static void setEnvironment(Environment environment);

    static std::string AccesslogIdv2();
    static std::string AccesslogCtry();
    static std::string AccesslogApp();
    static std::string AccesslogDevice() { return {}; }
    static std::string AccesslogSystem() { return {}; }

    // Percent-encodes everything but unreserved characters (RFC 3986).
    static std::string urlEncode(std::string_view text);
    // "JP" from "ja_JP.UTF-8" or "ja-JP"; empty when the locale names no region.
    static std::string countryOfLocale(std::string_view locale);
    static std::string randomInstallId();
};

}  // namespace Velorin::Helper::VelorinAccessLogger

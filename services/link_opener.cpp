#include "services/link_opener.h"

#include <cctype>

#include "engine/core/log.h"

namespace Velorin::Helper {

bool LinkOpener::isWebAddress(const std::string& url) {
    auto starts = [&](const char* scheme) { return url.rfind(scheme, 0) == 0; };
    const std::size_t hostAt = starts("https://") ? 8 : starts("http://") ? 7 : 0;
    if (hostAt == 0 || url.size() <= hostAt) return false;
    // No blanks or control characters: the address goes to the system as one argument.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return std::isalnum(static_cast<unsigned char>(url[hostAt])) != 0;
}

bool LinkOpener::open(const std::string& url) const {
    if (!isWebAddress(url)) {
        // The address is not logged: it came from outside and may be anything.
        engine::Log::warning("LinkOpener: refused an address that is not a web page");
        return false;
    }
    if (!open_ || !open_(url)) {
        engine::Log::warning("LinkOpener: the system could not open the page");
        return false;
    }
    engine::Log::info("LinkOpener: page opened");
    return true;
}

}  // namespace Velorin::Helper

#include "services/http_client.h"

#include <algorithm>
#include <cctype>

namespace Velorin::Helper {

bool HttpClient::isAcceptedUrl(const std::string& url) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    std::size_t hostStart = 0;
    if (startsWithNoCase("https://"))
        hostStart = 8;
    else if (startsWithNoCase("http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size()) return false;
    const char first = url[hostStart];
    if (first == '/' || first == '?' || first == '#') return false;
    // Control characters and spaces never belong in an address; refusing them keeps a
    // malformed setting from turning into a different request.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

}  // namespace Velorin::Helper

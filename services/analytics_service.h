// What FirebaseAnalyticsUtility hands its events and user properties to. Calls return at
// once; a client's failures are its own.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Velorin::Helper::Firebase {

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void logEvent(const std::string& name) = 0;
    virtual void logEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace Velorin::Helper::Firebase

// The remote configuration: its kept copy (RemoteConfig.json) and the server's answer, read
// through the app's 23 accessors. Every integer an accessor gives lies within what its key
// means, and what was activated reads back the same from the copy kept of it.
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/scratch_folder.h"
#include "services/firebase_remote_config_variables.h"
#include "services/http_client.h"
#include "services/remote_config_client.h"

namespace Velorin::Kivuto::Fuzz {
namespace {

using Helper::Firebase::FirebaseRemoteConfigVariables;
using Helper::Firebase::RemoteConfigClient;

// Answers every request at the next poll with one body.
class OneAnswer : public Helper::HttpClient {
public:
    explicit OneAnswer(std::string body) : body_(std::move(body)) {}
    // Nothing is answered inside get: the callback is only kept, so the caller has its id before
    // any answer arrives. There is one slot, which is why one fixed id is enough.
    RequestId get(const std::string&, std::chrono::milliseconds, Callback done) override {
        done_ = std::move(done);
        return 1;
    }
    void cancel(RequestId) override { done_ = nullptr; }
    void poll() override {
        // The slot is emptied before the callback runs, so a new request made from inside the
        // callback stays in it for the next poll.
        if (auto done = std::exchange(done_, nullptr)) {
            Helper::HttpResponse r;
            r.outcome = Helper::HttpResponse::Outcome::Ok;
            r.status = 200;
            r.body = body_;
            done(r);
        }
    }
    std::size_t pendingCount() const override { return done_ ? 1 : 0; }

private:
    std::string body_;
    Callback done_;
};

// The order is the same on each call, so two results of rawValues can be compared position by
// position.
std::vector<std::string> keys() {
    using V = FirebaseRemoteConfigVariables;
    return {std::string(V::KEY_Interstitial_retryInterval), std::string(V::KEY_Interstitial_startCount),
            std::string(V::KEY_Interstitial_on), std::string(V::KEY_Voice_on), std::string(V::KEY_ReviewRequest_on),
            std::string(V::KEY_ReviewRequest_iosUseApi), std::string(V::KEY_ReviewRequest_retryInterval),
            std::string(V::KEY_ReviewRequest_startCount), std::string(V::KEY_ReviewRequest_endCount),
            std::string(V::KEY_AdaptiveBanner_on), std::string(V::KEY_HQ_default_on), std::string(V::KEY_RewardVideo_on),
            std::string(V::KEY_Mile_on), std::string(V::KEY_Mile_giveUnitSec), std::string(V::KEY_Mile_giveMilePerUnit),
            std::string(V::KEY_Mile_giveMileMaxPerGame), std::string(V::KEY_Mile_bonusFirstHigherSec),
            std::string(V::KEY_Mile_bonusFirstNTimes), std::string(V::KEY_Mile_bonusFirstMile),
            std::string(V::KEY_CommonDialog_contents), std::string(V::KEY_TrackingPermissionDialog_on),
            std::string(V::KEY_TrackingPermissionDialog_type), std::string(V::KEY_TrackingPermissionDialog_startCount)};
}

// Every accessor, as the game reads them; the integers within their keys' meaning.
void readAll(engine::World& world, std::unique_ptr<RemoteConfigClient> client) {
    // The component takes over the client. The entries therefore read their raw values from it
    // before they call this function.
    auto* rc = world.persistentRoot().addChild("FirebaseRemoteConfigVariables")
                   ->addComponent<FirebaseRemoteConfigVariables>(std::move(client), false, "1.4.0");
    const std::string summary = rc->Summary();
    require(!summary.empty(), "no summary");
    // The result is dropped on purpose: there is no range to check, and the call only has to come
    // back.
    rc->Voice_on_for_my_version();
    // Checked apart from the list below because its range starts at 1, not at 0, and ends much
    // lower.
    require(rc->Mile_giveUnitSec() >= 1 && rc->Mile_giveUnitSec() <= 86400, "Mile_giveUnitSec outside 1..86400");
    for (std::int64_t v : {rc->Interstitial_retryInterval(), rc->Interstitial_startCount(), rc->ReviewRequest_retryInterval(),
                           rc->ReviewRequest_startCount(), rc->ReviewRequest_endCount(), rc->Mile_giveMilePerUnit(),
                           rc->Mile_giveMileMaxPerGame(), rc->Mile_bonusFirstHigherSec(), rc->Mile_bonusFirstNTimes(),
                           rc->Mile_bonusFirstMile(), rc->TrackingPermissionDialog_type(),
                           rc->TrackingPermissionDialog_startCount()})
        require(v >= 0 && v <= 10'000'000, "a remote integer outside what its key can mean");
    // The removal of the node and one frame after it belong to the run, so a crash there is found
    // as well.
    rc->node()->destroy();
    world.frame(0.0f);
}

// Without an answer the options keep their default address and HTTP client, and only the kept file
// is given. An empty string counts as no answer, which is why the answer entry replaces an empty
// body with a space.
std::unique_ptr<RemoteConfigClient> clientOn(const std::filesystem::path& cache, std::string answer = {}) {
    RemoteConfigClient::Options o;
    o.cacheFile = cache;
    if (!answer.empty()) {
        // The name lies in the reserved invalid domain and cannot resolve; OneAnswer ignores the
        // address in any case.
        o.url = "http://config.invalid/";
        o.http = std::make_unique<OneAnswer>(std::move(answer));
    }
    return std::make_unique<RemoteConfigClient>(std::move(o));
}

// What is in force for every key, by the client's raw value.
std::vector<std::optional<std::string>> rawValues(const RemoteConfigClient& c) {
    std::vector<std::optional<std::string>> out;
    // A key without a value keeps its place as an empty optional, so a value that went missing is
    // told apart from one that is an empty string.
    for (const auto& k : keys()) out.push_back(c.rawValue(k));
    return out;
}

}  // namespace

int remoteConfigCacheEntry(const std::uint8_t* data, std::size_t size) {
    quietLog();
    const auto cache = freshScratchFolder() / "RemoteConfig.json";
    std::ofstream(cache, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::World world;
    auto client = clientOn(cache);
    // Activating what was kept writes it again; read back, it is the same.
    client->activateAsync();
    // Taken before the client is moved into readAll at the end.
    const auto before = rawValues(*client);
    // A second client on the same file knows only what the first one wrote there, so equal values
    // show that the file holds all of them.
    auto reread = clientOn(cache);
    require(rawValues(*reread) == before, "the kept remote values change on their way through a save");
    readAll(world, std::move(client));
    return 0;
}

int remoteConfigAnswerEntry(const std::uint8_t* data, std::size_t size) {
    quietLog();
    const auto cache = freshScratchFolder() / "RemoteConfig.json";
    std::string body(reinterpret_cast<const char*>(data), size);
    if (body.empty()) body = " ";  // an empty answer still goes through the fetch
    engine::World world;
    auto client = clientOn(cache, body);
    bool done = false;
    // The flag is set whatever state the task reports. A body that cannot be read as a
    // configuration must therefore still complete the fetch, though it need not succeed.
    client->fetchAsync(std::chrono::milliseconds(0), [&done](Helper::Firebase::TaskState) { done = true; });
    // Four polls at most, ending at the first that completes the fetch. The bound turns a fetch
    // that never completes into a broken promise instead of an endless loop.
    for (int i = 0; i < 4 && !done; ++i) client->poll();
    require(done, "a fetch answered at once did not complete");
    client->activateAsync();
    const auto activated = rawValues(*client);
    // Built without an answer, so its values can only come from the kept copy.
    auto reread = clientOn(cache);
    require(rawValues(*reread) == activated, "activated remote values do not read back the same from the kept copy");
    readAll(world, std::move(client));
    return 0;
}

}  // namespace Velorin::Kivuto::Fuzz

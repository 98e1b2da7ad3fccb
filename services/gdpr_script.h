// The consent step of the ads SDK's consent service, run when a scene holds this object
// (template "GDPRScript"): it updates the consent information, loads a form when one is
// available and shows it when consent is required, then keeps a fresh form loaded. The
// service's answers may come on any thread; they are handled on the main thread. Ad
// requests never wait for this step.
//
//   world.templates().instantiate("GDPRScript", &sceneRoot);
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "services/ads_options.h"
#include "services/main_thread_queue.h"
#include "services/mobile_ads_sdk.h"

namespace Velorin::Helper::Ads {

class GDPRScript : public engine::Component {
public:
    static constexpr const char* kTemplateName = "GDPRScript";

    GDPRScript(std::shared_ptr<MobileAdsSdk> sdk, AdsSettings settings);
    ~GDPRScript() override;

    std::unique_ptr<ConsentForm> _consentForm;

    void OnConsentInfoUpdated(std::optional<AdError> error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::unique_ptr<ConsentForm> consentForm, std::optional<AdError> error);
    void OnShowForm(std::optional<AdError> error);
    std::string GetDevideId() const;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void logConsentState(const char* where) const;

    std::shared_ptr<MobileAdsSdk> sdk_;
    AdsSettings settings_;
    std::shared_ptr<MainThreadQueue> inbox_ = std::make_shared<MainThreadQueue>();
};

}  // namespace Velorin::Helper::Ads

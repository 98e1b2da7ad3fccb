/*
 * Walks the consent steps as a chain of asynchronous calls: awake requests an update, a good
 * answer loads a form, and the loaded form is shown if consent is required. Each SDK callback only
 * posts a task to inbox_, and update drains it, so the On... handlers run on the thread that calls
 * update. An error at any step is logged and ends the chain.
 */
#include "services/gdpr_script.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace Velorin::Helper::Ads {

GDPRScript::GDPRScript(std::shared_ptr<MobileAdsSdk> sdk, AdsSettings settings)
    : sdk_(std::move(sdk)), settings_(std::move(settings)) {}

GDPRScript::~GDPRScript() = default;

void GDPRScript::awake() {
    if (!sdk_) return;
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.debugGeography = settings_.consentDebugGeography;
    parameters.testDeviceHashedIds = settings_.consentTestDeviceHashedIds;
    // Held weakly, so an answer that arrives after this object is gone finds no queue and is
    // dropped.
    std::weak_ptr<MainThreadQueue> inbox = inbox_;
    engine::Ref<GDPRScript> self = this;
    sdk_->consent().update(parameters, [inbox, self](std::optional<AdError> error) {
        if (auto q = inbox.lock())
            q->post([self, error] {
                // Checked again when the task runs, since the object may have gone between post
                // and drain.
                if (GDPRScript* s = self.get()) s->OnConsentInfoUpdated(error);
            });
    });
}

void GDPRScript::start() { engine::Log::info("GDPRScript/GetDevideId#TestDeviceHashedId = ", GetDevideId()); }

void GDPRScript::update() {
    // Polling comes before draining, so answers posted during the poll are handled in the same
    // frame. Unscaled time keeps it going while the game is paused.
    if (sdk_) sdk_->poll(world()->time().unscaledTime);
    inbox_->drain();
}

// Drops tasks still waiting, so none runs against a destroyed object.
void GDPRScript::onDestroy() { inbox_->clear(); }

std::string GDPRScript::GetDevideId() const { return sdk_ ? sdk_->consent().testDeviceHashedId() : std::string(); }

// Uses sdk_ without a test; the handlers that call it follow an SDK answer.
void GDPRScript::logConsentState(const char* where) const {
    const ConsentInformation& info = sdk_->consent();
    engine::Log::info("GDPRScript/", where, "#ConsentInformation.ConsentStatus:", static_cast<int>(info.consentStatus()));
    engine::Log::info("GDPRScript/", where, "#ConsentInformation.CanRequestAds():", info.canRequestAds() ? "True" : "False");
}

void GDPRScript::OnConsentInfoUpdated(std::optional<AdError> error) {
    if (error) {
        engine::Log::developer(engine::LogLevel::Error, error->message);
        return;
    }
    logConsentState("OnConsentInfoUpdated");
    if (sdk_->consent().isConsentFormAvailable()) LoadConsentForm();
}

void GDPRScript::LoadConsentForm() {
    std::weak_ptr<MainThreadQueue> inbox = inbox_;
    engine::Ref<GDPRScript> self = this;
    sdk_->consent().loadConsentForm([inbox, self](std::unique_ptr<ConsentForm> form, std::optional<AdError> error) {
        auto q = inbox.lock();
        if (!q) return;
        // The form is move-only, and a shared holder keeps the posted task copyable. The task
        // moves the form out when it runs.
        auto holder = std::make_shared<std::unique_ptr<ConsentForm>>(std::move(form));
        q->post([self, holder, error] {
            if (GDPRScript* s = self.get()) s->OnLoadConsentForm(std::move(*holder), error);
        });
    });
}

void GDPRScript::OnLoadConsentForm(std::unique_ptr<ConsentForm> consentForm, std::optional<AdError> error) {
    if (error) {
        engine::Log::developer(engine::LogLevel::Error, error->message);
        return;
    }
    // Stored before the status test, so a form that is not needed now stays loaded.
    _consentForm = std::move(consentForm);
    logConsentState("OnLoadConsentForm");
    // Only Required shows the form. After it closes, OnShowForm loads another, which comes back
    // here and is shown again if the status is still Required.
    if (sdk_->consent().consentStatus() != ConsentStatus::Required || !_consentForm) return;
    std::weak_ptr<MainThreadQueue> inbox = inbox_;
    engine::Ref<GDPRScript> self = this;
    _consentForm->show([inbox, self](std::optional<AdError> showError) {
        if (auto q = inbox.lock())
            q->post([self, showError] {
                if (GDPRScript* s = self.get()) s->OnShowForm(showError);
            });
    });
}

void GDPRScript::OnShowForm(std::optional<AdError> error) {
    if (error) {
        engine::Log::developer(engine::LogLevel::Error, error->message);
        return;
    }
    // A form ready for the day the status asks for one again.
    LoadConsentForm();
}

}  // namespace Velorin::Helper::Ads

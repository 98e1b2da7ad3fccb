/*
 * Starts the consent step in a fresh simulated ads world for each table row, lets two seconds
 * pass, then compares the SDK's call counts, the final consent status and the log with that row.
 * The scripted consent decides which stage fails: the update, the form load or the form show. A
 * failure at one stage must keep the later ones from running and leave the status as it was.
 */
#include "services/gdpr_script.h"

#include <gtest/gtest.h>

#include "ads_world.h"
#include "engine/core/log.h"

using namespace adstest;

TEST(GDPRScript, ConsentStepLoadsAndShowsTheFormOnlyWhenItIsRequired) {
    using Status = ConsentStatus;
    auto consent = [](Status status, bool formAvailable) {
        SimulatedAdsSdk::Consent c;
        c.status = status;
        c.formAvailable = formAvailable;
        return c;
    };
    SimulatedAdsSdk::Consent offline = consent(Status::NotRequired, true);
    offline.updateError = "offline";
    SimulatedAdsSdk::Consent noForm = consent(Status::Required, true);
    noForm.loadError = "no form";
    SimulatedAdsSdk::Consent dismissed = consent(Status::Required, true);
    dismissed.showError = "dismissed";
    struct Case {
        const char* name;
        SimulatedAdsSdk::Consent consent;
        // A required form that shows without error is loaded twice, against once when the show
        // fails, so the second load depends on a successful show. A form that is not required is
        // still loaded once but not shown.
        int formLoads, formShows;
        Status statusAfter;
        const char* errorLine;  // logged, or empty
    } cases[] = {
        {"update fails", offline, 0, 0, Status::NotRequired, "offline"},
        {"not required", consent(Status::NotRequired, true), 1, 0, Status::NotRequired, ""},
        {"no form available", consent(Status::Required, false), 0, 0, Status::Required, ""},
        {"required", consent(Status::Required, true), 2, 1, Status::Obtained, ""},
        {"form fails to load", noForm, 1, 0, Status::Required, "no form"},
        {"form fails to show", dismissed, 1, 1, Status::Required, "dismissed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld::Setup s;
        s.script.consent = c.consent;
        AdsWorld w(s);
        // The capture has to exist before the node is instantiated, or lines logged as the node
        // starts would be missed.
        engine::LogCapture log;
        engine::Node* node = w.world.templates().instantiate(RuntimeInitializer::kConsentTemplate, &w.world.sceneRoot());
        ASSERT_NE(node, nullptr);
        w.run(2.0f);
        EXPECT_EQ(w.sdk->counts().consentUpdates, 1);
        EXPECT_EQ(w.sdk->counts().formLoads, c.formLoads);
        EXPECT_EQ(w.sdk->counts().formShows, c.formShows);
        EXPECT_EQ(w.sdk->consent().consentStatus(), c.statusAfter);
        if (*c.errorLine) {
            EXPECT_TRUE(log.contains(c.errorLine));
        }
        EXPECT_TRUE(log.contains("GDPRScript/GetDevideId#TestDeviceHashedId = SIMULATED-TEST-DEVICE"));
        // The logged number is the scripted status, taken before the form is shown: the "required"
        // row logs Required although it ends as Obtained.
        if (!c.consent.updateError) {
            EXPECT_TRUE(log.contains("GDPRScript/OnConsentInfoUpdated#ConsentInformation.ConsentStatus:" +
                                     std::to_string(static_cast<int>(c.consent.status))));
        }
        // Checked in the failing rows too, since the request is sent before its outcome is known.
        const ConsentRequestParameters& p = w.sdk->lastConsentRequest();
        EXPECT_FALSE(p.tagForUnderAgeOfConsent);
        EXPECT_EQ(p.debugGeography, 1);
    }
}

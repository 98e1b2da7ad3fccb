// The review request: title visits counted, the start and end counts, the interval in whole
// minutes between UTC dates kept as "yyyyMMddHHmmss", and the two answers.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/storage/preference_store.h"
#include "shell/define.h"
#include "shell/review_request_date.h"
#include "shell/title_fixture.h"

using namespace Velorin::Kivuto;
using namespace Velorin::Kivuto::testing;
using namespace std::chrono_literals;

namespace {

constexpr const char* kPanel = "Canvas/SubPanelReviewRequest";

engine::PreferenceStore& prefs() { return Define::prefs(); }

}  // namespace

TEST(ReviewRequestDate, KeepsUtcAsFourteenDigitsAndCountsWholeMinutes) {
    const auto t = std::chrono::system_clock::time_point(std::chrono::seconds(1797982032));  // 2026-12-22 23:27:12
    EXPECT_EQ(ReviewRequestDate::format(t), "20261222232712");
    // The fraction is dropped, not rounded: 12.789 seconds still gives 12.
    EXPECT_EQ(ReviewRequestDate::format(t + 789ms), "20261222232712");
    EXPECT_EQ(ReviewRequestDate::parse("20261222232712"), t);
    // February 29 is accepted in a leap year.
    EXPECT_EQ(ReviewRequestDate::parse("20240229000000"), std::chrono::sys_days(std::chrono::year(2024) / 2 / 29));
    // In order: empty, 13 digits, 15 digits, a letter, month 13, February 30, hour 24, minute 60
    // and a leading space.
    for (const char* bad : {"", "2026122223271", "202612222327120", "2026122223271x", "20261322232712", "20260230232712",
                            "20261222242712", "20261222236012", " 0261222232712"})
        EXPECT_FALSE(ReviewRequestDate::parse(bad).has_value()) << bad;
    // Total minutes, truncated: a day and a bit is 1440 and more, never the minutes field.
    EXPECT_EQ(ReviewRequestDate::wholeMinutesBetween(t, t + 24h + 3min + 59s), 1443);
    // One second short of 2880 minutes still counts as 2879, which keeps a request from coming
    // early.
    EXPECT_EQ(ReviewRequestDate::wholeMinutesBetween(t, t + 2879min + 59s), 2879);
    // Truncation goes towards zero: minus 90 seconds is minus 1 minute, where rounding down would
    // give minus 2.
    EXPECT_EQ(ReviewRequestDate::wholeMinutesBetween(t, t - 90s), -1);
}

// Each row starts from its own fixture and differs in the stored counts or the last date. Together
// the rows fix the edges: the third visit is the first to ask, a third postponement stops the
// asking, one yes stops it too, and 2880 minutes, two days, must have passed since the last
// request.
TEST(TitleReview, TheRequestFollowsVisitsCountsAndTheIntervalInWholeMinutes) {
    struct Case {
        const char* what;
        // The count before this visit; entering adds one, so 2 stands for the third visit.
        int visitsBefore;
        int later;
        int never;
        std::optional<std::chrono::seconds> lastAgo;  // none: never asked
        const char* lastText;                         // instead of lastAgo
        bool shown;
        // Whether the "review_request" user property is expected to be "never"; otherwise it must
        // not be set.
        bool reportedNever;
    };
    const Case cases[] = {
        {"first and second visits", 1, 0, 0, std::nullopt, nullptr, false, false},
        {"third visit", 2, 0, 0, std::nullopt, nullptr, true, false},
        {"exactly 2880 minutes after the last", 5, 0, 0, 2880min, nullptr, true, false},
        {"2879 minutes after the last", 5, 0, 0, 2880min - 1s, nullptr, false, false},
        {"a date that cannot be read", 5, 0, 0, std::nullopt, "yesterday", true, false},
        {"postponed twice", 5, 2, 0, std::nullopt, nullptr, true, false},
        {"postponed three times", 5, 3, 0, std::nullopt, nullptr, false, true},
        {"answered yes once", 5, 0, 1, std::nullopt, nullptr, false, false},
        {"a visit count at the top holds there", INT32_MAX, 0, 0, std::nullopt, nullptr, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TitleFixture f;
        // Stored before enter(), because the title counts the visit and decides on the request by
        // the end of its first frame.
        prefs().setInt(Define::keyHowManyTitleVisits, k.visitsBefore);
        prefs().setInt(Define::keyHowManyReviewRequestLater, k.later);
        prefs().setInt(Define::keyNeverDisplayReviewRequest, k.never);
        // Counted back from the fixture's fixed clock, which the title also reads, so the edge is
        // exact to the second: 2880 minutes before gives "20261220232712".
        if (k.lastAgo) prefs().setString(Define::keyLastCallReviewDate, ReviewRequestDate::format(f.now - *k.lastAgo));
        if (k.lastText) prefs().setString(Define::keyLastCallReviewDate, k.lastText);
        // Kept to prove that a visit without a request leaves the stored date as it was, even an
        // unreadable one.
        const std::string lastBefore = prefs().getString(Define::keyLastCallReviewDate);
        f.enter();
        // At INT32_MAX the count holds instead of wrapping to a negative number, which would look
        // like too few visits.
        EXPECT_EQ(prefs().getInt(Define::keyHowManyTitleVisits), Define::saturatingAdd(k.visitsBefore, 1));
        EXPECT_EQ(f.active(kPanel), k.shown);
        EXPECT_EQ(f.analytics().count("disp_title"), 1);
        // The lookup by count comes first because operator[] would add an empty property.
        EXPECT_EQ(f.analytics().properties.count("review_request") ? f.analytics().properties["review_request"] : "",
                  k.reportedNever ? "never" : "");
        // The date is written when the request appears, not when it is answered.
        EXPECT_EQ(prefs().getString(Define::keyLastCallReviewDate), k.shown ? ReviewRequestDate::format(f.now) : lastBefore);
    }
}

TEST(TitleReview, WithNoStorePageThereIsNoRequest) {
    TitleFixture f;
    // Five earlier visits would be enough to ask, so the missing store address alone holds the
    // request back.
    f.links.storeUrl.clear();
    prefs().setInt(Define::keyHowManyTitleVisits, 5);
    f.enter();
    EXPECT_FALSE(f.active(kPanel));
    EXPECT_TRUE(prefs().getString(Define::keyLastCallReviewDate).empty());
}

TEST(TitleReview, YesOpensTheStorePagePastTheGateAndLaterCountsAPostponement) {
    {
        TitleFixture f;
        prefs().setInt(Define::keyHowManyTitleVisits, 5);
        f.enter();
        // The request is active from the first frame; this gives the cover time to lift before the
        // taps.
        f.run(1.0f);
        ASSERT_TRUE(f.active(kPanel));
        f.tap(std::string(kPanel) + "/Dialog/Yes");
        f.tap("Canvas/GrownUpGate/Dialog/Cancel");  // not a grown-up: nothing happens
        EXPECT_TRUE(f.active(kPanel));
        EXPECT_TRUE(f.opened.empty());
        EXPECT_EQ(f.analytics().count("review_request_yes"), 0);
        // The cancelled gate left the request open, so the same button can be tried again.
        f.tap(std::string(kPanel) + "/Dialog/Yes");
        f.answerGate();
        EXPECT_FALSE(f.active(kPanel));
        EXPECT_EQ(f.opened, std::vector<std::string>{"https://example.org/store/kivuto"});
        // The stored 1 is what the row "answered yes once" above starts from: it ends all later
        // requests.
        EXPECT_EQ(prefs().getInt(Define::keyNeverDisplayReviewRequest), 1);
        EXPECT_EQ(f.analytics().count("review_request_yes"), 1);
        EXPECT_EQ(f.analytics().properties["review_request"], "yes");
    }
    {
        // A new fixture, so the events and opened pages of the yes answer are not counted here.
        TitleFixture f;
        prefs().setInt(Define::keyHowManyTitleVisits, 5);
        f.enter();
        f.run(1.0f);
        f.tap(std::string(kPanel) + "/Dialog/Later");
        EXPECT_FALSE(f.active(kPanel));
        // One postponement so far; the table above shows that the request still comes after two
        // and stops after three.
        EXPECT_EQ(prefs().getInt(Define::keyHowManyReviewRequestLater), 1);
        EXPECT_EQ(f.analytics().count("review_request_later"), 1);
        EXPECT_EQ(f.analytics().properties["review_request"], "later");
        EXPECT_TRUE(f.opened.empty());
    }
}

// The title's settings: the five switches as the settings stand, their handlers (the click
// rules of the effects switch, the music, the graphics reaching the frame rate), the first
// run's graphics default, and the dialog with its credits page.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "shell/btn_toggle.h"
#include "shell/define.h"
#include "shell/graphics_quality.h"
#include "shell/sound_manager.h"
#include "shell/title_fixture.h"

using namespace Velorin::Kivuto;
using namespace Velorin::Kivuto::testing;

namespace {

constexpr const char* kClick = "SE901_common_btn_default";

// The title with its switches set up and the settings dialog open.
struct Settings : TitleFixture {
    // `before` runs on the fresh data folder, before the title loads.
    explicit Settings(const std::function<void()>& before = {}) {
        if (before) before();
        enter();
        run(5.5f);
        tap("Canvas/Header/Settings");
        run(0.6f);
        sounds.clear();
    }
    void toggle(const char* row) { tap(std::string("Canvas/SubPanelSettings/DialogSettings/") + row + "/Toggle"); }
};

}  // namespace

TEST(TitleSettings, TheSwitchesShowTheSettingsAndWriteThemBack) {
    Settings f([] {
        Define::setIsVibOn(false);
        Define::setIsVoiceOn(false);
    });
    TitleController* c = f.title();
    EXPECT_TRUE(c->musicToggle->isOn);
    EXPECT_TRUE(c->seToggle->isOn);
    EXPECT_FALSE(c->vibToggle->isOn);
    EXPECT_TRUE(c->hqToggle->isOn);
    EXPECT_FALSE(c->voiceToggle->isOn);
    // The knob stands where the state says.
    EXPECT_FLOAT_EQ(c->vibToggle->RT_handle->anchoredPosition.x, -BtnToggle::kKnobX);
    EXPECT_FLOAT_EQ(c->vibToggle->CG_toggle_text_off->alpha, 1.0f);

    f.toggle("Vibration");
    f.toggle("Voice");
    EXPECT_TRUE(Define::isVibOn());
    EXPECT_TRUE(Define::isVoiceOn());
    f.run(0.2f);
    EXPECT_FLOAT_EQ(c->vibToggle->RT_handle->anchoredPosition.x, BtnToggle::kKnobX);
    EXPECT_FLOAT_EQ(c->vibToggle->CG_toggle_blue->alpha, 1.0f);
    EXPECT_FLOAT_EQ(c->vibToggle->CG_toggle_text_on->alpha, 1.0f);
    EXPECT_FLOAT_EQ(c->vibToggle->CG_toggle_text_off->alpha, 0.0f);
    f.toggle("Vibration");
    EXPECT_FALSE(Define::isVibOn());
}

TEST(TitleSettings, TheEffectsSwitchClicksOnceEachWay) {
    Settings f;
    // Off: the switch's own click, heard while effects are still on; the handler is silent.
    f.toggle("SoundEffects");
    EXPECT_FALSE(Define::isSEOn());
    EXPECT_EQ(f.played(kClick), 1);
    // On: the switch's click is silent (effects are off), the handler's is heard.
    f.sounds.clear();
    f.toggle("SoundEffects");
    EXPECT_TRUE(Define::isSEOn());
    EXPECT_EQ(f.played(kClick), 1);
    // And the other switches click once while effects are on.
    f.sounds.clear();
    f.toggle("Voice");
    EXPECT_EQ(f.played(kClick), 1);
}

TEST(TitleSettings, MusicOnWhileTheTitleMusicPlaysKeepsItOffStopsIt) {
    Settings f;
    TitleController* c = f.title();
    engine::AudioSource* music = SoundManager::Instance()->musicSource();
    ASSERT_TRUE(music->isPlaying());
    c->musicToggle->changeToOn();
    f.run(0.2f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(f.played("BGM_creation_loop"), 0);  // not started again
    f.toggle("Music");
    EXPECT_FALSE(Define::isMusicOn());
    EXPECT_FALSE(music->isPlaying());
    f.toggle("Music");
    EXPECT_EQ(f.played("BGM_creation_loop"), 1);
}

TEST(TitleSettings, TheGraphicsSwitchSetsTheFrameRateAndReportsIt) {
    Settings f;
    engine::Time& t = f.world.time();
    EXPECT_EQ(t.targetFrameRate, kHighQualityFrameRate);
    f.toggle("Graphics");
    EXPECT_FALSE(Define::isHQOn());
    EXPECT_EQ(t.targetFrameRate, kLowQualityFrameRate);
    EXPECT_EQ(f.analytics().properties["hq_on"], "false");
    f.toggle("Graphics");
    EXPECT_EQ(t.targetFrameRate, kHighQualityFrameRate);
    EXPECT_EQ(f.analytics().properties["hq_on"], "true");
}

TEST(TitleSettings, AFirstRunWithTheRemoteGraphicsDefaultOffShowsOffAndKeepsItsFrameRate) {
    TitleFixture f;
    f.rc().values["HQ_default_on"] = "false";
    f.enter();
    EXPECT_EQ(f.world.time().targetFrameRate, kHighQualityFrameRate);  // chosen when created
    f.frames(3);
    TitleController* c = f.title();
    ASSERT_EQ(c->proceedCount, 1);
    EXPECT_FALSE(Define::isHQOn());
    EXPECT_FALSE(c->hqToggle->isOn);
    EXPECT_EQ(f.world.time().targetFrameRate, kHighQualityFrameRate);
    EXPECT_EQ(f.analytics().properties["hq_on"], "false");
    EXPECT_EQ(f.analytics().properties["available_train_count"], "16");
    EXPECT_TRUE(Define::prefs().hasKey(Define::prefKeySetFirstValue));

    // Later visits keep what the user chose.
    Define::setIsHQOn(true);
    f.enter();
    f.frames(3);
    EXPECT_TRUE(f.title()->hqToggle->isOn);
}

TEST(TitleSettings, CreditsReplaceTheSettingsAndCloseTakesBoth) {
    Settings f;
    EXPECT_TRUE(f.active("Canvas/SubPanelSettings/DialogSettings"));
    EXPECT_FALSE(f.active("Canvas/SubPanelSettings/DialogCredit"));
    f.tap("Canvas/SubPanelSettings/DialogSettings/Credits");
    f.run(0.6f);
    EXPECT_FALSE(f.active("Canvas/SubPanelSettings/DialogSettings"));
    EXPECT_TRUE(f.active("Canvas/SubPanelSettings/DialogCredit"));
    f.tap("Canvas/SubPanelSettings/DialogCredit/Close");
    EXPECT_EQ(f.played("SE902_common_btn_close"), 1);
    f.run(0.3f);
    EXPECT_FALSE(f.active("Canvas/SubPanelSettings"));
    // Opened again, the settings come first.
    f.tap("Canvas/Header/Settings");
    f.run(0.6f);
    EXPECT_TRUE(f.active("Canvas/SubPanelSettings/DialogSettings"));
    EXPECT_FALSE(f.active("Canvas/SubPanelSettings/DialogCredit"));
    EXPECT_NEAR(engine::RectTransform::of(f.node("Canvas/SubPanelSettings/DialogSettings"))->anchoredPosition.y,
                TitleController::kDialogRest, 1e-3);
}

TEST(TitleSettings, WhileADialogIsOpenATapOnItDoesNotStartTheGame) {
    Settings f;
    f.tapAt({20.0f, 20.0f});  // on the dimmed screen around the dialog
    EXPECT_EQ(f.played("SE102_title_btn_play"), 0);
    f.key(engine::Key::Enter);
    EXPECT_EQ(f.played("SE102_title_btn_play"), 0);
}

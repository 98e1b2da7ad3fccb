// The train atlas holds every picture the editor names, each drawn to the editor's frame
// from the play scene's models: wheels on the rail line, fronts at the right, rear cars'
// noses at the other end, open ends different from closed ones.
#include <gtest/gtest.h>

#include <algorithm>

#include "composition/train_atlas.h"
#include "composition/train_layout.h"
#include "composition/train_sprite_frame.h"
#include "content/models/train_livery.h"
#include "content/models/train_models.h"
#include "engine/render/gl_fixture.h"
#include "play/catalogue/train_define.h"
#include "play/play_model_hooks.h"
#include "play/shinkansen.h"

using namespace Velorin::Kivuto;

namespace {

// A view onto one named picture inside the shared atlas page. It holds references rather than
// copies, so a Picture must not outlive the atlas it was taken from. The accessors take
// picture-local coordinates with row 0 at the top and add the region's offset themselves; they do
// no range check, so callers stay within w() and h().
struct Picture {
    const engine::RgbaImage& page;
    // The rect packs x, y, width and height into its x, y, z and w, which is why w() reads z and
    // h() reads w.
    const engine::AtlasRegion& r;
    int w() const { return r.rect.z; }
    int h() const { return r.rect.w; }
    int alpha(int x, int y) const { return page.at(r.rect.x + x, r.rect.y + y).a; }
    // Half-covered edge pixels count as empty: alpha 129 is opaque, 128 is not.
    bool opaque(int x, int y) const { return alpha(x, y) > 128; }
    // Lowest and highest rows (top-down) that hold an opaque pixel; -1 when none.
    int bottomRow() const {
        for (int y = h() - 1; y >= 0; --y)
            for (int x = 0; x < w(); ++x)
                if (opaque(x, y)) return y;
        return -1;
    }
    int topRow() const {
        for (int y = 0; y < h(); ++y)
            for (int x = 0; x < w(); ++x)
                if (opaque(x, y)) return y;
        return -1;
    }
    // Mean colour difference against another picture of the same size, optionally mirrored.
    double difference(const Picture& o, bool mirrored) const {
        // The sum covers red, green, blue and alpha, and dividing by every channel of every pixel
        // gives a mean from 0 to 255. The loops run over this picture's size, so the other must be
        // at least as large. Mirrored, a 10 pixel wide picture compares its column 0 with the
        // other's column 9.
        double sum = 0;
        for (int y = 0; y < h(); ++y)
            for (int x = 0; x < w(); ++x) {
                const engine::Rgba8 a = page.at(r.rect.x + x, r.rect.y + y);
                const engine::Rgba8 b = o.page.at(o.r.rect.x + (mirrored ? w() - 1 - x : x), o.r.rect.y + y);
                for (int c = 0; c < 4; ++c) sum += std::abs(int(a[c]) - int(b[c]));
            }
        return sum / (w() * h() * 4.0);
    }
};

class TrainAtlasTest : public test::GlTest {
protected:
    static void SetUpTestSuite() {
        GlTest::SetUpTestSuite();
        // Without a renderer the atlas stays null, and the tests that need it stop at their
        // ASSERT_TRUE. An atlas that already exists is kept, so the models are drawn once for all
        // tests here.
        if (!renderer_ || atlas_) return;
        // The registry has to exist and be filled before sources() is called, because sources()
        // dereferences models_.
        models_ = new engine::TemplateRegistry();
        registerTrainTemplates(*models_, std::make_shared<ModelLibrary>(), playModelHooks());
        atlas_ = buildTrainAtlas(*renderer_, sources(), &stats_);
    }
    Picture picture(const std::string& name) const {
        const engine::AtlasRegion* r = atlas_->find(name);
        EXPECT_TRUE(r) << name;
        // A missing name has already been recorded as a failure; falling back to the first region
        // lets the test carry on without dereferencing null.
        return {atlas_->image(), r ? *r : atlas_->regions().front()};
    }
    static TrainAtlasSources sources() { return {*models_, &Shinkansen::setUpOnTrack}; }
    // The play scene's train models with its opening noses, kept for the suite.
    static inline engine::TemplateRegistry* models_ = nullptr;
    static inline std::shared_ptr<engine::TextureAtlas> atlas_;
    static inline TrainAtlasStats stats_;
};

}  // namespace

TEST_F(TrainAtlasTest, HoldsEveryPictureTheEditorNames) {
    ASSERT_TRUE(atlas_);
    const auto& rows = TrainDefine::Instance().trainParams;
    int opening = 0;
    for (const TrainParam& p : rows) {
        for (WagonType t : {WagonType::LEAD, WagonType::MIDDLE, WagonType::REAR})
            EXPECT_TRUE(atlas_->find(TrainLayout::wagonSpriteName(p.id, t, false))) << p.id;
        // Comparing presence with canOpen checks both directions: an openable train must have its
        // open pictures, and any other train must not. Middle cars have no open form, so they are
        // left out here.
        for (WagonType t : {WagonType::LEAD, WagonType::REAR})
            EXPECT_EQ(atlas_->find(TrainLayout::wagonSpriteName(p.id, t, true)) != nullptr, p.canOpen) << p.id;
        opening += p.canOpen ? 1 : 0;
    }
    for (ConnecterType c : {ConnecterType::NONE, ConnecterType::TARP, ConnecterType::LEFTONLY, ConnecterType::RIGHTONLY,
                            ConnecterType::LEFTRIGHT})
        EXPECT_TRUE(atlas_->find(TrainLayout::couplerSpriteName(c)));
    // The exact total also catches surplus pictures that the lookups above would miss. With 10
    // trains, 4 of them openable, it is 30 + 8 + 5 = 43.
    EXPECT_EQ(stats_.pictures, static_cast<int>(rows.size()) * 3 + opening * 2 + 5);
    EXPECT_EQ(static_cast<int>(trainAtlasPictureNames().size()), stats_.pictures);
}

TEST_F(TrainAtlasTest, CarsStandOnTheRailLineInTheEditorsFrame) {
    ASSERT_TRUE(atlas_);
    // Rows count down from the top while the rail height is measured up from the frame's bottom,
    // hence the subtraction. In a 100 pixel frame with the rail 20 pixels up, railRow is 80, and
    // the lowest opaque row may be 77 to 81.
    const int railRow = TrainSpriteFrame::heightPixels() - TrainSpriteFrame::pixels(TrainSpriteFrame::kRailY - TrainSpriteFrame::kBottom);
    for (const std::string& name : trainAtlasPictureNames()) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. Couplers are not held to the car frame's width or to the rail line.
        if (name.rfind("Coupler", 0) == 0) continue;
        const Picture p = picture(name);
        EXPECT_EQ(p.w(), TrainSpriteFrame::pixels(TrainSpriteFrame::kCarWidth)) << name;
        EXPECT_EQ(p.h(), TrainSpriteFrame::heightPixels()) << name;
        EXPECT_NEAR(p.bottomRow(), railRow - 1, 2) << name << ": the wheels' treads on the rails";
        // Row 0 would mean the car touches the frame's top, and -1 that nothing was drawn; both
        // fail.
        EXPECT_GT(p.topRow(), 0) << name << ": nothing cut off at the top";
        for (int y = 0; y < p.h(); ++y) {
            EXPECT_FALSE(p.opaque(0, y) || p.opaque(p.w() - 1, y)) << name << ": nothing cut off at the sides";
            // One report per picture is enough, so the scan stops at the first row that touches a
            // side.
            if (p.opaque(0, y) || p.opaque(p.w() - 1, y)) break;
        }
    }
    EXPECT_EQ(picture("Coupler_02None").bottomRow(), -1) << "a free end shows nothing";
    EXPECT_GT(picture("Coupler_01").bottomRow(), 0);
}

TEST_F(TrainAtlasTest, FrontsFaceRight) {
    ASSERT_TRUE(atlas_);
    const auto& rows = TrainDefine::Instance().trainParams;
    int steam = 0, bullets = 0;
    // The loop goes by index because the livery, and with it the style, is looked up from the
    // row's position as well as its record.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TrainParam& p = rows[i];
        const TrainStyle style = trainLivery(p, i).style;
        const Picture lead = picture(p.id + "_01");
        if (style == TrainStyle::STEAM) {
            // A steam engine's chimney, its highest part, stands near its front.
            const int top = lead.topRow();
            // Walks the topmost opaque row from the left, so x ends at the left edge of the
            // highest part. In a 200 pixel wide picture it must be 101 or more.
            int x = 0;
            while (x < lead.w() && !lead.opaque(x, top)) ++x;
            EXPECT_GT(x, lead.w() / 2) << p.id;
            ++steam;
        }
        if (style == TrainStyle::BULLET) {
            // A bullet train's nose tapers toward its front; the rear car's toward the left.
            const Picture rear = picture(p.id + "_03");
            // Counts opaque pixels in columns x0 up to but not including x1, over the full height.
            // A tapered end fills fewer pixels than a full-height one.
            auto mass = [](const Picture& q, int x0, int x1) {
                int n = 0;
                for (int y = 0; y < q.h(); ++y)
                    for (int x = x0; x < x1; ++x) n += q.opaque(x, y) ? 1 : 0;
                return n;
            };
            // Two fifths at each end are compared and the middle is ignored: at 200 pixels wide,
            // columns 120 to 199 against 0 to 79.
            const int w = lead.w(), band = w / 5;
            EXPECT_LT(mass(lead, w - 2 * band, w), mass(lead, 0, 2 * band)) << p.id;
            EXPECT_GT(mass(rear, w - 2 * band, w), mass(rear, 0, 2 * band)) << p.id;
            ++bullets;
        }
    }
    // The checks above run only for matching styles, so without these counts a catalogue with no
    // steam or bullet train would pass untested.
    EXPECT_GT(steam, 0);
    EXPECT_GT(bullets, 0);
}

TEST_F(TrainAtlasTest, OpenEndsDifferFromClosedOnes) {
    ASSERT_TRUE(atlas_);
    for (const TrainParam& p : TrainDefine::Instance().trainParams) {
        if (!p.canOpen) continue;
        for (const char* kind : {"_01", "_03"}) {
            const Picture closed = picture(p.id + kind);
            const Picture open = picture(p.id + kind + "_1.00");
            // The threshold is on the 0 to 255 scale, averaged over the whole picture. For 200 by
            // 100 pixels the channel differences must add up to more than 80000, so a few stray
            // pixels do not count as an open end.
            EXPECT_GT(closed.difference(open, false), 1.0) << p.id << kind;
        }
    }
}

TEST_F(TrainAtlasTest, TheRenderersAtlasIsBuiltOnceAndKept) {
    // Starts from an empty texture store, so that the first call has to build and its picture
    // count is above zero.
    renderer_->textures().clear();
    TrainAtlasStats first, second;
    auto a = trainAtlas(*renderer_, sources(), &first);
    auto b = trainAtlas(*renderer_, sources(), &second);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_GT(first.pictures, 0);
    EXPECT_EQ(second.pictures, 0) << "the second call builds nothing";
    EXPECT_EQ(renderer_->textures().atlas(kTrainAtlasName), a);
    // Leaves no cached atlas behind for later tests. The suite's own atlas_ survives this, as it
    // is held by its own shared pointer.
    renderer_->textures().clear();
}

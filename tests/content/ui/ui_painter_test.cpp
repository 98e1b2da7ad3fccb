/*
 * Holds the painter's shape calls to its distance functions, pixel for pixel. A table pairs each
 * call with a distance that describes the same outline; the two are painted on separate pictures
 * with the same background and clip, and the finished pixels are compared. A new shape is covered
 * by adding a row with both halves.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/ui/ui_painter.h"

using namespace Velorin::Kivuto;

namespace {

// Each shape drawn through its own call (which visits only the pixels near it) and through
// a plain fill of the same distance over the whole picture must give the same pixels, also
// where the shape leaves the picture, lies inside a clip, or is degenerate.
TEST(UiPainter, ShapesDrawTheSameAsAFillOverTheWholePicture) {
    // Slightly translucent, so a pixel painted twice would differ from one painted once.
    const engine::Rgba8 colour{200, 80, 40, 230};
    // The lambdas in the table hold both point lists by reference, so the lists must live as long
    // as the table.
    const std::vector<glm::vec2> star = UiPainter::starPoints({10, -5}, 5, 40, 15, 0.3f);
    const std::vector<glm::vec2> offEdge = {{30, 20}, {70, 60}, {20, 75}};
    struct Case {
        const char* name;
        std::function<void(UiPainter&)> shape;
        UiPainter::Sdf sdf;
    };
    // The numbers of a row stand in both halves and must be changed together. The ring's width of
    // 7.5 becomes 3.75 to either side of its radius, so it covers distances from 21.25 to 28.75.
    const Case cases[] = {
        {"disc", [&](UiPainter& p) { p.disc({3.3f, -7.6f}, 21.4f, colour); },
         [](glm::vec2 q) { return UiPainter::sdDisc(q, {3.3f, -7.6f}, 21.4f); }},
        {"disc off the edge", [&](UiPainter& p) { p.disc({58, 50}, 30, colour); },
         [](glm::vec2 q) { return UiPainter::sdDisc(q, {58, 50}, 30); }},
        {"tiny disc", [&](UiPainter& p) { p.disc({0.25f, 0.25f}, 0.3f, colour); },
         [](glm::vec2 q) { return UiPainter::sdDisc(q, {0.25f, 0.25f}, 0.3f); }},
        {"ring", [&](UiPainter& p) { p.ring({-4, 6}, 25, 7.5f, colour); },
         [](glm::vec2 q) { return std::abs(UiPainter::sdDisc(q, {-4, 6}, 25)) - 3.75f; }},
        {"box", [&](UiPainter& p) { p.box({5.5f, 2}, {30, 12.2f}, 6, colour); },
         [](glm::vec2 q) { return UiPainter::sdBox(q, {5.5f, 2}, {30, 12.2f}, 6); }},
        {"box rounder than it is wide", [&](UiPainter& p) { p.box({0, 0}, {8, 20}, 15, colour); },
         [](glm::vec2 q) { return UiPainter::sdBox(q, {0, 0}, {8, 20}, 15); }},
        {"stroke", [&](UiPainter& p) { p.stroke({-40, 30}, {35.5f, -22}, 9, colour); },
         [](glm::vec2 q) { return UiPainter::sdSegment(q, {-40, 30}, {35.5f, -22}, 9); }},
        {"stroke of no length", [&](UiPainter& p) { p.stroke({7, 7}, {7, 7}, 6, colour); },
         [](glm::vec2 q) { return UiPainter::sdSegment(q, {7, 7}, {7, 7}, 6); }},
        {"star", [&](UiPainter& p) { p.polygon(star, colour); }, [&](glm::vec2 q) { return UiPainter::sdPolygon(q, star); }},
        {"polygon off the edge", [&](UiPainter& p) { p.polygon(offEdge, colour); },
         [&](glm::vec2 q) { return UiPainter::sdPolygon(q, offEdge); }},
    };
    for (const Case& c : cases) {
        for (bool clipped : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (clipped ? ", clipped" : ""));
            UiPainter shape(120, 100), filled(120, 100);
            // Both pictures are prepared alike. The clip is set after the backdrop, so it limits
            // only the shape under test.
            for (UiPainter* p : {&shape, &filled}) {
                p->disc({-20, 0}, 30, {40, 120, 220, 120});  // something under it to blend with
                if (clipped) p->setClip({-12.5f, -30}, {20, 15.5f});
            }
            c.shape(shape);
            filled.fill(c.sdf, colour);
            // There is no tolerance: a visited area one pixel too tight would lose part of a soft
            // edge and fail here.
            EXPECT_EQ(shape.image().pixels(), filled.image().pixels());
        }
    }
}

}  // namespace

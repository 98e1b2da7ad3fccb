#include "content/models/attachment_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/models/palette.h"
#include "content/models/path_sweep.h"
#include "content/models/rail_models.h"
#include "content/models/tunnel_portals.h"
#include "track/rail_path_define.h"

namespace Velorin::Kivuto {
namespace {

constexpr float kAnchorX = 5.0f;  // where attachments hang on their rail model

// ---- tunnels -------------------------------------------------------------------------

// The hill's cross-section, the portal's stone frame and the vault, from the left of the
// track to its right over the top, point for point: the end faces join them in rings.
constexpr float kHillG = kGroundY;
constexpr std::array<glm::vec2, 9> kHill = {{{6.4f, kHillG}, {5.5f, 1.2f}, {4.4f, 2.5f}, {2.8f, 3.6f}, {0, 4.3f},
                                            {-2.8f, 3.6f}, {-4.4f, 2.5f}, {-5.5f, 1.2f}, {-6.4f, kHillG}}};
constexpr std::array<glm::vec2, 9> kFrame = {{{2.1f, kHillG}, {2.1f, 0.9f}, {2.1f, 1.8f}, {1.75f, 2.7f}, {0, 3.1f},
                                             {-1.75f, 2.7f}, {-2.1f, 1.8f}, {-2.1f, 0.9f}, {-2.1f, kHillG}}};
constexpr std::array<glm::vec2, 9> kVault = {{{1.35f, kHillG}, {1.35f, 0.9f}, {1.35f, 1.5f}, {1.1f, 2.05f}, {0, 2.35f},
                                             {-1.1f, 2.05f}, {-1.35f, 1.5f}, {-1.35f, 0.9f}, {-1.35f, kHillG}}};

std::vector<PathFrame> tunnelFrames(RAIL_TYPE type) {
    const bool straight = type == RAIL_TYPE::S0 || type == RAIL_TYPE::S1 || type == RAIL_TYPE::S2;
    auto fr = framesAlong(type, straight ? 2 : 8);
    // A hair past both ends, so that the hills of two pieces in a row overlap instead of
    // leaving a crack between them.
    fr.front().p -= fr.front().forward * 0.04f;
    fr.back().p += fr.back().forward * 0.04f;
    return fr;
}

// The hill over one tunnel rail: grassy slopes, the dark vault, and a few bushes and rocks.
void buildTunnelHill(MeshBuilder& b, RAIL_TYPE type) {
    const auto fr = tunnelFrames(type);
    const glm::vec3 off(-kAnchorX, 0, 0);
    const std::array<glm::vec2, 3> footL = {{kHill[0], {6.0f, 0.5f}, kHill[1]}};
    const std::array<glm::vec2, 3> footR = {{kHill[7], {-6.0f, 0.5f}, kHill[8]}};
    sweep(b, fr, footL, palette::kGreen, off);
    sweep(b, fr, std::span<const glm::vec2>(kHill.data() + 1, 3), palette::kGreen, off);
    sweep(b, fr, std::span<const glm::vec2>(kHill.data() + 3, 3), palette::kLime, off);
    sweep(b, fr, std::span<const glm::vec2>(kHill.data() + 5, 3), palette::kGreen, off);
    sweep(b, fr, footR, palette::kGreen, off);
    std::array<glm::vec2, 9> vault;
    for (std::size_t i = 0; i < vault.size(); ++i) vault[i] = kVault[vault.size() - 1 - i];  // faces inwards
    sweep(b, fr, vault, palette::kDarkGrey, off);
    const std::size_t mid = fr.size() / 2;
    const PathFrame& m = fr[mid];
    b.sphere(translate(m.p + off + m.left * 3.4f + glm::vec3(0, 3.6f, 0)), 0.8f, 3, 6, palette::kDarkGreen);
    b.frustum(translate(m.p + off - m.left * 2.2f + glm::vec3(0, 3.7f, 0)), 0.6f, 0.0f, 1.6f, 6, palette::kDarkGreen);
    b.sphere(translate(m.p + off - m.left * 4.9f + glm::vec3(0, 1.5f, 0)) * scale3({1.0f, 0.6f, 1.0f}), 0.7f, 2, 6,
             palette::kGrey);
}

// One mouth of the tunnel at the path's start (end 0) or end (end 1): a stone portal round
// the vault and the hill's slope running down from it, so the hill ends as a hillside.
void buildTunnelMouth(MeshBuilder& b, RAIL_TYPE type, int end) {
    const auto fr = tunnelFrames(type);
    const glm::vec3 off(-kAnchorX, 0, 0);
    const PathFrame& f = end == 0 ? fr.front() : fr.back();
    const glm::vec3 out = end == 0 ? -f.forward : f.forward;
    const glm::vec3 up(0, 1, 0);
    auto at = [&](glm::vec2 q, float push) { return f.p + off + f.left * q.x + up * q.y + out * push; };
    // The foot of the hill reaches further out than its top.
    auto slopeOut = [](glm::vec2 q) { return 0.25f + 2.6f * (1.0f - std::clamp((q.y - kHillG) / 4.6f, 0.0f, 1.0f)); };
    for (std::size_t j = 0; j + 1 < kHill.size(); ++j) {
        b.quadFacing(glm::mat4(1.0f), at(kVault[j], 0.05f), at(kVault[j + 1], 0.05f), at(kFrame[j + 1], 0.05f),
                     at(kFrame[j], 0.05f), out, j % 2 ? palette::kLightGrey : palette::kGrey);
        const glm::vec3 a = at(kFrame[j], 0.05f), c = at(kFrame[j + 1], 0.05f);
        const glm::vec3 d = at(kHill[j + 1], slopeOut(kHill[j + 1])), e = at(kHill[j], slopeOut(kHill[j]));
        b.quadFacing(glm::mat4(1.0f), a, c, d, e, out + up, j >= 3 && j <= 4 ? palette::kLime : palette::kGreen);
    }
    // A keystone and a name board so the mouth reads from far away.
    b.box(frameMatrix(f, off + out * 0.1f + glm::vec3(0, 2.55f, 0)), {0.25f, 0.5f, 0.6f}, palette::kOrange, 0.05f);
    b.box(frameMatrix(f, off + out * 0.12f + glm::vec3(0, 2.9f, 0)), {0.08f, 0.3f, 1.4f}, palette::kCream, 0.03f);
}

// ---- bridges -------------------------------------------------------------------------

// Deck under the track from x0 to x1 (attachment frame), with low side walls.
void deck(MeshBuilder& b, float x0, float x1, const glm::vec4& side) {
    const float cx = (x0 + x1) * 0.5f, len = x1 - x0;
    b.box(translate({cx, kGroundY - 0.2f, 0}), {len, 0.4f, 2.6f}, palette::kConcrete, 0.05f);
    for (float z : {1.2f, -1.2f}) b.box(translate({cx, kGroundY + 0.25f, z}), {len, 0.5f, 0.2f}, side, 0.06f);
}

void buildBridge(MeshBuilder& b, float x0, float x1) {
    deck(b, x0, x1, palette::kRed);
    // Plate girders under the deck, bright blue with bolts of light.
    const float cx = (x0 + x1) * 0.5f, len = x1 - x0;
    for (float z : {0.9f, -0.9f}) b.box(translate({cx, kGroundY - 0.75f, z}), {len, 0.7f, 0.16f}, palette::kBlue, 0.04f);
}

void buildArchBottom(MeshBuilder& b, float x0, float x1) {
    deck(b, x0, x1, palette::kCream);
    const float cx = (x0 + x1) * 0.5f, half = (x1 - x0) * 0.5f;
    // A stone arch on each side, springing from the level below.
    std::vector<glm::vec2> outline;
    const int n = 8;
    const float rise = 3.1f, base = kGroundY - 3.5f, topY = kGroundY - 0.4f;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n, x = -half + 2 * half * t;
        outline.push_back({x, base + rise * std::sin(glm::pi<float>() * t) * 0.95f});
    }
    for (float z : {1.05f, -1.05f})
        for (int i = 0; i < n; ++i) {
            const glm::vec2 a = outline[i], c = outline[i + 1], d = c - a;
            b.box(translate({cx + (a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f - 0.15f, z}) * rotateZ(glm::degrees(std::atan2(d.y, d.x))),
                  {glm::length(d) + 0.05f, 0.3f, 0.4f}, palette::kOrange);
        }
    // Spandrel walls fill from the arch up to the deck.
    for (float z : {1.0f, -1.0f}) {
        for (int i = 0; i < n; ++i) {
            const glm::vec2 a = outline[i], c = outline[i + 1];
            const float w = c.x - a.x, mx = (a.x + c.x) * 0.5f, my = std::min(a.y, c.y);
            b.box(translate({cx + mx, (my + topY) * 0.5f, z}), {w, topY - my, 0.35f},
                  i % 2 ? palette::kTan : palette::kCream);
        }
    }
}

void buildArchUp(MeshBuilder& b, float x0, float x1) {
    deck(b, x0, x1, palette::kBlue);
    const float cx = (x0 + x1) * 0.5f, half = (x1 - x0) * 0.5f;
    const int n = 8;
    for (float z : {1.25f, -1.25f}) {
        for (int i = 0; i < n; ++i) {
            const float t0 = static_cast<float>(i) / n, t1 = static_cast<float>(i + 1) / n;
            const glm::vec3 p0(cx - half + 2 * half * t0, 0.1f + 2.9f * std::sin(glm::pi<float>() * t0), z);
            const glm::vec3 p1(cx - half + 2 * half * t1, 0.1f + 2.9f * std::sin(glm::pi<float>() * t1), z);
            const glm::vec3 d = p1 - p0;
            const float ang = glm::degrees(std::atan2(d.y, d.x));
            b.box(translate((p0 + p1) * 0.5f) * rotateZ(ang), {glm::length(d) + 0.1f, 0.28f, 0.28f}, palette::kRed, 0.05f);
            if (i > 0) b.box(translate({p0.x, (p0.y + 0.1f) * 0.5f, z}), {0.08f, p0.y - 0.1f, 0.08f}, palette::kWhite);
        }
    }
    // Cross braces over the top keep the two arches together.
    for (float t : {0.35f, 0.5f, 0.65f})
        b.box(translate({cx - half + 2 * half * t, 0.1f + 2.9f * std::sin(glm::pi<float>() * t), 0}), {0.16f, 0.16f, 2.5f},
              palette::kRed);
}

void buildTruss(MeshBuilder& b, float x0, float x1) {
    deck(b, x0, x1, palette::kGreen);
    const float len = x1 - x0;
    const int bays = std::max(2, static_cast<int>(std::round(len / 2.0f)));
    const float top = kGroundY - 0.4f, bottom = kGroundY - 1.9f, step = len / bays;
    for (float z : {1.1f, -1.1f}) {
        b.box(translate({(x0 + x1) * 0.5f, bottom, z}), {len, 0.2f, 0.2f}, palette::kYellow, 0.04f);
        for (int i = 0; i < bays; ++i) {
            const glm::vec3 a(x0 + step * i, top, z), c(x0 + step * (i + 0.5f), bottom, z), e(x0 + step * (i + 1), top, z);
            for (auto [p, q] : {std::pair{a, c}, std::pair{c, e}}) {
                const glm::vec3 d = q - p;
                b.box(translate((p + q) * 0.5f) * rotateZ(glm::degrees(std::atan2(d.y, d.x))),
                      {glm::length(d), 0.16f, 0.16f}, palette::kYellow, 0.03f);
            }
        }
    }
}

// ---- level crossings -----------------------------------------------------------------

// The road runs across the track (along z) out to a turning circle at each end, where the
// stage puts the houses, farms or shops it serves.
constexpr float kRoadReach = 11.0f;   // from the track to the start of each turning circle
constexpr float kRoadCircle = 2.8f;   // radius of the turning circles

void buildRoad(MeshBuilder& b, float width) {
    const float top = -0.04f, h = top - kGroundY + 0.02f;
    b.box(translate({0, (kGroundY + top) * 0.5f, 0}), {width, h, 2 * kRoadReach}, palette::kRoadGrey);
    // Crossing planks between and beside the rails, and white edge lines up to the circles.
    b.box(translate({0, -0.03f, 0}), {width, 0.02f, 2.0f}, palette::kDarkGrey);
    for (float x : {width * 0.5f - 0.15f, -width * 0.5f + 0.15f})
        for (float z : {1.0f, -1.0f})
            b.box(translate({x, top + 0.005f, z * (1.6f + (kRoadReach - 1.6f) * 0.5f)}), {0.1f, 0.02f, kRoadReach - 1.6f},
                  palette::kWhite);
    for (float z : {kRoadReach, -kRoadReach}) {
        const glm::vec3 c(0, kGroundY, z + (z > 0 ? 1.0f : -1.0f) * (kRoadCircle - 0.4f));
        b.cylinder(translate(c), kRoadCircle, h - 0.005f, 10, palette::kRoadGrey);
        // A little island of grass and a sign in the middle of the circle.
        b.cylinder(translate(c), 0.9f, h + 0.06f, 7, palette::kGrassLight);
        b.box(translate(c + glm::vec3(0, 0.8f, 0)), {0.1f, 1.6f, 0.1f}, palette::kLightGrey);
        b.box(translate(c + glm::vec3(0, 1.6f, 0)), {0.08f, 0.5f, 0.5f}, palette::kBlue);
    }
    // Stop lines before the barriers.
    for (float z : {3.4f, -3.4f}) b.box(translate({0, top + 0.005f, z}), {width - 0.4f, 0.02f, 0.2f}, palette::kWhite);
}

void buildPost(MeshBuilder& b) {
    b.box(translate({0, kGroundY + 0.2f, 0}), {0.5f, 0.4f, 0.5f}, palette::kDarkGrey, 0.06f);
    for (int i = 0; i < 5; ++i)
        b.cylinder(translate({0, kGroundY + 0.4f + 0.4f * i, 0}), 0.08f, 0.4f, 6,
                   i % 2 ? palette::kBlack : palette::kYellow, false);
    b.cylinder(translate({0, kGroundY + 2.4f, 0}), 0.08f, 0.5f, 6, palette::kBlack);
    // The crossbuck and the lamp bracket.
    for (float a : {35.0f, -35.0f}) b.box(translate({0, 2.5f, 0.08f}) * rotateZ(a), {1.1f, 0.16f, 0.04f}, palette::kYellow, 0.02f);
    b.box(translate({0, 1.75f, 0}), {0.9f, 0.1f, 0.1f}, palette::kBlack);
}

void buildLamp(MeshBuilder& housing, MeshBuilder& lit) {
    housing.cylinder(translate({0, 0, -0.06f}) * rotateX(90.0f), 0.19f, 0.12f, 8, palette::kBlack);
    housing.sphere(translate({0, 0, 0.06f}), 0.14f, 3, 8, palette::kLampOff);
    lit.sphere(translate({0, 0, 0.07f}), 0.155f, 3, 8, palette::rgb(255, 60, 40));
}

void buildBarrier(MeshBuilder& b, float length) {
    // The arm points along -x from the pivot; a counterweight sits behind it.
    const int stripes = 6;
    for (int i = 0; i < stripes; ++i) {
        const float seg = length / stripes;
        b.box(translate({-seg * (i + 0.5f), 0, 0}), {seg, 0.12f, 0.1f}, i % 2 ? palette::kWhite : palette::kRed);
    }
    b.box(translate({0.25f, 0, 0}), {0.4f, 0.22f, 0.2f}, palette::kDarkGrey, 0.04f);
}

void buildMachine(MeshBuilder& b) {
    b.box(translate({0, kGroundY + 0.45f, 0}), {0.5f, 0.9f, 0.45f}, palette::kYellow, 0.08f);
    b.box(translate({0, kGroundY + 0.95f, 0}), {0.4f, 0.12f, 0.35f}, palette::kBlack, 0.03f);
}

void buildBell(MeshBuilder& b) {
    b.frustum(translate({0, -0.15f, 0}), 0.18f, 0.06f, 0.22f, 8, palette::kGold);
    b.sphere(translate({0, -0.17f, 0}), 0.05f, 2, 6, palette::kDarkGrey);
}

struct CrossingMeshes {
    std::shared_ptr<const engine::MeshData> road, post, housing, lit, arm, machine, bell;
};

void buildCrossing(engine::Node& root, const CrossingMeshes& m, bool wide,
                   const std::function<void(engine::Node&, const CrossingParts&)>& hook) {
    ModelLibrary::show(root, m.road);
    CrossingParts parts;
    const float postX = wide ? 3.1f : 2.1f;
    int lamp = 0;
    // One post at the near-right corner of each approach; sides are z > 0 and z < 0.
    for (float side : {1.0f, -1.0f}) {
        const glm::vec3 postPos(side * postX, 0, side * 2.3f);
        engine::Node* post = ModelLibrary::part(root, "Post" + std::to_string(lamp / 2), postPos, m.post);
        // The post faces the traffic coming along its side of the road.
        post->setLocalEulerAngles({0, side > 0 ? 0.0f : 180.0f, 0});
        for (int k = 0; k < 2; ++k) {
            engine::Node* l = ModelLibrary::part(*post, (k == 0 ? "LightL" : "LightR") + std::to_string(lamp / 2),
                                                 {k == 0 ? -0.42f : 0.42f, 1.75f, 0.1f}, m.housing);
            ModelLibrary::part(*l, "Lit", {0, 0, 0}, m.lit)->setActive(false);
            (k == 0 ? parts.lightsL : parts.lightsR).push_back(l);
            ++lamp;
        }
        if (!parts.bell) parts.bell = ModelLibrary::part(*post, "Bell", {0, 2.2f, 0}, m.bell);
    }
    // Barriers: a left one pivots on the +x side and reaches across towards -x; a right one
    // the other way. The narrow road has one per side, the wide one two per side.
    auto barrier = [&](bool left, float z, int index) {
        const float px = left ? postX - 0.55f : -postX + 0.55f;
        ModelLibrary::part(root, std::string("Machine") + (left ? "L" : "R") + std::to_string(index), {px, 0, z},
                           m.machine);
        engine::Node* bar =
            ModelLibrary::part(root, std::string(left ? "BarL" : "BarR") + std::to_string(index), {px, 0.75f, z}, m.arm);
        bar->setLocalEulerAngles({0, 0, -90.0f});
        (left ? parts.barsL : parts.barsR).push_back(bar);
    };
    if (wide) {
        barrier(true, 2.6f, 0);
        barrier(false, 2.6f, 0);
        barrier(true, -2.6f, 1);
        barrier(false, -2.6f, 1);
    } else {
        barrier(true, 2.6f, 0);
        barrier(false, -2.6f, 0);
    }
    if (hook) hook(root, parts);
}

}  // namespace

void registerAttachmentTemplates(engine::TemplateRegistry& reg, std::shared_ptr<ModelLibrary> lib,
                                 const ModelHooks& hooks) {
    registerStationTemplates(reg, lib);

    const std::pair<const char*, RAIL_TYPE> tunnels[] = {
        {"Tunnel_S0", RAIL_TYPE::S0},     {"Tunnel_S1", RAIL_TYPE::S1},     {"Tunnel_S2", RAIL_TYPE::S2},
        {"Tunnel_C0_R", RAIL_TYPE::C0_R}, {"Tunnel_C0_L", RAIL_TYPE::C0_L}, {"Tunnel_C1_R", RAIL_TYPE::C1_R},
        {"Tunnel_C1_L", RAIL_TYPE::C1_L}};
    for (auto [name, railType] : tunnels) {
        const RAIL_TYPE type = railType;  // clang 14 (the web toolchain) cannot capture a structured binding
        auto hill = lib->mesh(name, [type](MeshBuilder& b) { buildTunnelHill(b, type); });
        auto mouthStart = lib->mesh(std::string(name) + "/start", [type](MeshBuilder& b) { buildTunnelMouth(b, type, 0); });
        auto mouthEnd = lib->mesh(std::string(name) + "/end", [type](MeshBuilder& b) { buildTunnelMouth(b, type, 1); });
        reg.add(name, [hill, mouthStart, mouthEnd](engine::Node& root) {
            ModelLibrary::show(root, hill);
            ModelLibrary::part(root, TunnelPortals::kStart, {0, 0, 0}, mouthStart);
            ModelLibrary::part(root, TunnelPortals::kEnd, {0, 0, 0}, mouthEnd);
            // Inside a run of tunnel rails only the run's two ends keep their mouths.
            root.addComponent<TunnelPortals>();
        });
    }

    // S0 bridges span the whole rail around the anchor; slanted ones the S1 diagonal.
    const float s0a = -kAnchorX, s0b = RailPathDefine::length(RAIL_TYPE::S0) - kAnchorX;
    const float s1a = -kAnchorX, s1b = RailPathDefine::length(RAIL_TYPE::S1) - kAnchorX;
    using BridgeFn = void (*)(MeshBuilder&, float, float);
    const std::tuple<const char*, BridgeFn, float, float> bridges[] = {
        {"Bridge", buildBridge, s0a, s0b},
        {"Bridge_Arch_bottom", buildArchBottom, s0a, s0b},
        {"Bridge_Arch_bottom_slant", buildArchBottom, s1a, s1b},
        {"Bridge_Arch_up", buildArchUp, s0a, s0b},
        {"Bridge_Arch_up_slant", buildArchUp, s1a, s1b},
        {"Bridge_Digit_bottom", buildTruss, s0a, s0b},
        {"Bridge_Digit_bottom_slant", buildTruss, s1a, s1b}};
    // Built when a stage first places one.
    for (auto [name, fn, a, b] : bridges)
        reg.add(name, [lib, key = std::string(name), fn = fn, a = a, b = b](engine::Node& root) {
            ModelLibrary::show(root, lib->mesh(key, [&](MeshBuilder& mb) { fn(mb, a, b); }));
        });

    CrossingMeshes cm;
    cm.post = lib->mesh("crossing/post", buildPost);
    MeshBuilder housing, lit;
    buildLamp(housing, lit);
    cm.housing = lib->mesh("crossing/lamp", [&](MeshBuilder& b) { b.append(housing.mesh(), glm::mat4(1.0f)); });
    cm.lit = lib->mesh("crossing/lit", [&](MeshBuilder& b) { b.append(lit.mesh(), glm::mat4(1.0f)); });
    cm.machine = lib->mesh("crossing/machine", buildMachine);
    cm.bell = lib->mesh("crossing/bell", buildBell);
    for (bool wide : {false, true}) {
        CrossingMeshes m = cm;
        m.road = lib->mesh(wide ? "crossing/road2" : "crossing/road1",
                           [wide](MeshBuilder& b) { buildRoad(b, wide ? 5.0f : 3.0f); });
        m.arm = lib->mesh(wide ? "crossing/arm2" : "crossing/arm1",
                          // Each arm stops just short of the far edge of its road (or of the
                          // middle, where two arms meet on the wide road).
                          [wide](MeshBuilder& b) { buildBarrier(b, wide ? 2.5f : 2.85f); });
        auto hook = hooks.crossing;
        reg.add(wide ? "Crossing2" : "Crossing1", [m, wide, hook](engine::Node& root) { buildCrossing(root, m, wide, hook); });
    }
}

}  // namespace Velorin::Kivuto

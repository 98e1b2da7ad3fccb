#include "content/models/train_models.h"

#include <string>

#include "content/models/palette.h"
#include "content/models/train_livery.h"
#include "play/catalogue/train_define.h"

namespace Velorin::Kivuto {
namespace {

constexpr float kGap = 0.13f;    // from a car's end to its coupler
constexpr float kFloor = 0.36f;  // body underside above the rails
constexpr float kWidth = 1.1f;
constexpr float kNoseScale = 4.0f;  // the nose frame's scale (its offsets are small)

enum class Car { LEAD, MIDDLE, REAR };

struct Span {
    float back, front;  // z of the body's ends
};

Span spanOf(const TrainParam& p, Car car) {
    switch (car) {
        case Car::LEAD: return {-(p.LEAD_L * kCarLengthScale - kGap), p.LEAD_R1 * kCarLengthScale - kGap};
        case Car::MIDDLE: return {-(p.MIDDLE_L * kCarLengthScale - kGap), p.MIDDLE_R * kCarLengthScale - kGap};
        case Car::REAR: return {-(p.REAR_L1 * kCarLengthScale - kGap), p.REAR_R * kCarLengthScale - kGap};
    }
    return {-1, 1};
}

void bogies(MeshBuilder& b, float back, float front, const glm::vec4& wheel) {
    for (float zc : {back + 0.55f, front - 0.55f}) {
        b.box(translate({0, 0.27f, zc}), {0.9f, 0.18f, 0.8f}, palette::kDarkGrey, 0.04f);
        for (float dz : {-0.25f, 0.25f})
            for (float x : {-0.38f, 0.38f})
                // The hexagon's flat rests on the rail.
                b.cylinder(translate({x, 0.16f * 0.866f, zc + dz}) * rotateZ(90.0f) * translate({0, -0.05f, 0}), 0.16f, 0.1f, 6, wheel);
    }
}

// Windows along both sides from z0 to z1, with doors at the ends.
void sideWindows(MeshBuilder& b, float z0, float z1, float y, float h, const glm::vec4& c, bool doors, const glm::vec4& door) {
    const int n = std::max(1, static_cast<int>((z1 - z0) / 0.55f));
    const float step = (z1 - z0) / n;
    for (float s : {1.0f, -1.0f}) {
        const glm::mat4 side = translate({s * (kWidth * 0.5f + 0.01f), 0, 0}) * rotateY(s * 90.0f);
        for (int i = 0; i < n; ++i) b.panel(side * translate({-s * (z0 + step * (i + 0.5f)), y, 0}), step * 0.7f, h, c);
        if (doors)
            for (float z : {z0 - 0.15f, z1 + 0.15f}) b.panel(side * translate({-s * z, y - 0.2f, 0.001f}), 0.32f, h + 0.45f, door);
    }
}

void boxBody(MeshBuilder& b, const TrainLivery& l, float back, float front, float top) {
    const float len = front - back, mid = (front + back) * 0.5f;
    b.box(translate({0, (kFloor + top) * 0.5f, mid}), {kWidth, top - kFloor, len}, l.body, 0.14f);
    b.box(translate({0, kFloor + 0.28f, mid}), {kWidth + 0.02f, 0.14f, len - 0.2f}, l.stripe);
    b.box(translate({0, top + 0.02f, mid}), {kWidth - 0.25f, 0.1f, len - 0.3f}, l.roof, 0.04f);
    if (l.special) {
        // Gold trim: a band under the roof, a roof line and a star on each side.
        b.box(translate({0, top - 0.1f, mid}), {kWidth + 0.03f, 0.1f, len - 0.2f}, palette::kGold);
        b.box(translate({0, top + 0.08f, mid}), {0.2f, 0.06f, len - 0.4f}, palette::kGold);
        for (float s : {1.0f, -1.0f}) {
            const glm::mat4 side = translate({s * (kWidth * 0.5f + 0.02f), kFloor + 0.34f, mid}) * rotateY(s * 90.0f);
            for (int k = 0; k < 2; ++k) b.panel(side * rotateZ(45.0f * k), 0.26f, 0.26f, palette::kGold);
        }
    }
}

// Head lamps on a lead car, tail lamps on a rear car.
void lamps(MeshBuilder& b, float z, float y, bool rear) {
    const glm::vec4 c = rear ? palette::kRed : palette::kYellow;
    for (float x : {-0.33f, 0.33f}) b.sphere(translate({x, y, z}), 0.07f, 2, 5, c);
}

void pantograph(MeshBuilder& b, float z, float top) {
    b.box(translate({0, top + 0.12f, z}), {0.5f, 0.06f, 0.3f}, palette::kDarkGrey);
    b.box(translate({0, top + 0.3f, z}) * rotateX(30.0f), {0.05f, 0.4f, 0.05f}, palette::kDarkGrey);
    b.box(translate({0, top + 0.45f, z + 0.1f}), {0.7f, 0.04f, 0.06f}, palette::kDarkGrey);
}

// With an opening nose the body's nose stops short of the front: the two cover halves
// (separate nodes) make its tip.
constexpr float kNoseTipCut = 0.33f;     // how far short of the front the body's nose ends
constexpr float kNoseFrameBack = 0.42f;  // the nose frame's place behind the front

// The front end of a lead car (the rear car is the same turned round), reaching to front.
void frontEnd(MeshBuilder& b, const TrainLivery& l, float front, float top, bool rearLamps, bool opening) {
    switch (l.style) {
        case TrainStyle::BULLET: {
            const float nose = 1.05f;
            const float z = front - nose;
            // A long rounded nose with a low cockpit canopy set into its top.
            b.sphere(translate({0, 0.86f, z}) * scale3({kWidth * 0.5f, 0.56f, opening ? nose - kNoseTipCut : nose}), 1.0f, 5,
                     10, l.body);
            b.sphere(translate({0, 1.2f, z + 0.2f}) * scale3({0.34f, 0.22f, 0.55f}), 1.0f, 3, 8, l.window);
            b.box(translate({0, kFloor + 0.2f, z - 0.05f}), {kWidth + 0.02f, 0.14f, 0.3f}, l.stripe);
            lamps(b, front - (opening ? 0.62f : 0.3f), 0.7f, rearLamps);
            return;
        }
        case TrainStyle::EXPRESS: {
            // A wedge: upright below, a raked windscreen above.
            const float nose = 0.5f;
            const glm::vec2 a(nose, kFloor + 0.45f), c(nose * 0.35f, top - 0.04f);
            const glm::vec2 outline[] = {{0, kFloor}, {nose, kFloor}, a, c, {0, top}};
            const glm::mat4 m = translate({0, 0, front - nose}) * rotateY(-90.0f);
            b.extrude(m, outline, kWidth - 0.02f, l.body);
            const glm::vec2 d = c - a;
            const glm::vec2 n = glm::normalize(glm::vec2(d.y, -d.x)) * 0.012f;
            auto at = [&](float t, float x) {
                const glm::vec2 q = a + d * t + n;
                return glm::vec3(x, q.y, front - nose + q.x);
            };
            b.quadFacing(glm::mat4(1.0f), at(0.2f, -0.42f), at(0.2f, 0.42f), at(0.9f, 0.42f), at(0.9f, -0.42f),
                         {0, n.y, n.x}, l.window);
            b.box(translate({0, kFloor + 0.3f, front - 0.02f}), {kWidth - 0.1f, 0.1f, 0.04f}, l.stripe);
            lamps(b, front, kFloor + 0.18f, rearLamps);
            return;
        }
        case TrainStyle::TRAM:
        case TrainStyle::COMMUTER:
        case TrainStyle::DIESEL: {
            b.panel(translate({0, top - 0.35f, front + 0.005f}), 0.85f, 0.4f, l.window);
            b.panel(translate({0, kFloor + 0.28f, front + 0.006f}), 0.9f, 0.12f, l.stripe);
            lamps(b, front + 0.01f, kFloor + 0.15f, rearLamps);
            return;
        }
        case TrainStyle::STEAM: return;
    }
}

void steamLoco(MeshBuilder& b, const TrainLivery& l, float back, float front) {
    const float cab = back + 1.0f;
    b.box(translate({0, 0.95f, back + 0.5f}), {kWidth, 1.2f, 1.0f}, l.body, 0.1f);
    b.box(translate({0, 1.6f, back + 0.5f}), {kWidth + 0.15f, 0.1f, 1.2f}, palette::kBlack, 0.03f);
    b.panel(translate({kWidth * 0.5f + 0.01f, 1.15f, back + 0.5f}) * rotateY(90.0f), 0.5f, 0.4f, palette::kCream);
    b.panel(translate({-kWidth * 0.5f - 0.01f, 1.15f, back + 0.5f}) * rotateY(-90.0f), 0.5f, 0.4f, palette::kCream);
    b.box(translate({0, 0.45f, (cab + front) * 0.5f}), {0.9f, 0.2f, front - cab}, palette::kBlack);
    b.cylinder(translate({0, 0.95f, cab}) * rotateX(90.0f), 0.42f, front - cab - 0.1f, 10, l.body);
    b.cylinder(translate({0, 0.95f, front - 0.1f}) * rotateX(90.0f), 0.38f, 0.08f, 10, palette::kDarkGrey);
    b.frustum(translate({0, 1.3f, front - 0.45f}), 0.13f, 0.2f, 0.5f, 8, palette::kBlack);
    b.sphere(translate({0, 1.4f, cab + 0.55f}), 0.18f, 3, 6, palette::kGold);
    b.box(translate({0, 0.95f, (cab + front) * 0.5f}), {0.9f, 0.08f, front - cab - 0.2f}, l.stripe);
    b.sphere(translate({0, 1.25f, front - 0.08f}), 0.1f, 2, 5, palette::kYellow);
    // Cowcatcher and big red drivers.
    b.box(translate({0, 0.14f, front - 0.12f}) * rotateX(-30.0f), {0.9f, 0.22f, 0.12f}, palette::kRed, 0.03f);
    for (float z : {cab + 0.15f, cab + 0.7f})
        for (float x : {-0.42f, 0.42f})
            b.cylinder(translate({x, 0.3f * 0.924f, z}) * rotateZ(90.0f) * translate({0, -0.05f, 0}), 0.3f, 0.1f, 8, palette::kRed);
    b.box(translate({0, 0.27f, back + 0.45f}), {0.8f, 0.18f, 0.7f}, palette::kDarkGrey, 0.04f);
}

void buildCar(MeshBuilder& b, const TrainParam& p, const TrainLivery& l, Car car) {
    const Span sp = spanOf(p, car);
    // The rear car is the lead car turned round: build it facing +z, then turn it.
    MeshBuilder local;
    const Span s = car == Car::REAR ? Span{-sp.front, -sp.back} : sp;
    const bool end = car != Car::MIDDLE;
    const float top = l.style == TrainStyle::TRAM ? 1.45f : 1.5f;
    if (end && l.style == TrainStyle::STEAM && car == Car::LEAD) {
        steamLoco(local, l, s.back, s.front);
    } else {
        float bodyFront = s.front;
        if (end && l.style == TrainStyle::BULLET) bodyFront = s.front - 1.05f;
        if (end && l.style == TrainStyle::EXPRESS) bodyFront = s.front - 0.5f;
        boxBody(local, l, s.back, bodyFront, top);
        const bool retro = l.style == TrainStyle::STEAM || l.style == TrainStyle::TRAM;
        sideWindows(local, s.back + 0.35f, bodyFront - (end ? 0.45f : 0.35f), 1.05f, 0.32f, l.window, !retro,
                    l.style == TrainStyle::COMMUTER ? palette::kSilver : l.stripe);
        if (end) frontEnd(local, l, s.front, top, car == Car::REAR, p.canOpen);
        if (l.style == TrainStyle::DIESEL && end)
            local.box(translate({0, top + 0.15f, s.back + 0.6f}), {0.6f, 0.2f, 0.5f}, palette::kDarkGrey, 0.05f);
        if ((l.style == TrainStyle::COMMUTER || l.style == TrainStyle::EXPRESS || l.style == TrainStyle::TRAM) &&
            car != Car::REAR)
            pantograph(local, s.back + 0.7f, top);
        if (l.style == TrainStyle::BULLET && car == Car::MIDDLE) pantograph(local, 0.0f, top);
        if (car == Car::MIDDLE || (end && l.style == TrainStyle::STEAM))
            for (float z : {s.back + 0.02f, s.front - 0.02f})
                local.panel(translate({0, 1.0f, z}) * rotateY(z > 0 ? 0.0f : 180.0f), 0.5f, 0.8f, palette::kDarkGrey);
    }
    bogies(local, s.back, s.front - (end && l.style == TrainStyle::BULLET ? 0.5f : 0.0f), palette::kBlack);
    b.append(local.mesh(), car == Car::REAR ? rotateY(180.0f) : glm::mat4(1.0f));
}

// The two halves of the nose cover and the two coupling-end variants, in the nose frame.
struct NoseMeshes {
    std::shared_ptr<const engine::MeshData> left, right, withConnection, noConnection;
};

NoseMeshes noseMeshes(ModelLibrary& lib, const std::string& id, const TrainLivery& l) {
    const float k = 1.0f / kNoseScale;
    NoseMeshes m;
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;
        (side == 0 ? m.left : m.right) = lib.mesh(id + "/nose" + (side == 0 ? "L" : "R"), [&](MeshBuilder& b) {
            // A quarter-round shell in front of the hinge, reaching to the centre line.
            // A quarter of the nose's tip on its own side of the centre line, in front of the hinge.
            b.sphere(scale3(glm::vec3(k)) * translate({s * 0.17f, 0.0f, 0.22f}) * scale3({0.2f, 0.3f, 0.45f}), 1.0f, 3, 6, l.body);
            b.box(scale3(glm::vec3(k)) * translate({s * 0.17f, -0.16f, 0.3f}), {0.3f, 0.06f, 0.3f}, l.stripe);
        });
    }
    m.withConnection = lib.mesh(id + "/noseWith", [&](MeshBuilder& b) {
        b.box(scale3(glm::vec3(k)) * translate({0, -0.1f, 0.3f}), {0.14f, 0.12f, 0.4f}, palette::kDarkGrey, 0.02f);
    });
    m.noConnection = lib.mesh(id + "/noseWithout", [&](MeshBuilder& b) {
        b.box(scale3(glm::vec3(k)) * translate({0, -0.02f, 0.12f}), {0.42f, 0.36f, 0.06f}, palette::kDarkGrey, 0.03f);
    });
    return m;
}

void buildCouplers(engine::TemplateRegistry& reg, ModelLibrary& lib) {
    auto tarp = lib.mesh("coupler/01", [](MeshBuilder& b) {
        for (int i = 0; i < 3; ++i)
            b.box(translate({0, 0.95f, -0.1f + 0.1f * i}), {0.8f, 0.95f, 0.08f}, i % 2 ? palette::kDarkGrey : palette::kBlack, 0.03f);
        b.box(translate({0, 0.42f, 0}), {0.14f, 0.1f, 0.4f}, palette::kDarkGrey);
    });
    auto half = [&](const char* key, float s) {
        return lib.mesh(key, [s](MeshBuilder& b) {
            b.box(translate({0, 0.42f, s * 0.09f}), {0.12f, 0.1f, 0.2f}, palette::kGrey);
            b.box(translate({0, 0.42f, s * 0.01f}), {0.2f, 0.16f, 0.06f}, palette::kDarkGrey, 0.02f);
        });
    };
    auto l = half("coupler/02L", -1.0f), r = half("coupler/02R", 1.0f);
    reg.add("Coupler_01", [tarp](engine::Node& root) { ModelLibrary::show(root, tarp); });
    reg.add("Coupler_02L", [l](engine::Node& root) { ModelLibrary::show(root, l); });
    reg.add("Coupler_02R", [r](engine::Node& root) { ModelLibrary::show(root, r); });
}

}  // namespace

void registerTrainTemplates(engine::TemplateRegistry& reg, std::shared_ptr<ModelLibrary> lib, const ModelHooks& hooks) {
    buildCouplers(reg, *lib);
    const auto& rows = TrainDefine::Instance().trainParams;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TrainParam& p = rows[i];
        const TrainLivery l = trainLivery(p, i);
        const int nose = noseType(p);
        const char* suffix[3] = {"_01", "_02", "_03"};
        for (int c = 0; c < 3; ++c) {
            const Car car = static_cast<Car>(c);
            const std::string name = p.id + suffix[c];
            auto mesh = lib->mesh("train/" + name, [&](MeshBuilder& b) { buildCar(b, p, l, car); });
            if (nose < 0 || car == Car::MIDDLE) {
                reg.add(name, [mesh](engine::Node& root) { ModelLibrary::show(root, mesh); });
                continue;
            }
            const NoseMeshes nm = noseMeshes(*lib, "train/" + p.id, l);
            const Span sp = spanOf(p, car);
            // The cover sits on the nose's tip, a little inside it.
            const float tip = car == Car::LEAD ? sp.front - kNoseFrameBack : sp.back + kNoseFrameBack;
            auto hook = hooks.nose;
            reg.add(name, [=](engine::Node& root) {
                ModelLibrary::show(root, mesh);
                engine::Node* frame = root.addChild("Nose");
                frame->setLocalPosition({0, 0.74f, tip});
                frame->setLocalEulerAngles({0, car == Car::REAR ? 180.0f : 0.0f, 0});
                frame->setLocalScale(glm::vec3(kNoseScale));
                NoseParts parts;
                parts.type = nose;
                // Closed: the halves meet on the centre line, hinged slightly behind the tip.
                parts.left = ModelLibrary::part(*frame, "t_left", {0, 0, -0.05f}, nm.left);
                parts.right = ModelLibrary::part(*frame, "t_right", {0, 0, -0.05f}, nm.right);
                parts.withConnectionBody = ModelLibrary::part(*frame, "withConnectionBody", {0, 0, -0.05f}, nm.withConnection);
                parts.noConnectionBody = ModelLibrary::part(*frame, "noConnectionBody", {0, 0, -0.06f}, nm.noConnection);
                parts.withConnectionBody->setActive(false);
                if (hook) hook(root, parts);
            });
        }
    }
}

}  // namespace Velorin::Kivuto

#include "content/models/train_models.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/models/palette.h"
#include "content/models/train_bodies.h"
#include "content/models/train_livery.h"
#include "play/catalogue/train_define.h"

namespace Velorin::Kivuto {
namespace {

constexpr float kGap = 0.13f;       // from a car's end to its coupler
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

void buildCar(MeshBuilder& b, const TrainParam& p, const TrainLivery& l, Car car) {
    const Span sp = spanOf(p, car);
    // The rear car is the lead car turned round: build it facing +z, then turn it.
    MeshBuilder local;
    const Span s = car == Car::REAR ? Span{-sp.front, -sp.back} : sp;
    const CarPart part = car == Car::LEAD ? CarPart::LEAD : car == Car::MIDDLE ? CarPart::MIDDLE : CarPart::REAR;
    buildCarBody(local, l, part, s.back, s.front, p.canOpen);
    b.append(local.mesh(), car == Car::REAR ? rotateY(180.0f) : glm::mat4(1.0f));
}

// The nose frame sits this far behind the front; the halves hinge near its origin, where
// the nose behaviour puts them closed (its z for each model, in frame units).
constexpr float kNoseFrameBack = 0.42f;
float closedHingeZ(int type) {
    switch (type) {
        case 2: case 3: case 9: return -0.069f;  // Type203, Type204, Type210
        case 5: case 6: case 7: return -0.106f;  // Type206 to Type208
        default: return -0.05f;
    }
}

// One side (s = +1 or -1) of an ellipsoid cut along its centre plane x = 0: the outside in
// the body's colour, the cut face dark, as the inside of a nose cover is.
void halfEllipsoid(MeshBuilder& b, const glm::mat4& m, glm::vec3 radii, float s, const glm::vec4& outside) {
    MeshBuilder ball;
    ball.sphere(glm::mat4(1.0f), 1.0f, 4, 10, outside);
    engine::MeshData& mesh = ball.mesh();
    for (auto& v : mesh.vertices) {
        v.position.x = s > 0 ? std::max(v.position.x, 0.0f) : std::min(v.position.x, 0.0f);
        v.position *= radii;
    }
    // The faces are flat (three vertices each): their normals follow the new shape.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        engine::Vertex& a = mesh.vertices[mesh.indices[t]];
        engine::Vertex& c = mesh.vertices[mesh.indices[t + 1]];
        engine::Vertex& d = mesh.vertices[mesh.indices[t + 2]];
        const glm::vec3 n = glm::cross(c.position - a.position, d.position - a.position);
        const bool cut = std::abs(a.position.x) + std::abs(c.position.x) + std::abs(d.position.x) < 1e-5f;
        const glm::vec3 nn = glm::length(n) > 1e-9f ? glm::normalize(n) : glm::vec3(s, 0, 0);
        for (engine::Vertex* v : {&a, &c, &d}) {
            v->normal = nn;
            if (cut) v->color = palette::kDarkGrey;
        }
    }
    b.append(mesh, m);
}

// The two halves of the nose cover and the two coupling-end variants, in the nose frame.
struct NoseMeshes {
    std::shared_ptr<const engine::MeshData> left, right, withConnection, noConnection;
};

NoseMeshes noseMeshes(ModelLibrary& lib, const std::string& id, const TrainLivery& l, int type) {
    const float k = 1.0f / kNoseScale;
    // Closed, each half reaches from its hinge to just short of the front: together they are
    // the nose's whole tip, so opened they swing clear of it like two doors.
    const float reach = kNoseFrameBack - kNoseScale * closedHingeZ(type) - 0.03f;
    NoseMeshes m;
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;
        (side == 0 ? m.left : m.right) = lib.mesh(id + "/nose" + (side == 0 ? "L" : "R"), [&](MeshBuilder& b) {
            const glm::mat4 f = scale3(glm::vec3(k));
            // Closed, the two halves make one smooth rounded tip.
            halfEllipsoid(b, f * translate({0.0f, 0.0f, reach * 0.4f}), {0.5f, 0.38f, reach * 0.6f}, s, l.body);
            b.box(f * translate({s * 0.22f, -0.26f, reach * 0.42f}), {0.44f, 0.09f, reach * 0.75f}, l.stripe);
            // A lamp on each half, so the two pieces show which way they swing.
            b.sphere(f * translate({s * 0.26f, -0.06f, reach * 0.88f}), 0.07f, 2, 5, palette::kYellow);
        });
    }
    // Behind the halves: the coupler's dark recess and hook, shown when they open.
    m.withConnection = lib.mesh(id + "/noseWith", [&](MeshBuilder& b) {
        b.box(scale3(glm::vec3(k)) * translate({0, -0.1f, 0.35f}), {0.16f, 0.14f, 0.5f}, palette::kSilver, 0.02f);
    });
    m.noConnection = lib.mesh(id + "/noseWithout", [&](MeshBuilder& b) {
        b.box(scale3(glm::vec3(k)) * translate({0, -0.02f, 0.1f}), {0.5f, 0.42f, 0.08f}, palette::kDarkGrey, 0.03f);
        b.box(scale3(glm::vec3(k)) * translate({0, -0.12f, 0.22f}), {0.14f, 0.12f, 0.22f}, palette::kSilver, 0.02f);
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
        const TrainParam& p = rows[i];  // the catalogue lives as long as the program
        const TrainLivery l = trainLivery(p, i);
        const int nose = noseType(p);
        const char* suffix[3] = {"_01", "_02", "_03"};
        for (int c = 0; c < 3; ++c) {
            const Car car = static_cast<Car>(c);
            const std::string name = p.id + suffix[c];
            // A car's meshes are built when a train first needs the car: a stage shows a few
            // of the 174.
            auto mesh = [lib, &p, l, car, key = "train/" + name] {
                return lib->mesh(key, [&](MeshBuilder& b) { buildCar(b, p, l, car); });
            };
            if (nose < 0 || car == Car::MIDDLE) {
                reg.add(name, [mesh](engine::Node& root) { ModelLibrary::show(root, mesh()); });
                continue;
            }
            const Span sp = spanOf(p, car);
            // The cover sits on the nose's tip, a little inside it.
            const float tip = car == Car::LEAD ? sp.front - kNoseFrameBack : sp.back + kNoseFrameBack;
            auto hook = hooks.nose;
            reg.add(name, [=, &p](engine::Node& root) {
                ModelLibrary::show(root, mesh());
                const NoseMeshes nm = noseMeshes(*lib, "train/" + p.id, l, nose);
                engine::Node* frame = root.addChild("Nose");
                frame->setLocalPosition({0, 0.74f, tip});
                frame->setLocalEulerAngles({0, car == Car::REAR ? 180.0f : 0.0f, 0});
                frame->setLocalScale(glm::vec3(kNoseScale));
                NoseParts parts;
                parts.type = nose;
                // Closed: the halves meet on the centre line, hinged slightly behind the tip.
                const float hinge = closedHingeZ(nose);
                parts.left = ModelLibrary::part(*frame, "t_left", {0, 0, hinge}, nm.left);
                parts.right = ModelLibrary::part(*frame, "t_right", {0, 0, hinge}, nm.right);
                parts.withConnectionBody = ModelLibrary::part(*frame, "withConnectionBody", {0, 0, -0.05f}, nm.withConnection);
                parts.noConnectionBody = ModelLibrary::part(*frame, "noConnectionBody", {0, 0, -0.06f}, nm.noConnection);
                parts.withConnectionBody->setActive(false);
                if (hook) hook(root, parts);
            });
        }
    }
}

}  // namespace Velorin::Kivuto

/*
 * Turns a stage description into the game's stage records and refuses any layout that breaks the
 * rules of track, trains or scenery. Tracks are laid piece by piece in a scratch scene, which
 * supplies each rail's end point and exit heading, and rails that meet share a pin. Scenery and
 * station data follow, using the labels gathered on the way. The records are then built a second
 * time in a fresh scene, and that graph is tested, the points are set and ill-fitting row scenery
 * is dropped. The steps share one output object and run in a fixed order; the first one to fail
 * ends the work with a message.
 */
#include "tools/stages/stage_author.h"
#include "tools/stages/sight_footprint.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/world.h"
#include "track/pin.h"
#include "track/placeholder_templates.h"
#include "track/rail.h"
#include "track/rail_attachment_define.h"
#include "track/rail_helper.h"
#include "track/rail_path_define.h"
#include "track/sight_define.h"
#include "track/stage_nodes.h"
#include "track/world_builder.h"

namespace Velorin::Kivuto::Tools {
namespace {

constexpr float kLevelHeight = 3.5f;
constexpr float kGroundY = -0.3f;  // where scenery stands, under the rail tops at 0
constexpr float kLattice = 5.0f;
// Pin ids run upwards from here without gaps, so a pin's index in the vector is its id minus 1001.
constexpr int kFirstPinId = 1001;
// The longest train: 16 cars of the catalogue's longest kind, half a car from body to body
// at the play scene's 0.93 of the editor spacing.
constexpr float kBodyGap = 0.5f * 3.5f * 0.93f;
// A body gap is 0.5 * 3.5 * 0.93 = 1.6275, so the longest train takes up about 52.1 units of
// track.
constexpr float kLongestTrain = 32 * kBodyGap;

// A scene with the track builders over stand-in templates.
struct Workbench {
    engine::World world;
    // Built from the world's scene root, so it is declared after the world and destroyed before
    // it.
    StageNodes nodes;

    Workbench() {
        registerTrackPlaceholderTemplates(world.templates());
        nodes = StageNodes::build(world.sceneRoot());
    }
};

// Rounding noise of the path tables would otherwise pile up along a line.
float snap(float v, float step) {
    // Only values within 0.01 of a multiple are moved: with step 5, 9.996 becomes 10 while 7.5
    // stays as it is, so real offsets from the lattice survive.
    const float r = std::round(v / step) * step;
    return std::fabs(r - v) < 0.01f ? r : v;
}

glm::vec3 snapped(glm::vec3 p) { return {snap(p.x, kLattice), snap(p.y, kLevelHeight), snap(p.z, kLattice)}; }

// The short straight 's' also falls to STRAIGHT; its length travels separately, in the isShort
// flag of placeTracks.
DESTINATION destinationOf(char kind) {
    switch (kind) {
        case 'L': return DESTINATION::TURNLEFT;
        case 'R': return DESTINATION::TURNRIGHT;
        case 'U': return DESTINATION::UP;
        case 'D': return DESTINATION::DOWN;
        default: return DESTINATION::STRAIGHT;
    }
}

// Least distance from the track for a body's middle, chosen by the size written in its id. Callers
// take the larger of this and a distance worked out from the footprint.
float sightClearance(const std::string& id) {
    if (id.find("20x20") != std::string::npos) return 11.0f;
    if (id.find("10x10") != std::string::npos) return 6.5f;
    return StageAuthor::kSightClearance;
}

bool isRamp(const Rail& r) { return r.isSlope(); }
// Tests the start of the attachment's name, so one prefix covers a whole family; a rail without an
// attachment carries nothing.
bool carries(const Rail& r, const char* prefix) { return r.railAttachmentId && r.railAttachmentId->rfind(prefix, 0) == 0; }

std::string at(const IndependentSightData& s) {
    return "scenery \"" + s.sight_string_id + "\" at (" + std::to_string(s.position.x) + ", " +
           std::to_string(s.position.z) + ")";
}

// A level crossing's road in the ground plan: its middle, the rail's way and the road's.
struct Road {
    // Ground-plan vectors hold the world's z in their y. The two directions are perpendicular unit
    // vectors, so a dot product with either gives a distance in world units.
    glm::vec2 middle, along, across;
    float halfWidth;
    const Rail* rail;
};

std::vector<Road> roadsOf(const StageBuildResult& r) {
    std::vector<Road> roads;
    for (const auto& ref : r.rails) {
        const Rail* rail = ref.get();
        if (!rail->isCrossing()) continue;
        // The road crosses at half the rail's length, and the track's direction there fixes both
        // axes: a rail running along (1, 0) gets a road along (0, 1).
        const PathPoint mid = rail->railPath->getPoint(0.5f * rail->railPath->length());
        const glm::vec2 d = glm::normalize(glm::vec2(mid.direction.x, mid.direction.z));
        roads.push_back({{mid.position.x, mid.position.z}, d, {-d.y, d.x},
                         *rail->railAttachmentId == "Crossing2" ? kRoadHalfWidth2 : kRoadHalfWidth1, rail});
    }
    return roads;
}

// What later steps need of a laid rail: where the next piece starts, which way it heads, and
// whether it belongs to a main track, which decides how points are set.
struct PlacedRail {
    int id = 0;
    glm::vec3 end{0.0f};
    DIRECTION exit = DIRECTION::E;
    bool main = false;
};

// Holds the state of one authoring run. It keeps references to the description and the error text,
// so both must outlive it.
class Authoring {
public:
    Authoring(const StageDescription& d, std::string& error) : d_(d), error_(error) {}

    std::optional<AuthoredStage> run() {
        // The order matters: writeMeta looks up labels that placeTracks records, and check needs
        // all the records. The first failure stops the chain and leaves its message in error_.
        if (!placeTracks() || !placeSights() || !writeMeta() || !check()) return std::nullopt;
        return out_;
    }

private:
    // Returns false so that a step can report and leave in one statement.
    bool fail(const std::string& why) {
        error_ = d_.id + ": " + why;
        return false;
    }

    int pinAt(const glm::vec3& p) {
        // Reusing a pin within the join tolerance is what connects rails: an end laid where
        // another rail starts gets the same pin. The distance includes height.
        for (auto& pin : out_.data.pins)
            if (glm::distance(pin.position, p) <= StageAuthor::kJoinTolerance) return pin.pin_id;
        const int id = kFirstPinId + static_cast<int>(out_.data.pins.size());
        // Levels count from 1 at the ground: y = 0 gives 1, 3.5 gives 2 and 7 gives 3.
        out_.data.pins.emplace_back(id, p, 1 + static_cast<int>(std::lround(p.y / kLevelHeight)));
        return id;
    }
    // Valid only while pins are appended in id order and none is removed. The reference does not
    // survive the next new pin, since the vector may move.
    PinData& pin(int id) { return out_.data.pins[static_cast<std::size_t>(id - kFirstPinId)]; }

    bool placeTracks() {
        for (const TrackEntry& t : d_.tracks) {
            glm::vec3 pos = t.start;
            DIRECTION heading = t.heading;
            if (!t.fromLabel.empty()) {
                // Labels are recorded as rails are laid, so a track can only branch off a rail
                // that comes earlier in the description.
                auto it = labels_.find(t.fromLabel);
                if (it == labels_.end())
                    return fail("line " + std::to_string(t.line) + ": no rail labelled \"" + t.fromLabel + "\" above");
                pos = placed_[it->second].end;
                heading = placed_[it->second].exit;
            }
            for (const PieceEntry& p : t.pieces) {
                // A rail is described by the side it is entered from, which is the opposite of the
                // way the line is heading.
                const DIRECTION from = RailHelper::getInverseDirection(heading);
                const DESTINATION dest = destinationOf(p.kind);
                const bool isShort = p.kind == 's';
                // This rail exists only to be measured: its path gives the end point and its
                // fromto the exit heading, while the record below is what gets kept.
                engine::Node* n = bench_.nodes.rails->InstantiateRestoreRailObject(pos, from, dest, isShort);
                Rail* rail = n ? n->getComponent<Rail>() : nullptr;
                if (!rail || !rail->railPathGO) return fail("the rail builder refused a rail");
                const glm::vec3 last = RailPathDefine::PathVecs(rail->railType).back();
                // The last path point is local to the rail, so it is moved into the scene and then
                // snapped; the next piece starts from this value, and an error here would be
                // passed down the line.
                const glm::vec3 end = snapped(rail->railPathGO->transformPoint(last));

                // Rail ids start at 1 in the order of laying, so rail n sits at index n - 1 in
                // both the records and placed_.
                RailData rd(static_cast<int>(out_.data.rails.size()) + 1, pos, from, dest, p.attachment, p.reverse);
                rd.is_short_stright = isShort;
                // Both pins are looked up before pin() hands out references, because pinAt may
                // grow the vector.
                rd.start_tip_pin_id = pinAt(pos);
                rd.end_tip_pin_id = pinAt(end);
                pin(rd.start_tip_pin_id).tips.emplace_back(rd.rail_id, true);
                pin(rd.end_tip_pin_id).tips.emplace_back(rd.rail_id, false);
                // The label stores placed_.size() before the push below, which is the index this
                // rail is about to get.
                if (!p.label.empty() && !labels_.emplace(p.label, placed_.size()).second)
                    return fail("line " + std::to_string(t.line) + ": label \"" + p.label + "\" is used twice");
                placed_.push_back({rd.rail_id, end, rail->fromto.to, t.main});
                out_.data.rails.push_back(rd);
                pos = end;
                heading = rail->fromto.to;
            }
        }
        // Raised pins stand on girders along the track.
        for (PinData& p : out_.data.pins) {
            if (p.level < 2 || p.tips.empty()) continue;
            // The girder is turned to suit the first rail that touched the pin, using its entry
            // side if it starts there and its exit side if it ends there.
            const RailData& r = out_.data.rails[static_cast<std::size_t>(p.tips.front().rail_id - 1)];
            const FROMTO ft = RailHelper::getFromTo(r.from, r.dest);
            p.hasGirder = true;
            p.girderDegree = RailHelper::getDegree(p.tips.front().is_start_tip ? ft.from : ft.to);
        }
        return true;
    }

    bool placeSights() {
        int id = 1;
        for (const SightEntry& s : d_.sights) {
            // An unknown id is refused here, which is why onTrack can use the catalogue entry
            // without testing it.
            if (!SightDefine::Instance().GetSightParam(s.id)) return fail("scenery \"" + s.id + "\" is not in the catalogue");
            IndependentSightData sd(id++, s.id, s.position);
            sd.degree = s.degree;
            // One record is added per description entry, in the same order; check relies on equal
            // indices to tell rows from placed objects.
            out_.data.independent_sights.push_back(sd);
        }
        return true;
    }

    // Turns a label into a rail id, or sets the error and returns nothing, so callers need only
    // return false.
    std::optional<int> railId(const std::string& label) {
        auto it = labels_.find(label);
        if (it == labels_.end()) {
            fail("no rail labelled \"" + label + "\"");
            return std::nullopt;
        }
        return placed_[it->second].id;
    }

    bool writeMeta() {
        WorldMeta& m = out_.meta;
        m = WorldMeta(d_.id, 1, d_.title);
        m.stage_size = static_cast<int>(out_.data.rails.size());
        if (d_.startRails.size() != 5 || d_.endRails.size() != 5) return fail("each station needs five platform rails");
        for (const auto& l : d_.startRails) {
            auto id = railId(l);
            if (!id) return false;
            m.start_rails_ids.push_back(*id);
        }
        for (const auto& l : d_.endRails) {
            auto id = railId(l);
            if (!id) return false;
            m.end_rails_ids.push_back(*id);
        }
        auto first = railId(d_.firstRail);
        if (!first) return false;
        m.first_target_rail_id = *first;
        // The first target pin is where the first rail starts, found through the id minus one
        // index.
        m.first_target_pin_id = out_.data.rails[static_cast<std::size_t>(*first - 1)].start_tip_pin_id;
        for (int k = 0; k < 2; ++k) {
            // An extra train that is not described leaves its fields as WorldMeta set them.
            if (!d_.alters[k]) continue;
            const AlterEntry& a = *d_.alters[k];
            // All five labels are looked up before any is tested, so with several missing the
            // message names the last of them.
            auto f = railId(a.first), l = railId(a.left), r = railId(a.right), lo = railId(a.low), hi = railId(a.high);
            if (!f || !l || !r || !lo || !hi) return false;
            if (k == 0) {
                m.first_target_rail_id_for_alter_train1 = *f;
                m.left_break_rail_id_for_alter_train1 = *l;
                m.right_break_rail_id_for_alter_train1 = *r;
                m.start_rails_id_for_alter_train1 = *lo;
                m.end_rails_id_for_alter_train1 = *hi;
            } else {
                m.first_target_rail_id_for_alter_train2 = *f;
                m.left_break_rail_id_for_alter_train2 = *l;
                m.right_break_rail_id_for_alter_train2 = *r;
                m.start_rails_id_for_alter_train2 = *lo;
                m.end_rails_id_for_alter_train2 = *hi;
            }
        }
        return true;
    }

    // Builds the records as the game does and checks the graph they make.
    bool check() {
        // The plain record check comes first, so the builder is given only records that passed it.
        if (auto fault = WorldBuilder::validate(out_.data)) return fail(*fault);
        for (const PinData& p : out_.data.pins)
            if (p.tips.size() > 3) return fail("pin " + std::to_string(p.pin_id) + " has more than three rail ends");

        // A fresh scene keeps the rails measured in bench_ out of the graph under test.
        Workbench wb;
        WorldBuilder builder = wb.nodes.worldBuilder();
        // The longest train keeps every platform, so every attachment is built and checked.
        StageBuildResult r = builder.build(out_.data, out_.meta, 16, d_.id);
        if (!r.ok) return fail(r.error);

        // Maps a built rail back to its record. Built rails and pins are taken to be in record
        // order, so one index serves the records, placed_ and the result.
        std::map<const Rail*, std::size_t> index;
        for (std::size_t i = 0; i < r.rails.size(); ++i) index[r.rails[i].get()] = i;
        for (std::size_t i = 0; i < r.pins.size(); ++i) {
            Pin* pin = r.pins[i].get();
            PinData& pd = out_.data.pins[i];
            const std::string where = "pin " + std::to_string(pd.pin_id) + " at (" + std::to_string(pd.position.x) +
                                      ", " + std::to_string(pd.position.z) + ")";
            // A line runs from start tip to end tip, so a plain joint needs one of each.
            // startsOnAPoint depends on this when it walks forward through end tips.
            if (pin->tips.size() == 2 && pin->tips[0]->isStartTip() == pin->tips[1]->isStartTip())
                return fail(where + ": two rails meet end to end; a line must run one way");
            if (pin->tips.size() != 3) continue;
            Tip* master = pin->pointTipMaster.get();
            Tip* left = pin->pointTipBranchL.get();
            Tip* right = pin->pointTipBranchR.get();
            if (!master || !left || !right) return fail(where + ": the point has no branches a train can take");
            // If the trunk ends at the pin, both branches must start there; if it starts there,
            // both must end there. Otherwise a train would meet a branch against its running
            // direction.
            if (left->isStartTip() == master->isStartTip() || right->isStartTip() == master->isStartTip())
                return fail(where + ": the point's branches must run the way its trunk does");
            const bool leftMain = placed_[index[left->getRail()]].main;
            const bool rightMain = placed_[index[right->getRail()]].main;
            // The point is set left only when the left branch alone is on a main track; with both
            // or neither main the flag is false.
            pd.switch_state_left = leftMain && !rightMain;
        }

        if (auto fault = startsOnAPoint(r)) return fail(*fault);

        const auto& catalogue = RailAttachmentDefine::Instance();
        for (std::size_t i = 0; i < r.rails.size(); ++i) {
            const RailData& rd = out_.data.rails[i];
            if (rd.rail_attachment_id.empty()) continue;
            // The level is that of the rail's start pin, so a ramp is judged by the height at
            // which it begins.
            const int level = pin(rd.start_tip_pin_id).level;
            auto usable = catalogue.getUsableAttachementIds(r.rails[i]->railType, level);
            if (!usable || std::find(usable->begin(), usable->end(), rd.rail_attachment_id) == usable->end())
                return fail("rail " + std::to_string(rd.rail_id) + ": attachment \"" + rd.rail_attachment_id +
                            "\" does not fit a " + std::string(railTypeName(r.rails[i]->railType)) + " at level " +
                            std::to_string(level));
        }

        const std::vector<Road> roads = roadsOf(r);
        if (auto fault = trackOverARoad(roads, r)) return fail(*fault);

        // Placed objects first, then the rows around them; a row leaves out what would not
        // fit, a placed object that does not fit is a fault.
        std::vector<IndependentSightData> kept;
        // Placed objects are all kept or refused before any row is looked at, so a row tree gives
        // way to a house even when the row is written first.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < out_.data.independent_sights.size(); ++i) {
                const bool fromRow = d_.sights[i].skipOnTrack;
                if (fromRow != (pass == 1)) continue;
                IndependentSightData s = out_.data.independent_sights[i];
                std::optional<std::string> fault = onTrack(s, r);
                if (!fault) fault = onARoad(s, roads);
                // Compared only with bodies already kept, so of two row objects that collide the
                // earlier one stays.
                if (!fault) fault = crowded(s, kept);
                if (fault) {
                    if (!fromRow) return fail(*fault);
                    continue;
                }
                // Ids are given again from 1, so dropped row objects leave no gaps.
                s.sight_id = static_cast<int>(kept.size()) + 1;
                kept.push_back(s);
            }
        }
        out_.data.independent_sights = std::move(kept);
        return true;
    }

    // Why a train would start with a body on a point's rails, or none. The longest train the
    // game lays out is checked from each start rail, its bodies the way the game spaces them.
    static std::optional<std::string> startsOnAPoint(const StageBuildResult& r) {
        const std::pair<const char*, const Rail*> starts[] = {{"the player's train", r.firstRail.get()},
                                                             {"extra train 1", r.firstRailForAlterTrain1.get()},
                                                             {"extra train 2", r.firstRailForAlterTrain2.get()}};
        for (auto [who, rail] : starts) {
            // An extra train the stage does not have has no start rail and is passed over.
            if (!rail) continue;
            const RailPath* path = rail->railPath.get();
            // The first body stands in the middle of the start rail and the rest are stepped
            // forward from it.
            float s = 0.5f * path->length();
            for (float gone = 0.0f;; gone += kBodyGap) {
                // Both ends of the rail under a body are tested, so touching a point is enough to
                // fail even if the body is at the far end.
                for (const Tip* t : {rail->getStartTip(), rail->getEndTip()})
                    if (const Pin* pin = t->belongPin.get(); pin && pin->tips.size() > 2)
                        return std::string(who) + " would start on the point at (" + std::to_string(pin->node()->position().x) +
                               ", " + std::to_string(pin->node()->position().z) + ")";
                if (gone + kBodyGap > kLongestTrain) break;
                s += kBodyGap;
                // Distance past the rail's end carries over: on a rail of length 5, s goes 2.5,
                // 4.1275, 5.755, and the last becomes 0.755 on the next rail.
                while (s >= path->length()) {
                    const Pin* pin = rail->getEndTip()->belongPin.get();
                    const Tip* next = pin && pin->tips.size() >= 2 ? pin->getConnectTip(rail->getEndTip()) : nullptr;
                    if (!next) return std::string(who) + " does not fit on the track ahead of its start";
                    s -= path->length();
                    rail = next->getRail();
                    path = rail->railPath.get();
                }
            }
        }
        return std::nullopt;
    }

    // Why the body would stand in another, or none. Squares of water may touch to make a sea
    // and blocks to make terrain; a body raised onto another is stacked on purpose.
    static std::optional<std::string> crowded(const IndependentSightData& s, const std::vector<IndependentSightData>& others) {
        const SightFootprint fs = sightFootprint(s.sight_string_id);
        for (const auto& o : others) {
            const SightFootprint fo = sightFootprint(o.sight_string_id);
            if ((fs.water && fo.water) || (fs.block && fo.block) || s.position.y > 0.1f || o.position.y > 0.1f) continue;
            // The widest demand wins. "House1" beside "WaterSquare20x20" needs 2.0 + 10.5 + 0.3 =
            // 12.8 from the radii, more than the 5.5 from half the square's clearance of 11.
            const float room = std::max({fs.radius + fo.radius + 0.3f, sightClearance(s.sight_string_id) * 0.5f,
                                         sightClearance(o.sight_string_id) * 0.5f});
            if (glm::distance(glm::vec2(s.position.x, s.position.z), glm::vec2(o.position.x, o.position.z)) < room)
                return at(s) + " stands in \"" + o.sight_string_id + "\" at (" + std::to_string(o.position.x) + ", " +
                       std::to_string(o.position.z) + ")";
        }
        return std::nullopt;
    }

    // Why a scenery object would stand on the track, in a tunnel's hill, or through raised
    // track, or none. Water and blocks may lie under raised track, as under a bridge or as an
    // embankment, when they stay below it; never under a ramp, which runs on its own bank.
    static std::optional<std::string> onTrack(const IndependentSightData& s, const StageBuildResult& r) {
        const SightFootprint f = sightFootprint(s.sight_string_id);
        const bool underBridges = SightDefine::Instance().GetSightParam(s.sight_string_id)->ignoreGirder;
        // A "Block5x5" on the ground tops out at -0.3 + 3.6 = 3.3, which just fits under a deck at
        // 3.5, where the limit is 3.4.
        const float top = kGroundY + s.position.y + f.height;
        // A square turned off the lattice reaches its corners further out.
        const float turned = std::fmod(std::abs(s.degree), 90.0f) > 1.0f ? 1.42f : 1.0f;
        // A radius of 2.5 turned by 45 degrees counts as 3.55; turned by 90 it stays 2.5.
        const float radius = f.radius * turned;
        const bool wedge = s.sight_string_id.find("slope") != std::string::npos;
        for (const auto& ref : r.rails) {
            const Rail& rail = *ref;
            const RailPath* path = rail.railPath.get();
            // Each case below can only raise the clearance. A "Church" of radius 3.4 must keep at
            // least 5.0 from plain track, 6.6 from a station and 9.9 from a tunnel.
            float clearance = std::max(sightClearance(s.sight_string_id), 1.6f + radius);
            if (isRamp(rail)) clearance = std::max(clearance, 2.4f + radius);  // the ramp's bank
            if (carries(rail, "Station") || carries(rail, "Platform")) clearance = std::max(clearance, 3.2f + radius);
            if (carries(rail, "Tunnel")) clearance = std::max(clearance, kHillHalfWidth + radius);
            // The path is sampled every half unit and distances are taken in the ground plan, so
            // raised track also keeps away bodies that may not stand under it.
            for (float d = 0.0f; d < path->length(); d += 0.5f) {
                const glm::vec3 p = path->getPoint(d).position;
                const float away = glm::distance(glm::vec2(p.x, p.z), glm::vec2(s.position.x, s.position.z));
                // Decided at each sample: only level track higher than 1.75 counts as a bridge,
                // and passing here skips the ordinary clearance for that sample alone.
                if (underBridges && !isRamp(rail) && p.y > 0.5f * kLevelHeight) {
                    // Below the deck it may reach up to the ballast, no further; a wedge's slanted
                    // top never meets a level deck.
                    if (away < 1.0f + radius && (wedge || top > p.y - 0.1f))
                        return at(s) + " pierces the raised track above it";
                    continue;
                }
                if (away < clearance) return at(s) + (carries(rail, "Tunnel") ? " stands in a tunnel's hill" : " stands on the track");
            }
        }
        return std::nullopt;
    }

    // Works in the road's own axes and treats the body as a square. Radius 2.0 at a narrow
    // crossing must be 3.5 away along the rail or 18.3 along the road.
    static std::optional<std::string> onARoad(const IndependentSightData& s, const std::vector<Road>& roads) {
        const float radius = sightFootprint(s.sight_string_id).radius;
        for (const Road& road : roads) {
            const glm::vec2 rel = glm::vec2(s.position.x, s.position.z) - road.middle;
            if (std::abs(glm::dot(rel, road.along)) < road.halfWidth + radius &&
                std::abs(glm::dot(rel, road.across)) < kRoadReach + radius)
                return at(s) + " stands on the road of a level crossing";
        }
        return std::nullopt;
    }

    // Why another track would run over a crossing's road, or none.
    static std::optional<std::string> trackOverARoad(const std::vector<Road>& roads, const StageBuildResult& r) {
        for (const Road& road : roads)
            for (const auto& ref : r.rails) {
                const RailPath* path = ref->railPath.get();
                for (float d = 0.0f; d < path->length(); d += 0.5f) {
                    const glm::vec3 p = path->getPoint(d).position;
                    const glm::vec2 rel = glm::vec2(p.x, p.z) - road.middle;
                    const float across = std::abs(glm::dot(rel, road.across));
                    // The crossing's own rail is among those sampled; it runs near the road's
                    // middle, and the lower limit of 1.2 on across leaves it out. Height is
                    // ignored, so a bridge over the road is refused too.
                    if (std::abs(glm::dot(rel, road.along)) < road.halfWidth + 1.2f && across > 1.2f && across < kRoadReach)
                        return "a track runs over the road of the level crossing at (" + std::to_string(road.middle.x) +
                               ", " + std::to_string(road.middle.y) + ")";
                }
            }
        return std::nullopt;
    }

    const StageDescription& d_;
    std::string& error_;
    // Holds the rails laid for measuring; it lives as long as the run, since later pieces are
    // built in the same scene.
    Workbench bench_;
    AuthoredStage out_;
    // Label to index in placed_, not to rail id; railId makes that last step.
    std::map<std::string, std::size_t> labels_;
    std::vector<PlacedRail> placed_;
};

}  // namespace

std::optional<AuthoredStage> StageAuthor::author(const StageDescription& d, std::string& error) {
    // Each call gets its own Authoring, so no pins or labels carry over between stages. The error
    // text is written only on failure.
    return Authoring(d, error).run();
}

}  // namespace Velorin::Kivuto::Tools

/*
 * Turns stage records into live rails, pins, scenery and attachments. Text input is parsed,
 * checked for shape and read into WorldData; build then validates ids and ranges before it creates
 * any node. The result is filled step by step, so a failure can destroy what it already lists.
 * Rails and pins keep the index of their records, which the join of tips to pins relies on.
 * Attachments are made last, from the ids that the station records have left on the rails.
 */
#include "track/world_builder.h"

#include <cmath>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "track/point_lever.h"
#include "track/rail_attachment_define.h"
#include "track/sight_define.h"

namespace Velorin::Kivuto {
namespace {

// Appends each part with +=, so a bare int would go in as a single character; numbers must pass
// through num first.
std::string str(auto... parts) {
    std::string s;
    ((s += parts), ...);
    return s;
}
std::string num(int v) { return std::to_string(v); }

constexpr int kMaxLevel = 100;

// Stages are a few hundred units across; far beyond that, distances squared no longer fit
// a float and the train's position turns into NaN.
constexpr float kMaxCoordinate = 100000.0f;

// Written as a negated "within limits" test so that NaN, which fails each comparison, also counts
// as far out.
bool farOut(const glm::vec3& p) {
    return !(std::abs(p.x) <= kMaxCoordinate && std::abs(p.y) <= kMaxCoordinate && std::abs(p.z) <= kMaxCoordinate);
}

std::string where(const glm::vec3& p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return s.str();
}

// Attachments hang under rail models, so they are destroyed before the rails. Entries whose
// reference gives null are skipped, and the lists and first-rail references are emptied so the
// result names no destroyed node.
void destroyAll(StageBuildResult& r) {
    for (auto& a : r.attachments)
        if (auto* n = a.get()) n->destroy();
    for (auto& s : r.sights)
        if (auto* c = s.get()) c->node()->destroy();
    for (auto& p : r.pins)
        if (auto* c = p.get()) c->node()->destroy();
    for (auto& rl : r.rails)
        if (auto* c = rl.get()) c->node()->destroy();
    r.attachments.clear();
    r.sights.clear();
    r.pins.clear();
    r.rails.clear();
    r.firstRail.reset();
    r.firstRailForAlterTrain1.reset();
    r.firstRailForAlterTrain2.reset();
}

}  // namespace

Rail* StageBuildResult::startRail() const {
    if (Rail* r = firstRail.get()) return r;
    return rails.empty() ? nullptr : rails.front().get();
}

// Pins are gone through first because the rail checks look up pin ids, and the pins' tips last
// because they need the full set of rail ids. Scenery ids and trains are not checked here, so an
// unknown scenery id does not refuse the stage.
std::optional<std::string> WorldBuilder::validate(const WorldData& wd) {
    std::unordered_set<int> railIds, pinIds;
    for (const auto& p : wd.pins) {
        if (!pinIds.insert(p.pin_id).second) return str("pin id ", num(p.pin_id), " is used twice");
        // A level is a count of girders to build; an absurd one would stall the build.
        if (p.level < 0 || p.level > kMaxLevel)
            return str("pin ", num(p.pin_id), ": level ", num(p.level), " is out of range 0..", num(kMaxLevel));
        if (farOut(p.position)) return str("pin ", num(p.pin_id), ": position ", where(p.position), " is far outside any stage");
    }
    for (const auto& r : wd.rails) {
        if (!railIds.insert(r.rail_id).second) return str("rail id ", num(r.rail_id), " is used twice");
        if (farOut(r.start_pos))
            return str("rail ", num(r.rail_id), ": start ", where(r.start_pos), " is far outside any stage");
        if (!isValid(r.from)) return str("rail ", num(r.rail_id), ": \"from\" ", num(toInt(r.from)), " is out of range 0..7");
        if (!isValid(r.dest)) return str("rail ", num(r.rail_id), ": \"dest\" ", num(toInt(r.dest)), " is out of range 0..4");
        if (!pinIds.count(r.start_tip_pin_id))
            return str("rail ", num(r.rail_id), ": start tip names pin ", num(r.start_tip_pin_id), ", which does not exist");
        if (!pinIds.count(r.end_tip_pin_id))
            return str("rail ", num(r.rail_id), ": end tip names pin ", num(r.end_tip_pin_id), ", which does not exist");
    }
    for (const auto& sd : wd.independent_sights)
        if (farOut(sd.position))
            return str("scenery \"", sd.sight_string_id, "\": position ", where(sd.position), " is far outside any stage");
    for (const auto& p : wd.pins)
        for (const auto& t : p.tips)
            if (!railIds.count(t.rail_id))
                return str("pin ", num(p.pin_id), ": a tip names rail ", num(t.rail_id), ", which does not exist");
    return std::nullopt;
}

// Undoes a partial build, logs the fault with its source and moves the result out, so the caller
// must return at once and not use r again.
StageBuildResult WorldBuilder::fail(StageBuildResult& r, std::string_view source, const std::string& fault) {
    destroyAll(r);
    r.ok = false;
    r.error = str(std::string(source), ": ", fault);
    engine::Log::error(r.error);
    return std::move(r);
}

StageBuildResult WorldBuilder::_deserializeWorld(std::string_view jsonStr, const WorldMeta& wm, int first_target_pin_id,
                                                 int first_target_rail_id, bool, int carCount, std::string_view source) {
    StageBuildResult r;
    std::string why;
    const auto j = engine::json::parse(jsonStr, &why);
    if (!j) return fail(r, source, "the text is " + why);
    // The shape check runs before fromJson, so a value of the wrong type is reported with its
    // place in the text.
    if (auto fault = WorldData::findFault(*j)) return fail(r, source, *fault);
    WorldData wd;
    wd.fromJson(*j);
    // The ids passed in are the metadata's own; they win if a caller passes others.
    WorldMeta meta = wm;
    meta.first_target_pin_id = first_target_pin_id;
    meta.first_target_rail_id = first_target_rail_id;
    return build(wd, meta, carCount, source);
}

StageBuildResult WorldBuilder::build(const WorldData& wd, const WorldMeta& wm, int carCount, std::string_view source) {
    StageBuildResult r;
    if (auto fault = validate(wd)) return fail(r, source, *fault);
    // Platform rails beyond this index are more than the train needs.
    const int count = (carCount - 1) / 3;

    r.rails.reserve(wd.rails.size());
    r.railIds.reserve(wd.rails.size());
    r.pinIds.reserve(wd.pins.size());
    for (const RailData& rd : wd.rails) {
        engine::Node* n = rails_.InstantiateRestoreRailObject(rd.start_pos, rd.from, rd.dest, rd.is_short_stright);
        Rail* rail = n ? n->getComponent<Rail>() : nullptr;
        if (!rail) return fail(r, source, str("rail ", num(rd.rail_id), " could not be built (rail templates missing)"));
        r.rails.emplace_back(rail);
        r.railIds.push_back(rd.rail_id);
        // An empty id in the record leaves the rail's own attachment setting as the rail builder
        // made it.
        if (!rd.rail_attachment_id.empty()) rail->railAttachmentId = rd.rail_attachment_id;
        rail->isRailAttachmentReverse = rd.is_rail_attachment_reverse;
        if (rd.rail_id == wm.first_target_rail_id) r.firstRail = rail;
        if (rd.rail_id == wm.first_target_rail_id_for_alter_train1) r.firstRailForAlterTrain1 = rail;
        if (rd.rail_id == wm.first_target_rail_id_for_alter_train2) r.firstRailForAlterTrain2 = rail;
        // Must follow the assignment of railAttachmentId above, because it may blank that id; done
        // earlier, the record's id would overwrite the blank.
        applyStationRecords(*rail, rd, wm, count, r);
    }

    r.pins.reserve(wd.pins.size());
    for (const PinData& pd : wd.pins) {
        engine::Node* n = pins_.InstantiatePinObject(pd.position, pd.level);
        Pin* pin = n ? n->getComponent<Pin>() : nullptr;
        // A pin that cannot be built ends the whole build instead of being skipped; a skipped one
        // would shift the later pins away from their records.
        if (!pin) return fail(r, source, str("pin ", num(pd.pin_id), " could not be built (pin template missing)"));
        r.pins.emplace_back(pin);
        r.pinIds.push_back(pd.pin_id);
        if (pd.hasGirder) pin->addGirder(pd.girderDegree);
        // The state and the lever are set separately: a pin without a PointCollider node or a
        // PointLever still gets its switch state.
        if (pd.switch_state_left) {
            pin->switchState = Pin::SWITCH_STATE::L;
            if (engine::Node* c = n->find("Point/PointCollider"))
                if (auto* lever = c->getComponent<PointLever>()) lever->TurnLeft();
        }
    }

    // Needs all rails and pins to exist, since a tip may name any of them whatever the record
    // order.
    join(wd, r);

    for (const IndependentSightData& sd : wd.independent_sights) {
        // Scenery with an unknown id, or that the builder returns null for, is left out and the
        // stage still succeeds.
        if (!SightDefine::Instance().GetSightParam(sd.sight_string_id)) continue;
        if (IndependentSight* s = sights_.RestoreSight(sd.position, sd.sight_string_id, sd.degree))
            r.sights.emplace_back(s);
    }

    // A blanked id is an empty string, not an absent one, so it passes the first test and is left
    // to the catalogue lookup. An attachment that cannot be made does not fail the stage.
    for (auto& ref : r.rails) {
        Rail* rail = ref.get();
        if (!rail || !rail->railAttachmentId) continue;
        if (!RailAttachmentDefine::Instance().GetRailAttachmentParam(*rail->railAttachmentId)) continue;
        if (engine::Node* a = _makeRailAttachment(*rail, *rail->railAttachmentId, rail->isRailAttachmentReverse))
            r.attachments.emplace_back(a);
    }
    r.ok = true;
    return r;
}

// Applies the metadata's station lists to one rail: blanks surplus attachments, records the
// reversing points in the result and flags the break rails. It runs once for each rail, so the
// fields of the result fill up over the whole rail loop.
void WorldBuilder::applyStationRecords(Rail& rail, const RailData& rd, const WorldMeta& wm, int count,
                                       StageBuildResult& r) {
    const float x = rd.start_pos.x;
    const int id = rd.rail_id;
    // The empty test guards front() and back(). It also covers the alter-train ids below, which
    // are looked at only when the main list has entries.
    if (const auto& ids = wm.start_rails_ids; !ids.empty()) {
        // count is (carCount - 1) / 3: with 7 cars it is 2, so list positions 0 to 2 keep their
        // attachment and position 3 onward loses it. With 0 or 1 car it is 0 and only the first
        // position keeps its own.
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (static_cast<int>(i) > count && ids[i] == id) rail.railAttachmentId = std::string();
        if (ids.front() == id) r.start_point_x_for_direction = x + POINT_THRESHOLD_OFFSET;
        if (id == wm.start_rails_id_for_alter_train1) r.start_point_x_for_direction_for_alter_train1 = x + POINT_THRESHOLD_OFFSET;
        if (id == wm.start_rails_id_for_alter_train2) r.start_point_x_for_direction_for_alter_train2 = x + POINT_THRESHOLD_OFFSET;
        // The first entry gives the reversing point and the last the break point; in a list of
        // one, the same rail takes both.
        if (ids.back() == id) rail.isLeftBreakPoint = true;
        if (id == wm.left_break_rail_id_for_alter_train1) rail.isLeftBreakPointForAlterTrain1 = true;
        if (id == wm.left_break_rail_id_for_alter_train2) rail.isLeftBreakPointForAlterTrain2 = true;
    }
    if (const auto& ids = wm.end_rails_ids; !ids.empty()) {
        // For a rail starting at x = 20 this is 20 + 10 - 5 = 25, the same x that the start-side
        // formula gives for that rail.
        const float endX = x + 10.0f - POINT_THRESHOLD_OFFSET;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (static_cast<int>(i) > count && ids[i] == id) rail.railAttachmentId = std::string();
        if (ids.front() == id) r.end_point_x_for_direction = endX;
        if (id == wm.end_rails_id_for_alter_train1) r.end_point_x_for_direction_for_alter_train1 = endX;
        if (id == wm.end_rails_id_for_alter_train2) r.end_point_x_for_direction_for_alter_train2 = endX;
        if (ids.back() == id) rail.isRightBreakPoint = true;
        if (id == wm.right_break_rail_id_for_alter_train1) rail.isRightBreakPointForAlterTrain1 = true;
        if (id == wm.right_break_rail_id_for_alter_train2) rail.isRightBreakPointForAlterTrain2 = true;
    }
}

// For each rail in record order, the pins in record order: the rail's tips take their pins,
// and each pin adds the tips that name this rail in its own list order. Indexed by id so the
// join stays linear; the order of AddTip calls is that of the nested loops.
void WorldBuilder::join(const WorldData& wd, StageBuildResult& r) {
    // Pointers are stored without ownership; the maps last only for this call, while the nodes
    // stay alive.
    std::unordered_map<int, Pin*> pinById;
    struct Mention {
        Pin* pin;
        bool isStart;
    };
    std::unordered_map<int, std::vector<Mention>> mentions;
    pinById.reserve(wd.pins.size());
    for (std::size_t p = 0; p < wd.pins.size(); ++p) {
        // Record p and r.pins[p] belong together because build adds exactly one pin for each
        // record or fails.
        Pin* pin = r.pins[p].get();
        pinById.emplace(wd.pins[p].pin_id, pin);
        // Groups the tips by rail id while walking the pins in order, so each group already has
        // the order that AddTip must follow.
        for (const TipData& td : wd.pins[p].tips) mentions[td.rail_id].push_back({pin, td.is_start_tip});
    }
    for (std::size_t i = 0; i < wd.rails.size(); ++i) {
        const RailData& rd = wd.rails[i];
        Rail* rail = r.rails[i].get();
        // The rail record decides belongPin, while the pin records decide the AddTip calls below;
        // the two sides are read separately.
        if (auto it = pinById.find(rd.start_tip_pin_id); it != pinById.end()) rail->startTip->belongPin = it->second;
        if (auto it = pinById.find(rd.end_tip_pin_id); it != pinById.end()) rail->endTip->belongPin = it->second;
        if (auto it = mentions.find(rd.rail_id); it != mentions.end())
            for (const Mention& m : it->second) m.pin->AddTip(m.isStart ? rail->getStartTip() : rail->getEndTip());
    }
}

// Each reason to refuse is logged as a warning and returns null. On success the new node is a
// child of the rail's model.
engine::Node* WorldBuilder::_makeRailAttachment(Rail& target, std::string_view id, bool reverse) {
    const TrackTemplates& t = rails_.templates;
    const engine::TemplateRegistry* reg = t.registryFor(target.node());
    // The template is looked up by canonical id, and it must be both registered and allowed by the
    // list, where an empty list allows all.
    const std::string name = RailAttachmentDefine::getCanonicalId(id);
    if (!reg || !reg->has(name) || !TrackTemplates::listed(t.railAttachmentTemplates, name)) {
        engine::Log::warning("WorldBuilder: no attachment template \"", name, "\"");
        return nullptr;
    }
    if (target.isSlope()) {
        engine::Log::warning("WorldBuilder: attachment \"", name, "\" skipped on a slope rail");
        return nullptr;
    }
    engine::Node* model = target.node()->find(str("AxisOfRotation/", std::string(railTypeName(target.railType))));
    if (!model) model = target.railGO.get();  // a model template named otherwise
    if (!model) {
        engine::Log::warning("WorldBuilder: rail ", target.node()->path(), " has no model to carry \"", name, "\"");
        return nullptr;
    }
    engine::Node* a = reg->instantiate(name, model);
    // Position, rotation and scale are all set, so whatever the template had for them is replaced.
    // Reverse gives a turn of 180 about y, otherwise the rotation is identity.
    a->setLocalPosition({5.0f, 0.0f, 0.0f});
    a->setLocalRotation(reverse ? engine::eulerToQuat({0.0f, 180.0f, 0.0f}) : glm::quat(1, 0, 0, 0));
    a->setLocalScale(glm::vec3(1.0f));
    // Compares the id as passed in, not the canonical name used for the template.
    if (id == "Crossing1" || id == "Crossing2") target.crossing = a->getComponentInChildren<RailCrossing>(true);
    return a;
}

}  // namespace Velorin::Kivuto

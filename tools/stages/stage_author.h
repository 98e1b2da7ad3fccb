// Turns a stage description into the two template records, placing every rail with the
// track's own builder so that each rail starts exactly where the one before it ends. Rail
// ends that meet at one point share a pin. Points are set so that a train left alone
// stays on the tracks marked main. The result is checked by building it with the game's
// world builder: joints must meet end to start, points must have both branches, and
// attachments and scenery must be in their catalogues and fit where they stand.
//
//   std::string error;
//   auto stage = StageAuthor::author(*description, error);
//   if (stage) WorldTemplateReader::writeWorldTemplate(dir, stage->meta.world_id, stage->meta, stage->data);
#pragma once
#include <optional>
#include <string>

#include "tools/stages/stage_description.h"
#include "track/world_data.h"
#include "track/world_meta.h"

namespace Velorin::Kivuto::Tools {

struct AuthoredStage {
    WorldMeta meta;
    WorldData data;
};

class StageAuthor {
public:
    static constexpr float kJoinTolerance = 0.02f;   // rail ends this close share a pin
    static constexpr float kSightClearance = 4.0f;   // scenery origin to any rail centre line

    static std::optional<AuthoredStage> author(const StageDescription& d, std::string& error);
};

}  // namespace Velorin::Kivuto::Tools

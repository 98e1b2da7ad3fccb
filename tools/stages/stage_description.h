// The compact text a stage is authored in, and its parsed form.
//
//   stage stage1 Little town                 id, then the title
//   track main at 0 0 0 E : s S@w0:Station S*3 L R ...
//   track from w4 : L R S*2 R L              continues from the end of rail w4
//   stations w0 w1 w2 w3 w4 / e0 e1 e2 e3 e4 low-x platform list, then the high-x one
//   first start                               the player's start rail
//   alter 1 first=a s left=b right=c low=d high=e   an additional train's rails (stage8)
//   sight House1 20 -15 90 [y]                scenery: id, x, z, degrees, optional height
//   row Tree1,Tree2 0 -12 300 20 [deg]        a row from x 0 to 300 every 20 at z -12, the ids in
//                                             turn; spots where one would stand on the track are left out
//   cluster Tree1,Tree5 100 30 12 9 [deg]     9 of them scattered evenly within 12 of (100, 30), as
//                                             a wood or a village grows; left out like a row's
//
// Pieces: S straight, s short straight, L / R left / right curve (the shape follows from
// the lattice), U / D one level up / down. After the letter: *N repeats it, @label names
// the rail, :Id hangs an attachment, ! turns the attachment round. Lines that start with
// a blank continue the track above; # starts a comment.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "track/rail_enums.h"

namespace Velorin::Kivuto::Tools {

struct PieceEntry {
    char kind = 'S';
    std::string label;
    std::string attachment;
    bool reverse = false;
};

struct TrackEntry {
    bool main = false;                // preferred at points: trains left alone stay on it
    std::string fromLabel;            // empty: starts at `start` heading `heading`
    glm::vec3 start{0.0f};
    DIRECTION heading = DIRECTION::E;
    std::vector<PieceEntry> pieces;
    int line = 0;                     // in the description, for messages
};

struct SightEntry {
    std::string id;
    glm::vec3 position{0.0f};
    float degree = 0.0f;
    bool skipOnTrack = false;  // from a row or a cluster: left out where it would not fit
};

struct AlterEntry {
    std::string first, left, right, low, high;
};

struct StageDescription {
    std::string id;
    std::string title;
    std::vector<TrackEntry> tracks;
    std::vector<SightEntry> sights;
    std::vector<std::string> startRails;  // low-x station, from the line's end inward
    std::vector<std::string> endRails;    // high-x station, the same
    std::string firstRail;
    std::array<std::optional<AlterEntry>, 2> alters;
};

class StageDescriptionParser {
public:
    // None, with the line and the fault in error, when the text is not a description.
    static std::optional<StageDescription> parse(std::string_view text, std::string& error);
};

}  // namespace Velorin::Kivuto::Tools

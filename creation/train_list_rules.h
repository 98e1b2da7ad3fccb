// The arithmetic of the stored-train list: where a row stands, how far the list scrolls
// and what its scrollbar shows, and which arrows a row's edit buttons offer.
//
//   ListScroll s = ListScroll::of(0.98f, 1.13f, 4);   // max 2.04, bar 2.48 / 3.54
//   EditArrows a = EditArrows::of(0, 4);              // the top row cannot go up
#pragma once

namespace Velorin::Kivuto {

struct ListScroll {
    // How much of the list the screen shows between the header and the footer.
    static constexpr float kViewHeight = 2.48f;

    float min = 0.0f;
    float max = 0.0f;
    bool scrolls = false;   // the scrollbar is shown only then
    float barSize = 1.0f;   // the part of the list in view

    static ListScroll of(float initY, float intervalY, int trainCount);
    // The scrollbar's value for the area at height y (0 at the top of the list).
    float value(float y) const;
    float clamp(float y) const;
};

struct EditArrows {
    bool up = false;
    bool down = false;

    static EditArrows of(int row, int trainCount);
};

// Row i of the list: its rail at y, its train above the rail.
inline float listRowY(int row, float intervalY) { return -static_cast<float>(row) * intervalY; }

}  // namespace Velorin::Kivuto

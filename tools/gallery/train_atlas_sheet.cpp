/*
 * Lays the train atlas out as a contact sheet and writes it under one stem with a text list of the
 * cells and the raw atlas page. It first gathers a row of sprite names per train and one for the
 * couplers, then draws each name into a cell of fixed size and notes its place in the list. The
 * list is written before the pictures, and a failure there leaves them unwritten.
 */
#include "train_atlas_sheet.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "composition/train_layout.h"
#include "composition/train_sprite_frame.h"
#include "play/catalogue/train_define.h"

namespace Velorin::Kivuto {
namespace {

// The widest row: three closed cars and two open ends. A longer row would run into the block
// beside it.
constexpr int kColumns = 5;
constexpr engine::Rgba8 kCell{236, 240, 246, 255};
constexpr engine::Rgba8 kRail{150, 110, 80, 255};
constexpr engine::Rgba8 kMissing{230, 40, 40, 255};

// The picture over the cell colour (alpha blended), the rail line under it.
void drawCell(engine::RgbaImage& sheet, const engine::TextureAtlas& atlas, const std::string& name, int x0, int y0,
              int w, int h) {
    sheet.fillRect(x0, y0, w, h, kCell);
    // Measured up from the cell's lower edge, which stands for kBottom, because pictures are
    // placed on that same edge.
    const int rail = y0 + h - TrainSpriteFrame::pixels(TrainSpriteFrame::kRailY - TrainSpriteFrame::kBottom);
    sheet.fillRect(x0, rail, w, 2, kRail);
    const engine::AtlasRegion* r = atlas.find(name);
    if (!r) {
        sheet.fillRect(x0 + 4, y0 + 4, w - 8, h - 8, kMissing);
        return;
    }
    // In rect, z is the width and w the height. The picture is centred across the cell and stands
    // on its bottom, which keeps it in step with the rail line.
    const int ox = x0 + (w - r->rect.z) / 2, oy = y0 + h - r->rect.w;
    for (int y = 0; y < r->rect.w; ++y)
        for (int x = 0; x < r->rect.z; ++x) {
            const engine::Rgba8 p = atlas.image().at(r->rect.x + x, r->rect.y + y);
            const engine::Rgba8 b = sheet.at(ox + x, oy + y);
            const float a = p.a / 255.0f;
            // Adding 0.5 makes the later cut to a byte round: 103 over 100 at alpha 51 gives
            // 100.6, stored as 101 and not 100.
            const glm::vec3 c = glm::vec3(p) * a + glm::vec3(b) * (1.0f - a) + 0.5f;
            sheet.set(ox + x, oy + y, {c.r, c.g, c.b, 255});
        }
}

}  // namespace

bool writeTrainAtlasSheet(const engine::TextureAtlas& atlas, const std::string& stem) {
    std::vector<std::vector<std::string>> rows;
    for (const TrainParam& p : TrainDefine::Instance().trainParams) {
        std::vector<std::string> row;
        for (WagonType t : {WagonType::LEAD, WagonType::MIDDLE, WagonType::REAR})
            row.push_back(TrainLayout::wagonSpriteName(p.id, t, false));
        if (p.canOpen)
            for (WagonType t : {WagonType::LEAD, WagonType::REAR}) row.push_back(TrainLayout::wagonSpriteName(p.id, t, true));
        rows.push_back(row);
    }
    rows.push_back({"Coupler_01", "Coupler_02L", "Coupler_02R", "Coupler_02LR", "Coupler_02None"});

    const int w = TrainSpriteFrame::pixels(TrainSpriteFrame::kCarWidth) + 8;
    const int h = TrainSpriteFrame::heightPixels() + 4;
    // Two trains side by side per sheet row keeps the sheet near a screen's shape.
    const int perLine = 2;
    // Rounds up, so an odd last row still gets its line: 7 rows need (7 + 1) / 2 = 4.
    const int lines = (static_cast<int>(rows.size()) + perLine - 1) / perLine;
    engine::RgbaImage sheet(w * kColumns * perLine + 16, h * lines, {255, 255, 255, 255});
    std::string text;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const int line = i / perLine, block = i % perLine;
        for (int k = 0; k < static_cast<int>(rows[i].size()); ++k) {
            // Cells are drawn 4 pixels smaller than their pitch, which leaves a white gap between
            // neighbours.
            drawCell(sheet, atlas, rows[i][k], block * (w * kColumns + 16) + k * w, line * h, w - 4, h - 4);
            // Places count from 1, and the second block carries on from the first: its first cell
            // is column 6.
            text += "row " + std::to_string(line + 1) + " col " + std::to_string(block * kColumns + k + 1) + ": " +
                    rows[i][k] + "\n";
        }
    }
    {
        // Written under a temporary name, then renamed, so a half-written list never stands under
        // the final one. The block closes the stream before the rename.
        std::ofstream list(stem + ".txt.tmp", std::ios::binary);
        list << text;
        if (!list) return false;
    }
    std::error_code ec;
    std::filesystem::rename(stem + ".txt.tmp", stem + ".txt", ec);
    return !ec && sheet.savePng(stem + ".png") && atlas.image().savePng(stem + "_page.png");
}

}  // namespace Velorin::Kivuto

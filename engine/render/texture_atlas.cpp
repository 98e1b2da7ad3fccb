/*
 * Collects named pictures, then lays them out on shelves in one page and records where each one
 * landed. Pictures wait in a pending list until a build succeeds, which copies them into the page
 * and empties the list. A lookup goes from the name through an index into the region list, so it
 * finds nothing until a build has succeeded. Region pointers handed out earlier become invalid at
 * the next build, which clears that list before it tries to pack.
 */
#include "engine/render/texture_atlas.h"

#include <algorithm>
#include <numeric>

namespace engine {

void TextureAtlas::add(std::string name, RgbaImage image, glm::ivec4 border) {
    for (auto& p : pending_)
        if (p.name == name) {
            p.image = std::move(image);
            p.border = border;
            return;
        }
    pending_.push_back({std::move(name), std::move(image), border});
}

namespace {
// Shelf packing into a page of the given width; returns the used height or -1 when over maxH.
int pack(const std::vector<glm::ivec2>& sizes, const std::vector<std::size_t>& order, int width, int maxH,
         int pad, std::vector<glm::ivec2>& pos) {
    // With width 64 and pad 2, two 30x20 pictures go like this: the first lands at (2, 2) and
    // moves x to 34; the second would need 34 + 30 + 2 = 66, so it opens a shelf at y = 2 + 20 + 2
    // = 24. The height returned is 24 + 20 + 2 = 46.
    int x = pad, y = pad, shelf = 0;
    for (std::size_t i : order) {
        const glm::ivec2 s = sizes[i];
        if (s.x + 2 * pad > width) return -1;
        if (x + s.x + pad > width) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        pos[i] = {x, y};
        x += s.x + pad;
        shelf = std::max(shelf, s.y);
        if (y + shelf + pad > maxH) return -1;
    }
    return y + shelf + pad;
}
}  // namespace

bool TextureAtlas::build(int maxSize, int padding) {
    regions_.clear();
    index_.clear();
    page_ = RgbaImage();
    const std::size_t n = pending_.size();
    std::vector<glm::ivec2> sizes(n);
    for (std::size_t i = 0; i < n; ++i) sizes[i] = {pending_[i].image.width(), pending_[i].image.height()};
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, so the first picture on a shelf sets its height and later ones waste little
    // room. Equal heights keep the order they were added in.
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return sizes[a].y > sizes[b].y; });

    std::vector<glm::ivec2> pos(n);
    int width = 64, height = -1;
    for (; width <= maxSize; width *= 2) {
        height = pack(sizes, order, width, maxSize, padding, pos);
        // A page taller than wide is passed over for the next doubling, which keeps pages compact.
        // A failed try may leave positions in pos, but the next call overwrites them.
        if (height >= 0 && height <= width) break;
    }
    if (width > maxSize) {
        width = maxSize;
        height = pack(sizes, order, width, maxSize, padding, pos);
        if (height < 0) return false;
    }

    // With no pictures and no padding the height is 0; one row is kept so that the page is not
    // empty.
    page_.resize(width, std::max(1, height), {0, 0, 0, 0});
    regions_.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const RgbaImage& img = pending_[i].image;
        const glm::ivec2 p = pos[i];
        // One pixel of edge repeated into the padding keeps filtered edges from bleeding.
        if (padding > 0 && !img.empty()) {
            for (int y = -1; y <= img.height(); ++y)
                for (int x = -1; x <= img.width(); ++x)
                    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
                        page_.set(p.x + x, p.y + y,
                                  img.at(std::clamp(x, 0, img.width() - 1), std::clamp(y, 0, img.height() - 1)));
        }
        page_.blit(img, p.x, p.y);
        AtlasRegion r;
        r.name = pending_[i].name;
        r.rect = {p.x, p.y, img.width(), img.height()};
        r.uv = {float(p.x) / width, float(p.y) / page_.height(), float(p.x + img.width()) / width,
                float(p.y + img.height()) / page_.height()};
        r.border = pending_[i].border;
        // The index is taken before the push, when size() is still the new region's position, and
        // the name is read before r is moved away.
        index_[r.name] = regions_.size();
        regions_.push_back(std::move(r));
    }
    page_.touch();
    // The page holds the pictures now; keeping them twice would double the memory.
    pending_.clear();
    pending_.shrink_to_fit();
    return true;
}

const AtlasRegion* TextureAtlas::find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &regions_[it->second];
}

}  // namespace engine

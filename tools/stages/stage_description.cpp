/*
 * Parses stage text line by line into a StageDescription and stops at the first fault, with its
 * line number in error. Each line loses its # comment and is split into words; the first word
 * picks the branch that reads the rest. A line starting with a blank instead adds pieces to the
 * latest track. Rows and clusters are expanded here into single sight entries. Labels and ids are
 * stored as plain strings, so a label that no rail carries still parses.
 */
#include "tools/stages/stage_description.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace Velorin::Kivuto::Tools {
namespace {

// Splits on any run of whitespace, so a trailing carriage return vanishes too. A blank line gives
// an empty list.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word must be a number: for "12x" the scan stops at the x, p differs from end, and the
// result is false. By then out may already hold 12, so callers must not use it after a failure.
bool toFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// "2.5" is refused because the scan stops at the point, and a value too large for int is refused
// through ec.
bool toInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

std::optional<DIRECTION> heading(const std::string& s) {
    static const char* names[] = {"E", "NE", "N", "NW", "W", "SW", "S", "SE"};
    // The position in names becomes the enum value, so the list must keep the order of DIRECTION.
    // "NE" gives 1.
    for (int i = 0; i < kDirectionCount; ++i)
        if (s == names[i]) return static_cast<DIRECTION>(i);
    return std::nullopt;
}

// One piece token, with its repeat count; false on a malformed token.
bool piece(const std::string& tok, std::vector<PieceEntry>& out) {
    static const std::string kinds = "SsLRUD";
    if (tok.empty() || kinds.find(tok[0]) == std::string::npos) return false;
    PieceEntry p;
    p.kind = tok[0];
    int repeat = 1;
    std::size_t i = 1;
    // Reads a value up to the next mark or the end of the token, which is why labels and
    // attachment ids cannot contain * @ : or !.
    auto field = [&](std::size_t from) {
        std::size_t j = tok.find_first_of("*@:!", from);
        return tok.substr(from, j == std::string::npos ? std::string::npos : j - from);
    };
    // Marks may come in any order. In "S@w0:Station" the @ at 1 takes "w0", i moves on to the
    // colon at 4, and "Station" takes the rest.
    while (i < tok.size()) {
        const char c = tok[i];
        if (c == '!') {
            p.reverse = true;
            ++i;
            continue;
        }
        const std::string value = field(i + 1);
        if (value.empty()) return false;
        if (c == '*') {
            if (!toInt(value, repeat) || repeat < 1) return false;
        } else if (c == '@') {
            p.label = value;
        } else if (c == ':') {
            p.attachment = value;
        } else {
            return false;
        }
        i += 1 + value.size();
    }
    // A label names one rail.
    if (repeat > 1 && !p.label.empty()) return false;
    // Nothing is added until the whole token has been accepted, so a malformed token leaves the
    // list as it was.
    for (int k = 0; k < repeat; ++k) out.push_back(p);
    return true;
}

}  // namespace

std::optional<StageDescription> StageDescriptionParser::parse(std::string_view text, std::string& error) {
    StageDescription d;
    std::istringstream in{std::string(text)};
    int lineNo = 0;
    bool inTrack = false;
    // Captures lineNo by reference, so the message names the line being read at the time of the
    // failure.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        const std::string line = raw.substr(0, raw.find('#'));
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        // raw has at least one character here because w is not empty. Blank and comment lines were
        // skipped above, so they may stand between a track and its continuation.
        const bool continuation = raw[0] == ' ' || raw[0] == '\t';
        if (continuation) {
            if (!inTrack) return fail("a continued line without a track above it");
            for (const auto& tok : w)
                if (!piece(tok, d.tracks.back().pieces)) return fail("bad piece \"" + tok + "\"");
            continue;
        }
        // Every keyword line closes the open track, and only a track line opens one again; an
        // indented line below "stations" is therefore refused.
        inTrack = false;
        const std::string& key = w[0];
        if (key == "stage") {
            if (w.size() < 2) return fail("stage needs an id");
            d.id = w[1];
            for (std::size_t i = 2; i < w.size(); ++i) d.title += (i > 2 ? " " : "") + w[i];
        } else if (key == "track") {
            TrackEntry t;
            t.line = lineNo;
            std::size_t i = 1;
            if (i < w.size() && w[i] == "main") {
                t.main = true;
                ++i;
            }
            // The size test makes sure that x, y, z and the heading all exist before they are
            // read. In "track at 0 0 0 E : s" i goes from 1 to 6, which is the colon.
            if (i < w.size() && w[i] == "at" && i + 4 < w.size()) {
                auto h = heading(w[i + 4]);
                if (!toFloat(w[i + 1], t.start.x) || !toFloat(w[i + 2], t.start.y) || !toFloat(w[i + 3], t.start.z) || !h)
                    return fail("track at needs x y z and a heading");
                t.heading = *h;
                i += 5;
            } else if (i + 1 < w.size() && w[i] == "from") {
                t.fromLabel = w[i + 1];
                i += 2;
            } else {
                return fail("track needs \"at x y z HEADING\" or \"from LABEL\"");
            }
            // The colon must be a word of its own. Pieces after it are optional, since they can
            // follow on continued lines.
            if (i >= w.size() || w[i] != ":") return fail("track needs \":\" before its pieces");
            for (++i; i < w.size(); ++i)
                if (!piece(w[i], t.pieces)) return fail("bad piece \"" + w[i] + "\"");
            d.tracks.push_back(std::move(t));
            inTrack = true;
        } else if (key == "stations") {
            bool high = false;
            for (std::size_t i = 1; i < w.size(); ++i) {
                // Labels before the slash fill startRails and those after it fill endRails.
                if (w[i] == "/") {
                    high = true;
                    continue;
                }
                (high ? d.endRails : d.startRails).push_back(w[i]);
            }
            if (!high) return fail("stations needs \"/\" between the two lists");
        } else if (key == "first") {
            if (w.size() != 2) return fail("first needs one label");
            d.firstRail = w[1];
        } else if (key == "alter") {
            int n = 0;
            // The range check keeps n - 1 a valid index into the two alters. A later line with the
            // same number replaces the earlier one.
            if (w.size() < 2 || !toInt(w[1], n) || n < 1 || n > 2) return fail("alter needs 1 or 2");
            AlterEntry a;
            for (std::size_t i = 2; i < w.size(); ++i) {
                const auto eq = w[i].find('=');
                if (eq == std::string::npos) return fail("alter fields are name=label");
                const std::string name = w[i].substr(0, eq), value = w[i].substr(eq + 1);
                if (name == "first") a.first = value;
                else if (name == "left") a.left = value;
                else if (name == "right") a.right = value;
                else if (name == "low") a.low = value;
                else if (name == "high") a.high = value;
                else return fail("unknown alter field \"" + name + "\"");
            }
            // "left=" with nothing after it counts as missing.
            if (a.first.empty() || a.left.empty() || a.right.empty() || a.low.empty() || a.high.empty())
                return fail("alter needs first, left, right, low and high");
            d.alters[n - 1] = a;
        } else if (key == "sight") {
            SightEntry s;
            if (w.size() < 4 || w.size() > 6) return fail("sight needs an id, x, z, and optional degrees and height");
            s.id = w[1];
            if (!toFloat(w[2], s.position.x) || !toFloat(w[3], s.position.z)) return fail("sight position is not a number");
            if (w.size() > 4 && !toFloat(w[4], s.degree)) return fail("sight degrees is not a number");
            if (w.size() > 5 && !toFloat(w[5], s.position.y)) return fail("sight height is not a number");
            d.sights.push_back(s);
        } else if (key == "row") {
            float x0 = 0, z = 0, x1 = 0, step = 0, degree = 0;
            // The size test comes first, so the words read after it exist.
            if (w.size() < 6 || w.size() > 7 || !toFloat(w[2], x0) || !toFloat(w[3], z) || !toFloat(w[4], x1) ||
                !toFloat(w[5], step) || (w.size() == 7 && !toFloat(w[6], degree)))
                return fail("row needs ids, x from, z, x to, step and optional degrees");
            // A positive step makes the loop below end, and the ratio limits how many objects one
            // line can create. From 0 to 300 by 20 the ratio is 15, which gives 16 objects.
            if (step <= 0 || x1 < x0 || (x1 - x0) / step > 1000) return fail("row needs a positive step from low x to high x");
            std::vector<std::string> ids;
            std::istringstream list(w[1]);
            for (std::string id; std::getline(list, id, ',');)
                if (!id.empty()) ids.push_back(id);
            if (ids.empty()) return fail("row needs at least one id");
            std::size_t k = 0;
            // Repeated addition can carry x slightly past x1 through rounding; the small tolerance
            // keeps the last object. With Tree1,Tree2 and step 20, x 0 gets Tree1, 20 gets Tree2
            // and 40 Tree1 again.
            for (float x = x0; x <= x1 + 1e-3f; x += step, ++k) {
                SightEntry s;
                s.id = ids[k % ids.size()];
                s.position = {x, 0.0f, z};
                s.degree = degree;
                s.skipOnTrack = true;
                d.sights.push_back(s);
            }
        } else if (key == "cluster") {
            float x = 0, z = 0, radius = 0, degree = 0;
            int count = 0;
            if (w.size() < 6 || w.size() > 7 || !toFloat(w[2], x) || !toFloat(w[3], z) || !toFloat(w[4], radius) ||
                !toInt(w[5], count) || (w.size() == 7 && !toFloat(w[6], degree)))
                return fail("cluster needs ids, x, z, radius, count and optional degrees");
            if (radius <= 0 || count < 1 || count > 200) return fail("cluster needs a positive radius and 1 to 200 objects");
            std::vector<std::string> ids;
            std::istringstream list(w[1]);
            for (std::string id; std::getline(list, id, ',');)
                if (!id.empty()) ids.push_back(id);
            if (ids.empty()) return fail("cluster needs at least one id");
            // Sunflower spacing: every object has about the same room, none on a grid.
            constexpr float kGolden = 2.39996323f;
            for (int k = 0; k < count; ++k) {
                // The square root gives each object an equal share of the disc's area; a linear
                // radius would crowd the middle. For radius 12 and 9 objects the first lies about
                // 2.8 from the centre and the last about 11.7, so all stay inside the radius.
                const float r = radius * std::sqrt((static_cast<float>(k) + 0.5f) / static_cast<float>(count));
                SightEntry s;
                s.id = ids[static_cast<std::size_t>(k) % ids.size()];
                s.position = {x + r * std::cos(kGolden * static_cast<float>(k)), 0.0f,
                              z + r * std::sin(kGolden * static_cast<float>(k))};
                s.degree = degree;
                s.skipOnTrack = true;
                d.sights.push_back(s);
            }
        } else {
            return fail("unknown keyword \"" + key + "\"");
        }
    }
    if (d.id.empty()) {
        lineNo = 0;
        return fail("no stage line");
    }
    return d;
}

}  // namespace Velorin::Kivuto::Tools

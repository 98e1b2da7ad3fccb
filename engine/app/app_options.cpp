/*
 * Turns command-line arguments into AppOptions or one error message, and writes the matching help
 * text. A single table holds each built-in option's name, value hint, help line and setter, so
 * parsing and help read the same list; options registered by the program come in through
 * ExtraOptions and are looked up after it. parseAppOptions walks the arguments once, applies each
 * as it goes and stops at the first error, then checks the combinations that can be judged only
 * when everything has been read.
 */
#include "engine/app/app_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace engine {
namespace {

using Setter = std::function<std::string(AppOptions&, const std::string&)>;

// One option the parser knows itself. set writes the checked value into AppOptions and returns an
// empty string, or returns a full message naming the option and leaves the field alone.
struct Builtin {
    const char* name;
    const char* valueName;  // nullptr for a flag
    const char* help;
    Setter set;
};

// Whole-string numbers only: "12abc", "", " 3" and out-of-range values are refused.
std::optional<double> toDouble(const std::string& s) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s.front()))) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // end must have reached the end of the string, which refuses 12abc; errno catches 1e999, and
    // isfinite the words inf and nan that strtod accepts.
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> toInteger(const std::string& s) {
    // strtoll would skip leading blanks and take a plus sign; here the first character must be a
    // digit or a minus, so +5 is refused. A lone minus passes this test but converts nothing, and
    // the end test below refuses it.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '-'))
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

bool endsWithPng(const std::string& file) {
    // Five characters at least: .png alone has no name before it.
    if (file.size() < 5) return false;
    std::string ext = file.substr(file.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

constexpr int kMaxFps = 240;

const std::vector<Builtin>& builtins() {
    // Built on the first call and shared after that; helpText prints the rows in this order.
    static const std::vector<Builtin> table = {
        {"help", nullptr, "print this help and exit",
         [](AppOptions& o, const std::string&) { o.help = true; return std::string(); }},
        {"version", nullptr, "print the version and exit",
         [](AppOptions& o, const std::string&) { o.version = true; return std::string(); }},
        {"headless", nullptr, "no window, no audio device, simulated clock (1/fps per frame)",
         [](AppOptions& o, const std::string&) { o.headless = true; return std::string(); }},
        {"render", "on|off", "headless: off draws only the frames a screenshot takes",
         [](AppOptions& o, const std::string& v) {
             if (v != "on" && v != "off") return "--render: '" + v + "' is not on or off";
             o.render = v == "on";
             return std::string();
         }},
        {"seconds", "S", "stop after S simulated seconds",
         [](AppOptions& o, const std::string& v) {
             auto d = toDouble(v);
             if (!d || *d <= 0) return "--seconds: '" + v + "' is not a positive number of seconds";
             o.seconds = *d;
             return std::string();
         }},
        {"frames", "N", "stop after N frames",
         [](AppOptions& o, const std::string& v) {
             auto n = toInteger(v);
             if (!n || *n <= 0) return "--frames: '" + v + "' is not a positive whole number";
             o.frames = *n;
             return std::string();
         }},
        {"fps", "F", "target frame rate, 1 to 240 (headless: frame time 1/F)",
         [](AppOptions& o, const std::string& v) {
             auto n = toInteger(v);
             if (!n || *n < 1 || *n > kMaxFps)
                 return "--fps: '" + v + "' is not a frame rate from 1 to " + std::to_string(kMaxFps);
             // Narrowing to int loses nothing once the value is known to be 1 to 240.
             o.fps = static_cast<int>(*n);
             return std::string();
         }},
        {"scene", "NAME", "scene to load first",
         [](AppOptions& o, const std::string& v) {
             // An empty value arrives as --scene= or a quoted empty argument; a missing one is
             // refused by the parser before the setter runs. The literal is wrapped so that both
             // returns deduce std::string, without which the lambda would not compile.
             if (v.empty()) return std::string("--scene needs a scene name");
             o.scene = v;
             return std::string();
         }},
        {"report", "FILE", "write a JSON Lines report; the run's summary is the last line",
         [](AppOptions& o, const std::string& v) {
             if (v.empty()) return std::string("--report needs a file name");
             o.reportFile = v;
             return std::string();
         }},
        {"script", "FILE", "play timed input actions from a JSON file",
         [](AppOptions& o, const std::string& v) {
             if (v.empty()) return std::string("--script needs a file name");
             o.scriptFile = v;
             return std::string();
         }},
        {"screenshot", "T:FILE.png", "write the frame shown at simulated time T (repeatable)",
         [](AppOptions& o, const std::string& v) {
             // The first colon splits, so 1:C:/a.png is time 1 and file C:/a.png.
             const auto colon = v.find(':');
             const std::string bad = "--screenshot: '" + v + "' is not T:FILE.png";
             if (colon == std::string::npos) return bad;
             auto t = toDouble(v.substr(0, colon));
             const std::string file = v.substr(colon + 1);
             if (!t || *t < 0) return bad + " (T is a time in seconds, 0 or more)";
             if (!endsWithPng(file)) return bad + " (the file name must end in .png)";
             // Each use adds an entry, in the order given, while a repeated --fps or --scene
             // overwrites the earlier one.
             o.screenshots.push_back({*t, file});
             return std::string();
         }},
        {"data-dir", "DIR", "folder for saved progress and settings",
         [](AppOptions& o, const std::string& v) {
             if (v.empty()) return std::string("--data-dir needs a folder");
             o.dataDir = v;
             return std::string();
         }},
        {"lang", "ja|en", "language instead of the system locale",
         [](AppOptions& o, const std::string& v) {
             if (v != "ja" && v != "en") return "--lang: '" + v + "' is not ja or en";
             o.lang = v;
             return std::string();
         }},
        {"device", "phone|tablet", "device profile instead of the one measured from the screen",
         [](AppOptions& o, const std::string& v) {
             if (v == "phone") o.device = DeviceKind::Phone;
             else if (v == "tablet") o.device = DeviceKind::Tablet;
             else return "--device: '" + v + "' is not phone or tablet";
             return std::string();
         }},
        {"screen", "WxH", "window or offscreen size in pixels, e.g. 1334x750",
         [](AppOptions& o, const std::string& v) {
             const auto x = v.find('x');
             const std::string bad = "--screen: '" + v + "' is not WIDTHxHEIGHT (1 to " +
                                     std::to_string(kMaxScreenSide) + " each)";
             if (x == std::string::npos) return bad;
             auto w = toInteger(v.substr(0, x));
             auto h = toInteger(v.substr(x + 1));
             if (!w || !h || *w < 1 || *h < 1 || *w > kMaxScreenSide || *h > kMaxScreenSide) return bad;
             // Each side can be within its limit while the product is not. The product is taken in
             // long long, before the narrowing to int.
             if (*w * *h > kMaxScreenPixels)
                 return "--screen: '" + v + "' is more than " + std::to_string(kMaxScreenPixels) +
                        " pixels (an 8K screen); a frame that size would take gigabytes";
             o.screenWidth = static_cast<int>(*w);
             o.screenHeight = static_cast<int>(*h);
             return std::string();
         }},
        {"density", "D", "screen density factor (1 = 160 dpi), e.g. 2.0",
         [](AppOptions& o, const std::string& v) {
             auto d = toDouble(v);
             if (!d || *d <= 0 || *d > 16) return "--density: '" + v + "' is not a factor above 0 and up to 16";
             o.density = static_cast<float>(*d);
             return std::string();
         }},
    };
    return table;
}

}  // namespace

ParsedOptions parseAppOptions(const std::vector<std::string>& args, const ExtraOptions& extra) {
    ParsedOptions out;
    // Returns a copy of out, so the caller also gets the options applied before the error.
    auto fail = [&](std::string message) {
        out.error = std::move(message);
        return out;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A bare -- is refused too, having no name.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2)
            return fail("unexpected argument '" + arg + "' (options start with --; see --help)");
        std::string name = arg.substr(2);
        std::optional<std::string> inlineValue;
        // Only the first = splits: --report=a=b gives the name report and the value a=b. The value
        // is copied out before name is cut short.
        if (const auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }

        const Builtin* builtin = nullptr;
        for (const auto& b : builtins())
            if (name == b.name) builtin = &b;
        const ExtraOption* registered = nullptr;
        // Built-in names come first: an extra option with the same name is never reached.
        if (!builtin)
            for (const auto& s : extra)
                if (name == s.name) registered = &s;
        if (!builtin && !registered) return fail("unknown option '--" + name + "' (see --help)");

        const bool takesValue = builtin ? builtin->valueName != nullptr : !registered->valueName.empty();
        std::string value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                // Takes the next argument and steps over it, so the loop does not read it as an
                // option. A single dash is allowed, so --seconds -1 reaches the setter and gets
                // its message; a value that starts with two dashes has to be written with =.
                value = args[++i];
            } else {
                return fail("option --" + name + " needs a value");
            }
        } else if (inlineValue) {
            return fail("option --" + name + " takes no value");
        }

        if (builtin) {
            if (std::string e = builtin->set(out.options, value); !e.empty()) return fail(e);
        } else {
            // The option's name is put before the check's message here; built-in setters put it in
            // themselves.
            if (registered->check)
                if (std::string e = registered->check(value); !e.empty()) return fail("--" + name + ": " + e);
            // A flag is stored as the text true, though its check saw an empty string.
            out.options.extra[name] = takesValue ? value : "true";
        }
    }

    const AppOptions& o = out.options;
    // Help and version skip the combination checks below, so --headless --help works without an
    // end. A bad option anywhere on the line has already failed.
    if (o.help || o.version) return out;
    if (o.seconds && o.frames) return fail("use --seconds or --frames, not both");
    if (!o.render && !o.headless) return fail("--render off needs --headless (a window shows every frame)");
    if (o.headless && !o.seconds && !o.frames && o.screenshots.empty() && o.scriptFile.empty())
        return fail("--headless needs an end: --seconds S, --frames N, --screenshot or --script");
    return out;
}

std::string helpText(const ExtraOptions& extra) {
    std::ostringstream s;
    s << "Usage: kivuto [options]\n\nOptions:\n";
    auto line = [&](const std::string& name, const std::string& value, const std::string& help) {
        std::string left = "  --" + name + (value.empty() ? "" : " " + value);
        // Pads the left column to 28: --fps F takes 9 with its indent and gets 19 blanks. Entries
        // of 28 or more get two blanks, so the help never touches them.
        if (left.size() < 28) left.resize(28, ' ');
        else left += "  ";
        s << left << help << '\n';
    };
    // A flag's null valueName becomes an empty string, as a std::string must not be made from
    // null.
    for (const auto& b : builtins()) line(b.name, b.valueName ? b.valueName : "", b.help);
    for (const auto& e : extra) line(e.name, e.valueName, e.help);
    s << "\nExamples:\n"
         "  kivuto\n"
         "  kivuto --headless --seconds 3 --screenshot 1:/tmp/shot.png --report /tmp/run.jsonl\n";
    return s.str();
}

}  // namespace engine

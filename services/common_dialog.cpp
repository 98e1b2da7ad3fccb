/*
 * Turns the JSON text of a notice into settings, fills a node tree with them and runs what its
 * buttons ask for. Parse returns the settings, SetUpDialog writes them into the texts and picks
 * the one-button or two-button layout, and ShowDialog turns the root on. Presses on either button
 * meet in one function that decides by the button's type. It reads the settings kept by
 * SetUpDialog, so that call has to come before ShowDialog. Nodes are looked up by path, and one
 * that is not found is skipped.
 */
#include "services/common_dialog.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Velorin::Helper::CommonDialog {
namespace {

using json = nlohmann::json;

constexpr const char* kRoot = "CommonDialog";
constexpr const char* kCaption = "CommonDialog/Frame/Caption";
constexpr const char* kOneButton = "CommonDialog/Frame/1Button";
constexpr const char* kTwoButtons = "CommonDialog/Frame/2Button";
constexpr const char* kOnlyButton = "CommonDialog/Frame/1Button/Button";
constexpr const char* kButton1 = "CommonDialog/Frame/2Button/Button1";
constexpr const char* kButton2 = "CommonDialog/Frame/2Button/Button2";

// Reads one field into `out` when present; false when it is there with the wrong type.
bool readField(const json& j, const char* name, bool& out) {
    // An absent field and an explicit null both count as success and leave `out` as it was, which
    // is how the defaults survive. contains comes first because operator[] on a const object must
    // not be given a missing key.
    if (!j.contains(name) || j[name].is_null()) return true;
    if (!j[name].is_boolean()) return false;
    out = j[name].get<bool>();
    return true;
}
bool readField(const json& j, const char* name, std::string& out) {
    if (!j.contains(name) || j[name].is_null()) return true;
    if (!j[name].is_string()) return false;
    out = j[name].get<std::string>();
    return true;
}
bool readField(const json& j, const char* name, std::int32_t& out) {
    if (!j.contains(name) || j[name].is_null()) return true;
    const json& v = j[name];
    // Unsigned values are tested on their own, since the library also reports them as integers and
    // a huge one read as int64 would wrap. 2147483647 passes, 2147483648 is refused.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(u);
        return true;
    }
    // What is left is a negative integer or no integer at all: -1 goes on to the range test, 3.0
    // is held as a float and refused.
    if (!v.is_number_integer()) return false;
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(i);
    return true;
}

}  // namespace

std::optional<CommonDialog::CommonDialogSettings> CommonDialog::CommonDialogSettings::Parse(const std::string& text) {
    // The false argument turns exceptions off, so malformed text yields a discarded value instead
    // of a throw.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    CommonDialogSettings s;
    // The chain stops at the first field of a wrong type. By then s may be half filled, but it is
    // dropped with the failure.
    const bool ok = readField(j, "isDisplay", s.isDisplay) && readField(j, "caption", s.caption) &&
                    readField(j, "button1Text", s.button1Text) && readField(j, "button2Text", s.button2Text) &&
                    readField(j, "button1Type", s.button1Type) && readField(j, "button2Type", s.button2Type) &&
                    readField(j, "button1Url", s.button1Url) && readField(j, "button2Url", s.button2Url);
    if (!ok) return std::nullopt;
    return s;
}

void CommonDialog::awake() { bindButtons(); }

// Runs from awake and again from SetUpDialog; bound_ keeps the handlers from being added twice,
// which would run an action twice per press.
void CommonDialog::bindButtons() {
    // The tree may be built after the component: binding waits until it is there.
    if (bound_ || !part(kRoot)) return;
    // Set as soon as the root is found, so the buttons must be in the tree by then: one missing
    // now is passed over and not tried again.
    bound_ = true;
    auto bind = [this](const char* path, void (CommonDialog::*action)()) {
        engine::Node* n = part(path);
        auto* b = n ? n->getComponent<engine::Button>() : nullptr;
        if (b) b->onClick.add([this, action] { (this->*action)(); });
    };
    bind(kOnlyButton, &CommonDialog::ActionButton1);
    bind(kButton1, &CommonDialog::ActionButton1);
    bind(kButton2, &CommonDialog::ActionButton2);
}

engine::Node* CommonDialog::part(const char* path) const { return node()->find(path); }

void CommonDialog::setText(const char* path, const std::string& text) const {
    engine::Node* n = part(path);
    if (auto* t = n ? n->getComponent<engine::Text>() : nullptr) t->text = text;
}

void CommonDialog::SetUpDialog(CommonDialogSettings _settings, std::function<void()> closeCallBack) {
    bindButtons();
    OnClosed = std::move(closeCallBack);
    // Moved in before the texts are written, as the lines below read the member; _settings must
    // not be read after this.
    settings = std::move(_settings);
    setText(kCaption, settings.caption);
    setText("CommonDialog/Frame/1Button/Button/Text", settings.button1Text);
    setText("CommonDialog/Frame/2Button/Button1/Text", settings.button1Text);
    setText("CommonDialog/Frame/2Button/Button2/Text", settings.button2Text);
    // An empty second text selects the one-button layout. The texts of both layouts are already
    // written, so the active flags are all that differs.
    const bool one = settings.button2Text.empty();
    if (engine::Node* n = part(kOneButton)) n->setActive(one);
    if (engine::Node* n = part(kTwoButtons)) n->setActive(!one);
}

void CommonDialog::ShowDialog() {
    if (engine::Node* n = part(kRoot)) n->setActive(true);
}

bool CommonDialog::isShowing() const {
    engine::Node* n = part(kRoot);
    return n && n->activeInHierarchy();
}

void CommonDialog::hide() {
    if (engine::Node* n = part(kRoot)) n->setActive(false);
}

void CommonDialog::ActionButton1() { action(settings.button1Type, settings.button1Url); }
void CommonDialog::ActionButton2() { action(settings.button2Type, settings.button2Url); }

void CommonDialog::action(std::int32_t type, const std::string& url) {
    // Quitting returns before the closing block, so the notice stays up and OnClosed is not
    // called.
    if (type == kTypeQuit) {
        if (quitApp) quitApp();
        return;
    }
    if (type == kTypeClose || type == kTypeCloseAndOpen) {
        // Hidden before the callback runs, so that a callback which shows the next notice is not
        // undone by this hide.
        hide();
        // A copy: the callback may set up the next notice.
        if (auto closed = OnClosed) closed();
        if (type == kTypeClose) return;
    }
    if (openLink) openLink(url);
}

}  // namespace Velorin::Helper::CommonDialog

// The remote notice: its caption, buttons and button actions come from the remote value
// "CommonDialog_contents". A button closes the notice (type 0), closes it and opens its link
// (1), quits the game (3) or opens its link and stays (any other type). How a link opens and
// how the game quits is the scene's to say (it puts its grown-up gate in front); with
// neither set, nothing leaves the game.
//
//   auto settings = CommonDialog::CommonDialogSettings::Parse(rc->CommonDialog_contents());
//   if (settings && settings->isDisplay) {
//       dialog->SetUpDialog(*settings, [] {});
//       dialog->ShowDialog();
//   }
//
// The tree below the component's node (a layout contract): "CommonDialog" (the whole notice)
// with "Frame/Caption" and the two layouts "Frame/1Button/Button" and "Frame/2Button/Button1",
// "Frame/2Button/Button2", each button with a "Text". The first button of either layout calls
// ActionButton1, the second ActionButton2.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Node;
}

namespace Velorin::Helper::CommonDialog {

class CommonDialog : public engine::Component {
public:
    static constexpr int kTypeClose = 0;
    static constexpr int kTypeCloseAndOpen = 1;
    static constexpr int kTypeQuit = 3;

    // The notice as the remote value describes it; absent fields keep these defaults.
    struct CommonDialogSettings {
        bool isDisplay = false;
        std::string caption;
        std::string button1Text;
        std::string button2Text;
        std::int32_t button1Type = 0;
        std::int32_t button2Type = 0;
        std::string button1Url;
        std::string button2Url;

        // None when the text is not a JSON object of this shape (a field of the wrong type,
        // a number that is no 32-bit integer).
        static std::optional<CommonDialogSettings> Parse(const std::string& json);
    };

    std::function<void()> OnClosed;
    CommonDialogSettings settings;
    // How a button's link is opened and how the game is quit; none: nothing happens.
    std::function<void(const std::string& url)> openLink;
    std::function<void()> quitApp;

    void SetUpDialog(CommonDialogSettings _settings, std::function<void()> closeCallBack);
    void ShowDialog();
    void ActionButton1();
    void ActionButton2();
    bool isShowing() const;

    void awake() override;

private:
    void bindButtons();
    engine::Node* part(const char* path) const;
    void setText(const char* path, const std::string& text) const;
    void action(std::int32_t type, const std::string& url);
    void hide();

    bool bound_ = false;
};

}  // namespace Velorin::Helper::CommonDialog

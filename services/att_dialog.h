// The explanation shown before a system tracking-permission request. This platform never
// asks for tracking permission: the dialog prepares its texts for the device's language,
// hides itself and stays hidden (the title only tells it that the remote values are in).
// Showing it and reporting a permission result exist for a platform that asks.
//
//   dialog->FirebaseRemoteConfigFetchEnd();   // the title, once the fetch has ended
//   dialog->ShowDialog(2);                    // "ATTDialog" with its second layout
//
// The tree below the component's node (a layout contract): "ATTDialog" with "Frame" (Title,
// Caption, Button/Text) and "Frame2" (Upper/Title, Upper/Fig, Caption, Button/Text). Each
// text carries a UiTextAdjuster, the picture a UiImageAdjuster; each frame an opacity group.
#pragma once
#include <cstdint>

#include "engine/core/component.h"

namespace engine {
class Node;
}

namespace Velorin::Helper::ATTDialog {

class ATTDialog : public engine::Component {
public:
    static constexpr const char* kTextPaths[] = {
        "ATTDialog/Frame/Title",        "ATTDialog/Frame/Caption",  "ATTDialog/Frame/Button/Text",
        "ATTDialog/Frame2/Upper/Title", "ATTDialog/Frame2/Caption", "ATTDialog/Frame2/Button/Text",
    };
    static constexpr const char* kPicturePath = "ATTDialog/Frame2/Upper/Fig";

    void awake() override;

    // The remote values are in; nothing follows on this platform.
    void FirebaseRemoteConfigFetchEnd() {}
    // Shows the dialog when "TrackingPermissionDialog_type" is 1 or 2.
    void DispATT();
    // 2: the second layout; any other value: the first.
    void ShowDialog(std::int64_t type);
    void HideDialog();
    // The dialog's button; the permission request it would make does not exist here.
    void ActionButton() {}
    // The result of a permission request (a status of the analytics' status table).
    void ATTCallBack(int status);

    bool TrackingPermissionDialog_on() const;
    std::int64_t TrackingPermissionDialog_type() const;
    std::int64_t TrackingPermissionDialog_startCount() const;
    static bool isJA();

    void LogEventATTDialogCallback(int status);
    void SetUserPropertyATTStatus(int status);
    void SetUserPropertyIOSVersion(float version);

    bool isShowing() const;

private:
    engine::Node* part(const char* path) const;
    void setFrame(const char* path, bool on) const;
};

}  // namespace Velorin::Helper::ATTDialog

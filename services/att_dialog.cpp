/*
 * Drives the dialog's node tree by path: awake hands the language to the adjusters and hides the
 * dialog, ShowDialog picks one of two frames, and ATTCallBack reports a status and closes it.
 * Nodes that are absent are skipped. The class keeps no state of its own, so isShowing asks the
 * tree. Remote values fall back to built-in defaults, and analytics reports are dropped while
 * there is no analytics object.
 */
#include "services/att_dialog.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "services/firebase_analytics_utility.h"
#include "services/firebase_remote_config_variables.h"
#include "services/platform_utility.h"
#include "services/ui_image_adjuster.h"
#include "services/ui_text_adjuster.h"

namespace Velorin::Helper::ATTDialog {
namespace {

using Firebase::FirebaseAnalyticsUtility;
using Firebase::FirebaseRemoteConfigVariables;

}  // namespace

engine::Node* ATTDialog::part(const char* path) const { return node()->find(path); }

void ATTDialog::awake() {
    const bool ja = isJA();
    for (const char* path : kTextPaths)
        if (engine::Node* n = part(path))
            if (auto* a = n->getComponent<UiTextAdjuster>()) a->isJA = ja;
    if (engine::Node* fig = part(kPicturePath))
        if (auto* a = fig->getComponent<UiImageAdjuster>()) a->isJA = ja;
    // Tests the dialog's own switch, not its state in the hierarchy: under an inactive parent it
    // would otherwise stay on and appear as soon as the parent is activated.
    if (engine::Node* dialog = part("ATTDialog"); dialog && dialog->activeSelf()) dialog->setActive(false);
}

void ATTDialog::DispATT() {
    const std::int64_t type = TrackingPermissionDialog_type();
    // The filter has to be here, since ShowDialog takes any value but 2 as the first layout: a
    // type of 0 or 3 leaves the dialog as it is.
    if (type == 1 || type == 2) ShowDialog(type);
}

void ATTDialog::setFrame(const char* path, bool on) const {
    engine::Node* frame = part(path);
    if (!frame) return;
    auto* g = frame->getComponent<engine::CanvasGroup>();
    // A frame without a group gets one on first use; later calls find it again.
    if (!g) g = frame->addComponent<engine::CanvasGroup>();
    g->alpha = on ? 1.0f : 0.0f;
    // The hidden frame stays active, so alpha alone is not enough: it would still catch the
    // touches meant for the other frame.
    g->interactable = on;
    g->blocksRaycasts = on;
}

void ATTDialog::ShowDialog(std::int64_t type) {
    if (engine::Node* dialog = part("ATTDialog")) dialog->setActive(true);
    const bool second = type == 2;
    // Both frames are set on each call, so going from type 2 to type 1 leaves nothing of the
    // former layout on screen.
    setFrame("ATTDialog/Frame", !second);
    setFrame("ATTDialog/Frame2", second);
}

void ATTDialog::HideDialog() {
    if (engine::Node* dialog = part("ATTDialog")) dialog->setActive(false);
}

bool ATTDialog::isShowing() const {
    engine::Node* dialog = part("ATTDialog");
    // False also when the dialog is switched on but a parent is inactive.
    return dialog && dialog->activeInHierarchy();
}

void ATTDialog::ATTCallBack(int status) {
    engine::Log::info("CallBackStatus: ", status);
    // The property is set before the event, so the new status is already in place when the event
    // is logged.
    SetUserPropertyATTStatus(status);
    LogEventATTDialogCallback(status);
    HideDialog();
}

bool ATTDialog::TrackingPermissionDialog_on() const {
    const auto* rc = FirebaseRemoteConfigVariables::Instance();
    return rc ? rc->TrackingPermissionDialog_on() : FirebaseRemoteConfigVariables::DEFAULT_TrackingPermissionDialog_on;
}
std::int64_t ATTDialog::TrackingPermissionDialog_type() const {
    const auto* rc = FirebaseRemoteConfigVariables::Instance();
    return rc ? rc->TrackingPermissionDialog_type() : FirebaseRemoteConfigVariables::DEFAULT_TrackingPermissionDialog_type;
}
std::int64_t ATTDialog::TrackingPermissionDialog_startCount() const {
    const auto* rc = FirebaseRemoteConfigVariables::Instance();
    return rc ? rc->TrackingPermissionDialog_startCount()
              : FirebaseRemoteConfigVariables::DEFAULT_TrackingPermissionDialog_startCount;
}

bool ATTDialog::isJA() { return Kivuto::PlatformUtility::isJP(); }

void ATTDialog::LogEventATTDialogCallback(int status) {
    if (auto* a = FirebaseAnalyticsUtility::Instance()) a->LogEventATTDialogCallback(status);
}
void ATTDialog::SetUserPropertyATTStatus(int status) {
    if (auto* a = FirebaseAnalyticsUtility::Instance()) a->SetUserPropertyATTStatus(status);
}
void ATTDialog::SetUserPropertyIOSVersion(float version) {
    if (auto* a = FirebaseAnalyticsUtility::Instance()) a->SetUserPropertyIOSVersion(version);
}

}  // namespace Velorin::Helper::ATTDialog

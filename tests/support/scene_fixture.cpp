/*
 * Connects the fixture's members to its world on construction and disconnects them on destruction.
 */
#include "support/scene_fixture.h"

#include "engine/storage/files.h"
#include "engine/storage/preference_store.h"
#include "shell/define.h"

namespace testsupport {

using Velorin::Kivuto::Define;

SceneFixture::SceneFixture(glm::vec2 screen) {
    input.setScreenSize(screen);
    Define::useDataFolder(data.path());
    events.addWorldRaycaster(&picker);
    world.install(&events);
    world.install(&audio);
    world.provide(&input);
    world.provide(&picker);
}

SceneFixture::~SceneFixture() {
    events.removeWorldRaycaster(&picker);
    world.uninstall(&events);
    world.uninstall(&audio);
    Define::resetTransientValues();
    // The temporary folder is removed only after this body, when members are destroyed, so the
    // shared storage is turned away from it first.
    engine::Files::setDataDir({});
    engine::PreferenceStore::reopenShared();
}

}  // namespace testsupport

// Base of a scene component of which one instance is registered and handed to all callers.
//
//   class MileController : public SingletonComponent<MileController> { ... };
//   if (auto* mile = MileController::Instance()) mile->show();
//
// The instance is looked up in the loaded scenes on first use and again once the registered
// one has been destroyed (scene change). A second copy removes itself in awake(); subclasses
// that need their own creation step override awake() and keep only the lookup.
#pragma once
#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace Velorin::Kivuto {

// Unqualified class name of a type, for the log lines below.
std::string singletonTypeName(const std::type_info& type);
void logSingletonMissing(const std::string& typeName);
void logSingletonDuplicate(const std::string& typeName, const std::string& holderName);

template <class T>
class SingletonComponent : public engine::Component {
public:
    // Set by the scene layout: keep the carrying object alive across scene changes.
    bool dontDestroyOnLoad = false;

    static T* Instance() {
        if (T* t = instance_.get()) return t;
        engine::World* world = engine::World::current();
        T* found = world ? world->findFirst<T>() : nullptr;
        instance_ = found;
        if (!found) logSingletonMissing(singletonTypeName(typeid(T)));
        return found;
    }

    void awake() override { singletonAwake(); }

protected:
    void singletonAwake() {
        T* self = static_cast<T*>(this);
        T* registered = instance_.get();
        if (!registered) {
            // This component is not live yet during its own awake, so the scene search
            // cannot see it: with no other live copy it becomes the instance.
            engine::World* w = world();
            registered = w ? w->findFirst<T>() : nullptr;
            if (!registered) registered = self;
            instance_ = registered;
        }
        if (registered != self) {
            destroy();
            const engine::Node* holder = registered ? registered->node() : nullptr;
            logSingletonDuplicate(singletonTypeName(typeid(T)), holder ? holder->name() : std::string());
            return;
        }
        if (dontDestroyOnLoad) world()->dontDestroyOnLoad(node());
    }

private:
    inline static engine::Ref<T> instance_;
};

}  // namespace Velorin::Kivuto

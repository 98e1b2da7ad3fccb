// Lifetime tokens: every Node and Component carries one, and a Ref<T> taken from it
// reads as empty once the object is destroyed (destruction happens at the end of a frame).
//
//   engine::Ref<Train> r = train;   // from a Train* (Component or Node)
//   if (auto* t = r.get()) t->go();  // null once destroyed
#pragma once
#include <memory>

namespace engine {

class Object {
public:
    Object() : token_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // True from the call to destroy until the object is gone at the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    std::weak_ptr<char> token() const { return token_; }

protected:
    friend class World;
    bool destroyPending_ = false;

private:
    std::shared_ptr<char> token_;
};

// A weak handle to a Node or Component: empty after the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->token() : std::weak_ptr<char>{}) {}
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr; token_.reset(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine

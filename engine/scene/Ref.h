#pragma once
// Weak references to scene objects and components. A reference reads as none (null) once its object
// is destroyed; it never dangles. Check it before use: `if (auto* t = text.Get()) t->SetText(...)`.
#include "engine/scene/Object.h"

#include <cassert>
#include <memory>

namespace globe {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* object = nullptr) {
        if (object && object->Life()->object) {
            life = object->Life();
            ptr = object;
        } else {
            life.reset();
            ptr = nullptr;
        }
    }

    T* Get() const { return (life && life->object) ? ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        assert(Get() && "use of a destroyed object");
        return Get();
    }
    T& operator*() const { return *operator->(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::shared_ptr<LifeToken> life;
    T* ptr = nullptr;
};

}  // namespace globe

#pragma once
// Base of scene objects and components: a name and a life token that weak references watch.
#include <memory>
#include <string>

namespace globe {

class Object;

// Shared between an object and every reference to it; cleared when the object is destroyed.
struct LifeToken {
    Object* object = nullptr;
};

class Object {
public:
    Object() : life(std::make_shared<LifeToken>(LifeToken{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life->object = nullptr; }

    const std::shared_ptr<LifeToken>& Life() const { return life; }
    // True once Destroy was called, even before the end of the frame removes the object.
    bool MarkedForDestruction() const { return markedForDestruction; }

protected:
    // Called by the engine as destruction begins, so references read as none from then on.
    void Kill() { life->object = nullptr; }
    bool markedForDestruction = false;

private:
    std::shared_ptr<LifeToken> life;
    friend class Engine;
    friend class GameObject;
};

}  // namespace globe

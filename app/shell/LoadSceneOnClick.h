#pragma once
// Loads a scene when its message "Load" arrives (a button's wired call), e.g. the way back to the entry
// screen. An unknown scene is logged and nothing happens.
#include "engine/scene/Component.h"

#include <string>

namespace globe::app {

class LoadSceneOnClick : public Component {
public:
    std::string sceneName;
    void Load();
    static void Bind(ClassBinder<LoadSceneOnClick>& b);
};

}  // namespace globe::app

#pragma once
// Small scene utilities: the version label, the fade-out overlay and the template loader.
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace globe::app {

// Shows "Version " + the app's version.
class ShowVersion : public Component {
public:
    Ref<Text> TextVersion;
    static void Bind(ClassBinder<ShowVersion>& b);

protected:
    void Start() override;
};

// Each time its object is shown: opaque for half a second, then fades out over the next half and hides.
class UILodaing : public Component {
public:
    Ref<RawImage> RawImageLoading;
    float alpha = 2;
    static inline float LoadingTime = 1;
    static void Bind(ClassBinder<UILodaing>& b);

protected:
    void Update() override;
};

// The scene-object template of a name from the built-in resources, or null.
class TemplateLoader {
public:
    static std::shared_ptr<Template> Load(const std::string& name);
};

}  // namespace globe::app

#pragma once
// Text in the 3-D world (labels on the globe and on models), read by a camera that looks along its
// transform's forward; from behind it is not drawn.
// `characterSize` is the world height of one line at font size 1 unit per 10 points.
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

#include <string>

namespace globe {

class TextMesh : public Component {
public:
    const std::string& text() const { return content; }
    void SetText(std::string value) { content = std::move(value); }

    float fontSize = 32;
    float characterSize = 0.01f;
    Color color = Color::white;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool richText = false;
    // A rim of this colour and width (screen pixels) around the glyphs keeps a label readable over any
    // picture; a width of 0 draws none.
    Color outlineColor = Color(0, 0, 0, 0.7f);
    float outlineWidth = 0;
    // One of many labels that may crowd each other (the icons' names on the globe): where such labels
    // overlap on screen only the one turned most squarely to the camera is drawn, and one seen at a
    // grazing angle is not drawn at all.
    bool declutter = false;

    std::string PlainText() const { return richText ? RichText::Strip(content) : content; }

    static void Bind(ClassBinder<TextMesh>& b);

    TextMesh() { wantsUpdate = wantsLateUpdate = false; }

private:
    std::string content;
};

// Rich 3-D text: the same with colour tags on.
class TextMeshPro : public TextMesh {
public:
    TextMeshPro() { richText = true; }
    static void Bind(ClassBinder<TextMeshPro>& b);
};

}  // namespace globe

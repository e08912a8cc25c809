#pragma once
// A text label with rich-text colour tags, laid out in its rect.
#include "engine/render/RichText.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace globe {

class Text : public Graphic {
public:
    const std::string& text() const { return content; }
    void SetText(std::string value) { content = std::move(value); }

    float fontSize = 32;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool bold = false;
    bool wrap = true;  // wrap at the rect's width; otherwise one line per line break
    // Best fit: a text too long for its rect is drawn smaller, down to `minFontSize`, until it fits.
    bool bestFit = false;
    float minFontSize = 10;

    // The size the text is drawn at: `fontSize`, or with best fit the largest whole size from
    // `minFontSize` up to `fontSize` at which it fits its rect (`minFontSize` when none does).
    float DrawnFontSize() const;

    // The width the text takes on one line without wrapping (its widest line), in rect units.
    float PreferredWidth() const;
    // The height the text takes when wrapped to its rect's width.
    float PreferredHeight() const;
    // The styled runs, for drawing.
    std::vector<TextRun> Runs() const;
    std::string PlainText() const { return richText ? RichText::Strip(content) : content; }

    static void Bind(ClassBinder<Text>& b);

private:
    bool Fits(float size) const;

    std::string content;
    // The last best fit, for the text, rect and sizes it was found for.
    mutable struct {
        std::string content;
        float width = -1, height = -1, fontSize = 0, minFontSize = 0, size = 0;
    } fitted;
};

}  // namespace globe

#include "engine/scene/FieldReader.h"
GLOBE_ENUM_NAMES(globe::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                 "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");

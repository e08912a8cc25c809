/*
 * Measures a label and picks the size it is drawn at. Measuring works on the plain text, with
 * colour tags stripped when rich text is on, while Runs styles the tagged content at the size
 * DrawnFontSize chose. Best fit tries sizes through TextLayout, and the preferred sizes are
 * measured line by line at the set fontSize, whatever best fit does.
 */
#include "engine/ui/Text.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/render/TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace globe {

void Text::Bind(ClassBinder<Text>& b) {
    b.Field("text", &Text::content)
        .Field("color", &Text::color)
        .Field("fontSize", &Text::fontSize)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("bold", &Text::bold)
        .Field("wrap", &Text::wrap)
        .Field("raycastTarget", &Text::RaycastTarget)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize);
}

// Lays the whole text out at the given size and checks the line count and the widest line against
// the rect.
bool Text::Fits(float size) const {
    const Rect r = rectTransform() ? rectTransform()->GetRect() : Rect();
    const std::string plain = PlainText();
    const auto places = TextLayout::Place(plain, r, size, lineSpacing, alignment, wrap, bold);
    int lines = 0;
    float widest = 0, lineStart = r.x;
    for (const GlyphPlace& g : places) {
        if (g.line + 1 > lines) {
            lines = g.line + 1;
            // Alignment shifts each line, so its width is measured from its own first character
            // and not from the rect's edge.
            lineStart = g.box.x;
        }
        widest = std::max(widest, g.box.x + g.box.width - lineStart);
    }
    const float height = static_cast<float>(lines) * TextMetrics::Current().LineHeight(size) * lineSpacing;
    // Half a unit of slack keeps rounding in the measurements from rejecting a size that just
    // fits.
    return height <= r.height + 0.5f && widest <= r.width + 0.5f;
}

float Text::DrawnFontSize() const {
    if (!bestFit || content.empty() || minFontSize >= fontSize) return fontSize;
    const Rect r = rectTransform() ? rectTransform()->GetRect() : Rect();
    // Each search lays the text out several times, so the result is kept while these inputs stay
    // the same.
    if (fitted.content == content && fitted.width == r.width && fitted.height == r.height &&
        fitted.fontSize == fontSize && fitted.minFontSize == minFontSize)
        return fitted.size;
    float size = fontSize;
    if (!Fits(fontSize)) {
        // The largest whole size that fits, by halving the range between the smallest and the set size.
        float lo = std::ceil(minFontSize), hi = std::floor(fontSize);
        // Stands when no size in the range fits, so the text is then drawn at the smallest size
        // even though it overflows.
        size = lo;
        while (lo <= hi) {
            // From 10 to 32 the first try is 21; if it fits, 22 to 32 remain, otherwise 10 to 20.
            // The 23 sizes need at most five tries. Halving relies on a smaller size fitting
            // wherever a larger one does.
            const float mid = std::floor((lo + hi) / 2);
            if (Fits(mid)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    fitted = {content, r.width, r.height, fontSize, minFontSize, size};
    return size;
}

std::vector<TextRun> Text::Runs() const {
    return StyledRuns(content, color, DrawnFontSize(), bold, richText);
}

float Text::PreferredWidth() const {
    const TextMeasurer& m = TextMetrics::Current();
    std::string plain = PlainText();
    float widest = 0;
    size_t start = 0;
    // The equal case lets an empty text, or the end of one that closes with a line feed, count as
    // an empty line.
    while (start <= plain.size()) {
        size_t nl = plain.find('\n', start);
        std::string_view line(plain.data() + start, (nl == std::string::npos ? plain.size() : nl) - start);
        widest = std::max(widest, m.LineWidth(line, fontSize, bold));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return widest;
}

float Text::PreferredHeight() const {
    const TextMeasurer& m = TextMetrics::Current();
    std::string plain = PlainText();
    float width = rectTransform() ? rectTransform()->GetRect().width : 0;
    int lines = 0;
    size_t start = 0;
    while (start <= plain.size()) {
        size_t nl = plain.find('\n', start);
        std::string_view line(plain.data() + start, (nl == std::string::npos ? plain.size() : nl) - start);
        float w = m.LineWidth(line, fontSize, bold);
        lines += (wrap && width > 0 && w > width) ? static_cast<int>(w / width) + 1 : 1;
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return static_cast<float>(lines) * m.LineHeight(fontSize) * lineSpacing;
}

GLOBE_COMPONENT(Text);

}  // namespace globe

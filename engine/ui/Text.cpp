#include "engine/ui/Text.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/TextMetrics.h"

#include <algorithm>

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
        .Field("raycastTarget", &Text::RaycastTarget);
}

std::vector<TextRun> Text::Runs() const {
    if (!richText) return {{content, color, fontSize, bold, false}};
    return RichText::Parse(content, color, fontSize);
}

float Text::PreferredWidth() const {
    const TextMeasurer& m = TextMetrics::Current();
    std::string plain = PlainText();
    float widest = 0;
    size_t start = 0;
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

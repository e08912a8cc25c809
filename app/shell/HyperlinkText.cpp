/*
 * Turns link markup into coloured display text and a table of links, then maps a tap back to a
 * link's target. Parse builds the text and the table in one pass over the source, so the two stay
 * in step. GetHyperlinkInfo lays the plain text out again at each call and fills in the boxes that
 * OnPointerClick tests. The label listens to its own click event between OnEnable and OnDisable.
 */
#include "app/shell/HyperlinkText.h"

#include "engine/backend/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace globe::app {

const std::regex& HyperlinkText::s_HrefRegex() {
    // The label group is lazy, so two links in one text match separately instead of as one long
    // link. A dot does not match a line break, so a label broken by one is left as plain markup.
    static const std::regex re(R"(<a href=([^>\n\s]+)>(.*?)(</a>))");
    return re;
}

void HyperlinkText::Bind(ClassBinder<HyperlinkText>& b) {
    b.Inherit<Text>().Field("text", &HyperlinkText::source);
}

void HyperlinkText::Awake() {
    // A label given no source through its binding or SetLinkedText takes the text it already shows
    // as its markup.
    if (source.empty()) source = text();
    Parse();
}

void HyperlinkText::SetLinkedText(std::string t) {
    source = std::move(t);
    Parse();
}

void HyperlinkText::Parse() {
    m_HrefInfos.clear();
    std::string output, plain;
    auto begin = std::sregex_iterator(source.begin(), source.end(), s_HrefRegex());
    size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        std::string before = source.substr(last, static_cast<size_t>(m.position(0)) - last);
        output += before;
        plain += RichText::Strip(before);
        HyperlinkInfo info;
        info.name = m[1].str();
        // Indices count bytes of the text without tags, and the end is exclusive. For "Go <a
        // href=u>here</a>!" the plain text reaches 3 bytes before the label and 7 after it, so the
        // range is 3 to 7.
        info.startIndex = static_cast<int>(plain.size());
        std::string label = m[2].str();
        output += "<color=blue>" + label + "</color>";
        plain += RichText::Strip(label);
        info.endIndex = static_cast<int>(plain.size());
        m_HrefInfos.push_back(std::move(info));
        last = static_cast<size_t>(m.position(0) + m.length(0));
    }
    // The tail after the last link, or the whole source if there was none. It is not added to
    // plain, since no index depends on it.
    output += source.substr(last);
    m_OutputText = output;
    SetText(m_OutputText);
}

const std::vector<HyperlinkInfo>& HyperlinkText::GetHyperlinkInfo() {
    RectTransform* rt = rectTransform();
    if (!rt) return m_HrefInfos;
    // Laid out with the label's own settings, so the byte indices of the glyphs can be compared
    // with the ranges from Parse.
    auto places = TextLayout::Place(PlainText(), rt->GetRect(), fontSize, lineSpacing, alignment, wrap, bold);
    for (auto& info : m_HrefInfos) {
        info.boxes.clear();
        int line = -1;
        for (const auto& g : places) {
            if (static_cast<int>(g.byteIndex) < info.startIndex || static_cast<int>(g.byteIndex) >= info.endIndex) continue;
            if (g.line != line) {
                info.boxes.push_back(g.box);
                line = g.line;
            } else {
                Rect& box = info.boxes.back();
                // Later glyphs on the same line only widen the box: x 10 and width 8 joined by a
                // glyph at 18 of width 6 gives right 24, width 14.
                float right = std::max(box.x + box.width, g.box.x + g.box.width);
                box.width = right - box.x;
            }
        }
    }
    return m_HrefInfos;
}

void HyperlinkText::OnPointerClick(const PointerEvent& e) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vector3 local = rt->InverseTransformPoint({e.position.x, e.position.y, rt->Position().z});
    for (const auto& info : GetHyperlinkInfo())
        for (const auto& box : info.boxes)
            if (box.Contains({local.x, local.y})) {
                // Copied because a listener may set new text, which clears the table that info
                // refers to. Returning right after the event also keeps the loops off a changed
                // table.
                std::string target = info.name;
                m_OnHrefClick.Raise(target);
                return;
            }
}

void HyperlinkText::OnEnable() {
    // Registered with this as owner, the key by which OnDisable removes it; without that, enabling
    // again would open the link twice.
    m_OnHrefClick.Add([this](const std::string& info) { OnHyperlinkTextInfo(info); }, this);
}

void HyperlinkText::OnDisable() { m_OnHrefClick.RemoveOwner(this); }

void HyperlinkText::OnHyperlinkTextInfo(const std::string& info) {
    Log::Debug("超链接信息：{}", info);
    Application::OpenURL(info);
}

GLOBE_COMPONENT(HyperlinkText);

}  // namespace globe::app

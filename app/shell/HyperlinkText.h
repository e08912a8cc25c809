#pragma once
// A text label whose text may hold links: <a href=TARGET>label</a>. The label shows in blue; a tap
// inside the boxes of a link's characters (one box per line it wraps onto) raises onHrefClick with its
// target, and this label then opens the target in the system's browser.
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

#include <regex>
#include <string>
#include <vector>

namespace globe::app {

struct HyperlinkInfo {
    int startIndex = 0;  // byte range of the label in the displayed plain text
    int endIndex = 0;
    std::string name;    // the link target
    std::vector<Rect> boxes;
};

class HyperlinkText : public Text, public PointerHandler {
public:
    std::string m_OutputText;
    std::vector<HyperlinkInfo> m_HrefInfos;
    Event<const std::string&> m_OnHrefClick;
    Event<const std::string&>& onHrefClick() { return m_OnHrefClick; }

    // Sets the text with its markup; the shown text and the links are worked out from it.
    void SetLinkedText(std::string text);
    // The links with their boxes, laid out for the current rect.
    const std::vector<HyperlinkInfo>& GetHyperlinkInfo();
    void OnHyperlinkTextInfo(const std::string& info);

    void OnPointerClick(const PointerEvent& e) override;
    static void Bind(ClassBinder<HyperlinkText>& b);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Parse();
    std::string source;
    static const std::regex& s_HrefRegex();
};

}  // namespace globe::app

/*
 * Splits tagged label text into runs of one style. Parse walks the text with a stack of styles: an
 * accepted opening tag pushes a changed copy of the top style, a matching closing tag pops it, and
 * other bytes join the pending run. Strip and StyledRuns are built on Parse.
 */
#include "engine/render/RichText.h"

#include "engine/core/NumberText.h"


namespace globe {
namespace {

struct Style {
    Color color;
    float size;
    bool bold, italic;
    std::string tag;
};

// Recognises one tag at `text[i]`; fills name, value and whether it closes. Length 0 when it is none.
size_t ReadTag(std::string_view text, size_t i, std::string& name, std::string& value, bool& closing) {
    if (text[i] != '<') return 0;
    size_t end = text.find('>', i);
    if (end == std::string_view::npos) return 0;
    std::string_view body = text.substr(i + 1, end - i - 1);
    closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    size_t eq = body.find('=');
    // Without '=' eq is npos, so the whole body becomes the name.
    name = std::string(body.substr(0, eq));
    value = eq == std::string_view::npos ? "" : std::string(body.substr(eq + 1));
    if (!value.empty() && value.front() == '"' && value.back() == '"' && value.size() >= 2)
        value = value.substr(1, value.size() - 2);
    if (name != "color" && name != "b" && name != "i" && name != "size") return 0;
    return end - i + 1;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const Color& color, float size) {
    std::vector<TextRun> runs;
    std::vector<Style> stack{{color, size, false, false, ""}};
    std::string current;
    // Emits the pending text in the top style, so it has to run before a push or pop.
    auto flush = [&] {
        if (current.empty()) return;
        const Style& s = stack.back();
        runs.push_back({current, s.color, s.size, s.bold, s.italic});
        current.clear();
    };
    for (size_t i = 0; i < text.size();) {
        std::string name, value;
        bool closing = false;
        size_t len = ReadTag(text, i, name, value, closing);
        bool used = false;
        // Only the innermost open tag can close: in "<b><i>x</b>" the "</b>" stays as text. The
        // size test protects the label's own style at the bottom.
        if (len && closing && stack.size() > 1 && stack.back().tag == name) {
            flush();
            stack.pop_back();
            used = true;
        } else if (len && !closing) {
            Style s = stack.back();
            s.tag = name;
            bool ok = true;
            if (name == "color") {
                ok = Color::TryParseHtml(value, s.color);
            } else if (name == "size") {
                float v = 0;
                ok = ParseDecimal(value, v) && v > 0;
                s.size = v;
            } else if (name == "b") {
                s.bold = true;
            } else {
                s.italic = true;
            }
            if (ok) {
                flush();
                stack.push_back(s);
                used = true;
            }
        }
        if (used) {
            i += len;
        } else {
            // A refused tag gives up just its '<' here; the scan goes on with the next byte.
            current += text[i];
            ++i;
        }
    }
    // Text after an unclosed tag is emitted in the style still open.
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const auto& run : Parse(text, Color::white, 1)) out += run.text;
    return out;
}

std::vector<TextRun> StyledRuns(std::string_view text, const Color& color, float size, bool bold, bool rich) {
    if (!rich) return {{std::string(text), color, size, bold, false}};
    return RichText::Parse(text, color, size);
}

}  // namespace globe

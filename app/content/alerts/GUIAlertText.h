#pragma once
// The toast: a short message in a template instance that removes itself after a while.
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <string>

namespace globe::app {

class GUIAlertText : public Component {
public:
    Ref<RectTransform> m_RectTransform;  // the background, sized to the text; may be unset
    Ref<Text> WarningContent;

    // A toast holds one line of at most this many characters: text from the network or a file may be
    // anything, and a long one once froze the frame while it was laid out. The app's own longest
    // message (the English photo failure, 78 characters) stays whole.
    static constexpr size_t MaxCharacters = 100;
    // Shown when the stored settings could not be written (a full or read-only disk).
    static constexpr const char* SettingsNotSaved = "设置无法保存";
    // The first line of `str`, as well-formed UTF-8, cut to MaxCharacters with "…" when it was longer.
    static std::string OneLine(const std::string& str);

    // Shows OneLine(`str`) in a new "GUIAlertText" toast for 2 seconds.
    static void Add(const std::string& str);
    // Shows OneLine(`str`) in a new instance of `templateName` for `liveTime` seconds (<= 0: until closed).
    // Nothing happens when the template is missing or has no GUIAlertText (logged).
    static void Add(const std::string& str, float liveTime, const std::string& templateName);

    void AddText(const std::string& str) { AddText(str, 2); }
    void AddText(const std::string& str, float liveTime);
    void CloseUI();

    // How many characters of `str` are ASCII letters or digits.
    static int IsDigitNumber(const std::string& str);
    // The background width for `str`: 48 units a character, 24 for ASCII letters and digits, plus 50.
    static float BackgroundWidth(const std::string& str);

    static void Bind(ClassBinder<GUIAlertText>& b);
};

}  // namespace globe::app

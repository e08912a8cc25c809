#pragma once
// The privacy consent: on a first run the consent page (agree or decline) comes before anything else;
// the same panel shows the full terms (page 2) and policy (page 3) from the settings screen.
// Pages: 0 closes the panel, 1 consent, 2 terms, 3 policy. The agreement is stored under
// "UserAgreePrivacy20220728" (1 once agreed); declining quits.
#include "engine/core/Task.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

#include <string>

namespace globe::app {

class GUIServerPrivacy : public Component {
public:
    static inline const std::string AgreePrivacyValue = "UserAgreePrivacy20220728";
    // The company that offers the app to users and the one that developed it (build settings).
    static const std::string clientCompany;
    static const std::string developCompany;

    Ref<GameObject> PageAgree;
    Ref<GameObject> PageServer;
    Ref<GameObject> PagePrivacy;
    Ref<Scrollbar> ScrollbarServer;
    Ref<Scrollbar> ScrollbarPrivacy;
    Ref<Text> TextPrivacy;
    // The labels filled with the texts of the current language ("Privacy/Consent_CN" and so on).
    Ref<Text> TextConsent;
    Ref<Text> TextServer;

    // Start-up: the entry screen at once for a user who agreed, else the consent page.
    static Task<> CheckState();
    static bool UserAgreePrivacy();
    static GUIServerPrivacy* Instance();
    static void AddUIPage(int i);

    void SetUIPage(int i);
    Task<> Agree(bool b);

    static void Bind(ClassBinder<GUIServerPrivacy>& b);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReplaceCompany();
    static inline Ref<GUIServerPrivacy> instance;
};

}  // namespace globe::app

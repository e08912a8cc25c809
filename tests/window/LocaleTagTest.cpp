// The SDL backend's device language: POSIX and SDL locale forms become tags the app maps to languages.
#include "engine/backend/Application.h"
#include "engine/backend/sdl/SdlBackend.h"

#include <gtest/gtest.h>

namespace globe {
namespace {

TEST(LocaleTagTest, PosixAndSdlFormsBecomeTags) {
    EXPECT_EQ(SdlBackend::LocaleTag("zh_CN.UTF-8"), "zh-CN");
    EXPECT_EQ(SdlBackend::LocaleTag("en_GB@euro"), "en-GB");
    EXPECT_EQ(SdlBackend::LocaleTag("fr"), "fr");
    EXPECT_EQ(SdlBackend::LocaleTag("C.UTF-8"), "");
    EXPECT_EQ(SdlBackend::LocaleTag("POSIX"), "");
    EXPECT_EQ(Application::LanguageOfLocale(SdlBackend::LocaleTag("zh_TW.UTF-8")),
              SystemLanguage::ChineseTraditional);
}

TEST(LocaleTagTest, TheLanguageOptionWins) {
    SdlBackendOptions o;
    o.locale = "en-US";
    SdlBackend backend(o);
    EXPECT_EQ(backend.DeviceLocale(), "en-US");
}

}  // namespace
}  // namespace globe

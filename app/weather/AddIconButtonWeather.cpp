/*
 * Start creates the label and keeps its writer in SetName; both the first naming and later
 * language switches then go through Set, which loads the city's row and hands the name to that
 * writer.
 */
#include "app/weather/AddIconButtonWeather.h"

#include "app/content/DataDefine.h"
#include "app/content/ItemId.h"
#include "app/content/language/Language.h"
#include "app/detail/DetailRow.h"
#include "app/globe/AddIconButton.h"
#include "app/globe/IconButtonWord.h"
#include "engine/scene/Listen.h"

namespace globe::app {

void AddIconButtonWeather::Start() {
    ID = gameObject()->Name();
    // Must come before Set, which drops the name when there is no writer.
    SetName = IconButtonWord::Add(transform(), "IconButtonWeather");
    Set(Language::Get());
    if (Transform* quad = transform()->Find("Quad")) GameObject::Destroy(quad->gameObject());
    Listen(Language::LanguageListener, this, [this](LanguageType lang) { UpdateName(lang); });
}

void AddIconButtonWeather::UpdateName(LanguageType lang) { Set(lang); }

Task<> AddIconButtonWeather::Set(LanguageType lang) {
    // The icon can be destroyed while the row loads, so it is reached through a Ref afterwards.
    Ref<AddIconButtonWeather> self(this);
    ContentTable::Row row = co_await DataDefine::GetData(WithoutClone(ID), "Text_Weather.csv");
    if (auto* icon = self.Get(); icon && icon->SetName) icon->SetName(Column(row, static_cast<size_t>(lang) + 1));
}

void AddIconButtonWeather::OnMouseUpAsButton() { IconButtonTap(gameObject(), ID); }

GLOBE_COMPONENT(AddIconButtonWeather);

}  // namespace globe::app

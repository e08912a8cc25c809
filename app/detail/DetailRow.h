#pragma once
// Small helpers shared by the detail views: content rows, language captions, and whether a view is open.
#include "app/content/ContentTable.h"
#include "app/content/language/Language.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace globe::app {

// Field `index` of `row`, or an empty text for a row too short to have it.
inline const std::string& Column(const ContentTable::Row& row, size_t index) {
    static const std::string none;
    return index < row.size() ? row[index] : none;
}

// The language the other-language name is written in.
inline LanguageType OtherLanguage(LanguageType lt) { return lt == LanguageType::EN ? LanguageType::CN : LanguageType::EN; }

// The caption of the other-language name: "英文" in a Chinese UI, "Chinese" in an English one.
inline std::string NonlocalNameCaption(LanguageType lt) { return lt == LanguageType::EN ? "Chinese" : "英文"; }

// The view behind `ref` while it is open; null once it is closed, also in the frame of its closing
// (its object is then marked for destruction), so a fill arriving late writes and plays nothing.
template <class T>
T* OpenView(const Ref<T>& ref) {
    T* view = ref.Get();
    return view && !view->gameObject()->MarkedForDestruction() ? view : nullptr;
}

}  // namespace globe::app

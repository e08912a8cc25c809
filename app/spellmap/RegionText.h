#pragma once
// The texts of a region row of "Text_SpellMapGraphicData.csv" in the UI language. One file serves both
// languages: the row holds the Chinese name, the English name and a description written as the Chinese
// text, a line break, then the English text. A Chinese UI shows the Chinese name first and the Chinese
// text; an English UI shows the English name first and the English text.
#include "app/content/ContentTable.h"
#include "app/content/language/LanguageType.h"

#include <string>
#include <string_view>

namespace globe::app {

// The region's name in `lt` (column 2 in English, column 1 otherwise); empty when the row lacks it.
std::string RegionName(const ContentTable::Row& row, LanguageType lt);
// The region's name in the other language.
std::string OtherRegionName(const ContentTable::Row& row, LanguageType lt);

// The part of `description` in `lt`. The English text begins at the first line that holds no Chinese
// character; the lines before it are the Chinese text. A description with only one of the two parts is
// shown whole in both languages. Empty lines around a part are dropped.
std::string RegionDescription(std::string_view description, LanguageType lt);

// True when `line` holds a Chinese character or full-width punctuation (CJK blocks of Unicode).
bool HasChinese(std::string_view line);

}  // namespace globe::app

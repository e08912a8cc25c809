#pragma once
// The five catalogues of the textbook module: the thematic one and the four textbook editions. A value's
// name forms file and resource names; a value outside the enumeration forms them from its decimal number.
#include "engine/scene/FieldReader.h"

#include <functional>
#include <string>
#include <vector>

namespace globe::app {

enum class Catalogue { Main = 0, Renjiao = 1, Lujiao = 2, Xiangjiao = 3, Zhongtu = 4 };

// "Main", "Renjiao", ...; the decimal number for a value outside 0 to 4.
std::string NameOf(Catalogue catalogue);
// "Data_SG_Catalogue_" + name + "_CN.csv".
std::string CatalogueFile(Catalogue catalogue);

// An entry that opens content was tapped: its display text and its whole row.
using CatalogueClick = std::function<void(const std::string& title, const std::vector<std::string>& data)>;

}  // namespace globe::app

GLOBE_ENUM_NAMES(globe::app::Catalogue, "Main", "Renjiao", "Lujiao", "Xiangjiao", "Zhongtu");

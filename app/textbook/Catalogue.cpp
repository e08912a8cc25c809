/*
 * Turns a catalogue value into its name and file name: 1 gives "Data_SG_Catalogue_Renjiao_CN.csv",
 * while 7, having no name, gives "Data_SG_Catalogue_7_CN.csv".
 */
#include "app/textbook/Catalogue.h"

namespace globe::app {

std::string NameOf(Catalogue catalogue) {
    static const char* const names[] = {"Main", "Renjiao", "Lujiao", "Xiangjiao", "Zhongtu"};
    const int value = static_cast<int>(catalogue);
    if (value >= 0 && value < 5) return names[value];
    return std::to_string(value);
}

std::string CatalogueFile(Catalogue catalogue) { return "Data_SG_Catalogue_" + NameOf(catalogue) + "_CN.csv"; }

}  // namespace globe::app

#pragma once
// The kinds of detail view. A kind's view template is "GUIDetail" + its name exactly as written here.
#include "engine/scene/FieldReader.h"

#include <string>

namespace globe::app {

enum class ViewModelType { Standard = 0, ImageText = 1, SolarTerm = 2, Constellation = 3, VR = 4, University = 5,
                           WorldSection = 6, Country = 7 };

// The value's name ("Standard", ...); empty for a number outside the enumeration.
std::string NameOf(ViewModelType type);

}  // namespace globe::app

GLOBE_ENUM_NAMES(globe::app::ViewModelType, "Standard", "ImageText", "SolarTerm", "Constellation", "VR", "University",
                 "WorldSection", "Country");

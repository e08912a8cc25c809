#pragma once
// A UI picture: a sprite drawn in the rect, tinted by the colour; a filled image shows only
// `fillAmount` (0 to 1) of it, along `fillMethod`. No sprite draws a plain coloured rect.
#include "engine/ui/Graphic.h"

#include <memory>

namespace globe {

class Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool preserveAspect = false;
    // Rounds the corners of the drawn rect by this radius in rect units (flat widgets: buttons, panels);
    // 0 draws square corners. Clamped to half the shorter side when drawn.
    float cornerRadius = 0;

    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    static void Bind(ClassBinder<Image>& b);

private:
    float fillAmount = 1;
};

}  // namespace globe

#include "engine/scene/FieldReader.h"
GLOBE_ENUM_NAMES(globe::ImageType, "Simple", "Sliced", "Tiled", "Filled");
GLOBE_ENUM_NAMES(globe::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360");

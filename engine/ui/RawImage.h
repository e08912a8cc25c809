#pragma once
// A UI picture from a whole texture (a camera picture, a downloaded or language picture), showing the
// part `uvRect` of it (in 0..1 texture coordinates). With `preserveAspect` the picture keeps its
// proportions, as large as fits and centred in the rect.
#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace globe {

class Texture;

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
    bool preserveAspect = false;

    static void Bind(ClassBinder<RawImage>& b);
};

}  // namespace globe

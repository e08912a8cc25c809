#pragma once
// An entry of a textbook catalogue's tree (book, chapter, section, title) as the layout sees it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace globe::app {

class CatalogueRect {
public:
    virtual ~CatalogueRect() = default;
    // The height the entry occupies with its visible children.
    virtual float GetHeight() = 0;
    // Places the entry `y` units below the top of its container and lays out its children.
    virtual void SetHeight(float y) = 0;
};

// A tree entry held by its component, so that a destroyed entry reads as none.
struct CatalogueRectRef {
    Ref<Component> object;
    CatalogueRect* rect = nullptr;
    CatalogueRect* Get() const { return object ? rect : nullptr; }
};

// The parts of a catalogue key split at "_".
std::vector<std::string> SplitKey(std::string_view key);
// A chapter or section number: a decimal integer from 0 to 12; -1 for anything else.
int EntryNumber(std::string_view text);

}  // namespace globe::app

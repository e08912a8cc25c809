/*
 * Start launches the load of the anchor's flag and Set attaches the texture once it arrives; a tap
 * goes to the shared icon tap with the object's unaltered name.
 */
#include "app/globe/AddIconButtonFlag.h"

#include "app/content/ItemId.h"
#include "app/content/ReadFile.h"
#include "app/globe/AddIconButton.h"
#include "app/globe/IconButtonFlag.h"

namespace globe::app {

void AddIconButtonFlag::Start() { Set(WithoutClone(gameObject()->Name())); }

Task<> AddIconButtonFlag::Set(std::string id) {
    // The anchor can be destroyed while the texture loads, so it is looked up again after the
    // wait.
    Ref<AddIconButtonFlag> self(this);
    // The icon-sized flag: the globe shows every country's at once.
    auto flag = co_await ReadFile::GetTexture("Texture_NationalFlagIcon/" + id + ".jpg");
    if (auto* anchor = self.Get()) IconButtonFlag::Add(anchor->transform(), flag);
}

void AddIconButtonFlag::OnMouseUpAsButton() { IconButtonTap(gameObject(), gameObject()->Name()); }

GLOBE_COMPONENT(AddIconButtonFlag);

}  // namespace globe::app


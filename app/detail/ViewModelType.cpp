/*
 * Finds a view kind's name by its number, so names and enumerators must keep the same order.
 */
#include "app/detail/ViewModelType.h"

namespace globe::app {

std::string NameOf(ViewModelType type) {
    const auto names = EnumNames<ViewModelType>::Get();
    // A negative value becomes a huge index, so the single bound check rejects it too.
    const auto index = static_cast<size_t>(type);
    return index < names.size() ? std::string(names[index]) : std::string();
}

}  // namespace globe::app

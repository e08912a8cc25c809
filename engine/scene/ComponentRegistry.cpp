/*
 * Keeps one ClassInfo for each registered component class, found by name or by C++ type.
 * Registering only stores the entry; the class's Bind runs when its fields or messages are first
 * asked for. A base class may therefore register after a class that inherits from it, as long as
 * both are there by that first use.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/core/Log.h"

#include <map>
#include <typeindex>

namespace globe {
namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName;
    std::map<std::type_index, ClassInfo*> byType;
};

Registry& R() {
    // Built on the first call, so registrations made by static initialisers find it ready whatever
    // order they run in.
    static Registry r;
    return r;
}

}  // namespace

void ClassInfo::EnsureBound() const {
    if (bound) return;
    // Marked before binding, so a lookup made from inside Bind does not start it again.
    bound = true;
    if (bind) bind(const_cast<ClassInfo&>(*this));
}

const std::vector<FieldInfo>& ClassInfo::Fields() const {
    EnsureBound();
    return fields;
}

const std::vector<MessageInfo>& ClassInfo::Messages() const {
    EnsureBound();
    return messages;
}

const FieldInfo* ClassInfo::FindField(std::string_view field) const {
    // Later entries win, so a class can replace a field it inherited.
    const auto& all = Fields();
    // With an inherited entry at 0 and the class's own of the same name at 4, the walk from the
    // end meets 4 first. Bind must therefore call Inherit before adding replacements.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->name == field) return &*it;
    return nullptr;
}

const MessageInfo* ClassInfo::FindMessage(std::string_view message) const {
    const auto& all = Messages();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->name == message) return &*it;
    return nullptr;
}

void ComponentRegistry::Add(std::unique_ptr<ClassInfo> info) {
    auto& r = R();
    if (r.byName.count(info->name)) {
        Log::Error("component class {} registered twice", info->name);
        return;
    }
    ClassInfo* raw = info.get();
    // This map borrows the entry that byName owns; the move below leaves the ClassInfo at the same
    // address.
    r.byType[std::type_index(*raw->type)] = raw;
    r.byName[raw->name] = std::move(info);
}

const ClassInfo* ComponentRegistry::Find(std::string_view name) {
    auto& r = R();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const ClassInfo* ComponentRegistry::Find(const std::type_info& type) {
    auto& r = R();
    auto it = r.byType.find(std::type_index(type));
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ComponentRegistry::All() {
    std::vector<const ClassInfo*> out;
    for (auto& [name, info] : R().byName) out.push_back(info.get());
    return out;
}

}  // namespace globe

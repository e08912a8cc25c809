#pragma once
// The binding table of component classes: each class registers once, with its template fields and
// its message handlers, so that templates can create it by name and set its fields by name.
//
//   class GUIAlertText : public Component {
//   public:
//       Ref<Text> TextContent;
//       float Duration = 2;
//       static void Bind(ClassBinder<GUIAlertText>& b) {
//           b.Field("TextContent", &GUIAlertText::TextContent).Field("Duration", &GUIAlertText::Duration);
//       }
//   };
//   GLOBE_COMPONENT(GUIAlertText);   // in the .cpp
//
// A class that derives from another registered class calls b.Inherit<Base>() to take its fields.
#include "engine/scene/FieldReader.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace globe {

class Component;

struct FieldInfo {
    std::string name;
    // Sets the field of `c` from a template value; false (with an error in the context) on a bad value.
    std::function<bool(Component& c, const TemplateValue& v, TemplateContext& ctx)> set;
};

struct MessageInfo {
    std::string name;
    std::function<void(Component& c, const std::string& arg)> call;
};

struct ClassInfo {
    std::string name;
    const std::type_info* type = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(ClassInfo&)> bind;

    // Fields and messages, this class's and its bases' (filled on first use).
    const std::vector<FieldInfo>& Fields() const;
    const std::vector<MessageInfo>& Messages() const;
    const FieldInfo* FindField(std::string_view field) const;
    const MessageInfo* FindMessage(std::string_view message) const;

    mutable bool bound = false;
    mutable std::vector<FieldInfo> fields;
    mutable std::vector<MessageInfo> messages;

private:
    void EnsureBound() const;
};

template <class T>
class ClassBinder {
public:
    explicit ClassBinder(ClassInfo& i) : info(i) {}

    template <class C, class F>
    ClassBinder& Field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the class or a base");
        info.fields.push_back({std::move(name), [member](Component& c, const TemplateValue& v, TemplateContext& ctx) {
                                   return ReadField(v, ctx, static_cast<T&>(c).*member);
                               }});
        return *this;
    }
    // A message handler with one text argument, reached by GameObject::SendMessage.
    template <class C>
    ClassBinder& Message(std::string name, void (C::*method)(const std::string&)) {
        info.messages.push_back(
            {std::move(name), [method](Component& c, const std::string& arg) { (static_cast<T&>(c).*method)(arg); }});
        return *this;
    }
    template <class C>
    ClassBinder& Message(std::string name, void (C::*method)(std::string)) {
        info.messages.push_back(
            {std::move(name), [method](Component& c, const std::string& arg) { (static_cast<T&>(c).*method)(arg); }});
        return *this;
    }
    template <class C>
    ClassBinder& Message(std::string name, void (C::*method)()) {
        info.messages.push_back(
            {std::move(name), [method](Component& c, const std::string&) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }
    // A handler written as a function of the component and the argument.
    template <class F>
        requires std::is_invocable_v<F, T&, const std::string&>
    ClassBinder& Message(std::string name, F fn) {
        info.messages.push_back(
            {std::move(name), [fn](Component& c, const std::string& arg) { fn(static_cast<T&>(c), arg); }});
        return *this;
    }
    // Takes the fields and messages of a registered base class.
    template <class Base>
    ClassBinder& Inherit();

private:
    ClassInfo& info;
};

class ComponentRegistry {
public:
    template <class T>
    static bool Register(std::string name) {
        auto info = std::make_unique<ClassInfo>();
        info->name = std::move(name);
        info->type = &typeid(T);
        if constexpr (std::is_default_constructible_v<T>) info->create = [] { return std::make_unique<T>(); };
        info->bind = [](ClassInfo& i) {
            if constexpr (requires(ClassBinder<T>& b) { T::Bind(b); }) {
                ClassBinder<T> b(i);
                T::Bind(b);
            }
        };
        Add(std::move(info));
        return true;
    }
    static const ClassInfo* Find(std::string_view name);
    static const ClassInfo* Find(const std::type_info& type);
    static std::vector<const ClassInfo*> All();

private:
    static void Add(std::unique_ptr<ClassInfo> info);
};

template <class T>
template <class Base>
ClassBinder<T>& ClassBinder<T>::Inherit() {
    static_assert(std::is_base_of_v<Base, T>);
    if (const ClassInfo* base = ComponentRegistry::Find(typeid(Base))) {
        for (const auto& f : base->Fields()) info.fields.push_back(f);
        for (const auto& m : base->Messages()) info.messages.push_back(m);
    }
    return *this;
}

}  // namespace globe

#define GLOBE_COMPONENT_CONCAT2(a, b) a##b
#define GLOBE_COMPONENT_CONCAT(a, b) GLOBE_COMPONENT_CONCAT2(a, b)
// Registers a component class under its own name.
#define GLOBE_COMPONENT(T)                                                                       \
    [[maybe_unused]] static const bool GLOBE_COMPONENT_CONCAT(globeRegistered_, __COUNTER__) = \
        ::globe::ComponentRegistry::Register<T>(#T)

/*
 * Parses XML text with pugixml and hands out light element views over the resulting tree. Parse
 * builds the tree inside a shared Owner and refuses it on a syntax error, a missing root or
 * excessive nesting. Root, Children and Child then wrap raw element pointers together with that
 * Owner, which keeps the pointers valid. Text and the depth check share one iterative walk.
 */
#include "engine/io/XmlDocument.h"

#include <pugixml.hpp>

#include <fmt/format.h>

#include <algorithm>

namespace globe {

struct XmlNode::Owner {
    pugi::xml_document document;
};

namespace {

pugi::xml_node NodeOf(void* n) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(n)); }

// Walks below `node` in document order without recursion, so no nesting can exhaust the stack.
template <class Visit>
void WalkBelow(const pugi::xml_node& node, Visit&& visit) {
    // The depth counter, not the parent pointer, tells when the walk is back at its start, so
    // siblings of `node` itself are not visited. For <a><b/></a> under a document, a is visited at
    // depth 1 and b at 2; the climb then reaches depth 0 and the loop ends.
    pugi::xml_node at = node.first_child();
    size_t depth = 1;
    while (at && depth > 0) {
        visit(at, depth);
        if (at.first_child()) {
            at = at.first_child();
            ++depth;
            continue;
        }
        while (depth > 0 && !at.next_sibling()) {
            at = at.parent();
            --depth;
        }
        if (depth > 0) at = at.next_sibling();
    }
}

}  // namespace

std::string XmlNode::Name() const { return node ? NodeOf(node).name() : ""; }

std::string XmlNode::Text() const {
    std::string out;
    if (!node) return out;
    WalkBelow(NodeOf(node), [&](const pugi::xml_node& n, size_t) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
    });
    return out;
}

std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
    if (!node) return std::nullopt;
    for (pugi::xml_attribute a : NodeOf(node).attributes())
        if (name == a.name()) return std::string(a.value());
    return std::nullopt;
}

std::vector<XmlNode> XmlNode::Children() const {
    std::vector<XmlNode> out;
    if (!node) return out;
    for (pugi::xml_node child : NodeOf(node).children())
        if (child.type() == pugi::node_element) out.push_back(XmlNode(owner, child.internal_object()));
    return out;
}

XmlNode XmlNode::Child(std::string_view name) const {
    if (!node) return {};
    for (pugi::xml_node child : NodeOf(node).children())
        if (child.type() == pugi::node_element && name == child.name()) return XmlNode(owner, child.internal_object());
    return {};
}

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text, std::string* error) {
    auto owner = std::make_shared<XmlNode::Owner>();
    // load_buffer copies the text, so the caller's buffer may go away afterwards. parse_default
    // drops text made only of whitespace, which Text() therefore does not see between elements.
    pugi::xml_parse_result result =
        owner->document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        if (error) *error = fmt::format("{} at byte {}", result.description(), result.offset);
        return std::nullopt;
    }
    if (!owner->document.document_element()) {
        if (error) *error = "no root element";
        return std::nullopt;
    }
    size_t deepest = 0;
    // The document counts as depth 0 and the root element as 1, so 256 nested elements pass and
    // 257 are refused.
    WalkBelow(owner->document, [&](const pugi::xml_node& n, size_t depth) {
        if (n.type() == pugi::node_element) deepest = std::max(deepest, depth);
    });
    if (deepest > kMaxXmlDepth) {
        if (error) *error = fmt::format("elements nested deeper than {}", kMaxXmlDepth);
        return std::nullopt;
    }
    return XmlDocument(std::move(owner));
}

XmlNode XmlDocument::Root() const {
    return XmlNode(owner, owner->document.document_element().internal_object());
}

}  // namespace globe

#pragma once
// A parsed XML document and read-only views of its elements, for built-in text resources (quiz texts).
//
// Bad input never throws: text that is not well-formed XML parses to none, with the parser's reason and
// byte offset in `error`. Lookups on an absent node read as empty: no name, no text, no children, no
// attributes. Nodes keep their document alive, so they stay valid after the document object is gone.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace globe {

class XmlNode {
public:
    // An absent node.
    XmlNode() = default;

    explicit operator bool() const { return node != nullptr; }
    std::string Name() const;
    // The concatenated text of every text and CDATA node below this one, in document order.
    std::string Text() const;
    // The attribute's value; none when the element has no such attribute.
    std::optional<std::string> Attribute(std::string_view name) const;
    // Child elements in document order (comments, processing instructions and text are left out).
    std::vector<XmlNode> Children() const;
    // The first child element with this name; an absent node when there is none.
    XmlNode Child(std::string_view name) const;

private:
    friend class XmlDocument;
    struct Owner;
    XmlNode(std::shared_ptr<const Owner> o, void* n) : owner(std::move(o)), node(n) {}

    std::shared_ptr<const Owner> owner;
    void* node = nullptr;  // the parser's element
};

// Deeper nesting makes a text not well-formed for this reader: no text resource of ours nests more than
// a few levels, and code walking a document may recurse per level.
inline constexpr size_t kMaxXmlDepth = 256;

class XmlDocument {
public:
    // None for text that is not well-formed XML or nests deeper than kMaxXmlDepth (the reason goes to
    // `error` when given). A UTF-8 byte order mark is allowed; an empty text has no root element and
    // counts as not well-formed.
    static std::optional<XmlDocument> Parse(std::string_view text, std::string* error = nullptr);

    // The document's root element.
    XmlNode Root() const;

private:
    explicit XmlDocument(std::shared_ptr<const XmlNode::Owner> o) : owner(std::move(o)) {}
    std::shared_ptr<const XmlNode::Owner> owner;
};

}  // namespace globe

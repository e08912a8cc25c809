/*
 * Checks that parsing keeps text in document order and refuses nesting beyond a fixed depth, using
 * small literals and generated chains of elements.
 */
#include "engine/io/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace globe {
namespace {

std::string Nested(size_t depth, const std::string& inner) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += "<a>";
    text += inner;
    for (size_t i = 0; i < depth; ++i) text += "</a>";
    return text;
}

// CDATA counts as text and blanks are kept, but the comment adds neither text nor a child. Child
// returns the first of the two matching elements.
TEST(XmlDocument, GathersTextBelowAnElementInDocumentOrder) {
    auto doc = XmlDocument::Parse("<q><t>Which <b>river</b><![CDATA[ is]]></t><!-- no --><t> longest?</t></q>");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Root().Text(), "Which river is longest?");
    EXPECT_EQ(doc->Root().Children().size(), 2u);
    EXPECT_EQ(doc->Root().Child("t").Text(), "Which river is");
}

// A quiz text nested 300,000 deep once overflowed the stack while its text was gathered.
TEST(XmlDocument, NestingBeyondTheLimitIsNotWellFormed) {
    std::string error;
    EXPECT_FALSE(XmlDocument::Parse(Nested(300000, "x"), &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    // One level too many fails, while exactly the limit parses below and still yields its
    // innermost text.
    EXPECT_FALSE(XmlDocument::Parse(Nested(kMaxXmlDepth + 1, "x")));

    auto atLimit = XmlDocument::Parse(Nested(kMaxXmlDepth, "deep"));
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->Root().Text(), "deep");
}

}  // namespace
}  // namespace globe

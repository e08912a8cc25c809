#pragma once
// A headless engine on a content folder of its own, whose packaged assets the tests write.
#include "tests/support/TestApp.h"

#include "engine/core/Task.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace globe::app {

class ContentFixture : public ::testing::Test {
protected:
    test::TempDir content{"globe-content"};
    test::TestApp app{{.content = content.Path(), .boot = false}};

    void WriteAsset(std::string_view name, std::string_view text) const {
        content.Write("assets/" + std::string(name), text);
    }
    // Reads started now complete in the next frame.
    template <class T>
    void FinishIo(const Task<T>& task) {
        ASSERT_FALSE(task.Done()) << "completed in the frame that started it";
        app.Step();
        ASSERT_TRUE(task.Done());
    }
};

}  // namespace globe::app

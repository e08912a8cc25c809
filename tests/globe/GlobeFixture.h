#pragma once
// Shared set-up of the AR globe tests: an engine on a scratch content folder with the scripted tracker,
// and image targets whose found and lost events are recorded in order.
#include "app/globe/TrackableConsole.h"
#include "engine/tracking/ImageTargetBehaviour.h"
#include "engine/tracking/ScriptedTargetTracker.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace globe::app::test {

class GlobeTest : public ::testing::Test {
protected:
    GlobeTest() { Restart(); }

    // Call after writing content files.
    void Restart() {
        app.reset();
        app = std::make_unique<globe::test::TestApp>(globe::test::TestAppOptions{.content = content.Path(), .boot = false});
        tracker = ScriptedTargetTracker::Install();
        TrackableConsole::Found.Add([this](bool logo) { events += logo ? "F1" : "F0"; });
        TrackableConsole::Lost.Add([this] { events += "L"; });
    }

    // An image target object with a TrackableConsole, set up by the next frame.
    GameObject* AddTarget(const std::string& name, bool logo = false) {
        GameObject* o = GameObject::Create("ImageTarget_" + name);
        o->AddComponent<ImageTargetBehaviour>()->TargetName = name;
        o->AddComponent<TrackableConsole>()->IsLogoTarget = logo;
        return o;
    }

    // Events raised by the next frame alone.
    std::string StepEvents() {
        events.clear();
        app->Step();
        return events;
    }

    globe::test::TempDir content{"globe-ar"};
    std::unique_ptr<globe::test::TestApp> app;
    ScriptedTargetTracker* tracker = nullptr;
    std::string events;
};

}  // namespace globe::app::test

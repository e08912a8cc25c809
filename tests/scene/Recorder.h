#pragma once
// A component that writes each lifecycle call into a shared journal, for order tests.
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace globe::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Component {
public:
    std::string label = "r";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (recordFrames) Note("Update");
    }
    void LateUpdate() override {
        if (recordFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    bool recordFrames = true;

private:
    void Note(const char* what) {
        // The label is set after construction, so early calls use the object's name.
        Journal().push_back((label == "r" && gameObject() ? gameObject()->Name() : label) + "." + what);
    }
};

}  // namespace globe::test

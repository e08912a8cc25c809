#pragma once
// A flash of lightning over West Asia: before its first frame and on each tap of its object's collider
// (through the main or the detail camera) it places an instance of the template "Nature_LightningEffect"
// under its object (so the flash goes with the model).
#include "app/shows/DetailCameraTap.h"
#include "engine/physics/ColliderTap.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class WestAsiaLightning : public Component, public ColliderTapHandler {
public:
    void OnMouseUpAsButton() override { Strike(); }
    WestAsiaLightning() { wantsLateUpdate = false; }

protected:
    void Start() override { Strike(); }
    void Update() override {
        if (detailTap.Tapped(GetComponent<Collider>())) Strike();
    }

private:
    void Strike();
    DetailCameraTap detailTap;
};

}  // namespace globe::app

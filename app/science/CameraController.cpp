/*
 * Turns touches into a pitch, a yaw and a distance in Update, then places the camera from them in
 * LateUpdate. Update leaves the transform alone; LateUpdate clamps the pitch before it writes
 * rotation and position. SetDefualtView and ChangeVisible reach the controller through Instance,
 * which Awake sets, and do nothing while it is empty.
 */
#include "app/science/CameraController.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/input/Input.h"
#include "engine/input/TouchGestures.h"
#include "engine/scene/Startup.h"

namespace globe::app {

namespace {
const Vector3 kDefaultLookAt{0, 0.05f, 0};
constexpr float kDefaultDistance = 0.3f;
constexpr float kDefaultPitch = 15;
constexpr float kDefaultYaw = 180;
}  // namespace

void CameraController::Bind(ClassBinder<CameraController>& b) {
    b.Field("xSpeed", &CameraController::xSpeed)
        .Field("ySpeed", &CameraController::ySpeed)
        .Field("xMinLimit", &CameraController::xMinLimit)
        .Field("xMaxLimit", &CameraController::xMaxLimit);
}

CameraController::CameraController() = default;

void CameraController::Awake() {
    myTransform = transform();
    Instance = this;
    cameraControl = true;
    AddDefualtView();
}

void CameraController::OnDestroy() {
    // A later controller may have taken Instance over in its own Awake; the check keeps this one
    // from clearing it.
    if (Instance.Get() == this) Instance.Reset();
}

void CameraController::SetDefualtView() {
    if (CameraController* c = Instance.Get()) c->AddDefualtView();
}

void CameraController::AddDefualtView() {
    lookAtPoint = kDefaultLookAt;
    distance = kDefaultDistance;
    axialX = kDefaultPitch;
    axialY = kDefaultYaw;
}

void CameraController::ChangeVisible(bool visible) {
    if (CameraController* c = Instance.Get()) c->gameObject()->SetActive(visible);
}

bool CameraController::IsMove(Vector2 v1, Vector2 v2) { return gestures::SameWay(v1, v2); }

bool CameraController::isEnlarge(Vector2 oP1, Vector2 oP2, Vector2 nP1, Vector2 nP2) {
    return gestures::Spreading(oP1, oP2, nP1, nP2);
}

float CameraController::ClampAngle(float angle, float min, float max) { return Mathf::ClampAngle(angle, min, max); }

void CameraController::Update() {
    const int count = Input::TouchCount();
    if (count == 1) {
        if (Input::GetTouch(0).phase == TouchPhase::Moved) {
            // With xSpeed 100 an axis reading of 1 adds 100 * 0.02 = 2 to the yaw.
            axialY += Input::GetAxis("Mouse X") * xSpeed * 0.02f;
            axialX -= Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
        }
        return;
    }
    if (count < 2) return;
    const Touch t1 = Input::GetTouch(0);
    const Touch t2 = Input::GetTouch(1);
    // The second finger landing sets the starting points; otherwise the first travel would be
    // measured from where the previous pinch ended.
    if (t2.phase == TouchPhase::Began) {
        oldPosition1 = t1.position;
        oldPosition2 = t2.position;
    }
    if (t1.phase != TouchPhase::Moved && t2.phase != TouchPhase::Moved) return;
    if (!IsMove(t1.deltaPosition, t2.deltaPosition)) {
        // Travel sums both fingers: 60 + 40 gives 100, which changes the distance by 0.1. Closing
        // from 1.95 gives 2.05, and the next closing step sets 2.
        const float travel = Vector2::Distance(oldPosition1, t1.position) + Vector2::Distance(oldPosition2, t2.position);
        if (isEnlarge(oldPosition1, oldPosition2, t1.position, t2.position)) {
            if (distance > 0.1f)
                distance -= travel * 0.001f;
            else
                distance = 0.11f;
        } else {
            if (distance < 2)
                distance += travel * 0.001f;
            else
                distance = 2;
        }
    }
    // Stored even when both fingers moved the same way, so a later pinch step doesn't count that
    // drag as travel.
    oldPosition1 = t1.position;
    oldPosition2 = t2.position;
}

void CameraController::LateUpdate() {
    Transform* t = myTransform.Get();
    if (!cameraControl || !t) return;
    // The clamped pitch is written back, so dragging on past a limit builds up no excess to undo.
    axialX = ClampAngle(axialX, xMinLimit, xMaxLimit);
    const Quaternion rotation = Quaternion::Euler(axialX, axialY, 0);
    t->SetRotation(rotation);
    // With both angles 0 and distance 0.3 the camera sits at lookAtPoint + (0, 0, -0.3); the
    // rotation swings that offset around the point.
    t->SetPosition(rotation * Vector3{0, 0, -distance} + lookAtPoint);
}

GLOBE_ON_ENGINE_START(CameraControllerState) { CameraController::Instance.Reset(); }

GLOBE_COMPONENT(CameraController);

}  // namespace globe::app

#pragma once
// A list of steps that drives the program from outside (demos, the README's pictures, tests), one a
// line; '#' starts a comment. Coordinates are screen pixels from the bottom-left, as Input reports them.
//   wait SECONDS                      do nothing for that long (unscaled game time)
//   tap PATH                          press and release touch 0 at the centre of that UI object's rect
//   tapworld PATH [| PATH ...]        press and release touch 0 where the main camera sees that 3-D
//                                     object's position (an icon on the globe), following it if it moves
//                                     before the release; of several, the nearest to the camera that
//                                     nothing hides (the ray there reaches its collider first) and
//                                     that does not stand for a cluster of icons (one hidden in a
//                                     cluster is reached through the cluster); when the one pressed
//                                     does, the press opens the cluster and, once it has settled, the
//                                     step presses again (up to four presses). While every one is
//                                     hidden by something else, it waits, as for one not yet shown; a
//                                     press through a cluster that is gone by the release is withdrawn
//   tapcluster PATH                   one press on that 3-D object, even when it stands for a cluster
//   tapshown N [except TEXT ...]      press and release touch 0 on the N-th (counting round, in path
//                                     order) of the UI objects a tap at their centre reaches now (buttons,
//                                     toggles, anything that takes taps), leaving out those whose path
//                                     holds a TEXT; it waits up to a second for one to show
//   tapworldshown N [except TEXT ...] the same among the 3-D objects whose collider the main camera sees,
//                                     on the screen and not hidden
//   touch X Y                         press and release touch 0 there
//   drag X1 Y1 X2 Y2 SECONDS          press at the first point, move to the second, release
//   dragto SECONDS FROM | TO          the same from the centre of one UI object to the centre of another
//                                     (to a puzzle map region's heart, where a piece is laid)
//   pinch X Y FROM TO SECONDS         two touches around (X, Y), from FROM to TO pixels apart
//   key NAME                          press and release a key: Escape (or Back), Backspace, Home, Return,
//                                     Space, F11, Shift, Control, Alt
//   check PATH                        log "check PATH: shown", "check PATH: hidden" or "check PATH: absent",
//                                     for the runner to look for
//   screenshot FILE                   write the next finished frame as PNG (or JPEG for .jpg / .jpeg)
//   quit                              end the program
// A tap, tapworld or dragto first waits up to five seconds for its object to be shown (and, for tapworld, on
// the screen and in sight). A tap on a path that then names no object, or whose centre is covered by another
// UI object, logs a warning and goes on; so does a tapworld on an object that is missing, hidden, behind the
// main camera or off the screen, or when there is no main camera, while one that something in front of it
// still hides is pressed anyway.
#include "engine/core/Vector.h"
#include "engine/input/Input.h"

#include <string>
#include <string_view>
#include <vector>

namespace globe {

class GameObject;
class RectTransform;

class Script {
public:
    // False with "line N: reason" in `error` on the first bad line.
    bool Parse(std::string_view text, std::string& error);
    bool Load(const std::string& file, std::string& error);

    // Feeds this frame's input; `now` is the unscaled game time. Call after input is polled.
    void BeforeFrame(double now);
    // Writes a screenshot asked for this frame. Call after the frame is drawn.
    void AfterFrame();
    bool Finished() const { return current >= steps.size(); }
    size_t StepCount() const { return steps.size(); }

private:
    enum class Kind {
        Wait, Tap, TapWorld, TapShown, TapWorldShown, Touch, Drag, DragTo, Pinch, Key, Check, Screenshot, Quit
    };
    struct Step {
        Kind kind;
        std::vector<float> numbers;
        std::string text;
        std::vector<std::string> except;
        KeyCode key = KeyCode::None;
        int line = 0;
    };
    void Next(double now);
    static Vector2 CentreOf(const RectTransform& rt);
    static Vector2 AimOf(GameObject& o);
    void PlaceTouches(float distance, bool begin);
    // Where the main camera shows the object of a tapworld step, and its path; false when none can be
    // tapped. One that something else hides is pressed only on the `lastTry`, when the reasons are logged.
    bool WorldPoint(const Step& s, Vector2& out, std::string& chosen, bool lastTry);
    // Where a tapshown or tapworldshown step presses now, and what; false when nothing can be.
    bool ShownPoint(const Step& s, Vector2& out, std::string& chosen) const;
    // Lifts the finger of a tap step's press; true when a tapworld presses again.
    bool Release(const Step& s);

    static constexpr double kPatience = 5;         // seconds a tap waits for its object
    static constexpr double kShownPatience = 1;    // for anything to show, in a tapshown step
    static constexpr double kClusterSettle = 0.5;  // seconds a cluster takes to open
    static constexpr int kThroughs = 4;            // presses a tapworld makes through clusters
    // The icon `o` stands for a cluster of icons on the globe.
    static bool LeadsCluster(GameObject* o);
    int throughs = 0;
    bool pressedCluster = false;  // the tapworld pressed on an icon that stood for a cluster
    bool standsIn = false;        // ... in place of one of the step's objects, hidden in that cluster

    std::vector<Step> steps;
    size_t current = 0;
    double stepStart = -1;
    int phase = 0;
    Vector2 point;
    Vector2 dragFrom, dragTo;  // the ends of a dragto step, found at its press
    std::string tapped;  // the object a tapworld step pressed on
    bool captureNow = false;
};

}  // namespace globe

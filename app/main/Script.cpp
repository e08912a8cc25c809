/*
 * Turns a text of one-line steps into touches and keys fed to Input, one frame at a time. Load and
 * Parse fill the step list, rejecting malformed lines up front so that the run can index a step's
 * numbers without checks. After that, BeforeFrame works as a state machine over the current step,
 * the phase within it and the time the phase's clock started, and Next moves on to the following
 * step. Steps that name objects look them up while running, since these may appear, move or be
 * covered between frames. A screenshot step spans both calls: BeforeFrame asks for it and
 * AfterFrame, called once the frame is drawn, takes it and advances.
 */
#include "app/main/Script.h"

#include "app/globe/GlobeIconLayout.h"
#include "app/spellmap/UISMLandArea.h"

#include "engine/backend/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace globe {
namespace {

// Names match exactly, case included. None doubles as the answer for an unknown name, which Parse
// turns into an error, so a key step that parsed holds a real key.
KeyCode KeyNamed(std::string_view n) {
    if (n == "Escape" || n == "Back") return KeyCode::Escape;
    if (n == "Backspace") return KeyCode::Backspace;
    if (n == "Home") return KeyCode::Home;
    if (n == "Return" || n == "Enter") return KeyCode::Return;
    if (n == "Space") return KeyCode::Space;
    if (n == "F11") return KeyCode::F11;
    if (n == "Shift") return KeyCode::LeftShift;
    if (n == "Control" || n == "Ctrl") return KeyCode::LeftControl;
    if (n == "Alt") return KeyCode::LeftAlt;
    return KeyCode::None;
}

}  // namespace

// Stops at the first bad line. The steps read before it stay in the list, so the result has to be
// checked before the script is run.
bool Script::Parse(std::string_view text, std::string& error) {
    steps.clear();
    current = 0;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error or a log message is the
        // line's place in the text.
        ++number;
        // The cut is made wherever the sign stands, so neither a path nor a file name in a step
        // can contain '#'.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb)) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        Step s{Kind::Wait, {}, {}, {}, KeyCode::None, number};
        // Wants exactly `count` numbers: a missing word, a word strtof does not consume to its end
        // ("1.5x") or an extra word fails the line. Success guarantees that s.numbers holds
        // `count` entries, which the range checks after it and BeforeFrame index directly.
        auto readNumbers = [&](size_t count) {
            for (size_t i = 0; i < count; ++i) {
                std::string w;
                if (!(words >> w)) return false;
                char* end = nullptr;
                float f = std::strtof(w.c_str(), &end);
                if (!end || *end) return false;
                s.numbers.push_back(f);
            }
            std::string extra;
            return !(words >> extra);
        };
        if (verb == "wait") {
            s.kind = Kind::Wait;
            if (!readNumbers(1) || s.numbers[0] < 0) return fail("wait takes SECONDS");
        } else if (verb == "tap") {
            s.kind = Kind::Tap;
            // Takes the whole rest of the line, so paths may contain spaces. Trailing blanks and
            // the carriage return of a CRLF file have to go, or the lookup by path would not
            // match.
            std::getline(words >> std::ws, s.text);
            while (!s.text.empty() && (s.text.back() == ' ' || s.text.back() == '\r')) s.text.pop_back();
            if (s.text.empty()) return fail("tap takes the path of a UI object");
        } else if (verb == "tapworld" || verb == "tapcluster") {
            s.kind = Kind::TapWorld;
            // Serves only as a mark: Release presses on through clusters when a TapWorld step has
            // no numbers, so any entry here limits tapcluster to a single press.
            if (verb == "tapcluster") s.numbers = {1};
            std::getline(words >> std::ws, s.text);
            while (!s.text.empty() && (s.text.back() == ' ' || s.text.back() == '\r')) s.text.pop_back();
            if (s.text.empty()) return fail("tapworld takes the path of a 3-D object");
        } else if (verb == "tapshown" || verb == "tapworldshown") {
            s.kind = verb == "tapshown" ? Kind::TapShown : Kind::TapWorldShown;
            std::string n, word;
            words >> n;
            char* end = nullptr;
            const long index = std::strtol(n.c_str(), &end, 10);
            // An end pointer short of the word's end means trailing characters, so "2x" is
            // refused. Negative values are refused because ShownPoint casts the number to an
            // unsigned index.
            if (n.empty() || !end || *end || index < 0) return fail(verb + " takes N [except TEXT ...]");
            s.numbers = {static_cast<float>(index)};
            if (words >> word) {
                if (word != "except") return fail(verb + " takes N [except TEXT ...]");
                while (words >> word) s.except.push_back(word);
                if (s.except.empty()) return fail("except takes the texts of paths to leave out");
            }
        } else if (verb == "touch") {
            s.kind = Kind::Touch;
            if (!readNumbers(2)) return fail("touch takes X Y");
        } else if (verb == "drag") {
            s.kind = Kind::Drag;
            if (!readNumbers(5) || s.numbers[4] < 0) return fail("drag takes X1 Y1 X2 Y2 SECONDS");
        } else if (verb == "dragto") {
            s.kind = Kind::DragTo;
            std::string seconds;
            words >> seconds;
            char* end = nullptr;
            const float t = std::strtof(seconds.c_str(), &end);
            std::getline(words >> std::ws, s.text);
            while (!s.text.empty() && (s.text.back() == ' ' || s.text.back() == '\r')) s.text.pop_back();
            const auto bar = s.text.find('|');
            // Only the presence of the bar is checked here. The text keeps both paths, and
            // BeforeFrame splits them when the drag starts.
            if (seconds.empty() || !end || *end || t < 0 || bar == std::string::npos)
                return fail("dragto takes SECONDS FROM | TO");
            s.numbers = {t};
        } else if (verb == "pinch") {
            s.kind = Kind::Pinch;
            if (!readNumbers(5) || s.numbers[4] < 0) return fail("pinch takes X Y FROM TO SECONDS");
        } else if (verb == "key") {
            s.kind = Kind::Key;
            std::string name;
            words >> name;
            s.key = KeyNamed(name);
            if (s.key == KeyCode::None) return fail("unknown key '" + name + "'");
        } else if (verb == "check") {
            s.kind = Kind::Check;
            std::getline(words >> std::ws, s.text);
            while (!s.text.empty() && (s.text.back() == ' ' || s.text.back() == '\r')) s.text.pop_back();
            if (s.text.empty()) return fail("check takes the path of an object");
        } else if (verb == "screenshot") {
            s.kind = Kind::Screenshot;
            std::getline(words >> std::ws, s.text);
            while (!s.text.empty() && (s.text.back() == ' ' || s.text.back() == '\r')) s.text.pop_back();
            if (s.text.empty()) return fail("screenshot takes a FILE");
        } else if (verb == "quit") {
            s.kind = Kind::Quit;
        } else {
            return fail("unknown step '" + verb + "'");
        }
        steps.push_back(std::move(s));
    }
    return true;
}

bool Script::Load(const std::string& file, std::string& error) {
    // Binary mode leaves line endings as they are in the file; Parse copes with a carriage return
    // at the end of a line.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!Parse(ss.str(), error)) {
        // Parse's message already starts with the line, so the result reads "FILE line N: reason".
        error = file + " " + error;
        return false;
    }
    return true;
}

// Corners 0 and 2 are diagonally opposite, so their midpoint is the centre: (100, 50) and (300,
// 150) give (200, 100). The result is used directly as a touch position in screen pixels.
Vector2 Script::CentreOf(const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// A map region is aimed at its heart: a child lays a piece (held at its heart) there, while the centre of
// a crescent's or a ring's box may lie on a neighbour or outside the region.
Vector2 Script::AimOf(GameObject& o) {
    // The object must have a RectTransform; the dragto step checks that before calling.
    const RectTransform& rt = *o.rectTransform();
    auto* region = o.GetComponent<app::UISMLandArea>();
    const Vector2 size = rt.Size();
    // Without a region there is no heart to aim at, and a size of zero would be divided by below,
    // so both cases fall back to the centre.
    if (!region || size.x <= 0 || size.y <= 0) return CentreOf(rt);
    const Vector2 heart = region->Heart();
    // Converts the heart, an offset from the pivot, to a fraction of the rect. With a pivot of
    // 0.5, a width of 200 and a heart at x = 30, that is 0.5 + 0.15 = 0.65; between corners at x =
    // 100 and x = 500 the aim is then x = 360.
    const Vector2 f{rt.Pivot().x + heart.x / size.x, rt.Pivot().y + heart.y / size.y};
    Vector3 c[4];
    rt.GetWorldCorners(c);
    return {c[0].x + (c[2].x - c[0].x) * f.x, c[0].y + (c[2].y - c[0].y) * f.y};
}

// Starts the next step's clock at this frame's time, so a caller that continues its loop can begin
// that step at once.
void Script::Next(double now) {
    ++current;
    stepStart = now;
    phase = 0;
}

// Puts the two touches on a horizontal line through the pinch's centre: 200 apart around x = 400
// gives 300 and 500. `begin` must be true exactly once per pinch, because later calls move touches
// that are already down.
void Script::PlaceTouches(float distance, bool begin) {
    const Step& s = steps[current];
    Vector2 a{s.numbers[0] - distance / 2, s.numbers[1]}, b{s.numbers[0] + distance / 2, s.numbers[1]};
    if (begin) {
        Input::PressTouch(0, a);
        Input::PressTouch(1, b);
    } else {
        Input::MoveTouch(0, a);
        Input::MoveTouch(1, b);
    }
}

namespace {

// The layout sits on the icon's parent. A null object, a root object or a parent without a layout
// gives null, so callers can pass the result of a lookup unchecked.
app::GlobeIconLayout* LayoutOf(GameObject* o) {
    Transform* set = o ? o->transform()->Parent() : nullptr;
    return set ? set->gameObject()->GetComponent<app::GlobeIconLayout>() : nullptr;
}

GameObject* LeaderOf(GameObject* o) {
    app::GlobeIconLayout* layout = LayoutOf(o);
    return layout ? layout->LeaderOf(o) : nullptr;
}

}  // namespace

// A null object leads nothing. Release relies on this when the pressed object has vanished by the
// time the finger lifts.
bool Script::LeadsCluster(GameObject* o) {
    app::GlobeIconLayout* layout = LayoutOf(o);
    return layout && layout->CountOf(o) > 1;
}

// Ranks each path of the step and keeps the best candidate. Until `lastTry` it fails silently, so
// the caller can ask again every frame without filling the log. On success it also records in
// standsIn whether the pick replaced an icon hidden in a cluster.
bool Script::WorldPoint(const Step& s, Vector2& out, std::string& chosen, bool lastTry) {
    Camera* camera = Camera::Main();
    if (!camera) {
        if (lastTry) Log::Warning("script line {}: no main camera to see {} through", s.line, s.text);
        return false;
    }
    const Rect screen = camera->PixelRect();
    // How good a press there is: the ray reaches the object's own collider first and it stands alone (2),
    // or it leads a cluster, which a press opens (1); or something else is in front (0), and a press there
    // would tap that instead.
    int chosenRank = -1;
    float chosenDepth = 0;
    bool chosenStandsIn = false;
    std::stringstream paths(s.text);
    for (std::string path; std::getline(paths, path, '|');) {
        // A piece of blanks only is emptied here; in the next line npos + 1 wraps to 0, so erasing
        // from there is harmless.
        path.erase(0, path.find_first_not_of(' '));
        path.erase(path.find_last_not_of(' ') + 1);
        GameObject* o = GameObject::Find(path);
        // An icon hidden in a cluster is reached through the icon that stands for the cluster.
        GameObject* leader = LeaderOf(o);
        if (leader) {
            // Swaps the last part of the path for the leader's name: "A/B/Icon" becomes
            // "A/B/Leader". Without a slash npos + 1 is 0 and the name alone remains. Release
            // finds the object again by this path, so it must name the leader and not the hidden
            // icon.
            path = path.substr(0, path.rfind('/') + 1) + leader->Name();
            o = leader;
        }
        if (!o || !o->ActiveInHierarchy()) {
            if (lastTry) Log::Warning("script line {}: no shown object {} to tap", s.line, path);
            continue;
        }
        Vector3 p = camera->WorldToScreenPoint(o->transform()->Position());
        // A z of zero or less means the point is not in front of the camera, where x and y would
        // be no use for a press. The upper edges are exclusive.
        if (p.z <= 0 || p.x < screen.x || p.y < screen.y || p.x >= screen.XMax() || p.y >= screen.YMax()) {
            if (lastTry) Log::Warning("script line {}: {} is not on the screen", s.line, path);
            continue;
        }
        RaycastHit hit;
        const bool reached = Physics::Raycast(Physics::ScreenPointToRay(camera, {p.x, p.y}), hit) &&
                             hit.collider->transform()->IsChildOf(o->transform());
        // An icon that stands for a crowd of icons opens the crowd when tapped: one alone is a better pick.
        const int rank = !reached ? 0 : LeadsCluster(o) ? 1 : 2;
        if (rank == 0 && lastTry) Log::Warning("script line {}: {} is hidden from the camera", s.line, path);
        // Rank goes before distance, and distance only settles ties. A cluster leader at depth 3
        // loses to a lone icon at depth 9, which in turn loses to a lone icon at depth 5. Among
        // hidden objects the first one listed stays.
        if (rank > chosenRank || (rank == chosenRank && rank > 0 && p.z < chosenDepth)) {
            out = {p.x, p.y};
            chosen = path;
            chosenRank = rank;
            chosenDepth = p.z;
            chosenStandsIn = leader != nullptr;
        }
    }
    // Still -1 when each path was missing, inactive or off the screen; then there is no point to
    // press, even on the last try.
    if (chosenRank < 0) return false;
    // The camera moves (a hand, the demo feed): what hides the object now may be gone in a moment, while a
    // press now would open whatever is in front.
    if (chosenRank == 0 && !lastTry) return false;
    if (chosenRank == 0) Log::Warning("script line {}: tapping the hidden {} anyway", s.line, chosen);
    standsIn = chosenStandsIn;
    return true;
}

namespace {

std::string PathOf(const GameObject& o) {
    std::string path = o.Name();
    for (const GameObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// The upper bounds are exclusive: on a screen 800 wide, x = 799.5 is inside and x = 800 is not.
bool Inside(const Vector2& p, const Vector2& size) {
    return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y;
}

// The shown objects below `o` with a component that takes taps, reached by a tap at their centre.
void CollectTappable(GameObject& o, const Vector2& screen,
                     std::vector<std::pair<std::string, Vector2>>& out) {
    // Checking the object's own flag is enough, because the walk starts at the roots and never
    // descends below an inactive object.
    if (!o.ActiveSelf()) return;
    for (auto& c : o.Components()) {
        if (!dynamic_cast<PointerHandler*>(c.get()) || !c->IsActiveAndEnabled() || !o.rectTransform())
            continue;
        if (auto* sel = dynamic_cast<Selectable*>(c.get()); sel && !sel->IsInteractable()) continue;
        Vector3 w[4];
        o.rectTransform()->GetWorldCorners(w);
        const Vector2 centre{(w[0].x + w[2].x) / 2, (w[0].y + w[2].y) / 2};
        // The handler found at the centre must be this very component, so an object covered there
        // by another one is left out. The break keeps an object with several handlers from being
        // listed twice, which would shift the counting.
        if (Inside(centre, screen) && EventSystem::HandlerAt(centre) == c.get()) {
            out.emplace_back(PathOf(o), centre);
            break;
        }
    }
    for (Transform* child : o.transform()->Children()) CollectTappable(*child->gameObject(), screen, out);
}

}  // namespace

// Builds the list afresh on each call: collect what can be reached now, drop the excluded paths,
// sort, then pick. The same N can therefore mean another object once the screen has changed.
bool Script::ShownPoint(const Step& s, Vector2& out, std::string& chosen) const {
    std::vector<std::pair<std::string, Vector2>> targets;
    const Vector2 screen = Application::ScreenSize();
    if (s.kind == Kind::TapShown) {
        if (Engine* engine = Engine::Current())
            for (GameObject* root : engine->Roots()) CollectTappable(*root, screen, targets);
    } else if (Camera* camera = Camera::Main()) {
        // The ray must hit this very collider first. WorldPoint is more lenient and also accepts a
        // collider on a child of its object.
        for (Collider* c : Collider::AllColliders()) {
            const Vector3 p = camera->WorldToScreenPoint(c->transform()->Position());
            RaycastHit hit;
            if (p.z > 0 && Inside({p.x, p.y}, screen) &&
                Physics::Raycast(Physics::ScreenPointToRay(camera, {p.x, p.y}), hit) && hit.collider == c)
                targets.emplace_back(PathOf(*c->gameObject()), Vector2{p.x, p.y});
        }
    }
    std::erase_if(targets, [&](const auto& t) {
        return std::any_of(s.except.begin(), s.except.end(),
                           [&](const std::string& e) { return t.first.find(e) != std::string::npos; });
    });
    // Has to come before the pick, which takes a remainder by the number of targets.
    if (targets.empty()) return false;
    // Sorting by path makes the choice independent of the order in which the objects were
    // collected.
    std::sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Counts from zero and wraps round: with 3 targets, N = 1 and N = 7 both take the second.
    const auto& t = targets[static_cast<size_t>(s.numbers[0]) % targets.size()];
    chosen = t.first;
    out = t.second;
    return true;
}

// Ends the press made in the previous frame. For a TapWorld step it first brings the point up to
// date and decides whether the press still means what it did; the other tap kinds lift where they
// pressed and never ask for another press.
bool Script::Release(const Step& s) {
    // Pressing on through clusters is the plain tapworld's (tapcluster presses once).
    const bool through = s.kind == Kind::TapWorld && s.numbers.empty();
    bool withdrawn = false;
    if (s.kind == Kind::TapWorld) {
        // The camera may have moved since the press: release where the object is now.
        GameObject* o = GameObject::Find(tapped);
        Camera* camera = Camera::Main();
        if (o && camera) {
            const Vector3 p = camera->WorldToScreenPoint(o->transform()->Position());
            // If the object is gone or now behind the camera, the point of the press is kept, so
            // the touch is still lifted.
            if (p.z > 0) point = {p.x, p.y};
        }
        // Pressed as the leader of a cluster that hid one of the step's objects, it may lead none by now: a
        // release would open the leader's own view, so the press is withdrawn.
        withdrawn = through && standsIn && !LeadsCluster(o);
    }
    Input::ReleaseTouch(0, point, withdrawn);
    // A press on a cluster opens no view, so pressing again is safe, also when the camera moved under the
    // finger and the press missed.
    if (through && (pressedCluster || withdrawn) && ++throughs < kThroughs) {
        if (withdrawn)
            Log::Info("script line {}: {} stands for no cluster now; pressing again", s.line, tapped);
        return true;
    }
    // The count outlives the step, so it is cleared here for the next tapworld to start from zero.
    throughs = 0;
    return false;
}

// In the switch, `return` gives the frame to the program and the same or the next step resumes in
// the next one, while `continue` goes straight on to the following step.
void Script::BeforeFrame(double now) {
    // Steps that finish at once (a key's press, a screenshot request) let the next start in the same frame,
    // up to a bound so that a script of many quick steps still gives each frame its input.
    for (int guard = 0; guard < 8 && current < steps.size(); ++guard) {
        // A negative start means that the clock has not begun: at the first step, and after a
        // screenshot.
        if (stepStart < 0) stepStart = now;
        const Step& s = steps[current];
        double elapsed = now - stepStart;
        switch (s.kind) {
            case Kind::Wait:
                // The margin absorbs rounding in a sum of frame times: ten frames of 0.1 add up to
                // just under 1, which would otherwise cost a "wait 1" one more frame.
                if (elapsed + 1e-9 < s.numbers[0]) return;
                Next(now);
                continue;
            case Kind::Tap:
            case Kind::TapWorld:
            case Kind::TapShown:
            case Kind::TapWorldShown:
            case Kind::Touch:
                // Taps use three phases: 0 finds the target and presses, 1 releases a frame later,
                // 2 waits before a further press.
                if (phase == 2) {
                    // The press opened a cluster: its zoom or spread settles before the next press.
                    if (elapsed < kClusterSettle) return;
                    phase = 0;
                    // Restarting the clock gives the next press its own full time of patience.
                    stepStart = now;
                    elapsed = 0;
                }
                if (phase == 0) {
                    // A tap waits a while for its object to show: a slow machine may not have opened the
                    // panel or placed the icon yet when the script comes to it.
                    const bool shown = s.kind == Kind::TapShown || s.kind == Kind::TapWorldShown;
                    const bool patient = elapsed < (shown ? kShownPatience : kPatience);
                    if (shown) {
                        if (!ShownPoint(s, point, tapped)) {
                            if (patient) return;
                            Log::Warning("script line {}: nothing shown to tap", s.line);
                            Next(now);
                            continue;
                        }
                        Log::Info("script line {}: tapping {} at {:.0f}, {:.0f}", s.line, tapped, point.x, point.y);
                    } else if (s.kind == Kind::TapWorld) {
                        // The last argument turns true once patience has run out. Only then does
                        // the search log its reasons and accept a hidden object.
                        if (!WorldPoint(s, point, tapped, !patient)) {
                            if (patient) return;
                            Next(now);
                            continue;
                        }
                        Log::Info("script line {}: tapping {} at {:.0f}, {:.0f}", s.line, tapped, point.x, point.y);
                        // Asked before the press is sent, because the press itself opens the
                        // cluster and the answer at the release could differ.
                        pressedCluster = LeadsCluster(GameObject::Find(tapped));
                    } else if (s.kind == Kind::Tap) {
                        GameObject* o = GameObject::Find(s.text);
                        RectTransform* rt = o ? o->rectTransform() : nullptr;
                        // While there is patience, an inactive object is waited for just like a
                        // missing one. Afterwards only the lack of a rect ends the step without a
                        // press.
                        if (patient && (!rt || !o->ActiveInHierarchy())) return;
                        if (!rt) {
                            Log::Warning("script line {}: no UI object {} to tap", s.line, s.text);
                            Next(now);
                            continue;
                        }
                        point = CentreOf(*rt);
                        // The topmost graphic may be a child of the object, such as a label on a
                        // button, and that counts as uncovered.
                        Graphic* hit = EventSystem::Hit(point);
                        if (!hit || !hit->transform()->IsChildOf(o->transform()))
                            Log::Warning("script line {}: {} is covered at its centre; tapping there anyway",
                                         s.line, s.text);
                    } else {
                        point = {s.numbers[0], s.numbers[1]};
                    }
                    Input::PressTouch(0, point);
                    phase = 1;
                    return;
                }
                if (Release(s)) {
                    phase = 2;
                    stepStart = now;
                    return;
                }
                Next(now);
                // Leaves the loop rather than continuing, so that the next step cannot press touch
                // 0 again in the frame that releases it.
                return;
            case Kind::DragTo:
            case Kind::Drag: {
                // Both ends are looked up once, before the press, and kept in members for the
                // later frames. An object that moves during the drag is not followed.
                if (s.kind == Kind::DragTo && phase == 0) {
                    const auto bar = s.text.find('|');
                    const auto trim = [](std::string p) {
                        p.erase(0, p.find_first_not_of(' '));
                        p.erase(p.find_last_not_of(' ') + 1);
                        return p;
                    };
                    const std::string from = trim(s.text.substr(0, bar)), to = trim(s.text.substr(bar + 1));
                    GameObject* a = GameObject::Find(from);
                    GameObject* b = GameObject::Find(to);
                    if ((!a || !b || !a->rectTransform() || !b->rectTransform()) && elapsed < kPatience) return;
                    if (!a || !b || !a->rectTransform() || !b->rectTransform()) {
                        Log::Warning("script line {}: no UI objects {} to drag between", s.line, s.text);
                        Next(now);
                        continue;
                    }
                    dragFrom = CentreOf(*a->rectTransform());
                    dragTo = AimOf(*b);
                }
                const float seconds = s.kind == Kind::DragTo ? s.numbers[0] : s.numbers[4];
                Vector2 a = s.kind == Kind::DragTo ? dragFrom : Vector2{s.numbers[0], s.numbers[1]};
                Vector2 b = s.kind == Kind::DragTo ? dragTo : Vector2{s.numbers[2], s.numbers[3]};
                if (phase == 0) {
                    Input::PressTouch(0, a);
                    phase = 1;
                    // The time spent waiting for the objects must not count as drag time, so the
                    // clock restarts at the press.
                    stepStart = now;
                    return;
                }
                // Half a second into a 2-second drag gives 0.25. Zero seconds gives 1 without
                // dividing, so the drag still takes three frames: press, move, release.
                float t = seconds > 0 ? std::min(1.0f, static_cast<float>(elapsed / seconds)) : 1;
                if (phase == 1) {
                    Input::MoveTouch(0, Vector2::Lerp(a, b, t));
                    // The move that reaches the end gets a frame of its own, and the release
                    // follows in the next, so the program sees the finger at the end point before
                    // it lifts.
                    if (t >= 1) phase = 2;
                    return;
                }
                Input::ReleaseTouch(0, b);
                Next(now);
                return;
            }
            case Kind::Pinch: {
                float from = s.numbers[2], to = s.numbers[3];
                if (phase == 0) {
                    PlaceTouches(from, true);
                    phase = 1;
                    stepStart = now;
                    return;
                }
                float t = s.numbers[4] > 0 ? std::min(1.0f, static_cast<float>(elapsed / s.numbers[4])) : 1;
                if (phase == 1) {
                    // From 100 to 300 over 2 seconds, the touches are 200 apart after 1 second.
                    PlaceTouches(from + (to - from) * t, false);
                    if (t >= 1) phase = 2;
                    return;
                }
                // Both touches lift at their final places, worked out as PlaceTouches does for the
                // distance `to`; the two must stay in step.
                Vector2 a{s.numbers[0] - to / 2, s.numbers[1]}, b{s.numbers[0] + to / 2, s.numbers[1]};
                Input::ReleaseTouch(0, a);
                Input::ReleaseTouch(1, b);
                Next(now);
                return;
            }
            case Kind::Key:
                // The key stays down for one frame, so the program can see it held before the
                // release.
                if (phase == 0) {
                    Input::PressKey(s.key);
                    phase = 1;
                    return;
                }
                Input::ReleaseKey(s.key);
                Next(now);
                return;
            // Reports the state at this moment without any patience, so a script has to wait first
            // if the object needs time to appear.
            case Kind::Check: {
                GameObject* o = GameObject::FindIncludingHidden(s.text);
                Log::Info("check {}: {}", s.text, !o ? "absent" : o->ActiveInHierarchy() ? "shown" : "hidden");
                Next(now);
                continue;
            }
            case Kind::Screenshot:
                // The phase keeps the request from being made twice should another BeforeFrame
                // come before AfterFrame has moved on.
                if (phase == 0) {
                    captureNow = true;
                    phase = 1;
                }
                return;  // AfterFrame moves on once the frame is written
            case Kind::Quit:
                Application::Quit();
                // Moving past the step lets Finished become true when quit is the last one, and
                // stops a further frame from asking to quit again.
                Next(now);
                return;
        }
    }
}

void Script::AfterFrame() {
    // Does nothing unless the current step asked for a picture, so it can be called after every
    // frame.
    if (!captureNow || current >= steps.size()) return;
    captureNow = false;
    ScreenCapture::CaptureScreenshot(steps[current].text);
    ++current;
    // There is no frame time at hand here, so Next cannot be used; the negative start lets
    // BeforeFrame begin the next step's clock.
    stepStart = -1;
    phase = 0;
}

}  // namespace globe

/*
 * Steps a raw image through the frames of a GIF: Update adds up the frame time, and Show puts a
 * frame on the image and restarts the clock.
 */
#include "engine/ui/GifPlayer.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"

namespace globe {

GifPlayer* GifPlayer::Play(RawImage* target, std::shared_ptr<GifImage> gif) {
    if (!target) return nullptr;
    auto* player = target->GetComponent<GifPlayer>();
    if (!player) player = target->gameObject()->AddComponent<GifPlayer>();
    player->gif = std::move(gif);
    player->Show(0);
    return player;
}

void GifPlayer::Show(int index) {
    frame = index;
    shownFor = 0;
    if (!gif || gif->Frames().empty()) return;
    if (auto* image = GetComponent<RawImage>()) image->texture = gif->Frames()[static_cast<size_t>(index)].texture;
}

void GifPlayer::Update() {
    if (!gif || gif->Frames().size() < 2) return;
    shownFor += Time::DeltaTime();
    const auto& frames = gif->Frames();
    // A long frame time may pass several short frames at once.
    for (size_t guard = 0; guard < frames.size(); ++guard) {
        const float due = ShownFor(frames[static_cast<size_t>(frame)].delay);
        if (shownFor < due) break;
        const float rest = shownFor - due;
        Show((frame + 1) % static_cast<int>(frames.size()));
        // Show has just zeroed the clock, so the remainder goes back in after it. With frames of
        // 0.1 s, an update of 0.25 s moves on two frames and keeps 0.05 s.
        shownFor = rest;
    }
}

GLOBE_COMPONENT(GifPlayer);

}  // namespace globe

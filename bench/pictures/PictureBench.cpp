// bench-pictures [SEED]: main-thread CPU time of the frames in which packaged pictures arrive, as a detail
// view opens one. The seed draws 24 pictures of four kinds (photos as JPEG at 1024 × 512 and 2048 × 1024,
// drawings as PNG at 512 × 512, and JPEGs of any size from 300 to 2048 a side) with smooth colours and
// noise, written to a temporary pack. Each picture is opened in three ways, on the headless backend with
// real workers and frames 2 ms apart:
//   main    — read on a worker, decoded on the main thread when the bytes arrive
//   worker  — ReadFile::GetTexture: read and decoded on a worker
//   cache   — Resources::Load<Sprite>, as a template's picture field loads it, until it is no longer Loading
// For each kind and way: the worst frame (main-thread CPU ms, from the frame that asks to the frame that
// has the picture) and the median of those worst frames.
//
// Then whole openings: one of those pictures and three packaged Ogg clips (a narration of 4–20 s mono at
// 22050 Hz, an effect of 0.2–2 s mono at 44100 Hz, a music bed of 10–30 s stereo at 44100 Hz), in three ways:
//   main    — the clips decoded on the main thread as a sound device starts them, the picture as above
//   worker  — the clips decoded on workers from their load, the picture by ReadFile::GetTexture
//   cache   — the clips as for worker, the picture by Resources::Load<Sprite>
// A device copies a clip's samples into its buffer when the clip starts; both ways count that copy.
#include "tests/audio/OggEncoder.h"

#include "app/content/ReadFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace globe;
using globe::app::ReadFile;

namespace {

double ThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct Picture {
    std::string kind, name, resource;
};

enum class Way { Main, Worker, Cache };
const char* kWays[] = {"main", "worker", "cache"};

const char* kKinds[] = {"photo 1024x512", "photo 2048x1024", "drawing 512 png", "any size jpeg"};

std::vector<Picture> WritePictures(const std::filesystem::path& assets, const std::filesystem::path& resources,
                                   std::mt19937& rng) {
    std::filesystem::create_directories(assets);
    std::uniform_int_distribution<int> side(300, 2048), noise(-24, 24), hue(0, 255);
    std::vector<Picture> out;
    for (int i = 0; i < 24; ++i) {
        const int kind = i % 4;
        int w = 1024, h = 512;
        if (kind == 1) w = 2048, h = 1024;
        if (kind == 2) w = h = 512;
        if (kind == 3) w = side(rng), h = side(rng);
        Texture t(w, h);
        const int r0 = hue(rng), g0 = hue(rng), b0 = hue(rng);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto c = [&](int base, int a, int b) {
                    return static_cast<std::uint8_t>(std::clamp(base + (a * 96) / w + (b * 64) / h + noise(rng), 0, 255));
                };
                t.SetPixel(x, y, Color32{c(r0, x, y), c(g0, y, x), c(b0, x + y, 0), 255});
            }
        std::vector<std::uint8_t> bytes = kind == 2 ? t.EncodeToPNG() : t.EncodeToJPG(85);
        const std::string resource = "Pictures/p" + std::to_string(i);
        const std::string name = resource + (kind == 2 ? ".png" : ".jpg");
        for (const auto& folder : {assets, resources}) {
            std::filesystem::create_directories((folder / name).parent_path());
            std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                  static_cast<std::streamsize>(bytes.size()));
        }
        out.push_back({kKinds[kind], name, resource});
    }
    return out;
}

Task<std::shared_ptr<Texture>> DecodeOnMain(std::string name) {
    std::optional<ReadFile::Bytes> bytes = co_await ReadFile::ReadBytes(name);
    auto texture = std::make_shared<Texture>(10, 10);
    if (bytes) texture->LoadImage(std::span<const std::uint8_t>(*bytes));
    co_return texture;
}

// A picture on its way in one of the three ways.
struct Opened {
    Task<std::shared_ptr<Texture>> task;
    std::shared_ptr<Sprite> sprite;
    bool Done() const { return sprite ? sprite->State() != ResourceState::Loading : task.Done(); }
    bool Shown() const {
        if (sprite) return sprite->State() == ResourceState::Ready && sprite->GetTexture()->Width() > 10;
        return task.Succeeded() && (*task.Value())->Width() > 10;
    }
};

Opened Start(const Picture& p, Way way) {
    Opened o;
    if (way == Way::Main) o.task = DecodeOnMain(p.name);
    if (way == Way::Worker) o.task = ReadFile::GetTexture(p.name);
    if (way == Way::Cache) o.sprite = Resources::Load<Sprite>(p.resource);
    return o;
}

// The worst frame's main-thread CPU time while one picture opens; negative when it did not decode.
double Open(Engine& engine, const Picture& p, Way way) {
    double worst = 0;
    double t0 = ThreadMs();
    Opened picture = Start(p, way);
    // Frames a few ms apart, as a shown app's are, for up to 10 s; the waits are not CPU time.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!picture.Done() && std::chrono::steady_clock::now() < limit) {
        engine.Frame(1.0f / 60);
        double t1 = ThreadMs();
        worst = std::max(worst, t1 - t0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        t0 = ThreadMs();
    }
    // The asking frame's share when the picture was there at once.
    worst = std::max(worst, ThreadMs() - t0);
    const bool shown = picture.Shown();
    picture = {};
    Resources::UnloadUnused();
    return shown ? worst : -1;
}

struct Opening {
    Picture picture;
    std::vector<std::string> clips;
};

std::vector<Opening> WriteClips(const std::filesystem::path& resources, const std::vector<Picture>& pictures,
                                std::mt19937& rng) {
    std::uniform_real_distribution<float> narration(4, 20), effect(0.2f, 2), music(10, 30), hz(200, 900);
    auto write = [&](const std::string& name, int channels, int rate, float seconds) {
        const std::string ogg = test::EncodeOggTone(channels, rate, static_cast<long>(seconds * static_cast<float>(rate)), hz(rng));
        std::filesystem::create_directories(resources / "AudioClips");
        std::ofstream(resources / (name + ".ogg"), std::ios::binary).write(ogg.data(), static_cast<std::streamsize>(ogg.size()));
        return name;
    };
    std::vector<Opening> out;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string n = std::to_string(i);
        out.push_back({pictures[i],
                       {write("AudioClips/n" + n, 1, 22050, narration(rng)), write("AudioClips/e" + n, 1, 44100, effect(rng)),
                        write("AudioClips/m" + n, 2, 44100, music(rng))}});
    }
    return out;
}

// What a device does on the main thread when a clip starts: takes its samples into its own buffer.
long StartOnDevice(const AudioClip& clip) {
    std::vector<std::int16_t> buffer(clip.Int16Samples().begin(), clip.Int16Samples().end());
    return static_cast<long>(buffer.size());
}

// The worst frame's main-thread CPU time of one opening; negative when a clip or the picture failed.
double OpenView(Engine& engine, const std::filesystem::path& resources, const Opening& o, Way way) {
    double worst = 0;
    double t0 = ThreadMs();
    Opened picture = Start(o.picture, way);
    std::vector<std::shared_ptr<AudioClip>> clips;
    std::vector<bool> started(o.clips.size(), false);
    for (const std::string& name : o.clips) {
        if (way != Way::Main) {
            clips.push_back(Resources::Load<AudioClip>(name));
        } else {
            std::ifstream in(resources / (name + ".ogg"), std::ios::binary);
            std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            clips.push_back(AudioClip::FromBytes(bytes, name));
        }
        if (!clips.back()) return -1;
    }
    long samples = 0;
    auto startReady = [&] {
        for (size_t i = 0; i < clips.size(); ++i)
            if (!started[i] && clips[i]->State() != ResourceState::Loading) {
                if (clips[i]->State() == ResourceState::Failed) return false;
                samples += StartOnDevice(*clips[i]);
                started[i] = true;
            }
        return true;
    };
    if (!startReady()) return -1;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto all = [&] { return std::all_of(started.begin(), started.end(), [](bool b) { return b; }); };
    while ((!picture.Done() || !all()) && std::chrono::steady_clock::now() < limit) {
        engine.Frame(1.0f / 60);
        if (!startReady()) return -1;
        double t1 = ThreadMs();
        worst = std::max(worst, t1 - t0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        t0 = ThreadMs();
    }
    worst = std::max(worst, ThreadMs() - t0);
    const bool shown = picture.Shown();
    picture = {};
    clips.clear();
    Resources::UnloadUnused();
    if (!shown || !all() || samples <= 0) return -1;
    return worst;
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned seed = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 1;
    Log::SetConsoleLevel(LogLevel::Warning);
    const auto pack = std::filesystem::temp_directory_path() / ("globe-bench-pictures-" + std::to_string(seed));
    std::mt19937 rng(seed);
    const auto pictures = WritePictures(pack / "assets", pack / "resources", rng);
    EngineOptions options;
    options.contentDir = pack;
    options.dataDir = pack / "data";
    options.fixedDeltaTime = 1.0f / 60;
    Runtime runtime(options, std::make_unique<HeadlessBackend>());
    Engine& engine = runtime.GetEngine();
    runtime.Boot();
    std::printf("bench-pictures seed %u: worst frame of main-thread CPU ms while a picture opens\n", seed);
    std::printf("%-16s %-7s %10s %10s\n", "kind", "decode", "median", "worst");
    for (const char* kind : kKinds)
        for (Way way : {Way::Main, Way::Worker, Way::Cache}) {
            std::vector<double> worst;
            for (const Picture& p : pictures)
                if (p.kind == kind) worst.push_back(Open(engine, p, way));
            std::sort(worst.begin(), worst.end());
            const char* name = kWays[static_cast<int>(way)];
            if (worst.front() < 0) {
                std::printf("%-16s %-7s a picture did not decode\n", kind, name);
                return 1;
            }
            std::printf("%-16s %-7s %10.3f %10.3f\n", kind, name, worst[worst.size() / 2], worst.back());
        }

    const std::vector<Opening> openings = WriteClips(pack / "resources", pictures, rng);
    std::printf("\nworst frame of main-thread CPU ms while a detail view opens (a picture and three clips)\n");
    std::printf("%-16s %-7s %10s %10s\n", "picture", "decode", "median", "worst");
    for (const char* kind : kKinds)
        for (Way way : {Way::Main, Way::Worker, Way::Cache}) {
            std::vector<double> worst;
            for (const Opening& o : openings)
                if (o.picture.kind == kind) worst.push_back(OpenView(engine, pack / "resources", o, way));
            std::sort(worst.begin(), worst.end());
            const char* name = kWays[static_cast<int>(way)];
            if (worst.front() < 0) {
                std::printf("%-16s %-7s an opening did not complete\n", kind, name);
                return 1;
            }
            std::printf("%-16s %-7s %10.3f %10.3f\n", kind, name, worst[worst.size() / 2], worst.back());
        }
    std::filesystem::remove_all(pack);
    return 0;
}

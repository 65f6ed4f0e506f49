// Plays the demo's chapter songs into WAV files: three short traditional tunes, each a melody of
// soft bell-like notes over a plucked bass, 22050 Hz mono. tools/make_songs.sh turns them into
// the small OGG files under content/demo/resources/Songs/.
//
//   build/make_songs OUTPUT_FOLDER      (writes cap1.wav, cap2.wav, cap3.wav)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

// A note: its MIDI number (0 is a rest) and its length in beats.
struct Note {
    int key;
    double beats;
};

struct Song {
    const char* file;
    double bpm;
    std::vector<Note> melody;
    std::vector<Note> bass;
};

double frequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

// Adds a note at `start` seconds: a few harmonics, a quick attack and a decay, so that it sounds
// like a small bell (melody) or a plucked string (bass).
void addNote(std::vector<float>& out, double start, double seconds, int key, float gain, bool bell) {
    if (key == 0) return;
    const double f = frequency(key);
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>((seconds + (bell ? 0.35 : 0.15)) * kRate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.01);
        const double decay = std::exp(-t * (bell ? 3.2 : 5.0));
        const double release = t > seconds ? std::exp(-(t - seconds) * 18.0) : 1.0;
        const double w = 2.0 * M_PI * f * t;
        const double tone = bell ? std::sin(w) + 0.35 * std::sin(2 * w) + 0.12 * std::sin(3 * w) + 0.05 * std::sin(4.2 * w)
                                 : std::sin(w) + 0.5 * std::sin(2 * w) * std::exp(-t * 8.0);
        out[first + i] += static_cast<float>(gain * attack * decay * release * tone);
    }
}

void addVoice(std::vector<float>& out, const std::vector<Note>& notes, double beat, float gain, bool bell) {
    double at = 0.25;  // a breath of silence before the first note
    for (const Note& n : notes) {
        addNote(out, at, n.beats * beat * 0.92, n.key, gain, bell);
        at += n.beats * beat;
    }
}

void writeWav(const std::filesystem::path& file, std::vector<float> samples) {
    // Normalised to a peak of 0.7 with a short fade out, as 16-bit PCM.
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    const float scale = peak > 0 ? 0.7f / peak : 1.0f;
    const std::size_t fade = kRate / 4;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float g = scale;
        if (i + fade > samples.size()) g *= static_cast<float>(samples.size() - i) / static_cast<float>(fade);
        samples[i] *= g;
    }
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : samples) {
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        out.write(reinterpret_cast<const char*>(&v), 2);
    }
    std::printf("wrote %s (%.2f s)\n", file.c_str(), static_cast<double>(samples.size()) / kRate);
}

// C4 = 60.
constexpr int C = 60, D = 62, E = 64, F = 65, G = 67, A = 69;

const std::vector<Song>& songs() {
    static const std::vector<Song> all = {
        // The little star: two lines of the old nursery tune.
        {"cap1.wav", 132,
         {{C, 1}, {C, 1}, {G, 1}, {G, 1}, {A, 1}, {A, 1}, {G, 2},
          {F, 1}, {F, 1}, {E, 1}, {E, 1}, {D, 1}, {D, 1}, {C, 2},
          {G, 1}, {G, 1}, {F, 1}, {F, 1}, {E, 1}, {E, 1}, {D, 2}},
         {{C - 24, 2}, {E - 24, 2}, {F - 24, 2}, {C - 24, 2},
          {F - 24, 2}, {C - 24, 2}, {G - 24, 2}, {C - 24, 2},
          {C - 24, 2}, {F - 24, 2}, {C - 24, 2}, {G - 24, 2}}},
        // The sun: a round that goes up and comes down again.
        {"cap2.wav", 144,
         {{C, 1}, {D, 1}, {E, 1}, {C, 1}, {C, 1}, {D, 1}, {E, 1}, {C, 1},
          {E, 1}, {F, 1}, {G, 2}, {E, 1}, {F, 1}, {G, 2},
          {G, 0.5}, {A, 0.5}, {G, 0.5}, {F, 0.5}, {E, 1}, {C, 1},
          {G, 0.5}, {A, 0.5}, {G, 0.5}, {F, 0.5}, {E, 1}, {C, 1},
          {C, 1}, {G - 12, 1}, {C, 2}},
         {{C - 24, 2}, {G - 24, 2}, {C - 24, 2}, {G - 24, 2}, {C - 24, 2}, {G - 24, 2},
          {C - 24, 2}, {G - 24, 2}, {C - 24, 2}, {G - 24, 2}, {C - 24, 2}, {G - 24, 2}, {C - 24, 4}}},
        // The moon: a slow lullaby.
        {"cap3.wav", 108,
         {{C, 1}, {C, 1}, {C, 1}, {D, 1}, {E, 2}, {D, 2},
          {C, 1}, {E, 1}, {D, 1}, {D, 1}, {C, 4}},
         {{C - 24, 4}, {G - 24, 2}, {G - 24, 2}, {C - 24, 2}, {G - 24, 2}, {C - 24, 4}}},
    };
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_songs OUTPUT_FOLDER\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    for (const Song& song : songs()) {
        std::vector<float> samples;
        const double beat = 60.0 / song.bpm;
        addVoice(samples, song.melody, beat, 0.5f, true);
        addVoice(samples, song.bass, beat, 0.28f, false);
        writeWav(dir / song.file, std::move(samples));
    }
    return 0;
}

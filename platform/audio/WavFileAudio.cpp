/*
 * Turns game seconds into a target frame count and renders the mixer until that many frames are
 * written. A header with zero length goes first to reserve its 44 bytes, samples are appended
 * behind it, and the destructor rewrites it with the final length. The first error is kept, ends
 * the rendering and is logged on destruction.
 */
#include "platform/audio/WavFileAudio.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace bs {

namespace {
constexpr int kBlock = 4096;
// This is 2147483625 frames, about 13.5 hours; up to here the byte counts in writeHeader() fit 32
// bits without wrapping.
constexpr int64_t kMaxFrames = (0xFFFFFFFFll - 44) / 2;  // what the header's sizes can say

void put16(std::array<uint8_t, 44>& h, size_t at, uint32_t v) {
    h[at] = static_cast<uint8_t>(v);
    h[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Low half first: 44100 is 0xAC44 and is stored as 44 AC 00 00.
void put32(std::array<uint8_t, 44>& h, size_t at, uint32_t v) {
    put16(h, at, v & 0xFFFF);
    put16(h, at + 2, v >> 16);
}
}  // namespace

std::unique_ptr<WavFileAudio> WavFileAudio::open(const std::string& path, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        why = "cannot write audio file " + path + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    auto device = std::unique_ptr<WavFileAudio>(new WavFileAudio(f, path));
    device->writeHeader();
    if (!device->m_error.empty()) {
        why = device->m_error;
        // Releasing the device here runs its destructor, which closes the file and logs the error
        // too.
        return nullptr;
    }
    return device;
}

WavFileAudio::WavFileAudio(std::FILE* file, std::string path) : m_file(file), m_path(std::move(path)) {}

WavFileAudio::~WavFileAudio() {
    writeHeader();  // now with the true length
    if (std::fclose(m_file) != 0 && m_error.empty())
        m_error = "cannot write audio file " + m_path;
    if (!m_error.empty())
        Log::error(m_error);
}

void WavFileAudio::writeHeader() {
    std::array<uint8_t, 44> h{};
    const uint32_t dataBytes = static_cast<uint32_t>(m_frames * 2);
    std::memcpy(&h[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: one second is 88200 data bytes, so 88236
    // here.
    put32(h, 4, 36 + dataBytes);
    std::memcpy(&h[8], "WAVEfmt ", 8);
    put32(h, 16, 16);
    put16(h, 20, 1);  // integer samples
    put16(h, 22, 1);  // mono
    put32(h, 24, Mixer::kRate);
    put32(h, 28, Mixer::kRate * 2);
    put16(h, 32, 2);
    put16(h, 34, 16);
    std::memcpy(&h[36], "data", 4);
    put32(h, 40, dataBytes);
    // Zero on the first call, so the position stays behind the new header; later the seek returns
    // to the end.
    const long end = std::ftell(m_file);
    if (std::fseek(m_file, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), m_file) != h.size() ||
        (end > 0 && std::fseek(m_file, end, SEEK_SET) != 0))
        if (m_error.empty())
            m_error = "cannot write audio file " + m_path + " (" + std::strerror(errno) + ")";
}

int64_t WavFileAudio::frameAt(double seconds) const {
    if (!std::isfinite(seconds) || seconds <= 0)
        return 0;
    // Rounds to the nearest frame: 0.5 s gives 22050.
    return std::min<int64_t>(std::llround(seconds * Mixer::kRate), kMaxFrames);
}

void WavFileAudio::advanceTo(double seconds) {
    const int64_t target = frameAt(seconds);
    std::vector<int16_t> block(kBlock);
    // A target at or before m_frames writes nothing; 10000 new frames go out as 4096, 4096 and
    // 1808.
    while (m_frames < target && m_error.empty()) {
        const int n = static_cast<int>(std::min<int64_t>(kBlock, target - m_frames));
        m_mixer.render(block.data(), n);
        // Samples are written little-endian, as the format wants, on any machine.
        std::vector<uint8_t> bytes(static_cast<size_t>(n) * 2);
        for (int i = 0; i < n; ++i) {
            const auto v = static_cast<uint16_t>(block[static_cast<size_t>(i)]);
            bytes[2 * static_cast<size_t>(i)] = static_cast<uint8_t>(v);
            bytes[2 * static_cast<size_t>(i) + 1] = static_cast<uint8_t>(v >> 8);
        }
        if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
            m_error = "cannot write audio file " + m_path + " (" + std::strerror(errno) + ")";
        m_frames += n;
    }
}

// The difference is the wait: at 1 s with 43365 frames written, the delay is 44100 - 43365 = 735
// frames.
void WavFileAudio::playOneShot(const AudioClip& clip, float volume, float pitch) {
    // The frame loop has rendered up to the end of the previous frame; this sound starts at now.
    m_mixer.play(clip, volume, pitch, frameAt(Time::timeD()) - m_frames);
}

void WavFileAudio::playMusic(const AudioClip& clip, float volume) { m_mixer.playMusic(clip, volume); }
void WavFileAudio::setMusicVolume(float volume) { m_mixer.setMusicVolume(volume); }
void WavFileAudio::stopMusic() { m_mixer.stopMusic(); }
bool WavFileAudio::silent() const { return false; }

}  // namespace bs

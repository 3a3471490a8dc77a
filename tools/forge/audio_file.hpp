// Encoding rendered audio: 16-bit mono WAV written by hand, Ogg Vorbis
// through SFML with a fixed stream serial so the bytes never vary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fw::forge {

inline constexpr unsigned SAMPLE_RATE = 44100;

// samples in [-1, 1] (clipped); the format follows the path's extension.
std::vector<std::uint8_t> encode_audio(const std::string& path, const std::vector<float>& samples);
std::vector<std::int16_t> to_pcm16(const std::vector<float>& samples);

}  // namespace fw::forge

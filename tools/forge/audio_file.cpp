/*
 * Turns float samples into 16-bit mono PCM and returns them as the bytes of a sound file. The path
 * given to encode_audio is not opened; only its ending is looked at. WAV bytes are built in
 * memory, while Ogg goes through a temporary file that is read back and removed.
 */
#include "audio_file.hpp"

#include <unistd.h>

#include <SFML/Audio/OutputSoundFile.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

namespace fw::forge {

namespace {

void put_le(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
    // Low byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
    for (int i = 0; i < bytes; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}

std::vector<std::uint8_t> encode_wav(const std::vector<std::int16_t>& pcm) {
    std::vector<std::uint8_t> b;
    const std::uint32_t data = std::uint32_t(pcm.size() * 2);
    for (char ch : std::string("RIFF")) b.push_back(std::uint8_t(ch));
    // Counts all that follows this field: 100 samples are 200 data bytes, so 236 is stored.
    put_le(b, 36 + data, 4);
    for (char ch : std::string("WAVEfmt ")) b.push_back(std::uint8_t(ch));
    put_le(b, 16, 4);
    put_le(b, 1, 2);  // PCM
    put_le(b, 1, 2);  // mono
    put_le(b, SAMPLE_RATE, 4);
    // Bytes per second, 88200, followed by bytes per sample frame and bits per sample.
    put_le(b, SAMPLE_RATE * 2, 4);
    put_le(b, 2, 2);
    put_le(b, 16, 2);
    for (char ch : std::string("data")) b.push_back(std::uint8_t(ch));
    put_le(b, data, 4);
    for (std::int16_t s : pcm) put_le(b, std::uint16_t(s), 2);
    return b;
}

// SFML seeds each Ogg stream's serial number from std::rand(), so the seed is
// fixed right before opening and the encoder is kept to one thread at a time.
std::mutex ogg_lock;

std::vector<std::uint8_t> encode_ogg(const std::vector<std::int16_t>& pcm) {
    std::lock_guard<std::mutex> g(ogg_lock);
    char path[] = "/tmp/forge-ogg-XXXXXX.ogg";
    // The 4 is the length of ".ogg", which must stay at the end because SFML picks the encoder by
    // extension.
    const int fd = mkstemps(path, 4);
    if (fd < 0) throw std::runtime_error("no temporary file for ogg");
    close(fd);
    {
        std::srand(20261218);
        // The block ends this object's life before the file is read, so the encoder has flushed
        // and closed it.
        sf::OutputSoundFile file;
        if (!file.openFromFile(path, SAMPLE_RATE, 1)) throw std::runtime_error("ogg open failed");
        file.write(pcm.data(), pcm.size());
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    std::remove(path);
    return bytes;
}

}  // namespace

std::vector<std::int16_t> to_pcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    // Clamping comes before scaling, so 1.5 gives 32767 instead of overflowing; -1 gives -32767.
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = std::int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

std::vector<std::uint8_t> encode_audio(const std::string& path, const std::vector<float>& samples) {
    const auto pcm = to_pcm16(samples);
    // The match is case-sensitive and needs a character before the dot; every other path gets WAV.
    if (path.size() > 4 && path.substr(path.size() - 4) == ".ogg") return encode_ogg(pcm);
    return encode_wav(pcm);
}

}  // namespace fw::forge

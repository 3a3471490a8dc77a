#include "core/library_messages.hpp"

#include <dlfcn.h>

#include <SFML/System/Err.hpp>
#include <cstdlib>

namespace fw {

namespace {

constexpr const char* OPENAL_LOG_LEVEL = "ALSOFT_LOGLEVEL";

// ALSA's error handler type: file, line, function, error code, printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void drop_alsa_message(const char*, int, const char*, int, const char*, ...) {}

// OpenAL opens ALSA with dlopen; loading the same library first and keeping
// it loaded lets the handler installed here be the one OpenAL's ALSA uses.
void mute_alsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!alsa) return;  // no ALSA: nothing to mute
    auto set_handler =
        reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set_handler) set_handler(drop_alsa_message);
}

}  // namespace

void silence_library_messages() {
    sf::err().rdbuf(nullptr);
    if (std::getenv(OPENAL_LOG_LEVEL)) return;  // the player asked for them
    setenv(OPENAL_LOG_LEVEL, "0", 0);
    mute_alsa();
}

}  // namespace fw

// The game prints nothing: a missing file or a machine without a sound card
// is a quiet fallback, so the libraries under it are kept off the terminal.
#pragma once

namespace fw {

// Mutes SFML's error stream, OpenAL Soft's log and ALSA's error printer (a
// machine without a sound card makes ALSA print a screenful at every device
// open). A player who sets ALSOFT_LOGLEVEL asks for the audio messages and
// gets OpenAL's and ALSA's as before. Call before the first sound is made.
void silence_library_messages();

}  // namespace fw

#pragma once

#include <string>

namespace sp {

// The sound output: SDL's mixer on the machine's sound device, or on SDL's dummy audio driver
// when there is none (sound is then computed and thrown away, so timing stays the same).
// Players (AudioSource) take mixer channels from here; without an open device they keep their
// state and stay silent.
class AudioDevice {
public:
    static bool Open();
    static void Close();
    static bool isOpen();
    static const std::string& driver();
    static int frequency(); // samples per second of the output (22050 when closed)

    // A mixer channel of its own for a player, or -1 when the device is closed.
    static int AcquireChannel();
    static void ReleaseChannel(int channel);
};

} // namespace sp

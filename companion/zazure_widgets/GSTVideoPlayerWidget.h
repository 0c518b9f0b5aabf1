#pragma once

// Start-up state of the video player. This build carries no media engine:
// camera pictures are not shown, and the player's set-up only records that
// there was nothing to fail, so that start-up raises no error box for it.

namespace zazure::client {

class GSTVideoPlayerWidget {
public:
    // Whether the player's engine came up, and whether it found its sink.
    static bool initialized;
    static bool pluginFound;

    // Called once by main before the application object exists, with the
    // program path; deinitializeGStreamer once after the application object
    // is gone.
    static void initializeGStreamer(const char* programPath);
    static void deinitializeGStreamer();
};

} // namespace zazure::client

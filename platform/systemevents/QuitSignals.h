// SIGTERM and SIGINT as a quit of the event loop: the handler only writes to a socket, and
// the loop reads it and quits, so the app's termination steps run on the main thread.
//
//     platform::quitOnTerminationSignals();   // once, after the application object exists
//     platform::terminateApplication();       // the menu's or a key's quit
#pragma once

namespace velmoran::platform {

// False when the signals could not be taken over (they then end the process as usual).
bool quitOnTerminationSignals();

// Ends the event loop, and with it the app, without asking any window first: a window that
// hides instead of closing (the guide, the settings) would otherwise cancel the quit.
void terminateApplication();

}  // namespace velmoran::platform

// SIGTERM and SIGINT as a quit of the event loop: the handler only writes to a socket, and
// the loop reads it and quits, so the app's termination steps run on the main thread.
//
//     platform::quitOnTerminationSignals();   // once, after the application object exists
#pragma once

namespace velmoran::platform {

// False when the signals could not be taken over (they then end the process as usual).
bool quitOnTerminationSignals();

}  // namespace velmoran::platform

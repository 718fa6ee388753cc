#pragma once
// How long the tests wait for what should come at once before they call it
// a hang. None of these is a speed limit: a working program is far inside
// each; they only keep a fault from hanging the test run.

namespace jorvane::testsupport {

// A scripted server waits this long for its client to connect, to send its
// request, or to hang up.
inline constexpr int kServerGuardMs = 30000;
// An update worker's whole run, or a program that quits while its worker
// waits.
inline constexpr int kWorkerGuardMs = 30000;
// An event loop, or the program itself, that should end at once.
inline constexpr int kExitGuardMs = 60000;
// A started server (python3's http.server) until it accepts connections.
inline constexpr int kServerStartGuardMs = 20000;
// Qt's bridge until it has joined the accessibility bus.
inline constexpr int kAccessibilityBusGuardMs = 30000;
// A reader of our files (python3's csv module, poppler) or the export
// helper, to its end.
inline constexpr int kToolGuardMs = 120000;
// One xdotool command, to its end.
inline constexpr int kXdotoolGuardMs = 10000;

// How long a test watches for something that must not come (a second menu,
// a second question) once the first has come.
inline constexpr int kNothingMoreMs = 300;

}  // namespace jorvane::testsupport

// The built-in smoke test of the window: the gate, the report, the scenario groups in their order and the ending.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_app.h"

namespace yorl::smoke {

class SmokeReport;
class SmokeServers;

// Runs the whole smoke run on the window and closes it; true when every check passed. Throws std::runtime_error
// "GUI smoke requires the test API" (before the report is opened) unless the window runs isolated and talks to
// exactly `testApiAddress`; other failures to set a scenario up throw as well.
// The developer path (a window in debug mode) plays against `servers`; without them it throws.
bool smokeTest(WindowFace& frame, const std::filesystem::path& report, const std::string& testApiAddress,
               SmokeServers* servers = nullptr);

// The frame of a run: the gate, the German start menu, the report (truncated), the scenarios, the verdict, the
// report closed and the window closed without a question; answers the verdict.
bool runSmokeFrame(WindowFace& frame, const std::filesystem::path& report, const std::string& testApiAddress,
                   const std::function<void(SmokeReport&)>& scenarios);

// The About dialog in the game's current language: its four checks.
void aboutChecks(WindowFace& frame, SmokeReport& report);
// The chat window's checks; see the definition.
void chatWindowChecks(WindowFace& frame, SmokeReport& report);
// The ordinary release path from the visible start window to the language refresh (without --debug).
void ordinaryReleaseChecks(WindowFace& frame, SmokeReport& report);

// The smoke test the program installs: its stand-ins start before the main window is built.
std::unique_ptr<SmokeRun> makeSmokeRun();

}  // namespace yorl::smoke

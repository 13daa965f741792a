#pragma once

#include <filesystem>

namespace Vexlar {

class GameTracking;

// The analytics of one run: our stand-in service writing "analytics.jsonl" in `saveFolder`, and a
// persistent "Analytics" object carrying AnalyticsInitial and GameTracking (the initialiser first,
// so the events of the first frame are already sent). Installing again while a tracker lives keeps
// it and only points the service at the folder.
GameTracking& InstallAnalytics(const std::filesystem::path& saveFolder);
// Puts the service back to "none" and analytics to not ready (at the end of a run).
void UninstallAnalytics();

}  // namespace Vexlar

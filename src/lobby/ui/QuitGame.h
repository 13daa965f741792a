#pragma once

namespace Vexlar {

// Quitting keeps what changed: the loaded profile, when it has changes since its last save, is
// written in one forced commit. True when it is on disk (or there is nothing to write); false when
// the commit failed, the profile then staying dirty. The launcher runs it at every quit; the
// lobby's quit question runs it before asking the runtime to quit, so the save never depends on
// how the process ends after that.
bool SaveProfileForQuit();

// The question on the lobby's home screen: "Quit the game?" in the alert box. OK saves the profile
// and asks the runtime to quit; when the save fails the game stays and says so. Cancel closes it.
void AskToQuit();

}  // namespace Vexlar

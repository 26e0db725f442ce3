#pragma once
// The program's windows: one instance each for the whole run, reached through these
// globals by the windows that work with each other.

class QWidget;
class TRiredudod;
class TFPStatistik;
class TFProfile;
class TFInfo;
class TFPrint;
class TFHelp;
class TFMeteo;
class TFNav;

extern TRiredudod* FRiredudod;
extern TFPStatistik* FPStatistik;
extern TFProfile* FProfile;
extern TFInfo* FInfo;
extern TFPrint* FPrint;
extern TFHelp* FHelp;
extern TFMeteo* FMeteo;
extern TFNav* FNav;

namespace riredudod {

// Routes the engine's file error reports into message boxes and creates the eight windows in
// their fixed order: the profile window's constructor fills the main window's folders, and the
// print window reads the main window's catalogue. As soon as the data folder is known it is
// locked; when it cannot be (another copy of the program holds it, or no lock can be made or
// judged there), the user is told why and the remaining windows are not created: false.
bool CreateWindows();
// Creates the windows and, when the main window holds an engine, runs the first profile start.
// False when the data folder could not be locked: the program then ends.
bool StartUp();
// The whole run, as the program's main function runs it: starts up, runs the event loop and
// destroys the windows. The exit status: 0 after a normal end, 1 when the program refused to
// start (the data folder could not be locked) or ended on an error, so a launcher can tell.
int RunProgram();
// Destroys them in the reverse order, clears the globals and releases the data folder.
void DestroyWindows();

} // namespace riredudod

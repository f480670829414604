#pragma once

#include <QString>

namespace tavo {

class CDemoDoc;
class OutputSink;

// The screen rotation register after a turn by 180 degrees: 0 <-> 2, 1 <-> 3; values outside
// 0 to 3 stay as they are.
int rotatedBy180(int r4);

// Turns the project by 180 degrees for a module mounted upside down: R4 in CONFIG.txt takes its
// new value (the line is rewritten in place, nothing else in the file changes), TEMP and NX_SET
// are deleted and TEMP is made anew with the pictures of IMAGE rotated for the new value. Pages,
// controls, IMAGE and the project file stay unchanged. The new TEMP and CONFIG.txt are written
// in full before any of it replaces the old (a ProjectChange), so without CONFIG.txt or an R4
// line, or when a picture cannot be read or written, nothing is changed and false is returned
// with the reason in error. Every step is reported on output.
bool rotateProject180(CDemoDoc& doc, OutputSink& output, QString* error);

} // namespace tavo

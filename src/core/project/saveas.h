#pragma once

#include "demodoc.h"

namespace tavo {

// Saves the open project under another project file and continues with it ("Save As").
// A path in the project's own folder is refused. A path elsewhere copies the whole project
// folder (pictures, libraries, CONFIG.txt, output) there:
// into the chosen folder when it is empty or new, otherwise into a sub-folder named after the
// project file, which must not exist yet. The new project file is written last; on any
// failure whatever was copied is removed and the document still refers to the old project.
// The name gets ".nx" when it has no extension.
CDemoDoc::Result saveProjectAs(CDemoDoc& doc, const QString& path);

} // namespace tavo

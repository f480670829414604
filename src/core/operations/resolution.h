#pragma once

#include <QSize>
#include <QString>

namespace tavo {

class CDemoDoc;
class OutputSink;

// Scales an edge of a control from one screen side to another as the resolution change does:
// the edge e becomes truncate(e + e × f), f = (to − from) / from in single precision.
double scaledEdge(double edge, int from, int to);

// Moves the project to another screen size: every page picture in IMAGE is stretched to the
// new size in its own format, a rotated project's TEMP is made anew from the stretched pictures,
// every control's edges are scaled, the module's pictures in NX_SET are deleted so that
// generation writes them anew, and the document takes the new size and is saved. All of it is
// one ProjectChange: every new file is written first and the project file replaces the old one
// last, so a picture that cannot be read or written, or a full disk, leaves the project and the
// document exactly as they were (false, with the reason in error). The move cannot be undone
// (the pictures are rewritten), so every page's undo and redo lists are emptied: their snapshots
// belong to the old size. A zero, negative or oversized target is refused before anything
// changes.
bool changeResolution(CDemoDoc& doc, QSize size, OutputSink& output, QString* error);

} // namespace tavo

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
// new size and written back in its own format (through a temporary file, so a failure never
// leaves a truncated picture), every control's edges are scaled, the module's pictures in
// NX_SET are deleted so that generation writes them anew, and the document takes the new size.
// The move cannot be undone (the pictures are rewritten), so every page's undo and redo lists
// are emptied: their snapshots belong to the old size. A zero, negative or oversized target is
// refused before anything changes. Answers false when a picture could not be rewritten (the rest of
// the change is done) or the size was refused; error says why.
bool changeResolution(CDemoDoc& doc, QSize size, OutputSink& output, QString* error);

} // namespace tavo

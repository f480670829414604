#pragma once

#include "common/initialmemory.h"
#include "model/editcontext.h"

#include <QByteArray>

namespace tavo {

class CDemoDoc;

// The touch configuration: the records of every touch control, page by page in list order and
// in z-order within a page, end to end.
QByteArray buildTouchConfig(const CDemoDoc& doc);

// Display variables fit this many 32-byte records into the 4096-byte slot of their page.
constexpr int kVariablesPerPage = 128;

// The variable configuration: one 4096-byte slot per picture number holding the records of the
// page's display variables (icon rotations last). Pages must fit their slot (checked before).
QByteArray buildVariableConfig(const CDemoDoc& doc);

// The start-up variable memory with every control's initial values; empty without pages.
QByteArray buildInitialValues(const CDemoDoc& doc);

// A library file as the module takes it: the bytes, a zero byte when their count is odd, and
// their 16-bit byte sum, high byte first.
QByteArray libraryCopy(const QByteArray& source);

// The screen size records are written for.
RecordContext recordContext(const CDemoDoc& doc);

} // namespace tavo

#pragma once

#include <QByteArray>

namespace tavo {

class CDemoDoc;
class UiServices;

// Rebuilds the display variables of every page from a variable configuration file: up to 128
// records of 32 bytes in the 4096-byte slot of the page's picture number. initialMemory (the
// start-up variable memory, may be null) supplies their initial values. Unknown record types
// and kinds this version cannot build are reported through ui and skipped.
void readVariableRecords(const QByteArray& config, CDemoDoc& doc, const QByteArray* initialMemory,
                         UiServices* ui);

} // namespace tavo

#pragma once

#include <QByteArray>

namespace tavo {

class CDemoDoc;
class UiServices;

// Rebuilds the display variables of every page from a variable configuration file: up to 128
// records of 32 bytes in the 4096-byte slot of the page's picture number. initialMemory (the
// start-up variable memory, may be null) supplies their initial values. Unknown record types
// and kinds this version cannot build are reported through ui and skipped. Files of older
// modules give each page a slot of 64 records (2048 bytes): pass recordsPerPage 64 for those.
void readVariableRecords(const QByteArray& config, CDemoDoc& doc, const QByteArray* initialMemory,
                         UiServices* ui, int recordsPerPage = 128);

} // namespace tavo

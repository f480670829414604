#pragma once

#include <QByteArray>
#include <QString>

namespace tavo {

class CDemoDoc;
class UiServices;

// Rebuilds touch controls from a touch configuration file (without its two-byte end mark) and
// puts each on the page whose picture number its record names. Records of pages the document
// does not have are dropped. Returns false when reading stopped early (too many keys without a
// touch area on one page, or a record cut off by the end of the bytes); error then says why.
// With a start-up memory image the controls take their initial values back from it.
bool readTouchRecords(const QByteArray& bytes, CDemoDoc& doc, UiServices* ui,
                      QString* error = nullptr, const QByteArray* initialMemory = nullptr);

} // namespace tavo

#pragma once

#include "dispvariate.h"

namespace tavo {

// A display variable whose record holds the four edges of its rectangle (curve, basic
// graphics, list, text boxes): they are refreshed from the rectangle when the record is written
// and give the rectangle back when a record is imported. The kind places them in its record
// with recordOnly fields.
class EdgedVariate : public CDispVariate {
public:
    void refreshRecordFields() const override;
    void ReadConfigRecord(const QByteArray& file, qsizetype offset,
                          const QByteArray* initialMemory) override;

    mutable int recordLeft = 0;
    mutable int recordTop = 0;
    mutable int recordRight = 0;
    mutable int recordBottom = 0;

protected:
    using CDispVariate::CDispVariate;
};

// A display variable whose record holds only the top-left corner of its rectangle (RTC display,
// time variable, QR code): an imported one gets the rectangle (X, Y, X + 70, Y + 30).
class CornerVariate : public CDispVariate {
public:
    void refreshRecordFields() const override;
    void ReadConfigRecord(const QByteArray& file, qsizetype offset,
                          const QByteArray* initialMemory) override;

    mutable int recordX = 0;
    mutable int recordY = 0;

protected:
    using CDispVariate::CDispVariate;
};

} // namespace tavo

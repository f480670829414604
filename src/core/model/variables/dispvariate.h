#pragma once

#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "model/libraryfiles.h"

#include <QFont>

#include <optional>

namespace tavo {

// What every display variable shares: an entity of kind 1 that shows words of the module's
// variable memory, with a description pointer SP, a variable address VP, an initial value and
// one 32-byte record in the variable configuration, starting with an 8-byte head.
class CDispVariate : public CDiagramEntity {
public:
    int GetPrimaryAddress() const override { return VP; }
    int GetSecondaryAddress() const override { return SP; }
    void CopyVariableBase(const CDispVariate& other);
    void CopyFromSameType(const CDiagramEntity& other) override;
    // SP and VP, which the record head holds as words, the order of the frames, then the
    // kind's fields.
    QString recordProblem(const RecordContext& context) const override;
    // Why the control's animation cannot play (its end before its start); empty if it can or
    // when the kind has none. The build refuses such a control.
    virtual QString RangeProblem() const { return {}; }

    // The thirteen common fields, ", ", then the kind's fields.
    QByteArray ToText() const override;
    // Reads the thirteen common fields and the kind's fields and leaves the fields beyond
    // them in rest; rebuilds initialValue64.
    bool ParseFields(QByteArrayView rest) override;
    // Rebuilds the control from its record at the given offset of an imported variable
    // configuration, with the imported initial memory when there is one: default names, the
    // head and the kind's fields. Kinds override it to set what the record does not hold
    // directly (the rectangle, the initial value), after calling this. Throws FormatError
    // when the record does not lie wholly inside the file.
    virtual void ReadConfigRecord(const QByteArray& file, qsizetype offset,
                                  const QByteArray* initialMemory);

    // After an import: the kinds that refer to libraries by number look the numbered files up
    // in the project folder to name them in their properties.
    virtual void ResolveLibraryFiles(const QString& /*projectFolder*/) {}

    // Whether the control shows a word of variable memory at VP; those that do not (they only
    // play pictures) occupy no address and clash with no other variable.
    virtual bool HasVariableAddress() const { return true; }

    int recordType = 0x5A00; // 0x5A00 plus the kind's record type code
    int SP = 0xFFFF;         // 0xFFFF: no description pointer
    int descriptionLength = 0;
    int VP = 0;
    qint32 initialLow = 0;
    qint32 initialHigh = 0;
    qint64 initialValue64 = 0; // working copy for the property grid, rebuilt on reading

    static constexpr int kRecordSize = 32;

    // Sets initialValue64 from initialLow and initialHigh.
    void rebuildInitialValue64();

protected:
    // Takes the record type, description length and fixed VP of the kind.
    explicit CDispVariate(const KindInfo& kind);

    // The record head: recordType, SP, descriptionLength and VP (the kind's fixed VP when it
    // has one) as big-endian words.
    void writeRecordHead(ByteWriter& out, const RecordContext& context) const override;
    // The top-left corner in the effect preview: the rectangle's corner scaled by the zoom and
    // rounded.
    QPoint zoomedOrigin(double zoomFactor) const {
        return {int(zoomFactor * left() + 0.5), int(zoomFactor * top() + 0.5)};
    }
    // The font of the sample texts drawn on the canvas ("宋体" or the closest the system has),
    // with characters of the given pixel height.
    static QFont sampleFont(int pixelHeight);
    // Writes a sample text on the canvas from the rectangle's top-left corner in the colour,
    // clipped to the rectangle.
    static void paintSample(QPainter& painter, const QRect& rect, const QString& text,
                            ColorRef color, int pixelHeight);
    // The common fields up to and including ", ": the start of every kind's line.
    QByteArray commonText() const;
};

} // namespace tavo

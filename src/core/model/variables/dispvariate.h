#pragma once

#include "model/diagramentity.h"

#include <optional>

namespace tavo {

// What every display variable shares: an entity of kind 1 that shows words of the module's
// variable memory, with a description pointer SP, a variable address VP, an initial value and
// one 32-byte record in the variable configuration, starting with an 8-byte head.
class CDispVariate : public CDiagramEntity {
public:
    // Takes the record type and description length of the kind from the kind table.
    explicit CDispVariate(const QByteArray& keyword);

    int GetPrimaryAddress() const override { return VP; }
    int GetSecondaryAddress() const override { return SP; }
    void CopyVariableBase(const CDispVariate& other);

    // Reads the thirteen common fields and leaves the kind's fields in rest.
    bool ParseFields(QByteArray& rest) override;
    // The record head: recordType, SP, descriptionLength and VP as big-endian words.
    void WriteConfigRecord(ByteWriter& out, const RecordContext& context) const override;
    // Rebuilds the control from its record at the given offset of an imported variable
    // configuration, with the imported initial memory when there is one. The base sets the
    // default names and reads the head; each kind reads its own bytes. Throws FormatError
    // when the record does not lie wholly inside the file.
    virtual void ReadConfigRecord(const QByteArray& file, qsizetype offset,
                                  const QByteArray* initialMemory);

    int recordType = 0x5A00; // 0x5A00 plus the kind's record type code
    int SP = 0xFFFF;         // 0xFFFF: no description pointer
    int descriptionLength = 0;
    int VP = 0;
    qint32 initialLow = 0;
    qint32 initialHigh = 0;
    qint64 initialValue64 = 0; // working copy for the property grid, rebuilt on reading

    static constexpr int kRecordSize = 32;

protected:
    // The common fields up to and including ", ": the start of every kind's line.
    QByteArray commonText() const;
    // Reads the common fields when the line holds at least ownMinimum fields after them and
    // returns the kind's fields; nullopt (and nothing changed) otherwise.
    std::optional<QList<QByteArray>> parseCommonFields(const QByteArray& rest, int ownMinimum);
    void rebuildInitialValue64();

    // Category 8000 with the position items, then category 137 with 106, 232 and, when the
    // kind has a variable address, 138. The kind's own items follow in category 137.
    void addVariableItems(PropertySheet& sheet, const EditContext& context, bool withAddress) const;
    // The edits of the items above: position and name through the entity base, SP and VP
    // applied while typing and on commit.
    NotifyResult notifyVariableItem(int code, const PropertyItem& item, EditContext& context);
};

// The number field of a text-form field list, 0 when the line ends before it.
int fieldAt(const QList<QByteArray>& fields, int index);
// Formats an address as the grid shows it: four upper-case hexadecimal digits.
QString hexAddressText(int address);

// Libraries that controls refer to by number and that a "..." button adds to the project.
enum class LibraryType { Font, Icon };

struct LibraryChoice {
    std::optional<int> number; // the library number to store; nullopt when nothing changes
    bool listChanged = false;  // the file was copied and appended to the project's list
};

// The "..." button of a font or icon-library item: lets the user choose a file, copies it into
// the project's FONT or ICON folder under its own name and appends it to the project's list.
// The copy never overwrites: when the name is already there only the number is taken.
LibraryChoice addLibraryFile(LibraryType type, EditContext& context);
// The number a library file is known by in a control: its leading decimal digits.
int libraryNumber(LibraryType type, const QString& fileName);
// Entries of a font drop-down: the built-in "0.DZK", then the project's font files.
QStringList fontEntries(const EditContext& context);
// The icon picker on an icon library of the project; without a library it tells the user to
// choose one first and answers nullopt.
std::optional<int> pickIconNumber(const QString& libraryFile, int current,
                                  const EditContext& context);

} // namespace tavo

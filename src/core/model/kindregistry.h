#pragma once

#include "fieldlist.h"
#include "propertybinding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

namespace tavo {

class CDiagramEntity;

enum class KindGroup { Touch, Variable };

// How a kind claims a record whose type code it shares with another kind: the record's byte at
// offset equals value (or, with equal false, differs from it). Offset -1 claims every record of
// the code.
struct RecordClaim {
    int offset = -1;
    int value = 0;
    bool equal = true;

    bool claims(QByteArrayView record) const;
};

// One control kind: its keyword, class, menu entry, default names, record identity, field list
// and property rows. Each kind's class holds its descriptor (a static member `descriptor`); the
// kind table lists them.
struct KindInfo {
    const char* keyword;
    const char* className;
    KindGroup group;
    const char* menuText;
    int command;
    int nameId = 0;                         // string id of the default names (0: fixed names)
    const char* fixedDisplayName = nullptr; // UTF-8, used when nameId is 0
    const char* fixedCanvasName = nullptr;
    int recordNameId = 0;      // string id of both names of a control read back from a record
                               // (0: the default display name)
    int typeCode = -1;         // touch: the default key value, 0xFExx for special controls
    int recordBytes = 32;      // size of the module record (touch: header included)
    int recordType = -1;       // variable: the record type code
    int fixedVP = -1;          // variable: the VP a new control starts with and its record
                               // always carries, when fixed
    int descriptionLength = 0; // variable: written into the record head
    RecordClaim claim = {};    // for kinds that share a type code
    bool recordsLast = false;  // records go after every other display variable of the page
    bool listsVP = true;       // the variable list shows the control's VP (false: it has none)
    std::unique_ptr<CDiagramEntity> (*factory)() = nullptr;
    const FieldList& (*fields)() = nullptr;
    const PropertyBindings& (*properties)() = nullptr;

    QString defaultDisplayName() const;
    QString defaultCanvasName() const;
    QString recordName() const;
    // The kind's sign, a small SVG drawn for this tool and named by the keyword: touch controls
    // with an amber accent, display variables with a blue one.
    QString iconPath() const;
};

// The factory of a kind's descriptor.
template <class T> std::unique_ptr<CDiagramEntity> createEntity() {
    return std::make_unique<T>();
}

class KindRegistry {
public:
    // Every kind, in menu order: the touch controls, then the display variables.
    static const std::vector<KindInfo>& all();
    static const KindInfo* byKeyword(QByteArrayView keyword);
    static const KindInfo* byCommand(int command);
    // The touch kind of a touch record (its key value at bytes 14-15): a Button unless the high
    // byte is 0xFE or 0xFD; then the special control of the low byte that claims the record.
    static const KindInfo* byTouchRecord(QByteArrayView record);
    // The display-variable kind of a 32-byte record (type code at byte 1).
    static const KindInfo* byVariableRecord(QByteArrayView record);

    // A new entity of the kind with its default names on the given page.
    static std::unique_ptr<CDiagramEntity> create(const KindInfo& kind, int pageNumber);
};

} // namespace tavo

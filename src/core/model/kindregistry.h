#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace tavo {

class CDiagramEntity;

enum class KindGroup { Touch, Variable };

// One control kind: the single place that names its keyword, class, menu entry, default names
// and record identity. Kinds that are not built yet have no factory.
struct KindInfo {
    const char* keyword;
    const char* className;
    KindGroup group;
    const char* menuText;
    int command;
    int nameId;                   // string id of the default names (0: fixed names below)
    const char* fixedDisplayName; // UTF-8, used when nameId is 0
    const char* fixedCanvasName;
    int typeCode;          // touch: default keyCode / type code; variable: -1
    int recordBytes;       // touch: record size; variable: 32
    int recordType;        // variable: record type code; touch: -1
    int fixedVP;           // variable kinds told apart by VP (0x12): 0 or 1; else -1
    int descriptionLength; // variable: description length; touch: 0
    std::unique_ptr<CDiagramEntity> (*factory)();

    QString defaultDisplayName() const;
    // Records of this kind go after every other display variable of their page (icon
    // rotations draw over what lies beneath them).
    bool recordsLast() const;
    QString defaultCanvasName() const;
};

class KindRegistry {
public:
    static const std::vector<KindInfo>& all();
    static const KindInfo* byKeyword(const QByteArray& keyword);
    static const KindInfo* byCommand(int command);
    // The touch kind of a record's type code: low byte of the key value when its high byte is
    // 0xFE or 0xFD ("TextAsc" and "TextGbk" share 0x06 and need the record to tell them apart).
    static std::vector<const KindInfo*> byTouchTypeCode(int lowByte);
    // The display-variable kind of a record type (vp decides between the two kinds of 0x12).
    static const KindInfo* byRecordType(int recordType, int vp);

    // A new entity of the kind with its default names on the given page; null when the kind
    // is not built yet.
    static std::unique_ptr<CDiagramEntity> create(const KindInfo& kind, int pageNumber);
};

} // namespace tavo

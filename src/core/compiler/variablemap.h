#pragma once

#include "addressclash.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace tavo {

class CDemoDoc;

// A control with a variable address, as the firmware of the host sees it.
struct MappedControl {
    int index = 0; // position on its page, in z-order
    QString keyword;
    QString name;
    QString type; // the variable list's type column
    int vp = 0;
    int words = 0;        // words of variable memory it shows; 0 for a touch control
    bool uploads = false; // a touch control: the module writes (and uploads) its value here
    QString identifier;   // the C name of its address
};

struct MappedPage {
    int index = 0;  // position in the page list
    int number = 0; // the picture number the page register takes
    QString file;
    QString identifier;
    std::vector<MappedControl> controls;
};

// An address clash by the page's picture number and the controls' indexes on it.
struct MappedClash {
    int page = 0;
    int first = 0;
    int second = 0;
    AddressSpan firstSpan;
    AddressSpan secondSpan;
};
MappedClash mappedClash(const CDemoDoc& doc, const AddressClash& clash);

// The addresses a host needs: every page with its picture number and every control that has a
// variable address, each with a unique C identifier made from the names (what a C identifier
// cannot hold is dropped; a name left empty becomes CONTROL<index>; a repeated one gets _2,
// _3...), and the address clashes of the project.
struct VariableMap {
    QString project; // the project file's base name
    std::vector<MappedPage> pages;
    std::vector<MappedClash> clashes;
    QStringList renamed; // one sentence per identifier that had to be made unique
};

VariableMap variableMap(const CDemoDoc& doc);

// A C header for the host's firmware: a guard named after the header file, TAVO_PAGE_ constants
// with the picture numbers, per control a TAVO_VP_ constant with its address and, for a display
// variable, a _WORDS constant with its length, its type in a comment, and the clashes in a
// comment block. It compiles with -Wall -Werror -pedantic.
QByteArray variableHeader(const VariableMap& map, const QString& headerFileName);

// The same map as JSON: {"project", "pages": [{"index", "file", "number", "identifier",
// "controls": [{"index", "keyword", "name", "type", "vp", "words", "uploads", "identifier"}]}],
// "addressClashes": [{"page", "controls": [i, j]}]}; the fields that `tavo info --json` also
// has keep its names.
QJsonObject variableMapJson(const VariableMap& map);

// One clash as both JSON outputs write it: {"page", "controls": [i, j]}.
QJsonObject addressClashJson(const MappedClash& clash);

} // namespace tavo

#pragma once

#include "dispvariate.h"
#include "model/propertybinding.h"

#include <QPoint>

#include <algorithm>
#include <optional>

namespace tavo {

class IconProvider;

// What the display variables drawn from an icon library share (variable icon, animation icon,
// slider, art word, icon rotation, bit icons, clock): the library, known to the module by the
// leading number of its file name, the file name itself for the property page, and whether the
// icons' transparent colour is left out. Not a kind of its own.
class IconVariable : public CDispVariate {
public:
    enum IconMode { Transparent = 0, DisplayBackground = 1 };
    // How the value is taken from the word at VP (sliders and icon rotations).
    enum ValueMode { WholeWord = 0, HighByte = 1, LowByte = 2 };

    int iconLibrary = -1; // none chosen
    int iconMode = Transparent;
    QByteArray iconFile; // file name in the project's ICON folder, without folder

    // The record's anchor, the rectangle's top-left corner, refreshed when the record is
    // written (kinds whose record holds it list it in their fields).
    mutable int recordX = 0;
    mutable int recordY = 0;

    bool withBackground() const { return iconMode != Transparent; }
    // Sets the library from a file name of the project's icon list.
    void setIconFile(const QString& fileName);
    // The imported record names its library by number only: the file name is that of the last
    // library of the project's ICON folder with that number (empty when there is none).
    void ResolveLibraryFiles(const QString& projectFolder) override;

    // What most icon kinds do: the anchor from the rectangle; on import the rectangle
    // (X, Y, X + 70, Y + 30) and the word initial value from the imported memory; the initial
    // value as one word at VP.
    void refreshRecordFields() const override;
    void ReadConfigRecord(const QByteArray& file, qsizetype offset,
                          const QByteArray* initialMemory) override;
    void WriteInitialValues(InitialMemory& memory) const override;

protected:
    using CDispVariate::CDispVariate;

    // The canvas: the box of every display variable and, when the settings show texts, the
    // icon of the given number at the top-left corner and the name over it.
    void paintBoxWithIcon(QPainter& painter, const QRect& rect, const PaintSettings& settings,
                          int number) const;
    // The canvas for a control whose settings cannot work (an empty frame range): the box, a
    // placeholder at the top-left corner and the problem reported.
    void paintBoxWithProblem(QPainter& painter, const QRect& rect, const PaintSettings& settings,
                             const QString& problem) const;
    // Icon number of the control's library at a point of the preview screen.
    void drawIcon(QPainter& painter, const PreviewState& state, int number, QPointF at) const;
    // A placeholder at a point of the preview screen, and the problem reported.
    void drawProblem(QPainter& painter, const PreviewState& state, QPointF at,
                     const QString& problem) const;

    // The word initial value from the imported memory.
    void readWordInitialValue(const QByteArray* initialMemory);
    // The value at VP taken as a whole word or one of its bytes.
    int valueAt(const PreviewState& state, int valueMode) const;
    // The common part of the problems a control reports: its name on its page.
    QString problemPrefix() const;
};

// Rows that the icon kinds' property pages share.
namespace iconrows {

// 238 "Icon file": the name of the library, a drop-down of the project's icon list and a "..."
// button that adds a library to the project.
PropertyBinding iconFile();
// 237 "ICON display mode": "Transparency" or "Display background".
PropertyBinding iconMode();
// The labels of 260 to 262: whole word, high byte, low byte.
QStringList valueModeLabels();
// Lets the row of item id also take the item shown as alias (items whose label depends on
// other fields).
void addAlias(PropertyBindings& rows, int id, int alias);
// The initial value as an unsigned word, 0 to 65535.
PropertyBinding wordInitialValue();

// An icon number 0 to 65535 with a "..." button that opens the icon picker on the library.
PropertyItem& addIconNumberItem(PropertySheet& sheet, int id, int number);
NotifyResult applyIconNumber(const IconVariable& control, int& number, int code,
                             const PropertyItem& item, EditContext& context);

// The point of the text "(x,y)" (brackets and blanks optional); nullopt for other texts.
std::optional<QPoint> parsePoint(const QString& text);
// A point item showing "(x,y)" with the sub-items of its coordinates.
void addPointItem(PropertySheet& sheet, int id, int xId, int yId, QPoint point);

// Why a point cannot be a centre: a coordinate outside 0 to 255 (named by its item's caption);
// empty when it can.
QString centreRefusal(QPoint point, int xId, int yId);

// A point "(x,y)" inside an icon that opens into its two coordinates, each 0 to 255. A text
// such as "(12,34)" committed to the point itself sets both.
template <class K> PropertyBinding centre(int id, int xId, int yId, int K::*x, int K::*y) {
    PropertyBinding row;
    row.id = id;
    row.subItemIds = {xId, yId};
    row.show = [=](const CDiagramEntity& e, PropertySheet& sheet, const EditContext&) {
        const K& k = static_cast<const K&>(e);
        addPointItem(sheet, id, xId, yId, QPoint(k.*x, k.*y));
    };
    row.apply = [=](CDiagramEntity& e, int code, const PropertyItem& item, EditContext& context) {
        K& k = static_cast<K&>(e);
        NotifyResult result;
        if (code != ValueCommitted && code != TextTyping)
            return result;
        if (item.id == id) {
            const std::optional<QPoint> point = parsePoint(item.text());
            if (code != ValueCommitted || !point)
                return result;
            // Each coordinate takes 0 to 255, as its own item does: more is refused, not cut.
            result.handled = true;
            if (const QString why = centreRefusal(*point, xId, yId); !why.isEmpty()) {
                refuse(context, why);
                result.refill = true;
                return result;
            }
            k.*x = point->x();
            k.*y = point->y();
        } else {
            (item.id == xId ? k.*x : k.*y) = clampedNumber(item.text(), 0, 255);
        }
        result.handled = result.modified = result.redraw = result.refill = true;
        return result;
    };
    return row;
}

template <class K> PropertyBinding iconNumber(int id, int K::*field) {
    PropertyBinding row;
    row.id = id;
    row.show = [id, field](const CDiagramEntity& e, PropertySheet& sheet, const EditContext&) {
        addIconNumberItem(sheet, id, static_cast<const K&>(e).*field);
    };
    row.apply = [field](CDiagramEntity& e, int code, const PropertyItem& item,
                        EditContext& context) {
        K& control = static_cast<K&>(e);
        return applyIconNumber(control, control.*field, code, item, context);
    };
    return row;
}

} // namespace iconrows

} // namespace tavo

/*
 * Registers the picture animation kind, maps its three record fields, and offers picture-number
 * rows that can be typed, chosen from the project's pictures or browsed for in the IMAGE folder.
 * RangeProblem is the single check that an animation can play. Paint uses it to mark the control
 * and report it, and PreviewTimerPeriod uses it to keep the timer off. In the preview, showing the
 * page resets currentPicture to the start. Each timer tick then advances it by one page until
 * endPicture is reached.
 */
#include "dispvariatepicanim.h"

#include "common/gbk.h"
#include "common/names.h"
#include "common/translations.h"
#include "model/iconpainter.h"
#include "model/propertysheet.h"
#include "model/uiservices.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace tavo {

namespace {

using V = CDispVariatePicAnim;

// A picture number with a drop-down of the project's pictures and a "..." button that takes
// the number of a picture chosen in the IMAGE folder.
PropertyBinding pictureRow(int id, int V::*field) {
    // Built by hand rather than through BindingList, so that show and apply can cast the generic
    // entity to this kind.
    PropertyBinding row;
    row.id = id;
    row.show = [id, field](const CDiagramEntity& e, PropertySheet& sheet,
                           const EditContext& context) {
        // The number is limited to 65535; the drop-down entries are the picture files listed in
        // the edit context.
        PropertyItem& item = sheet.addNumber(id, static_cast<const V&>(e).*field, 65535);
        item.entries = context.pictureFiles;
        item.browse = true;
    };
    row.apply = [field](CDiagramEntity& e, int code, const PropertyItem& item,
                        EditContext& context) {
        V& v = static_cast<V&>(e);
        NotifyResult result;
        // The browse button is handled even without a UI service or when the dialog is cancelled;
        // the field then stays unchanged.
        if (code == BrowsePressed) {
            result.handled = true;
            if (!context.ui)
                return result;
            // The dialog opens in the IMAGE subfolder of the project folder and lists only BMP and
            // JPEG files.
            const QString chosen = context.ui->openFile(
                QString(), QDir(context.projectFolder).filePath(QStringLiteral("IMAGE")),
                QStringLiteral("Pictures (*.bmp *.BMP *.jpg *.JPG *.jpeg *.JPEG)"));
            if (chosen.isEmpty())
                return result;
            // The picture number is taken from the number that starts the chosen file's name, not
            // from its full path.
            v.*field = leadingNumber(QFileInfo(chosen).fileName());
            result.modified = result.refill = true;
            return result;
        }
        // Both a committed value and typing in progress update the field at once.
        if (code != ValueCommitted && code != TextTyping)
            return result;
        // A drop-down entry is a picture name that starts with its number.
        v.*field = clampedNumber(item.text(), 0, 65535);
        result.handled = result.modified = true;
        return result;
    };
    return row;
}

} // namespace

// listsVP is false, matching HasVariableAddress returning false: this control has no variable
// address.
constinit const KindInfo CDispVariatePicAnim::descriptor = {
    .keyword = "PicAnimation",
    .className = "CDispVariatePicAnim",
    .group = KindGroup::Variable,
    .menuText = "Picture Animation",
    .command = 32837,
    .nameId = 281,
    .recordType = 0x04,
    .descriptionLength = 4,
    .listsVP = false,
    .factory = &createEntity<CDispVariatePicAnim>,
    .fields = &CDispVariatePicAnim::fields,
    .properties = &CDispVariatePicAnim::properties,
};

CDispVariatePicAnim::CDispVariatePicAnim() : CDispVariate(descriptor) {}

const FieldList& CDispVariatePicAnim::fields() {
    static const FieldList list({
        number<&V::startPicture>("startPicture", wordAt(8)),
        number<&V::endPicture>("endPicture", wordAt(10)),
        number<&V::frameTime>("frameTime", byteAt(12)),
    });
    return list;
}

const PropertyBindings& CDispVariatePicAnim::properties() {
    static const PropertyBindings rows = BindingList<V>()
                                             .variableItems(false)
                                             .row(pictureRow(278, &V::startPicture))
                                             .row(pictureRow(279, &V::endPicture))
                                             .number(424, &V::frameTime, 0, 255, Live)
                                             .take();
    return rows;
}

void CDispVariatePicAnim::ReadConfigRecord(const QByteArray& file, qsizetype offset,
                                           const QByteArray* initialMemory) {
    // SetBounds runs after the base read, so these fixed bounds are the ones that remain.
    CDispVariate::ReadConfigRecord(file, offset, initialMemory);
    SetBounds(10, 10, 80, 40);
}

QString CDispVariatePicAnim::RangeProblem() const {
    // Equal start and end pictures are accepted; only an end before the start is a problem.
    if (endPicture >= startPicture)
        return {};
    // The message is filled with the end picture first, then the start picture.
    return strings::text(strings::ReasonPictureOrder).arg(endPicture).arg(startPicture);
}

void CDispVariatePicAnim::Paint(QPainter& painter, const QRect& rect,
                                const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    // An unplayable animation gets a placeholder icon at its top-left corner, scaled by the zoom,
    // and a report naming the page and the control, if a reporter is set.
    if (const QString problem = RangeProblem(); !problem.isEmpty()) {
        const double side = kIconPlaceholderSide * zoom;
        paintIconPlaceholder(painter, QRectF(rect.topLeft(), QSizeF(side, side)));
        if (settings.icons)
            settings.icons->report(strings::text(strings::ReasonControlOnPage)
                                       .arg(pageNumber)
                                       .arg(fromGbk(GetDisplayName())) +
                                   problem);
    }
    PaintCanvasName(painter, rect, settings);
}

void CDispVariatePicAnim::OnPreviewPageShown(PreviewState&) {
    // Every time the page is shown, the animation starts over from the first picture.
    currentPicture = startPicture;
}

int CDispVariatePicAnim::PreviewTimerPeriod(int) const {
    // An animation whose end comes before its start would never reach it: it does not play.
    if (!RangeProblem().isEmpty() || currentPicture >= endPicture)
        return 0;
    // A frame time of 0 is taken as 1 rather than a timer that never rests.
    return std::max(frameTime, 1) * 8;
}

bool CDispVariatePicAnim::OnPreviewTimer(PreviewState& state) {
    // Guards against ticks arriving after the end, e.g. if the timer was already running.
    if (currentPicture >= endPicture)
        return false;
    ++currentPicture;
    state.showPage(currentPicture);
    // Returning false on reaching the end stops the timer, e.g. start 3 and end 5: one tick shows
    // 4 and returns true, the next shows 5 and returns false.
    return currentPicture < endPicture;
}

} // namespace tavo

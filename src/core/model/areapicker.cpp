/*
 * Lets the user pick a rectangle on a project page's picture through the UI services. The page's
 * picture file is found from the edit context. The picked area comes back, or nothing if the pick
 * is abandoned. An input control's keyboard placed on another page can be shown as an overlay.
 */
#include "areapicker.h"

#include "common/strings.h"
#include "editcontext.h"
#include "uiservices.h"

#include <QDir>

namespace tavo {

namespace {

// Ids of the message texts, passed to strings::text.
enum Text {
    SelectPageFirst = 178,
    KeyboardOnThisPage = 382,
    SetKeyboardArea = 383,
};

// Adds the keyboard overlay of an input control, or tells the user why there is none.
void addKeyboardOverlay(AreaRequest& request, const KeyboardPlacement& keyboard,
                        const EditContext& context) {
    const QString picture =
        keyboard.elsewhere ? pagePicturePath(context, keyboard.page) : QString();
    // Without a keyboard page or its picture, the user is told and no overlay is added, but the
    // pick still goes on.
    if (!keyboard.elsewhere || keyboard.page == -1 || picture.isEmpty()) {
        context.ui->message(strings::text(KeyboardOnThisPage), MessageIcon::Information);
        return;
    }
    if (keyboard.area.isEmpty()) {
        context.ui->message(strings::text(SetKeyboardArea), MessageIcon::Information);
        return;
    }
    request.overlayPicture = picture;
    // The corners are turned into a rectangle from x1,y1 with the area's width and height.
    request.overlaySource =
        QRect(keyboard.area.x1, keyboard.area.y1, keyboard.area.width(), keyboard.area.height());
    request.overlayPosition = keyboard.position;
}

} // namespace

QString pagePicturePath(const EditContext& context, int pageNumber) {
    // pageNumbers and pictureFiles are parallel lists. Example: with pageNumbers [3,5] and
    // pictureFiles [a.png,b.png], page 5 gives projectFolder/IMAGE/b.png. An unknown page, or a
    // picture list that is too short, gives an empty path.
    const qsizetype index = context.pageNumbers.indexOf(pageNumber);
    if (index < 0 || index >= context.pictureFiles.size())
        return {};
    return QDir(context.projectFolder)
        .filePath(QStringLiteral("IMAGE/") + context.pictureFiles.at(index));
}

std::optional<AreaCorners> pickPageArea(EditContext& context, int pageNumber,
                                        const AreaCorners& current,
                                        const KeyboardPlacement* keyboard, bool keyboardOption) {
    // Without UI services, nothing is shown and there is no result.
    if (!context.ui)
        return std::nullopt;
    AreaRequest request;
    request.picturePath = pagePicturePath(context, pageNumber);
    if (request.picturePath.isEmpty()) {
        context.ui->message(strings::text(SelectPageFirst), MessageIcon::Information);
        return std::nullopt;
    }
    request.pageSize = QSize(context.screenWidth, context.screenHeight);
    request.current = current;
    request.keyboardOption = keyboardOption;
    if (keyboard)
        addKeyboardOverlay(request, *keyboard, context);
    // The UI's answer is returned as it stands, including no value when the pick gives none.
    return context.ui->pickArea(request);
}

} // namespace tavo

/*
 * Keeps the tool's global settings in the settings store's "Settings" section and shows them in
 * the attributes pane. load reads each key with a fallback and clamps numbers into range. save
 * writes every field back and syncs, and reset drops the section. fill builds the property sheet
 * from the current values. apply takes an edited item back into the fields and then saves the
 * whole section, so the stored section follows the last applied edit.
 */
#include "globalsettings.h"
#include "common/translations.h"

#include "common/settingsstore.h"
#include "common/strings.h"
#include "model/propertysheet.h"

#include <QFontDatabase>

namespace tavo {

namespace {

// The one section name shared by load, save and reset.
const QString kSection = QStringLiteral("Settings");

// Property item ids of the sheet. ShowAll and the two ids after it are also the texts of the three
// display modes, so a mode's list index equals its DisplayFilter value.
enum Item {
    Display = 400,
    ShowAll = 401,
    TouchColor = 404,
    VariableColor = 405,
    ButtonText = 407,
    KeyControlColor = 408,
    FontItem = 409,
    Reset = 410,
    AutoSave = 512,
};

// Font weight as the settings file keeps it (100..900, 400 regular, 700 bold).
int fontWeightValue(const QFont& font) {
    // Only two weights are ever written: a bold font gives 700 and any other gives 400. load reads
    // 600 and above back as bold.
    return font.bold() ? 700 : 400;
}

} // namespace

QFont GlobalSettings::defaultFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    // A font sized in points reports a pixel size of -1, so it is given 12 pixels instead; the
    // settings keep font sizes in pixels.
    if (font.pixelSize() <= 0)
        font.setPixelSize(12);
    return font;
}

void GlobalSettings::load(const SettingsStore& store) {
    auto number = [&store](const char* key, qint64 fallback) {
        return store.value(kSection, QString::fromLatin1(key), fallback).toLongLong();
    };
    const PaintSettings defaults;
    // Out-of-range values go to the nearest mode: a stored 5 gives mode 2, and a negative value
    // gives mode 0.
    display = DisplayFilter(std::clamp(int(number("GraphDisp", 0)), 0, 2));
    paint.touchColor = ColorRef(number("13Color", defaults.touchColor));
    paint.variableColor = ColorRef(number("14Color", defaults.variableColor));
    paint.keyControlColor = ColorRef(number("KeyCtrlColor", defaults.keyControlColor));
    paint.showText = number("TextDisp", 1) != 0;
    // The interval is clamped the same way: 45 stored minutes become 30.
    autoSaveMinutes = std::clamp(int(number("TimerNum", 0)), 0, 30);
    font = defaultFont();
    const QString face = store.value(kSection, QStringLiteral("LogFont")).toString();
    // Without a stored face name the font stays the default, and the lf keys are not read at all.
    if (!face.isEmpty()) {
        // Face names longer than 32 characters are cut, as save writes them.
        font.setFamily(face.left(32));
        // The fallback keeps the default size when lfHeight is absent. A stored -16 and a stored
        // 16 both give 16 pixels, and 0 leaves the size alone.
        const int height = int(number("lfHeight", -font.pixelSize()));
        if (height != 0)
            font.setPixelSize(std::abs(height));
        font.setBold(number("lfWeight", 400) >= 600);
        font.setItalic(number("lfItalic", 0) != 0);
        font.setUnderline(number("lfUnderline", 0) != 0);
        font.setStrikeOut(number("lfStrikeOut", 0) != 0);
    }
}

void GlobalSettings::save(SettingsStore& store) const {
    store.setValue(kSection, QStringLiteral("GraphDisp"), int(display));
    store.setValue(kSection, QStringLiteral("13Color"), uint(paint.touchColor));
    store.setValue(kSection, QStringLiteral("14Color"), uint(paint.variableColor));
    store.setValue(kSection, QStringLiteral("KeyCtrlColor"), uint(paint.keyControlColor));
    store.setValue(kSection, QStringLiteral("TextDisp"), paint.showText ? 1 : 0);
    store.setValue(kSection, QStringLiteral("TimerNum"), autoSaveMinutes);
    // The fourteen fields of the font, as the settings file has always kept them.
    const int fields[] = {-font.pixelSize(),
                          0,
                          0,
                          0,
                          fontWeightValue(font),
                          font.italic(),
                          font.underline(),
                          font.strikeOut(),
                          134, // GB 2312 character set
                          0,
                          0,
                          0,
                          0};
    // Paired with fields by position: the loop writes fields[i] under keys[i], so both arrays must
    // keep the same order.
    const char* keys[] = {"lfHeight",        "lfWidth",        "lfEscapement",    "lfOrientation",
                          "lfWeight",        "lfItalic",       "lfUnderline",     "lfStrikeOut",
                          "lfCharSet",       "lfOutPrecision", "lfClipPrecision", "lfQuality",
                          "lfPitchAndFamily"};
    store.setValue(kSection, QStringLiteral("LogFont"), font.family().left(32));
    for (size_t i = 0; i < std::size(keys); ++i)
        store.setValue(kSection, QString::fromLatin1(keys[i]), fields[i]);
    // Flushes the store, so the file is current after every applied change.
    store.sync();
}

void GlobalSettings::reset(SettingsStore& store) {
    *this = GlobalSettings();
    // The section is removed rather than rewritten. The next load finds no keys and takes every
    // fallback, which matches the defaults just set.
    store.removeSection(kSection);
    store.sync();
}

void GlobalSettings::fill(PropertySheet& sheet) const {
    // Cleared first, so fill can be called again to rebuild the sheet from scratch.
    sheet.clear();
    sheet.addCategory(399);
    QStringList modes;
    for (int id = ShowAll; id <= ShowAll + 2; ++id)
        modes << strings::text(id);
    // modes.value gives an empty string for an index outside the three modes.
    sheet.addList(Display, modes.value(int(display)), modes, false);
    sheet.addItem(FontItem, PropertyKind::Font, font.toString());
    sheet.addColor(TouchColor, paint.touchColor);
    sheet.addColor(VariableColor, paint.variableColor);
    sheet.addColor(KeyControlColor, paint.keyControlColor);
    sheet.addCheck(ButtonText, paint.showText);
    QStringList minutes;
    // One entry per allowed minute, 0 to 30, matching the clamp in load and apply.
    for (int i = 0; i <= 30; ++i)
        minutes << QString::number(i);
    sheet.addList(AutoSave, QString::number(autoSaveMinutes), minutes, false);
    sheet.addItem(Reset, PropertyKind::Button, QVariant()).buttonCaption =
        strings::text(strings::DefaultButton);
}

bool GlobalSettings::apply(int code, const PropertyItem& item, SettingsStore& store) {
    // The reset item reacts only to its button being pressed, and every other item only to a
    // committed value. Any other code returns false and changes nothing.
    if (item.id == Reset) {
        if (code != BrowsePressed)
            return false;
        reset(store);
        return true;
    }
    if (code != ValueCommitted)
        return false;
    switch (item.id) {
    case Display: {
        // The chosen entry is matched by its text in the item's list; text that is not found gives
        // mode 0.
        const int index = item.entries.indexOf(item.text());
        display = DisplayFilter(index < 0 ? 0 : index);
        break;
    }
    case FontItem:
        font.fromString(item.text());
        break;
    case TouchColor:
        paint.touchColor = item.color();
        break;
    case VariableColor:
        paint.variableColor = item.color();
        break;
    case KeyControlColor:
        paint.keyControlColor = item.color();
        break;
    case ButtonText:
        paint.showText = item.checked();
        break;
    case AutoSave:
        // Text that is not a number reads as 0, which turns automatic saving off.
        autoSaveMinutes = std::clamp(item.text().toInt(), 0, 30);
        break;
    // Ids that are not settings are left to the caller, and nothing is stored.
    default:
        return false;
    }
    save(store);
    return true;
}

} // namespace tavo

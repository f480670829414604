/*
 * Manages a combo of screen-size presets plus a final "Custom" entry, and width and height boxes
 * that are enabled only for Custom. The chosen index is restored from and saved to setting
 * LastFile/Pixel. chosen returns the preset's size, or the two box values otherwise.
 */
#include "screensizefields.h"

#include "common/settingsstore.h"
#include "common/strings.h"
#include "project/newproject.h"

#include <QComboBox>
#include <QSpinBox>

namespace tavo {

namespace {
const QString kSection = QStringLiteral("LastFile");
const QString kValue = QStringLiteral("Pixel");
// Custom is the entry just after the presets, so its index equals the preset count.
constexpr int kCustomIndex = kScreenPresetCount;
} // namespace

ScreenSizeFields::ScreenSizeFields(const SettingsStore& store, QWidget* owner)
    : list(new QComboBox(owner)), width(new QSpinBox(owner)), height(new QSpinBox(owner)) {
    list->setObjectName(QStringLiteral("size"));
    width->setObjectName(QStringLiteral("width"));
    height->setObjectName(QStringLiteral("height"));
    for (int i = 0; i < kScreenPresetCount; ++i) {
        const QSize size = screenPreset(i);
        list->addItem(QStringLiteral("%1X%2").arg(size.width()).arg(size.height()));
    }
    list->addItem(strings::text(strings::Custom));
    for (QSpinBox* edit : {width, height})
        edit->setRange(0, kMaxScreenSide);
    auto update = [this] {
        const bool custom = list->currentIndex() == kCustomIndex;
        width->setEnabled(custom);
        height->setEnabled(custom);
        if (custom) {
            width->setFocus();
            width->selectAll();
        }
    };
    // Using the owner as context ties the connection to the owner's lifetime.
    QObject::connect(list, &QComboBox::currentIndexChanged, owner, update);
    // A stored index is clamped into 0..kCustomIndex, and 4 is used when none is stored. With 10
    // presets, a stored 99 becomes 10, which is Custom.
    list->setCurrentIndex(std::clamp(store.value(kSection, kValue, 4).toInt(), 0, kCustomIndex));
    // The combo is already at index 0 after its items are added, so restoring 0 emits no change.
    // This call sets the boxes in every case.
    update();
}

QSize ScreenSizeFields::chosen() const {
    const int index = list->currentIndex();
    // An index of -1 or Custom falls through to the two box values.
    return index >= 0 && index < kScreenPresetCount ? screenPreset(index)
                                                    : QSize(width->value(), height->value());
}

void ScreenSizeFields::remember(SettingsStore& store) const {
    store.setValue(kSection, kValue, list->currentIndex());
}

} // namespace tavo

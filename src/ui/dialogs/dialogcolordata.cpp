/*
 * Holds one 16-bit RGB 5-6-5 value and shows it as four hexadecimal digits on a button painted in
 * that colour. The button opens the colour chooser. setColor() converts the chosen colour through
 * colorDataText and then repaints with show565(). The value starts at 0x001F.
 */
#include "dialogcolordata.h"
#include "app/translatedtext.h"
#include "common/translations.h"

#include "common/color.h"
#include "project/picturelist.h"
#include "propertygrid/propertygrid.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tavo {

CDialogColorData::CDialogColorData(QWidget* parent) : QDialog(parent), m_button(new QPushButton) {
    setTranslatedText(this, strings::CommandColorData);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("RGB(565):")));
    layout->addWidget(m_button);
    QFont font(QStringList{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    font.setPixelSize(20);
    m_button->setFont(font);
    m_button->setMinimumWidth(100);
    connect(m_button, &QPushButton::clicked, this, [this] {
        // The chooser starts from the 5-6-5 parts placed unscaled in the colour bytes.
        const QColor start((m_value >> 11) & 0x1F, (m_value >> 5) & 0x3F, m_value & 0x1F);
        const QColor chosen = QColorDialog::getColor(start, this);
        // A cancelled chooser gives an invalid colour and leaves the value unchanged.
        if (chosen.isValid())
            setColor(chosen);
    });
    show565();
}

void CDialogColorData::setColor(const QColor& color) {
    // The text from colorDataText is parsed as hexadecimal; text that does not parse gives 0.
    m_value = colorDataText(color.red(), color.green(), color.blue()).toInt(nullptr, 16);
    show565();
}

void CDialogColorData::show565() {
    // Zero-padded to four upper-case digits: 0x1F shows as "001F".
    const QString text = QStringLiteral("%1").arg(m_value, 4, 16, QLatin1Char('0')).toUpper();
    const ColorRef shown = fromRgb565(quint16(m_value));
    paintColorButton(m_button, toQColor(shown), text);
}

} // namespace tavo

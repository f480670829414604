/*
 * Builds the About box from packed version numbers. Two helpers turn the numbers into text through
 * numbered format strings. The dialog stacks these two labels, an optional link and an OK button.
 * The title and the button follow retranslate(); the version labels are computed once, at
 * construction.
 */
#include "dialogabout.h"
#include "app/translatedtext.h"
#include "common/translations.h"

#include "common/strings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavo {

QString softwareVersionText(std::uint32_t v) {
    // The 32 bits split 4-4-8-8-8 from the top: 0x12345678 gives 1, 2, 0x34, 0x56, 0x78, passed in
    // that order to the format of string 444. qPrintable turns the translated format into 8-bit
    // text for asprintf.
    return QString::asprintf(qPrintable(strings::text(444)), v >> 28, (v >> 24) & 0xF,
                             (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

QString fileVersionText(std::uint32_t fileVersion) {
    // The whole number is the single argument of the format of string 445.
    return QString::asprintf(qPrintable(strings::text(445)), fileVersion);
}

CAboutDlg::CAboutDlg(std::uint32_t version, std::uint32_t fileVersion, const QString& website,
                     QWidget* parent)
    : QDialog(parent) {
    setTranslatedText(this, strings::AboutTitle);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(softwareVersionText(version)));
    layout->addWidget(new QLabel(fileVersionText(fileVersion)));
    // An empty website leaves the link row out.
    if (!website.isEmpty()) {
        // The escaped address fills both %1 places, the href and the shown text.
        auto* link = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%1</a>")
                                    .arg(website.toHtmlEscaped()));
        // A click opens the address in the system's browser rather than only emitting
        // linkActivated.
        link->setOpenExternalLinks(true);
        link->setCursor(Qt::PointingHandCursor);
        layout->addWidget(link);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    setTranslatedText(buttons->button(QDialogButtonBox::Ok), strings::ButtonOk);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace tavo

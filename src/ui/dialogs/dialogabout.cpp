#include "dialogabout.h"

#include "common/strings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavo {

namespace {

// Fills the "%x" and "%02x" fields of a table text in order.
QString fillHexFields(QString format, std::initializer_list<unsigned> values) {
    for (unsigned value : values) {
        const qsizetype plain = format.indexOf(QLatin1String("%x"));
        const qsizetype padded = format.indexOf(QLatin1String("%02x"));
        if (padded >= 0 && (plain < 0 || padded < plain))
            format.replace(padded, 4, QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')));
        else if (plain >= 0)
            format.replace(plain, 2, QString::number(value, 16));
    }
    return format;
}

} // namespace

QString softwareVersionText(std::uint32_t v) {
    return fillHexFields(strings::text(444), {v >> 28, (v >> 24) & 0xF, (v >> 16) & 0xFF,
                                              (v >> 8) & 0xFF, v & 0xFF});
}

QString fileVersionText(std::uint32_t fileVersion) {
    return fillHexFields(strings::text(445), {fileVersion});
}

CAboutDlg::CAboutDlg(std::uint32_t version, std::uint32_t fileVersion, const QString& website,
                     QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("About TAVO 4.3"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(softwareVersionText(version)));
    layout->addWidget(new QLabel(fileVersionText(fileVersion)));
    if (!website.isEmpty()) {
        auto* link = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%1</a>")
                                    .arg(website.toHtmlEscaped()));
        link->setOpenExternalLinks(true);
        link->setCursor(Qt::PointingHandCursor);
        layout->addWidget(link);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ok"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace tavo

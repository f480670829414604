/*
 * Fills the property grid either from the edited control or from the global settings, and sends
 * each grid notification back to whichever of the two filled it. showEntity and showGlobalSettings
 * build a fresh PropertySheet and hand it to the grid. onNotify applies the change, marks the
 * owning container modified and emits signals for the main window. When other items' limits may
 * have moved, it schedules refill on the event loop. m_entity and m_context record what is shown,
 * so refill rebuilds the same sheet.
 */
#include "paneattributes.h"

#include "globalsettings.h"
#include "model/diagramentity.h"
#include "model/diagramentitycontainer.h"
#include "propertygrid/propertygrid.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace tavo {

CPaneAttributes::CPaneAttributes(GlobalSettings& settings, SettingsStore& store, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_store(store), m_grid(new CPropertyGrid(this)),
      m_description(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 1);
    // Under the grid: what the current item is and the values it takes.
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setWordWrap(true);
    m_description->setTextFormat(Qt::PlainText);
    // The description keeps room for three lines even when empty, so the grid above does not
    // change height as descriptions of different lengths arrive.
    m_description->setMinimumHeight(3 * m_description->fontMetrics().lineSpacing());
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_description);
    m_grid->setFont(m_settings.font);
    connect(m_grid, &CPropertyGrid::notify, this, &CPaneAttributes::onNotify);
    connect(m_grid, &CPropertyGrid::described, m_description, &QLabel::setText);
}

void CPaneAttributes::showEntity(CDiagramEntity* entity, const EditContext& context) {
    m_entity = entity;
    m_context = context;
    // A null entity falls through to the global settings, which also clears m_entity so later
    // notifications go to the settings.
    if (!entity) {
        showGlobalSettings();
        return;
    }
    PropertySheet sheet;
    entity->FillPropertyGrid(sheet, m_context, true);
    m_grid->setSheet(sheet);
}

void CPaneAttributes::showGlobalSettings() {
    m_entity = nullptr;
    PropertySheet sheet;
    m_settings.fill(sheet);
    // The font is set again on every fill because a committed Font item changes m_settings.font,
    // and the rebuild that follows comes through here.
    m_grid->setFont(m_settings.font);
    m_grid->setSheet(sheet);
}

void CPaneAttributes::refill() {
    // Cleared first, so a notification that arrives after this rebuild can schedule another one.
    m_refillPending = false;
    if (m_entity)
        showEntity(m_entity, m_context);
    else
        showGlobalSettings();
}

void CPaneAttributes::onNotify(int code, const PropertyItem& item) {
    bool rebuild = false;
    if (m_entity) {
        const NotifyResult result = m_entity->OnPropertyNotify(code, item, m_context);
        // An unhandled notification stops here: nothing is marked modified, no signal is sent and
        // nothing is rebuilt.
        if (!result.handled)
            return;
        // The owner may be null; then only the entityEdited signal reports the edit.
        if (result.modified && m_entity->owner)
            m_entity->owner->SetModified(true);
        // A committed value may change the limits of other items (position and size).
        rebuild = result.refill || (code == ValueCommitted && result.modified);
        // A redraw without a modification emits entityEdited(false), so the canvas repaints but
        // the project is not marked as changed.
        if (result.redraw || result.modified)
            emit entityEdited(result.modified);
        if (result.librariesChanged)
            emit librariesEdited();
    } else {
        // When the settings reject or ignore the item, nothing is emitted or rebuilt.
        if (!m_settings.apply(code, item, m_store))
            return;
        // Font items rebuild because the grid font itself changes; button items rebuild after
        // their action.
        rebuild = item.kind == PropertyKind::Button || item.kind == PropertyKind::Font;
        emit settingsChanged();
    }
    // The editor that sent the notification is still on the stack: rebuild afterwards.
    if (rebuild && !m_refillPending) {
        // The pending flag merges several notifications that arrive before the event loop runs
        // into one refill.
        m_refillPending = true;
        QTimer::singleShot(0, this, &CPaneAttributes::refill);
    }
}

} // namespace tavo

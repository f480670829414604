#pragma once

#include "model/editcontext.h"
#include "model/propertysheet.h"

#include <QWidget>

class QLabel;

namespace tavo {

class CDiagramEntity;
class CPropertyGrid;
struct GlobalSettings;
class SettingsStore;

// The "Attributes settings" pane: shows the properties of the edited control or, with none,
// the global settings, and routes the grid's notifications to the one shown.
class CPaneAttributes : public QWidget {
    Q_OBJECT
public:
    CPaneAttributes(GlobalSettings& settings, SettingsStore& store, QWidget* parent = nullptr);

    CPropertyGrid* grid() const { return m_grid; }
    // Shows an entity's properties; null shows the global settings.
    void showEntity(CDiagramEntity* entity, const EditContext& context);
    void showGlobalSettings();
    CDiagramEntity* entity() const { return m_entity; }
    // Fills the sheet again from the control or the settings shown (texts in a new language).
    void refill();

signals:
    // A control was edited through the grid (redraw the canvas, mark the project modified).
    void entityEdited(bool modified);
    // An edit added a library to the project's lists (a font or icon file chosen by "...").
    void librariesEdited();
    // A global setting changed; the canvas and the auto-save timer follow it.
    void settingsChanged();

private:
    void onNotify(int code, const PropertyItem& item);

    GlobalSettings& m_settings;
    SettingsStore& m_store;
    CPropertyGrid* m_grid;
    QLabel* m_description;
    CDiagramEntity* m_entity = nullptr;
    EditContext m_context;
    bool m_refillPending = false;
};

} // namespace tavo

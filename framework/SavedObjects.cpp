/*
 * Locks a form's speed buttons, menu items and data grids and later puts them back, through a
 * table that one pass fills and the other empties. Grava parks the show handler in entry 0 and
 * appends an entry for each component it locks; Restaura walks the same entries. The two must
 * alternate: a second Grava starts again at entry 0 and would record the locked states as the ones
 * to restore.
 */
#include "SavedObjects.h"
#include "grid/DBGrid.h"
#include "ui/Menu.h"
#include "ui/SpeedButton.h"

namespace {

// Compared letter for letter with className(); a class renamed without its text here would fall
// into Grava's skipping branch and stay unlocked.
const QString kSpeedButton = QStringLiteral("TSpeedButton");
const QString kMenuItem = QStringLiteral("TMenuItem");
const QString kDBGrid = QStringLiteral("TDBGrid");

}  // namespace

void TSavedObjects::Grava(TNotifyEvent& onShow, const QList<QObject*>& componentes, const QStringList& exceto)
{
    entries_[0] = TSavedObject{};
    entries_[0].OnShow = std::move(onShow);
    // The move alone is not relied on to empty the handler.
    onShow = nullptr;
    count_ = 1;
    for (QObject* componente : componentes) {
        // A form with more recordable components than entries keeps the rest
        // as they are rather than writing past the table.
        if (count_ >= Entradas) break;
        const QString classe = QString::fromLatin1(componente->metaObject()->className());
        if (exceto.contains(componente->objectName())) continue;
        TSavedObject entry;
        entry.SavedObject = componente;
        entry.SavedClass = classe;
        if (classe == kSpeedButton) {
            auto* button = static_cast<TSpeedButton*>(componente);
            entry.Enabled = button->isEnabled();
            button->setEnabled(false);
        } else if (classe == kMenuItem) {
            auto* item = static_cast<TMenuItem*>(componente);
            entry.Enabled = item->isEnabled();
            item->setEnabled(false);
        } else if (classe == kDBGrid) {
            auto* grid = static_cast<TDBGrid*>(componente);
            entry.ReadOnly = grid->ReadOnly();
            grid->setReadOnly(true);
        } else {
            // Skipped before count_ grows, so unlocked components use up no entry.
            continue;
        }
        entries_[size_t(count_++)] = std::move(entry);
    }
}

void TSavedObjects::Restaura(TNotifyEvent& onShow)
{
    // With nothing recorded the loop does not run and onShow keeps its value.
    for (int i = 0; i < count_; ++i) {
        TSavedObject& entry = entries_[size_t(i)];
        if (i == 0) {
            onShow = std::move(entry.OnShow);
        } else if (QObject* componente = entry.SavedObject) {
            // A component destroyed since Grava reads as null through its QPointer and is passed
            // over.
            if (entry.SavedClass == kSpeedButton) static_cast<TSpeedButton*>(componente)->setEnabled(entry.Enabled);
            else if (entry.SavedClass == kMenuItem) static_cast<TMenuItem*>(componente)->setEnabled(entry.Enabled);
            else if (entry.SavedClass == kDBGrid) static_cast<TDBGrid*>(componente)->setReadOnly(entry.ReadOnly);
        }
        entry = TSavedObject{};
    }
    count_ = 0;
}

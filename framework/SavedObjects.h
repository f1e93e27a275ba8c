#pragma once
#include "ui/Events.h"
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>

// One recorded component state of the detail form's read-only pass.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;  // exact class name when recorded; decides how it is put back
    bool Enabled = false;
    bool ReadOnly = false;
    TNotifyEvent OnShow;  // entry 0 only: the form's show handler while detached
    // Declared by the design; nothing records them.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
};

// The table of the read-only pass: entry 0 keeps the form's show handler,
// entries 1..512 the speed buttons, menu items and data grids it locked.
// Components are recognised by their exact class name, so descendants of
// those classes and every other control are left alone.
class TSavedObjects {
public:
    static constexpr int Entradas = 513;

    int Count() const { return count_; }  // entry 0 included; 0 when nothing is recorded
    const TSavedObject& operator[](int index) const { return entries_.at(size_t(index)); }

    // Moves `onShow` into entry 0 (leaving it empty), then records and locks
    // each recordable component in order, skipping the names in `exceto`.
    // Past the last entry the remaining components stay as they are.
    void Grava(TNotifyEvent& onShow, const QList<QObject*>& componentes, const QStringList& exceto);

    // Puts every recorded state back (entry 0 into `onShow`) and empties the table.
    void Restaura(TNotifyEvent& onShow);

private:
    std::array<TSavedObject, Entradas> entries_;
    int count_ = 0;
};

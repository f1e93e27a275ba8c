#pragma once
#include "OrdemTitulo.h"
#include <QKeySequence>
#include <QString>

class QObject;
class TDataSource;
class TPopupMenu;
class TMenuItem;
class TSpeedButton;
class TToolBar;

// Pieces the list and detail base forms build the same way.

// A popup menu item owned by `form`; no shortcut when `shortCut` is empty.
TMenuItem* addMenuItem(QObject* form, TPopupMenu* menu, const QString& name, const QString& caption,
                       const QKeySequence& shortCut = {});

// A button of the form's tool strip, placed after the bar's earlier ones.
TSpeedButton* addStripButton(QObject* form, TToolBar* bar, const QString& name, int left, const QString& caption,
                             const QString& hint, const QString& glyph);

// Reopens the grid's query ordered by `campo` (then `direcao` when given).
void ordenaPeloTitulo(TDataSource* grade, const QString& campo, const QString& direcao, OrdemTitulo::RegraWhere regra);

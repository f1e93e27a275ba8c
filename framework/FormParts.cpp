/*
 * Helpers that build menu items and strip buttons, and re-sort a grid by running its query again
 * with a rewritten text.
 */
#include "FormParts.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "ui/Menu.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include <stdexcept>

TMenuItem* addMenuItem(QObject* form, TPopupMenu* menu, const QString& name, const QString& caption,
                       const QKeySequence& shortCut)
{
    auto* item = new TMenuItem(form, name, menu);
    item->setCaption(caption);
    if (!shortCut.isEmpty()) item->setShortCut(shortCut);
    return item;
}

TSpeedButton* addStripButton(QObject* form, TToolBar* bar, const QString& name, int left, const QString& caption,
                             const QString& hint, const QString& glyph)
{
    auto* button = new TSpeedButton(form, name, bar);
    makeToolStripButton(button, left, caption, hint, glyph);
    return button;
}

// Throws when the source is null, has no dataset or holds one that isn't a TQuery. The new text is
// derived from the current one, so a second click replaces the earlier sort section. If Open
// fails, the rewritten text stays in the query.
void ordenaPeloTitulo(TDataSource* grade, const QString& campo, const QString& direcao, OrdemTitulo::RegraWhere regra)
{
    auto* query = qobject_cast<TQuery*>(grade ? grade->DataSet() : nullptr);
    if (!query) throw std::runtime_error("A grade não está sobre uma consulta.");
    // Changing the text closes the query; its parameter values stay.
    query->SQL.Assign(OrdemTitulo::reescreve(query->SQL.lines(), campo, direcao, regra));
    query->Open();
}

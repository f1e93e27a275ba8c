#pragma once
#include <QString>

class QWidget;
class TDBGrid;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;
class TF_Listagem5;

// The list form's print command: the first grid given decides (none: nothing happens).
// Creates the listing, builds it from that grid, sets its title to `titulo`, shows it
// in the print preview modally and frees it, also when building or previewing fails.
void ImprimeListagem(TDBGrid* Grid, TcxGridDBTableView* cxGridTV, TcxGridDBBandedTableView* cxGridBandTV,
                     const QString& titulo, QWidget* parent = nullptr);

// Generates the listing and shows it in Qt's print preview, maximised and zoomed to
// fit the page; returns when the window closes.
void PreviewListagem(TF_Listagem5& listagem, QWidget* parent = nullptr);

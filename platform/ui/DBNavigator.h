/*
 * A bar of buttons for moving through and editing a dataset. It is itself a data link, so the
 * source tells it of changes and it adjusts its buttons.
 */
#pragma once
#include "Control.h"
#include "db/DataSource.h"
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <vector>

class QToolButton;

// The values index both the button vector and the table of glyphs and hints, so a new one needs
// its entry at the same place there.
enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };

class TDBNavigator : public QWidget, public TControlBase, public TDataLink {
    Q_OBJECT
public:
    TDBNavigator(QObject* owner, const QString& name, QWidget* parent);
    ~TDBNavigator() override;

    TDataSource* DataSource() const { return source_; }
    void setDataSource(TDataSource* source);
    void setVisibleButtons(std::initializer_list<TNavigateBtn> buttons);
    bool ConfirmDelete = true;  // asks "Excluir registro?" before deleting
    void setFlat(bool flat);

    // What a button does; exceptions propagate.
    void BtnClick(TNavigateBtn button);
    QToolButton* button(TNavigateBtn button) const { return buttons_[size_t(button)]; }

    void dataEvent(TDataEvent event, long info) override;

protected:
    void resizeEvent(QResizeEvent*) override { relayout(); }

private:
    void relayout();
    void updateButtons();
    QPointer<TDataSource> source_;
    std::vector<QToolButton*> buttons_;
};

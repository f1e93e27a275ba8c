/*
 * Fills a combo box from the rows of one dataset and keeps a key value that selects among them.
 * The key comes from the program, from the bound field or from a pick, and each of these ends in
 * setKeyValue, which selects the item and moves the list dataset to its row. A second data link
 * watches the list dataset and rebuilds the items when its rows change, keeping the key.
 */
#include "DBLookupComboBox.h"
#include "Application.h"
#include "Component.h"

class TDBLookupComboBox::ListLink : public TDataLink {
public:
    explicit ListLink(TDBLookupComboBox* owner) : owner_(owner) {}
    void dataEvent(TDataEvent event, long) override
    {
        if (event == deDataSetChange || event == deRowInserted || event == deRowDeleted || event == deRowsAppended || event == deRecordChange)
            owner_->reloadList();
    }
    QPointer<TDataSource> source;

private:
    TDBLookupComboBox* owner_;
};

namespace {
// Compares as numbers when both sides convert, otherwise as text: the string "5" and the integer 5
// both become 5.0 and match. A null key matches nothing, not even another null.
bool sameKey(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return false;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    if (okA && okB) return x == y;
    return a.toString() == b.toString();
}
}  // namespace

TDBLookupComboBox::TDBLookupComboBox(QObject* owner, const QString& name, QWidget* parent)
    : QComboBox(parent), TDBControlBase(this), listLink_(std::make_unique<ListLink>(this))
{
    registerComponent(owner, this, name);
    // OnClick is run by picked, after the key is set, so the mouse release must not run it as
    // well.
    setClicksFromMouse(false);
    link_.OnDataChange = [this] { showField(); };
    connect(this, &QComboBox::activated, this, [this](int index) { picked(index); });
    created();
}

TDBLookupComboBox::~TDBLookupComboBox()
{
    if (listLink_->source) listLink_->source->removeLink(listLink_.get());
}

TDataSource* TDBLookupComboBox::ListSource() const { return listLink_->source; }

void TDBLookupComboBox::setListSource(TDataSource* source)
{
    if (listLink_->source) listLink_->source->removeLink(listLink_.get());
    listLink_->source = source;
    if (source) source->addLink(listLink_.get());
    reloadList();
}

void TDBLookupComboBox::reloadList()
{
    loading_ = true;
    clear();
    TDataSet* list = listLink_->source ? listLink_->source->DataSet() : nullptr;
    TField* key = list && list->Active() ? list->FindField(KeyField) : nullptr;
    TField* shown = list && list->Active() ? list->FindField(ListField) : nullptr;
    if (key && shown)
        for (int row = 0; row < list->RecordCount(); ++row)
            addItem(fieldDisplayText(shown, list->valueAt(row, shown->Index())), list->valueAt(row, key->Index()));
    int found = -1;
    // The key outlives the rebuild: its item is looked up again, and index -1 shows nothing when
    // its row is gone.
    for (int i = 0; i < count() && found < 0; ++i)
        if (sameKey(itemData(i), keyValue_)) found = i;
    setCurrentIndex(found);
    loading_ = false;
}

void TDBLookupComboBox::setKeyValue(const QVariant& value)
{
    keyValue_ = value;
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i)
        if (sameKey(itemData(i), value)) found = i;
    loading_ = true;
    setCurrentIndex(found);
    loading_ = false;
    TDataSet* list = listLink_->source ? listLink_->source->DataSet() : nullptr;
    // Items are added in row order and RecNo counts from 1, so item 0 is record 1 and item 4 is
    // record 5.
    if (found >= 0 && list && list->Active() && list->RecNo() != found + 1) list->setRecNo(found + 1);
    if (OnChange) OnChange(this);
}

void TDBLookupComboBox::picked(int index)
{
    if (loading_ || index < 0) return;
    Application()->dispatch(this, [&] {
        // Copied before Edit, so a rebuild of the list during that call cannot change which key
        // was picked.
        const QVariant key = itemData(index);
        if (TField* field = Field()) {
            if (!link_.Edit()) {
                showField();
                return;
            }
            field->setValue(key);
        }
        setKeyValue(key);
        if (OnClick) OnClick(this);
    });
}

void TDBLookupComboBox::showField()
{
    if (TField* field = Field()) setKeyValue(field->Value());
}

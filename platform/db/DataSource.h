#pragma once
#include "DataSet.h"
#include <QObject>
#include <functional>
#include <vector>

// Something that shows or edits a dataset through a data source (a control,
// a grid model, a report pipeline).
class TDataLink {
public:
    virtual ~TDataLink() = default;
    virtual void dataEvent(TDataEvent event, long info) = 0;
};

class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* owner = nullptr) : QObject(owner) {}
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void setDataSet(TDataSet* dataSet);
    TDataSetState State() const { return dataSet_ ? dataSet_->State() : dsInactive; }
    bool AutoEdit = true;  // a control's typing puts the dataset into edit

    void addLink(TDataLink* link);
    void removeLink(TDataLink* link);

    // From the dataset.
    void dataEvent(TDataEvent event, long info);

private:
    TDataSet* dataSet_ = nullptr;
    std::vector<TDataLink*> links_;
};

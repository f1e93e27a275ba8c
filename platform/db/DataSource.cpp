/*
 * Passes each event of one dataset on to the links showing it, and moves between datasets by
 * detaching from the old one before attaching to the new.
 */
#include "DataSource.h"
#include <algorithm>

TDataSource::~TDataSource()
{
    if (dataSet_) dataSet_->detach(this);
}

void TDataSource::setDataSet(TDataSet* dataSet)
{
    if (dataSet_ == dataSet) return;
    if (dataSet_) dataSet_->detach(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->attach(this);
    // Sent for a null dataset too, so links drop what they were showing.
    dataEvent(deDataSetChange, 0);
}

void TDataSource::addLink(TDataLink* link)
{
    if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void TDataSource::removeLink(TDataLink* link)
{
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

void TDataSource::dataEvent(TDataEvent event, long info)
{
    const auto links = links_;  // a link may go away while we tell it
    for (TDataLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->dataEvent(event, info);
}

/*
 * Owns a band's elements in paint order and finds them by name or address.
 */
#include "ReportBand.h"
#include <algorithm>

namespace vorel::report {

ReportBand::ReportBand(BandKind kind, QString name, double height)
    : name(std::move(name)), height(height), kind_(kind)
{
}

ReportBand::~ReportBand() = default;

bool ReportBand::remove(const ReportElement* element)
{
    auto it = std::find_if(elements_.begin(), elements_.end(),
                           [element](const auto& e) { return e.get() == element; });
    if (it == elements_.end())
        return false;
    // Destroys the element, so pointers and references to it, such as the one add() returned, are
    // dead afterwards.
    elements_.erase(it);
    return true;
}

ReportElement* ReportBand::find(const QString& elementName) const
{
    for (const auto& e : elements_)
        if (e->name.compare(elementName, Qt::CaseInsensitive) == 0)
            return e.get();
    return nullptr;
}

double ReportBand::rightmostEdge() const
{
    // Elements at left 10, width 50 and left 40, width 30 give 70; edges left of zero still give
    // 0.
    double edge = 0;
    for (const auto& e : elements_)
        if (e->enabled)
            edge = std::max(edge, e->left + e->width);
    return edge;
}

} // namespace vorel::report

/*
 * Keeps pictures in the order added, scaled to the list's size; nothing is removed, so an index
 * stays valid.
 */
#include "ImageList.h"
#include "Component.h"

TImageList::TImageList(QObject* owner, const QString& name, int width, int height)
    : QObject(owner), Width(width), Height(height)
{
    registerComponent(owner, this, name);
}

int TImageList::Add(const QPixmap& picture)
{
    // Proportions are kept: 32 x 16 in a 16 x 16 list becomes 16 x 8.
    images_.push_back(picture.scaled(Width, Height, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return int(images_.size()) - 1;
}

QPixmap TImageList::Picture(int index) const
{
    return index >= 0 && index < Count() ? images_[size_t(index)] : QPixmap();
}

/*
 * Holds pictures of a common bounding size, addressed by index.
 */
#pragma once
#include <QObject>
#include <QPixmap>
#include <vector>

class TImageList : public QObject {
    Q_OBJECT
public:
    TImageList(QObject* owner, const QString& name, int width = 16, int height = 16);
    // Read when a picture is added; a later change leaves the stored pictures as they are.
    int Width, Height;
    int Add(const QPixmap& picture);  // the index
    int Count() const { return int(images_.size()); }
    QPixmap Picture(int index) const;  // null outside the list

private:
    std::vector<QPixmap> images_;
};

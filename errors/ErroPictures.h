#pragma once
#include <QPixmap>

// The message form's two pictures, drawn rather than shipped as files.
QPixmap drawErroBackground(const QString& productName);  // 479 x 209
QPixmap drawErroExclamation();                           // 48 x 49

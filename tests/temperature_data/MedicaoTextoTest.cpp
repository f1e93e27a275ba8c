#include "modules/temperature/MeasurementSql.h"
#include <QFile>
#include <gtest/gtest.h>

// The list statement is assembled from pieces; the server sees the same text
// line for line whatever way the pieces are kept.
TEST(MedicaoTexto, IsTheKeptTextLineForLine)
{
    QFile file(VOREL_MEDICAO_TEXTO);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << VOREL_MEDICAO_TEXTO;
    QStringList esperadas = QString::fromUtf8(file.readAll()).split('\n');
    if (!esperadas.isEmpty() && esperadas.last().isEmpty()) esperadas.removeLast();

    const QStringList linhas = MeasurementSql::medicao();
    for (qsizetype i = 0; i < std::min(linhas.size(), esperadas.size()); ++i)
        ASSERT_EQ(linhas[i].toStdString(), esperadas[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(linhas.size(), esperadas.size());
}

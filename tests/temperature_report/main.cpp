#include <QGuiApplication>
#include <gtest/gtest.h>

// The report engine measures and paints text: it needs a GUI application.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "ui/Application.h"
#include "ui/DesignFont.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    useDesignFonts();  // as the host does
    testing::InitGoogleTest(&argc, argv);
    // The data module must not pick up a developer's own installation.
    qputenv("VOREL_SETTINGS", "/nonexistent/vorel.ini");
    const int result = RUN_ALL_TESTS();
    TApplication::destroyInstance();
    return result;
}

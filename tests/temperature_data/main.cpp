#include "modules/temperature/StatementFiles.h"
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The statement check (statement_mutations.sh) runs these tests over a changed
    // copy of the module's SQL files.
    StatementFiles::readFrom(qEnvironmentVariable("VOREL_STATEMENT_FILES"));
    return RUN_ALL_TESTS();
}

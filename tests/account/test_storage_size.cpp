// The sync account card's size texts: whole KB below 1 MB, then MB and GB with exactly one decimal.

#include "account/sync_account_model.h"

#include <gtest/gtest.h>

using namespace zmk;

TEST(StorageSize, WholeKilobytesThenOneDecimal)
{
    const struct
    {
        qint64 kb;
        const char *text;
    } cases[] = {
        {0, "0 KB"},
        {1023, "1023 KB"},
        {1024, "1.0 MB"},
        {1536, "1.5 MB"},
        {1048575, "1024.0 MB"},
        {1048576, "1.0 GB"},
        {1610612736, "1536.0 GB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatStorageSize(c.kb), QString::fromLatin1(c.text)) << c.kb;
}

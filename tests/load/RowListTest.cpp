#include "load/RowList.h"
#include "framework/Exception.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

using TRows = std::vector<std::vector<Text>>;

TEST(RowList, QuotedFieldsLineEndsAndTheByteOrderMark)
{
    const TRowList list = ParseRowList("\xEF\xBB\xBFlabel,mac\r\n"
                                       "\"Hall, east\",02:00:00:00:00:01\r\n"
                                       "\n"
                                       "\"say \"\"hi\"\"\nthere\",\n"
                                       "plain,02:00:00:00:00:03",
        "units.csv");
    EXPECT_EQ(list.Columns, (std::vector<Text> { "label", "mac" }));
    EXPECT_EQ(list.Rows,
        (TRows { { "Hall, east", "02:00:00:00:00:01" }, { "say \"hi\"\nthere", "" },
            { "plain", "02:00:00:00:00:03" } }));
    EXPECT_EQ(list.Longest(0), 14U);
}

TEST(RowList, RefusesWhatItCannotRead)
{
    const std::pair<const char*, const char*> cases[] = {
        { "a,b\n1,2\n3\n", "Line 3 has 1 fields; the header has 2." },
        { "a,b\n1,\"2\n", "The quote opened on line 2 never closes." },
        { "a,a\n1,2\n", "Its header names the column a twice." },
        { "a,,c\n1,2,3\n", "Column 2 of its header has no name." },
        { "a,b\n", "It has a header and no row." },
        { "", "It has no header naming its columns." },
    };
    for (const auto& [bytes, detail] : cases) {
        const auto error = ErrorOf<Exception>([&] { ParseRowList(bytes, "units.csv"); });
        EXPECT_EQ(error.Message(), "Error: Cannot read the list units.csv") << bytes;
        EXPECT_EQ(error.Detail(), detail) << bytes;
    }
}

} // namespace

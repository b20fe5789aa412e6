/*
 * Checks the search object's defaults, its criteria slots and its reset. AddCriteria fills the
 * slot at numberOfItem across the parallel arrays, from itemType to secondValue, and moves the
 * count on. Clear sets the count back to zero, so the next criterion lands in slot 0 again.
 */
#include "db/mrtDBSearch.h"

#include <gtest/gtest.h>

TEST(mrtDBSearch, NewSearchAndClear) {
    mrtDBSearch s;
    EXPECT_EQ(s.numberOfItem, 0);
    EXPECT_FALSE(s.includeOut);
    EXPECT_EQ(s.logicalOperator, "AND");
    EXPECT_TRUE(s.name.isEmpty());

    for (const char* v : {"a", "b", "c"})
        ASSERT_TRUE(s.AddCriteria("Texte", "TitreVF", "Contient", v, ""));
    s.SetName("x");
    s.SetIncludeOut(true);
    s.SetLogicalOperator("OR");
    s.Clear();
    EXPECT_EQ(s.numberOfItem, 0);
    EXPECT_FALSE(s.includeOut);
    EXPECT_EQ(s.logicalOperator, "AND");
    EXPECT_TRUE(s.name.isEmpty());
    EXPECT_EQ(s.firstValue[2], "c"); // slots keep their contents

    // An empty value leaves the slot's old value in place.
    ASSERT_TRUE(s.AddCriteria("Numerique", "Note", "Est égal à", "", ""));
    EXPECT_EQ(s.firstValue[0], "a");
    EXPECT_EQ(s.itemType[0], "Numerique");
    EXPECT_EQ(s.item[0], "Note");
    EXPECT_EQ(s.itemOperator[0], "Est égal à");
}

TEST(mrtDBSearch, AddCriteriaStoresSlotsAndStopsAtFive) {
    mrtDBSearch s;
    ASSERT_TRUE(s.AddCriteria("Texte", "TitreVF", "Contient", "Alien", ""));
    EXPECT_EQ(s.numberOfItem, 1);
    EXPECT_EQ(s.itemType[0], "Texte");
    EXPECT_EQ(s.item[0], "TitreVF");
    EXPECT_EQ(s.itemOperator[0], "Contient");
    EXPECT_EQ(s.firstValue[0], "Alien");
    EXPECT_EQ(s.secondValue[0], "");

    // Quotes are doubled one by one, with no regard to those already doubled: the two of a''b are
    // stored as four.
    ASSERT_TRUE(s.AddCriteria("Texte", "TitreVF", "Contient", "L'ami", "a''b"));
    EXPECT_EQ(s.firstValue[1], "L''ami");
    EXPECT_EQ(s.secondValue[1], "a''''b");

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(s.AddCriteria("Texte", "Genre", "Contient", "x", ""));
    // Slot 5 lies past the five usable ones and serves as a sentinel: a sixth criterion is refused
    // before anything is written, so both this text and the count stay as they were.
    s.item[5] = "untouched";
    EXPECT_FALSE(s.AddCriteria("Texte", "Pays", "Contient", "y", ""));
    EXPECT_EQ(s.numberOfItem, 5);
    EXPECT_EQ(s.item[5], "untouched");
    EXPECT_EQ(mrtDBSearch::kTexteMaximumCriteres(),
              QString::fromUtf8("Nombre maximum de critères sélectionnés"));
}

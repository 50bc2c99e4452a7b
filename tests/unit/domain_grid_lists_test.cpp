// The check and packing of the DOMAIN grid lists (kv12dd).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "design/domain_grid_lists.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using Ints = std::vector<std::int32_t>;

// IDOMN and IDOML as the DOMAIN reader leaves them: each domain's grid list
// appended to IDOML, words 5 and 6 its first and last position.
class DomainListTest : public PrintedRunTest {
protected:
    void domain(int id, const Ints& corners, const Ints& grids) {
        Ints row(kIdomnWidth, 0);
        row[0] = static_cast<int>(idomn.size() / kIdomnWidth) + 1;
        row[1] = id;
        row[4] = static_cast<int>(idoml.size()) + 1;
        idoml.insert(idoml.end(), grids.begin(), grids.end());
        row[5] = static_cast<int>(idoml.size());
        row[8] = static_cast<int>(corners.size());
        for (std::size_t k = 0; k < corners.size(); ++k) row[9 + k] = corners[k];
        idomn.insert(idomn.end(), row.begin(), row.end());
    }
    void run() {
        packed = -7;
        kv12dd(idomn, idoml, ndomn(), static_cast<int>(idoml.size()), packed, ierr);
    }
    int ndomn() const { return static_cast<int>(idomn.size() / kIdomnWidth); }
    int w(int d, int k) const { return idomn[static_cast<std::size_t>((d - 1) * kIdomnWidth + k - 1)]; }
    // Domain d's grid list after the call.
    Ints list(int d) const {
        if (w(d, 6) < w(d, 5) || w(d, 5) == 0) return {};
        return Ints(idoml.begin() + (w(d, 5) - 1), idoml.begin() + w(d, 6));
    }

    Ints idomn;
    Ints idoml;
    int packed = 0;
    int ierr = 0;
};

TEST_F(DomainListTest, NoDomainGivesTheAllocatedLength) {
    idoml = {4, 5, 6};
    kv12dd(idomn, idoml, 0, 3, packed, ierr);
    EXPECT_EQ(packed, 3);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(codes().empty());
}

TEST_F(DomainListTest, RepeatedGridsInTheList) {
    domain(12, {1, 2}, {5, 3, 5, 7});
    ierr = 3;
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129182}));
    EXPECT_EQ(ierr, 4);
    EXPECT_EQ(list(1), (Ints{3, 5, 7}));
    EXPECT_EQ(packed, 3);
    const Lines body = message_body(lines(), true);
    const Lines want = {
        "     REPEATED GRID IDS IN DOMAIN       12",
        "     THE NUMBER OF REPEATED GRIDS IS        1",
        "     CHECK THE LIST OF GRIDS AND DELETE THE REPEATED.",
        "     CORNER GRIDS CAN BE INCLUDED IN LIST.",
    };
    EXPECT_EQ(body, want);
    EXPECT_EQ(printed_messages(lines()).routines, (std::vector<std::string>{"KV12DD"}));
}

TEST_F(DomainListTest, RepeatedGridsKeepTheCornerGrids) {
    domain(12, {3, 4}, {4, 3, 4, 9, 9, 9});
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129182}));
    EXPECT_TRUE(out_->contains("THE NUMBER OF REPEATED GRIDS IS        3"));
    EXPECT_EQ(list(1), (Ints{3, 4, 9}));
}

TEST_F(DomainListTest, CornerGridsLeaveTheList) {
    domain(1, {1, 2, 3}, {3, 4, 1, 9});
    run();
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(w(1, 5), 1);
    EXPECT_EQ(w(1, 6), 2);
    EXPECT_EQ(list(1), (Ints{4, 9}));
    EXPECT_EQ(packed, 2);
    // The corner grids in IDOMN stay as given.
    EXPECT_EQ(w(1, 9), 3);
    EXPECT_EQ(w(1, 10), 1);
    EXPECT_EQ(w(1, 12), 3);
}

TEST_F(DomainListTest, UnsortedCornerGridsAreFoundToo) {
    domain(1, {9, 3, 5, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    run();
    EXPECT_EQ(list(1), (Ints{2, 4, 6, 7, 8, 10}));
    EXPECT_EQ(packed, 6);
}

TEST_F(DomainListTest, OnlyCornerGridsEmptiesTheList) {
    domain(1, {1, 2, 3, 4}, {4, 2});
    domain(2, {5, 6}, {7});
    run();
    EXPECT_EQ(w(1, 5), 0);
    EXPECT_EQ(w(1, 6), 0);
    EXPECT_EQ(w(2, 5), 1);
    EXPECT_EQ(w(2, 6), 1);
    EXPECT_EQ(idoml[0], 7);
    EXPECT_EQ(packed, 1);
}

TEST_F(DomainListTest, RepeatedCornerGrids) {
    domain(33, {1, 2, 2, 3}, {3, 4, 1, 9});
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129181}));
    EXPECT_EQ(ierr, 1);
    const Lines body = message_body(lines(), true);
    const Lines want = {
        "     REPEATED CORNER GRIDS IN DOMAIN       33",
        "     THE NUMBER OF REPEATED CORNER GRIDS IS        1",
    };
    EXPECT_EQ(body, want);
    // The list is sorted but keeps the corner grids.
    EXPECT_EQ(list(1), (Ints{1, 3, 4, 9}));
    EXPECT_EQ(packed, 4);
}

TEST_F(DomainListTest, BothKindsOfRepeats) {
    domain(5, {2, 2}, {2, 2, 8});
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129181, 129182}));
    EXPECT_EQ(ierr, 2);
    EXPECT_EQ(list(1), (Ints{2, 8}));
}

TEST_F(DomainListTest, ListsArePackedInDomainOrder) {
    domain(1, {100}, {3, 1, 2});
    domain(2, {101}, {});
    domain(3, {102}, {20, 10});
    run();
    EXPECT_EQ(packed, 5);
    EXPECT_EQ(w(1, 5), 1);
    EXPECT_EQ(w(1, 6), 3);
    EXPECT_EQ(w(2, 5), 0);
    EXPECT_EQ(w(2, 6), 0);
    EXPECT_EQ(w(3, 5), 4);
    EXPECT_EQ(w(3, 6), 5);
    EXPECT_EQ(Ints(idoml.begin(), idoml.begin() + 5), (Ints{1, 2, 3, 10, 20}));
    EXPECT_TRUE(codes().empty());
}

TEST_F(DomainListTest, ShortenedListsCloseTheGaps) {
    domain(1, {1, 2}, {1, 5, 2, 6});    // keeps 5 6
    domain(2, {7}, {7, 7});             // repeats: keeps 7
    domain(3, {1, 2, 3}, {});           // empty
    domain(4, {30}, {30, 40, 30, 50});  // repeats: keeps 30 40 50
    domain(5, {8, 9}, {9, 11, 8});      // keeps 11
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129182, 129182}));
    EXPECT_EQ(packed, 7);
    EXPECT_EQ(Ints(idoml.begin(), idoml.begin() + packed), (Ints{5, 6, 7, 30, 40, 50, 11}));
    EXPECT_EQ(list(1), (Ints{5, 6}));
    EXPECT_EQ(list(2), (Ints{7}));
    EXPECT_EQ(w(3, 5), 0);
    EXPECT_EQ(w(3, 6), 0);
    EXPECT_EQ(list(4), (Ints{30, 40, 50}));
    EXPECT_EQ(list(5), (Ints{11}));
    EXPECT_EQ(w(5, 5), 7);
}

TEST_F(DomainListTest, FirstDomainEmpty) {
    domain(1, {1}, {});
    domain(2, {1}, {4, 3});
    run();
    EXPECT_EQ(w(1, 5), 0);
    EXPECT_EQ(w(1, 6), 0);
    EXPECT_EQ(list(2), (Ints{3, 4}));
    EXPECT_EQ(w(2, 5), 1);
    EXPECT_EQ(packed, 2);
}

TEST_F(DomainListTest, AllListsEmpty) {
    domain(1, {1, 2}, {});
    domain(2, {3, 4}, {3});
    run();
    EXPECT_EQ(packed, 0);
    EXPECT_EQ(w(2, 5), 0);
    EXPECT_EQ(w(2, 6), 0);
}

TEST_F(DomainListTest, BadPositionsStopTheRun) {
    domain(1, {1}, {2, 3});
    idomn[5] = 9;  // last position beyond IDOML
    EXPECT_THROW(run(), FatalStop);
    SetUp();
    idomn.clear();
    idoml.clear();
    domain(1, {1}, {2, 3});
    idomn[8] = 21;  // more corner grids than a domain holds
    EXPECT_THROW(run(), FatalStop);
}

}  // namespace
}  // namespace kelvora

// Id table numbering and checks, reference resolution and directory
// registration of the cross-reference services.
#include "input/cross_reference_services.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/commons.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

using Table = std::vector<std::int32_t>;

class CrossReferenceServices : public ScratchRunTest {
protected:
    // The printed lines that are neither empty nor part of a message header.
    Lines body() const {
        Lines out;
        for (const std::string& l : printed()) {
            if (l.empty() || l.find("ERROR MESSAGE FROM SUBROUTINE") != std::string::npos ||
                l.find("ERROR CODE =") != std::string::npos)
                continue;
            out.push_back(l);
        }
        return out;
    }
};

TEST_F(CrossReferenceServices, NumbersSortsAndReportsRepeatedKeys) {
    // Rows (position, key); positions are garbage on entry.
    Table t = {0, 30, 9, 10, 9, 20, 9, 10, 9, 10};
    int ierr = 1;
    kv1230("GRID", t.data(), 2, 5, 1, 2, ierr);
    EXPECT_EQ(t, (Table{2, 10, 4, 10, 5, 10, 3, 20, 1, 30}));
    EXPECT_EQ(ierr, 3);  // adds to the caller's count
    const Lines want = {"       GRID NUMBER      10 IS DEFINED MORE THAN ONCE.",
                        "       GRID NUMBER      10 IS DEFINED MORE THAN ONCE."};
    EXPECT_EQ(body(), want);
    const PrintedMessages m = printed_messages(printed());
    EXPECT_EQ(m.codes, (std::vector<int>{129999, 129999}));
    EXPECT_EQ(m.routines, (std::vector<std::string>{"KV1297", "KV1297"}));
}

TEST_F(CrossReferenceServices, DuplicateCountPerTable) {
    struct Case {
        Table keys;
        int errors;
    };
    const std::vector<Case> cases = {
        {{}, 0}, {{5}, 0}, {{1, 2, 3}, 0}, {{4, 4, 4}, 2}, {{1, 1, 2, 2}, 2}, {{-1, -1}, 1}};
    for (const Case& c : cases) {
        int ierr = 0;
        kv1234("X", c.keys.data(), 1, static_cast<int>(c.keys.size()), 1, ierr);
        EXPECT_EQ(ierr, c.errors) << c.keys.size();
    }
}

TEST_F(CrossReferenceServices, ResolvesColumnByColumnAndClearsUndefined) {
    // Id table (value, key), ascending on the key; key 20 twice.
    const Table ids = {7, 10, 8, 20, 9, 20, 6, 30};
    // Referencing rows of three columns; column 3 is outside the range.
    Table ref = {55, 20, 30, 10, 66, 30, 0, -4, 30};
    const Table owner = {0, 101, 0, 102, 0, 103};
    int ierr = 0;
    kv1231("GRID", ids.data(), 2, 4, 1, 2, "CROD", ref.data(), 3, 3, 1, 2, owner.data(), 2, 0, 2,
           ierr);
    EXPECT_EQ(ref, (Table{0, 8, 30, 7, 0, 30, 0, -4, 30}));
    EXPECT_EQ(ierr, 2);
    const Lines want = {"     UNDEFINED GRID #      55 REFERENCED IN CROD #     101",
                        "     UNDEFINED GRID #      66 REFERENCED IN CROD #     102"};
    EXPECT_EQ(body(), want);
    EXPECT_EQ(printed_messages(printed()).routines, (std::vector<std::string>{"KV1231", "KV1231"}));
}

TEST_F(CrossReferenceServices, ResolutionLeavesTablesAloneWhenNothingToDo) {
    const Table ids = {1, 10};
    const Table owner = {0, 1};
    struct Case {
        int rows, c1, c2;
    };
    for (const Case& c : std::vector<Case>{{0, 1, 1}, {1, 2, 1}}) {
        Table ref = {99, 98};
        int ierr = 0;
        kv1231("GRID", ids.data(), 2, 1, 1, 2, "CBAR", ref.data(), 2, c.rows, c.c1, c.c2,
               owner.data(), 2, 1, 2, ierr);
        EXPECT_EQ(ref, (Table{99, 98}));
        EXPECT_EQ(ierr, 0);
    }
    EXPECT_TRUE(printed().empty());
}

TEST_F(CrossReferenceServices, WideIdsPrintAsAsterisksAndEntryKeepsItsBlanks) {
    Table ref = {123456789};
    const Table owner = {5};
    int ierr = 0;
    kv1231("PROPERTY", nullptr, 2, 0, 1, 2, "PBAR  ", ref.data(), 1, 1, 1, 1, owner.data(), 1, 1,
           1, ierr);
    EXPECT_EQ(ref[0], 0);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(body(), (Lines{"     UNDEFINED PROPERTY #******** REFERENCED IN PBAR   #       5"}));
}

TEST_F(CrossReferenceServices, RegistersKindsInTheDirectoryWithinCapacity) {
    // Directory rows (position, type, kind row, id), numbered 1..4 first.
    Table dir(16, 0);
    for (int r = 0; r < 4; ++r) dir[4 * r] = r + 1;
    Table a = {0, 0, 11, 0, 0, 12};      // kind rows (row, position, id)
    Table b = {0, 0, 21, 0, 0, 22};
    int ierr = 0;
    kv1232("CORD1R", a.data(), 3, 2, 1, 3, 2, 2, dir.data(), 4, 4, 1, 3, 4, 1, 2, ierr);
    kv1232("CORD2R", b.data(), 3, 2, 1, 3, 2, 5, dir.data(), 4, 4, 3, 3, 4, 1, 2, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(a, (Table{1, 1, 11, 2, 2, 12}));
    EXPECT_EQ(b, (Table{1, 3, 21, 2, 4, 22}));
    EXPECT_EQ(dir, (Table{1, 2, 1, 11, 2, 2, 2, 12, 3, 5, 1, 21, 4, 5, 2, 22}));
    EXPECT_TRUE(printed().empty());

    // One row more than the directory holds: nothing registered.
    Table c = {0, 0, 31};
    const Table before = dir;
    kv1232("CORD2C", c.data(), 3, 1, 1, 3, 2, 4, dir.data(), 4, 4, 5, 3, 4, 1, 2, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(dir, before);
    EXPECT_EQ(c, (Table{0, 0, 31}));
    const Lines want = {"     THE GLOBAL ID TABLE IS TOO SMALL TO INCLUDE ID'S OF CORD2C",
                        "     THE REQUIRED DIMENSION IS       5, THE AVAILABLE IS       4"};
    EXPECT_EQ(body(), want);
    EXPECT_EQ(printed_messages(printed()).routines, (std::vector<std::string>{"KV1297"}));
}

TEST_F(CrossReferenceServices, ResolvesMemberRangesOfOwners) {
    const Table ids = {1, 100, 2, 200};
    // Owner rows (first, last): a normal range, an empty one, a reversed one.
    const Table owner = {1, 2, 0, 0, 4, 3, 3, 4};
    const Table owner_ids = {0, 501, 0, 502, 0, 503, 0, 504};
    Table member = {200, 100, 777, 0};  // one word per member row
    int ierr = 0;
    kv1233("GRID", ids.data(), 2, 2, 1, 2, "RBE3", owner.data(), 2, 3, 1, 2, owner_ids.data(),
           "WT-GRID", member.data(), 1, 0, 1, ierr);
    EXPECT_EQ(member, (Table{200, 100, 777, 0}));  // disabled
    EXPECT_EQ(ierr, 0);

    kv1233("GRID", ids.data(), 2, 2, 1, 2, "RBE3", owner.data(), 2, 4, 1, 2, owner_ids.data(),
           "WT-GRID", member.data(), 1, 1, 1, ierr);
    EXPECT_EQ(member, (Table{2, 1, 0, 0}));
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(body(),
              (Lines{"     UNDEFINED GRID #     777 REFERENCED IN WT-GRID REFERENCED IN RBE3 #     504"}));
    EXPECT_EQ(printed_messages(printed()).routines, (std::vector<std::string>{"KV1233"}));
}

TEST_F(CrossReferenceServices, SilentResolutionCountsClearedFields) {
    const Table ids = {4, 10};
    const Table owner = {0, 61, 0, 62, 0, 63, 0, 64};
    struct Case {
        int diag;
        int messages;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {4, 0}, {5, 1}}) {
        kvc12e(12) = c.diag;
        Table ref = {10, 0, -7, 99};
        int cleared = -1, msg = -1;
        kv1236("SET", ids.data(), 2, 1, 1, 2, "SET", ref.data(), 1, 4, 1, 1, owner.data(), 2, 0, 2,
               cleared, msg);
        EXPECT_EQ(ref, (Table{4, 0, 0, 0}));
        EXPECT_EQ(cleared, 3);
        EXPECT_EQ(msg, c.messages);
    }
    EXPECT_EQ(body(), (Lines{"     UNDEFINED SET #      99 REFERENCED IN SET #      64"}));
    EXPECT_EQ(printed_messages(printed()).routines, (std::vector<std::string>{"KV1236"}));
}

TEST_F(CrossReferenceServices, UnknownMessageCode) {
    kv1297("GRID", 129000, nullptr);
    EXPECT_EQ(body(), (Lines{"     UNDEFINED ERROR MESSAGE FOR ERROR CODE :  129000"}));
}

}  // namespace
}  // namespace kelvora

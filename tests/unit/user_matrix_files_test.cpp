// User matrix files: the file layout, the tables they fill, the refusal of
// damaged files, the opener and the list of names.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <functional>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "data/unit_table.hpp"
#include "input/user_matrix_files.hpp"
#include "run/commons.hpp"
#include "run/fatal.hpp"
#include "test_support.hpp"

namespace kelvora {
namespace {

constexpr int kKUnit = 41;
constexpr int kMUnit = 42;

// Bytes of a file under construction, little-endian.
struct Bytes {
    std::vector<unsigned char> b;
    void i32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<unsigned char>(u >> (8 * k)));
    }
    void f64(double d) {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        for (int k = 0; k < 8; ++k) b.push_back(static_cast<unsigned char>(u >> (8 * k)));
    }
    void save(const std::string& path) const {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
};

// The records of a matrix file of order n with the given degrees of freedom
// and rows, each framed by its byte count.
Bytes matrix_file(std::int32_t n, const std::vector<std::int32_t>& dofs,
                  const std::vector<std::vector<double>>& rows) {
    Bytes f;
    f.i32(16);
    for (std::int32_t v : {11, n, 0, 0}) f.i32(v);
    f.i32(16);
    f.i32(static_cast<std::int32_t>(4 * dofs.size()));
    for (std::int32_t v : dofs) f.i32(v);
    f.i32(static_cast<std::int32_t>(4 * dofs.size()));
    for (const auto& r : rows) {
        f.i32(static_cast<std::int32_t>(8 * r.size()));
        for (double v : r) f.f64(v);
        f.i32(static_cast<std::int32_t>(8 * r.size()));
    }
    return f;
}

// A 3 x 3 matrix: rows of 3, 2 and 1 values.
Bytes order3() { return matrix_file(3, {5, 1, 5, 0, 6, 3}, {{11, 12, 13}, {22, 23}, {33}}); }

std::string row_name(const std::string& name) {
    std::string s = name;
    s.resize(kMatrixNameWords, ' ');
    return s;
}

class UserMatrixFileTest : public ScratchRunTest {
protected:
    void SetUp() override {
        ScratchRunTest::SetUp();
        dm_init(100000);
    }
    // Creates the tables of one kind as the input driver does from totals.
    void create_tables(char kind, const std::vector<std::string>& names, const UserMatrixTotals& t) {
        const std::string k(1, kind);
        const int n = static_cast<int>(names.size());
        kv02is(k + "2UUI", kMatrixNameWords * n, -1);
        kv02is("I" + k + "2UU", kMatrixFileWords * n, -1);
        kv02is("ID" + k + "2UU", kMatrixIdWords * n, -1);
        kv02is("I" + k + "2UUG", static_cast<std::int32_t>(2 * t.sum_orders), -1);
        kv02is("R" + k + "2UU", static_cast<std::int32_t>(t.sum_packed), -3);
        for (int j = 0; j < n; ++j)
            put_name_row(std::span<std::int32_t>(wi(ij(k + "2UUI")) + j * kMatrixNameWords, kMatrixNameWords),
                         names[j]);
    }
    // Sizes the files as the executive control reader does.
    UserMatrixTotals size(const std::vector<std::string>& names, int unit) {
        UserMatrixTotals t;
        for (const std::string& n : names) t.add(user_matrix_order(unit, row_name(n)));
        return t;
    }
    std::vector<std::int32_t> ints(const std::string& name, int n) const {
        const std::int32_t* p = wi(ij(name));
        return {p, p + n};
    }
    std::vector<double> doubles(const std::string& name, int n) const {
        const double* p = wd(ij(name));
        return {p, p + n};
    }
};

TEST_F(UserMatrixFileTest, ThreeByThreeFileFillsTheTables) {
    order3().save("k.mat");
    const std::vector<std::string> names{"k.mat/"};  // stored with the trailing separator
    UserMatrixTotals k = size(names, kKUnit);
    EXPECT_EQ(k.files, 1);
    EXPECT_EQ(k.sum_orders, 3);
    EXPECT_EQ(k.sum_packed, 6);
    EXPECT_EQ(k.max_packed, 6);
    EXPECT_EQ(k.max_order, 3);
    create_tables('K', names, k);
    wi(ij("IK2UU"))[4] = 12;  // the K2UU1 user id, set by the reader
    int ierr = 5;
    kv12km(k, UserMatrixTotals{}, kKUnit, kMUnit, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ints("IK2UU", 5), (std::vector<std::int32_t>{1, 3, 1, 6, 12}));
    EXPECT_EQ(ints("IDK2UU", 3)[2], 99999998);
    EXPECT_EQ(ints("IK2UUG", 6), (std::vector<std::int32_t>{5, 1, 5, 1, 6, 3}));  // component 0 -> 1
    EXPECT_EQ(doubles("RK2UU", 6), (std::vector<double>{11, 12, 13, 22, 23, 33}));
    EXPECT_FALSE(unit_is_open(kKUnit));
}

TEST_F(UserMatrixFileTest, FilesOfBothKindsArePackedInStatementOrder) {
    matrix_file(2, {1, 1, 1, 2}, {{1, 2}, {3}}).save("a.mat");
    order3().save("b.mat");
    matrix_file(1, {9, 0}, {{7.5}}).save("m.mat");
    const std::vector<std::string> knames{"a.mat/", "b.mat/"};
    const std::vector<std::string> mnames{"m.mat/"};
    const UserMatrixTotals k = size(knames, kKUnit);
    const UserMatrixTotals m = size(mnames, kMUnit);
    create_tables('K', knames, k);
    create_tables('M', mnames, m);
    int ierr = 0;
    kv12km(k, m, kKUnit, kMUnit, ierr);
    const std::vector<std::int32_t> ik = ints("IK2UU", 10);
    EXPECT_EQ(std::vector<std::int32_t>(ik.begin(), ik.begin() + 4), (std::vector<std::int32_t>{1, 2, 1, 3}));
    EXPECT_EQ(std::vector<std::int32_t>(ik.begin() + 5, ik.begin() + 9), (std::vector<std::int32_t>{3, 5, 4, 9}));
    EXPECT_EQ(ints("IDK2UU", 6)[2], 99999998);
    EXPECT_EQ(ints("IDK2UU", 6)[5], 99999997);
    EXPECT_EQ(ints("IDM2UU", 3)[2], 99999996);
    EXPECT_EQ(doubles("RK2UU", 9), (std::vector<double>{1, 2, 3, 11, 12, 13, 22, 23, 33}));
    EXPECT_EQ(ints("IM2UU", 4), (std::vector<std::int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(ints("IM2UUG", 2), (std::vector<std::int32_t>{9, 1}));
    EXPECT_EQ(doubles("RM2UU", 1), std::vector<double>{7.5});
}

TEST_F(UserMatrixFileTest, MassFileAloneStartsTheIdentifiers) {
    matrix_file(1, {9, 2}, {{1.0}}).save("m.mat");
    const std::vector<std::string> names{"m.mat"};
    const UserMatrixTotals m = size(names, kMUnit);
    create_tables('M', names, m);
    int ierr = 0;
    kv12km(UserMatrixTotals{}, m, kKUnit, kMUnit, ierr);
    EXPECT_EQ(ints("IDM2UU", 3)[2], 99999998);
}

TEST_F(UserMatrixFileTest, DamagedFilesAreRefused) {
    struct Case {
        const char* what;
        std::function<Bytes()> make;
    };
    auto cut = [](Bytes b, std::size_t n) {
        b.b.resize(b.b.size() - n);
        return b;
    };
    const std::vector<Case> cases = {
        {"order 0", [] { return matrix_file(0, {}, {}); }},
        {"negative order", [] { return matrix_file(-2, {}, {}); }},
        {"order too large for 32-bit positions", [] { return matrix_file(70000, {}, {}); }},
        {"empty file", [] { return Bytes{}; }},
        {"last record cut short", [&] { return cut(order3(), 4); }},
        {"trailing bytes", [] {
             Bytes b = order3();
             b.i32(0);
             return b;
         }},
        {"short first record", [] {
             Bytes b;
             b.i32(12);
             for (std::int32_t v : {0, 3, 0}) b.i32(v);
             b.i32(12);
             return b;
         }},
        {"markers of record 1 differ", [] {
             Bytes b = order3();
             b.b[20] = 17;
             return b;
         }},
        {"a row with too many values", [] {
             return matrix_file(2, {1, 1, 1, 2}, {{1, 2}, {3, 4}});
         }},
        {"rows in the wrong shape", [] {
             return matrix_file(3, {1, 1, 1, 2, 1, 3}, {{1, 2}, {3, 4, 5}, {6}});
         }},
        {"8-byte record markers", [] {
             Bytes b;
             b.i32(16);
             b.i32(0);
             for (std::int32_t v : {0, 1, 0, 0}) b.i32(v);
             b.i32(16);
             b.i32(0);
             return b;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make().save("bad.mat");
        EXPECT_THROW(user_matrix_order(kKUnit, row_name("bad.mat")), FatalStop);
        EXPECT_FALSE(unit_is_open(kKUnit));
    }
}

TEST_F(UserMatrixFileTest, FaultNamesTheFile) {
    matrix_file(0, {}, {}).save("zero.mat");
    try {
        user_matrix_order(kKUnit, row_name("zero.mat"));
        FAIL() << "no fatal stop";
    } catch (const FatalStop& stop) {
        EXPECT_NE(stop.text().find("zero.mat"), std::string::npos) << stop.text();
    }
}

TEST_F(UserMatrixFileTest, FileChangedSinceItWasSizedIsRefused) {
    matrix_file(2, {1, 1, 1, 2}, {{1, 2}, {3}}).save("k.mat");
    const std::vector<std::string> names{"k.mat"};
    const UserMatrixTotals k = size(names, kKUnit);
    create_tables('K', names, k);
    order3().save("k.mat");  // grown to order 3 after the sizing
    int ierr = 0;
    EXPECT_THROW(kv12km(k, UserMatrixTotals{}, kKUnit, kMUnit, ierr), FatalStop);
    // Nothing of the grown file reached the values table.
    EXPECT_EQ(doubles("RK2UU", 3), (std::vector<double>{0, 0, 0}));

    matrix_file(1, {1, 1}, {{5}}).save("k.mat");  // shrunk to order 1
    EXPECT_THROW(kv12km(k, UserMatrixTotals{}, kKUnit, kMUnit, ierr), FatalStop);
}

TEST_F(UserMatrixFileTest, OpenerNamesAndFailures) {
    order3().save("k.mat");
    // The name ends at its first blank; a trailing separator is dropped.
    EXPECT_EQ(user_matrix_order(kKUnit, row_name("k.mat/")), 3);
    EXPECT_EQ(user_matrix_order(kKUnit, row_name("k.mat extra")), 3);
    expect_fatal([&] { user_matrix_order(kKUnit, row_name("missing.mat/")); }, 31203);
    expect_fatal([&] { kv12oc(kKUnit, row_name(""), 2, 1); }, 31101);
    EXPECT_TRUE(printed_contains("ERROR MESSAGE FROM SUBROUTINE \"KV12OC\""));
    EXPECT_TRUE(printed_contains("ID = \"" + row_name("") + "\" IS INVALID."));
}

TEST_F(UserMatrixFileTest, NameRowsHoldOneCharacterPerWord) {
    std::vector<std::int32_t> row(kMatrixNameWords, -1);
    put_name_row(row, "Ab/");
    EXPECT_EQ(row[0], 'A');
    EXPECT_EQ(row[1], 'b');
    EXPECT_EQ(row[2], '/');
    EXPECT_EQ(row[3], ' ');
    EXPECT_EQ(row[59], ' ');
    EXPECT_EQ(name_from_row(row), row_name("Ab/"));
}

TEST_F(UserMatrixFileTest, ListsTheFileNames) {
    const std::vector<std::string> knames{"k1.mat/", "k2.mat/"};
    kv02is("K2UUI", 120, 1);
    kv02is("M2UUI", 60, 1);
    for (int j = 0; j < 2; ++j)
        put_name_row(std::span<std::int32_t>(wi(ij("K2UUI")) + j * 60, 60), knames[j]);
    put_name_row(std::span<std::int32_t>(wi(ij("M2UUI")), 60), "mass.mat/");
    kv12pu(kvc11i(4), 2, 1);
    EXPECT_EQ(printed(), (Lines{" K2UU =" + row_name("k1.mat/"), " K2UU =" + row_name("k2.mat/"),
                                " M2UU =" + row_name("mass.mat/")}));
}

}  // namespace
}  // namespace kelvora
